/*
 * Shows one of two definition lists, job titles or vehicle groups, with a search box and a row of
 * dataset buttons. Both pages are always built, but only the dataset of the chosen page is opened.
 * The buttons and the search act on that dataset, and deleting goes through the page's
 * ReferenceList, which supplies the question. On the job title page the session globals decide the
 * rest: gPersonelOzlukKisiler switches to picking a title for a person, gYetkiTipi allows editing
 * and gSahibi allows the Excel import.
 */
#include "TfrmTanimlar.h"
#include "UnsavedRows.h"

#include "ActionButton.h"
#include "AppError.h"
#include "AppExceptionHandler.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "EmptyGridText.h"
#include "FileDialogs.h"
#include "FormHelpers.h"
#include "GridColumns.h"
#include "GridFields.h"
#include "GridNavigation.h"
#include "Session.h"
#include "SpreadsheetReader.h"
#include "SqlDataSet.h"
#include "SqlDataSetModel.h"
#include "TacDsCustom.h"
#include "TanimlarStore.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The name must start with "Grid": mid(4) drops those four letters to name the empty-table text,
// so GridArac gets LblBosArac.
QTableView *MakeGrid(const QString &name, SqlDataSet *rows, QWidget *parent)
{
    auto *grid = new QTableView(parent);
    grid->setObjectName(name);
    // Single cells are selected instead of rows, because the search and the Enter key both depend
    // on which column is focused.
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    SqlDataSetModel::attach(grid, rows);
    FitGridColumns(grid);
    ShowEmptyGridText(grid, rows, QStringLiteral("LblBos") + name.mid(4));
    return grid;
}

void FocusCell(QTableView *grid, int row, int column)
{
    const QModelIndex index = grid->model()->index(row, column);
    grid->setCurrentIndex(index);
    grid->setFocus();
}

// Besides choosing the columns, this list decides which fields can become the search field.
const QList<GridField> kJobTitleFields = {
    {QStringLiteral("ISCO_KODU"), QStringLiteral("ISCO Kodu")},
    {QStringLiteral("GOREV_TANIMI"), QStringLiteral("Meslek Adı")}};
const QList<GridField> kVehicleGroupFields = {
    {QStringLiteral("GRUP_ADI"), QStringLiteral("Grup Adı")}};

} // namespace

