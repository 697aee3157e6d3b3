/*
 * Shows the FIRMA rows in a modal list that either manages them or lets one be picked, depending
 * on mode_. The constructor builds the dataset, grid and actions and opens the dataset near its
 * end; the handlers then work on the dataset's current row. QFirma is read-only, so deletes and
 * imports go past it to the table, and reopen() has to run afterwards to show the result. While
 * ShowFirmaListesi() is running, a pointer shared by the two free functions at the end makes the
 * open form reachable from other screens.
 */
#include "TfrmFirmaListesi.h"

#include "ActionButton.h"
#include "AppError.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "EmptyGridText.h"
#include "FileDialogs.h"
#include "FirmaStore.h"
#include "FormHelpers.h"
#include "GridColumns.h"
#include "GridExport.h"
#include "GridFields.h"
#include "SpreadsheetReader.h"
#include "SqlDataSet.h"
#include "SqlDataSetModel.h"
#include "TfrmFirmaKaydi.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A QPointer turns null by itself when the form on ShowFirmaListesi()'s stack is destroyed, so
// nothing has to reset it; a plain pointer would be left dangling.
QPointer<TfrmFirmaListesi> gFrmFirmaListesi;

// Each entry pairs a field name with its column heading, in display order. FIRMAID has no column,
// but SELECT * still fetches it and the handlers read it from the dataset.
const QList<GridField> kGridFields = {{QStringLiteral("KOD"), QStringLiteral("Firma Kodu")},
                                      {QStringLiteral("AD"), QStringLiteral("Firma Adı")},
                                      {QStringLiteral("ADRES"), QStringLiteral("ADRES")},
                                      {QStringLiteral("YETKILI"), QStringLiteral("Yetkili Kişi")}};

} // namespace

