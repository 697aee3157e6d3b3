/*
 * Shows the payment's items in an editable grid, lets this payment's quantity or percentage be
 * typed or imported, and stores the result on request. Rows go from the query into an in-memory
 * table, and the grid sees that table through a proxy model that decides what may be typed and
 * spreads one typed value over the selected rows. Typing and import both change only the table.
 * The database is written when the save action hands the table to SaveQuickEntry, so leaving by
 * the cancel action discards the work. Export and import share a column layout that depends on the
 * visible order of the grid's columns.
 */
#include "TFrmYesilDefterHizliGiris.h"

#include "ActionButton.h"
#include "AppError.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "FileDialogs.h"
#include "FormHelpers.h"
#include "GridColumns.h"
#include "GridExport.h"
#include "MemTable.h"
#include "NumberCellDelegate.h"
#include "NumberDisplay.h"
#include "NumberFormatRules.h"
#include "QuickEntryRows.h"
#include "ReportedErrors.h"
#include "Session.h"
#include "SpreadsheetReader.h"
#include "SqlDataSet.h"
#include "TdmStyles.h"
#include "TzqFormStorage.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPointer>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// A QPointer turns null when the form is deleted, so a stale address is not kept between two
// openings.
QPointer<TFrmYesilDefterHizliGiris> gFrmYesilDefterHizliGiris;

constexpr int kQuantityTag = 0;
constexpr int kPercentageTag = 3;

const QStringList kTypedColumns = {QStringLiteral("MIKTAR"), QStringLiteral("YUZDE"),
                                   QStringLiteral("ACIKLAMA")};
// Left out of the exported sheet, whose column D is read back as the quantity.
const QStringList kNotExported = {QStringLiteral("SOZMIKTAR"), QStringLiteral("ONCEKI_MIKTAR"),
                                  QStringLiteral("ONCEKI_YUZDE")};

// The display mask for a grid number under the current number settings. Without a rule for the tag
// it falls back to two decimals with a thousands separator, so callers always get a mask.
QString maskOf(int tag)
{
    return NumberFormatForTag(FormatPlace::Grid, tag, CurrentNumberFormatSettings())
        .value_or(NumberFormatRule{2, QStringLiteral(",0.00"), {}})
        .displayMask;
}

// Only this payment's value and the line text are typed, and not on a
// grouped sheet's main row. A value typed into one of several selected rows
// goes into all of them; a main row of a grouped sheet, or an emptied cell,
// is cleared instead.
class QuickEntryGridModel : public QIdentityProxyModel
{
public:
    // The grid is the parent and so owns the proxy; setModel alone would not take ownership. The
    // identity mapping keeps row and column numbers equal on both sides, which is why the methods
    // below index rows_ directly with proxy positions.
    QuickEntryGridModel(MemTable *rows, QTableView *grid) : QIdentityProxyModel(grid), rows_(rows), grid_(grid)
    {
        setSourceModel(rows);
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        // The editable flag is removed first and given back only to typed columns of rows that are
        // not read-only, whatever the table itself reports.
        Qt::ItemFlags flags = QIdentityProxyModel::flags(index) & ~Qt::ItemIsEditable;
        if (index.isValid() && typed(index.column()) && !readOnly(index.row()))
            flags |= Qt::ItemIsEditable;
        return flags;
    }

    // Takes the value the cell delegate commits and writes it through to the table. Other roles
    // and columns outside kTypedColumns are refused with false.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (role != Qt::EditRole || !index.isValid() || !typed(index.column()))
            return false;
        QList<int> rows{index.row()};
        if (QItemSelectionModel *selection = grid_->selectionModel()) {
            const QModelIndexList selected = selection->selectedRows();
            // The value spreads only when the edited row is part of a selection of at least two
            // rows. With rows 2, 3 and 5 selected, typing 10 in row 3 fills all three; typing in
            // row 7 changes row 7 alone.
            if (selected.size() > 1 &&
                std::any_of(selected.begin(), selected.end(),
                            [&](const QModelIndex &i) { return i.row() == index.row(); })) {
                rows.clear();
                for (const QModelIndex &i : selected)
                    rows.append(i.row());
            }
        }
        // An emptied text cell arrives as an empty string, not as a null value, so both count as
        // empty and store a null QVariant instead of "" or 0.
        const bool empty = !value.isValid() || value.isNull() ||
                           (value.metaType() == QMetaType::fromType<QString>() &&
                            value.toString().isEmpty());
        // Read-only rows caught in a multiple selection are written too, but with null, so a main
        // row cannot pick up the figure meant for its sub-rows.
        for (const int row : rows)
            QIdentityProxyModel::setData(this->index(row, index.column()),
                                         empty || readOnly(row) ? QVariant() : value, role);
        return true;
    }