// The order matters: the page builders attach grids and buttons to the datasets, so those come
// first, and the setup per page uses the grids, so it comes after both builders.
TfrmTanimlar::TfrmTanimlar(int page) : page_(page)
{
    setObjectName(QStringLiteral("frmTanimlar"));
    resize(640, 520);

    QGorevTanimlari =
        new SqlDataSet(QStringLiteral("SELECT * FROM GOREV_TANIMLARI ORDER BY SAHIBI, ID"), this);
    QGorevTanimlari->setObjectName(QStringLiteral("QGorevTanimlari"));
    QGorevTanimlari->setUpdateTable(QStringLiteral("GOREV_TANIMLARI"), QStringLiteral("ID"));

    QAracGrup =
        new SqlDataSet(QStringLiteral("SELECT * FROM ARAC_GRUP_TANIMLARI ORDER BY ID"), this);
    QAracGrup->setObjectName(QStringLiteral("QAracGrup"));
    QAracGrup->setUpdateTable(QStringLiteral("ARAC_GRUP_TANIMLARI"), QStringLiteral("ID"));
    // Refused as an error rather than silently: leaving the row in the grid
    // posts it too, and the grid shows the error's text.
    QAracGrup->on.beforePost = [](SqlDataSet &groups) {
        const QString problem = CheckVehicleGroup(groups);
        if (!problem.isEmpty())
            throw AppError(problem);
    };

    EdAra = new QLineEdit(this);
    EdAra->setObjectName(QStringLiteral("EdAra"));
    EdAra->installEventFilter(this);
    acAra = NamedAction(QStringLiteral("acAra"), QStringLiteral("Ara"), this);
    connect(acAra, &QAction::triggered, this, [this] { RunGuarded([this] { search(); }); });
    // textChanged fires on every change, typed or made by code, so the list is filtered with each
    // key and clearing the box shows all rows again.
    connect(EdAra, &QLineEdit::textChanged, acAra, &QAction::trigger);

    PageControl = new QStackedWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    PageControl->addWidget(buildJobTitlePage());
    PageControl->addWidget(buildVehicleGroupPage());

    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(EdAra, 1);
    searchRow->addWidget(ActionButton(acAra, this));
    auto *buttons = ActionRow({}, {acClose}, this);
    auto *layout = new QVBoxLayout(clientArea());
    layout->addLayout(searchRow);
    layout->addWidget(PageControl, 1);
    layout->addLayout(buttons);

    // Only 0 means job titles; any other number is treated as vehicle groups, here and when the
    // page is shown.
    if (page_ == 0) {
        LblCapt->setText(QStringLiteral("Görev Tanımları"));
        // The mode is fixed once, when the form opens. pick() still tests the pointer again before
        // using it.
        pickMode_ = !gPersonelOzlukKisiler.isNull();
        // The import is offered through the context menu alone, and only when gSahibi is 0.
        if (gSahibi == 0) {
            GridGorev->setContextMenuPolicy(Qt::ActionsContextMenu);
            GridGorev->addAction(acMeslekListesiAl);
        }
        NavGorev.panel->setVisible(!pickMode_);
        // Editing needs both conditions. With gYetkiTipi 1 and no person waiting it is allowed;
        // with gYetkiTipi 3, or while picking, the grid is read-only.
        allowEditing(NavGorev, GridGorev, gYetkiTipi == 1 && !pickMode_);
        OpenChecked(*QGorevTanimlari);
        ShowOnlyFields(GridGorev, kJobTitleFields, FieldOrder::AsListed);
        showCount();
    } else {
        LblCapt->setText(QStringLiteral("Araç Grup Tanımları"));
        allowEditing(NavArac, GridArac, true);
        OpenChecked(*QAracGrup);
        ShowOnlyFields(GridArac, kVehicleGroupFields, FieldOrder::AsListed);
    }
    setWindowTitle(LblCapt->text());
    PageControl->setCurrentIndex(page_ == 0 ? 0 : 1);
    // Both datasets are handed over although only the one of the shown page has been opened.
    AskBeforeDiscardingRows(this, {QGorevTanimlari, QAracGrup});
}

QWidget *TfrmTanimlar::buildJobTitlePage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("TsGorevTanimlari"));
    GridGorev = MakeGrid(QStringLiteral("GridGorev"), QGorevTanimlari, page);
    GridGorev->installEventFilter(this);
    // Remembers the column of the last focused cell for search(). An invalid index, as after a
    // reset, or a field without a column is ignored, so the earlier choice stays. The selection
    // model comes with the model, so this has to follow MakeGrid().
    connect(GridGorev->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                const QString field = QGorevTanimlari->fieldNames().value(current.column());
                if (current.isValid() && ListsField(kJobTitleFields, field))
                    searchField_ = field;
            });
    // The mode is tested at the click and not here, because pickMode_ is set only after the pages
    // are built.
    connect(GridGorev, &QTableView::doubleClicked, this, [this] {
        if (pickMode_)
            RunGuarded([this] { pick(); });
    });
    LblKayitSayisi = new QLabel(page);
    LblKayitSayisi->setObjectName(QStringLiteral("LblKayitSayisi"));
    // Both signals lead to the same label, so the count follows a filter or reopen as well as rows
    // being added or removed.
    for (auto signal : {&SqlDataSet::reset, &SqlDataSet::currentChanged})
        connect(QGorevTanimlari, signal, this, &TfrmTanimlar::showCount);
    acMeslekListesiAl = NamedAction(QStringLiteral("acMeslekListesiAl"),
                                    QStringLiteral("Meslek Listesini Excelden Al"), this);
    connect(acMeslekListesiAl, &QAction::triggered, this,
            [this] { RunGuarded([this] { acMeslekListesiAlExecute(); }); });
    NavGorev = buildNavigator(QGorevTanimlari, GridGorev, JobTitleList(), QStringLiteral("Gorev"));

    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(GridGorev, 1);
    layout->addWidget(LblKayitSayisi);
    layout->addWidget(NavGorev.panel);
    return page;
}

