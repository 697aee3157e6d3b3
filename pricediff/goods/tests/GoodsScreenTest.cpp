/*
 * Drives the goods price difference screens as real windows on a test database and compares what
 * they show with what they store. A test changes the contract through SQL, reopens the file so the
 * session sees the change, opens a screen, and reads its memory tables and edits. Screens opened
 * with 1 return at once and are inspected directly; those opened with 0 block, so a ModalDriver
 * step works inside them. Results are written when a screen is closed, not when it is computed, so
 * the stored columns are checked after the close. Messages are collected by the scripted dialogs
 * and compared as a whole.
 */
#include "AmountEdit.h"
#include "CeilingPeriodTable.h"
#include "DmDosya.h"
#include "GoodsFixture.h"
#include "GridTyping.h"
#include "MemTable.h"
#include "ModalDriver.h"
#include "QuantityFixture.h"
#include "ReportCall.h"
#include "ScriptedDialogs.h"
#include "Session.h"
#include "TFrmFiyatFarkiMal_1.h"
#include "TFrmFiyatFarkiMal_2.h"
#include "TFrmFiyatFarkiMal_2a.h"

#include <QAction>
#include <QLabel>
#include <QTableView>
#include <QTimer>
#include <QTest>
#include <QToolButton>

namespace {

// The payment tests' file turned into a goods contract: tender 2023-12-01,
// work start 2024-01-15, the first payment 2024-01-15 to 2024-01-31.
class GoodsScreens : public QuantityFixture
{
protected:
    // The base set-up comes first because the insert needs its database. The rate of 20 is what
    // turns a pump price of 42.00 into 42.00 / 1.20 = 35.00; it is inserted just when no row has
    // that start date.
    void SetUp() override
    {
        QuantityFixture::SetUp();
        sql(QStringLiteral("INSERT INTO AKARYAKIT_VERGI_ORANLARI (BASTARIHI, VERGIORANI) "
                           "SELECT '2023-01-01', 20 WHERE NOT EXISTS (SELECT 1 FROM "
                           "AKARYAKIT_VERGI_ORANLARI WHERE BASTARIHI = '2023-01-01')"));
    }

    // Screens are closed before the base is torn down, because closing one can still write to the
    // payment.
    void TearDown() override
    {
        CloseFiyatFarkiMalScreens();
        QuantityFixture::TearDown();
    }

    // The text is placed straight into the UPDATE, so it must be at least one valid column
    // assignment. The closing reopen is needed for the session to see the changed file; it also
    // applies screenNumber again.
    void setFile(const QString &set)
    {
        sql(QStringLiteral("UPDATE DOSYA SET TEMIN_TURU = 2, %1 WHERE DOSYA_ID = :f").arg(set),
            {{QStringLiteral(":f"), file}});
        reopen();
    }

    // The screen number is set after the base call, so it is the value in force once the file is
    // open. Tests of the second screen therefore change screenNumber before they call setFile or
    // reopen.
    void reopen() override
    {
        QuantityFixture::reopen();
        gFFEkranNo = screenNumber;
    }

    // A fuel item of the payment bought 10 units a day on 15 to 20 January at
    // 42.00, 42.00, 42.00, 43.20, 43.20 and 42.00; `tenderPrice` on the tender day.
    int fuelItem(const QString &tenderPrice)
    {
        const int fuel = scalar(QStringLiteral("INSERT INTO AKARYAKIT_TIPI (SIRA_NO, TANIMI) VALUES "
                                               "(98, 'Motorin Deneme') RETURNING AKARYAKIT_ID"))
                             .toInt();
        // The unit price of 20.00 gives, with 30 units at 35.00 against 30.00 before tax, 600 ×
        // 1/6 = 100.00 for the first period.
        const int id = item(QStringLiteral("AY-1"), 10, QStringLiteral("AKARYAKIT_ID, BIRIM_FIYATI"),
                            QStringLiteral("%1, 20.00").arg(fuel));
        row(payment, id, QStringLiteral("MIKTAR = 60"));
        // Prices are kept in one row for each month with a column for each day; G_1 of December
        // 2023 is the tender day. A price of 36.00 gives A1 = 36.00 / 1.20 = 30.00, and 0 stands
        // for a missing price.
        sql(QStringLiteral("INSERT INTO AKARYAKIT_BAYI_SATIS (AKARYAKIT_ID, YIL, AY, G_1) VALUES (:a, 2023, 12, "
                           "CAST(:p AS double precision))"),
            {{QStringLiteral(":a"), fuel}, {QStringLiteral(":p"), tenderPrice}});
        sql(QStringLiteral("INSERT INTO AKARYAKIT_BAYI_SATIS (AKARYAKIT_ID, YIL, AY, G_15, G_16, G_17, G_18, G_19, "
                           "G_20) VALUES (:a, 2024, 1, 42.00, 42.00, 42.00, 43.20, 43.20, 42.00)"),
            {{QStringLiteral(":a"), fuel}});
        // One receipt row a day, since periods are made from days; together they match the
        // quantity of 60 set above.
        for (int day = 15; day <= 20; ++day)
            sql(QStringLiteral("INSERT INTO PUANTAJ_10 (HAKEDIS_ID, AKARYAKIT_ID, TARIH, MIKTAR) "
                               "VALUES (:h, :a, :t, 10)"),
                {{QStringLiteral(":h"), payment}, {QStringLiteral(":a"), fuel},
                 {QStringLiteral(":t"), QDate(2024, 1, day)}});
        return id;
    }