private:
    bool typed(int column) const { return kTypedColumns.contains(rows_->columns().at(column)); }
    // The decision rests on the row's own two ids and is taken afresh at each call, so it stays
    // right after the table is reloaded.
    bool readOnly(int row) const
    {
        return QuickRowReadOnly(rows_->row(row).asInt(QStringLiteral("PUANTAJ_CETVEL_ID")),
                                rows_->row(row).asInt(QStringLiteral("POZ_ID")));
    }

    MemTable *rows_;
    QTableView *grid_;
};

} // namespace

// The contract type is read once, here. lumpSum_ then decides which pair of value columns is
// visible for the whole life of the form.
TFrmYesilDefterHizliGiris::TFrmYesilDefterHizliGiris() : lumpSum_(gSozlesmeTipi == 1)
{
    setObjectName(QStringLiteral("FrmYesilDefterHizliGiris"));
    setWindowTitle(QStringLiteral("Yeşil Defter Hızlı Veri Girişi"));
    LblCapt->setText(windowTitle());
    InitFormResources(ImgCapt, 12);
    resize(1000, 600);
    // The clerk's last placement of the form comes back when it shows.
    new TzqFormStorage(this);
    // The order matters: the layout places the grid that buildGrid creates, and fill needs both
    // the table and the grid.
    buildGrid();
    buildLayout();
    fill();
}

int TFrmYesilDefterHizliGiris::column(const char *field) const
{
    return mHakedisMetraj->columnIndex(QLatin1String(field));
}

// Creates the table, its titles and number formats, then the grid over the proxy. Column numbers
// come from field names through column(), so a changed order in QuickEntryColumns does not break
// the set-up.
void TFrmYesilDefterHizliGiris::buildGrid()
{
    mHakedisMetraj = new MemTable(QuickEntryColumns(), this);
    mHakedisMetraj->setObjectName(QStringLiteral("mHakedisMetraj"));
    const QList<std::pair<const char *, QString>> titles = {
        {"KODU", QStringLiteral("Kalem No")},
        {"TANIMI", QStringLiteral("Tanımı")},
        {"BIRIM", QStringLiteral("Birimi")},
        {"SOZMIKTAR", QStringLiteral("Sözleşme Miktarı")},
        {"ONCEKI_MIKTAR", QStringLiteral("Önceki Hakediş Miktarı")},
        {"MIKTAR", QStringLiteral("Bu Hakediş Miktarı")},
        {"ONCEKI_YUZDE", QStringLiteral("Önceki Hakediş Gerçekleşme Yüzdesi %")},
        {"YUZDE", QStringLiteral("Bu Hakediş Gerçekleşme Yüzdesi %")},
        {"ACIKLAMA", QStringLiteral("Açıklama")}};
    for (const auto &[field, title] : titles)
        mHakedisMetraj->setColumnTitle(QLatin1String(field), title);
    const QString quantityMask = maskOf(kQuantityTag);
    const QString percentageMask = maskOf(kPercentageTag);
    for (const char *field : {"SOZMIKTAR", "ONCEKI_MIKTAR", "MIKTAR"})
        mHakedisMetraj->setDisplayFormat(QLatin1String(field), numberDisplay(quantityMask));
    for (const char *field : {"ONCEKI_YUZDE", "YUZDE"})
        mHakedisMetraj->setDisplayFormat(QLatin1String(field), numberDisplay(percentageMask));

    grHakedisMetraj = new QTableView(this);
    grHakedisMetraj->setObjectName(QStringLiteral("grHakedisMetraj"));
    // The view works on the proxy, not on mHakedisMetraj itself; indexes handed to the grid must
    // therefore come from its own model.
    grHakedisMetraj->setModel(new QuickEntryGridModel(mHakedisMetraj, grHakedisMetraj));
    grHakedisMetraj->setSelectionBehavior(QAbstractItemView::SelectRows);
    grHakedisMetraj->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grHakedisMetraj->setEditTriggers(QAbstractItemView::AnyKeyPressed |
                                     QAbstractItemView::DoubleClicked |
                                     QAbstractItemView::EditKeyPressed);
    // Only the two value columns get a number editor. The grid is passed as parent because
    // setItemDelegateForColumn does not take ownership of a delegate.
    grHakedisMetraj->setItemDelegateForColumn(
        column("MIKTAR"), new NumberCellDelegate(quantityMask, grHakedisMetraj));
    grHakedisMetraj->setItemDelegateForColumn(
        column("YUZDE"), new NumberCellDelegate(percentageMask, grHakedisMetraj));
    const QStringList shown = {QStringLiteral("KODU"), QStringLiteral("TANIMI"),
                               QStringLiteral("BIRIM"), QStringLiteral("SOZMIKTAR"),
                               QStringLiteral("ACIKLAMA")};
    // Every column outside the list is hidden first, ids included; the two loops after it then
    // settle the value columns. When lumpSum_ is false the quantity pair shows and the percentage
    // pair stays hidden, and the reverse when it is true.
    for (int c = 0; c < mHakedisMetraj->columnCount(); ++c)
        grHakedisMetraj->setColumnHidden(c, !shown.contains(mHakedisMetraj->columns().at(c)));
    for (const char *field : {"ONCEKI_MIKTAR", "MIKTAR"})
        grHakedisMetraj->setColumnHidden(column(field), lumpSum_);
    for (const char *field : {"ONCEKI_YUZDE", "YUZDE"})
        grHakedisMetraj->setColumnHidden(column(field), !lumpSum_);
    // Code, name, unit, contract quantity, previous, this payment, text: the
    // order the exported sheet is read back in.
    QHeaderView *header = grHakedisMetraj->horizontalHeader();
    int visual = 0;
    // Each pass moves one field to the next visual place, counting from 0, so columns not named
    // here end up behind these nine. Logical column numbers do not change, so column() stays
    // valid.
    for (const char *field : {"KODU", "TANIMI", "BIRIM", "SOZMIKTAR", "ONCEKI_MIKTAR",
                              "ONCEKI_YUZDE", "MIKTAR", "YUZDE", "ACIKLAMA"})
        header->moveSection(header->visualIndex(column(field)), visual++);
}