// The code only ever compares mode with 1: that value picks a firm, and every other value behaves
// like mode 0.
TfrmFirmaListesi::TfrmFirmaListesi(int mode) : mode_(mode)
{
    setObjectName(QStringLiteral("frmFirmaListesi"));
    setWindowTitle(QStringLiteral("Firma Listesi"));
    LblCapt->setText(windowTitle());
    resize(820, 520);

    QFirma = new SqlDataSet(QStringLiteral("SELECT * FROM FIRMA ORDER BY KOD"), this);
    QFirma->setObjectName(QStringLiteral("QFirma"));
    QFirma->setReadOnly(true);

    EdAra = new QLineEdit(this);
    EdAra->setObjectName(QStringLiteral("EdAra"));
    GridFirma = new QTableView(this);
    GridFirma->setObjectName(QStringLiteral("GridFirma"));
    GridFirma->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridFirma->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SqlDataSetModel::attach(GridFirma, QFirma);
    LblKayitSayisi = new QLabel(this);
    LblKayitSayisi->setObjectName(QStringLiteral("LblKayitSayisi"));
    LblBos = new QLabel(EmptyGridText(), this);
    LblBos->setObjectName(QStringLiteral("LblBos"));
    LblBos->setAlignment(Qt::AlignCenter);

    acAra = NamedAction(QStringLiteral("acAra"), QStringLiteral("Ara"), this);
    acYeni = NamedAction(QStringLiteral("acYeni"), QStringLiteral("&Yeni"), this);
    acDuzelt = NamedAction(QStringLiteral("acDuzelt"), QStringLiteral("&Düzelt"), this);
    acSil = NamedAction(QStringLiteral("acSil"), QStringLiteral("Sil"), this);
    acSec = NamedAction(QStringLiteral("acSec"), QStringLiteral("Seç"), this);
    acExcelAktar = NamedAction(QStringLiteral("acExcelAktar"), QStringLiteral("Excel'e Aktar"), this);
    acExceldenAl = NamedAction(QStringLiteral("acExceldenAl"), QStringLiteral("Excelden Al"), this);
    acClose->setText(QStringLiteral("Kapat"));
    connect(acAra, &QAction::triggered, this, [this] { acAraExecute(); });
    // Enter goes through the action, so the key and the search button run the same code.
    connect(EdAra, &QLineEdit::returnPressed, acAra, &QAction::trigger);
    // A new record passes 0 where acDuzeltExecute() passes the FIRMAID of the current row.
    connect(acYeni, &QAction::triggered, this, [this] { guarded([] { ShowFirmaKaydi(0); }); });
    connect(acDuzelt, &QAction::triggered, this, [this] { guarded([this] { acDuzeltExecute(); }); });
    connect(acSil, &QAction::triggered, this, [this] { guarded([this] { acSilExecute(); }); });
    connect(acSec, &QAction::triggered, this, [this] { acSecExecute(); });
    connect(acExcelAktar, &QAction::triggered, this,
            [this] { guarded([this] { SaveGridAsExcel(*QFirma, *GridFirma, false); }); });
    connect(acExceldenAl, &QAction::triggered, this,
            [this] { guarded([this] { acExceldenAlExecute(); }); });
    // A double click triggers whichever action is visible in the current mode: acSec when mode_ is
    // 1, acDuzelt otherwise.
    connect(GridFirma, &QTableView::doubleClicked, this,
            [this] { (mode_ == 1 ? acSec : acDuzelt)->trigger(); });

    // Picking hides edit and delete but leaves acYeni visible, so a firm that is not listed yet
    // can be added on the way.
    const bool picking = mode_ == 1;
    acSec->setVisible(picking);
    acDuzelt->setVisible(!picking);
    acSil->setVisible(!picking);
    // The two Excel actions have no button; the grid's context menu, set up only when managing, is
    // how the user reaches them.
    if (!picking) {
        GridFirma->setContextMenuPolicy(Qt::ActionsContextMenu);
        GridFirma->addAction(acExcelAktar);
        GridFirma->addAction(acExceldenAl);
    }

    auto *search = new QHBoxLayout;
    search->addWidget(EdAra, 1);
    search->addWidget(ActionButton(acAra, this));
    auto *buttons = ActionRow({acSec, acYeni, acDuzelt, acSil}, {acClose}, this);
    auto *layout = new QVBoxLayout(clientArea());
    layout->addLayout(search);
    layout->addWidget(GridFirma, 1);
    layout->addWidget(LblBos);
    layout->addWidget(LblKayitSayisi);
    layout->addLayout(buttons);

    // showCount() reads the number of rows, so it has to come after the open.
    OpenChecked(*QFirma);
    ShowOnlyFields(GridFirma, kGridFields, FieldOrder::AsListed);
    FitGridColumns(GridFirma);
    showCount();
}

// Runs any callable that takes no arguments and turns an AppError into an error dialog, so that it
// does not escape from the slot. Other exception types pass through.
template <class Action> void TfrmFirmaListesi::guarded(Action action)
{
    try {
        action();
    } catch (const AppError &e) {
        DlgError(e.message());
    }
}

// Nothing calls this automatically: it has to follow every open or reopen, or the count goes
// stale. With no rows it writes "0 Kayıt" and shows LblBos; with three it writes "3 Kayıt" and
// hides it.
void TfrmFirmaListesi::showCount()
{
    LblKayitSayisi->setText(QString::number(QFirma->recordCount()) + QStringLiteral(" Kayıt"));
    LblBos->setVisible(QFirma->isEmpty());
}

// Runs the query again and then looks for the given firm by its id. The default 0 skips the
// search, as after a delete or an import, where there is no particular firm to return to.
void TfrmFirmaListesi::reopen(int firmaId)
{
    ReopenDataSet(*QFirma);
    if (firmaId > 0)
        QFirma->locate(QStringLiteral("FIRMAID"), firmaId);
    showCount();
}

