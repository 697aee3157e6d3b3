/*
 * Prepares a database test for the form gallery: it sets the session's user and unit, then stores
 * one firm, a union, a service file, a goods file and some pool items. The new ids go back in a
 * GallerySample, from which the screens are built. The service file is left active at the end, so
 * a screen that needs another file must open it itself.
 */
#pragma once

#include "ContractFileRecord.h"
#include "DataModuleTest.h"
#include "GalleryScreens.h"
#include "Session.h"
#include "SessionSettings.h"

#include <QApplication>

// Lets the screens lay themselves out and run what they posted.
inline void settle()
{
    // Handling one event may post the next, such as a layout after a resize, so one pass is not
    // enough. Five rounds give such chains time to run out, and the fixed count ends the wait even
    // if a screen keeps posting.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QApplication::processEvents();
    }
}

class Gallery : public DataModuleTest
{
protected:
    GallerySample makeSample()
    {
        // The session values come first, since the save functions called below run in that
        // session.
        gUserID = 1;
        gYetkiTipi = 1;
        gSahibi = 0;
        gUserBirimID = 1;
        gBirimID = 1;
        LoadDecimalSettings();
        GallerySample sample;
        sample.firm =
            scalar(QStringLiteral(
                       "INSERT INTO FIRMA (KOD, AD, YETKILI, TURU, ADRES, TEL1, VERGI_NO) VALUES "
                       "('F001', 'Anadolu Temizlik Gıda İnşaat Sanayi ve Ticaret Limited Şirketi', "
                       "'Ayşe Yılmaz', 0, 'Çankaya Mah. Öğretmenler Cad. No: 12 Ankara', "
                       "'0312 555 12 12', '1234567890') RETURNING FIRMAID"))
                .toInt();
        sample.unionId =
            scalar(
                QStringLiteral("INSERT INTO SENDIKA_TANIMLARI (YIL, SIRA_NO, SENDIKA, ORAN_TUTAR) "
                               "VALUES (2024, 1, 'Genel Hizmet İşçileri Sendikası', '1') "
                               "RETURNING ID"))
                .toInt();
        ContractFileValues service = NewContractFileDefaults();
        // The kind is set before the presets are applied, because ApplyServicePresets gets the
        // record itself and works on what it already holds.
        service.teminTuru = 3;
        ApplyServicePresets(service);
        service.dosyaNo = QStringLiteral("2024/17");
        service.isinAdi = QStringLiteral("Şehir Hastanesi Temizlik Hizmeti Alımı");
        service.ihaleIlanTarihi = QDate(2023, 11, 1);
        service.ihaleTarihi = QDate(2023, 12, 1);
        service.ihaleKararTarihi = QDate(2023, 12, 5);
        service.sozlesmeTarihi = QDate(2024, 1, 10);
        service.sozlesmeBedeli = Decimal::parse(u"1234567.89");
        service.teslimTarihi = QDate(2024, 1, 12);
        service.iseBaslamaTarihi = QDate(2024, 1, 15);
        service.isinSuresi = 12;
        service.sureBirimi = QStringLiteral("Ay");
        // The last day of work, not the day after: 12 months from 15 January 2024 end on 14
        // January 2025. The goods file follows the same rule, six months from 15 March ending on
        // 14 September.
        service.isBitisTarihi = QDate(2025, 1, 14);
        service.firmaId = sample.firm;
        service.yukleniciUnvani =
            QStringLiteral("Anadolu Temizlik Gıda İnşaat Sanayi ve Ticaret Limited Şirketi");
        service.tisVar = false;
        sample.serviceFile = SaveContractFile(service, {});
        ContractFileValues goods = NewContractFileDefaults();
        goods.teminTuru = 2;
        goods.dosyaNo = QStringLiteral("2024/18");
        goods.isinAdi = QStringLiteral("Akaryakıt Alımı");
        goods.ihaleIlanTarihi = QDate(2024, 2, 1);
        goods.ihaleTarihi = QDate(2024, 3, 1);
        goods.sozlesmeTarihi = QDate(2024, 3, 10);
        goods.sozlesmeBedeli = Decimal::parse(u"250000.5");
        goods.iseBaslamaTarihi = QDate(2024, 3, 15);
        goods.isinSuresi = 6;
        goods.sureBirimi = QStringLiteral("Ay");
        goods.isBitisTarihi = QDate(2024, 9, 14);
        goods.firmaId = sample.firm;
        goods.yukleniciUnvani = service.yukleniciUnvani;
        goods.tisVar = false;
        sample.goodsFile = SaveContractFile(goods, {});
        sql(QStringLiteral("INSERT INTO POZ (TEMIN_TURU, PUANTAJ_CETVEL_ID, KODU, TANIMI, BIRIM, KDV_ORANI) "
                           "VALUES (2, 11, 'MLZ-001', 'A4 Fotokopi Kağıdı 80 gr', 'Paket', 20), "
                           "(2, 11, 'MLZ-002', 'Toner Kartuşu Siyah', 'Adet', 18), "
                           "(1, 5, 'HZM-001', 'Cadde Süpürme', 'm²', 20)"));
        // The payment screens work on the active file.
        dm->OpenDosya(sample.serviceFile);
        return sample;
    }
};