// Built like the job title page, but without a count, an import or a search column to remember,
// since only GRUP_ADI is shown.
QWidget *TfrmTanimlar::buildVehicleGroupPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("TsAracGrup"));
    GridArac = MakeGrid(QStringLiteral("GridArac"), QAracGrup, page);
    GridArac->installEventFilter(this);
    NavArac = buildNavigator(QAracGrup, GridArac, VehicleGroupList(), QStringLiteral("Arac"));

    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(GridArac, 1);
    layout->addWidget(NavArac.panel);
    return page;
}

// The delete hook keeps list by reference, so the object passed in has to live at least as long as
// the form.
GridNavigator TfrmTanimlar::buildNavigator(SqlDataSet *dataSet, QTableView *grid,
                                           const ReferenceList &list, const QString &prefix)
{
    GridNavigator nav;
    nav.panel = new QWidget(this);
    nav.panel->setObjectName(QStringLiteral("Nav") + prefix);
    auto *layout = new QHBoxLayout(nav.panel);
    layout->setContentsMargins(0, 0, 0, 0);
    // Creates an action and its button together, so the buttons stand in the order of the calls
    // below. Prefix and name make the object name: "Gorev" and "Sil" give acGorevSil.
    const auto make = [&](TacDsCustom::TDBButtonType type, const QString &name,
                          const QString &text) {
        auto *action = new TacDsCustom(dataSet, type, this);
        action->setObjectName(QStringLiteral("ac") + prefix + name);
        action->setText(text);
        layout->addWidget(ActionButton(action, nav.panel));
        return action;
    };
    nav.yeni = make(TacDsCustom::nbAppend, QStringLiteral("Yeni"), QStringLiteral("Yeni"));
    nav.sil = make(TacDsCustom::nbDelete, QStringLiteral("Sil"), QStringLiteral("Sil"));
    nav.duzelt = make(TacDsCustom::nbEdit, QStringLiteral("Duzelt"), QStringLiteral("Düzelt"));
    nav.kaydet = make(TacDsCustom::nbPost, QStringLiteral("Kaydet"), QStringLiteral("Kaydet"));
    nav.vazgec = make(TacDsCustom::nbCancel, QStringLiteral("Vazgec"), QStringLiteral("Vazgeç"));
    layout->addStretch();

    // Setting done tells the action that the delete has been dealt with here. It is set before the
    // question, so a "No" does not fall through to the action's own delete.
    nav.sil->OnBeforeAction = [this, dataSet, &list](TacDsCustom &, bool &done) {
        done = true;
        deleteRow(list, *dataSet);
    };
    // After a successful append the first visible cell is focused and its editor opened, so the
    // user can type at once. A failed append leaves the grid alone.
    nav.yeni->OnAfterAction = [grid, dataSet](TacDsCustom &, bool &error) {
        const QList<int> columns = VisibleColumns(grid);
        if (error || columns.isEmpty())
            return;
        FocusCell(grid, dataSet->currentRow(), columns.first());
        grid->edit(grid->currentIndex());
    };
    return nav;
}

// The buttons and the grid's own edit triggers have to be switched together: with the buttons
// alone disabled, typing in a cell could still change a row.
void TfrmTanimlar::allowEditing(const GridNavigator &navigator, QTableView *grid, bool allowed)
{
    for (TacDsCustom *action :
         {navigator.yeni, navigator.sil, navigator.duzelt, navigator.kaydet, navigator.vazgec})
        action->setManuelEnabled(allowed);
    grid->setEditTriggers(allowed ? QAbstractItemView::DoubleClicked |
                                        QAbstractItemView::EditKeyPressed |
                                        QAbstractItemView::AnyKeyPressed
                                  : QAbstractItemView::NoEditTriggers);
}

