#include "GalleryScreens.h"

#include "BirimStore.h"
#include "FirmaStore.h"
#include "SqlDataSet.h"
#include "TFrmBirim.h"
#include "TFrmBirimKaydi.h"
#include "TFrmDosyaKaydi.h"
#include "TFrmDosyaListesi.h"
#include "TFrmGorevlilerHavuzu.h"
#include "TFrmKullanici.h"
#include "TFrmResmiTatil.h"
#include "TFrmResmiTatilKaydi.h"
#include "TFrmTisSendikalYardimlar.h"
#include "TfrmFirmaKaydi.h"
#include "TfrmFirmaListesi.h"
#include "TfrmIsyeriBilgileri.h"
#include "TfrmSendikaTanimlari.h"
#include "TfrmTanimlar.h"

#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>

GalleryScreen WithPages(GalleryScreen screen, const QString &pageWidget)
{
    screen.pageCount = [pageWidget](QWidget *form) {
        if (auto *tabs = form->findChild<QTabWidget *>(pageWidget))
            return tabs->count();
        if (auto *stack = form->findChild<QStackedWidget *>(pageWidget))
            return stack->count();
        return 1;
    };
    screen.showPage = [pageWidget](QWidget *form, int page) {
        if (auto *tabs = form->findChild<QTabWidget *>(pageWidget))
            tabs->setCurrentIndex(page);
        else if (auto *stack = form->findChild<QStackedWidget *>(pageWidget))
            stack->setCurrentIndex(page);
    };
    return screen;
}

namespace {

// The record's pages follow its own page rules when they come up.
GalleryScreen contractRecord(const QString &name, int GallerySample::*file)
{
    GalleryScreen screen{name,
                         [file](const GallerySample &sample) -> QWidget * {
                             return new TFrmDosyaKaydi(sample.*file);
                         },
                         {},
                         {}};
    screen.pageCount = [](QWidget *form) { return static_cast<TFrmDosyaKaydi *>(form)->PC->count(); };
    screen.showPage = [](QWidget *form, int page) {
        auto *record = static_cast<TFrmDosyaKaydi *>(form);
        record->PC->setCurrentIndex(page);
        record->PCChange();
    };
    return screen;
}

// A new service file before its union is chosen: the first page says so.
QWidget *newServiceRecord()
{
    auto *record = new TFrmDosyaKaydi(0);
    record->findChild<QPushButton *>(QStringLiteral("Btn4D"))->click();
    return record;
}

// The holiday record edits a row of the list's own query.
QWidget *holidayRecord()
{
    auto *list = new TFrmResmiTatil;
    auto *record = new TFrmResmiTatilKaydi(*list->findChild<SqlDataSet *>(), false);
    QObject::connect(record, &QObject::destroyed, list, &QObject::deleteLater);
    return record;
}

} // namespace

QList<GalleryScreen> GalleryScreens()
{
    return {
        contractRecord(QStringLiteral("Dosya Kaydı (hizmet)"), &GallerySample::serviceFile),
        contractRecord(QStringLiteral("Dosya Kaydı (mal alımı)"), &GallerySample::goodsFile),
        {QStringLiteral("Yeni Dosya (hizmet)"), [](const GallerySample &) { return newServiceRecord(); }},
        {QStringLiteral("Dosya Yöneticisi"),
         [](const GallerySample &) -> QWidget * {
             auto *list = new TFrmDosyaListesi(1);
             list->OpenData();
             return list;
         }},
        {QStringLiteral("Firma Listesi"),
         [](const GallerySample &) -> QWidget * { return new TfrmFirmaListesi(0); }},
        WithPages({QStringLiteral("Firma Kaydı"),
                   [](const GallerySample &sample) -> QWidget * {
                       return new TfrmFirmaKaydi(ReadFirm(sample.firm));
                   }},
                  QStringLiteral("PageControl")),
        {QStringLiteral("Resmi Tatil Günleri"),
         [](const GallerySample &) -> QWidget * { return new TFrmResmiTatil; }},
        {QStringLiteral("Resmi Tatil Kaydı"), [](const GallerySample &) { return holidayRecord(); }},
        {QStringLiteral("Birim Tanımları"),
         [](const GallerySample &) -> QWidget * { return new TFrmBirim; }},
        {QStringLiteral("Birim Kaydı"),
         [](const GallerySample &sample) -> QWidget * {
             return new TFrmBirimKaydi(ReadUnit(sample.unit), std::nullopt);
         }},
        WithPages({QStringLiteral("Tanımlar"),
                   [](const GallerySample &) -> QWidget * { return new TfrmTanimlar(0); }},
                  QStringLiteral("PageControl")),
        {QStringLiteral("Görevliler Havuzu"),
         [](const GallerySample &) -> QWidget * { return new TFrmGorevlilerHavuzu; }},
        {QStringLiteral("İşyeri Bilgileri"),
         [](const GallerySample &) -> QWidget * { return new TfrmIsyeriBilgileri; }},
        {QStringLiteral("Sendika Tanımları"),
         [](const GallerySample &) -> QWidget * { return new TfrmSendikaTanimlari(false); }},
        {QStringLiteral("TİS Sendikal Yardımlar"),
         [](const GallerySample &) -> QWidget * { return new TFrmTisSendikalYardimlar(false, 0); }},
        {QStringLiteral("Kullanıcı Tanımları"),
         [](const GallerySample &) -> QWidget * { return new TFrmKullanici; }},
    };
}
