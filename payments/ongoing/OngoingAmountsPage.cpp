/*
 * Puts the amounts of the active file's payments into a grid over the shared QHakedisListesi
 * dataset, where a confirmed number is posted straight to its payment row. The first open attaches
 * the model, the number editors and the editing rule; later calls renew the walked set and the
 * price-difference flag and lay the columns out again. The quantities page uses the same dataset,
 * and a reset of it brings the column layout back here too.
 */
#include "OngoingAmountsPage.h"

#include "DmDosya.h"
#include "GridFields.h"
#include "NumberCellDelegate.h"
#include "NumberDisplay.h"
#include "NumberFormatRules.h"
#include "PostingNumberCells.h"
#include "Session.h"
#include "SqlDataSet.h"
#include "SqlDataSetModel.h"

#include <QTableView>
#include <QVBoxLayout>

namespace {

constexpr int kCoefficientTag = 4;

const QString kPriceDifference = QStringLiteral("FIYAT_FARKI_TUTARI");

// The labour price difference ("İşçilik F.Farkı", MADDE8) stays out of view,
// as the walk that leads here leaves it.
const QList<GridField> kAmounts = {
    {QStringLiteral("HAKEDIS_TUTARI"), QStringLiteral("Hakediş Tutarı")},
    {QStringLiteral("FF_KATSAYI"), QStringLiteral("F.F Katsayısı")},
    {QStringLiteral("MADDE7"), QStringLiteral("F.F Madde 5")},
    {kPriceDifference, QStringLiteral("Fiyat Farkı Tutarı")},
    {QStringLiteral("KESINTI_TUTARI"), QStringLiteral("Kesinti Tutarı")},
    {QStringLiteral("MAHSUP_AVANS"), QStringLiteral("Avans Kesintisi")},
    {QStringLiteral("HAKEDIS_TOPLAM_TUTAR"), QStringLiteral("Hakediş Toplam Tutar")}};

SqlDataSet &payments()
{
    return *TdmDosya::instance()->QHakedisListesi;
}

} // namespace

OngoingAmountsPage::OngoingAmountsPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TsHakedisTutar"));
    grHakedisTutar = new QTableView(this);
    grHakedisTutar->setObjectName(QStringLiteral("grHakedisTutar"));
    grHakedisTutar->setSelectionBehavior(QAbstractItemView::SelectItems);
    grHakedisTutar->setSelectionMode(QAbstractItemView::SingleSelection);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grHakedisTutar);
}

void OngoingAmountsPage::open(bool priceDifference, const QSet<int> &walked)
{
    // The page works on its own copy, so payments walked later become editable here after the next
    // open.
    walked_ = walked;
    SqlDataSet &list = payments();
    if (!list.isActive())
        list.open();
    auto *model = qobject_cast<SqlDataSetModel *>(grHakedisTutar->model());
    // A model on the grid marks the setup as done. Running the block twice would add further
    // editors and a second reset connection.
    if (!model) {
        model = SqlDataSetModel::attach(grHakedisTutar, &list);
        QStringList typed;
        for (const GridField &amount : kAmounts) {
            typed.append(amount.name);
            const int tag = amount.name == QLatin1String("FF_KATSAYI") ? kCoefficientTag : MoneyTag;
            grHakedisTutar->setItemDelegateForColumn(
                list.fieldIndex(amount.name),
                PostingNumberCells(tag, grHakedisTutar, [this] { PostRow(); }));
            model->setFieldTag(amount.name, tag);
        }
        model->setEditableFields(typed);
        // Asked per cell through this, so a change of walked_ or gArsivde counts without setting
        // the rule again. A row with KILITLI 1 is refused even when its id is in walked_, and so
        // is an unlocked row whose id is missing from it.
        model->setCellEditable([this](int row, const QString &) {
            SqlDataSet &rows = payments();
            return !gArsivde &&
                   rows.valueAt(row, rows.fieldIndex(QStringLiteral("KILITLI"))).toInt() != 1 &&
                   walked_.contains(
                       rows.valueAt(row, rows.fieldIndex(QStringLiteral("HAKEDIS_ID"))).toInt());
        });
        // The list is read again after each walk, and the grid forgets its
        // columns with it.
        connect(&list, &SqlDataSet::reset, this, &OngoingAmountsPage::showColumns);
    }
    priceDifference_ = priceDifference;
    showColumns();
}

void OngoingAmountsPage::showColumns()
{
    QList<GridField> shown = {{QStringLiteral("HAKEDIS_NO"), QStringLiteral("Hakediş No")}};
    shown.append(kAmounts);
    ShowOnlyFields(grHakedisTutar, shown, FieldOrder::AsListed);
    ApplyGridNumberFormats(grHakedisTutar);
    // kAmounts includes the price difference, so ShowOnlyFields lays that column out with the
    // rest; hiding it has to come afterwards.
    grHakedisTutar->setColumnHidden(payments().fieldIndex(kPriceDifference), !priceDifference_);
}

void OngoingAmountsPage::PostRow()
{
    if (payments().isEditing())
        payments().post();
}
