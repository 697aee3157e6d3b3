/*
 * Lists the pension plans in a table with a check box per row and keeps at most one of them
 * checked. The constructor fills the rows once, and a row's number is also its index in plans_, so
 * the table must not be sorted or reordered. A click reaches checkChanged, which uses setBesId to
 * clear the other boxes; besId_ holds the result, with 0 for no plan.
 */
#include "FirmaBesPage.h"
#include "GridColumns.h"


#include <QHeaderView>
#include <QLabel>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The order has to match the header labels and the column count of 5 given to the table.
enum Column
{
    ColSec,
    ColAciklama,
    ColMin,
    ColMax,
    ColBaslama,
};

QTableWidgetItem *ReadOnlyItem(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

} // namespace

FirmaBesPage::FirmaBesPage(const QList<PensionPlan> &plans, QWidget *parent)
    : QWidget(parent), plans_(plans)
{
    auto *heading = new QLabel(
        QStringLiteral("Çalışanların Emeklilik Planına Otomatik Dahil Edilmesine İlişkin İşveren "
                       "Statüsü"),
        this);
    heading->setObjectName(QStringLiteral("LblBesBaslik"));
    GridBes = new QTableWidget(int(plans_.size()), 5, this);
    GridBes->setObjectName(QStringLiteral("GridBes"));
    GridBes->setHorizontalHeaderLabels({QStringLiteral("Seç"), QStringLiteral("Açıklama"),
                                        QStringLiteral("Min Çalışan Sayısı"),
                                        QStringLiteral("Maximum Çalışan Sayısı"),
                                        QStringLiteral("Uygulama Başlangıç Tarihi")});
    GridBes->setSelectionBehavior(QAbstractItemView::SelectRows);
    FitGridColumns(GridBes);
    for (int row = 0; row < plans_.size(); ++row) {
        const PensionPlan &plan = plans_[row];
        auto *check = new QTableWidgetItem;
        check->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        check->setCheckState(Qt::Unchecked);
        GridBes->setItem(row, ColSec, check);
        GridBes->setItem(row, ColAciklama, ReadOnlyItem(plan.aciklama));
        GridBes->setItem(row, ColMin, ReadOnlyItem(plan.minCalisan.toString()));
        GridBes->setItem(row, ColMax, ReadOnlyItem(plan.maxCalisan.toString()));
        GridBes->setItem(row, ColBaslama,
                         ReadOnlyItem(plan.baslama.toString(QStringLiteral("dd.MM.yyyy"))));
    }
    // Connected after the rows are filled, so that building them does not call checkChanged.
    connect(GridBes, &QTableWidget::itemChanged, this, &FirmaBesPage::checkChanged);

    auto *note = new QLabel(
        QStringLiteral("NOT: Çalışan sayısının belirlenmesinde, birden fazla işyeri olan "
                       "işverenler için bütün işyerlerindeki çalışanların toplamı gözönünde "
                       "bulundurulur."),
        this);
    note->setObjectName(QStringLiteral("LblBesNot"));
    note->setWordWrap(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(GridBes, 1);
    layout->addWidget(note);
}

void FirmaBesPage::setBesId(int besId)
{
    // Stays 0 unless a plan has the wanted id: with plans 1, 2 and 3, setBesId(7) unchecks the
    // boxes and leaves besId() at 0.
    besId_ = 0;
    // setCheckState would otherwise emit itemChanged and come back into checkChanged in the middle
    // of the loop.
    const QSignalBlocker quiet(GridBes);
    for (int row = 0; row < plans_.size(); ++row) {
        const bool chosen = besId > 0 && plans_[row].id == besId;
        GridBes->item(row, ColSec)->setCheckState(chosen ? Qt::Checked : Qt::Unchecked);
        if (chosen)
            besId_ = besId;
    }
}

void FirmaBesPage::checkChanged(QTableWidgetItem *item)
{
    if (item->column() != ColSec)
        return;
    const int planId = plans_.at(item->row()).id;
    // With plan 1 chosen, checking plan 3 unchecks 1 silently and sets besId_ to 3. Unchecking 3
    // then gives 0.
    if (item->checkState() == Qt::Checked)
        setBesId(planId);
    else if (besId_ == planId)
        besId_ = 0;
}
