/*
 * Drives the sheet in which a payment's fuel receipts are entered; the rows live in a memory table
 * and are written to the database on printing or together with the closing transfer. Loading reads
 * the litre columns first, lays out the grid from them and then fills in the receipts, and this
 * order is needed because the fields come from the columns. Edits return through the table's
 * change signal, which warns about dates, queues a sort and collects new plates. Before the
 * closing transfer, new receipts without a date are sorted out and a flag is set that makes the
 * transfer store the chart too.
 */
#include "TfrmPuantajCetveliP10.h"

#include "AppError.h"
#include "BandedGrid.h"
#include "BandedHeader.h"
#include "DbHelpers.h"
#include "DialogPresenter.h"
#include "Dialogs.h"
#include "EditorDelegates.h"
#include "MemTable.h"
#include "NumberDisplay.h"
#include "PuantajCaptions.h"
#include "PuantajSheetActions.h"
#include "PuantajTransfer.h"
#include "ReportCall.h"
#include "Session.h"
#include "SqlDataSet.h"
#include "TFrmProgress.h"
#include "TFrmPuantajBaslikTanim.h"
#include "TransactionGuard.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCompleter>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The kind of chart handed to the base form, not a fuel kind in the sense of FuelColumn.
constexpr int FuelKind = 10;
// The receipt fields ahead of the litre columns.
const QStringList ReceiptFields = {QStringLiteral("SIRA_NO"), QStringLiteral("TARIH"),
                                   QStringLiteral("BELGE_NO"), QStringLiteral("PLAKA"),
                                   QStringLiteral("TARIHOZELDURUM")};
// These indexes must follow the order of ReceiptFields, whose index 0 is SIRA_NO. Entry c of
// columns_ stands in table column FirstFuelColumn + c.
constexpr int DateColumn = 1, DocumentColumn = 2, PlateColumn = 3, SpecialColumn = 4,
              FirstFuelColumn = 5;
// The print layout has room for nine litre columns, F_5 to F_13.
constexpr int PrintedFuelColumns = 9;
const QString NumberMask = QStringLiteral(",0.00");

// The plate cell: a plate of the list, offered as it is typed, or a new one.
class PlateDelegate : public QStyledItemDelegate
{
public:
    PlateDelegate(const QStringList &plates, QObject *parent)
        : QStyledItemDelegate(parent), plates_(plates)
    {}
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &,
                          const QModelIndex &) const override
    {
        auto *line = new QLineEdit(parent);
        // Built anew for each editor and owned by it, so it offers the plates known at that
        // moment.
        auto *completer = new QCompleter(plates_, line);
        completer->setCaseSensitivity(Qt::CaseInsensitive);
        // This mode keeps the whole list in the popup and marks the best match, rather than hiding
        // the plates that do not match.
        completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
        line->setCompleter(completer);
        return line;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        static_cast<QLineEdit *>(editor)->setText(index.data(Qt::EditRole).toString());
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override
    {
        // Blanks around the text are cut, so the same plate typed with a trailing blank is not
        // taken for a new one. A cell left blank is stored as null, not as an empty string.
        const QString plate = static_cast<QLineEdit *>(editor)->text().trimmed();
        model->setData(index, plate.isEmpty() ? QVariant() : QVariant(plate), Qt::EditRole);
    }

private:
    // A reference, not a copy: loadStep fills the list after buildGrid has made the delegate, and
    // cellChanged appends to it, and later editors see both. The list therefore has to outlive the
    // delegate.
    const QStringList &plates_;
};

// A null cell and one that cannot be read as a number both count as no litres, which is different
// from 0.
std::optional<Decimal> litresOf(const QVariant &cell)
{
    return cell.isNull() ? std::nullopt : Decimal::fromVariant(cell);
}

} // namespace