    // Gives the columns of one payment as a single text, joined by a bar and with a null shown as
    // a dash. A payment that does not exist gives an empty text instead of an error, so a wrong id
    // shows up as a failed comparison.
    QString paymentColumns(int id, const QString &columns) const
    {
        return rowsOf(QStringLiteral("SELECT %1 FROM DOSYA_HAKEDIS WHERE HAKEDIS_ID = :h").arg(columns),
                      {{QStringLiteral(":h"), id}})
            .value(0);
    }

    // Nulls become a dash so that an item never written can be told from one set to 0. The payment
    // is the current value of the member, which some tests replace.
    QStringList itemDifferences() const
    {
        return rowsOf(QStringLiteral("SELECT coalesce(METRAJ_FF_TUTARI::text, '-') FROM HAKEDIS_METRAJ "
                                     "WHERE HAKEDIS_ID = :h ORDER BY DOSYA_POZ_ID"),
                      {{QStringLiteral(":h"), payment}});
    }

    // Reads the text as displayed, so amounts are expected with a decimal comma, such as 213,33.
    // The column is found by name and does not depend on the column order.
    static QString text(const MemTable *table, int row, const char *column)
    {
        return table->data(table->index(row, table->columnIndex(QString::fromLatin1(column)))).toString();
    }

    // A missing button ends just this helper, not the calling test, because an ASSERT returns from
    // the function it stands in. That is also why the helper returns void.
    static void click(QWidget &window, const char *button)
    {
        QToolButton *b = window.findChild<QToolButton *>(QLatin1String(button));
        ASSERT_NE(b, nullptr) << button;
        b->click();
    }

    // An electricity item of the file on screen 2 with its consumption in
    // January and February 2024 under the commerce fund: B 10, A1 100 (the
    // tender month, December 2023), A2 120, each month's ceiling as given
    // (kuruş; empty for none).
    int electricityItem(const QString &code, int fiyatTip, int sebeke, int tarife, const QString &january,
                        const QString &february, const QDate &tender = QDate(2023, 12, 1))
    {
        const int id = item(code, 23, QStringLiteral("BIRIM_FIYATI, ELEKTRIK_TAVAN_FIYAT_TIP, SEBEKE_TURU, TARIFE_TURU"),
                            QStringLiteral("10, %1, %2, %3").arg(fiyatTip).arg(sebeke).arg(tarife));
        // The quantity of the item is the sum of the two monthly consumptions, 50 + 30.
        row(payment, id, QStringLiteral("MIKTAR = 80"));
        // The first argument chooses the table: false stores a price, true a ceiling. The tender
        // price is stored for the month of the tender date itself, so a test with another tender
        // date has to pass it in.
        GoodsFixture::setElectricityPrice(false, tender.year(), tender.month(), fiyatTip, sebeke, tarife,
                                          QStringLiteral("100"));
        const QString ceilings[] = {january, february};
        for (int month : {1, 2}) {
            GoodsFixture::setElectricityPrice(false, 2024, month, fiyatTip, sebeke, tarife, QStringLiteral("120"));
            // An empty text writes no row at all, which makes the month one without a ceiling and
            // not one with a ceiling of 0.
            if (!ceilings[month - 1].isEmpty())
                GoodsFixture::setElectricityPrice(true, 2024, month, fiyatTip, sebeke, tarife, ceilings[month - 1]);
            GoodsFixture::addConsumption(payment, id, QDate(2024, month, 1),
                                         month == 1 ? QStringLiteral("50") : QStringLiteral("30"), 5);
        }
        return id;
    }

    // Puts the ceiling, the payable amount and the origin of the ceiling in one text: "elle" for a
    // marked row, whose ceiling is typed, and "tablo" for the published one.
    static QString ceilingText(const TFrmFiyatFarkiMal_2 *form, int row)
    {
        const MemTable *t = form->MPuantajDetay;
        return QStringLiteral("%1 %2 %3").arg(text(t, row, "ELK_TAVAN_FIYAT"), text(t, row, "ODEMEYE_ESAS_FF"),
                                              form->MPuantajDetay->marked(row) ? QStringLiteral("elle") : QStringLiteral("tablo"));
    }

    // Lists the typed ceilings as row number and price. An empty text means that none is stored
    // and the published prices apply.
    QString storedCeilings() const
    {
        return rowsOf(QStringLiteral("SELECT SIRA_NO || ' ' || ELK_TAVAN_FIYAT FROM ELK_TIC_TEKZAMANLI "
                                     "WHERE HAKEDIS_ID = :h ORDER BY SIRA_NO"),
                      {{QStringLiteral(":h"), payment}})
            .join(u',');
    }

