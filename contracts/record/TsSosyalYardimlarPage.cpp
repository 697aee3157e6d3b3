/*
 * Shows the benefits of a contract file as a tick list and keeps benefits_ in step with it.
 * benefits_ holds the data, and the item model is a copy that rebuild() makes anew after a load,
 * an addition or a deletion. A tick travels the other way, from the model through itemChanged into
 * benefits_. The cash locks are set first with setCashLocks and take full effect when showPage
 * runs.
 */
#include "TsSosyalYardimlarPage.h"

#include "Dialogs.h"
#include "GridColumns.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

TisDefinitionsPicker definitionsPicker = nullptr;

// FieldRole tells the two kinds of row apart: a standard benefit carries a field name, an added
// union benefit an empty one. Ticking, deleting and focusing rely on this.
enum Role
{
    TisIdRole = Qt::UserRole + 1,
    FieldRole,
    AddedRole
};

// rebuild() finds the rows to lock by comparing these texts with the captions in the benefit list,
// so they must match exactly; a differing caption would leave its row unlocked.
const QString MealCaption = QStringLiteral("Yemek Yardımı");
const QString TransportCaption = QStringLiteral("Yol Yardımı");

} // namespace

void SetTisDefinitionsPicker(TisDefinitionsPicker picker)
{
    definitionsPicker = picker;
}

TsSosyalYardimlarPage::TsSosyalYardimlarPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TSSosyalYardimlar"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Sosyal Yardımlar"), this));
    model_ = new QStandardItemModel(0, 2, this);
    model_->setHorizontalHeaderLabels(
        {QStringLiteral("Seç"), QStringLiteral("Sosyal Yardım Tanımı")});
    grdTIS = new QTableView(this);
    grdTIS->setObjectName(QStringLiteral("grdTIS"));
    grdTIS->setModel(model_);
    grdTIS->setSelectionBehavior(QAbstractItemView::SelectRows);
    FitGridColumns(grdTIS);
    layout->addWidget(grdTIS);

    auto *buttons = new QHBoxLayout;
    auto button = [&](QWidget *owner, QHBoxLayout *row, const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, owner);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        row->addWidget(b);
        return b;
    };
    acTumunuSec = button(this, buttons, "acTumunuSec", QStringLiteral("Tümünü Seç"));
    acTumunuKaldir = button(this, buttons, "acTumunuKaldir", QStringLiteral("Seçilileri Kaldır"));
    acTISSil = button(this, buttons, "acTISSil", QStringLiteral("Sil"));
    buttons->addStretch();
    layout->addLayout(buttons);
    gbTISEkle = new QWidget(this);
    gbTISEkle->setObjectName(QStringLiteral("gbTISEkle"));
    auto *addRow = new QHBoxLayout(gbTISEkle);
    acTISEkle = button(gbTISEkle, addRow, "acTISEkle", QStringLiteral("Sendikal Yardım Ekle"));
    addRow->addStretch();
    layout->addWidget(gbTISEkle);

    // Ticks sit in column 0, and building_ keeps changes made while the list is being filled from
    // being written back as choices of the user.
    connect(model_, &QStandardItemModel::itemChanged, this, [this](QStandardItem *item) {
        if (!building_ && item->column() == 0)
            itemChanged(item->row());
    });
    connect(acTumunuSec, &QPushButton::clicked, this, [this] { selectAll(true); });
    connect(acTumunuKaldir, &QPushButton::clicked, this, [this] { selectAll(false); });
    connect(acTISSil, &QPushButton::clicked, this, &TsSosyalYardimlarPage::deleteCurrent);
    connect(acTISEkle, &QPushButton::clicked, this, &TsSosyalYardimlarPage::addDefinitions);
}

void TsSosyalYardimlarPage::load(int dosyaId)
{
    benefits_.load(dosyaId);
    rebuild();
}

