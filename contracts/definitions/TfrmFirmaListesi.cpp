#include "TfrmFirmaListesi.h"

#include "ActionButton.h"
#include "AppError.h"
#include "Dialogs.h"
#include "FirmaStore.h"
#include "FormHelpers.h"
#include "GridExport.h"
#include "SpreadsheetReader.h"
#include "SqlDataSet.h"
#include "SqlDataSetModel.h"
#include "TfrmFirmaKaydi.h"
#include "DbHelpers.h"

#include <QAction>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QPointer<TfrmFirmaListesi> gFrmFirmaListesi;

const QStringList kGridFields = {QStringLiteral("KOD"), QStringLiteral("AD"),
                                 QStringLiteral("ADRES"), QStringLiteral("YETKILI")};
const QStringList kGridTitles = {QStringLiteral("Firma Kodu"), QStringLiteral("Firma Adı"),
                                 QStringLiteral("ADRES"), QStringLiteral("Yetkili Kişi")};

} // namespace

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
    auto *model = SqlDataSetModel::attach(GridFirma, QFirma);
    for (int i = 0; i < kGridFields.size(); ++i)
        model->setColumnTitle(kGridFields[i], kGridTitles[i]);
    LblKayitSayisi = new QLabel(this);
    LblKayitSayisi->setObjectName(QStringLiteral("LblKayitSayisi"));
    LblBos = new QLabel(QStringLiteral("< Tabloda Gösterilecek Kayıt Yok >"), this);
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
    connect(EdAra, &QLineEdit::returnPressed, acAra, &QAction::trigger);
    connect(acYeni, &QAction::triggered, this, [this] { guarded([] { ShowFirmaKaydi(0); }); });
    connect(acDuzelt, &QAction::triggered, this, [this] { guarded([this] { acDuzeltExecute(); }); });
    connect(acSil, &QAction::triggered, this, [this] { guarded([this] { acSilExecute(); }); });
    connect(acSec, &QAction::triggered, this, [this] { acSecExecute(); });
    connect(acExcelAktar, &QAction::triggered, this,
            [this] { guarded([this] { SaveGridAsExcel(*QFirma, *GridFirma, false); }); });
    connect(acExceldenAl, &QAction::triggered, this,
            [this] { guarded([this] { acExceldenAlExecute(); }); });
    connect(GridFirma, &QTableView::doubleClicked, this,
            [this] { (mode_ == 1 ? acSec : acDuzelt)->trigger(); });

    const bool picking = mode_ == 1;
    acSec->setVisible(picking);
    acDuzelt->setVisible(!picking);
    acSil->setVisible(!picking);
    if (!picking) {
        GridFirma->setContextMenuPolicy(Qt::ActionsContextMenu);
        GridFirma->addAction(acExcelAktar);
        GridFirma->addAction(acExceldenAl);
    }

    auto *search = new QHBoxLayout;
    search->addWidget(EdAra, 1);
    search->addWidget(ActionButton(acAra, this));
    auto *buttons = new QHBoxLayout;
    for (QAction *action : {acSec, acYeni, acDuzelt, acSil})
        if (action->isVisible())
            buttons->addWidget(ActionButton(action, this));
    buttons->addStretch();
    buttons->addWidget(ActionButton(acClose, this));
    auto *layout = new QVBoxLayout(clientArea());
    layout->addLayout(search);
    layout->addWidget(GridFirma, 1);
    layout->addWidget(LblBos);
    layout->addWidget(LblKayitSayisi);
    layout->addLayout(buttons);

    OpenChecked(*QFirma);
    for (int column = 0; column < QFirma->fieldCount(); ++column)
        GridFirma->setColumnHidden(
            column, !kGridFields.contains(QFirma->fieldNames().at(column), Qt::CaseInsensitive));
    for (int i = 0; i < kGridFields.size(); ++i) {
        QHeaderView *header = GridFirma->horizontalHeader();
        header->moveSection(header->visualIndex(QFirma->fieldIndex(kGridFields[i])), i);
    }
    GridFirma->horizontalHeader()->setStretchLastSection(true);
    showCount();
}

template <class Action> void TfrmFirmaListesi::guarded(Action action)
{
    try {
        action();
    } catch (const AppError &e) {
        DlgError(e.message());
    }
}

void TfrmFirmaListesi::showCount()
{
    LblKayitSayisi->setText(QString::number(QFirma->recordCount()) + QStringLiteral(" Kayıt"));
    LblBos->setVisible(QFirma->isEmpty());
}

void TfrmFirmaListesi::reopen(int firmaId)
{
    ReopenDataSet(*QFirma);
    if (firmaId > 0)
        QFirma->locate(QStringLiteral("FIRMAID"), firmaId);
    showCount();
}

void TfrmFirmaListesi::acAraExecute()
{
    const QModelIndex focused = GridFirma->currentIndex();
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

void TfrmFirmaListesi::acSilExecute()
{
    if (QFirma->isEmpty())
        return;
    const int firmaId = QFirma->value(QStringLiteral("FIRMAID")).toInt();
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

void TfrmFirmaListesi::acSecExecute()
{
    if (QFirma->isEmpty())
        return;
    gSecilenFirmaID = QFirma->value(QStringLiteral("FIRMAID")).toInt();
    accept();
}

void TfrmFirmaListesi::acExceldenAlExecute()
{
    QFileDialog dialog(this, QStringLiteral("Verilerin Alınacağı Dosyayı Seçiniz"));
    dialog.setObjectName(QStringLiteral("OpenDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(QStringLiteral("Excel Dosyaları (*.xls *.xlsx)"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().first();
    SetSqlWaitCursor();
    QFirma->disableControls();
    try {
        SpreadsheetReader book(path);
        ImportFirms(book.sheet(0));
    } catch (const AppError &e) {
        QFirma->enableControls();
        SetDefaultCursor();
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

void ShowFirmaListesi(int mode)
{
    TfrmFirmaListesi form(mode);
    gFrmFirmaListesi = &form;
    form.exec();
}

TfrmFirmaListesi *OpenFirmaListesi()
{
    return gFrmFirmaListesi.data();
}