    // Copied to the session by reopen; changing it alone has no effect.
    int screenNumber = 1;
    // Gathers the messages of the whole test. The list is not emptied between two openings, so an
    // exact comparison also proves that a notice was not repeated.
    ScriptedDialogs dialogs;
};

TEST_F(GoodsScreens, FuelPeriodsTheirTotalsAndTheCloseWrite)
{
    setFile(QStringLiteral("FIYAT_FARKI_MADDE = 1, FIYAT_FARKI_VAR = 1"));
    fuelItem(QStringLiteral("36.00"));
    // An item that is not fuel, with an amount of 9 already stored, to see whether closing the
    // screen touches rows it does not list.
    const int plain = item(QStringLiteral("K-2"), 11);
    row(payment, plain, QStringLiteral("MIKTAR = 2, METRAJ_FF_TUTARI = 9"));
    const int earlier = addPayment(QStringLiteral("00"), QStringLiteral("2023-12-15"), QStringLiteral("2023-12-31"));
    sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET FIYAT_FARKI_TUTARI = 1000 WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), earlier}});
    // The items and the earlier payment were added after setFile had opened the file, so it has to
    // be opened once more.
    reopen();

    ShowFiyatFarkiMal_1(1);
    TFrmFiyatFarkiMal_1 *form = FiyatFarkiMal1Screen();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->objectName(), QStringLiteral("FrmFiyatFarkiMal"));
    ASSERT_EQ(form->MSozlesmePozlari->rowCount(), 1) << "only fuel items are listed";
    // 100.00 + 80.00 + 33.33, the sum of the three periods below.
    EXPECT_EQ(text(form->MSozlesmePozlari, 0, "F_F_TUTARI"), QStringLiteral("213,33"));
    ASSERT_EQ(form->MPuantajDetay->rowCount(), 3);
    const char *periods[][3] = {{"15.01.2024 - 17.01.2024", "35,00000", "100,00"},
                                {"18.01.2024 - 19.01.2024", "36,00000", "80,00"},
                                {"20.01.2024 - 20.01.2024", "35,00000", "33,33"}};
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(text(form->MPuantajDetay, r, "TARIH"), QString::fromLatin1(periods[r][0]));
        EXPECT_EQ(text(form->MPuantajDetay, r, "ZAMLI_FIYAT"), QString::fromLatin1(periods[r][1]));
        EXPECT_EQ(text(form->MPuantajDetay, r, "A1"), QStringLiteral("30,00000"));
        EXPECT_EQ(text(form->MPuantajDetay, r, "F_F_Tutari"), QString::fromLatin1(periods[r][2]));
    }
    EXPECT_EQ(form->EDFFSonuc->value(), Decimal::parse(u"213.33"));
    EXPECT_EQ(form->EdOncekiHakedisFF->value(), Decimal::parse(u"1000.00"));
    EXPECT_EQ(form->EdGenelToplam->value(), Decimal::parse(u"1213.33"));
    // The cumulative amount is also handed to the report values as soon as the screen is open,
    // without printing.
    EXPECT_EQ(gReportValues.LeftValues.value(QStringLiteral("KumulatifFFToplami")).value<Decimal>(),
              *Decimal::parse(u"1213.33"));
    EXPECT_FALSE(form->findChild<QAction *>(QStringLiteral("AcFFEndeksleri"))->isVisible());

    // Closing both stores the amounts and destroys the form, so the pointer must not be used after
    // this.
    CloseFiyatFarkiMalScreens();
    EXPECT_EQ(FiyatFarkiMal1Screen(), nullptr);
    EXPECT_EQ(paymentColumns(payment, QStringLiteral("FIYAT_FARKI_TUTARI::text, FF_EKRAN_NO")),
              QStringLiteral("213.3300|1"));
    // Checked by content and not by position, as the order follows the item ids.
    const QStringList items = itemDifferences();
    EXPECT_TRUE(items.contains(QStringLiteral("213.33"))) << items.join(u',').toStdString();
    EXPECT_TRUE(items.contains(QStringLiteral("9"))) << "a row not on the screen keeps its amount";
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'\n').toStdString();
}

TEST_F(GoodsScreens, AMissingTenderPriceIsNoticedOnceAndNothingIsPrinted)
{
    setFile(QStringLiteral("FIYAT_FARKI_MADDE = 1, FIYAT_FARKI_VAR = 1"));
    fuelItem(QStringLiteral("0"));
    reopen();
    ModalDriver driver;
    // Runs while the call below is blocked in the modal window; the step has to close the window
    // itself, or that call would not return.
    driver.then(QStringLiteral("FrmFiyatFarkiMal"), [](QWidget &window) {
        auto &form = static_cast<TFrmFiyatFarkiMal_1 &>(window);
        EXPECT_EQ(form.EDFFSonuc->value(), Decimal());
        // Printing is refused with a second message, while the notice about the missing price is
        // not shown again.
        form.AcYazdir->trigger();
        click(window, "BtnKapat");
    });
    ShowFiyatFarkiMal_1(0);
    EXPECT_TRUE(driver.done());
    EXPECT_EQ(dialogs.texts(),
              (QStringList{QStringLiteral("Fiyat Farkı Endekslerinde AY-1 pozunun bilgilerini bulanamadığı için hesap "
                                          "yapılamıyor.\nFiyat Farkı Verileri->Fiyat Farkı Endeksleri İle Açılan "
                                          "Ekranda Güncelleme İşlemi Yapınız.."),
                           QStringLiteral("Fiyat farkı endeksleri eksik olduğu için hesap yapılamadı; yazdırılacak "
                                          "fiyat farkı yok.")}));
    // The missing price does not stop the write: closing stores a total of 0.
    EXPECT_EQ(paymentColumns(payment, QStringLiteral("FIYAT_FARKI_TUTARI::text")), QStringLiteral("0.0000"));
}

