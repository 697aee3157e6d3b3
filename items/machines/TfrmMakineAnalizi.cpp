/*
 * Drives the two-page machine cost analysis: the hourly amount on the first page, the unit price
 * on the second. The figures and rules live in MachineAnalysis; the grids show its tables through
 * AnalysisGridModel, whose callbacks decide which cells are open and where a typed value goes. A
 * method that can be refused returns a message, and an empty one means success. The user picks a
 * machine, calculates, and turns the page, which builds the analysis rows. Added rows stay pending
 * until postPending saves them, and this has to succeed before another row is added or the second
 * page is printed.
 */
#include "TfrmMakineAnalizi.h"

#include "ActionButton.h"
#include "AnalysisGridModel.h"
#include "AppExceptionHandler.h"
#include "CaptionStyle.h"
#include "Dialogs.h"
#include "GridColumns.h"
#include "MachineAnalysis.h"
#include "MachineChoice.h"
#include "MemTable.h"
#include "NumberCellDelegate.h"
#include "NumberDisplay.h"
#include "NumberFormat.h"
#include "ReportCall.h"
#include "SkinGlobals.h"
#include "TdmStyles.h"
#include "TfrmAmortisman.h"

#include <QAction>
#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Quantities are shown with six decimals, prices and amounts with two.
const QString kTwoDecimals = NumberFormatMask(2);
const QString kSixDecimals = NumberFormatMask(6);

// The view does not take ownership of the model, so callers give the model a parent of its own.
QTableView *MakeGrid(const char *name, QAbstractItemModel *model, QWidget *parent)
{
    auto *grid = new QTableView(parent);
    grid->setObjectName(QLatin1String(name));
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
    return grid;
}

// Shows only the listed columns of the table, titled, in that order.
void ShowColumns(QTableView *grid, MemTable *table, const QList<std::pair<QString, QString>> &shown)
{
    // Hiding every column first keeps unlisted ones, such as the Id of the analysis rows, out of
    // sight.
    for (int c = 0; c < table->columnCount(); ++c)
        grid->setColumnHidden(c, true);
    for (int i = 0; i < shown.size(); ++i) {
        const int c = table->columnIndex(shown[i].first);
        table->setColumnTitle(shown[i].first, shown[i].second);
        grid->setColumnHidden(c, false);
        // moveSection takes visual positions, so the current one is looked up anew for each
        // column. With columns A, B, C and the list C, A, the first pass moves C from 2 to 0,
        // giving C, A, B; the second finds A already at 1. Logical indexes do not change, so
        // index.column() still matches columnIndex().
        grid->horizontalHeader()->moveSection(grid->horizontalHeader()->visualIndex(c), i);
    }
}

// The same mask goes to the table's display and to the cell editor, so that a number looks alike
// when shown and when edited. The delegate gets the grid as parent because a view does not own its
// delegates.
void SetAmountColumn(QTableView *grid, MemTable *table, const QString &column, const QString &mask)
{
    table->setDisplayFormat(column, numberDisplay(mask));
    grid->setItemDelegateForColumn(table->columnIndex(column), new NumberCellDelegate(mask, grid));
}

// A grid of a fixed set of rows is as high as they are, so the page gives
// its room to the grid that grows.
void FitHeightToRows(QTableView *grid, int rows)
{
    grid->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Header, rows, the frame at top and bottom, and 2 pixels to spare. With a header of 24, 5
    // rows of 30 and a frame of 1, this gives 24 + 150 + 2 + 2 = 178.
    grid->setFixedHeight(grid->horizontalHeader()->sizeHint().height() +
                         rows * grid->verticalHeader()->defaultSectionSize() +
                         2 * grid->frameWidth() + 2);
}

// Returns the label, not the panel around it. The pages therefore add the label's parentWidget()
// to their layout; adding the label itself would take it out of its styled panel.
QLabel *PageCaption(const char *name, const QString &text, QWidget *parent)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(QLatin1String(name) + QStringLiteral("Panel"));
    auto *label = new QLabel(text, panel);
    label->setObjectName(QLatin1String(name));
    auto *layout = new QHBoxLayout(panel);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->addWidget(label);
    ApplyCaptionStyle(panel, label, SkinIndex(), false);
    return label;
}

} // namespace

