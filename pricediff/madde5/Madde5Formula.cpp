/*
 * Works out the coefficient Pn from weighted index ratios, then the amount An and the difference
 * F1, and reads the inputs for them from the database. ReadMadde5aFile and ReadIndexRows feed
 * ComputeMadde5a; its Pn goes with the result of ReadMadde5aAmounts into ComputeBaseAmount, and An
 * and Pn then go into Madde5aF1. The computing functions run no queries and keep no state, so they
 * give the same result for the same arguments.
 */
#include "Madde5Formula.h"

#include "DbHelpers.h"
#include "FieldValue.h"

#include <QSqlQuery>

namespace {

Decimal valueOf(const QSqlQuery &q, int field)
{
    return fieldToDecimal(fieldValue(q, field));
}

// Takes the first row with the code, and with the name too when one is given. Without a match the
// term keeps its code and zero values, so missing() is true and ratio() is 0.
Madde5aTerm locate(const QList<IndexRow> &rows, const QString &code,
                   const QString &name = QString())
{
    Madde5aTerm term;
    term.code = code;
    for (const IndexRow &row : rows) {
        if (row.code != code || (!name.isEmpty() && row.name != name))
            continue;
        term.found = true;
        term.name = row.name;
        term.current = row.current;
        term.base = row.base;
        term.currentText = row.currentText;
        term.baseText = row.baseText;
        break;
    }
    return term;
}

// Choice 2 takes the file's code even when it is empty; the term then counts as missing instead of
// falling back to the standard code. Choices 1 and 3 use the standard one.
QString chosenOr(int madde5_123, const QString &chosen, const char *standard)
{
    return madde5_123 == 2 ? chosen : QString::fromLatin1(standard);
}

SqlParams idParam(const char *name, int id)
{
    return {{QString::fromLatin1(name), id}};
}

} // namespace

QString FuelRowName()
{
    return QStringLiteral("AY: Akaryakıt Ürünleri Satış Fiyatı (İhale Tarihi - Ortalama)");
}

// The zero test avoids a division by zero and drops the term from Pn. A current value of 150 on a
// base of 120 gives 1.25.
Decimal Madde5aTerm::ratio() const
{
    return base == Decimal() ? Decimal() : current / base;
}

bool Madde5aTerm::missing() const
{
    return !found || base == Decimal() || current == Decimal();
}

QStringList Madde5aIndices::shownCodes() const
{
    return {i.code, g.code, m.code, y.code};
}

// Locates the terms first, then sums weight times ratio. With a1 0.2, a2 0.3, b1 0.1, b2 0.1, c
// 0.3 and ratios I 1.2, Y 1.5, G 1.1, M 1.0, a variant other than 3a gives 0.2 + 0.36 + 0.15 +
// 0.11 + 0.3 = 1.12.
Madde5aIndices ComputeMadde5a(const Madde5aFile &file, const QList<IndexRow> &rows)
{
    Madde5aIndices r;
    const int choice = file.madde5_123;
    r.i = locate(rows, QStringLiteral("I"));
    r.y = locate(rows, chosenOr(choice, file.yCode, "19"));
    // The early variants take row G whatever the file chose; the later ones follow the choice.
    r.g = locate(rows, EarlyServiceVariant(file.variant) ? QStringLiteral("G")
                                                          : chosenOr(choice, file.gCode, "G"));
    r.m = locate(rows, chosenOr(choice, file.mCode, "28"));
    r.missingIndex = r.i.missing() || r.y.missing() || r.g.missing() || r.m.missing();

    const Madde5Weights &w = file.weights;
    Decimal pn = w.a1 + w.a2 * r.i.ratio() + w.b2 * r.g.ratio() + w.c * r.m.ratio();
    if (file.variant == ServiceVariant::V3a) {
        // The fuel term has no missing-index notice of its own: a fuel price
        // of 0 only zeroes its ratio.
        r.fuel = locate(rows, file.fuelKey, FuelRowName());
        pn += w.b1 * r.fuel->ratio() + w.b3 * r.y.ratio();
    } else {
        pn += w.b1 * r.y.ratio();
    }
    // Rounding comes once, after the sum, so the terms' own roundings do not add up. An and F1
    // work with this rounded value.
    r.pn = pn.rounded(file.coefficientDecimals);
    return r;
}

