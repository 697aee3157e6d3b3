/*
 * Walks the main window from an opened file to a stored first payment and checks what the program
 * leaves in the database. The fixture inserts one file; each payment test adds an item, queues a
 * step for the payment record and one for the green book, and then triggers the payments list,
 * during which both steps run. Once the trigger returns the book is closed, so the checks read the
 * session globals and the DOSYA_HAKEDIS row. The last test shares the fixture but follows the
 * vehicle pool instead.
 */
#include "DateEdit.h"
#include "DmDosya.h"
#include "ProgramRoad.h"
#include "SqlDataSet.h"
#include "TFrmHakedisKaydi.h"
#include "TFrmYesilDefter.h"

#include <QCheckBox>
#include <QLabel>

#include <functional>

namespace {

class PaymentRoad : public ProgramRoad
{
protected:
    void SetUp() override
    {
        // The insert below binds user, so the base set-up has to come first.
        ProgramRoad::SetUp();
        // The start date decides the first payment's period: work begins on 2024-03-04, and a
        // payment issued on 2024-04-02 is expected to run from that day to 2024-03-31.
        file =
            scalar(QStringLiteral(
                       "INSERT INTO DOSYA (USER_ID, BIRIM_ID, DOSYA_NO, ISIN_ADI, TEMIN_TURU, "
                       "SOZLESME_TIPI, IHALE_TARIHI, ISE_BASLAMA_TARIHI, IS_BITIS_TARIHI, ARSIV) "
                       "VALUES (:u, 1, '2024/9', 'Bahçe Bakımı', 3, 2, '2024-02-01', '2024-03-04', "
                       "'2024-12-31', 0) RETURNING DOSYA_ID"),
                   {{QStringLiteral(":u"), user}})
                .toInt();
    }

    // Payment 01 is saved with its issue date; selecting it closes the list
    // and opens its green book, which takes the file's items in; a line of
    // two months is typed for the item and the book closed.
    void firstPaymentWithTwoMonths(QDate issued, int item, std::function<void()> beforeClose = {})
    {
        // Only the issue date is set; the payment's number and period are left to the program. The
        // static_cast is unchecked and relies on the window name belonging to this class.
        driver.then(QStringLiteral("FrmHakedisKaydi"), [issued](QWidget &record) {
            auto &form = static_cast<TFrmHakedisKaydi &>(record);
            form.EDDUZENLEME_TARIHI->setDate(issued);
            form.AcKaydet->trigger();
        });
        // item and beforeClose are captured by value because the step runs after this function has
        // returned.
        driver.then(QStringLiteral("FrmYesilDefter"), [item, beforeClose](QWidget &book) {
            auto &form = static_cast<TFrmYesilDefter &>(book);
            // Called by hand so that the step need not wait for the timer; the items must be in
            // the book before locate can find one.
            form.Timer1Timer();
            // A miss returns from this lambda only: the book is then not closed here, and the test
            // body goes on to its own checks.
            ASSERT_TRUE(form.QHakedisMetraj->locate(QStringLiteral("DOSYA_POZ_ID"), item));
            form.AcDetayliGirisExecute();
            form.QHakedisMetrajDetay->setValue(QStringLiteral("ACIKLAMA"), QStringLiteral("Mart"));
            form.QHakedisMetrajDetay->setValue(QStringLiteral("MIKTAR"), 2);
            form.PostDetailLine();
            // The hook runs with the line posted and the book still open, so the rows it writes
            // are in place when closing computes the payment.
            if (beforeClose)
                beforeClose();
            form.AcKapat->trigger();
        });
    }

    int file = 0;
};

TEST_F(PaymentRoad, FirstPaymentIsActiveAndItsGreenBookStoresTheTypedWork)
{
    TFrmMain &window = startProgram();
    // An ASSERT, like the one on gDosyaID, because the later checks mean nothing for another user
    // or file.
    ASSERT_EQ(gUserID, user);
    openFile(window, "FrmDosyaSozlesmePozlari");
    ASSERT_EQ(gDosyaID, file);
    EXPECT_EQ(gHakedisID, 0);
    // The item goes in while the file is already open; the green book picks it up when it opens.
    // Its price of 1000 times the 2 months typed gives the 2000.00 checked below.
    const int staff =
        scalar(QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, TANIMI, BIRIM, "
                              "PUANTAJ_CETVEL_ID, MIKTAR, BIRIM_FIYATI) VALUES (:f, 'P1', "
                              "'Bahçıvan', 'Ay', 1, 12, 1000) RETURNING DOSYA_POZ_ID"),
               {{QStringLiteral(":f"), file}})
            .toInt();

