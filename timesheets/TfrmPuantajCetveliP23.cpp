/*
 * Shows the spare parts of a payment as a pivot: part rows come from the data set, and one
 * calculated column is added for each vehicle plate. AracSutunlariniKur is the centre of it: it
 * reads rows and plates again, rebuilds the columns and lays out the grid, and loading, picking,
 * vehicle removal and the row filter go through it. A typed quantity takes another path, from the
 * model to enterQuantity, which stores it by part and plate and then renews the row total. The
 * order of plates_ ties a grid column to its vehicle, so the two must change together.
 */
#include "TfrmPuantajCetveliP23.h"

#include "AppError.h"
#include "BandedGrid.h"
#include "BandedHeader.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "FormHelpers.h"
#include "NumberCellDelegate.h"
#include "NumberDisplay.h"
#include "PuantajCaptions.h"
#include "PuantajSheetActions.h"
#include "PuantajTransfer.h"
#include "ReportCall.h"
#include "RoundDigits.h"
#include "Session.h"
#include "SqlDataSet.h"
#include "SqlDataSetModel.h"
#include "TFrmDosyaPozListe.h"
#include "TFrmProgress.h"
#include "TimesheetDispatcher.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString NumberMask = QStringLiteral(",0.00####");
const QString Table = QStringLiteral("PUANTAJ_23");
// The PUANTAJ_CETVEL_ID that loadStep filters on and looks the table name up by. It differs from
// the 23 in the class and table names.
constexpr int SparePartsKind = 25;

// The border between the sheet's own fields and the vehicles. Column c at or past it belongs to
// plates_[c - fixedCount()]: with 8 own fields, column 10 is plates_[2].
int fixedCount()
{
    return int(SparePartsFixedFields().size());
}

// The "Malzeme" cell shows the part's name beside a button that opens the
// pick list; nothing is typed into it.
class MaterialButtonDelegate : public QStyledItemDelegate
{
public:
    MaterialButtonDelegate(std::function<void()> pick, QObject *parent)
        : QStyledItemDelegate(parent), pick_(std::move(pick))
    {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &,
                          const QModelIndex &index) const override
    {
        auto *editor = new QWidget(parent);
        // Without its own background the editor would let the cell's painted text show through
        // around its children.
        editor->setAutoFillBackground(true);
        auto *line = new QHBoxLayout(editor);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(0);
        auto *name = new QLineEdit(index.data().toString(), editor);
        name->setReadOnly(true);
        name->setFrame(false);
        auto *button = new QToolButton(editor);
        button->setObjectName(QStringLiteral("BtnMalzemeSec"));
        button->setText(QStringLiteral("…"));
        // The list opens after the click is done: the editor goes when the
        // rows are read again.
        QObject::connect(button, &QToolButton::clicked, editor, [pick = pick_] {
            QMetaObject::invokeMethod(qApp, pick, Qt::QueuedConnection);
        });
        line->addWidget(name, 1);
        line->addWidget(button);
        // Focus given to the editor lands on the button, so the keyboard can press it.
        editor->setFocusProxy(button);
        return editor;
    }
    // The name is put in when the editor is created, and closing the editor must not write to the
    // cell, so both transfer steps do nothing.
    void setEditorData(QWidget *, const QModelIndex &) const override {}
    void setModelData(QWidget *, QAbstractItemModel *, const QModelIndex &) const override {}

private:
    std::function<void()> pick_;
};

} // namespace

// The sheet's rows as the grid shows them: the vehicle cells take typing
// while the rows may be changed, and a typed quantity goes to the sheet,
// which stores it for its vehicle.
class SparePartsModel : public SqlDataSetModel
{
public:
    using Entry = std::function<bool(int row, int column, const QVariant &value)>;
    SparePartsModel(SqlDataSet *rows, Entry entry, QObject *parent)
        : SqlDataSetModel(rows, parent), entry_(std::move(entry))
    {
        // MALZEME has to count as editable although nothing is typed into it, because the view
        // opens the button editor only on an editable cell.
        setEditableFields({QStringLiteral("S_NO"), QStringLiteral("MALZEME")});
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags flags = SqlDataSetModel::flags(index);
        // The vehicle columns come and go with the plates and are not among the editable fields
        // named in the constructor, so they get the flag here by position.
        if (index.isValid() && index.column() >= fixedCount() && dataSet()->canModify())
            flags |= Qt::ItemIsEditable;
        return flags;
    }
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        // The flag is checked again because setData can be called without an editor. The result of
        // the entry function goes back to the view, false meaning that the value was not taken.
        if (role == Qt::EditRole && index.column() >= fixedCount())
            return (flags(index) & Qt::ItemIsEditable) && entry_(index.row(), index.column(), value);
        return SqlDataSetModel::setData(index, value, role);
    }

