/*
 * Takes the user through loading files from a transfer archive on two stacked pages: picking the
 * archive, then marking its files. openArchive() reads the archive into source_, which the later
 * steps share, and fills MDosya from it; acIleri stays disabled until that has worked. start() has
 * the marked files split into taken and refused, imports the taken ones and keeps the refused ones
 * in mAcilamayanDosyalar for a list the user may open. The form runs as its own modal window or as
 * a page of another, and imported() tells the outcome.
 */
#include "TFrmDosyaYukle.h"

#include "ActionButton.h"
#include "AppError.h"
#include "ArchiveImport.h"
#include "ArchiveScreenParts.h"
#include "Dialogs.h"
#include "FileDialogs.h"
#include "FileListQuery.h"
#include "FrmUyari.h"
#include "MemTable.h"
#include "Permissions.h"
#include "Session.h"

#include <QAction>
#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

constexpr int kPermissionNewFile = 2;

const QString kReading = QStringLiteral("Dosya Okuma İşlemi Devam Ediyor. Lütfen Bekleyiniz...");
const QString kCopying = QStringLiteral("Dosya Yükleme İşlemi Devam Ediyor. Lütfen Bekleyiniz...");
const QString kReadFailed =
    QStringLiteral("Yüklenecek Dosya Yok veya Dosyaların Okunması Sırasında Hata Oluştu.");

// Kinds 1 and 3 share one text. Any other value, including the 0 that toInt() gives for a missing
// field, yields an empty cell.
QString ArchiveTeminTuruText(int kind)
{
    switch (kind) {
    case 1:
    case 3:
        return QStringLiteral("4D İşçi ve Hizmet Alım");
    case 2:
        return QStringLiteral("Mal Alımı");
    default:
        return {};
    }
}

} // namespace

TFrmDosyaYukle::TFrmDosyaYukle()
{
    setObjectName(QStringLiteral("FrmDosyaYukle"));
    LblCapt->setText(QStringLiteral("Dosya Yükle"));
    acClose->setText(QStringLiteral("Kapat"));
    resize(860, 560);
    mAcilamayanDosyalar =
        new MemTable({QStringLiteral("DOSYA_NO"), QStringLiteral("ISIN_ADI")}, this);
    Pages = new QStackedWidget(this);
    Pages->setObjectName(QStringLiteral("Pages"));
    // The order of these two calls fixes the page numbers: acIleri goes to index 1 and acGeri back
    // to index 0.
    Pages->addWidget(buildArchivePage());
    Pages->addWidget(buildSelectionPage());
    auto *layout = new QVBoxLayout(clientArea());
    layout->addWidget(Pages, 1);
}

// Defined here, where ArchiveImport.h is included: the header only forward-declares
// ArchiveImportSource, and unique_ptr needs the complete type to delete it.
TFrmDosyaYukle::~TFrmDosyaYukle() = default;

QWidget *TFrmDosyaYukle::buildArchivePage()
{
    auto *page = new QWidget(this);
    EDDosya = new QLineEdit(page);
    EDDosya->setObjectName(QStringLiteral("EDDosya"));
    EDDosya->setReadOnly(true);
    // The box is read-only, so key presses cannot edit it; the filter lets some of them clear the
    // chosen archive instead.
    EDDosya->installEventFilter(this);
    acDosyaSec = NamedAction(QStringLiteral("acDosyaSec"), QStringLiteral("Dosya Seç"), this);
    connect(acDosyaSec, &QAction::triggered, this, [this] {
        const QString path = ChooseOpenFile(QStringLiteral("Yüklenecek Dosyayı Seçiniz"),
                                            QStringLiteral("Veldan Yedek Dosyaları (*.iydk)"));
        if (!path.isEmpty())
            openArchive(path);
    });
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(EDDosya, 1);
    fileRow->addLayout(ActionRow({acDosyaSec}, {}, page));
    EDDosyaAdi = new QLineEdit(page);
    EDDosyaAdi->setObjectName(QStringLiteral("EDDosyaAdi"));
    EDDosyaAdi->setReadOnly(true);
    EDAciklama = new QLineEdit(page);
    EDAciklama->setObjectName(QStringLiteral("EDAciklama"));
    EDAciklama->setReadOnly(true);
    acIleri = NamedAction(QStringLiteral("acIleri"), QStringLiteral("İleri"), this);
    acIleri->setEnabled(false);
    connect(acIleri, &QAction::triggered, this, [this] { Pages->setCurrentIndex(1); });

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Yüklenecek Dosyayı Seçiniz"), fileRow);
    form->addRow(QStringLiteral("Dosya Adı"), EDDosyaAdi);
    form->addRow(QStringLiteral("Dosya Açıklama"), EDAciklama);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(NewArchivePageTitle(QStringLiteral("Yüklenecek Dosya Seçimi"), page));
    layout->addLayout(form);
    layout->addStretch();
    layout->addLayout(ActionRow({}, {acIleri, acClose}, page));
    return page;
}

