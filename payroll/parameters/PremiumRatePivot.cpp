/*
 * Turns stored premium rates, one database row per rate and start date, into a table with one row
 * per description and a pair of share columns per year. ReadPremiumRates delivers the rates in ID
 * order and FillPremiumPivot files each under its year, adding a row when a description first
 * turns up, so the stored order fixes the order on screen. The kind of a row is worked out
 * afterwards from the stored description, not from the indented text.
 */
#include "PremiumRatePivot.h"

#include "DbHelpers.h"
#include "FieldValue.h"
#include "MemTable.h"
#include "SqlDataSet.h"

namespace {

const QString kAciklama = QStringLiteral("Aciklama");
const QString kAciklama2 = QStringLiteral("Aciklama2");
const QString kStatus = QStringLiteral("Status");
const QString kToplam = QStringLiteral("Toplam");

const QString kHazine = QStringLiteral("Hazine Yardımı");
const QString kEmekliKesinti = QStringLiteral("Emekli Prim Kesintisi");

// The treasury's share is one row for every status: it is taken off the
// employer's total alike, so it stands like a heading. The pensioner
// deduction is kept from the pension rather than paid as a premium and
// stands at the left too.
QString shownDescription(const QString &description)
{
    if (description == kToplam)
        return QString(80, QLatin1Char(' ')) + description;
    if (description == kHazine || description == kEmekliKesinti)
        return description;
    return QString(10, QLatin1Char(' ')) + description;
}

QString headingOf(int status)
{
    return status == 0 ? QStringLiteral("Çalışan") : QStringLiteral("Emekli Çalışan");
}

// A status of -1 finds the description under any status.
int findRow(const MemTable &pivot, int status, const QString &description)
{
    // A heading row has no stored description, which reads back as an empty string, so a search
    // with an empty QString finds the heading of a status.
    for (int row = 0; row < pivot.rowCount(); ++row)
        if ((status < 0 || fieldToInt(pivot.value(row, kStatus)) == status) &&
            pivot.value(row, kAciklama2).toString() == description)
            return row;
    return -1;
}

QVariant share(const std::optional<Decimal> &value)
{
    // An absent share becomes a null QVariant, which keeps it apart from a stored rate of 0.
    return value ? QVariant::fromValue(*value) : QVariant();
}

} // namespace

QStringList PremiumPivotColumns()
{
    return {kAciklama,
            QStringLiteral("IsverenPayi1"),
            QStringLiteral("IsciPayi1"),
            QStringLiteral("IsverenPayi2"),
            QStringLiteral("IsciPayi2"),
            QStringLiteral("IsverenPayi3"),
            QStringLiteral("IsciPayi3"),
            kAciklama2,
            kStatus};
}

QStringList PremiumPivotBands()
{
    return {QStringLiteral("01.09.2024"), QStringLiteral("01.01.2025"),
            QStringLiteral("01.01.2026")};
}

int PremiumPivotSet(int year)
{
    // 2024 gives 1, 2025 gives 2 and 2026 gives 3, the digit that ends the share column names. An
    // invalid date has the year 0 and so gets no set either.
    return year >= 2024 && year <= 2026 ? year - 2023 : 0;
}

void FillPremiumPivot(MemTable &pivot, const QList<PremiumRateRow> &rows)
{
    pivot.setColumns(PremiumPivotColumns());
    for (const PremiumRateRow &rate : rows) {
        const int set = PremiumPivotSet(rate.date.year());
        if (set == 0)
            continue;
        if (findRow(pivot, rate.status, QString()) < 0)
            pivot.appendRow({{kAciklama, headingOf(rate.status)}, {kStatus, rate.status}});
        // The treasury row is sought under any status, so it keeps the status of the rate that
        // created it, and later ones write into that same row.
        int row = rate.description == kHazine ? findRow(pivot, -1, kHazine)
                                              : findRow(pivot, rate.status, rate.description);
        if (row < 0)
            row = pivot.appendRow({{kAciklama, shownDescription(rate.description)},
                                   {kAciklama2, rate.description},
                                   {kStatus, rate.status}});
        // A second rate with the same description, status and year overwrites both shares; the
        // last one in stored order stands.
        pivot.setValue(row, QStringLiteral("IsverenPayi%1").arg(set), share(rate.employer));
        pivot.setValue(row, QStringLiteral("IsciPayi%1").arg(set), share(rate.employee));
    }
}

PremiumRowKind PremiumPivotRowKind(const MemTable &pivot, int row)
{
    const QString description = pivot.value(row, kAciklama2).toString();
    if (description.isEmpty() || description == kHazine)
        return PremiumRowKind::Heading;
    return description == kToplam ? PremiumRowKind::Total : PremiumRowKind::Detail;
}

QList<PremiumRateRow> ReadPremiumRates()
{
    const auto q = CreateParamQuery(
        QStringLiteral("SELECT SGKSTATUSU, TUR, ACIKLAMA, ISCI, ISVEREN, TARIH "
                       "FROM BORDRO_SG_PRIM_ORANLARI WHERE TARIH >= '2009-01-01' ORDER BY ID"),
        {}, true);
    const auto field = [&q](int row, const char *name) {
        return q->valueAt(row, q->fieldIndex(QLatin1String(name)));
    };
    QList<PremiumRateRow> rows;
    for (int row = 0; row < q->recordCount(); ++row) {
        PremiumRateRow rate;
        rate.status = fieldToInt(field(row, "SGKSTATUSU"));
        rate.type = fieldToInt(field(row, "TUR"));
        // Trimmed because the pivot compares descriptions exactly: "Toplam" with a trailing blank
        // would otherwise be filed as a detail.
        rate.description = fieldToString(field(row, "ACIKLAMA")).trimmed();
        rate.employee = Decimal::fromVariant(field(row, "ISCI"));
        rate.employer = Decimal::fromVariant(field(row, "ISVEREN"));
        rate.date = fieldToDate(field(row, "TARIH"));
        rows.append(rate);
    }
    return rows;
}
