/*
 * A two-page dialog that exports marked contract files to an archive. The first page lists the
 * rows the form was given and lets the user mark them; the second asks for folder, name and
 * description and starts the export. The marks live in MDosya, while rows_ supplies the ids and
 * numbers for the access check, so the two must keep the same row order. start reads both pages,
 * runs ExportArchive in the dialog's own thread and closes the dialog only on success.
 */
#include "TFrmDosyaGonder.h"

#include "ActionButton.h"
#include "AppError.h"
#include "ArchiveExport.h"
#include "ArchiveScreenParts.h"
#include "Dialogs.h"
#include "FileAccessRights.h"
#include "FileListQuery.h"
#include "PathHelpers.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const QString kWorking = QStringLiteral("Gönderme İşlemi Yapılıyor. Lütfen Bekleyiniz...");
const QString kFailed =
    QStringLiteral("Gönderilecek Dosya Yok veya Dosyaların Oluşturulması Sırasında Hata Oluştu.");

} // namespace

TFrmDosyaGonder::TFrmDosyaGonder(const QList<FileListRow> &rows) : rows_(rows)
{
    setObjectName(QStringLiteral("FrmDosyaGonder"));
    LblCapt->setText(QStringLiteral("Dosya Yedeklenmesi"));
    resize(860, 560);
    acClose->setText(QStringLiteral("Kapat"));
    Pages = new QStackedWidget(this);
    // The order of these two calls fixes the page numbers: 0 is the selection and 1 the export, as
    // acIleri, acGeri and start use them.
    Pages->addWidget(buildSelectionPage());
    Pages->addWidget(buildExportPage());
    auto *layout = new QVBoxLayout(clientArea());
    layout->addWidget(Pages, 1);
}

QWidget *TFrmDosyaGonder::buildSelectionPage()
{
    auto *page = new QWidget(this);
    MDosya = NewArchiveFileModel(page);
    // Appending in the order of rows_ is what lets toggleRow and toggleAll use one row number for
    // both the model and rows_.
    for (const FileListRow &row : rows_)
        AppendArchiveFile(*MDosya, row.dosyaId, row.dosyaNo, row.isinAdi,
                          TeminTuruText(row.teminTuru), SozlesmeTipiText(row.sozlesmeTipi));
    GridDosya = NewArchiveFileGrid(MDosya, page);
    connect(GridDosya, &QTableView::doubleClicked, this,
            [this](const QModelIndex &index) { toggleRow(index.row()); });
    LblKayitSayisi = new QLabel(QStringLiteral("%1 Kayıt").arg(rows_.size()), page);
    LblKayitSayisi->setObjectName(QStringLiteral("LblKayitSayisi"));
    BtnTumunuIsaretle = new QPushButton(QStringLiteral("Tümünü İşaretle"), page);
    BtnTumunuIsaretle->setObjectName(QStringLiteral("BtnTumunuIsaretle"));
    connect(BtnTumunuIsaretle, &QPushButton::clicked, this, &TFrmDosyaGonder::toggleAll);
    acIleri = NamedAction(QStringLiteral("acIleri"), QStringLiteral("İleri"), this);
    connect(acIleri, &QAction::triggered, this, [this] { Pages->setCurrentIndex(1); });

    auto *title = NewArchivePageTitle(QStringLiteral("Yedeklenecek Dosyaların Seçimi"), page);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(title);
    layout->addWidget(GridDosya, 1);
    layout->addWidget(LblKayitSayisi);
    auto *buttons = ActionRow({}, {acIleri, acClose}, page);
    buttons->insertWidget(0, BtnTumunuIsaretle);
    layout->addLayout(buttons);
    return page;
}

QWidget *TFrmDosyaGonder::buildExportPage()
{
    auto *page = new QWidget(this);
    EDKlasor = new QLineEdit(page);
    EDKlasor->setObjectName(QStringLiteral("EDKlasor"));
    // The path can only come from the folder picker, not from typing.
    EDKlasor->setReadOnly(true);
    acKlasorSec = NamedAction(QStringLiteral("acKlasorSec"), QStringLiteral("Klasör Seç"), this);
    connect(acKlasorSec, &QAction::triggered, this, [this] {
        // Works on a copy, so the field keeps its old path unless SelectFolder returns true.
        QString folder = EDKlasor->text();
        if (SelectFolder(folder, QStringLiteral("Dosyaların Kaydedileceği Klasör")))
            EDKlasor->setText(folder);
    });
    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(EDKlasor, 1);
    folderRow->addLayout(ActionRow({acKlasorSec}, {}, page));
    EDDosyaAdi = new QLineEdit(page);
    EDDosyaAdi->setObjectName(QStringLiteral("EDDosyaAdi"));
    EDAciklama = new QLineEdit(page);
    EDAciklama->setObjectName(QStringLiteral("EDAciklama"));
    acBaslat = NamedAction(QStringLiteral("acBaslat"),
                           QStringLiteral("Dosya Yedekleme İşlemini Başlat"), this);
    connect(acBaslat, &QAction::triggered, this, &TFrmDosyaGonder::start);
    LblDurum = new QLabel(page);
    LblDurum->setObjectName(QStringLiteral("LblDurum"));
    ProgressBar = NewArchiveProgressBar(page);
    acGeri = NamedAction(QStringLiteral("acGeri"), QStringLiteral("Geri"), this);
    connect(acGeri, &QAction::triggered, this, [this] { Pages->setCurrentIndex(0); });

    auto *title = NewArchivePageTitle(QStringLiteral("Dosya Yedekleme İşlemi"), page);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Dosyaların Kaydedileceği Klasör"), folderRow);
    form->addRow(QStringLiteral("Dosya Adı"), EDDosyaAdi);
    form->addRow(QStringLiteral("Dosya Açıklama"), EDAciklama);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(title);
    layout->addLayout(form);
    layout->addLayout(ActionRow({acBaslat}, {}, page));
    layout->addWidget(LblDurum);
    layout->addWidget(ProgressBar);
    layout->addStretch();
    layout->addLayout(ActionRow({acGeri}, {acClose}, page));
    return page;
}