// Sets up what stays the same for each opening; columns, captions and receipts depend on the item
// and follow in loadStep.
TfrmPuantajCetveliP10::TfrmPuantajCetveliP10(QWidget *parent)
    : TfrmPuantajCetveliKind(FuelKind, parent), MPuantaj10(new MemTable(ReceiptFields, this))
{
    // The two further tables serve the print and are found again by object name with findChild, so
    // the names must match those used there. They have no columns until AcYazdirExecute sets them.
    MPuantaj10->setObjectName(QStringLiteral("MPuantaj10"));
    (new MemTable({}, this))->setObjectName(QStringLiteral("MPuantaj10Baslik"));
    (new MemTable({}, this))->setObjectName(QStringLiteral("MPuantaj10Veri"));
    // The print's summary per plate and fuel kind.
    auto *summary = new SqlDataSet(
        QStringLiteral("SELECT PUANTAJ_10.PLAKA, AKARYAKIT_TIPI.TANIMI, "
                       "PUANTAJ_10.TARIHOZELDURUM, SUM(PUANTAJ_10.MIKTAR) AS MIKTAR "
                       "FROM PUANTAJ_10 JOIN AKARYAKIT_TIPI "
                       "ON AKARYAKIT_TIPI.AKARYAKIT_ID = PUANTAJ_10.AKARYAKIT_ID "
                       "WHERE PUANTAJ_10.HAKEDIS_ID = :h AND PUANTAJ_10.MIKTAR > 0 "
                       "GROUP BY PUANTAJ_10.PLAKA, PUANTAJ_10.USER_ID, AKARYAKIT_TIPI.TANIMI, "
                       "PUANTAJ_10.TARIHOZELDURUM"),
        this);
    // AcYazdirExecute looks the query up by this name and sets :h before opening it.
    summary->setObjectName(QStringLiteral("QPuantaj10"));
    summary->setReadOnly(true);

    // The receipts have actions of their own; the row actions of the base
    // form work on stored rows, which this sheet only writes on closing.
    disconnect(AcEkle, &QAction::triggered, nullptr, nullptr);
    // With null as receiver and slot, disconnect removes every connection of the signal, so these
    // calls must come before the connects below.
    disconnect(AcSil, &QAction::triggered, nullptr, nullptr);
    disconnect(AcPuantajBaslikTanimlari, &QAction::triggered, nullptr, nullptr);
    connect(AcEkle, &QAction::triggered, this, &TfrmPuantajCetveliP10::AcEkleExecute);
    connect(AcPuantajBaslikTanimlari, &QAction::triggered, this,
            &TfrmPuantajCetveliP10::AcPuantajBaslikTanimlariExecute);
    connect(AcSil, &QAction::triggered, this, &TfrmPuantajCetveliP10::AcSilExecute);
    for (QAction *a : {AcSecSil, AcTumSil, AcSatiriTekrarEt, AcExceleGonder, AcExceldenAl,
                       AcHavuzdanEkle, AcHavuzaEkle}) {
        a->setVisible(false);
        a->setEnabled(false);
    }

    AcOzelDurum = new QAction(QStringLiteral("Özel Durum"), this);
    AcOzelDurum->setObjectName(QStringLiteral("AcOzelDurum"));
    addAction(AcOzelDurum);
    // The error is caught inside the slot because an exception must not travel out through Qt's
    // event loop.
    connect(AcOzelDurum, &QAction::triggered, this, [this] {
        try {
            AcOzelDurumExecute();
        } catch (const AppError &error) {
            ErrorBox(error.message());
        }
    });
    auto *line = new QHBoxLayout;
    DBcbTarihOzelDurum = new QCheckBox(QStringLiteral("     Tarih için Özel Durum"), clientArea());
    DBcbTarihOzelDurum->setObjectName(QStringLiteral("DBcbTarihOzelDurum"));
    // clicked is emitted for the user's clicks but not for setChecked, so following the current
    // row further down does not write the flag back into the table.
    connect(DBcbTarihOzelDurum, &QCheckBox::clicked, this, [this](bool checked) {
        const int row = grid->view()->currentIndex().row();
        if (row >= 0 && !PuantajLockedOrArchived())
            MPuantaj10->setData(MPuantaj10->index(row, SpecialColumn), checked ? 1 : 0);
    });
    line->addWidget(DBcbTarihOzelDurum);
    line->addStretch();
    // The cast needs the client area's layout to be a QVBoxLayout; index 1 puts the line right
    // after its first entry.
    static_cast<QVBoxLayout *>(clientArea()->layout())->insertLayout(1, line);
    addSheetMenuActions({AcOzelDurum});

    // The selection model used below belongs to the view's model, so the model has to be set
    // before connecting to it.
    grid->setModel(MPuantaj10);
    connect(MPuantaj10, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &from, const QModelIndex &to) {
                // One signal can cover a block of cells, so the whole range is walked.
                for (int row = from.row(); row <= to.row(); ++row)
                    for (int column = from.column(); column <= to.column(); ++column)
                        cellChanged(row, column);
            });
    connect(grid->view()->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                DBcbTarihOzelDurum->setChecked(current.isValid() && specialOf(current.row()));
            });
    grid->setCellStyle([this](const QModelIndex &cell, int role) -> QVariant {
        if (role != Qt::BackgroundRole)
            return {};
        // The look depends on the row alone, so a receipt is coloured across its full width. It
        // uses the same test as the date warning, which keeps a receipt marked even when no
        // message box appears for it.
        switch (FuelReceiptLookOf(dateOf(cell.row()), specialOf(cell.row()), state.PuantajBasTarihi,
                                  state.PuantajBitTarihi, gHakedisBitTarihi.date())) {
        case FuelReceiptLook::Warning:
            return QColor(255, 205, 205);
        case FuelReceiptLook::Special:
            return QColor(255, 245, 200);
        case FuelReceiptLook::Plain:
            break;
        }
        return {};
    });
}