// The order of the steps matters: the analysis comes first because the page builders read its
// tables, and the actions come before the pages because the second page places some of them in its
// button rows.
TfrmMakineAnalizi::TfrmMakineAnalizi()
{
    setObjectName(QStringLiteral("frmMakineAnalizi"));
    setWindowTitle(QStringLiteral("Makine Analizi"));
    LblCapt->setText(windowTitle());
    InitFormResources(ImgCapt, 0);
    resize(1000, 680);

    analysis = new MachineAnalysis(this);
    connect(analysis, &MachineAnalysis::totalsChanged, this, &TfrmMakineAnalizi::showTotals);

    // Makes a named action that runs a method of this form through RunGuarded. The method pointer
    // is captured by value, as it must outlive this constructor.
    const auto action = [this](const char *name, const QString &text,
                               void (TfrmMakineAnalizi::*work)()) {
        QAction *a = NamedAction(QLatin1String(name), text, this);
        connect(a, &QAction::triggered, this,
                [this, work] { RunGuarded([this, work] { (this->*work)(); }); });
        return a;
    };
    acTanim = action("acTanim", QStringLiteral("..."), &TfrmMakineAnalizi::chooseMachine);
    acHesapla = action("acHesapla", QStringLiteral("Hesapla"), &TfrmMakineAnalizi::calculate);
    acIleri = action("acIleri", QStringLiteral("İleri"), &TfrmMakineAnalizi::turnPage);
    acYazdir = action("acYazdir", QStringLiteral("Yazdır"), &TfrmMakineAnalizi::print);
    acDegiskenYeni =
        action("acDegiskenYeni", QStringLiteral("Yeni"), &TfrmMakineAnalizi::appendVariable);
    acDegiskenSil =
        action("acDegiskenSil", QStringLiteral("Sil"), &TfrmMakineAnalizi::deleteVariable);
    acAnalizYeni =
        action("acAnalizYeni", QStringLiteral("Yeni"), &TfrmMakineAnalizi::appendAnalysisRow);
    acAnalizSil =
        action("acAnalizSil", QStringLiteral("Sil"), &TfrmMakineAnalizi::deleteAnalysisRow);
    acAnalizKaydet = NamedAction(QStringLiteral("acAnalizKaydet"), QStringLiteral("Kaydet"), this);
    // The result can be dropped here, since postPending has already told the user about a refusal.
    connect(acAnalizKaydet, &QAction::triggered, this, [this] { postPending(GridHesap4); });

    edTanim = new QLineEdit(this);
    edTanim->setObjectName(QStringLiteral("edTanim"));
    edTanim->setReadOnly(true);
    btnTanim = ActionButton(acTanim, this);
    btnTanim->setObjectName(QStringLiteral("btnTanim"));
    // A button's text drops a trailing "..." unless it is given as is.
    acTanim->setIconText(acTanim->text());
    auto *chooser = new QHBoxLayout;
    chooser->addWidget(
        new QLabel(QStringLiteral("Hesaplama yapacağınız iş makinesini seçin ..."), this));
    chooser->addSpacing(12);
    chooser->addWidget(new QLabel(QStringLiteral("Tanımı : "), this));
    chooser->addWidget(edTanim, 1);
    chooser->addWidget(btnTanim);

    pgHesap = new QTabWidget(this);
    pgHesap->setObjectName(QStringLiteral("pgHesap"));
    pgHesap->addTab(buildFirstPage(), QStringLiteral("Hesap 1"));
    pgHesap->addTab(buildSecondPage(), QStringLiteral("Hesap 2"));
    // With the tab bar hidden, the pages are changed through turnPage, so the second cannot be
    // reached past the check in goForward.
    pgHesap->tabBar()->hide();
    pgHesap->setCurrentWidget(pgHesap1);

    auto *layout = new QVBoxLayout(clientArea());
    layout->addLayout(chooser);
    layout->addWidget(pgHesap, 1);
    layout->addLayout(ActionRow({acHesapla, acIleri, acYazdir}, {acClose}, this));
    // Fills the labels without waiting for a first totalsChanged. It has to follow
    // buildSecondPage, which creates them.
    showTotals();
}