private:
    Entry entry_;
};

TfrmPuantajCetveliP23::TfrmPuantajCetveliP23(QWidget *parent) : TifrmPuantajCetveli(parent)
{
    setObjectName(QStringLiteral("FrmPuantajCetveliP23"));
    const QString caption = QStringLiteral("Puantaj Cetveli - P23 - Yedek Parça Alımı");
    setWindowTitle(caption);
    LblCapt->setText(caption);

    auto action = [this](const char *name, const QString &text) {
        auto *a = new QAction(text, this);
        a->setObjectName(QLatin1String(name));
        addAction(a);
        return a;
    };
    AcAracEkle = action("AcAracEkle", QStringLiteral("Araç Ekle"));
    AcAracSil = action("AcAracSil", QStringLiteral("Araç Sil"));
    AcPlakaAra = action("AcPlakaAra", QStringLiteral("Plaka Ara"));
    AcAracEkle->setEnabled(HasVehiclePoolPicker());
    connect(AcAracEkle, &QAction::triggered, this, &TfrmPuantajCetveliP23::AcAracEkleExecute);
    connect(AcAracSil, &QAction::triggered, this, &TfrmPuantajCetveliP23::AcAracSilExecute);
    connect(AcPlakaAra, &QAction::triggered, this, &TfrmPuantajCetveliP23::AcPlakaAraExecute);
    // The base form creates AcYazdir and AcPuantajAktar without a handler, so each is connected
    // here.
    connect(AcYazdir, &QAction::triggered, this, &TfrmPuantajCetveliP23::AcYazdirExecute);
    connect(AcPuantajAktar, &QAction::triggered, this,
            &TfrmPuantajCetveliP23::AcPuantajAktarExecute);
    // A material row comes from the pick list, never blank.
    disconnect(AcEkle, &QAction::triggered, nullptr, nullptr);
    // The base constructor had tied AcEkle to its own AcEkleExecute; with both links in place one
    // click would append a row and also open the pick list.
    connect(AcEkle, &QAction::triggered, this, &TfrmPuantajCetveliP23::MalzemeEkleExecute);

    // The item line of the base form gives way to the plate search.
    auto *layout = static_cast<QVBoxLayout *>(clientArea()->layout());
    if (QLayout *itemLine = layout->itemAt(0)->layout())
        for (int i = 0; i < itemLine->count(); ++i)
            if (QWidget *widget = itemLine->itemAt(i)->widget())
                widget->hide();
    auto *search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Plaka Ara"), clientArea()));
    edArama = new QLineEdit(clientArea());
    edArama->setObjectName(QStringLiteral("edArama"));
    edArama->setToolTip(QStringLiteral(
        "Aramak istediğiniz Plaka bilgisini tam olarak yazarak, enter tuşuna basınız."));
    edArama->setFixedWidth(180);
    connect(edArama, &QLineEdit::returnPressed, AcPlakaAra, &QAction::trigger);
    search->addWidget(edArama);
    cbTumu = new QCheckBox(QStringLiteral("Tüm Malzemeleri Göster"), clientArea());
    cbTumu->setObjectName(QStringLiteral("cbTumu"));
    cbTumu->setChecked(true);
    // The box is ticked before this connection is made, so building the form reads nothing. Until
    // the first toggle rows_ keeps its starting value, Materials; from then on it is All or
    // Filled.
    connect(cbTumu, &QCheckBox::toggled, this, [this](bool all) {
        rows_ = all ? SparePartsRows::All : SparePartsRows::Filled;
        try {
            AracSutunlariniKur();
        } catch (const AppError &error) {
            DlgError(error.message());
        }
    });
    search->addWidget(cbTumu);
    for (QAction *a : {AcAracEkle, AcAracSil}) {
        auto *button = new QPushButton(a->text(), clientArea());
        // Drops the leading "Ac" of the action's name: AcAracEkle gives BtnAracEkle.
        button->setObjectName(QStringLiteral("Btn") + a->objectName().mid(2));
        button->setEnabled(a->isEnabled());
        // screenSetup later enables or disables the actions by the lock, and this keeps the
        // buttons in step.
        connect(a, &QAction::changed, button, [button, a] { button->setEnabled(a->isEnabled()); });
        connect(button, &QPushButton::clicked, a, &QAction::trigger);
        search->addWidget(button);
    }
    search->addStretch();
    // Place 1 lies between the base form's item line and its grid.
    layout->insertLayout(1, search);

    model_ = new SparePartsModel(
        QPuantaj,
        [this](int row, int column, const QVariant &value) {
            return enterQuantity(row, column, value);
        },
        this);
    grid->setModel(model_);
    SqlDataSetModel::keepCursorTogether(grid->view(), QPuantaj);
    grid->view()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->view()->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->header()->setMinimumHeight(35);
    // Setting a model gives the view a new selection model, so this connection has to come after
    // setModel.
    connect(grid->view()->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) { focusChanged(current); });
    grid->view()->installEventFilter(this);

    // Takes the place of the base form's handler, so DOSYA_POZ_ID is not filled from the opened
    // item here. S_NO is numbered within the payment. On a locked or archived payment the new row
    // gets none of these values.
    QPuantaj->on.newRecord = [this](SqlDataSet &rows) {
        if (PuantajLockedOrArchived())
            return;
        rows.setValue(QStringLiteral("S_NO"),
                      NextId(Table, QStringLiteral("S_NO"), QStringLiteral("HAKEDIS_ID = :h"),
                             {{QStringLiteral(":h"), gHakedisID}}));
        rows.setValue(QStringLiteral("GRUP_ID"), -1);
        rows.setValue(QStringLiteral("USER_ID"), gUserID);
    };
    // The vehicle columns are rebuilt only when the last row has gone; deleting one row among
    // several leaves the columns as they are.
    QPuantaj->on.afterDelete = [this](SqlDataSet &rows) {
        RefreshPuantajGreenBook();
        if (rows.isEmpty())
            AracSutunlariniKur();
    };
}