bool TfrmPuantajCetveliP10::loadStep()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Gives the normal cursor back on each way out, including the early return and an exception.
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    // Allows one date message per opening; checkDate sets the flag.
    dateWarned_ = false;
    state.PuantajTatilHazir = false;
    ReopenDataSet(*LQHakedisPozList);
    // The filter captures its own copy of the id, so a later change of state does not alter which
    // rows it lets through.
    const int item = state.PuantajDosyaPozId;
    LQHakedisPozList->setFilter([item](const DataRow &row) {
        return row.value(QStringLiteral("DOSYA_POZ_ID")).toInt() == item;
    });
    // If the payment does not hold the item, loading stops before the dates in state and the grid
    // are touched.
    if (LQHakedisPozList->isEmpty())
        return false;
    state.PuantajTablo = QStringLiteral("PUANTAJ_10");
    state.PuantajBasTarihi = LQHakedisPozList->value(QStringLiteral("BAS_TARIHI")).toDate();
    state.PuantajBitTarihi = LQHakedisPozList->value(QStringLiteral("BIT_TARIHI")).toDate();
    // daysTo counts the steps between the dates, so 1 to 31 May gives 30. The month length on the
    // next line is that of the month in which the period ends.
    state.PuantajSonGunFarki = int(state.PuantajBasTarihi.daysTo(state.PuantajBitTarihi));
    state.PuantajAyGunSayisi = state.PuantajBitTarihi.daysInMonth();
    LblCapt->setText(QStringLiteral("Puantaj Cetveli - P10 - ") +
                     LQHakedisPozList->value(QStringLiteral("KODU")).toString() +
                     QStringLiteral(" - ") +
                     LQHakedisPozList->value(QStringLiteral("TANIMI")).toString());
    // Every fuel row of the payment, whichever item opened the chart.
    QPuantaj->close();
    QPuantaj->setSql(QStringLiteral("SELECT * FROM PUANTAJ_10 WHERE HAKEDIS_ID = :h "
                                    "ORDER BY SIRA_NO, FIELDSIRA"));
    QPuantaj->clearParams();
    QPuantaj->setParam(QStringLiteral("h"), gHakedisID);
    OpenChecked(*QPuantaj);
    // Changes are kept in MPuantaj10 and written by SaveFuelSheet, not through this data set.
    QPuantaj->setReadOnly(true);
    columns_ = ReadFuelColumns(gDosyaID, gHakedisID);
    buildGrid();
    fillGrid(ReadFuelReceipts(gHakedisID, columns_, gDosyaDecimalOnBas));
    plates_ = ReadFuelPlates(gDosyaID);
    if (FrmProgress && !state.PuantajSessiz) {
        FrmProgress->setStayOnTop(true);
        CloseProgress();
    }
    return true;
}