bool TfrmTanimlar::eventFilter(QObject *watched, QEvent *event)
{
    // Entering the box searches again even though the text is unchanged, because another column
    // may have been focused in the meantime. The event itself still goes on to the box.
    if (watched == EdAra && event->type() == QEvent::FocusIn)
        acAra->trigger();
    if ((watched == GridGorev || watched == GridArac) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Returning true consumes the key, so that the grid does not react to Enter as well.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            MoveToNextCell(static_cast<QTableView *>(watched));
            return true;
        }
    }
    return TFormDxSkinModal1::eventFilter(watched, event);
}

// The question is made for the row's ID, as its wording depends on whether the entry is in use.
// Any answer but yes leaves everything untouched.
void TfrmTanimlar::deleteRow(const ReferenceList &list, SqlDataSet &rows)
{
    const QString question = DeleteQuestion(list, rows.value(QStringLiteral("ID")).toInt());
    if (DlgConfirm(question, 0, true) != mrYes)
        return;
    DeleteReferenceRow(list, rows);
}

// Filters the open page's dataset. Vehicle groups have one visible field, while job titles use the
// last focused column, starting with ISCO_KODU. There, typing 41 keeps the codes 2141 and 7412,
// and names containing 41 do not count.
void TfrmTanimlar::search()
{
    if (page_ != 0) {
        QAracGrup->setFilter(ContainsFilter(QStringLiteral("GRUP_ADI"), EdAra->text()));
        return;
    }
    QGorevTanimlari->setFilter(ContainsFilter(searchField_, EdAra->text()));
    // Filtering resets the grid; the searched column keeps the focus so the
    // next key searches the same one.
    if (!QGorevTanimlari->isEmpty())
        GridGorev->setCurrentIndex(GridGorev->model()->index(
            QGorevTanimlari->currentRow(), QGorevTanimlari->fieldIndex(searchField_)));
}

// Puts the chosen title's ID into the person's GOREV_ID and closes the form. The person row is
// switched to edit state first and is not posted here, so saving or cancelling it stays with the
// screen that owns that dataset.
void TfrmTanimlar::pick()
{
    if (QGorevTanimlari->isEmpty() || !gPersonelOzlukKisiler)
        return;
    SqlDataSet &persons = *gPersonelOzlukKisiler;
    EnsureEdit(persons);
    persons.setValue(QStringLiteral("GOREV_ID"), QGorevTanimlari->value(QStringLiteral("ID")));
    accept();
}

// An empty path means that no workbook was chosen, and nothing is touched.
void TfrmTanimlar::acMeslekListesiAlExecute()
{
    const QString path =
        ChooseSpreadsheetToImport(QStringLiteral("Verilerin Alınacağı Dosyayı Seçiniz"));
    if (!path.isEmpty())
        importJobTitles(path);
}

void TfrmTanimlar::importJobTitles(const QString &path)
{
    // Keeps the wait cursor and the disabled controls tied to a scope, so that both are undone
    // when the import throws as well as when it ends normally.
    struct QuietWhileImporting
    {
        explicit QuietWhileImporting(SqlDataSet &rows) : rows(rows)
        {
            SetSqlWaitCursor();
            rows.disableControls();
        }
        ~QuietWhileImporting()
        {
            rows.enableControls();
            SetDefaultCursor();
        }
        SqlDataSet &rows;
    };
    // Declared before the reader, so it is destroyed after it. On an error the controls and cursor
    // are back before RunGuarded() gets to handle the exception.
    QuietWhileImporting quiet(*QGorevTanimlari);
    SpreadsheetReader book(path);
    // The rows go through the open dataset itself, so the grid needs no reopen afterwards.
    ImportJobTitles(book.sheet(0), *QGorevTanimlari);
}

void TfrmTanimlar::showCount()
{
    LblKayitSayisi->setText(QString::number(QGorevTanimlari->recordCount()) +
                            QStringLiteral(" Kayıt"));
}

void ShowTanimlar(int page)
{
    TfrmTanimlar form(page);
    form.exec();
}