TEST_F(GoodsScreens, WithoutDifferenceEveryRowIsClearedAndALockedOrFreedScreenWritesNothing)
{
    setFile(QStringLiteral("FIYAT_FARKI_MADDE = 1, FIYAT_FARKI_VAR = 0"));
    fuelItem(QStringLiteral("36.00"));
    // The 7 and the 55 are left from an earlier calculation, so a write is visible even though the
    // new result is 0.
    sql(QStringLiteral("UPDATE HAKEDIS_METRAJ SET METRAJ_FF_TUTARI = 7 WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), payment}});
    sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET FIYAT_FARKI_TUTARI = 55 WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), payment}});
    reopen();

    // The bulk report prints and frees the screen without closing it.
    ShowFiyatFarkiMal_1(1);
    // Deleting the form skips the close, and with it the write, so the 55 stays.
    delete FiyatFarkiMal1Screen();
    EXPECT_EQ(paymentColumns(payment, QStringLiteral("FIYAT_FARKI_TUTARI::text")), QStringLiteral("55.0000"));

    // A locked payment can be opened and viewed, but closing must leave its amounts unchanged.
    gHakedisKilitli = true;
    ShowFiyatFarkiMal_1(1);
    CloseFiyatFarkiMalScreens();
    EXPECT_EQ(paymentColumns(payment, QStringLiteral("FIYAT_FARKI_TUTARI::text")), QStringLiteral("55.0000"));

    // Opening the file again releases the lock, so this third close does write: the total and the
    // item become 0.
    reopen();
    ShowFiyatFarkiMal_1(1);
    EXPECT_EQ(FiyatFarkiMal1Screen()->EDFFSonuc->value(), Decimal());
    CloseFiyatFarkiMalScreens();
    EXPECT_EQ(paymentColumns(payment, QStringLiteral("FIYAT_FARKI_TUTARI::text, FF_EKRAN_NO")),
              QStringLiteral("0.0000|1"));
    EXPECT_EQ(itemDifferences(), QStringList{QStringLiteral("0")});
}

TEST_F(GoodsScreens, ElectricityReadsItsIndexAndGasRenamesTheColumns)
{
    const int index = scalar(QStringLiteral("INSERT INTO ENDEKS (ENDEKS_NO, ENDEKS) VALUES (270, 'Elektrik') "
                                            "RETURNING ENDEKS_ID"))
                          .toInt();
    // The months before the two dates: November 2023 for the tender of 1 December, and December
    // 2023 for the payment starting in January 2024. The factor is 210 / 200 - 1 = 0.05.
    sql(QStringLiteral("INSERT INTO FIYAT_FARKI_ENDEKS (ENDEKS_ID, YIL, M11, M12) VALUES (:e, 2023, 200, 210)"),
        {{QStringLiteral(":e"), index}});
    // The last notice date that still uses index 270; one day later the screen would look for 290,
    // which is not set up here.
    setFile(QStringLiteral("FIYAT_FARKI_MADDE = 2, FIYAT_FARKI_VAR = 1, IHALE_ILAN_TARIHI = '2018-02-23'"));
    const int id = item(QStringLiteral("EL-1"), 23, QStringLiteral("BIRIM_FIYATI, ENDEKS_ID"),
                        QStringLiteral("2.5, %1").arg(index));
    row(payment, id, QStringLiteral("MIKTAR = 1000.456"));
    reopen();

    ShowFiyatFarkiMal_1(1);
    TFrmFiyatFarkiMal_1 *form = FiyatFarkiMal1Screen();
    ASSERT_EQ(form->qElektrikDogalgazFF->rowCount(), 1);
    // 1,000.46 × 2.5 × 0.05 = 125.0575, rounded to 125.06.
    EXPECT_EQ(text(form->qElektrikDogalgazFF, 0, "FIYAT_FARKI"), QStringLiteral("125,06"));
    EXPECT_FALSE(form->AcAkaryakitBayiSatisList->isVisible());
    CloseFiyatFarkiMalScreens();
    EXPECT_EQ(itemDifferences(), QStringList{QStringLiteral("125.06")});

    // Just the article changes; the item and its index stay, so the same row is now read with the
    // gas number.
    setFile(QStringLiteral("FIYAT_FARKI_MADDE = 3"));
    ShowFiyatFarkiMal_1(1);
    // The former form was destroyed by the close, so the pointer is fetched again.
    form = FiyatFarkiMal1Screen();
    const MemTable *gas = form->qElektrikDogalgazFF;
    EXPECT_EQ(gas->headerData(gas->columnIndex(QStringLiteral("A1")), Qt::Horizontal).toString(),
              QStringLiteral("İhale Tarihindeki Gaz Üretimi ve Dağıtımı Endeksi (A1)"));
    // The item is still listed although gas has no values, so the gap is visible on the screen.
    EXPECT_EQ(gas->rowCount(), 1);
    EXPECT_EQ(dialogs.texts().size(), 1) << "gas (280) is not published: one notice";
}