// Stands in for the base form's loadSheet: the list is filtered by sheet kind and not by item,
// since one sheet serves the whole payment. Returns false when the payment has no item of this
// kind.
bool TfrmPuantajCetveliP23::loadStep()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The guard gives the cursor back on the early return and also when a read throws.
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    state.PuantajTatilHazir = false;
    ReopenDataSet(*LQHakedisPozList);
    LQHakedisPozList->setFilter([](const DataRow &row) {
        return row.asInt(QStringLiteral("PUANTAJ_CETVEL_ID")) == SparePartsKind;
    });
    if (LQHakedisPozList->isEmpty())
        return false;
    state.PuantajBasTarihi = LQHakedisPozList->value(QStringLiteral("BAS_TARIHI")).toDate();
    state.PuantajBitTarihi = LQHakedisPozList->value(QStringLiteral("BIT_TARIHI")).toDate();
    // Distance from the first to the last day, not the number of days: 1 to 31 March gives 30.
    state.PuantajSonGunFarki = int(state.PuantajBasTarihi.daysTo(state.PuantajBitTarihi));
    state.PuantajAyGunSayisi = state.PuantajBitTarihi.daysInMonth();
    state.PuantajTablo = PuantajTableName(SparePartsKind);
    AracSutunlariniKur();
    // Must follow AracSutunlariniKur, because the report tables copy the field names and column
    // titles that exist at this moment. False says that there are no day columns.
    GridBaslikAyarlari(false);
    if (FrmProgress && !state.PuantajSessiz) {
        FrmProgress->setStayOnTop(true);
        CloseProgress();
    }
    return true;
}

void TfrmPuantajCetveliP23::AracSutunlariniKur()
{
    // The key is taken before the rows are read again, since the row number may mean another part
    // afterwards. On the first load there is no row to return to.
    const QVariant current = QPuantaj->isActive() ? QPuantaj->value(QStringLiteral("ID")) : QVariant();
    {
        QPuantaj->disableControls();
        const auto enable = qScopeGuard([this] { QPuantaj->enableControls(); });
        // The inner block ends the disabled state before layoutColumns runs, so the columns are
        // arranged with the controls live again.
        fillRows(current);
    }
    layoutColumns();
    state.PuantajTatilHazir = false;
    // Waiting events are handled inside this call, so clicks or queued calls may run before the
    // caller goes on.
    QCoreApplication::processEvents();
}