QWidget *TFrmDosyaYukle::buildSelectionPage()
{
    auto *page = new QWidget(this);
    MDosya = NewArchiveFileModel(page);
    GridDosya = NewArchiveFileGrid(MDosya, page);
    connect(GridDosya, &QTableView::doubleClicked, this,
            [this](const QModelIndex &index) { toggleRow(index.row()); });
    LblKayitSayisi = new QLabel(QStringLiteral("0 Kayıt"), page);
    LblKayitSayisi->setObjectName(QStringLiteral("LblKayitSayisi"));
    BtnTumunuIsaretle = new QPushButton(QStringLiteral("Tümünü İşaretle"), page);
    BtnTumunuIsaretle->setObjectName(QStringLiteral("BtnTumunuIsaretle"));
    connect(BtnTumunuIsaretle, &QPushButton::clicked, this, &TFrmDosyaYukle::toggleAll);
    acBaslat = NamedAction(QStringLiteral("acBaslat"),
                           QStringLiteral("Dosya Yükleme İşlemini Başlat"), this);
    connect(acBaslat, &QAction::triggered, this, &TFrmDosyaYukle::start);
    acGeri = NamedAction(QStringLiteral("acGeri"), QStringLiteral("Geri"), this);
    connect(acGeri, &QAction::triggered, this, [this] { Pages->setCurrentIndex(0); });
    LblDurum = new QLabel(page);
    LblDurum->setObjectName(QStringLiteral("LblDurum"));
    ProgressBar = NewArchiveProgressBar(page);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(NewArchivePageTitle(QStringLiteral("Yüklenecek Dosyaların Seçimi"), page));
    layout->addWidget(GridDosya, 1);
    layout->addWidget(LblKayitSayisi);
    auto *marks = ActionRow({acBaslat}, {}, page);
    marks->insertWidget(0, BtnTumunuIsaretle);
    layout->addLayout(marks);
    layout->addWidget(LblDurum);
    layout->addWidget(ProgressBar);
    layout->addLayout(ActionRow({acGeri}, {acClose}, page));
    return page;
}

// Space, Delete and Backspace in the archive box drop the whole archive, not just the shown path.
// Returning true stops the key there; other events go on to the base class.
bool TFrmDosyaYukle::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == EDDosya && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Space || key == Qt::Key_Delete || key == Qt::Key_Backspace) {
            clearArchive();
            return true;
        }
    }
    return TFormDxSkinModal1::eventFilter(watched, event);
}

// Goes back to the state without an archive. With source_ empty start() returns at once, and with
// acIleri disabled the first page no longer leads to the selection page.
void TFrmDosyaYukle::clearArchive()
{
    acIleri->setEnabled(false);
    EDDosya->clear();
    EDDosyaAdi->clear();
    EDAciklama->clear();
    MDosya->removeRows(0, MDosya->rowCount());
    LblKayitSayisi->setText(QStringLiteral("0 Kayıt"));
    source_.reset();
}

void TFrmDosyaYukle::openArchive(const QString &path)
{
    // Clearing comes first so that a refused or unreadable archive cannot leave the previous one's
    // files and source_ in place. After such a failure the box still shows the new path, but
    // acIleri stays disabled.
    clearArchive();
    if (path.isEmpty())
        return;
    EDDosya->setText(path);
    // The archive's rights name another database's users: only those who may
    // open new files may load files from outside.
    if (!CheckPermission(kPermissionNewFile, false)) {
        DlgError(PermissionDeniedText());
        return;
    }
    try {
        // source_ is assigned only if the constructor succeeds; when it throws AppError the
        // pointer stays empty, as clearArchive() left it.
        source_ = std::make_unique<ArchiveImportSource>(path);
    } catch (const AppError &error) {
        DlgError(error.message());
        return;
    }
    EDDosyaAdi->setText(source_->info().name);
    EDAciklama->setText(source_->info().description);
    for (const QVariantMap &file : source_->files().rows) {
        AppendArchiveFile(*MDosya, file.value(QStringLiteral("DOSYA_ID")).toInt(),
                          file.value(QStringLiteral("DOSYA_NO")).toString(),
                          file.value(QStringLiteral("ISIN_ADI")).toString(),
                          ArchiveTeminTuruText(file.value(QStringLiteral("TEMIN_TURU")).toInt()),
                          SozlesmeTipiText(file.value(QStringLiteral("SOZLESME_TIPI")).toInt()));
    }
    GridDosya->resizeColumnsToContents();
    LblKayitSayisi->setText(QStringLiteral("%1 Kayıt").arg(MDosya->rowCount()));
    acIleri->setEnabled(true);
}

void TFrmDosyaYukle::toggleRow(int row)
{
    MarkArchiveFile(*MDosya, row, !IsArchiveFileMarked(*MDosya, row));
}