Madde5aBase ComputeBaseAmount(ServiceVariant variant, const Decimal &pn, const Madde5aAmounts &amounts)
{
    // Both amounts are rounded before the subtraction, which can differ by a cent from rounding
    // the difference: 10.004 - 5.006 becomes 10.00 - 5.01 = 4.99, not 5.00.
    const Decimal payment = amounts.hakedisTutari.rounded(2) - amounts.kesintiTutari.rounded(2);
    Madde5aBase b;
    b.an = pn >= Decimal(1) ? (payment - amounts.mahsupAvans).rounded(2) : payment.rounded(2);
    if (EarlyServiceVariant(variant))
        return b;
    // Excluded works come off at four decimals and An is not rounded again, so it can carry more
    // than two decimals into F1.
    for (const Decimal &excluded : amounts.excludedWorks)
        b.an -= excluded.rounded(4);
    b.showExcludedNotice = !amounts.excludedWorks.isEmpty();
    return b;
}

// Negative when Pn is below 1: 850 at 1.05 gives 38.25, 900 at 0.98 gives -16.20. The factor is
// parsed from text to stay an exact decimal.
Decimal Madde5aF1(const Decimal &an, const Decimal &pn)
{
    return (an * Decimal::parse(u"0.9").value() * (pn - Decimal(1))).rounded(2);
}

QList<IndexRow> ReadIndexRows(ServiceVariant variant, int hakedisId)
{
    const bool withFuel = variant == ServiceVariant::V3a;
    QSqlQuery q = runSql(
        withFuel ? QStringLiteral("SELECT ENDEKS_KODU, ENDEKS, BAZ_ENDEKS, GUN_ENDEKS, BAZ_ENDEKS_STR, "
                                  "GUN_ENDEKS_STR FROM SP_HAKEDESI_FIYAT_FARKI_ENDEKSLERI2(:PrmHakedisID)")
                 : QStringLiteral("SELECT ENDEKS_KODU, ENDEKS, BAZ_ENDEKS, GUN_ENDEKS "
                                  "FROM SP_HAKEDESI_FIYAT_FARKI_ENDEKSLERI(:PrmHakedisID)"),
        idParam(":PrmHakedisID", hakedisId));
    QList<IndexRow> rows;
    while (q.next()) {
        IndexRow row{q.value(0).toString(), q.value(1).toString(), valueOf(q, 2), valueOf(q, 3), {}, {}};
        // The query of the other variants has four fields and no display texts, so fields 4 and 5
        // may be read only with fuel; otherwise the texts are made from the numbers.
        row.baseText = withFuel ? q.value(4).toString() : row.base.toString(2);
        row.currentText = withFuel ? q.value(5).toString() : row.current.toString(2);
        rows.append(row);
    }
    return rows;
}