    firstPaymentWithTwoMonths(QDate(2024, 4, 2), staff);
    trigger(window, "AcH_HakedisListesi");
    EXPECT_TRUE(driver.done()) << driver.pending().toStdString();
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'|').toStdString();

    // The number and both period dates are part of the condition. Without a matching row toInt
    // gives 0, which the next ASSERT catches.
    const int payment =
        scalar(QStringLiteral("SELECT HAKEDIS_ID FROM DOSYA_HAKEDIS WHERE DOSYA_ID = :f AND "
                              "HAKEDIS_NO = '01' AND BAS_TARIHI = '2024-03-04' "
                              "AND BIT_TARIHI = '2024-03-31'"),
               {{QStringLiteral(":f"), file}})
            .toInt();
    ASSERT_GT(payment, 0);
    EXPECT_EQ(gHakedisID, payment);
    EXPECT_EQ(gHakedisNo, QStringLiteral("01"));
    EXPECT_EQ(startup->dataModule()->QHakedis->asInt(QStringLiteral("HAKEDIS_ID")), payment);
    EXPECT_EQ(window.findChild<QLabel *>(QStringLiteral("LblHakedisNo"))->text(),
              QStringLiteral("01"));
    // The cast to numeric(18,2) fixes two decimals, so the text comparison does not depend on the
    // column's own scale.
    EXPECT_EQ(scalar(QStringLiteral("SELECT HAKEDIS_TUTARI::numeric(18,2)::text FROM "
                                    "DOSYA_HAKEDIS WHERE HAKEDIS_ID = :h"),
                     {{QStringLiteral(":h"), payment}})
                  .toString(),
              QStringLiteral("2000.00"));
    // The covers' close stored the payment's totals.
    EXPECT_FALSE(scalar(QStringLiteral("SELECT HAKEDIS_TOPLAM_TUTAR FROM DOSYA_HAKEDIS WHERE "
                                       "HAKEDIS_ID = :h"),
                        {{QStringLiteral(":h"), payment}})
                     .isNull());
}