// Follows its own flag, not the state of the rows. With three rows, one of them marked by hand,
// the first press marks all three and the second unmarks all three.
void TFrmDosyaYukle::toggleAll()
{
    allMarked_ = !allMarked_;
    for (int row = 0; row < MDosya->rowCount(); ++row)
        MarkArchiveFile(*MDosya, row, allMarked_);
    BtnTumunuIsaretle->setText(allMarked_ ? QStringLiteral("Tümünü İptal Et")
                                          : QStringLiteral("Tümünü İşaretle"));
}

// Asks nothing when no file was refused, so callers need not check first. Relies on start() having
// refilled the table for the current run.
void TFrmDosyaYukle::offerRefusedList(const QString &question)
{
    if (mAcilamayanDosyalar->rowCount() > 0 && AskYesNo(question))
        ShowUyariListesi(TfrmUyari::AcilamayanDosya, *mAcilamayanDosyalar);
}

void TFrmDosyaYukle::start()
{
    if (!source_)
        return;
    // Checked here as well as in openArchive(), so this public method refuses by itself whichever
    // way it is called.
    if (!CheckPermission(kPermissionNewFile, false)) {
        DlgError(PermissionDeniedText());
        return;
    }
    LblDurum->setText(kReading);
    const ArchiveFileChoice choice =
        ChooseArchiveFiles(source_->files(), source_->rights(), MarkedArchiveFileIds(*MDosya),
                           gUserID, gUserBirimID, gYetkiTipi == 1);
    // Emptied on every run, or a second attempt would list the files refused in the first one as
    // well.
    mAcilamayanDosyalar->clear();
    for (const QVariantMap &file : choice.refused)
        mAcilamayanDosyalar->appendRow(file);
    // Both lists empty means nothing was marked; only refused files means the user lacks the
    // rights. Of five marked files with two refused, three are taken and the import goes on, with
    // the refused list offered afterwards. With all five refused it stops here.
    if (choice.taken.isEmpty()) {
        if (choice.refused.isEmpty())
            WarningBox(QStringLiteral("İşaretli Dosya Yok.\rDosya Yükleme İşlemin Başlatılabilmesi "
                                      "İçin Dosya İşaretlemelisiniz."));
        else
            offerRefusedList(QStringLiteral("Seçili dosyalarda yetkiniz olmadığı için yedekler "
                                            "açılamamıştır.\rAçılamayan dosya listesini görmek "
                                            "ister misiniz?"));
        LblDurum->clear();
        return;
    }
    const QString someRefused = QStringLiteral(
        "Bazı dosyalarda yetkiniz olmadığı için yedek açılamamıştır.\rAçılamayan dosya listesini "
        "görmek ister misiniz?");
    ProgressBar->setValue(0);
    try {
        // With gYetkiTipi 1 the import is given gBirimID, otherwise gUserBirimID, whereas the
        // choice above is made with gUserBirimID in both cases.
        ImportArchive(*source_, choice.taken, gUserID, gYetkiTipi == 1 ? gBirimID : gUserBirimID,
                      [this](int done) {
                          ProgressBar->setValue(done);
                          // A full bar marks the end of the reading stage, so the label changes
                          // from reading to copying at that point.
                          if (done == ProgressBar->maximum())
                              LblDurum->setText(kCopying);
                          // Repaints the bar and label while the import blocks the event loop.
                          // User input is held back, so a click cannot start a second import or
                          // close the form in the middle of this one.
                          QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                      });
    } catch (const AppError &error) {
        // The cause is shown first, then the offer of the refused list, then the general failure
        // text. The form stays open and source_ is kept, so the user can try again with other
        // marks.
        DlgError(error.message());
        offerRefusedList(someRefused);
        DlgError(kReadFailed);
        LblDurum->clear();
        return;
    }
    offerRefusedList(someRefused);
    LblDurum->setText(QStringLiteral("Yükleme İşlemi Başarıyla Tamamlandı..."));
    InfoBox(QStringLiteral("Yükleme İşlemi Başarıyla Tamamlandı..."));
    // Must be set before accept(): that emits finished, and the handler connected in
    // DockedDosyaYukle reads imported() at that moment.
    imported_ = true;
    source_.reset();
    accept();
}

bool ShowDosyaYukle()
{
    TFrmDosyaYukle form;
    form.exec();
    return form.imported();
}

// The caller owns the flag and must keep it alive until the form has finished. It is written on
// finished however the form was closed, so a cancelled import reports false. Qt::Widget makes the
// form an embedded child instead of a window of its own.
QDialog *DockedDosyaYukle(QWidget *parent, bool *imported)
{
    auto *form = new TFrmDosyaYukle;
    form->setParent(parent, Qt::Widget);
    QObject::connect(form, &QDialog::finished, form,
                     [form, imported] { *imported = form->imported(); });
    return form;
}