// Moves to a matching row instead of filtering, so the list stays complete. The focused column's
// field is passed along as a hint for the search, or an empty string when no cell is focused. A
// negative result means no match and leaves both the row and the focus alone.
void TfrmFirmaListesi::acAraExecute()
{
    const QModelIndex focused = GridFirma->currentIndex();
    // The index holds the model's column, which does not change with the display order, so it is
    // looked up in the dataset's own field names and not in kGridFields.
    const QString focusedField =
        focused.isValid() ? QFirma->fieldNames().at(focused.column()) : QString();
    const int row = FindFirmRow(*QFirma, EdAra->text(), focusedField);
    if (row < 0)
        return;
    QFirma->moveTo(row);
    GridFirma->setFocus();
}

void TfrmFirmaListesi::acDuzeltExecute()
{
    if (QFirma->isEmpty())
        return;
    ShowFirmaKaydi(QFirma->value(QStringLiteral("FIRMAID")).toInt());
}

// The checks run from cheapest to final: an empty list, then files that still refer to the firm,
// then the question. An AppError from the delete ends up in guarded(), and the reopen is skipped.
void TfrmFirmaListesi::acSilExecute()
{
    if (QFirma->isEmpty())
        return;
    const int firmaId = QFirma->value(QStringLiteral("FIRMAID")).toInt();
    // A single file is enough to refuse, and it is checked before asking so that the user never
    // confirms a delete that cannot go ahead.
    if (FirmFileCount(firmaId) > 0) {
        DlgInfo(QStringLiteral("İlgili Firmaya Ait Dosya Mevcuttur..!\rSilmek istiyorsanız, "
                               "öncelikle dosya bilgilerinden seçili firma ilişkisini "
                               "kaldırmanız gerekmektedir."));
        return;
    }
    if (DlgAsk(QStringLiteral("Kayıt Silme İşlemi"),
               QStringLiteral("Seçili Firma Bilgisi Silinecek.\nBu silme işlemi geri alınamaz, "
                              "ONAYLIYOR MUSUNUZ ?"))
        != mrYes)
        return;
    DeleteFirm(firmaId);
    reopen();
}

// The choice is stored before the form closes, because ShowFirmaListesi() does not pass on the
// dialog's result. Closing without a choice leaves gSecilenFirmaID at its earlier value.
void TfrmFirmaListesi::acSecExecute()
{
    if (QFirma->isEmpty())
        return;
    gSecilenFirmaID = QFirma->value(QStringLiteral("FIRMAID")).toInt();
    accept();
}

// Handles AppError itself although guarded() would also catch it, because the controls and the
// cursor have to be restored before the message appears.
void TfrmFirmaListesi::acExceldenAlExecute()
{
    const QString path =
        ChooseSpreadsheetToImport(QStringLiteral("Verilerin Alınacağı Dosyayı Seçiniz"));
    if (path.isEmpty())
        return;
    // From here on both ways out, the catch block and the normal end, must enable the controls and
    // reset the cursor again.
    SetSqlWaitCursor();
    QFirma->disableControls();
    try {
        SpreadsheetReader book(path);
        ImportFirms(book.sheet(0));
    } catch (const AppError &e) {
        QFirma->enableControls();
        SetDefaultCursor();
        // The list is read again after a failure too, so it shows what the table holds now,
        // whatever the import got done before it stopped.
        reopen();
        DlgWarning(QStringLiteral("Excelden Alma İşlemi Yapılamadı..! Lütfen Dökümanı Kontrol "
                                  "Ediniz.\rHata Mesajı: ")
                   + e.message());
        return;
    }
    QFirma->enableControls();
    SetDefaultCursor();
    reopen();
}

// The pointer is set before exec() because that call blocks until the form closes, and other
// screens look for the list during that time.
void ShowFirmaListesi(int mode)
{
    TfrmFirmaListesi form(mode);
    gFrmFirmaListesi = &form;
    form.exec();
}

// Returns null when no list is open, so the caller has to test the result.
TfrmFirmaListesi *OpenFirmaListesi()
{
    return gFrmFirmaListesi.data();
}