// Builds the page of inputs above and results below. It sets pgHesap1, which the constructor needs
// afterwards to select the starting page.
QWidget *TfrmMakineAnalizi::buildFirstPage()
{
    pgHesap1 = new QWidget(this);
    pgHesap1->setObjectName(QStringLiteral("pgHesap1"));
    LblCapt1 = PageCaption("LblCapt1",
                           QStringLiteral("Makine Analizi / Makinenin 1 Saatlik Çalışma Miktarı "
                                          "Hesabı"),
                           pgHesap1);

    // Only the value column is open. A typed value goes straight into the table and the empty
    // answer accepts it, so no check is made at this point; calculate() reports what stops the
    // computation.
    auto *inputs = new AnalysisGridModel(
        analysis->memHesap1,
        [](int, const QString &column) { return column == QLatin1String("Deger"); },
        [this](int row, const QString &column, const QVariant &value) {
            analysis->memHesap1->setValue(row, column, value);
            return QString();
        },
        this);
    inputs->setIconColumn(QStringLiteral("Bilgi"));
    GridHesap1 = MakeGrid("GridHesap1", inputs, pgHesap1);
    ShowColumns(GridHesap1, analysis->memHesap1,
                {{QStringLiteral("Bilgi"), QStringLiteral(" ")},
                 {QStringLiteral("Degisken"), QStringLiteral("D.")},
                 {QStringLiteral("Aciklama"), QStringLiteral("Açıklama")},
                 {QStringLiteral("Deger"), QStringLiteral("Değer")}});
    SetAmountColumn(GridHesap1, analysis->memHesap1, QStringLiteral("Deger"), kTwoDecimals);
    connect(GridHesap1, &QTableView::clicked, this, &TfrmMakineAnalizi::showInformation);

    // The results are read-only: no cell is open, so the second callback has nothing to store.
    auto *results = new AnalysisGridModel(
        analysis->memHesap2, [](int, const QString &) { return false; },
        [](int, const QString &, const QVariant &) { return QString(); }, this);
    GridHesap2 = MakeGrid("GridHesap2", results, pgHesap1);
    ShowColumns(GridHesap2, analysis->memHesap2,
                {{QStringLiteral("Degisken"), QStringLiteral("D.")},
                 {QStringLiteral("Aciklama"), QStringLiteral("Açıklama")},
                 {QStringLiteral("Formul"), QStringLiteral("Formül")},
                 {QStringLiteral("Deger"), QStringLiteral("Değer")}});

    auto *layout = new QVBoxLayout(pgHesap1);
    layout->addWidget(LblCapt1->parentWidget());
    layout->addWidget(GridHesap1);
    layout->addWidget(GridHesap2, 1);
    // The height is taken from the rows present now, so the inputs must already be in the table.
    // The results grid gets the remaining room through its stretch factor.
    FitHeightToRows(GridHesap1, analysis->memHesap1->rowCount());
    for (QTableView *grid : {GridHesap1, GridHesap2}) {
        FitGridColumns(grid);
        grid->horizontalHeader()->setStretchLastSection(true);
    }
    return pgHesap1;
}