void TfrmPuantajCetveliP23::fillRows(const QVariant &current)
{
    PrepareSparePartsRows(*QPuantaj, rows_, gHakedisID);
    // Everything past the own fields is a vehicle column of the last build. These are taken off
    // before opening, and the new plates are added after it; the names ARAC_1, ARAC_2 and so on
    // are used again each time.
    for (const QString &field : QPuantaj->fieldNames().mid(fixedCount()))
        QPuantaj->removeField(field);
    OpenChecked(*QPuantaj);
    const SparePartsPivot pivot = ReadSparePartsPivot(gHakedisID, rows_);
    plates_ = pivot.plates;
    // The plates name the columns through their captions; the fields keep
    // names of their own, so no plate can clash with a field or another plate.
    for (int k = 0; k < plates_.size(); ++k)
        QPuantaj->addField(FieldInfo(QStringLiteral("ARAC_%1").arg(k + 1), FieldType::Float,
                                     FieldKind::Calculated));
    // The vehicle fields are calculated and get nothing from the query, so the quantities are put
    // in row by row.
    for (int row = 0; row < QPuantaj->recordCount(); ++row) {
        QPuantaj->moveTo(row);
        const int id = QPuantaj->asInt(QStringLiteral("ID"));
        // A part without a quantity for a plate keeps an empty cell, not a zero.
        for (int k = 0; k < plates_.size(); ++k)
            if (const auto quantity = pivot.quantity(id, plates_[k]))
                QPuantaj->setValue(fixedCount() + k, QVariant::fromValue(*quantity));
    }
    // Goes back to the remembered row, or to the first one when that row is no longer shown or
    // none was remembered.
    if (!QPuantaj->isEmpty() && !(current.isValid() && QPuantaj->locate(QStringLiteral("ID"), current)))
        QPuantaj->first();
}

void TfrmPuantajCetveliP23::layoutColumns()
{
    const QStringList fields = QPuantaj->fieldNames();
    const QHash<QString, QString> captions = ReadItemCaptions(state.PuantajDosyaPozId);
    // A caption defined for the item wins over the designed one. The field and the name its
    // caption is stored under can differ, as with MALZEME, whose caption is kept under
    // DOSYA_POZ_ID.
    const auto title = [&](const QString &field, const QString &captionField,
                           const QString &designed) {
        const QString own = ColumnCaption(captions, Table, captionField);
        model_->setColumnTitle(field, own.isEmpty() ? designed : own);
    };
    title(QStringLiteral("S_NO"), QStringLiteral("S_NO"), QStringLiteral("Sıra No"));
    title(QStringLiteral("MALZEME"), QStringLiteral("DOSYA_POZ_ID"), QStringLiteral("Malzeme"));
    title(QStringLiteral("TOPLAM"), QStringLiteral("TOPLAM"), QStringLiteral("Toplam"));
    const int sNo = QPuantaj->fieldIndex(QStringLiteral("S_NO"));
    const int material = QPuantaj->fieldIndex(QStringLiteral("MALZEME"));
    const int total = QPuantaj->fieldIndex(QStringLiteral("TOPLAM"));
    for (int column = 0; column < fixedCount(); ++column)
        grid->setColumnHidden(column, column != sNo && column != material && column != total);

    // On screen: the number and the part standing still, the vehicles, the
    // total at the right.
    QHeaderView *header = grid->view()->horizontalHeader();
    QList<int> order{sNo, material};
    QList<int> vehicles;
    for (int k = 0; k < plates_.size(); ++k) {
        vehicles << fixedCount() + k;
        model_->setColumnTitle(fields[fixedCount() + k], plates_[k]);
    }
    order << vehicles << total;
    // Sections are placed from left to right, so a later move never disturbs those already set.
    // With S_NO at 1, MALZEME at 4, TOPLAM at 5 and vehicles at 8 and 9, the screen order starts
    // 1, 4, 8, 9, 5, and the hidden columns follow.
    for (int visual = 0; visual < order.size(); ++visual)
        header->moveSection(header->visualIndex(order[visual]), visual);
    grid->setFixedColumnCount(2);
    QList<BandedHeader::Band> bands{{QString(), {sNo, material}}};
    // The band is left out when there are no plates, as it would have no columns to span.
    if (!vehicles.isEmpty())
        bands.append({QStringLiteral("Araçlar"), vehicles});
    bands.append({QString(), {total}});
    grid->setBands(bands);
    header->setDefaultAlignment(Qt::AlignCenter);

    auto *numbers = new NumberCellDelegate(NumberMask, grid);
    const DisplayFormat shown = numberDisplay(NumberMask);
    for (int column : vehicles + QList<int>{total}) {
        grid->setColumnDelegate(column, numbers);
        model_->setDisplayFormat(fields[column], shown);
        grid->view()->setColumnWidth(column, 100);
    }
    grid->setColumnDelegate(material, new MaterialButtonDelegate(
                                          [this] { MalzemeEkleExecute(); }, grid));
    grid->view()->setColumnWidth(sNo, 70);
    grid->view()->setColumnWidth(material, 260);
    grid->setSummary(sNo, BandedGrid::Summary::Count);
    grid->setFooterFormat(
        sNo, [](const QVariant &count) { return QStringLiteral("%1 Kayıt").arg(count.toInt()); });
    // The focused column may now belong to another plate or to none, so the remembered column is
    // worked out again.
    focusChanged(grid->view()->currentIndex());
}