void TfrmPuantajCetveliP10::buildGrid()
{
    // The receipt fields come first, so DateColumn to SpecialColumn hold for each layout. An item
    // at position 3 with fuel kind 2 then adds the field F_3_2.
    QStringList fields = ReceiptFields;
    for (const FuelColumn &column : columns_)
        fields.append(column.field());
    MPuantaj10->setColumns(fields);
    applyReceiptCaptions();
    MPuantaj10->setColumnTitle(QStringLiteral("TARIHOZELDURUM"),
                               QStringLiteral("Tarih için Özel Durum"));
    MPuantaj10->setColumnKind(QStringLiteral("TARIH"), CellKind::Date);
    MPuantaj10->setDisplayFormat(QStringLiteral("TARIH"), [](const QVariant &date) {
        return date.isNull() ? QString() : date.toDateTime().toString(QStringLiteral("dd.MM.yyyy"));
    });
    const DisplayFormat litres = numberDisplay(NumberMask);
    // Collects the table indexes of the litre columns, 5 and 6 for two items; the band, the
    // delegates and the sums below go by it.
    QList<int> fuel;
    for (int c = 0; c < columns_.size(); ++c) {
        const QString field = columns_[c].field();
        MPuantaj10->setColumnTitle(field, columns_[c].caption);
        MPuantaj10->setColumnKind(field, CellKind::Number);
        MPuantaj10->setDisplayFormat(field, litres);
        fuel.append(FirstFuelColumn + c);
    }
    // Hiding, bands, delegates and widths go by column index, so they are set after the table has
    // its new columns.
    grid->setModel(MPuantaj10);
    grid->setColumnHidden(0, true);
    // The special flag is not shown as a column; the check box above the grid shows and changes it
    // for the current row.
    grid->setColumnHidden(SpecialColumn, true);
    grid->setFixedColumnCount(PlateColumn + 1); // SIRA_NO hidden
    QList<BandedHeader::Band> bands{
        {QStringLiteral("İşlemler"), {DateColumn, DocumentColumn, PlateColumn}}};
    // A payment without fuel items gets no second band, as no column would stand under it.
    if (!fuel.isEmpty())
        bands.append({QStringLiteral("Akaryakıt Ürünleri"), fuel});
    grid->setBands(bands);
    grid->header()->setDefaultAlignment(Qt::AlignCenter);
    grid->header()->setVerticalCaptions(false, 40);
    grid->setColumnDelegate(PlateColumn, new PlateDelegate(plates_, grid));
    // Dates and litres typed in their Turkish forms land as a date and an
    // exact amount.
    auto *typed = new TypedCellDelegate(grid);
    // One delegate object serves the date column and the litre columns; the grid is its parent and
    // deletes it.
    grid->setColumnDelegate(DateColumn, typed);
    grid->view()->setColumnWidth(DateColumn, 90);
    grid->view()->setColumnWidth(DocumentColumn, 110);
    grid->view()->setColumnWidth(PlateColumn, 100);
    grid->setSummary(DateColumn, BandedGrid::Summary::Count);
    grid->setFooterFormat(DateColumn, [](const QVariant &count) {
        return QStringLiteral("%1 Kayıt").arg(count.toInt());
    });
    for (int column : fuel) {
        grid->setColumnDelegate(column, typed);
        grid->setSummary(column, BandedGrid::Summary::Sum);
        grid->setFooterFormat(column, litres);
        // Wide enough for the item's name over it.
        grid->view()->setColumnWidth(
            column, qMax(110, grid->view()->horizontalHeader()->sectionSizeHint(column)));
    }
}

// The receipt columns take the item's caption definitions.
void TfrmPuantajCetveliP10::applyReceiptCaptions()
{
    const QHash<QString, QString> defined = ReadItemCaptions(state.PuantajDosyaPozId);
    const QList<std::pair<QString, QString>> receiptColumns{
        {QStringLiteral("TARIH"), QStringLiteral("Tarih")},
        {QStringLiteral("BELGE_NO"), QStringLiteral("Belge No")},
        {QStringLiteral("PLAKA"), QStringLiteral("Plaka")}};
    // An empty result, whether the caption is undefined or defined as empty, falls back to the
    // fixed text.
    for (const auto &[field, fallback] : receiptColumns) {
        const QString caption = ColumnCaption(defined, state.PuantajTablo, field);
        MPuantaj10->setColumnTitle(field, caption.isEmpty() ? fallback : caption);
    }
}