// Builds the page with the variables, the analysis rows and the totals. The setters of both grids
// go through the analysis, not straight to the tables, so that its posting rules apply and a
// refusal comes back as text.
QWidget *TfrmMakineAnalizi::buildSecondPage()
{
    pgHesap2 = new QWidget(this);
    pgHesap2->setObjectName(QStringLiteral("pgHesap2"));
    LblCapt2 = PageCaption(
        "LblCapt2", QStringLiteral("Makine Analizi / 1 Saatlik Birim Fiyat Hesabı"), pgHesap2);

    auto *variables = new AnalysisGridModel(
        analysis->memHesap3,
        [this](int row, const QString &column) {
            // The value of a variable can be changed in every row, but its name and description
            // only where the user added the row.
            if (column == QLatin1String("Deger"))
                return true;
            return (column == QLatin1String("Degisken") || column == QLatin1String("Aciklama")) &&
                   !analysis->isStandardVariable(row);
        },
        [this](int row, const QString &column, const QVariant &value) {
            return analysis->setVariableCell(row, column, value);
        },
        this);
    GridHesap3 = MakeGrid("GridHesap3", variables, pgHesap2);
    ShowColumns(GridHesap3, analysis->memHesap3,
                {{QStringLiteral("Degisken"), QStringLiteral("D.")},
                 {QStringLiteral("Aciklama"), QStringLiteral("Açıklama")},
                 {QStringLiteral("Deger"), QStringLiteral("Değer")}});
    SetAmountColumn(GridHesap3, analysis->memHesap3, QStringLiteral("Deger"), kTwoDecimals);

    auto *rows = new AnalysisGridModel(
        analysis->memHesap4,
        [](int, const QString &column) {
            // Tutar and Id are closed to typing; the other columns are open in every row.
            return column != QLatin1String("Tutar") && column != QLatin1String("Id");
        },
        [this](int row, const QString &column, const QVariant &value) {
            return analysis->setAnalysisCell(row, column, value);
        },
        this);
    GridHesap4 = MakeGrid("GridHesap4", rows, pgHesap2);
    ShowColumns(GridHesap4, analysis->memHesap4,
                {{QStringLiteral("PozNo"), QStringLiteral("Poz No")},
                 {QStringLiteral("Tanim"), QStringLiteral("Tanımı")},
                 {QStringLiteral("Formul"), QStringLiteral("Miktar Formülü")},
                 {QStringLiteral("Birim"), QStringLiteral("Ölçü Birimi")},
                 {QStringLiteral("Miktar"), QStringLiteral("Miktarı")},
                 {QStringLiteral("BirimFiyat"), QStringLiteral("BirimFiyatı")},
                 {QStringLiteral("Tutar"), QStringLiteral("Tutarı")}});
    SetAmountColumn(GridHesap4, analysis->memHesap4, QStringLiteral("Miktar"), kSixDecimals);
    SetAmountColumn(GridHesap4, analysis->memHesap4, QStringLiteral("BirimFiyat"), kTwoDecimals);
    SetAmountColumn(GridHesap4, analysis->memHesap4, QStringLiteral("Tutar"), kTwoDecimals);

    // A row the user added is saved when the grid leaves it.
    for (QTableView *grid : {GridHesap3, GridHesap4})
        connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this, grid](const QModelIndex &, const QModelIndex &previous) {
                    // Asked at the time of the move, because the pending row changes while the
                    // page is in use. With no earlier current cell, previous.row() is -1 and
                    // matches no pending row.
                    const auto pending = grid == GridHesap3 ? analysis->pendingVariable()
                                                            : analysis->pendingAnalysisRow();
                    // On a refused save the grid goes back to the unfinished row. That move fires
                    // this signal again, but previous is then the row just visited, not the
                    // pending one, so the save is not tried a second time.
                    if (pending && previous.row() == *pending && !postPending(grid))
                        grid->setCurrentIndex(previous);
                });

    LblKarsiz = new QLabel(pgHesap2);
    LblKarsiz->setObjectName(QStringLiteral("LblKarsiz"));
    LblKarOrani = new QLabel(pgHesap2);
    LblKarOrani->setObjectName(QStringLiteral("LblKarOrani"));
    LblKar = new QLabel(pgHesap2);
    LblKar->setObjectName(QStringLiteral("LblKar"));
    LblKarli = new QLabel(pgHesap2);
    LblKarli->setObjectName(QStringLiteral("LblKarli"));
    auto *totals = new QGridLayout;
    totals->setColumnStretch(0, 1);
    // Adds one line of the totals. Column 0 stays empty and takes the spare width, which pushes
    // captions and values to the right edge.
    const auto total = [totals](int line, QLabel *caption, QLabel *value) {
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setMinimumWidth(140);
        totals->addWidget(caption, line, 1, Qt::AlignRight);
        totals->addWidget(value, line, 2);
    };
    total(0, new QLabel(QStringLiteral("Karsız Toplam"), pgHesap2), LblKarsiz);
    // The caption here is a label of the form, since its text carries the profit rate, for example
    // "Kar %7", and is set in showTotals.
    total(1, LblKarOrani, LblKar);
    total(2, new QLabel(QStringLiteral("Kar Dahil Birim Fiyat"), pgHesap2), LblKarli);

    auto *layout = new QVBoxLayout(pgHesap2);
    layout->addWidget(LblCapt2->parentWidget());
    layout->addWidget(GridHesap3);
    // One row more than the table holds now leaves room for a variable the user adds; beyond that
    // the grid scrolls.
    FitHeightToRows(GridHesap3, analysis->memHesap3->rowCount() + 1);
    layout->addLayout(ActionRow({acDegiskenYeni, acDegiskenSil}, {}, pgHesap2));
    layout->addWidget(GridHesap4, 1);
    layout->addLayout(ActionRow({acAnalizYeni, acAnalizSil, acAnalizKaydet}, {}, pgHesap2));
    layout->addLayout(totals);
    for (QTableView *grid : {GridHesap3, GridHesap4}) {
        FitGridColumns(grid);
        grid->horizontalHeader()->setStretchLastSection(true);
    }
    return pgHesap2;
}