TEST_F(GoodsScreens, OtherGoodsTypedAdvanceLowersTheBaseAndIsStored)
{
    // Set before setFile, whose reopen passes it on to the session.
    screenNumber = 2;
    const int general = scalar(QStringLiteral("SELECT ENDEKS_ID FROM ENDEKS WHERE ENDEKS_NO = 60")).toInt();
    // Writes one month and leaves the others of that year alone, because the general index already
    // exists and may have a row for the year.
    sql(QStringLiteral("INSERT INTO FIYAT_FARKI_ENDEKS (ENDEKS_ID, YIL, M6) VALUES (:e, 2024, 200) "
                       "ON CONFLICT (ENDEKS_ID, YIL) DO UPDATE SET M6 = 200"),
        {{QStringLiteral(":e"), general}});
    sql(QStringLiteral("INSERT INTO FIYAT_FARKI_ENDEKS (ENDEKS_ID, YIL, M2) VALUES (:e, 2025, 230) "
                       "ON CONFLICT (ENDEKS_ID, YIL) DO UPDATE SET M2 = 230"),
        {{QStringLiteral(":e"), general}});
    // The member is replaced so that the reopen inside setFile and the reading helpers below work
    // on this payment.
    payment = addPayment(QStringLiteral("02"), QStringLiteral("2025-03-01"), QStringLiteral("2025-03-31"));
    sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET HAKEDIS_TUTARI = 100000 WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), payment}});
    setFile(QStringLiteral("FIYAT_FARKI_MADDE = 4, FIYAT_FARKI_VAR = 1, IHALE_TARIHI = '2023-12-01'"));

    ModalDriver driver;
    driver.then(QStringLiteral("FrmFiyatFarkiMal2a"), [](QWidget &window) {
        auto &form = static_cast<TFrmFiyatFarkiMal_2a &>(window);
        EXPECT_EQ(form.txtFFEsasTutar->value(), Decimal::parse(u"100000"));
        EXPECT_EQ(text(form.qDigerMalAlimFF, 0, "FIYAT_FARKI"), QStringLiteral("15.000,00"));
        EXPECT_FALSE(form.EDEkFFSonuc->isVisible()) << "a 2023 tender keeps no additional amount";
        // Focus and selection make the typed text replace the old value; leaving the field with
        // Tab is what commits it.
        form.txtAvansMahsubu->setFocus();
        form.txtAvansMahsubu->selectAll();
        TypeText(form.txtAvansMahsubu, QStringLiteral("20000"));
        QTest::keyClick(form.txtAvansMahsubu, Qt::Key_Tab);
        QCoreApplication::processEvents();
        // 100,000 - 20,000 = 80,000, and 80,000 × (230 / 200 - 1) = 12,000.
        EXPECT_EQ(form.txtFFEsasTutar->value(), Decimal::parse(u"80000"));
        EXPECT_EQ(form.EDFFSonuc->value(), Decimal::parse(u"12000.00"));
        QStringList keys;
        SetReportEngine({[&keys](const QString &key, bool) { keys << key; }, [] { return false; }});
        form.AcYazdir->trigger();
        // The engine holds a reference to the local list of keys, so it has to be removed before
        // this step ends.
        SetReportEngine({});
        // The report key differs from the window name: the window ends in 2a, its report in 2.
        EXPECT_EQ(keys, QStringList{QStringLiteral("FrmFiyatFarkiMal2")});
        EXPECT_EQ(form.EDFFSonuc->value(), Decimal::parse(u"12000.00")) << "the recompute after printing keeps An";
        click(window, "BtnKapat");
    });
    ShowFiyatFarkiMal_2a(0);
    EXPECT_TRUE(driver.done());
    // The base is stored with more decimals than the screen shows; the cast cuts it to two for the
    // comparison.
    EXPECT_EQ(paymentColumns(payment, QStringLiteral("FIYAT_FARKI_TUTARI::text, MAHSUP_AVANS::text, "
                                                     "FF_ESAS_TUTAR::numeric(18,2)::text, FF_EKRAN_NO")),
              QStringLiteral("12000.0000|20000.0000|80000.00|2"));
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'\n').toStdString();
}

