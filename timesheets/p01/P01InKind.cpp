/*
 * Sets the in-kind meal and transport flags of a sheet's day cells, starts their calculation in
 * the database and picks the style that shows them. A grid field name becomes a day number through
 * P01DayOfField, and that day then selects both the flag column and the day column of the update.
 * P01InKindSteps wraps the stored-procedure calls as a step for the row calculation.
 */
#include "P01InKind.h"

#include "AppError.h"
#include "SqlRunner.h"

#include <QRegularExpression>

namespace {

// Column names come only from here: the prefix of the kind and a day 1-31.
QString flagColumn(P01InKind kind, int day)
{
    // The day becomes part of a column name in the SQL text, where a bound parameter cannot stand,
    // so anything outside 1-31 throws before a statement is built. Meal and 12 give AYEMEK_12.
    if (day < 1 || day > 31)
        throw AppError(QStringLiteral("Geçersiz gün: %1").arg(day));
    return (kind == P01InKind::Meal ? QStringLiteral("AYEMEK_") : QStringLiteral("AYOL_")) +
           QString::number(day);
}

} // namespace

int P01DayOfField(const QString &field)
{
    // The anchors and alternatives admit 1 to 31 without a leading zero: "g_7" gives 7, while
    // "G_07" and "G_32" give 0.
    static const QRegularExpression dayField(QStringLiteral("^G_([1-9]|[12][0-9]|3[01])$"),
                                             QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = dayField.match(field);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

void SetP01InKindFlags(P01InKind kind, int value, int hakedisId, int dosyaPozId,
                       const QList<int> &rowIds, const QList<int> &days,
                       const QString &workingCode)
{
    for (int rowId : rowIds)
        for (int day : days) {
            // Called first, so the day is already checked when G_%2 is filled in below.
            const QString column = flagColumn(kind, day);
            runSql(QStringLiteral("UPDATE PUANTAJ_1 SET %1 = :PrmDeger WHERE HAKEDIS_ID = "
                                  ":PrmHakedisID AND DOSYA_POZ_ID = :PrmDosyaPozID AND ID = :PrmID "
                                  "AND G_%2 = :PrmX")
                       .arg(column)
                       .arg(day),
                   {{QStringLiteral(":PrmDeger"), value},
                    {QStringLiteral(":PrmHakedisID"), hakedisId},
                    {QStringLiteral(":PrmDosyaPozID"), dosyaPozId},
                    {QStringLiteral(":PrmID"), rowId},
                    {QStringLiteral(":PrmX"), workingCode}});
        }
}

void RunP01InKindDays(const P01SheetKey &key, int bordroKisiId)
{
    const QVariantMap params{{QStringLiteral(":PrmDosyaID"), key.dosyaId},
                             {QStringLiteral(":PrmHakedisID"), key.hakedisId},
                             {QStringLiteral(":PrmDosyaPozID"), key.dosyaPozId},
                             {QStringLiteral(":PrmKisiID"), bordroKisiId}};
    for (const char *procedure : {"SP_AYNIYEMEKHESAPLA", "SP_AYNIYOLHESAPLA"})
        runSql(QStringLiteral("SELECT %1(:PrmDosyaID, :PrmHakedisID, :PrmDosyaPozID, :PrmKisiID)")
                   .arg(QLatin1String(procedure)),
               params);
}

P01RowSteps P01InKindSteps(const P01SheetKey &key)
{
    P01RowSteps steps;
    // The key is captured by value because the step runs after this function has returned.
    steps.inKind = [key](int, int bordroKisiId) { RunP01InKindDays(key, bordroKisiId); };
    return steps;
}

const GridRowStyle *P01DayCellStyle(const P01CodeTable &codes, const QString &cell, bool meal,
                                    bool transport)
{
    if (cell.isEmpty())
        return nullptr;
    // The code table's own text is compared, so a renamed code is still recognised; the literal
    // serves only when the table lacks the code.
    auto codeText = [&codes](int jevid, const char *fallback) {
        const P01Code *code = codes.builtIn(jevid);
        return code ? code->kod : QString::fromLatin1(fallback);
    };
    const GridRowStyle *style = nullptr;
    if (cell == codeText(9, "-"))
        style = &cxStyUstcizgiMavi();
    if (cell == codeText(10, "--"))
        style = &cxStyUstcizgiKirmizi();
    if (meal)
        style = &cxStyleAyniYemekVerilmis();
    if (transport)
        style = &cxStyleAyniYolVerilmis();
    // Must stay last: with both marks set, the two tests above have already chosen the meal and
    // then the transport style.
    if (meal && transport)
        style = &cxStyleAyniYemekYolVerilmis();
    return style;
}