// Takes the ids from the marks in the model; which rows are selected in the grid plays no part.
QList<int> TFrmDosyaGonder::markedFileIds() const
{
    return MarkedArchiveFileIds(*MDosya);
}

void TFrmDosyaGonder::toggleRow(int row)
{
    // The range test has to come first, because rows_[row] is read for the access check and an
    // invalid index has row -1.
    if (row < 0 || row >= rows_.size() ||
        !FileAccessAllowed(rows_[row].dosyaId, rows_[row].dosyaNo, true))
        return;
    MarkArchiveFile(*MDosya, row, !IsArchiveFileMarked(*MDosya, row));
}

// Marks or unmarks all permitted files according to allMarked_, which follows this button and not
// marks set by double-click. With allMarked_ false and one of three files refused, a click marks
// the other two and changes the caption; the next click unmarks them.
void TFrmDosyaGonder::toggleAll()
{
    bool any = false;
    for (int row = 0; row < MDosya->rowCount(); ++row) {
        // Files the user may not enter are passed over without a word.
        if (!FileAccessAllowed(rows_[row].dosyaId, rows_[row].dosyaNo, false))
            continue;
        MarkArchiveFile(*MDosya, row, !allMarked_);
        any = true;
    }
    // Flipped only after the loop, since each row needs the old value. If every file was refused,
    // any is false and the caption goes on offering to mark.
    allMarked_ = !allMarked_ && any;
    BtnTumunuIsaretle->setText(allMarked_ ? QStringLiteral("Tümünü İptal Et")
                                          : QStringLiteral("Tümünü İşaretle"));
}

// Checks folder, name and marks in that order. Each early return clears the status text, so the
// working message does not stay behind.
void TFrmDosyaGonder::start()
{
    LblDurum->setText(kWorking);
    const QString folder = EDKlasor->text().trimmed();
    const QString name = EDDosyaAdi->text().trimmed();
    // If both are empty, the folder is asked for first and gets the focus.
    if (folder.isEmpty() || name.isEmpty()) {
        WarningBox(folder.isEmpty()
                       ? QStringLiteral("Gönderilecek Dosyaların Kaydedileceği Klasörü Seçiniz.!")
                       : QStringLiteral("Gönderme İşlemi Sonucunda Oluşturulacak Dosyanın Adını "
                                        "Giriniz.!"));
        LblDurum->clear();
        (folder.isEmpty() ? EDKlasor : EDDosyaAdi)->setFocus();
        return;
    }
    const QList<int> ids = markedFileIds();
    if (ids.isEmpty()) {
        WarningBox(QStringLiteral("İşaretli Dosya Yok.\rDosya Gönderilme İşlemin "
                                  "Başlatılabilmesi İçin Dosya İşaretlemelisiniz."));
        // Goes back to the first page, where the missing marks can be set.
        Pages->setCurrentIndex(0);
        DlgError(kFailed);
        LblDurum->clear();
        return;
    }
    ArchiveExportRequest request{
        ids, ArchiveFileName(folder, name, QDateTime::currentDateTime()),
        {name, EDAciklama->text(), ArchiveVersion(QCoreApplication::applicationVersion())},
        objectName()};
    // An earlier failed attempt may have left the bar part of the way.
    ProgressBar->setValue(0);
    try {
        // The export keeps this thread busy, so events are processed at each step to let the bar
        // repaint. User input is held back meanwhile; otherwise a click could start a second
        // export or close the dialog in the middle of this one.
        ExportArchive(request, [this](int done) {
            ProgressBar->setValue(done);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    } catch (const AppError &error) {
        // The dialog stays open with its marks and fields, so the user can try again.
        DlgError(kFailed + QStringLiteral("\n") + error.message());
        LblDurum->clear();
        return;
    }
    LblDurum->setText(QStringLiteral("Gönderme İşlemi Başarıyla Tamamlandı..."));
    InfoBox(QStringLiteral("Dosya Gönderme İşlemi Tamamlandı.\nOluşturulan Dosya : ") +
            request.archivePath);
    // Opens the folder that holds the archive, not the archive itself.
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
    accept();
}

// Blocks until the dialog closes. The form lives on the stack, so marks and entries are gone
// afterwards, and the caller is not told whether an export took place.
void ShowDosyaGonder(const QList<FileListRow> &rows)
{
    TFrmDosyaGonder form(rows);
    form.exec();
}