// "Yazdır" hands the screen's form key to the report engine, with the memory
// tables the report slots read alive under the window's name; screen 2a on a
// file without its indices refuses to print after its notice.
TEST_F(GoodsScreens, PrintHandsTheFormKeyOfEachScreenToTheEngine)
{
    QStringList keys;
    // A bulk print would add " toplu" to the key, so the plain key expected below also proves that
    // a single print was asked for.
    SetReportEngine({[&keys](const QString &key, bool printAll) {
                         keys << key + (printAll ? QStringLiteral(" toplu") : QString());
                     },
                     [] { return false; }});
    setFile(QStringLiteral("FIYAT_FARKI_MADDE = 1, FIYAT_FARKI_VAR = 1"));
    fuelItem(QStringLiteral("36.00"));
    reopen();
    ShowFiyatFarkiMal_1(1);
    TFrmFiyatFarkiMal_1 *first = FiyatFarkiMal1Screen();
    // Looked up by object name below the window, so renaming a table or giving it another parent
    // would fail here.
    for (const char *table : {"MSozlesmePozlari", "MPuantajDetay", "qElektrikDogalgazFF"})
        EXPECT_NE(first->findChild<MemTable *>(QLatin1String(table)), nullptr) << table;
    first->AcYazdir->trigger();
    // The file is still a fuel contract without values for the general index, so this screen opens
    // with a notice.
    ShowFiyatFarkiMal_2a(1);
    TFrmFiyatFarkiMal_2a *other = FiyatFarkiMal2aScreen();
    EXPECT_EQ(other->objectName(), QStringLiteral("FrmFiyatFarkiMal2a"));
    EXPECT_NE(other->findChild<MemTable *>(QStringLiteral("qDigerMalAlimFF")), nullptr);
    other->AcYazdir->trigger();
    SetReportEngine({});
    // One key for two print commands: the second screen did not reach the engine.
    EXPECT_EQ(keys, QStringList{QStringLiteral("FrmFiyatFarkiMal")});
    EXPECT_EQ(dialogs.texts(),
              (QStringList{QStringLiteral("Fiyat Farkı Endeksleri bulunamadığı için hesap yapılamıyor.\nFiyat Farkı "
                                          "Verileri->Fiyat Farkı Endeksleri İle Açılan Ekranda Güncelleme İşlemi "
                                          "Yapınız.."),
                           QStringLiteral("Fiyat farkı endeksleri eksik olduğu için hesap yapılamadı; yazdırılacak "
                                          "fiyat farkı yok.")}));
}

// The green-book close computes screen 2a from the stored (B), An and
// additional amount (kept for a tender up to 2022-03-31): 80,000 × 0.15 + 50.
TEST_F(GoodsScreens, TheGreenBookCloseComputesOtherGoodsFromTheStoredValuesUnlessLocked)
{
    screenNumber = 2;
    const int general = scalar(QStringLiteral("SELECT ENDEKS_ID FROM ENDEKS WHERE ENDEKS_NO = 60")).toInt();
    sql(QStringLiteral("INSERT INTO FIYAT_FARKI_ENDEKS (ENDEKS_ID, YIL, M6) VALUES (:e, 2024, 200) "
                       "ON CONFLICT (ENDEKS_ID, YIL) DO UPDATE SET M6 = 200"),
        {{QStringLiteral(":e"), general}});
    sql(QStringLiteral("INSERT INTO FIYAT_FARKI_ENDEKS (ENDEKS_ID, YIL, M2) VALUES (:e, 2025, 230) "
                       "ON CONFLICT (ENDEKS_ID, YIL) DO UPDATE SET M2 = 230"),
        {{QStringLiteral(":e"), general}});
    payment = addPayment(QStringLiteral("02"), QStringLiteral("2025-03-01"), QStringLiteral("2025-03-31"));
    // These are the values a user would have typed on the screen; the calculation has to take them
    // from the payment, as no window is open.
    sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET HAKEDIS_TUTARI = 100000, MAHSUP_AVANS = 20000, "
                       "FF_ESAS_TUTAR = 80000, EK_FIYAT_FARKI_TUTARI = 50 WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), payment}});
    setFile(QStringLiteral("FIYAT_FARKI_MADDE = 4, FIYAT_FARKI_VAR = 1, IHALE_TARIHI = '2022-03-31'"));
    const QString stored = QStringLiteral("FIYAT_FARKI_TUTARI::text, EK_FIYAT_FARKI_TUTARI::text, FF_EKRAN_NO");

    // With the lock on, nothing is written: the total and the screen number are still null, shown
    // as dashes.
    gHakedisKilitli = true;
    RecomputeOtherGoods(ActiveGoodsCase());
    EXPECT_EQ(paymentColumns(payment, stored), QStringLiteral("-|50.0000|-"));

    gHakedisKilitli = false;
    RecomputeOtherGoods(ActiveGoodsCase());
    // The stored additional amount is added to the total but is itself unchanged, and the screen
    // number is written along.
    EXPECT_EQ(paymentColumns(payment, stored), QStringLiteral("12050.0000|50.0000|2"));
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'\n').toStdString();
}

