/*
 * Keeps the rules and SQL for the yearly union definitions in SENDIKA_TANIMLARI, where KAYIT_NO
 * identifies a union across years and ID a single row. Typed rate or amount text stays in
 * ORAN_TUTAR, and PrepareUnionPost evaluates it into TUTAR before a row is posted. Deletion is
 * decided in one place, UnionDeleteRefusal, which the import also asks before it empties the list.
 * The import posts with the pre-post hook taken off, so it does not go through that evaluation.
 */
#include "SendikaStore.h"

#include "AppError.h"
#include "DbHelpers.h"
#include "DmDosyaSosyalYardim.h"
#include "MathParser.h"
#include "NumberFormat.h"
#include "Session.h"
#include "SpreadsheetSheet.h"
#include "SqlDataSet.h"

#include <QRegularExpression>

namespace {

const QString kName = QStringLiteral("SENDIKA");
const QString kMethod = QStringLiteral("KESINTI_YONTEMI");
const QString kText = QStringLiteral("ORAN_TUTAR");

// The pre-post rules stay off while a sheet is imported: a sheet carries
// only order numbers, names and years.
struct PostRulesOff
{
    // Saves the hook before clearing it; the destructor puts it back on every way out of the
    // scope, exceptions included. The dataset is held by reference and must outlive this object.
    explicit PostRulesOff(SqlDataSet &rows) : rows(rows), saved(rows.on.beforePost)
    {
        rows.on.beforePost = nullptr;
    }
    ~PostRulesOff() { rows.on.beforePost = saved; }
    SqlDataSet &rows;
    SqlDataSet::Hook saved;
};

} // namespace

QString UnionDuesMethodText(int method)
{
    switch (method) {
    case DuesOfMinimumWage:
        return QStringLiteral("Brüt Asgari Ücretin % x'i");
    case DuesOfMonthlyGross:
        return QStringLiteral("Brüt Çıplak Ücretin % x'i");
    case DuesOfDailyGross:
        return QStringLiteral("Günlük Çıplak Ücretin % x'i");
    case DuesAmount:
        return QStringLiteral("Tutar");
    default:
        return {};
    }
}

// DISTINCT ON keeps the first row per KAYIT_NO in the ORDER BY: highest year first, rows without a
// year last, the highest ID on a tie. With rows for 2022 and 2023, carrying into 2024 copies the
// 2023 one. NOT EXISTS leaves out unions that already have the year, so a second run for the same
// year adds nothing.
int CarryUnionsIntoYear(int year)
{
    // KIST_HESAP goes along: the union's prorating does not change with the year.
    return ExecSqlRowsAffected(
        QStringLiteral(
            "INSERT INTO SENDIKA_TANIMLARI (YIL, KAYIT_NO, SIRA_NO, SENDIKA, AIDAT_KESINTISI, "
            "KESINTI_YONTEMI, ORAN_TUTAR, TUTAR, VERGI_MUAFIYETI, USER_ID, KIST_HESAP) "
            "SELECT CAST(:PrmYil AS smallint), KAYIT_NO, SIRA_NO, SENDIKA, AIDAT_KESINTISI, "
            "KESINTI_YONTEMI, ORAN_TUTAR, TUTAR, VERGI_MUAFIYETI, USER_ID, KIST_HESAP FROM ("
            "SELECT DISTINCT ON (s.KAYIT_NO) s.* FROM SENDIKA_TANIMLARI s "
            "WHERE s.KAYIT_NO IS NOT NULL AND NOT EXISTS (SELECT 1 FROM SENDIKA_TANIMLARI c "
            "WHERE c.KAYIT_NO = s.KAYIT_NO AND c.YIL = CAST(:PrmYil AS smallint)) "
            "ORDER BY s.KAYIT_NO, s.YIL DESC NULLS LAST, s.ID DESC) latest"),
        {{QStringLiteral(":PrmYil"), year}});
}

QList<int> UnionYears()
{
    auto rows = CreateParamQuery(
        QStringLiteral("SELECT YIL FROM SENDIKA_TANIMLARI WHERE YIL IS NOT NULL GROUP BY YIL "
                       "ORDER BY YIL"),
        {}, true);
    QList<int> years;
    for (int row = 0; row < rows->recordCount(); ++row) {
        rows->moveTo(row);
        years.append(rows->asInt(QStringLiteral("YIL")));
    }
    return years;
}

void SetNewUnionDefaults(SqlDataSet &unions, int year)
{
    // Both numbers continue from the highest in the table over all years; COALESCE makes them 1
    // and 1 when the table is empty.
    auto next =
        CreateParamQuery(QStringLiteral("SELECT COALESCE(MAX(KAYIT_NO), 0) + 1 AS KAYIT_NO, "
                                        "COALESCE(MAX(SIRA_NO), 0) + 1 AS SIRA_NO FROM "
                                        "SENDIKA_TANIMLARI"),
                         {}, true);
    unions.setValue(QStringLiteral("KAYIT_NO"), next->asInt(QStringLiteral("KAYIT_NO")));
    unions.setValue(QStringLiteral("SIRA_NO"), next->asInt(QStringLiteral("SIRA_NO")));
    unions.setValue(QStringLiteral("AIDAT_KESINTISI"), 1);
    unions.setValue(kMethod, int(DuesAmount));
    unions.setValue(QStringLiteral("VERGI_MUAFIYETI"), 1);
    unions.setValue(QStringLiteral("YIL"), year);
    // UnionDeleteRefusal reads this column: a row with user 0 counts as delivered data and cannot
    // be deleted.
    unions.setValue(QStringLiteral("USER_ID"), gUserID);
    unions.setValue(QStringLiteral("KIST_HESAP"), 0);
}