void TFrmYesilDefterHizliGiris::buildLayout()
{
    // Creates an action and routes its trigger through ReportErrors, where errors rethrown by the
    // Execute methods end up. The inner lambda copies the method pointer, since the parameter is
    // gone by the time of a click.
    auto action = [this](QAction *&slot, const char *name, const QString &text,
                         void (TFrmYesilDefterHizliGiris::*execute)()) {
        slot = NamedAction(QString::fromLatin1(name), text, this);
        connect(slot, &QAction::triggered, this,
                [this, execute] { ReportErrors([this, execute] { (this->*execute)(); }); });
    };
    action(AcKaydet, "AcKaydet", QStringLiteral("Kaydet"),
           &TFrmYesilDefterHizliGiris::AcKaydetExecute);
    action(AcExceleGonder, "AcExceleGonder", QStringLiteral("Excel'e Aktar"),
           &TFrmYesilDefterHizliGiris::AcExceleGonderExecute);
    action(AcExceldenAl, "AcExceldenAl", QStringLiteral("Excelden Al"),
           &TFrmYesilDefterHizliGiris::AcExceldenAlExecute);
    AcKapat = NamedAction(QStringLiteral("AcKapat"), QStringLiteral("Vazgeç"), this);
    AcKapat->setShortcut(Qt::Key_Escape);
    connect(AcKapat, &QAction::triggered, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(clientArea());
    layout->addWidget(grHakedisMetraj, 1);
    layout->addLayout(ActionRow({AcExceleGonder, AcExceldenAl}, {AcKaydet, AcKapat}, this));
}

// Reads the payment's rows afresh and replaces what the table held. Every row gets the same line
// text, which overwrites a loaded ACIKLAMA and can then be changed by typing.
void TFrmYesilDefterHizliGiris::fill()
{
    const auto rows = CreateParamQuery(QuickEntryRowsSql(),
                                       {{QStringLiteral(":PrmHakedisID"), gHakedisID}}, true);
    mHakedisMetraj->clear();
    mHakedisMetraj->loadFrom(*rows);
    const QString text = QuickLineText(gHakedisNo);
    for (int row = 0; row < mHakedisMetraj->rowCount(); ++row)
        mHakedisMetraj->setValue(row, QStringLiteral("ACIKLAMA"), text);
    FitGridColumns(grHakedisMetraj);
    // Starts on the first row's visible value column so typing can begin at once. An empty payment
    // has no cell to select.
    if (mHakedisMetraj->rowCount() > 0)
        grHakedisMetraj->setCurrentIndex(grHakedisMetraj->model()->index(
            0, column(lumpSum_ ? "YUZDE" : "MIKTAR")));
}

void TFrmYesilDefterHizliGiris::AcKaydetExecute()
{
    // A cell still being typed into is taken first.
    if (QWidget *editor = grHakedisMetraj->indexWidget(grHakedisMetraj->currentIndex())) {
        QMetaObject::invokeMethod(grHakedisMetraj, "commitData", Q_ARG(QWidget *, editor));
        QMetaObject::invokeMethod(grHakedisMetraj, "closeEditor", Q_ARG(QWidget *, editor),
                                  Q_ARG(QAbstractItemDelegate::EndEditHint,
                                        QAbstractItemDelegate::NoHint));
    }
    // The grid takes no input while the rows are being stored. On an AppError it is enabled again
    // and the error passed on, so accept() is not reached and the form stays open with the typed
    // values.
    grHakedisMetraj->setEnabled(false);
    try {
        SaveQuickEntry({gHakedisID, gFiyatFarkiVar, gFFMadde, gYemekBedeliVar}, *mHakedisMetraj);
    } catch (const AppError &) {
        grHakedisMetraj->setEnabled(true);
        throw;
    }
    accept();
}

void TFrmYesilDefterHizliGiris::AcExceleGonderExecute()
{
    QList<std::pair<int, bool>> hidden;
    // With these fields hidden, code, name and unit are followed directly by the quantity or the
    // percentage, whichever is visible, as the fourth column, D. The earlier hidden state is noted
    // because one of the two previous-payment columns was hidden already.
    for (const QString &field : kNotExported) {
        const int c = mHakedisMetraj->columnIndex(field);
        hidden.append({c, grHakedisMetraj->isColumnHidden(c)});
        grHakedisMetraj->setColumnHidden(c, true);
    }
    // Runs after success and after an AppError alike, so the screen gets its columns back in both
    // cases.
    const auto restore = [&] {
        for (const auto &[c, wasHidden] : hidden)
            grHakedisMetraj->setColumnHidden(c, wasHidden);
    };
    try {
        SaveGridAsExcel(*mHakedisMetraj, *grHakedisMetraj,
                        {{QStringLiteral("MIKTAR"), maskOf(kQuantityTag)},
                         {QStringLiteral("YUZDE"), maskOf(kPercentageTag)}});
    } catch (const AppError &) {
        restore();
        throw;
    }
    restore();
}

void TFrmYesilDefterHizliGiris::AcExceldenAlExecute()
{
    const QString path =
        ChooseSpreadsheetToImport(QStringLiteral("Verilerin Alınacağı Dosyayı Seçiniz"));
    if (path.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    grHakedisMetraj->setEnabled(false);
    // The message is kept and shown only after the grid and the cursor are restored, so the
    // warning does not appear under a wait cursor.
    QString failure;
    try {
        SpreadsheetReader book(path);
        ImportQuickQuantities(book.sheet(0), *mHakedisMetraj);
    } catch (const AppError &e) {
        failure = e.message();
    }
    grHakedisMetraj->setEnabled(true);
    QApplication::restoreOverrideCursor();
    if (!failure.isEmpty())
        DlgWarning(QStringLiteral("Excelden Alma İşlemi Yapılamadı..! Lütfen Dökümanı Kontrol "
                                  "Ediniz.\nHata Mesajı: ") +
                   failure);
}

void ShowYesilDefterHizliGiris()
{
    try {
        // Building the form runs its query, so an AppError can come up before anything is shown.
        // It is reported here and the variable freed, and exec() is skipped.
        OpenFormOnce(gFrmYesilDefterHizliGiris);
    } catch (const AppError &e) {
        DlgError(e.message());
        FreeFormVar(gFrmYesilDefterHizliGiris);
        return;
    }
    // The result of exec() is not passed on: the caller cannot tell a save from a cancel and has
    // to refresh in both cases.
    gFrmYesilDefterHizliGiris->exec();
    FreeFormVar(gFrmYesilDefterHizliGiris);
}
