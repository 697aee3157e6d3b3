#include "DatabaseTest.h"
#include "DmDosya.h"
#include "FrmMain.h"
#include "ModalDriver.h"
#include "PasswordHash.h"
#include "ProgramMain.h"
#include "ScriptedDialogs.h"
#include "Session.h"
#include "SettingsFileWriter.h"
#include "SqlDataSet.h"
#include "TFrmHakedisKaydi.h"
#include "TFrmYesilDefter.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

namespace {

// The whole program on the suite's database: the start-up with its settings
// file, the login dialog, the file list and the main window's actions.
class PaymentRoad : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        sql(QStringLiteral("DELETE FROM DOSYA"));
        // Every road of the suite logs in as the same officer.
        user = scalar(QStringLiteral("SELECT USER_ID FROM USERS WHERE USER_NAME = 'hakedisci'"))
                   .toInt();
        if (user == 0)
            user = scalar(QStringLiteral(
                              "INSERT INTO USERS (AKTIF, BIRIM_ID, YETKI_TIPI, USER_NAME, "
                              "USER_PASS, AD_SOYAD, "
                              "SAHIBI) VALUES (1, 1, 1, 'hakedisci', :p, 'Hakediş Memuru', 1) "
                              "RETURNING USER_ID"),
                          {{QStringLiteral(":p"), HashPassword(QStringLiteral("gizli"))}})
                       .toInt();
        file =
            scalar(QStringLiteral(
                       "INSERT INTO DOSYA (USER_ID, BIRIM_ID, DOSYA_NO, ISIN_ADI, TEMIN_TURU, "
                       "SOZLESME_TIPI, IHALE_TARIHI, ISE_BASLAMA_TARIHI, IS_BITIS_TARIHI, ARSIV) "
                       "VALUES (:u, 1, '2024/9', 'Bahçe Bakımı', 3, 2, '2024-02-01', '2024-03-04', "
                       "'2024-12-31', 0) RETURNING DOSYA_ID"),
                   {{QStringLiteral(":u"), user}})
                .toInt();
        // The start-up opens the main connection itself, from the settings file.
        QSqlDatabase::database(QSqlDatabase::defaultConnection, false).close();
        DatabaseLocation location;
        location.server = cluster().host;
        location.port = cluster().port;
        location.database = databaseName();
        location.user = cluster().user;
        WriteSettingsFile(dir.filePath(QStringLiteral("Veldan.fdc")), location);
    }

    static void trigger(TFrmMain &window, const char *name)
    {
        QAction *action = window.findChild<QAction *>(QLatin1String(name));
        ASSERT_NE(action, nullptr) << name;
        ASSERT_TRUE(action->isEnabled()) << name;
        action->trigger();
    }

    // The login dialog, answered as the user types.
    static void logIn(ModalDriver &driver)
    {
        driver.then(QStringLiteral("FrmGiris"), [](QWidget &window) {
            auto *name = window.findChild<QLineEdit *>(QStringLiteral("EDUserName"));
            auto *password = window.findChild<QLineEdit *>(QStringLiteral("EDPass"));
            name->clear();
            TypeText(name, QStringLiteral("hakedisci"));
            TypeText(password, QStringLiteral("gizli"));
            password->setFocus();
            QTest::keyClick(password, Qt::Key_Return);
        });
    }

    QTemporaryDir dir;
    int user = 0;
    int file = 0;
};