// A goods file of 2016 (price-difference screen 1, electricity by index):
// closing the green book computes the payment's price difference without the
// screen and stores it with the covers' totals: 2 × 1,000.00 × (210/200 − 1).
TEST_F(PaymentRoad, ClosingTheGreenBookOfAGoodsFileStoresItsPriceDifferenceAndCovers)
{
    // Changed before the program starts, so that opening the file already reads the goods type and
    // the 2016 dates.
    sql(QStringLiteral("UPDATE DOSYA SET TEMIN_TURU = 2, IHALE_TARIHI = '2016-02-01', ISE_BASLAMA_TARIHI = "
                       "'2016-03-04', FIYAT_FARKI_VAR = 1, FIYAT_FARKI_MADDE = 2 WHERE DOSYA_ID = :f"),
        {{QStringLiteral(":f"), file}});
    const int index = scalar(QStringLiteral("INSERT INTO ENDEKS (ENDEKS_NO, ENDEKS) VALUES (270, 'Elektrik') "
                                            "RETURNING ENDEKS_ID"))
                          .toInt();
    // 210/200 is 1.05, so the 2,000.00 of work earns 5 percent, the 100.00 expected below.
    sql(QStringLiteral("INSERT INTO FIYAT_FARKI_ENDEKS (ENDEKS_ID, YIL, M1, M2) VALUES (:e, 2016, 200, 210)"),
        {{QStringLiteral(":e"), index}});
    TFrmMain &window = startProgram();
    openFile(window, "FrmDosyaSozlesmePozlari");
    ASSERT_EQ(gDosyaID, file);
    // ENDEKS_ID ties the item to the index row inserted above, from which its price difference is
    // worked out.
    const int energy =
        scalar(QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, TANIMI, BIRIM, PUANTAJ_CETVEL_ID, MIKTAR, "
                              "BIRIM_FIYATI, ENDEKS_ID) VALUES (:f, 'E1', 'Elektrik Enerjisi', 'Ay', 1, 12, 1000, "
                              ":e) RETURNING DOSYA_POZ_ID"),
               {{QStringLiteral(":f"), file}, {QStringLiteral(":e"), index}})
            .toInt();

    firstPaymentWithTwoMonths(QDate(2016, 4, 2), energy);
    trigger(window, "AcH_HakedisListesi");
    EXPECT_TRUE(driver.done()) << driver.pending().toStdString();
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(gFFEkranNo, 1);
    // Three results are compared as one string. In SQL a null operand makes the whole
    // concatenation null, so a missing amount or screen number fails the check too.
    EXPECT_EQ(scalar(QStringLiteral("SELECT FIYAT_FARKI_TUTARI::numeric(18,2) || '|' || FF_EKRAN_NO || '|' || "
                                    "(HAKEDIS_TOPLAM_TUTAR IS NOT NULL) FROM DOSYA_HAKEDIS WHERE HAKEDIS_ID = :h"),
                     {{QStringLiteral(":h"), gHakedisID}})
                  .toString(),
              QStringLiteral("100.00|1|true"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT METRAJ_FF_TUTARI FROM HAKEDIS_METRAJ WHERE HAKEDIS_ID = :h AND "
                                    "DOSYA_POZ_ID = :p"),
                     {{QStringLiteral(":h"), gHakedisID}, {QStringLiteral(":p"), energy}})
                  .toString(),
              QStringLiteral("100"));
}