void TfrmPuantajCetveliP10::AcPuantajBaslikTanimlariExecute()
{
    if (PuantajLockedGuardRefuses())
        return;
    ShowPuantajBaslikTanim(state.PuantajDosyaPozId, this);
    applyReceiptCaptions();
    // The print's caption record follows the new captions of the receipt
    // columns.
    auto *captions = findChild<MemTable *>(QStringLiteral("MPuantaj10Baslik"));
    // AcYazdirExecute adds the caption row. Before that there is nothing to correct, and the print
    // will take the captions from the table's headers.
    if (captions->rowCount() == 0)
        return;
    // The date, document and plate fields have the same names in the chart and in the print's
    // tables, so the chart's field name can address the print's record.
    for (int column = DateColumn; column <= PlateColumn; ++column)
        captions->setValue(0, MPuantaj10->columns().at(column),
                           MPuantaj10->headerData(column, Qt::Horizontal).toString());
}

void TfrmPuantajCetveliP10::fillGrid(const QList<FuelReceipt> &receipts)
{
    // Blocking keeps the change signal from cellChanged, which would warn about dates that are
    // merely being loaded. The view hears nothing of the new rows either, so the grid is handed
    // the model again at the end.
    const QSignalBlocker quiet(MPuantaj10);
    MPuantaj10->clear();
    for (const FuelReceipt &receipt : receipts) {
        QVariantMap values{
            {QStringLiteral("SIRA_NO"), receipt.number ? QVariant(*receipt.number) : QVariant()},
            {QStringLiteral("TARIH"), receipt.date.isValid() ? QVariant(receipt.date) : QVariant()},
            {QStringLiteral("BELGE_NO"), receipt.documentNo},
            {QStringLiteral("PLAKA"), receipt.plate},
            {QStringLiteral("TARIHOZELDURUM"), receipt.specialDate ? 1 : 0}};
        // Missing litres are left out rather than entered as 0, so an empty cell stays distinct
        // from a typed zero.
        for (int c = 0; c < columns_.size(); ++c)
            if (receipt.litres.value(c))
                values.insert(columns_[c].field(), QVariant::fromValue(*receipt.litres[c]));
        MPuantaj10->appendRow(values);
    }
    // Rows stand in date order, not by SIRA_NO. SaveFuelSheet numbers the receipts as receipts()
    // lists them, so this order becomes the stored numbering at the next save.
    MPuantaj10->sortBy(QStringLiteral("TARIH"));
    grid->setModel(MPuantaj10);
}

QList<FuelReceipt> TfrmPuantajCetveliP10::receipts() const
{
    QList<FuelReceipt> list;
    for (int row = 0; row < MPuantaj10->rowCount(); ++row) {
        FuelReceipt receipt;
        const QVariant number = MPuantaj10->value(row, QStringLiteral("SIRA_NO"));
        if (!number.isNull())
            receipt.number = number.toInt();
        receipt.date = MPuantaj10->value(row, QStringLiteral("TARIH")).toDateTime();
        receipt.documentNo = MPuantaj10->value(row, QStringLiteral("BELGE_NO")).toString();
        receipt.plate = MPuantaj10->value(row, QStringLiteral("PLAKA")).toString();
        receipt.specialDate = specialOf(row);
        // One entry is added per column even when the cell is empty; this keeps litres[c] in step
        // with columns_[c].
        for (const FuelColumn &column : columns_)
            receipt.litres.append(litresOf(MPuantaj10->value(row, column.field())));
        list.append(receipt);
    }
    return list;
}

// A row past the end gives an invalid date, which FuelReceiptLookOf treats as Plain. The row must
// not be negative.
QDate TfrmPuantajCetveliP10::dateOf(int row) const
{
    return row < MPuantaj10->rowCount()
               ? MPuantaj10->value(row, QStringLiteral("TARIH")).toDateTime().date()
               : QDate();
}

bool TfrmPuantajCetveliP10::specialOf(int row) const
{
    return row < MPuantaj10->rowCount() &&
           MPuantaj10->value(row, QStringLiteral("TARIHOZELDURUM")).toInt() == 1;
}