// The focus is set on showing, after the base class has done its part, so the user starts at the
// button that picks the machine.
void TfrmMakineAnalizi::showEvent(QShowEvent *event)
{
    TFormDxSkinModal1::showEvent(event);
    btnTanim->setFocus();
}

// The shared choice is cleared first. Without that, closing the list without choosing would leave
// the machine of an earlier visit in place, and it would be taken on again, overwriting the
// inputs.
void TfrmMakineAnalizi::chooseMachine()
{
    gAmortisman.clear();
    ShowAmortisman(true);
    if (gAmortisman.chosen())
        takeMachine(gAmortisman);
}

void TfrmMakineAnalizi::takeMachine(const TAmortisman &machine)
{
    edTanim->setText(machine.tMakineAdi);
    analysis->chooseMachine(machine);
}

// The results reach the grid through memHesap2, so there is nothing to do here on success.
void TfrmMakineAnalizi::calculate()
{
    const QString problem = analysis->calculate();
    if (!problem.isEmpty())
        DlgError(problem);
}

// One action serves both directions, and its text names the move it will make next. Going back
// needs no check; going forward asks goForward, which also rebuilds the analysis rows, and a
// refusal leaves the first page showing.
void TfrmMakineAnalizi::turnPage()
{
    if (pgHesap->currentWidget() == pgHesap2) {
        pgHesap->setCurrentWidget(pgHesap1);
        acIleri->setText(QStringLiteral("İleri"));
        acHesapla->setEnabled(true);
        return;
    }
    const QString problem = analysis->goForward();
    if (!problem.isEmpty()) {
        DlgError(problem);
        return;
    }
    pgHesap->setCurrentWidget(pgHesap2);
    acIleri->setText(QStringLiteral("Geri"));
    // The rows of the second page were built from the computed f, so calculating is possible only
    // after going back.
    acHesapla->setEnabled(false);
}

void TfrmMakineAnalizi::print()
{
    const bool secondPage = pgHesap->currentWidget() == pgHesap2;
    // Unsaved rows are posted first so that the print does not run with an unfinished one. If the
    // variable is refused, the analysis row is not tried, and the user sees one message, not two.
    // The first page has no such rows.
    if (secondPage && !(postPending(GridHesap3) && postPending(GridHesap4)))
        return;
    const QString problem =
        analysis->fillReportHeader(secondPage ? 2 : 1, QDate::currentDate().year());
    if (!problem.isEmpty()) {
        DlgError(problem);
        return;
    }
    // The report is asked for under the form's object name, so renaming the form would also change
    // which report is requested.
    PrintReport(objectName());
}