void TsSosyalYardimlarPage::rebuild()
{
    building_ = true;
    // removeRows keeps the header labels, which clear() would drop. The current row is lost with
    // the old items, so callers that need one set it afterwards.
    model_->removeRows(0, model_->rowCount());
    for (const BenefitListRow &row : benefits_.list()) {
        auto *tick = new QStandardItem;
        tick->setCheckable(true);
        tick->setCheckState(row.selected ? Qt::Checked : Qt::Unchecked);
        tick->setData(row.tisId, TisIdRole);
        tick->setData(row.fieldName, FieldRole);
        tick->setData(row.addedTisId, AddedRole);
        const bool locked = (row.caption == MealCaption && mealLocked_) ||
                            (row.caption == TransportCaption && transportLocked_);
        // Taking away the user-checkable flag blocks clicks but still shows the box. selectAll
        // tests the same flag and so passes locked rows by.
        if (locked)
            tick->setFlags(tick->flags() & ~Qt::ItemIsUserCheckable);
        auto *caption = new QStandardItem(row.caption);
        caption->setEditable(false);
        model_->appendRow({tick, caption});
    }
    building_ = false;
}

void TsSosyalYardimlarPage::showPage(int teminTuru)
{
    gbTISEkle->setVisible(teminTuru == 3);
    // Locked benefits are cleared in the data before the rebuild, so that the list shows them
    // without a tick.
    if (mealLocked_)
        benefits_.setFlag(QStringLiteral("S_FLG_YEMEK"), false);
    if (transportLocked_)
        benefits_.setFlag(QStringLiteral("S_FLG_YOL"), false);
    rebuild();
}

// Stores the locks without touching the list or the flags; showPage has to follow for the flags to
// be cleared and the rows redrawn.
void TsSosyalYardimlarPage::setCashLocks(bool meal, bool transport)
{
    mealLocked_ = meal;
    transportLocked_ = transport;
}

void TsSosyalYardimlarPage::itemChanged(int row)
{
    QStandardItem *tick = model_->item(row, 0);
    BenefitListRow listRow;
    listRow.tisId = tick->data(TisIdRole).toInt();
    listRow.fieldName = tick->data(FieldRole).toString();
    const bool selected = tick->checkState() == Qt::Checked;
    benefits_.setSelected(listRow, selected);
    // Granting an added benefit is announced, then its row is focused. The id comes from the local
    // copy because a listener may call rebuild(), which destroys the item behind tick.
    if (listRow.fieldName.isEmpty() && selected) {
        emit addedBenefitGranted();
        focusTisId(listRow.tisId);
    }
}

void TsSosyalYardimlarPage::selectAll(bool selected)
{
    for (int row = 0; row < model_->rowCount(); ++row) {
        QStandardItem *tick = model_->item(row, 0);
        // Each tick that really changes comes back through itemChanged, so benefits_ is updated
        // row by row and newly granted union benefits are announced one at a time.
        if (tick->flags() & Qt::ItemIsUserCheckable)
            tick->setCheckState(selected ? Qt::Checked : Qt::Unchecked);
    }
}

void TsSosyalYardimlarPage::deleteCurrent()
{
    const QModelIndex current = grdTIS->currentIndex();
    if (!current.isValid())
        return;
    QStandardItem *tick = model_->item(current.row(), 0);
    if (!tick->data(FieldRole).toString().isEmpty()) {
        DlgInfo(StandardBenefitNotDeletableText);
        return;
    }
    if (DlgConfirm(DeleteAddedBenefitText) != 6)
        return;
    benefits_.removeAdded(tick->data(TisIdRole).toInt());
    rebuild();
}

void TsSosyalYardimlarPage::addDefinitions()
{
    if (!definitionsPicker)
        return;
    definitionsPicker();
    // Three results are possible. No value brings the warning that the list is full, and the
    // signal is still sent; an empty list means nothing was added and ends quietly; a filled list
    // sends the signal and focuses the last id in it.
    const std::optional<std::vector<int>> newSlots = benefits_.addMarkedDefinitions();
    rebuild();
    if (!newSlots)
        DlgWarning(AddedBenefitsFullText);
    if (newSlots && newSlots->empty())
        return;
    emit addedBenefitGranted();
    if (newSlots)
        focusTisId(newSlots->back());
}

// The empty field name is tested as well as the id, so a standard row with the same number is not
// taken. Without a match the current row stays as it is.
void TsSosyalYardimlarPage::focusTisId(int tisId)
{
    for (int row = 0; row < model_->rowCount(); ++row)
        if (model_->item(row, 0)->data(TisIdRole).toInt() == tisId &&
            model_->item(row, 0)->data(FieldRole).toString().isEmpty())
            grdTIS->setCurrentIndex(model_->index(row, 1));
}