void TfrmPuantajCetveliP10::cellChanged(int row, int column)
{
    // A changed special flag only needs a repaint, while a changed date is also checked and moves
    // its row.
    if (column == DateColumn || column == SpecialColumn) {
        if (column == DateColumn) {
            checkDate(row);
            // After the editor has handed its value over.
            QMetaObject::invokeMethod(this, &TfrmPuantajCetveliP10::sortByDate,
                                      Qt::QueuedConnection);
        }
        // The change is reported for one cell but alters the colour of the whole receipt, so the
        // viewport is repainted.
        grid->view()->viewport()->update();
        return;
    }
    if (column == PlateColumn) {
        const QString plate = MPuantaj10->value(row, QStringLiteral("PLAKA")).toString();
        // The plate is offered from the next editor on. The comparison heeds case, so two
        // spellings both enter the list.
        if (!plate.isEmpty() && !plates_.contains(plate))
            plates_.append(plate);
    }
}

// The receipts stay in date order; the receipt being edited stays current.
// Rows alike in every field are interchangeable, so the first match is it.
void TfrmPuantajCetveliP10::sortByDate()
{
    // Sorting moves the rows and makes the current row number useless, so the receipt's values are
    // noted first and looked for afterwards.
    const QModelIndex current = grid->view()->currentIndex();
    QVariantList edited;
    if (current.isValid())
        for (int column = 0; column < MPuantaj10->columnCount(); ++column)
            edited.append(MPuantaj10->data(MPuantaj10->index(current.row(), column), Qt::EditRole));
    MPuantaj10->sortBy(QStringLiteral("TARIH"));
    // Hidden fields are compared as well. SIRA_NO is among them, so two receipts with different
    // numbers are not taken for each other.
    for (int row = 0; current.isValid() && row < MPuantaj10->rowCount(); ++row) {
        bool same = true;
        for (int column = 0; same && column < MPuantaj10->columnCount(); ++column)
            same = MPuantaj10->data(MPuantaj10->index(row, column), Qt::EditRole) == edited[column];
        if (same) {
            grid->view()->setCurrentIndex(MPuantaj10->index(row, current.column()));
            break;
        }
    }
}

void TfrmPuantajCetveliP10::checkDate(int row)
{
    const QDate date = dateOf(row);
    if (!date.isValid())
        return;
    const QString warning = FuelDateWarning(date, specialOf(row), state.PuantajBasTarihi,
                                            state.PuantajBitTarihi, gHakedisBitTarihi.date());
    if (warning.isEmpty())
        return;
    // The message box comes for the first bad date of an opening; later ones are shown by colour
    // and by the jump to the cell.
    if (!dateWarned_) {
        dateWarned_ = true;
        WarningBox(warning);
    }
    // The typed date is not taken back; its cell is made current so that it can be corrected.
    grid->view()->setCurrentIndex(MPuantaj10->index(row, DateColumn));
}

void TfrmPuantajCetveliP10::AcEkleExecute()
{
    if (PuantajLockedGuardRefuses())
        return;
    QVariantMap values;
    // The first receipt of an empty chart is dated at the period's start.
    if (MPuantaj10->rowCount() == 0)
        values.insert(QStringLiteral("TARIH"), QDateTime(state.PuantajBasTarihi, QTime()));
    // Further receipts start without a date, and beforeOpenTransfer deals with those left that
    // way. No SIRA_NO is set either, which marks the receipt as new until a save has numbered it
    // and the grid is filled again.
    values.insert(QStringLiteral("TARIHOZELDURUM"), 0);
    const int row = MPuantaj10->appendRow(values);
    grid->view()->setFocus();
    grid->view()->setCurrentIndex(MPuantaj10->index(row, DateColumn));
}