// A goods file tendered after 2017 computes its electricity on screen 2:
// price type 10, B 10, A1 100 (February), A2 120; March under a ceiling of
// 11.50 pays (11.5 - 10) x 50, April under 13.00 pays 10 x 30 x 0.2.
TEST_F(PaymentRoad, ClosingTheGreenBookOfAnElectricityFileOnScreenTwoStoresItsCeilingDifference)
{
    // The tender date stays at the fixture's 2024-02-01, which makes February the base month of
    // the index.
    sql(QStringLiteral("UPDATE DOSYA SET TEMIN_TURU = 2, FIYAT_FARKI_VAR = 1, FIYAT_FARKI_MADDE = 2 "
                       "WHERE DOSYA_ID = :f"),
        {{QStringLiteral(":f"), file}});
    // Puts one month's value of 2024 into a price table. The target column is looked up for type
    // 10, network 2 and tariff 1, the same three values the item below carries.
    const auto price = [](const char *table, const char *column, int month, const char *value) {
        const QString name = scalar(QStringLiteral("SELECT %1 FROM ELEKTRIK_FIYAT_KOLON WHERE FIYATTIP = 10 "
                                                   "AND SEBEKE_TURU = 2 AND TARIFE_TURU = 1")
                                        .arg(QLatin1String(column)))
                                 .toString();
        // A month's row may exist already; DO NOTHING keeps it, and the update then sets just the
        // one column.
        sql(QStringLiteral("INSERT INTO %1 (YIL, AY) VALUES (2024, :m) ON CONFLICT (YIL, AY) DO NOTHING")
                .arg(QLatin1String(table)),
            {{QStringLiteral(":m"), month}});
        // Table and column names cannot be bound as parameters, so they are put into the text with
        // arg; the month is still bound.
        sql(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE YIL = 2024 AND AY = :m")
                .arg(QLatin1String(table), name, QLatin1String(value)),
            {{QStringLiteral(":m"), month}});
    };
    // 120 over the February value of 100 gives the rise of 0.2 for both March and April.
    price("ELEKTRIK_ENDEKS", "ENDEKS_KOLON", 2, "100");
    price("ELEKTRIK_ENDEKS", "ENDEKS_KOLON", 3, "120");
    price("ELEKTRIK_ENDEKS", "ENDEKS_KOLON", 4, "120");
    // Ceilings are stored in hundredths: 1150 stands for 11.50. The price of 10 raised by 0.2 is
    // 12, above March's ceiling, so March pays 1.50 x 50 = 75; April's 13.00 leaves the full 2 x
    // 30 = 60.
    price("ELEKTRIK_TAVAN_FIYAT", "TAVAN_KOLON", 3, "1150");
    price("ELEKTRIK_TAVAN_FIYAT", "TAVAN_KOLON", 4, "1300");
    TFrmMain &window = startProgram();
    openFile(window, "FrmDosyaSozlesmePozlari");
    const int energy =
        scalar(QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, TANIMI, BIRIM, PUANTAJ_CETVEL_ID, MIKTAR, "
                              "BIRIM_FIYATI, ELEKTRIK_TAVAN_FIYAT_TIP, SEBEKE_TURU, TARIFE_TURU) VALUES (:f, 'E1', "
                              "'Ticarethane', 'kWh', 1, 1000, 10, 10, 2, 1) RETURNING DOSYA_POZ_ID"),
               {{QStringLiteral(":f"), file}})
            .toInt();

    // The hook reads gHakedisID when it runs, not when it is queued, since the payment does not
    // exist yet at this point.
    firstPaymentWithTwoMonths(QDate(2024, 4, 2), energy, [energy] {
        for (const auto &[month, kwh] : {std::pair{3, 50}, std::pair{4, 30}})
            sql(QStringLiteral("INSERT INTO PUANTAJ_21 (HAKEDIS_ID, DOSYA_POZ_ID, DONEM, AYLIK_TUKETIM, ELK_FON_ID) "
                               "VALUES (:h, :p, :d, :m, 5)"),
                {{QStringLiteral(":h"), gHakedisID},
                 {QStringLiteral(":p"), energy},
                 {QStringLiteral(":d"), QDate(2024, month, 1)},
                 {QStringLiteral(":m"), kwh}});
    });
    trigger(window, "AcH_HakedisListesi");
    EXPECT_TRUE(driver.done()) << driver.pending().toStdString();
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(gFFEkranNo, 2);
    // string_agg is ordered by DONEM, so March's 75.00 comes before April's 60.00; their sum, 135,
    // must appear both on the payment and on the item's row.
    EXPECT_EQ(scalar(QStringLiteral("SELECT FIYAT_FARKI_TUTARI::numeric(18,2) || '|' || FF_EKRAN_NO || '|' || "
                                    "(SELECT METRAJ_FF_TUTARI FROM HAKEDIS_METRAJ m WHERE m.HAKEDIS_ID = h.HAKEDIS_ID "
                                    "AND m.DOSYA_POZ_ID = :p) || '|' || (SELECT string_agg(round(FFTUTAR, 2)::text, "
                                    "' ' ORDER BY DONEM) FROM PUANTAJ_21 t WHERE t.HAKEDIS_ID = h.HAKEDIS_ID) "
                                    "FROM DOSYA_HAKEDIS h WHERE h.HAKEDIS_ID = :h"),
                     {{QStringLiteral(":h"), gHakedisID}, {QStringLiteral(":p"), energy}})
                  .toString(),
              QStringLiteral("135.00|2|135|75.00 60.00"));
}

// "Araç Havuzu" of the main window keeps a vehicle typed into its record.
TEST_F(PaymentRoad, TheVehiclePoolKeepsAVehicleTypedIntoItsRecord)
{
    // Emptied first, so that the typed vehicle is the single row and gets SIRA_NO 1.
    sql(QStringLiteral("DELETE FROM ARAC_HAVUZU"));
    TFrmMain &window = startProgram();
    // AcYeni opens the record from inside this trigger, so the second step, though queued later,
    // finishes before pool.close() is reached.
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
    trigger(window, "AcAracHavuzu");
    EXPECT_TRUE(driver.done()) << driver.pending().toStdString();
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'|').toStdString();
    // rowsOf joins a row's columns with a bar, hence 1|06 ŞĞ 35; the plate also shows that Turkish
    // letters survive the way to the database.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT SIRA_NO, PLAKA FROM ARAC_HAVUZU")),
              QStringList{QStringLiteral("1|06 ŞĞ 35")});
}

} // namespace