// The plate must match in full, including upper and lower case. With 8 own fields the third plate
// gives column 10.
int TfrmPuantajCetveliP23::vehicleColumn(const QString &plate) const
{
    const int k = int(plates_.indexOf(plate));
    return k < 0 ? -1 : fixedCount() + k;
}

void TfrmPuantajCetveliP23::focusChanged(const QModelIndex &current)
{
    // Zero can stand for "no vehicle" because column 0 is one of the sheet's own fields.
    SeciliAracSutunu = current.isValid() && current.column() >= fixedCount() ? current.column() : 0;
}

Decimal TfrmPuantajCetveliP23::AracToplami() const
{
    QVariantList vehicles;
    // Reads the vehicle cells of the current row as they stand in the data set, empty ones
    // included, so a new quantity must be set there before this is called.
    for (int column = fixedCount(); column < QPuantaj->fieldCount(); ++column)
        vehicles << QPuantaj->valueAt(QPuantaj->currentRow(), column);
    return VehicleTotal(vehicles);
}

// Works on the current row only, so the caller has to move to the right one first.
void TfrmPuantajCetveliP23::PuantajSatirHesaplari()
{
    if (QPuantaj->isEmpty())
        return;
    EnsureEdit(*QPuantaj);
    QPuantaj->setValue(QStringLiteral("TOPLAM"),
                       QVariant::fromValue(RoundDigits(gDosyaDecimalOnBas, AracToplami())));
    PostChecked(*QPuantaj);
}

bool TfrmPuantajCetveliP23::enterQuantity(int row, int column, const QVariant &typed)
{
    // A column without a plate gives an empty string, and the entry is refused.
    const QString plate = plates_.value(column - fixedCount());
    if (plate.isEmpty())
        return false;
    std::optional<Decimal> quantity;
    // A null or blank entry leaves quantity unset, which clears the cell. Text that is not a
    // number is refused before anything is stored.
    const bool emptied = typed.isNull() || (typed.metaType() == QMetaType::fromType<QString>() &&
                                            typed.toString().trimmed().isEmpty());
    if (!emptied) {
        quantity = Decimal::fromVariant(typed);
        if (!quantity)
            return false;
    }
    try {
        QPuantaj->moveTo(row);
        // Pending changes of the row are posted first, so that the quantity is stored against the
        // ID of a posted row.
        PostChecked(*QPuantaj);
        StoreVehicleQuantity(QPuantaj->asInt(QStringLiteral("ID")), plate, quantity);
        // The cell is set before the total is worked out, because AracToplami adds up the cells
        // and not the stored quantities.
        QPuantaj->setValue(column, quantity ? QVariant::fromValue(*quantity) : QVariant());
        PuantajSatirHesaplari();
        return true;
    } catch (const AppError &error) {
        CancelIfEditing(*QPuantaj);
        DlgError(error.message());
        return false;
    }
}

void TfrmPuantajCetveliP23::screenSetup()
{
    const bool locked = PuantajLockedOrArchived();
    // Adding a vehicle needs both an unlocked payment and an available picker; deleting needs only
    // the first.
    AcAracEkle->setEnabled(!locked && HasVehiclePoolPicker());
    AcAracSil->setEnabled(!locked);
    grid->view()->setFocus();
}

void TfrmPuantajCetveliP23::MalzemeEkleExecute()
{
    if (PuantajLockedGuardRefuses())
        return;
    // The rebuild reads the rows again, so an unfinished edit is posted before the list opens;
    // when that fails, the list stays shut.
    if (!PostBeforeClose(*QPuantaj))
        return;
    ShowDosyaPozListe(int(PickTarget::SpareParts), QPuantaj);
    AracSutunlariniKur();
}

