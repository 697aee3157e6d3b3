/*
 * Dialog that brings a material list from a spreadsheet into the pool. Choosing a file fills the
 * memory table behind the grid with every row ticked; the transfer collects the rows still ticked
 * and hands them to MaterialTransfer with the procurement kind and timesheet chosen in the two
 * combo boxes. The file, transfer, sample and selection handlers run inside a wrapper that shows
 * an AppError as a message, so they can simply throw. transferred_ remembers that a transfer was
 * started, and it is what the caller finally receives.
 */
#include "TFrmMalzemeListesiniExceldenCek.h"

#include "ActionButton.h"
#include "AppError.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "FileDialogs.h"
#include "FormHelpers.h"
#include "MemTable.h"
#include "ReportOutput.h"
#include "SampleSheet.h"
#include "SpreadsheetReader.h"
#include "SqlDataSet.h"
#include "TdmStyles.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The one open instance. A QPointer turns null by itself when the form is destroyed, so it cannot
// dangle.
QPointer<TFrmMalzemeListesiniExceldenCek> frmMalzemeListesiniExceldenCek;

const QString kSec = QStringLiteral("Sec");
// These two captions double as state: AcSecimExecute reads the button's text to decide what to do,
// so a caption must be changed here and not in a single place of use.
const QString kSelectAll = QStringLiteral("Tümünü Seç");
const QString kClearAll = QStringLiteral("Seçilileri Kaldır");

} // namespace

TFrmMalzemeListesiniExceldenCek::TFrmMalzemeListesiniExceldenCek()
{
    setObjectName(QStringLiteral("FrmMalzemeListesiniExceldenCek"));
    setWindowTitle(QStringLiteral("Malzeme Tanımlarını Excel Dosyasından Çekilmesi"));
    LblCapt->setText(windowTitle());
    InitFormResources(ImgCapt, 30);

    EDDosyaIsmi = new QLineEdit(this);
    EDDosyaIsmi->setObjectName(QStringLiteral("EDDosyaIsmi"));
    EDDosyaIsmi->setReadOnly(true);
    MMalzemeExcel = new MemTable({kSec, QStringLiteral("KODU"), QStringLiteral("TANIMI"),
                                  QStringLiteral("BIRIM"), QStringLiteral("ACIKLAMA"),
                                  QStringLiteral("KDV_ORANI")},
                                 this);
    MMalzemeExcel->setObjectName(QStringLiteral("MMalzemeExcel"));
    // The cell itself holds a bool; only its display becomes a check mark. Code that reads kSec
    // can therefore use toBool().
    MMalzemeExcel->setDisplayFormat(kSec, CheckMarkText);
    const QList<std::pair<QString, QString>> titles = {
        {kSec, QStringLiteral("Seç")},
        {QStringLiteral("KODU"), QStringLiteral("Malzeme Kodu")},
        {QStringLiteral("TANIMI"), QStringLiteral("Tanımı")},
        {QStringLiteral("BIRIM"), QStringLiteral("Birim")},
        {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")},
        {QStringLiteral("KDV_ORANI"), QStringLiteral("Kdv")}};
    for (const auto &[column, title] : titles)
        MMalzemeExcel->setColumnTitle(column, title);
    GridMalzeme = new QTableView(this);
    GridMalzeme->setObjectName(QStringLiteral("GridMalzeme"));
    GridMalzeme->setModel(MMalzemeExcel);
    // With cell editing off, a tick changes only through the double click below or through
    // AcSecim.
    GridMalzeme->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridMalzeme->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridMalzeme->verticalHeader()->hide();
    GridMalzeme->horizontalHeader()->setStretchLastSection(true);
    GridMalzeme->resizeColumnsToContents();
    // A double click on any column flips the tick of that row.
    connect(GridMalzeme, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        MMalzemeExcel->setValue(index.row(), kSec,
                                !MMalzemeExcel->value(index.row(), kSec).toBool());
    });
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setValue(0);
    EDTeminTuru = new QComboBox(this);
    EDTeminTuru->setObjectName(QStringLiteral("EDTeminTuru"));
    EDTeminTuru->addItem(QStringLiteral("Hizmet"), int(PoolHizmet));
    EDTeminTuru->addItem(QStringLiteral("Mal Alımı"), int(PoolMal));
    // Adding the first item to an empty combo box selects it, so the selection is removed again.
    // The user has to choose, and the transfer checks for an index below 0.
    EDTeminTuru->setCurrentIndex(-1);
    EDPuantajCetvel = new QComboBox(this);
    EDPuantajCetvel->setObjectName(QStringLiteral("EDPuantajCetvel"));
    EDPuantajCetvel->setMinimumContentsLength(40);
    // Connected after the items are filled in, so building the form does not run the query in
    // fillKinds.
    connect(EDTeminTuru, &QComboBox::currentIndexChanged, this, [this] { fillKinds(); });

    AcDosyaSec = NamedAction(QStringLiteral("AcDosyaSec"), QStringLiteral("..."), this);
    AcSecilenleriAktar = NamedAction(QStringLiteral("AcSecilenleriAktar"),
                                     QStringLiteral("Seçilenleri Aktar"), this);
    AcOrnekSablon =
        NamedAction(QStringLiteral("AcOrnekSablon"), QStringLiteral("Örnek Şablonu Aç"), this);
    AcSecim = NamedAction(QStringLiteral("AcSecim"), kClearAll, this);
    AcKapat = NamedAction(QStringLiteral("AcKapat"), QStringLiteral("Kapat"), this);
    AcKapat->setShortcut(Qt::Key_Escape);
    // The shortcut works only once the action belongs to a widget. Escape then takes the same path
    // as the close button and reports transferred_.
    addAction(AcKapat);
    // Turns a member function into a slot that catches AppError. The inner lambda copies this and
    // run, so it stays valid after the constructor returns. The cursor is reset before the message
    // because a handler may have thrown while the wait cursor was on.
    const auto guarded = [this](void (TFrmMalzemeListesiniExceldenCek::*run)()) {
        return [this, run] {
            try {
                (this->*run)();
            } catch (const AppError &e) {
                SetDefaultCursor();
                DlgError(e.message());
            }
        };
    };
    connect(AcDosyaSec, &QAction::triggered, this,
            guarded(&TFrmMalzemeListesiniExceldenCek::AcDosyaSecExecute));
    connect(AcSecilenleriAktar, &QAction::triggered, this,
            guarded(&TFrmMalzemeListesiniExceldenCek::AcSecilenleriAktarExecute));
    connect(AcOrnekSablon, &QAction::triggered, this,
            guarded(&TFrmMalzemeListesiniExceldenCek::AcOrnekSablonExecute));
    connect(AcSecim, &QAction::triggered, this,
            guarded(&TFrmMalzemeListesiniExceldenCek::AcSecimExecute));
    // After a failed transfer the form stays open with transferred_ set, so closing it still gives
    // Accepted: some rows may already be stored.
    connect(AcKapat, &QAction::triggered, this,
            [this] { done(transferred_ ? Accepted : Rejected); });

    auto *file = new QHBoxLayout;
    file->addWidget(new QLabel(QStringLiteral("Dosya İsmi"), this));
    file->addWidget(EDDosyaIsmi, 1);
    file->addWidget(ActionButton(AcDosyaSec, this));
    auto *choices = new QFormLayout;
    choices->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    choices->addRow(QStringLiteral("Temin Türü"), EDTeminTuru);
    choices->addRow(QStringLiteral("Puantaj Cetveli"), EDPuantajCetvel);
    auto *layout = new QVBoxLayout(clientArea());
    layout->addLayout(file);
    layout->addWidget(GridMalzeme, 1);
    layout->addWidget(ProgressBar);
    layout->addLayout(choices);
    layout->addLayout(ActionRow({AcSecilenleriAktar, AcOrnekSablon, AcSecim}, {AcKapat}, this));
    resize(820, 560);
}