Madde5aFile ReadMadde5aFile(int dosyaId, ServiceVariant variant, int coefficientDecimals)
{
    Madde5aFile file;
    file.variant = variant;
    file.coefficientDecimals = coefficientDecimals;
    const bool thirdA = variant == ServiceVariant::V3a;
    // In variant 3a Y_ENDEKS holds the fuel kind, so the Y code comes from Y_ENDEKS2. With choice
    // 1 or none stored, the fuel kind is the lowest id named 'Motorin'.
    QSqlQuery q = runSql(
        QStringLiteral("SELECT (SELECT e.ENDEKS_KODU FROM ENDEKS e WHERE e.ENDEKS_ID = "
                       "CASE WHEN :PrmFuel = 1 THEN d.Y_ENDEKS2 ELSE d.Y_ENDEKS END), "
                       "(SELECT e.ENDEKS_KODU FROM ENDEKS e WHERE e.ENDEKS_ID = d.Y_ENDEKS3), "
                       "(SELECT e.ENDEKS_KODU FROM ENDEKS e WHERE e.ENDEKS_ID = d.M_ENDEKS), "
                       "CASE WHEN coalesce(d.MADDE5_123, 1) = 1 THEN (SELECT a.AKARYAKIT_ID FROM "
                       "AKARYAKIT_TIPI a WHERE a.TANIMI = 'Motorin' ORDER BY a.AKARYAKIT_ID LIMIT 1) "
                       "ELSE d.Y_ENDEKS END, coalesce(d.MADDE5_123, 1), "
                       "coalesce(d.FIYAT_FARKI_A1, 0)::numeric, coalesce(d.FIYAT_FARKI_A2, 0)::numeric, "
                       "coalesce(d.FIYAT_FARKI_B1, 0)::numeric, coalesce(d.FIYAT_FARKI_B2, 0)::numeric, "
                       "coalesce(d.FIYAT_FARKI_B3, 0)::numeric, coalesce(d.FIYAT_FARKI_C, 0)::numeric "
                       "FROM DOSYA d WHERE d.DOSYA_ID = :PrmDosyaID"),
        {{QStringLiteral(":PrmDosyaID"), dosyaId}, {QStringLiteral(":PrmFuel"), thirdA ? 1 : 0}});
    // An unknown file id leaves the defaults: choice 1, empty codes and zero weights.
    if (!q.next())
        return file;
    file.yCode = q.value(0).toString();
    file.gCode = q.value(1).toString();
    file.mCode = q.value(2).toString();
    file.fuelKey = thirdA && !q.isNull(3) ? QString::number(q.value(3).toInt()) : QString();
    file.madde5_123 = q.value(4).toInt();
    // The select order must match the member order a1, a2, b1, b2, b3, c, as the values are
    // assigned by position.
    file.weights = {valueOf(q, 5), valueOf(q, 6), valueOf(q, 7), valueOf(q, 8), valueOf(q, 9), valueOf(q, 10)};
    return file;
}

Madde5aAmounts ReadMadde5aAmounts(int hakedisId, int decimalFinancial, int decimalBirimFiyat,
                                  int decimalOnBas, int decimalPursantaj)
{
    Madde5aAmounts a;
    QSqlQuery h = runSql(QStringLiteral("SELECT coalesce(HAKEDIS_TUTARI, 0), coalesce(KESINTI_TUTARI, 0), "
                                        "coalesce(MAHSUP_AVANS, 0) FROM DOSYA_HAKEDIS "
                                        "WHERE HAKEDIS_ID = :PrmHakedisID"),
                         idParam(":PrmHakedisID", hakedisId));
    if (h.next()) {
        a.hakedisTutari = valueOf(h, 0);
        a.kesintiTutari = valueOf(h, 1);
        a.mahsupAvans = valueOf(h, 2);
    }
    QSqlQuery w = runSql(QStringLiteral("SELECT coalesce(TUTAR, 0) FROM SP_YAPILAN_ISLER(:PrmHakedisID, "
                                        ":PrmFin, :PrmBf, :PrmOnBas, :PrmPur) WHERE FFHESAPLA = 2"),
                         {{QStringLiteral(":PrmHakedisID"), hakedisId},
                          {QStringLiteral(":PrmFin"), decimalFinancial},
                          {QStringLiteral(":PrmBf"), decimalBirimFiyat},
                          {QStringLiteral(":PrmOnBas"), decimalOnBas},
                          {QStringLiteral(":PrmPur"), decimalPursantaj}});
    // The amounts stay separate because ComputeBaseAmount rounds each one and shows its notice
    // when the list is not empty.
    while (w.next())
        a.excludedWorks.append(valueOf(w, 0));
    return a;
}

void StoreManualIndices(int hakedisId, const Decimal &yn, const Decimal &gn, const Decimal &mn)
{
    // The decimals travel as text and are cast to numeric in the statement, so they do not pass
    // through a floating-point value.
    ExecSql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET Y_ENDEKS = :PrmY::numeric, G_ENDEKS = :PrmG::numeric, "
                           "M_ENDEKS = :PrmM::numeric WHERE HAKEDIS_ID = :PrmHakedisID"),
            {{QStringLiteral(":PrmY"), yn.toString()},
             {QStringLiteral(":PrmG"), gn.toString()},
             {QStringLiteral(":PrmM"), mn.toString()},
             {QStringLiteral(":PrmHakedisID"), hakedisId}});
}