void TfrmPuantajCetveliP23::AcAracEkleExecute()
{
    // Quantities are stored per part row, so without a part there is nothing a vehicle could
    // belong to.
    if (QPuantaj->isEmpty()) {
        InfoBox(QStringLiteral("Herhangi Bir Malzeme Girişi Olmadan Araç Ekleyemezsiniz!"));
        return;
    }
    if (!PostBeforeClose(*QPuantaj))
        return;
    PickFromVehiclePool(2, *this);
    AracSutunlariniKur();
}

QList<int> TfrmPuantajCetveliP23::selectedVehicleColumns() const
{
    // The focused column goes in unchecked and comes first, so callers must make sure that it is a
    // vehicle's. The rest of the selection adds each further vehicle column once, however many of
    // its cells are selected.
    QList<int> columns{SeciliAracSutunu};
    for (const QModelIndex &cell : grid->view()->selectionModel()->selectedIndexes())
        if (cell.column() >= fixedCount() && !columns.contains(cell.column()))
            columns << cell.column();
    return columns;
}

void TfrmPuantajCetveliP23::AcAracSilExecute()
{
    if (SeciliAracSutunu < 1) {
        InfoBox(QStringLiteral("Lütfen Silmek İstediğiniz Araç Plakasına Ait Bir Hücre Seçiniz..!"));
        return;
    }
    if (QPuantaj->isEmpty() ||
        BuildDialog(QStringLiteral("Kayıt Silme İşlemi"), {},
                    QStringLiteral(" Seçili Araçlara Ait Tüm Miktar Girişleri Silinecektir\n"
                                   "Bu silme işlemi geri alınamaz, ONAYLIYOR MUSUNUZ ?"),
                    IconQuestion, 2, 1, 0) != mrYes)
        return;
    try {
        PostChecked(*QPuantaj);
        QStringList gone;
        // The plates are collected before the rebuild, which replaces plates_ and gives the column
        // numbers a new meaning.
        for (int column : selectedVehicleColumns())
            gone << plates_.value(column - fixedCount());
        RemoveVehicles(gHakedisID, gone);
        AracSutunlariniKur();
        // The totals are recomputed after the rebuild, when the removed vehicles no longer have
        // cells to be added.
        RecomputePuantajRows(*this, *this);
    } catch (const AppError &error) {
        DlgError(error.message());
    }
}

void TfrmPuantajCetveliP23::AcPlakaAraExecute()
{
    const int column = vehicleColumn(edArama->text());
    if (column < 0)
        return;
    // The current row can be -1 when there is none; the search then aims at the first row.
    const int row = qMax(QPuantaj->currentRow(), 0);
    grid->view()->setFocus();
    grid->view()->setCurrentIndex(model_->index(row, column));
    // Moving the current cell runs focusChanged, so the found vehicle becomes the one AcAracSil
    // acts on; the selection is cut down to this cell so that no other vehicle goes with it.
    grid->view()->selectionModel()->select(model_->index(row, column),
                                           QItemSelectionModel::ClearAndSelect);
    grid->view()->scrollTo(model_->index(row, column));
}

void TfrmPuantajCetveliP23::AcYazdirExecute()
{
    // The sheet prints as a workbook of its grid; an empty one says so.
    if (!PuantajNothingToPrint(*this))
        AcExceleGonderExecute();
}

void TfrmPuantajCetveliP23::AcPuantajAktarExecute()
{
    if (PuantajLockedGuardRefuses())
        return;
    // The transfer is given only the payment and its settings, not the data set, so an edit still
    // open has to be posted first.
    PostChecked(*QPuantaj);
    TransferSpareParts({gHakedisID, gSozlesmeTipi == 1, gDosyaDecimalPursantaj});
    FinishPuantajTransfer(*this);
}

bool TfrmPuantajCetveliP23::eventFilter(QObject *watched, QEvent *event)
{
    // Delete on the grid removes the whole part row, after the question AcSilExecute asks.
    // Returning true keeps the key from the view. While a cell editor has the focus, keys go to
    // the editor and do not pass here.
    if (watched == grid->view() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        AcSilExecute();
        return true;
    }
    return TifrmPuantajCetveli::eventFilter(watched, event);
}

void ShowPuantajCetveliP23(int dosyaPozId, int mode)
{
    // The pointer outlives the call and turns null by itself when the form is destroyed, so a
    // later call never meets a dangling form.
    static QPointer<TfrmPuantajCetveliP23> form;
    OpenPuantajSheet(form, dosyaPozId, mode);
}