// Runs on every change of the procurement kind and offers only the timesheets of that kind. With
// nothing selected currentData() is null, the SQL comparison matches no row and the list stays
// empty.
void TFrmMalzemeListesiniExceldenCek::fillKinds()
{
    EDPuantajCetvel->clear();
    auto kinds =
        CreateParamQuery(QStringLiteral("SELECT PUANTAJ_CETVEL_ID, KOD FROM PUANTAJ_CETVEL "
                                        "WHERE TEMIN_TURU = :PrmTeminTuru ORDER BY KOD"),
                         {{QStringLiteral(":PrmTeminTuru"), EDTeminTuru->currentData()}}, true);
    for (int row = 0; row < kinds->recordCount(); ++row) {
        kinds->moveTo(row);
        EDPuantajCetvel->addItem(kinds->asString(QStringLiteral("KOD")),
                                 kinds->value(QStringLiteral("PUANTAJ_CETVEL_ID")));
    }
    // The first item added was selected automatically; clearing it forces a new choice after each
    // change of kind.
    EDPuantajCetvel->setCurrentIndex(-1);
}

void TFrmMalzemeListesiniExceldenCek::AcDosyaSecExecute()
{
    const QString path =
        ChooseSpreadsheetToImport(QStringLiteral("Verilerin Alınacağı Dosyayı Seçiniz"));
    // Cancelling the file choice keeps the present path and rows.
    if (path.isEmpty())
        return;
    EDDosyaIsmi->setText(path);
    loadFile(path);
}

void TFrmMalzemeListesiniExceldenCek::loadFile(const QString &path)
{
    // Emptied before the file is opened, so if reading throws, no rows of the former file remain
    // under the new path.
    MMalzemeExcel->clear();
    SqlWaitCursorScope wait;
    SpreadsheetReader book(path);
    const QList<MaterialRow> rows = ReadMaterialSheet(book.sheet(0));
    // A QProgressBar whose minimum and maximum are both 0 shows a busy animation, so an empty list
    // gets a maximum of 1.
    ProgressBar->setMaximum(std::max(1, int(rows.size())));
    ProgressBar->setValue(0);
    for (const MaterialRow &row : rows) {
        MMalzemeExcel->appendRow({{kSec, true},
                                  {QStringLiteral("KODU"), row.kodu},
                                  {QStringLiteral("TANIMI"), row.tanimi},
                                  {QStringLiteral("BIRIM"), row.birim},
                                  {QStringLiteral("ACIKLAMA"), row.aciklama},
                                  {QStringLiteral("KDV_ORANI"), row.kdvOrani}});
        ProgressBar->setValue(ProgressBar->value() + 1);
    }
    GridMalzeme->resizeColumnsToContents();
    // Every loaded row starts ticked, so the button must offer to clear them, whatever it said for
    // the former file.
    AcSecim->setText(kClearAll);
}

