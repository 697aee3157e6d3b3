/*
 * Carries out the staff sheet's bulk writes and the reads behind its checks: one value over a
 * selection of rows and columns, row switches and dates, employment records, and a person's
 * overtime hours and annual leave. Column names that go into the SQL text come from a matched day
 * number, a fixed list or an enum, while the values are bound as parameters. The selection edit
 * and the emptying of rows send several statements and commit them together at the end; the other
 * writers open no transaction of their own.
 */
#include "P01CellWrites.h"

#include "AppError.h"
#include "P01CellEntry.h"
#include "SqlRunner.h"
#include "TransactionGuard.h"

#include <QRegularExpression>
#include <QSqlQuery>

#include <algorithm>

namespace {

// Gives 31 for "G_31" but 0 for "G_0", "G_07" or "G_32", so 0 means "not a day column" and callers
// can test the result directly.
int dayOf(const QString &field)
{
    static const QRegularExpression day(QStringLiteral("^G_([1-9]|[12][0-9]|3[01])$"));
    const QRegularExpressionMatch m = day.match(field);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// A column name cannot be bound as a parameter, so the switch is mapped to a fixed name that
// P01SetRowFlag puts into its statement.
const char *flagColumn(P01RowFlag flag)
{
    switch (flag) {
    case P01RowFlag::GercekGun: return "GERCEK_GUN_HESABI";
    case P01RowFlag::SabitGun: return "SABIT_GUN_HESABI";
    case P01RowFlag::ElleGiris: return "ELLE_GIRIS_FLG";
    }
    return "";
}

// A value that does not convert to a number counts as 0.
Decimal decimalOf(const QVariant &value)
{
    return Decimal::fromVariant(value).value_or(Decimal());
}

} // namespace

const QStringList &P01TotalsColumns()
{
    static const QStringList columns{
        QStringLiteral("TOPLAM"),         QStringLiteral("TOPLAM_"),
        QStringLiteral("FAZLA"),          QStringLiteral("FAZLA_M_TATIL"),
        QStringLiteral("RT_GUN_CALISMA"), QStringLiteral("RT_SAAT_CALISMA"),
        QStringLiteral("HT_CALISMASI"),   QStringLiteral("TATIL_CALISMASI"),
        QStringLiteral("EKSIK_GUN"),      QStringLiteral("YEMEK_GUN"),
        QStringLiteral("YOL_GUN"),        QStringLiteral("FFKESINTI_GUN")};
    return columns;
}

const QStringList &P01DirectEntryColumns()
{
    static const QStringList columns{
        QStringLiteral("TOPLAM"),           QStringLiteral("TOPLAM_"),
        QStringLiteral("FAZLA"),            QStringLiteral("FAZLA_M_TATIL"),
        QStringLiteral("RT_SAAT_CALISMA"),  QStringLiteral("RT_GUN_CALISMA"),
        QStringLiteral("HT_CALISMASI"),     QStringLiteral("YILLIK_IZIN"),
        QStringLiteral("GECE_CALISMASI"),   QStringLiteral("SENDIKAL_IZINLER"),
        QStringLiteral("RAPOR_UCRETLI"),    QStringLiteral("RAPOR_UCRETSIZ"),
        QStringLiteral("YEMEK_GUN"),        QStringLiteral("YOL_GUN"),
        QStringLiteral("EKSIK_GUN"),        QStringLiteral("FFKESINTI_GUN"),
        QStringLiteral("IKRAMIYE"),         QStringLiteral("TEDIYE"),
        QStringLiteral("YEMEK"),            QStringLiteral("YOL"),
        QStringLiteral("SILAH"),            QStringLiteral("DIREKSIYON"),
        QStringLiteral("YIPRANMA"),         QStringLiteral("SORUMLULUK")};
    return columns;
}

P01SelectionResult P01ApplyToSelection(const P01SelectionEdit &edit)
{
    P01SelectionResult result;
    std::optional<Decimal> number;
    // The number is parsed once, before the transaction opens, and only if a totals column is
    // selected. A code such as "x" therefore passes over day columns alone, but with one totals
    // column in the selection the whole edit is refused, day cells included.
    const bool anyTotals = std::any_of(edit.fields.begin(), edit.fields.end(), [](const QString &f) {
        return P01TotalsColumns().contains(f);
    });
    if (anyTotals) {
        // Works on a copy: "7,5" becomes 7.5 for the totals columns, while day cells still receive
        // the value exactly as typed.
        QString text = edit.value.trimmed();
        text.replace(QLatin1Char(','), QLatin1Char('.'));
        number = Decimal::parse(text);
        if (!number)
            throw AppError(QString::fromUtf8("Toplam sütunlarına yalnız sayı girilebilir."));
    }
    TransactionGuard tx;
    for (int rowId : edit.rowIds) {
        // The row must match the payment and the item as well as its ID, so an ID belonging to
        // another sheet updates nothing.
        const SqlParams keys{{QStringLiteral(":h"), edit.hakedisId},
                             {QStringLiteral(":p"), edit.dosyaPozId},
                             {QStringLiteral(":id"), rowId}};
        for (const QString &field : edit.fields) {
            SqlParams params = keys;
            QString set;
            if (const int day = dayOf(field)) {
                // One arg() call fills every %1, so day 5 gives "AYEMEK_5 = 0, AYOL_5 = 0, G_5 =
                // :v" and the marks go in the same statement as the cell.
                set = QStringLiteral("AYEMEK_%1 = 0, AYOL_%1 = 0, G_%1 = :v").arg(day);
                params.insert(QStringLiteral(":v"), edit.value);
                result.dayTouched = true;
                // The callback is tested before the call because invoking an empty std::function
                // throws. One listed day among the selected ones is enough to set the flag, and
                // the value is written regardless.
                if (edit.annualLeave && edit.listedHoliday && edit.listedHoliday(day))
                    result.holidayLeave = true;
            } else if (P01TotalsColumns().contains(field)) {
                // The name was just found in the fixed list, so it can be joined into the
                // statement. The number is present here because anyTotals was worked out from the
                // same list.
                set = field + QStringLiteral(" = :v");
                params.insert(QStringLiteral(":v"), number->toString());
            } else {
                // Without this skip an unlisted column such as YILLIK_IZIN would reach the UPDATE
                // with an empty SET part.
                continue;
            }
            runSql(QStringLiteral("UPDATE PUANTAJ_1 SET ") + set +
                       QStringLiteral(" WHERE HAKEDIS_ID = :h AND DOSYA_POZ_ID = :p AND ID = :id"),
                   params);
        }
    }
    tx.commit();
    return result;
}

// Sends one UPDATE per row and passes over IDs of 0 or below. A caller that needs all rows
// switched together has to hold the transaction itself.
void P01SetRowFlag(P01RowFlag flag, const QList<int> &rowIds, bool on)
{
    for (int rowId : rowIds)
        if (rowId > 0)
            runSql(QStringLiteral("UPDATE PUANTAJ_1 SET %1 = :v WHERE ID = :id")
                       .arg(QLatin1String(flagColumn(flag))),
                   {{QStringLiteral(":v"), on ? 1 : 0}, {QStringLiteral(":id"), rowId}});
}

// Leaves the day cells and ELLE_GIRIS_FLG as they are; P01EmptyRows adds the day cells to what is
// cleared here.
void P01ClearRowDates(int rowId)
{
    runSql(QStringLiteral(
               "UPDATE PUANTAJ_1 SET GOREVBASLAMA = NULL, GOREVBITIS = NULL, "
               "ISTEN_AYRILMA_TARIHI = NULL, ISE_BASLAMA_TARIHI = NULL, ISEYENIDENBASLAMA = NULL, "
               "ISEBASLAMABITISVAR = 0, CIKTI = 0, GERCEK_GUN_HESABI = 0, SABIT_GUN_HESABI = 0 "
               "WHERE ID = :id"),
           {{QStringLiteral(":id"), rowId}});
}

void P01EmptyRows(const QList<int> &rowIds)
{
    // The assignments "G_1 = NULL" to "G_31 = NULL" are the same for every row, so they are built
    // once outside the loop.
    QStringList days;
    for (int day = 1; day <= 31; ++day)
        days << QStringLiteral("G_%1 = NULL").arg(day);
    TransactionGuard tx;
    for (int rowId : rowIds) {
        runSql(QStringLiteral("UPDATE PUANTAJ_1 SET ") + days.join(QStringLiteral(", ")) +
                   QStringLiteral(" WHERE ID = :id"),
               {{QStringLiteral(":id"), rowId}});
        // Runs inside the transaction opened above, so the cells and dates of all the rows are
        // committed together.
        P01ClearRowDates(rowId);
    }
    tx.commit();
}

// Keeps the employment record and blanks only its exit date and reason, whereas
// P01DeleteEmployments removes the record itself. Both match on file, sheet row and person
// together.
void P01ClearEmploymentExit(int dosyaId, int rowId, int bordroKisiId)
{
    runSql(QStringLiteral("UPDATE BORDRO_KISI_ISE_GIRIS_CIKIS SET ISTENAYRILMATARIHI = NULL, "
                          "ISTENAYRILMANEDENI = NULL WHERE DOSYA_ID = :d AND PUANTAJ_ID = :r "
                          "AND BORDRO_KISI_ID = :k"),
           {{QStringLiteral(":d"), dosyaId}, {QStringLiteral(":r"), rowId},
            {QStringLiteral(":k"), bordroKisiId}});
}

void P01DeleteEmployments(int dosyaId, int rowId, int bordroKisiId)
{
    runSql(QStringLiteral("DELETE FROM BORDRO_KISI_ISE_GIRIS_CIKIS WHERE DOSYA_ID = :d "
                          "AND PUANTAJ_ID = :r AND BORDRO_KISI_ID = :k"),
           {{QStringLiteral(":d"), dosyaId}, {QStringLiteral(":r"), rowId},
            {QStringLiteral(":k"), bordroKisiId}});
}

Decimal P01YearlyOvertimeHours(int bordroKisiId, int year)
{
    if (bordroKisiId <= 0)
        return 0;
    // The query keeps only entries containing "+", the sign P01OvertimeHours reads the number
    // after. The year is that of the payment's start date, so a payment starting in December
    // counts wholly towards that year even if it runs into January.
    QSqlQuery q = runSql(
        QStringLiteral("SELECT k.MESAI_TUR FROM KULLANILANMESAILER k "
                       "JOIN DOSYA_HAKEDIS h ON h.HAKEDIS_ID = k.HAKEDIS_ID "
                       "WHERE k.BORDRO_KISI_ID = :k AND strpos(k.MESAI_TUR, '+') > 0 "
                       "AND extract(year FROM h.BAS_TARIHI) = :y"),
        {{QStringLiteral(":k"), bordroKisiId}, {QStringLiteral(":y"), year}});
    Decimal hours;
    while (q.next())
        hours += P01OvertimeHours(q.value(0).toString());
    return hours;
}

std::optional<P01LeaveOverdraw> P01AnnualLeaveOverdraw(int bordroKisiId, const QDate &basTarihi,
                                                       int selectedDays)
{
    // The lateral join picks the latest leave record starting on or before basTarihi, the highest
    // SATIR_NO deciding between equal dates. A person without such a record still comes back, with
    // 0 entitled and 0 used, so one selected day already overdraws.
    QSqlQuery q = runSql(
        QStringLiteral(
            "SELECT b.TCKIMLIKNO, b.ADISOYADI, "
            "coalesce(y.YI_YASAL, 0) + coalesce(y.YI_ONCEKI_DEVIR, 0) + coalesce(y.YI_TIS, 0), "
            "coalesce(y.YI_KULLAN_PUANTAJ, 0) + coalesce(y.YI_KULLAN_EL, 0) "
            "FROM BORDRO_KISI_BILGILERI b LEFT JOIN LATERAL (SELECT * FROM BORDRO_KISI_YI t "
            "WHERE t.BORDRO_KISI_ID = b.ID AND t.IZIN_BAS_TARIH <= :bas "
            "ORDER BY t.IZIN_BAS_TARIH DESC, t.SATIR_NO DESC LIMIT 1) y ON true WHERE b.ID = :k"),
        {{QStringLiteral(":k"), bordroKisiId}, {QStringLiteral(":bas"), basTarihi.startOfDay()}});
    if (!q.next())
        return std::nullopt;
    P01LeaveOverdraw o{q.value(0).toString(), q.value(1).toString(), decimalOf(q.value(2)),
                       decimalOf(q.value(3)), {}};
    o.kalan = o.hakedilen - o.kullanilan;
    // With 20 days entitled and 15 used, 5 remain: 5 selected days give nothing, 6 return the
    // record. An unknown person also gives nothing, so an empty result does not prove that leave
    // remains.
    if (o.kalan >= Decimal(selectedDays))
        return std::nullopt;
    return o;
}
