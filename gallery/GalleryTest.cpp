#include "ContractFileRecord.h"
#include "DataModuleTest.h"
#include "GalleryScreens.h"
#include "GridColumns.h"
#include "ScriptedDialogs.h"
#include "Session.h"
#include "SessionSettings.h"
#include "TurkishText.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTableView>
#include <QTextStream>

// Run as "veldan-gallery OUTDIR": every screen of the gallery and each of its
// pages is opened on a small sample at 1280x800, pictured into OUTDIR with an
// index, and every shown grid title is checked against its column.

namespace {

const QSize ScreenSize(1280, 800);

QString outputFolder()
{
    const QStringList arguments = QCoreApplication::arguments();
    for (int i = 1; i < arguments.size(); ++i)
        if (!arguments[i].startsWith(QLatin1String("--")))
            return arguments[i];
    return {};
}

// File names stay plain ASCII whatever the screen is called.
QString fileStem(int number, const QString &name)
{
    QString stem;
    for (QChar ch : TrToAscii(name)) {
        if (ch.isLetterOrNumber() && ch.unicode() < 128)
            stem += ch;
        else if (!stem.endsWith(QLatin1Char('-')))
            stem += QLatin1Char('-');
    }
    while (stem.endsWith(QLatin1Char('-')))
        stem.chop(1);
    return QStringLiteral("%1-%2").arg(number, 2, 10, QLatin1Char('0')).arg(stem);
}

// Every screen types dates and numbers in the shared editors (DateEdit,
// AmountEdit): a spin or date-time box of Qt's own takes "05.05.2026" as
// 5052026 and its calendar opens in English.
QStringList BareEditors(const QWidget *form)
{
    QStringList bare;
    for (const QAbstractSpinBox *box : form->findChildren<QAbstractSpinBox *>())
        bare << QStringLiteral("%1 (%2)").arg(box->objectName(),
                                              QString::fromLatin1(box->metaObject()->className()));
    return bare;
}

void settle()
{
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
        sample.unionId = scalar(QStringLiteral(
                                    "INSERT INTO SENDIKA_TANIMLARI (YIL, SIRA_NO, SENDIKA, ORAN_TUTAR) "
                                    "VALUES (2024, 1, 'Genel Hizmet İşçileri Sendikası', '1') "
                                    "RETURNING ID"))
                             .toInt();
        ContractFileValues service = NewContractFileDefaults();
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

TEST_F(Gallery, EveryScreenAndPageIsPicturedWithNoClippedGridTitleNorBareField)
{
    const QString folder = outputFolder();
    ASSERT_FALSE(folder.isEmpty()) << "usage: veldan-gallery OUTDIR";
    ASSERT_TRUE(QDir().mkpath(folder));
    ScriptedDialogs dialogs;
    const GallerySample sample = makeSample();
    QFile indexFile(QDir(folder).filePath(QStringLiteral("index.txt")));
    ASSERT_TRUE(indexFile.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
    QTextStream index(&indexFile);
    const QList<GalleryScreen> screens = GalleryScreens();
    for (int number = 0; number < screens.size(); ++number) {
        const GalleryScreen &screen = screens[number];
        QWidget *form = screen.open(sample);
        ASSERT_NE(form, nullptr) << screen.name.toStdString();
        form->resize(screen.ownSize ? form->sizeHint() : ScreenSize.boundedTo(form->maximumSize()));
        form->show();
        settle();
        const int pages = screen.pageCount ? screen.pageCount(form) : 1;
        for (int page = 0; page < pages; ++page) {
            if (screen.showPage)
                screen.showPage(form, page);
            settle();
            const QString file =
                fileStem(number + 1, screen.name) + QStringLiteral("-p%1.png").arg(page + 1);
            EXPECT_TRUE(form->grab().save(QDir(folder).filePath(file))) << file.toStdString();
            index << file << '\t' << screen.name << '\t' << (page + 1) << '/' << pages << '\t'
                  << form->width() << 'x' << form->height() << '\n';
            for (const QString &field : BareEditors(form))
                ADD_FAILURE() << screen.name.toStdString() << ", page " << page + 1 << ": "
                              << field.toStdString()
                              << " is a bare date or number field, not the shared editor";
            for (const QString &text : ClippedTexts(form))
                ADD_FAILURE() << screen.name.toStdString() << ", page " << page + 1
                              << ": the text " << text.toStdString() << " does not fit";
            for (QTableView *grid : form->findChildren<QTableView *>()) {
                if (!grid->isVisible())
                    continue;
                for (const QString &title : ClippedGridTitles(grid))
                    ADD_FAILURE() << screen.name.toStdString() << ", page " << page + 1 << ", "
                                  << grid->objectName().toStdString() << ": the title \""
                                  << title.toStdString() << "\" is clipped";
                for (const QString &cell : ClippedGridCells(grid))
                    ADD_FAILURE() << screen.name.toStdString() << ", page " << page + 1 << ", "
                                  << grid->objectName().toStdString() << ": the cell "
                                  << cell.toStdString() << " is clipped";
            }
        }
        form->close();
        delete form;
        settle();
    }
}

} // namespace