// Copies the finished texts of the analysis into the labels; nothing is formatted here beyond the
// "Kar " in front of the rate.
void TfrmMakineAnalizi::showTotals()
{
    LblKarsiz->setText(analysis->karsizText());
    LblKar->setText(analysis->karText());
    LblKarli->setText(analysis->karliText());
    LblKarOrani->setText(QStringLiteral("Kar ") + analysis->karOraniText());
}

// Shows the help text for a click on the icon column, and then only in a row whose Bilgi is 1.
// Clicks elsewhere in the grid do nothing.
void TfrmMakineAnalizi::showInformation(const QModelIndex &index)
{
    if (index.column() != analysis->memHesap1->columnIndex(QStringLiteral("Bilgi")) ||
        analysis->memHesap1->value(index.row(), QStringLiteral("Bilgi")).toInt() != 1)
        return;
    DlgInfo(QStringLiteral("Makinenin 1 saatlik çalışma miktarını hesaplamak istediğinizde bu "
                           "değeri 1 olarak kullanının. \n\nMakinenin 1 saatlik fiyatını "
                           "hesaplamak istediğinizde bu alana satın alma bedelini girin."));
}

// Saves the row the user added to the grid's table; false (after telling
// why) when it may not be saved.
bool TfrmMakineAnalizi::postPending(QTableView *grid)
{
    // GridHesap3 stands for the variables and any other grid for the analysis rows. Callers do not
    // check for a pending row first, so they rely on the post returning an empty text when there
    // is none.
    const QString problem =
        grid == GridHesap3 ? analysis->postVariable() : analysis->postAnalysisRow();
    if (problem.isEmpty())
        return true;
    DlgError(problem);
    return false;
}

// The analysis remembers a single pending row for this table, so the earlier one has to be saved
// before another is added. A refusal leaves the user with the unfinished row.
void TfrmMakineAnalizi::appendVariable()
{
    if (!postPending(GridHesap3))
        return;
    const int row = analysis->appendVariable();
    GridHesap3->setCurrentIndex(GridHesap3->model()->index(
        row, analysis->memHesap3->columnIndex(QStringLiteral("Degisken"))));
    GridHesap3->setFocus();
}

namespace {

// Counts every answer except mrNo as consent.
bool ConfirmRowDelete()
{
    return DlgAsk(QStringLiteral("Kayıt Silme İşlemi"),
                  QStringLiteral("Seçili Kayıt Silinecek.\nBu silme işlemi geri alınamaz, "
                                 "ONAYLIYOR MUSUNUZ ?")) != mrNo;
}

} // namespace

// Standard variables are refused before the question is asked. Without a current cell the row is
// -1 and nothing happens.
void TfrmMakineAnalizi::deleteVariable()
{
    const int row = GridHesap3->currentIndex().row();
    if (row < 0)
        return;
    const QString problem = analysis->variableDeleteProblem(row);
    if (!problem.isEmpty()) {
        DlgError(problem);
        return;
    }
    // A pending row goes without a question, as it was never saved. When nothing is pending the
    // optional is empty, equals no row number, and the question is asked.
    if (row == analysis->pendingVariable() || ConfirmRowDelete())
        analysis->removeVariable(row);
}

// Works as appendVariable does, with the pending row of the analysis table, which is kept apart
// from that of the variables.
void TfrmMakineAnalizi::appendAnalysisRow()
{
    if (!postPending(GridHesap4))
        return;
    const int row = analysis->appendAnalysisRow();
    GridHesap4->setCurrentIndex(
        GridHesap4->model()->index(row, analysis->memHesap4->columnIndex(QStringLiteral("PozNo"))));
    GridHesap4->setFocus();
}

// No row is protected here, unlike the variables: posted ones go after a confirmation, a pending
// one at once.
void TfrmMakineAnalizi::deleteAnalysisRow()
{
    const int row = GridHesap4->currentIndex().row();
    if (row < 0)
        return;
    if (row == analysis->pendingAnalysisRow() || ConfirmRowDelete())
        analysis->removeAnalysisRow(row);
}

// The form lives on the stack and owns its analysis, so inputs and rows are gone when the window
// closes and the next call starts afresh.
void ShowMakineAnalizi()
{
    TfrmMakineAnalizi form;
    form.exec();
}