TEST_F(PaymentRoad, FirstPaymentIsActiveAndItsGreenBookStoresTheTypedWork)
{
    ScriptedDialogs dialogs;
    ModalDriver driver;
    logIn(driver);
    ProgramStartup startup;
    ASSERT_TRUE(startup.run({QStringLiteral("Veldan")}, dir.filePath(QStringLiteral("Veldan"))));
    ASSERT_EQ(gUserID, user);
    TFrmMain &window = *startup.mainWindow();

    driver.then(QStringLiteral("FrmDosyaListesi"), [](QWidget &list) {
        list.findChild<QAction *>(QStringLiteral("AcDosyaAc"))->trigger();
    });
    // A file without items opens on its items list.
    driver.then(QStringLiteral("FrmDosyaSozlesmePozlari"), [](QWidget &items) {
        items.findChild<QAction *>(QStringLiteral("AcKapat"))->trigger();
    });
    trigger(window, "AcDosyaListesi");
    ASSERT_EQ(gDosyaID, file);
    EXPECT_EQ(gHakedisID, 0);
    const int staff =
        scalar(QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, TANIMI, BIRIM, "
                              "PUANTAJ_CETVEL_ID, MIKTAR, BIRIM_FIYATI) VALUES (:f, 'P1', "
                              "'Bahçıvan', 'Ay', 1, 12, 1000) RETURNING DOSYA_POZ_ID"),
               {{QStringLiteral(":f"), file}})
            .toInt();

    driver.then(QStringLiteral("FrmHakedisKaydi"), [](QWidget &record) {
        auto &form = static_cast<TFrmHakedisKaydi &>(record);
        form.EDDUZENLEME_TARIHI->setDate(QDate(2024, 4, 2));
        form.AcKaydet->trigger();
    });
    // Selecting the payment closes the list and opens its green book, which
    // takes the file's item in; a line of two months is typed and the book
    // closed.
    driver.then(QStringLiteral("FrmYesilDefter"), [staff](QWidget &book) {
        auto &form = static_cast<TFrmYesilDefter &>(book);
        form.Timer1Timer();
        ASSERT_TRUE(form.QHakedisMetraj->locate(QStringLiteral("DOSYA_POZ_ID"), staff));
        form.AcDetayliGirisExecute();
        form.QHakedisMetrajDetay->setValue(QStringLiteral("ACIKLAMA"), QStringLiteral("Mart"));
        form.QHakedisMetrajDetay->setValue(QStringLiteral("MIKTAR"), 2);
        form.PostDetailLine();
        form.AcKapat->trigger();
    });
    trigger(window, "AcH_HakedisListesi");
    EXPECT_TRUE(driver.done()) << driver.pending().toStdString();
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'|').toStdString();

    const int payment =
        scalar(QStringLiteral("SELECT HAKEDIS_ID FROM DOSYA_HAKEDIS WHERE DOSYA_ID = :f AND "
                              "HAKEDIS_NO = '01' AND BAS_TARIHI = '2024-03-04' "
                              "AND BIT_TARIHI = '2024-03-31'"),
               {{QStringLiteral(":f"), file}})
            .toInt();
    ASSERT_GT(payment, 0);
    EXPECT_EQ(gHakedisID, payment);
    EXPECT_EQ(gHakedisNo, QStringLiteral("01"));
    EXPECT_EQ(startup.dataModule()->QHakedis->asInt(QStringLiteral("HAKEDIS_ID")), payment);
    EXPECT_EQ(window.findChild<QLabel *>(QStringLiteral("LblHakedisNo"))->text(),
              QStringLiteral("01"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT HAKEDIS_TUTARI::numeric(18,2)::text FROM "
                                    "DOSYA_HAKEDIS WHERE HAKEDIS_ID = :h"),
                     {{QStringLiteral(":h"), payment}})
                  .toString(),
              QStringLiteral("2000.00"));
    // The covers' close took the shipped deductions: E 2,000.00 and VAT 20 %
    // 400.00; income tax 5 % 100.00, stamp duty 0.948 % 18.96, withholding
    // of nine tenths of the VAT 360.00; the contractor is paid
    // 2,400.00 − 478.96.
    const QString totals = QStringLiteral(
        "SELECT HAKEDIS_TUTARI::numeric(18,2) || '|' || coalesce(FIYAT_FARKI_TUTARI, "
        "0)::numeric(18,2) "
        "|| '|' || HAKEDIS_KESINTI_TUTAR::numeric(18,2) || '|' || YUKLENICI_TUTAR::numeric(18,2) "
        "FROM DOSYA_HAKEDIS WHERE HAKEDIS_ID = :h");
    const QString worked = QStringLiteral("2000.00|0.00|478.96|1921.04");
    EXPECT_EQ(scalar(totals, {{QStringLiteral(":h"), payment}}).toString(), worked);
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT SIRA_NO || '|' || TUTAR::numeric(18,2) FROM "
                                    "HAKEDIS_KESINTI WHERE HAKEDIS_ID = :h AND SIRA_NO <= 3 "
                                    "ORDER BY SIRA_NO"),
                     {{QStringLiteral(":h"), payment}}),
              (QStringList{QStringLiteral("1|100.00"), QStringLiteral("2|18.96"),
                           QStringLiteral("3|360.00")}));

    // Closing the green book again recomputes the same figures.
    driver.then(QStringLiteral("FrmYesilDefter"),
                [](QWidget &book) { static_cast<TFrmYesilDefter &>(book).AcKapat->trigger(); });
    trigger(window, "AcH_YesilDefter");
    EXPECT_TRUE(driver.done()) << driver.pending().toStdString();
    EXPECT_EQ(scalar(totals, {{QStringLiteral(":h"), payment}}).toString(), worked);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'|').toStdString();
}

// "Araç Havuzu" of the main window keeps a vehicle typed into its record.
TEST_F(PaymentRoad, TheVehiclePoolKeepsAVehicleTypedIntoItsRecord)
{
    sql(QStringLiteral("DELETE FROM ARAC_HAVUZU"));
    ScriptedDialogs dialogs;
    ModalDriver driver;
    logIn(driver);
    ProgramStartup startup;
    ASSERT_TRUE(startup.run({QStringLiteral("Veldan")}, dir.filePath(QStringLiteral("Veldan"))));
    driver.then(QStringLiteral("FrmAracHavuzu"), [](QWidget &pool) {
        pool.findChild<QAction *>(QStringLiteral("AcYeni"))->trigger();
        pool.close();
    });
    driver.then(QStringLiteral("FrmAracTanimi"), [](QWidget &record) {
        TypeText(record.findChild<QLineEdit *>(QStringLiteral("EDPlaka")),
                 QStringLiteral("06 ŞĞ 35"));
        record.findChild<QCheckBox *>(QStringLiteral("EDKayitEkle"))->setChecked(false);
        record.findChild<QAction *>(QStringLiteral("AcKaydet"))->trigger();
    });
    trigger(*startup.mainWindow(), "AcAracHavuzu");
    EXPECT_TRUE(driver.done()) << driver.pending().toStdString();
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT SIRA_NO, PLAKA FROM ARAC_HAVUZU")),
              QStringList{QStringLiteral("1|06 ŞĞ 35")});
}

} // namespace
