/*
 * Fits the shared fuel price screen to one row per fuel and month, with a column per day. A month
 * combo joins the base class's year combo, and a change in either runs choosePeriod. That makes
 * the month's rows, binds year and month, reads again and rebuilds the day columns to the month's
 * length.
 */
#include "TFrmAkaryakitBayiSatis.h"

#include "AppExceptionHandler.h"
#include "DbHelpers.h"
#include "GridFields.h"
#include "NumberCellDelegate.h"
#include "NumberDisplay.h"
#include "ReferenceTables.h"
#include "SqlDataSet.h"
#include "SqlDataSetModel.h"

#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSqlQuery>
#include <QTableView>

namespace {

const QString kDayMask = QStringLiteral(",0.00000");
const int kDayWidth = 70;

} // namespace

TFrmAkaryakitBayiSatis::TFrmAkaryakitBayiSatis()
    : FuelPriceScreen(QStringLiteral("FrmAkaryakitBayiSatis"),
                      QStringLiteral("Akaryakıt Bayi Satış Fiyatları"),
                      QStringLiteral("AKARYAKIT_BAYI_SATIS"), 2000)
{
    QFiyat->setSql(QStringLiteral(
        "SELECT s.*, t.TANIMI FROM AKARYAKIT_BAYI_SATIS s "
        "JOIN AKARYAKIT_TIPI t ON t.AKARYAKIT_ID = s.AKARYAKIT_ID "
        "WHERE s.YIL = :PrmYil AND s.AY = :PrmAy ORDER BY t.SIRA_NO, t.AKARYAKIT_ID"));
    auto *dayCells = new NumberCellDelegate(kDayMask, GridFiyat);
    for (const QString &day : DayColumns())
        model_->setDisplayFormat(day, numberDisplay(kDayMask));

    CbAy = new QComboBox(this);
    CbAy->setObjectName(QStringLiteral("CbAy"));
    // The query runs on construction, on the default connection. The IDs must be the calendar
    // month numbers 1 to 12, because they serve as the AY parameter, as the month of a QDate and
    // in the search for the current month.
    QSqlQuery months(QStringLiteral("SELECT ID, AY FROM AY_LISTE ORDER BY ID"));
    while (months.next())
        CbAy->addItem(months.value(1).toString(), months.value(0).toInt());
    // The current month is selected before the signal is connected; otherwise choosePeriod would
    // run before finish has built the layout.
    CbAy->setCurrentIndex(CbAy->findData(QDate::currentDate().month()));
    connect(CbAy, &QComboBox::currentIndexChanged, this,
            [this] { RunGuarded([this] { choosePeriod(); }); });

    auto *period = new QHBoxLayout;
    period->addSpacing(20);
    period->addWidget(new QLabel(QStringLiteral("Ay"), this));
    period->addWidget(CbAy);
    finish(period);
    // All 31 columns get the delegate, including those the first month hides, so a later, longer
    // month needs no further setup.
    for (const QString &day : DayColumns())
        GridFiyat->setItemDelegateForColumn(QFiyat->fieldIndex(day), dayCells);
}

int TFrmAkaryakitBayiSatis::shownMonth() const
{
    return CbAy->currentData().toInt();
}

void TFrmAkaryakitBayiSatis::fillPeriod()
{
    FillDailyFuelMonth(shownYear(), shownMonth());
}

void TFrmAkaryakitBayiSatis::bindPeriod()
{
    QFiyat->setParam(QStringLiteral("PrmYil"), shownYear());
    QFiyat->setParam(QStringLiteral("PrmAy"), shownMonth());
}

void TFrmAkaryakitBayiSatis::restoreShownPeriod()
{
    RestoreDailyFuelMonth(shownYear(), shownMonth());
}

bool TFrmAkaryakitBayiSatis::replaceTable()
{
    return ReplaceDailyFuelTable();
}

void TFrmAkaryakitBayiSatis::layoutColumns()
{
    QList<GridField> columns{{QStringLiteral("AKARYAKIT"), QStringLiteral("Akaryakıt")}};
    const QDate first(shownYear(), shownMonth(), 1);
    // A February of 29 days lists G_1 to G_29, and the caption of G_29 is the first day plus 28.
    // G_30 and G_31 are not listed and so are not shown.
    for (int day = 1; day <= first.daysInMonth(); ++day)
        columns.append({QStringLiteral("G_%1").arg(day),
                        first.addDays(day - 1).toString(QStringLiteral("dd.MM.yyyy"))});
    ShowOnlyFields(GridFiyat, columns, FieldOrder::AsListed);
    // Widths are set on each layout, because a longer month shows columns the previous one did not
    // size.
    for (int day = 1; day <= first.daysInMonth(); ++day)
        GridFiyat->setColumnWidth(QFiyat->fieldIndex(QStringLiteral("G_%1").arg(day)), kDayWidth);
    GridFiyat->resizeColumnToContents(QFiyat->fieldIndex(QStringLiteral("AKARYAKIT")));
}

void ShowAkaryakitBayiSatis()
{
    TFrmAkaryakitBayiSatis form;
    form.exec();
}