// Price type 10, two months: each row its own period; a ceiling typed on a
// marked row is stored, priced again after the timer and read at the next
// opening; unmarking deletes it and the published ceiling returns.
TEST_F(GoodsScreens, ScreenTwoTypedCeilingIsStoredRecomputedAndReadAgain)
{
    screenNumber = 2;
    setFile(QStringLiteral("FIYAT_FARKI_MADDE = 2, FIYAT_FARKI_VAR = 1"));
    // The ceilings are in kuruş, so they appear as 11.50 and 13.00. The new price is 10 × 120 /
    // 100 = 12.00: above the first ceiling and below the second.
    electricityItem(QStringLiteral("EL-10"), 10, 2, 1, QStringLiteral("1150"), QStringLiteral("1300"));
    reopen();

    ShowFiyatFarkiMal_2(1);
    TFrmFiyatFarkiMal_2 *form = FiyatFarkiMal2Screen();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->objectName(), QStringLiteral("FrmFiyatFarkiMal2"));
    EXPECT_EQ(form->lblEkranNo->text(), QStringLiteral("Ekran No : 2"));
    const MemTable *periods = form->MPuantajDetay;
    EXPECT_EQ(periods->headerData(periods->columnIndex(QStringLiteral("ELK_TAVAN_FIYAT")), Qt::Horizontal).toString(),
              QStringLiteral("Tavan Fiyat (TF)"));
    ASSERT_EQ(periods->rowCount(), 2);
    // January is cut to its ceiling: (11.50 - 10) × 50 = 75.00. February stays below its own:
    // (12.00 - 10) × 30 = 60.00.
    EXPECT_EQ(ceilingText(form, 0), QStringLiteral("11,500000 75,00 tablo"));
    EXPECT_EQ(ceilingText(form, 1), QStringLiteral("13,000000 60,00 tablo"));
    EXPECT_EQ(text(form->MSozlesmePozlari, 0, "ODEMEYE_ESAS_FF"), QStringLiteral("135,00"));
    EXPECT_EQ(form->EDFFSonuc->value(), Decimal::parse(u"135.00"));
    EXPECT_TRUE(form->lblTavanFiyatNotu->isVisibleTo(form));
    EXPECT_FALSE(form->EDEkFFSonuc->isVisibleTo(form)) << "a 2023 tender keeps no additional amount";

    // A long delay while typing, a short one once the test has seen it wait.
    form->Timer1->setInterval(60000);
    // The window is shown because the ceiling is typed into a cell of the grid with real key
    // events.
    form->show();
    // The ceiling command works on the current row, so the row is chosen before it is triggered.
    form->GridDetay->setCurrentIndex(periods->index(0, periods->columnIndex(QStringLiteral("ELK_TAVAN_FIYAT"))));
    form->AcTavanFiyat->trigger();
    // Marking the row stores the published price at once as the starting value for typing.
    EXPECT_EQ(storedCeilings(), QStringLiteral("1 11.500000"));
    TypeIntoCell(form->GridDetay, 0, periods->columnIndex(QStringLiteral("ELK_TAVAN_FIYAT")), QStringLiteral("13"));
    EXPECT_EQ(storedCeilings(), QStringLiteral("1 13.000000"));
    EXPECT_TRUE(form->Timer1->isActive()) << "the new ceiling is priced a moment later";
    // Storing and pricing are separate steps: the new ceiling is in the database, but the amount
    // is still the old one until the timer fires.
    EXPECT_EQ(text(periods, 0, "ODEMEYE_ESAS_FF"), QStringLiteral("75,00"));
    // Changing the interval of a running timer restarts it with the new time, so the wait below is
    // short.
    form->Timer1->setInterval(1);
    QTRY_VERIFY(!form->Timer1->isActive());
    // The ceiling of 13.00 no longer cuts the price of 12.00, so the full 2.00 × 50 = 100.00 is
    // paid.
    EXPECT_EQ(ceilingText(form, 0), QStringLiteral("13,000000 100,00 elle"));
    EXPECT_EQ(form->EDFFSonuc->value(), Decimal::parse(u"160.00"));
    form->hide();
    CloseFiyatFarkiMalScreens();
    EXPECT_EQ(paymentColumns(payment, QStringLiteral("FIYAT_FARKI_TUTARI::text, FF_EKRAN_NO")),
              QStringLiteral("160.0000|2"));
    // The close also stores one amount for each period, besides the payment's total of 160.00.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT round(FFTUTAR, 2)::text FROM PUANTAJ_21 WHERE HAKEDIS_ID = :h ORDER BY DONEM"),
                     {{QStringLiteral(":h"), payment}}),
              (QStringList{QStringLiteral("100.00"), QStringLiteral("60.00")}));

    ShowFiyatFarkiMal_2(1);
    form = FiyatFarkiMal2Screen();
    EXPECT_EQ(ceilingText(form, 0), QStringLiteral("13,000000 100,00 elle"));
    form->Timer1->setInterval(10);
    form->GridDetay->setCurrentIndex(form->MPuantajDetay->index(0, 0));
    // The row was opened as marked, so the same command now unmarks it and removes its stored
    // ceiling.
    form->AcTavanFiyat->trigger();
    EXPECT_EQ(storedCeilings(), QString());
    QTRY_VERIFY(!form->Timer1->isActive());
    EXPECT_EQ(ceilingText(form, 0), QStringLiteral("11,500000 75,00 tablo"));
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'\n').toStdString();
}