void TfrmPuantajCetveliP10::AcSilExecute()
{
    const int row = grid->view()->currentIndex().row();
    // The lock guard stands last, so it is asked only when there is a row to delete.
    if (MPuantaj10->rowCount() == 0 || row < 0 || PuantajLockedGuardRefuses())
        return;
    if (BuildDialog(QStringLiteral("Kayıt Silme İşlemi"), {},
                    QStringLiteral("Seçili Bilgiler Silinecektir\n"
                                   "Bu silme işlemi geri alınamaz, ONAYLIYOR MUSUNUZ ?"),
                    IconQuestion, 2, 1, 0) != mrYes)
        return;
    // This removes the receipt from the memory table. Its stored rows go at the next save, which
    // replaces all rows of the payment.
    MPuantaj10->removeRow(row);
}

void TfrmPuantajCetveliP10::AcOzelDurumExecute()
{
    const int row = grid->view()->currentIndex().row();
    if (row < 0 || PuantajLockedGuardRefuses())
        return;
    // This is written right away, to the item that opened the chart, with the flag of the current
    // receipt; the receipt's own flag waits for the save.
    ExecSql(QStringLiteral("UPDATE DOSYA_POZ SET OZELDURUM = :o WHERE DOSYA_POZ_ID = :p"),
            {{QStringLiteral(":o"), specialOf(row) ? 1 : 0},
             {QStringLiteral(":p"), state.PuantajDosyaPozId}});
}

void TfrmPuantajCetveliP10::screenSetup()
{
    const bool locked = PuantajLockedOrArchived();
    AcEkle->setEnabled(!locked);
    AcSil->setEnabled(!locked);
    // Without edit triggers the user cannot open a cell editor, but can still select and read the
    // rows.
    if (locked)
        grid->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->view()->setFocus();
}

// A receipt that has a SIRA_NO is not listed even without a date, so beforeOpenTransfer does not
// drop it. The rows come in ascending order, which the removal there relies on.
QList<int> TfrmPuantajCetveliP10::undatedNewReceipts() const
{
    QList<int> rows;
    for (int row = 0; row < MPuantaj10->rowCount(); ++row)
        if (MPuantaj10->value(row, QStringLiteral("SIRA_NO")).isNull() && !dateOf(row).isValid())
            rows.append(row);
    return rows;
}

void TfrmPuantajCetveliP10::beforeOpenTransfer()
{
    // A receipt is stored with its date: one typed without it goes back to
    // the user for the date, or is dropped.
    while (!undatedNewReceipts().isEmpty() && !state.PuantajSessiz &&
           AskYesNo(QStringLiteral("Belge Tarihi girmelisiniz\n"
                                   "Tarihi girilmeyen fiş kaydedilmeyecektir; tarihini girmek "
                                   "için cetvele dönmek istiyor musunuz ?"))) {
        // The first undated receipt is made current and the chart is shown again. When it closes,
        // the loop asks anew, until no undated receipt is left or the user declines.
        const int row = undatedNewReceipts().constFirst();
        grid->view()->setCurrentIndex(MPuantaj10->index(row, DateColumn));
        ShowPuantajModal(*this);
    }
    // With PuantajSessiz set no question is asked and the undated receipts are dropped at once.
    // They are removed from the highest row down, as removing row 2 first would move row 5 to 4.
    const QList<int> undated = undatedNewReceipts();
    for (auto row = undated.crbegin(); row != undated.crend(); ++row)
        MPuantaj10->removeRow(*row);
    // From here on AcPuantajAktarExecute stores the chart as well; without the flag it transfers
    // the quantities alone.
    saveWithTransfer_ = true;
}

void TfrmPuantajCetveliP10::AcPuantajAktarExecute()
{
    if (PuantajLockedGuardRefuses())
        return;
    // SaveFuelSheet writes the new numbers into this list; the memory table keeps the numbers it
    // had.
    QList<FuelReceipt> chart = receipts();
    {
        // On closing, the chart and the quantities it gives are written
        // together or not at all.
        TransactionGuard tx;
        TransferFuelChart(gHakedisID, gSozlesmeTipi == 1, gDosyaDecimalOnBas, columns_,
                          FuelColumnTotals(columns_, chart, gDosyaDecimalOnBas));
        if (saveWithTransfer_)
            SaveFuelSheet(gHakedisID, gUserID, gDosyaDecimalOnBas, columns_, chart);
        // The two functions above open guards of their own, which are savepoints inside this one,
        // so their work lasts only once this commit succeeds.
        tx.commit();
    }
    // Called after the block, when the transaction has ended.
    FinishPuantajTransfer(*this);
}

