/*
 * Fits the shared fuel price screen to one row per fuel and year, with twelve month columns. The
 * constructor prepares the query, formats and year label, then calls finish, which comes back
 * through fillPeriod, bindPeriod and layoutColumns to load the current year.
 */
#include "TFrmAkaryakitAylikBayiSatis.h"

#include "DateHelpers.h"
#include "GridFields.h"
#include "NumberCellDelegate.h"
#include "NumberDisplay.h"
#include "ReferenceTables.h"
#include "SqlDataSet.h"
#include "SqlDataSetModel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTableView>

namespace {

const QString kMonthMask = QStringLiteral(",0.00000");

} // namespace

TFrmAkaryakitAylikBayiSatis::TFrmAkaryakitAylikBayiSatis()
    : FuelPriceScreen(QStringLiteral("FrmAkaryakitAylikBayiSatis"),
                      QStringLiteral("Aylık Ortalama Akaryakıt Bayi Satış Fiyatları"),
                      QStringLiteral("AKARYAKIT_AYLIK_BAYI_SATIS"), 2022)
{
    // Set before finish, which opens the data set. The s.* also brings the ID that the base class
    // names as the update key.
    QFiyat->setSql(QStringLiteral("SELECT s.*, t.TANIMI FROM AKARYAKIT_AYLIK_BAYI_SATIS s "
                                  "JOIN AKARYAKIT_TIPI t ON t.AKARYAKIT_ID = s.AKARYAKIT_ID "
                                  "WHERE s.YIL = :PrmYil ORDER BY t.SIRA_NO, t.AKARYAKIT_ID"));
    auto *monthCells = new NumberCellDelegate(kMonthMask, GridFiyat);
    for (const QString &month : MonthColumns())
        model_->setDisplayFormat(month, numberDisplay(kMonthMask));
    // Must exist before finish, because layoutColumns writes the year into it during the first
    // load.
    LblYilBandi = new QLabel(this);
    LblYilBandi->setObjectName(QStringLiteral("LblYilBandi"));
    auto *band = new QHBoxLayout;
    band->addStretch();
    band->addWidget(LblYilBandi);
    finish(band);
    // Delegates are placed by column index, which is looked up after finish has opened the data
    // set; the display formats above go by field name and need no index.
    for (const QString &month : MonthColumns())
        GridFiyat->setItemDelegateForColumn(QFiyat->fieldIndex(month), monthCells);
}

void TFrmAkaryakitAylikBayiSatis::fillPeriod()
{
    FillMonthlyFuelYear(shownYear());
}

void TFrmAkaryakitAylikBayiSatis::bindPeriod()
{
    // The name is given without the colon it has in the SQL.
    QFiyat->setParam(QStringLiteral("PrmYil"), shownYear());
}

void TFrmAkaryakitAylikBayiSatis::restoreShownPeriod()
{
    RestoreMonthlyFuelYear(shownYear());
}

bool TFrmAkaryakitAylikBayiSatis::replaceTable()
{
    return ReplaceMonthlyFuelTable();
}

void TFrmAkaryakitAylikBayiSatis::layoutColumns()
{
    QList<GridField> columns{{QStringLiteral("AKARYAKIT"), QStringLiteral("Akaryakıt")}};
    for (int month = 1; month <= 12; ++month)
        columns.append({QStringLiteral("AY_%1").arg(month), TurkishMonthName(month)});
    ShowOnlyFields(GridFiyat, columns, FieldOrder::AsListed);
    GridFiyat->resizeColumnToContents(QFiyat->fieldIndex(QStringLiteral("AKARYAKIT")));
    // The month captions carry no year, so the label is renewed whenever the period changes.
    LblYilBandi->setText(QString::number(shownYear()));
}

void ShowAkaryakitAylikBayiSatis()
{
    TFrmAkaryakitAylikBayiSatis form;
    form.exec();
}