// A month without a ceiling price is a missing index: its F1 is 0, the
// notice comes once and "Yazdır" refuses.
TEST_F(GoodsScreens, ScreenTwoMonthWithoutCeilingIsNoticedOnceAndNotPrinted)
{
    screenNumber = 2;
    setFile(QStringLiteral("FIYAT_FARKI_MADDE = 2, FIYAT_FARKI_VAR = 1"));
    // January has a ceiling, February has none.
    electricityItem(QStringLiteral("EL-11"), 11, 2, 1, QStringLiteral("1150"), QString());
    reopen();
    QStringList keys;
    SetReportEngine({[&keys](const QString &key, bool) { keys << key; }, [] { return false; }});
    ShowFiyatFarkiMal_2(1);
    TFrmFiyatFarkiMal_2 *form = FiyatFarkiMal2Screen();
    EXPECT_EQ(ceilingText(form, 1), QStringLiteral("0,000000 0,00 tablo"));
    // The month with a ceiling is still counted: (11.50 - 10) × 50 = 75.00.
    EXPECT_EQ(form->EDFFSonuc->value(), Decimal::parse(u"75.00"));
    form->AcYazdir->trigger();
    SetReportEngine({});
    EXPECT_TRUE(keys.isEmpty());
    // The screen does print and compute in one opening, yet the notice naming the item appears
    // once, followed by the refusal to print.
    EXPECT_EQ(dialogs.texts(),
              (QStringList{QStringLiteral("Fiyat Farkı Endekslerinde EL-11 pozunun bilgilerini bulanamadığı için hesap "
                                          "yapılamıyor.\nFiyat Farkı Verileri->Fiyat Farkı Endeksleri İle Açılan "
                                          "Ekranda Güncelleme İşlemi Yapınız.."),
                           QStringLiteral("Fiyat farkı endeksleri eksik olduğu için hesap yapılamadı; yazdırılacak "
                                          "fiyat farkı yok.")}));
}

// A tender of 2022-03-31 keeps the additional amount: typed 500.00 it joins
// the payment's total; one of 2022-04-01 hides it and stores 0. A locked
// payment writes nothing.
TEST_F(GoodsScreens, ScreenTwoAdditionalDifferenceUpToItsTenderDate)
{
    screenNumber = 2;
    setFile(QStringLiteral("FIYAT_FARKI_MADDE = 2, FIYAT_FARKI_VAR = 1, IHALE_TARIHI = '2022-03-31'"));
    // The tender date is passed on so that the tender price is stored for March 2022; without it
    // A1 would be missing for this contract.
    electricityItem(QStringLiteral("EL-4"), 4, 1, 1, QStringLiteral("1150"), QStringLiteral("1150"),
                    QDate(2022, 3, 31));
    reopen();
    ModalDriver driver;
    driver.then(QStringLiteral("FrmFiyatFarkiMal2"), [](QWidget &window) {
        auto &form = static_cast<TFrmFiyatFarkiMal_2 &>(window);
        EXPECT_TRUE(form.EDEkFFSonuc->isVisible());
        EXPECT_EQ(form.EDFFSonuc->value(), Decimal::parse(u"120.00")) << "(11.5 - 10) x 80";
        form.EDEkFFSonuc->setFocus();
        form.EDEkFFSonuc->selectAll();
        TypeText(form.EDEkFFSonuc, QStringLiteral("500"));
        QTest::keyClick(form.EDEkFFSonuc, Qt::Key_Tab);
        QCoreApplication::processEvents();
        // 120.00 + 500.00; the total follows as soon as the field is left.
        EXPECT_EQ(form.EDFFSonuc->value(), Decimal::parse(u"620.00"));
        // "Yazdır" hands the screen-1 key over and computes again, keeping
        // the amount typed.
        QStringList keys;
        SetReportEngine({[&keys](const QString &key, bool) { keys << key; }, [] { return false; }});
        form.AcYazdir->trigger();
        SetReportEngine({});
        EXPECT_EQ(keys, QStringList{QStringLiteral("FrmFiyatFarkiMal")});
        EXPECT_EQ(form.EDFFSonuc->value(), Decimal::parse(u"620.00"));
        for (const char *table : {"MSozlesmePozlari", "MPuantajDetay", "qElektrikDogalgazFF"})
            EXPECT_NE(window.findChild<MemTable *>(QLatin1String(table)), nullptr) << table;
        click(window, "BtnKapat");
    });
    ShowFiyatFarkiMal_2(0);
    EXPECT_TRUE(driver.done());
    const QString stored = QStringLiteral("FIYAT_FARKI_TUTARI::text, EK_FIYAT_FARKI_TUTARI::text, FF_EKRAN_NO");
    EXPECT_EQ(paymentColumns(payment, stored), QStringLiteral("620.0000|500.0000|2"));
    // The additional amount belongs to the payment alone; the item keeps its own 120.
    EXPECT_EQ(itemDifferences(), QStringList{QStringLiteral("120")});

    // The new tender date falls in another month, which needs its own price, or A1 would be
    // missing and a notice would appear.
    GoodsFixture::setElectricityPrice(false, 2022, 4, 4, 1, 1, QStringLiteral("100"));
    setFile(QStringLiteral("IHALE_TARIHI = '2022-04-01'"));
    // Set after setFile, because the reopen inside it would release the lock again.
    gHakedisKilitli = true;
    ShowFiyatFarkiMal_2(1);
    EXPECT_FALSE(FiyatFarkiMal2Screen()->EDEkFFSonuc->isVisibleTo(FiyatFarkiMal2Screen()));
    CloseFiyatFarkiMalScreens();
    // The amounts remain as stored, although the screen no longer has an additional amount.
    EXPECT_EQ(paymentColumns(payment, stored), QStringLiteral("620.0000|500.0000|2"));
    reopen();
    ShowFiyatFarkiMal_2(1);
    CloseFiyatFarkiMalScreens();
    // Unlocked, the close drops the hidden 500.00: it stores 0 for it and 120.00 as the total.
    EXPECT_EQ(paymentColumns(payment, stored), QStringLiteral("120.0000|0.0000|2"));
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'\n').toStdString();
}

} // namespace