void TfrmPuantajCetveliP10::AcYazdirExecute()
{
    // Printing shows the chart as stored: an unlocked one is saved first.
    if (!PuantajLockedOrArchived()) {
        QList<FuelReceipt> chart = receipts();
        try {
            SaveFuelSheet(gHakedisID, gUserID, gDosyaDecimalOnBas, columns_, chart);
        } catch (const AppError &error) {
            ErrorBox(QStringLiteral("Puantaj Cetveli Yazdırılmaya Çalışılırken Hata Oluştu.\r"
                                    "Hata Mesajı: ") +
                     error.message());
            // After a failed save the stored rows and the chart on screen may differ, so nothing
            // is printed.
            return;
        }
        // The save has renumbered the receipts, so the grid is filled from the same list again;
        // otherwise the print would copy the former SIRA_NO.
        fillGrid(chart);
    }
    if (columns_.size() > PrintedFuelColumns && !gReportValues.FrmTopluRapor &&
        !PuantajGreenBookOpen())
        WarningBox(QStringLiteral("Yazdırma şablonu en fazla 9 akaryakıt sütunu gösterebilir; "
                                  "diğer sütunlar yazdırılmayacaktır."));
    QStringList fields{QStringLiteral("SIRA_NO"), QStringLiteral("TARIH"),
                       QStringLiteral("BELGE_NO"), QStringLiteral("PLAKA")};
    // F_4 takes index 4, where the chart has TARIHOZELDURUM, so both lists line up by index and
    // the litre columns, from index 5, fall on F_5 to F_13.
    for (int f = 4; f <= 13; ++f)
        fields.append(QStringLiteral("F_%1").arg(f));
    auto *summary = findChild<SqlDataSet *>(QStringLiteral("QPuantaj10"));
    summary->setParam(QStringLiteral("h"), gHakedisID);
    // Opened after the save, so the summary covers the rows just written.
    ReopenDataSet(*summary);
    auto *captions = findChild<MemTable *>(QStringLiteral("MPuantaj10Baslik"));
    auto *data = findChild<MemTable *>(QStringLiteral("MPuantaj10Veri"));
    captions->setColumns(fields);
    data->setColumns(fields);
    QVariantMap caption;
    // The shorter list sets the limit: with eleven litre columns the chart has 16 columns and the
    // print 14, so the last two are not copied. The loop starts at 1, which leaves SIRA_NO without
    // a caption.
    for (int column = 1; column < qMin(MPuantaj10->columnCount(), fields.size()); ++column)
        caption.insert(fields[column], MPuantaj10->headerData(column, Qt::Horizontal).toString());
    captions->appendRow(caption);
    for (int row = 0; row < MPuantaj10->rowCount(); ++row) {
        QVariantMap values;
        for (int column = 0; column < qMin(MPuantaj10->columnCount(), fields.size()); ++column)
            values.insert(fields[column],
                          MPuantaj10->data(MPuantaj10->index(row, column), Qt::EditRole));
        data->appendRow(values);
    }
    // The shared print numbers its own copy of the rows; the chart's records
    // are the ones above.
    MPuantaj->setColumns({QStringLiteral("D_ID"), QStringLiteral("SIRA_ID")});
    // The callback returns an empty record for each row, as the receipts have already been copied
    // into MPuantaj10Veri.
    PrintPuantajSheet(*this, [](int) { return QVariantMap(); });
}

bool TfrmPuantajCetveliP10::eventFilter(QObject *watched, QEvent *event)
{
    // The test is for the view itself: while a cell editor is open, the key goes to the editor and
    // deletes text there. Returning true keeps the view from handling it as well.
    if (watched == grid->view() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        AcSilExecute();
        return true;
    }
    return TfrmPuantajCetveliKind::eventFilter(watched, event);
}

void ShowPuantajCetveliP10(int dosyaPozId, int mode)
{
    // The pointer is kept between calls, and QPointer turns null when the form is deleted, so a
    // later opening can tell a living form from a deleted one.
    static QPointer<TfrmPuantajCetveliP10> form;
    OpenPuantajSheet(form, dosyaPozId, mode);
}