// The caption decides, not the ticks. After some rows are unticked by hand it still reads
// "Seçilileri Kaldır", so the next click clears all rows and the one after it ticks them all.
void TFrmMalzemeListesiniExceldenCek::AcSecimExecute()
{
    const bool select = AcSecim->text() == kSelectAll;
    for (int row = 0; row < MMalzemeExcel->rowCount(); ++row)
        MMalzemeExcel->setValue(row, kSec, select);
    AcSecim->setText(select ? kClearAll : kSelectAll);
}

void TFrmMalzemeListesiniExceldenCek::AcOrnekSablonExecute()
{
    const QString path = PrepareSampleSheet(QStringLiteral("Örnek Malzeme Listesi"));
    if (!path.isEmpty())
        OpenReportDocument(path);
}

// Checks the inputs, gathers the ticked rows and runs the transfer. An empty grid ends it
// silently, while a missing choice warns and moves the focus to its combo box.
void TFrmMalzemeListesiniExceldenCek::AcSecilenleriAktarExecute()
{
    if (MMalzemeExcel->rowCount() == 0)
        return;
    if (EDTeminTuru->currentIndex() < 0) {
        DlgWarning(QStringLiteral("Lütfen Temin Türünü Seçiniz."));
        FocusIfCan(EDTeminTuru);
        return;
    }
    if (EDPuantajCetvel->currentIndex() < 0) {
        DlgWarning(QStringLiteral("Lütfen Puantaj Cetvelini Seçiniz."));
        FocusIfCan(EDPuantajCetvel);
        return;
    }
    QList<MaterialRow> picked;
    for (int row = 0; row < MMalzemeExcel->rowCount(); ++row) {
        if (!MMalzemeExcel->value(row, kSec).toBool())
            continue;
        // The values fill MaterialRow by position, so they must follow its field order. The rate
        // stays a QVariant, so a Decimal or a null reaches the SQL parameters as loaded.
        picked.append({MMalzemeExcel->value(row, QStringLiteral("KODU")).toString(),
                       MMalzemeExcel->value(row, QStringLiteral("TANIMI")).toString(),
                       MMalzemeExcel->value(row, QStringLiteral("BIRIM")).toString(),
                       MMalzemeExcel->value(row, QStringLiteral("ACIKLAMA")).toString(),
                       MMalzemeExcel->value(row, QStringLiteral("KDV_ORANI"))});
    }
    // The bar is measured anew for the ticked rows: with 10 loaded and 4 ticked its maximum
    // becomes 4, matching one step call per row.
    ProgressBar->setMaximum(std::max(1, int(picked.size())));
    ProgressBar->setValue(0);
    MaterialTransfer transfer;
    transfer.teminTuru = EDTeminTuru->currentData().toInt();
    transfer.kind = EDPuantajCetvel->currentData().toInt();
    // Shows the normal cursor while the question is open and the wait cursor again once it is
    // answered, as the transfer goes on.
    transfer.ask = [](const QString &kodu) {
        SetDefaultCursor();
        const int answer =
            DlgAskYesNoToAll(MaterialOverwriteHeader(kodu), MaterialOverwriteQuestion());
        SetSqlWaitCursor();
        return answer;
    };
    transfer.step = [this] { ProgressBar->setValue(ProgressBar->value() + 1); };
    SetSqlWaitCursor();
    try {
        transfer.run(picked);
    } catch (...) {
        // Rows before the failing one may be stored, so the flag is set here too. The rethrown
        // error reaches the guarded wrapper, which shows it and leaves the form open.
        transferred_ = true;
        SetDefaultCursor();
        throw;
    }
    SetDefaultCursor();
    // Set after a Cancel or with no row written as well: true means a transfer ran, not that the
    // pool changed.
    transferred_ = true;
    accept();
}

// Opens the form modally and returns its flag, not the result of exec(), so the way the window is
// closed makes no difference.
bool ShowMalzemeListesiniExceldenCek()
{
    TFrmMalzemeListesiniExceldenCek *form = OpenFormOnce(frmMalzemeListesiniExceldenCek);
    bool transferred = false;
    try {
        form->exec();
        // Read before FreeFormVar, after which the form must not be used. Both the normal and the
        // throwing path release it.
        transferred = form->transferred();
    } catch (...) {
        FreeFormVar(frmMalzemeListesiniExceldenCek);
        throw;
    }
    FreeFormVar(frmMalzemeListesiniExceldenCek);
    return transferred;
}