// The method decides how the same text is read, so TUTAR has to be evaluated again when either of
// them changes. For the amount method, text that UcretOranTutari cannot read gives nullopt, as an
// empty text does.
std::optional<Decimal> UnionDuesValue(int method, const QString &text)
{
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return std::nullopt;
    if (method == DuesAmount) {
        const std::optional<Decimal> amount = UcretOranTutari(typed);
        return amount ? std::optional<Decimal>(amount->rounded(4)) : std::nullopt;
    }
    TMathParser parser;
    // Must run before the evaluation, so that variables in the expression have a value, zero, when
    // it is computed.
    ReadVariablesAsZero(parser);
    // The users type rates with the Turkish decimal comma.
    return EvaluateRateExpression(parser, typed, RateComma::Decimal).rounded(4);
}

// Rates come back exactly as typed, since they may be expressions; an amount that cannot be read
// shows as an empty text.
QString UnionDuesText(int method, const QString &text)
{
    if (method != DuesAmount)
        return text;
    const std::optional<Decimal> amount = UcretOranTutari(text);
    return amount ? FormatNumber(QStringLiteral(",0.00"), *amount) : QString();
}

bool IsPlainNumber(const QString &text)
{
    // Allows a single decimal mark and needs a digit before it: "12,5" and "12." match, while
    // "1.250,00", ",5" and an expression such as "2*3" do not.
    static const QRegularExpression number(QStringLiteral("^[+-]?\\d+([.,]\\d*)?$"));
    return number.match(text.trimmed()).hasMatch();
}

void PrepareUnionPost(SqlDataSet &unions)
{
    if (unions.asString(kName).trimmed().isEmpty())
        throw AppError(QStringLiteral("Lütfen Sendika Bilgisini Giriniz..!"));
    const std::optional<Decimal> value =
        UnionDuesValue(unions.asInt(kMethod), unions.asString(kText));
    // Reached only when the evaluation did not throw, so a bad expression leaves the old TUTAR in
    // place. An empty text stores null rather than zero.
    unions.setValue(QStringLiteral("TUTAR"), value ? QVariant::fromValue(*value) : QVariant());
}

// The checks run from the row itself to what refers to it, and the first hit gives the message. An
// ID that finds no row is not refused.
QString UnionDeleteRefusal(int id)
{
    auto row = CreateParamQuery(
        QStringLiteral("SELECT KAYIT_NO, SENDIKA, USER_ID FROM SENDIKA_TANIMLARI WHERE ID = :id"),
        {{QStringLiteral(":id"), id}}, true);
    if (row->isEmpty())
        return {};
    if (row->asInt(QStringLiteral("USER_ID")) == 0)
        return QStringLiteral("Default tanımlı sendika bilgisidir. Silemezsiniz..!");
    // Persons and files refer to KAYIT_NO, not ID, so one link protects the union's rows of every
    // year, not just the row asked about.
    const SqlParams union_{{QStringLiteral(":k"), row->value(QStringLiteral("KAYIT_NO"))}};
    if (CountRecords(QStringLiteral("BORDRO_KISI_SENDIKALAR WHERE SENDIKA_ID = :k"), union_) > 0)
        return row->asString(kName) +
               QStringLiteral(" sendikasına bağlı kişiler bulunmaktadır.\rBu sendika bilgisini "
                              "silemezsiniz..!");
    if (CountRecords(QStringLiteral("DOSYA WHERE SENDIKA_ID = :k"), union_) > 0)
        return QStringLiteral("İlgili Sendikaya Bağlı Dosya Mevcuttur..!\rSilmek istiyorsanız, "
                              "öncelikle dosya bilgilerinden seçili sendika ilişkisini "
                              "kaldırmanız gerekmektedir.");
    return {};
}

int ImportUnions(const SpreadsheetSheet &sheet, SqlDataSet &unions, bool overwrite)
{
    // Has to live for the whole import, because the hook comes back when this goes out of scope.
    PostRulesOff rulesOff(unions);
    CancelIfEditing(unions);
    if (overwrite) {
        // A union that files, persons or the delivered data rely on stays:
        // the sheet's row of the same name then updates it.
        for (int row = unions.recordCount() - 1; row >= 0; --row) {
            unions.moveTo(row);
            if (UnionDeleteRefusal(unions.asInt(QStringLiteral("ID"))).isEmpty())
                unions.remove();
        }
    }
    // Evaluated after the removal and before the first append; the rows added below therefore do
    // not switch it off halfway. Importing into a filled list without overwrite keeps the existing
    // order numbers.
    const bool takeOrder = overwrite || unions.isEmpty();
    int posted = 0;
    const int lastRow = sheet.usedRange().last.row;
    for (int row = 2; row <= lastRow; ++row) {
        const QString name = sheet.text(row, 2).trimmed();
        if (name.isEmpty())
            continue;
        try {
            // Matching is by name, so a name that occurs twice in the sheet edits the row its
            // first occurrence added, and both posts count in the result.
            if (unions.locate(kName, name))
                unions.edit();
            else {
                unions.append();
                unions.setValue(kName, name);
            }
            const QString order = sheet.text(row, 1).trimmed();
            if (takeOrder && !order.isEmpty())
                unions.setValue(QStringLiteral("SIRA_NO"), order.toInt());
            const QString year = sheet.text(row, 3).trimmed();
            if (!year.isEmpty())
                unions.setValue(QStringLiteral("YIL"), year.toInt());
            unions.post();
            ++posted;
        } catch (const AppError &) {
            // Leaves edit mode before the next sheet row, so that a failed row's values are not
            // carried into it; the import goes on and the row is not counted.
            CancelIfEditing(unions);
        }
    }
    return posted;
}
