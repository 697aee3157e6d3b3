/*
 * Tests the vehicle-hire item form from typed fields to stored rows, and the price and quantity
 * calculations it depends on. A typical test opens a file with certain columns set, fills a form
 * in add mode, saves it, and reads the row back as values joined by "|". Several then reopen the
 * item in edit mode to see what is kept and what is worked out anew. Overtime tests also depend on
 * the globals gNormalFazlaMesai and gHakedisID, which the fixture sets back to 0 after each test.
 * Messages are caught by a ScriptedDialogs object that has to exist before the action that raises
 * them.
 */
#include "RentalKindRules.h"
#include "RentalTestSupport.h"
#include "TFrmDosyaPozKaydiP03.h"

#include "Decimal.h"
#include "Dialogs.h"
#include "DmDosyaServices.h"
#include "ItemChecks.h"
#include "Session.h"
#include "SettingsStore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QStackedWidget>
#include <QTest>
#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;

class VehicleHireItem : public RentalTest
{
protected:
    // Number, name, unit, the three quantity fields and the unit price.
    static void typeVehicleHire(TFrmDosyaPozKaydiP03 &form, const QString &number)
    {
        // These values give a quantity of 2 × 30 × 150 = 9000 at a unit price of 1000, the figures
        // that later expectations build on.
        typeInto(form.EDKodu, number);
        typeInto(form.EDTanimi, QStringLiteral("Minibüs"));
        typeInto(form.EDBIRIMI, QStringLiteral("Gün"));
        typeInto(form.EDARACSAYISI, QStringLiteral("2"));
        typeInto(form.EDSURE, QStringLiteral("30"));
        choose(form.lcbP3Birim, form.lcbP3Birim->findText(QStringLiteral("Gün")));
        typeInto(form.EDKM, QStringLiteral("150"));
        typeInto(form.EDBIRIM_FIYATI, QStringLiteral("1000"));
    }

    // A file that pays overtime, open, with the working-day surcharge.
    static int overtimeFile(const QString &number, int surcharge)
    {
        // The overtime column is set before the file is opened. The surcharge is a global, so a
        // test can still change it while its form is open.
        const int file = fileWith(number, QStringLiteral("FAZLA_MESAI_VAR = 1"));
        openFile(file);
        gNormalFazlaMesai = surcharge;
        return file;
    }

    // The first step leads to the holiday page, the second to the overtime page. It needs a file
    // that pays overtime: without it the action is disabled on the holiday page and the second
    // trigger does nothing.
    static void toOvertimePage(TFrmDosyaPozKaydiP03 &form)
    {
        form.AcIleri->trigger();
        form.AcIleri->trigger();
    }

    // Reads the "/2" row of an item. The last column compares its POZ_ID with the id of the row
    // numbered like the item in the same file, so "true" at the end proves the link to the parent.
    // The number is put into the column text in place of :item, so it must not contain a quote.
    static QString overtimeSubItem(int file, const QString &number)
    {
        return stored(file, number + QStringLiteral("/2"),
                      QStringLiteral("TANIMI, BIRIM, SIRA_NO, BIRIM_FIYATI, COPYMESAI, FAZLA_MESAI_VAR, "
                                     "PUANTAJ_CETVEL_ID, POZ_ID = (SELECT DOSYA_POZ_ID FROM DOSYA_POZ p WHERE "
                                     "p.DOSYA_ID = DOSYA_POZ.DOSYA_ID AND p.KODU = :item)")
                          .replace(QStringLiteral(":item"), QStringLiteral("'") + number + QStringLiteral("'")));
    }

    void TearDown() override
    {
        // Both globals outlive the fixture; a surcharge or payment left here would change the
        // outcome of later tests in the same process.
        gNormalFazlaMesai = 0;
        gHakedisID = 0;
        RentalTest::TearDown();
    }
};

TEST(VehicleOvertimePrice, TheUnitPriceTimesTheRoundedSurchargeFactor)
{
    // The second case tells the order of rounding: 1000.01 × 1.5 = 1500.015 gives 1500.02, while
    // the unrounded 1000.005 × 1.5 = 1500.0075 would give 1500.01. The last case shows that the
    // factor keeps its own decimals when the price has none: 10 × 4.33 = 43.3 gives 43, whereas a
    // factor cut to 4 would give 40.
    const struct
    {
        QVariant unitPrice;
        int surcharge, decimals;
        QString price;
    } cases[] = {
        {1000, 50, 2, QStringLiteral("1500")},
        {QStringLiteral("1000.005"), 50, 2, QStringLiteral("1500.02")}, // u rounds to 1000.01 first
        {QStringLiteral("333.33"), 33, 2, QStringLiteral("443.33")},
        {QStringLiteral("100"), 125, 2, QStringLiteral("225")},
        {QStringLiteral("100"), 0, 2, QStringLiteral("100")},
        {QStringLiteral("10"), 333, 0, QStringLiteral("43")}, // f = 4.33
    };
    for (const auto &c : cases)
        EXPECT_EQ(VehicleOvertime::price(c.unitPrice, c.surcharge, c.decimals).value<Decimal>().toString(), c.price)
            << c.unitPrice.toString().toStdString();
    // A missing or zero unit price yields null rather than a price of 0.
    EXPECT_TRUE(VehicleOvertime::price(QVariant(), 50, 2).isNull());
    EXPECT_TRUE(VehicleOvertime::price(0, 50, 2).isNull());
}

// The ticked box on page 3 makes "/2" priced from the unit price; once stored
// it keeps its price when the unit price changes.
TEST_F(VehicleHireItem, OvertimeMakesThePricedSubItemWhichKeepsItsPriceAfterwards)
{
    const int file = overtimeFile(QStringLiteral("R3-4"), 50);
    auto form = preparedForm<TFrmDosyaPozKaydiP03>(true);
    typeVehicleHire(*form, QStringLiteral("V4"));
    form->AcIleri->trigger();
    EXPECT_TRUE(form->AcIleri->isEnabled());
    // The holiday page has a different heading when the file pays overtime;
    // AFileWithoutOvertimeEndsOnTheHolidayPage checks the other one.
    EXPECT_EQ(form->LblTatilBaslik->text(),
              QStringLiteral("Hangi Tatil Türü veya Türlerinde\nÇalışılması Durumunda Fazla Mesai Verilecek?"));
    form->AcIleri->trigger();
    EXPECT_EQ(form->PCPozKaydi->currentWidget(), form->PFazlaMesai);
    EXPECT_FALSE(form->AcIleri->isEnabled());
    // The overtime price cannot be edited until the box is ticked.
    EXPECT_FALSE(form->edFMBirimFiyat->isEnabled());
    {
        ScriptedDialogs local;
        form->cbFazlaMesaiVar->click();
        EXPECT_THAT(local.texts(), ::testing::IsEmpty());
    }
    // Ticking the box fills in 1000 × 1.5, the surcharge being 50 percent.
    EXPECT_EQ(form->edFMBirimFiyat->value()->toString(), QStringLiteral("1500"));
    typeInto(form->edAzamiMiktar, QStringLiteral("100"));
    // Saves directly, since the form is already on its last page; save() would only step forward
    // from the first page.
    form->AcKaydet->trigger();
    EXPECT_EQ(form->result(), int(QDialog::Accepted));
    // The quantity typed on the overtime page is stored on the main item, in ASGARI_MIKTAR.
    EXPECT_EQ(stored(file, QStringLiteral("V4"), QStringLiteral("FAZLA_MESAI_VAR, ASGARI_MIKTAR")), QStringLiteral("1|100"));
    EXPECT_EQ(overtimeSubItem(file, QStringLiteral("V4")), QStringLiteral("Minibüs (Fazla Gün)|Gün|9|1500|10000|0|3|true"));

    auto edit = preparedForm<TFrmDosyaPozKaydiP03>(false, itemId(file, QStringLiteral("V4")));
    typeInto(edit->EDBIRIM_FIYATI, QStringLiteral("2000"));
    // A recalculation would show 2000 × 1.5 = 3000 here, so 1500 proves that the stored price was
    // kept.
    EXPECT_EQ(edit->edFMBirimFiyat->value()->toString(), QStringLiteral("1500"));
    save(*edit);
    EXPECT_EQ(stored(file, QStringLiteral("V4"), QStringLiteral("BIRIM_FIYATI")), QStringLiteral("2000"));
    EXPECT_EQ(overtimeSubItem(file, QStringLiteral("V4")), QStringLiteral("Minibüs (Fazla Gün)|Gün|9|1500|10000|0|3|true"));
}

TEST_F(VehicleHireItem, WithoutTheSurchargeTheBoxIsRefusedAndAnUnpricedSubItemIsAskedFor)
{
    overtimeFile(QStringLiteral("R3-5"), 0);
    auto form = preparedForm<TFrmDosyaPozKaydiP03>(true);
    typeVehicleHire(*form, QStringLiteral("V5"));
    toOvertimePage(*form);
    {
        // With a surcharge of 0 there is no overtime price to work out: the click brings the
        // message and the box ends up unticked.
        ScriptedDialogs local;
        form->cbFazlaMesaiVar->click();
        EXPECT_THAT(local.texts(), ElementsAre(QStringLiteral(
                                       "Ayarlar -> Proje Ayarları bölümünden \" Çalışma Günü Fazla Mesai Ücreti (%) \" "
                                       "bölümünü doldurunuz..! ")));
        EXPECT_FALSE(form->cbFazlaMesaiVar->isChecked());
    }
    // With the surcharge present the same click is accepted. The price is then emptied by keyboard
    // and the field left, which gives a ticked box without a price.
    gNormalFazlaMesai = 50;
    form->cbFazlaMesaiVar->click();
    form->edFMBirimFiyat->setFocus();
    form->edFMBirimFiyat->selectAll();
    QTest::keyClick(form->edFMBirimFiyat, Qt::Key_Delete);
    form->cbFazlaMesaiVar->setFocus();
    // Goes back to the first page so that the last check means something: the refused save itself
    // has to turn to the overtime page.
    form->PCPozKaydi->setCurrentIndex(0);
    ScriptedDialogs local;
    form->AcKaydet->trigger();
    EXPECT_THAT(local.texts(),
                ElementsAre(QStringLiteral("Bu Kalem İçin Fazla Mesai/Çalışma Kalemi Birim Fiyatını Giriniz!")));
    EXPECT_EQ(form->PCPozKaydi->currentWidget(), form->PFazlaMesai);
}

TEST_F(VehicleHireItem, AFileWithoutOvertimeEndsOnTheHolidayPage)
{
    const int file = fileWith(QStringLiteral("R3-6"));
    openFile(file);
    auto form = preparedForm<TFrmDosyaPozKaydiP03>(true);
    // One step already reaches the last page, so the next action is disabled and the save button
    // is there.
    form->AcIleri->trigger();
    EXPECT_EQ(form->PCPozKaydi->currentIndex(), 1);
    EXPECT_FALSE(form->AcIleri->isEnabled());
    EXPECT_EQ(form->LblTatilBaslik->text(), QStringLiteral("Tatil Günlerini Seçin"));
    EXPECT_TRUE(form->BtnKaydet->isVisibleTo(form.get()));
}

// Unticking asks before quantities of the active payment go: No keeps the
// sub-item with them, Yes deletes both; a locked payment's keep it ticked.
TEST_F(VehicleHireItem, UntickingAsksBeforeTheActivePaymentsQuantitiesGoAndKeepsLockedOnes)
{
    const int file = overtimeFile(QStringLiteral("R3-7"), 50);
    auto form = preparedForm<TFrmDosyaPozKaydiP03>(true);
    typeVehicleHire(*form, QStringLiteral("V7"));
    toOvertimePage(*form);
    form->cbFazlaMesaiVar->click();
    form->AcKaydet->trigger();
    const int item = itemId(file, QStringLiteral("V7"));
    const int sub = itemId(file, QStringLiteral("V7/2"));
    // Without a stored sub-item the quantity inserted below would belong to nothing and the later
    // checks would prove little.
    ASSERT_GT(sub, 0);
    // Makes the new payment the active one, then books a quantity of 5 in it for the sub-item;
    // this row is what the question is about.
    gHakedisID = newPayment(file, QStringLiteral("2024-02-01"));
    sql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, MIKTAR) VALUES (:h, :i, 5)"),
        {{QStringLiteral(":h"), gHakedisID}, {QStringLiteral(":i"), sub}});
    const QString question = QStringLiteral(
        "Fazla Mesai Kalemleri Silme İşlemi|İlişkili Kayıtlar Bulunmaktadır.\rİşleme Devam Edilirse Yeşil Defterdeki "
        "Fazla Mesai Kalemleri Silinecektir. Devam edilsin mi?");
    // Opens the item afresh, queues the answer, unticks the box and saves. The messages are
    // collected over the click and the save together, so exactly one question may appear in the
    // whole run.
    const auto untickAndSave = [&](int answer) {
        auto edit = preparedForm<TFrmDosyaPozKaydiP03>(false, item);
        ScriptedDialogs local;
        local.answer(answer);
        toOvertimePage(*edit);
        edit->cbFazlaMesaiVar->click();
        edit->AcKaydet->trigger();
        return local.messages();
    };
    EXPECT_THAT(untickAndSave(mrNo), ElementsAre(question));
    // After No the sub-item has the same id, so it was neither deleted nor created again, and its
    // quantity is still booked.
    EXPECT_EQ(itemId(file, QStringLiteral("V7/2")), sub);
    EXPECT_EQ(rowCount(QStringLiteral("HAKEDIS_METRAJ WHERE DOSYA_POZ_ID = :i"), {{QStringLiteral(":i"), sub}}), 1);

    // Sets the item's overtime flag so that the next edit opens with the box ticked and a click
    // means unticking.
    sql(QStringLiteral("UPDATE DOSYA_POZ SET FAZLA_MESAI_VAR = 1 WHERE DOSYA_POZ_ID = :i"), {{QStringLiteral(":i"), item}});
    sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET KILITLI = 1 WHERE HAKEDIS_ID = :h"), {{QStringLiteral(":h"), gHakedisID}});
    {
        // For a locked payment the refusal comes with the click itself; nothing is saved here and
        // no question is asked.
        auto edit = preparedForm<TFrmDosyaPozKaydiP03>(false, item);
        ScriptedDialogs local;
        toOvertimePage(*edit);
        edit->cbFazlaMesaiVar->click();
        EXPECT_THAT(local.texts(), ElementsAre(LockedQuantityRefusalText()));
        EXPECT_TRUE(edit->cbFazlaMesaiVar->isChecked());
    }
    // Unlocked again, as otherwise the click would be refused and the Yes answer never reached.
    // Yes is tried last because it removes the rows the other cases need.
    sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET KILITLI = 0 WHERE HAKEDIS_ID = :h"), {{QStringLiteral(":h"), gHakedisID}});

    EXPECT_THAT(untickAndSave(mrYes), ElementsAre(question));
    EXPECT_EQ(rowCount(QStringLiteral("DOSYA_POZ WHERE DOSYA_POZ_ID = :i"), {{QStringLiteral(":i"), sub}}), 0);
    EXPECT_EQ(rowCount(QStringLiteral("HAKEDIS_METRAJ WHERE DOSYA_POZ_ID = :i"), {{QStringLiteral(":i"), sub}}), 0);
}

TEST(VehicleHireQuantity, MultipliesVehiclesDurationAndKilometresCountingEmptyDurationOrKmAsOne)
{
    // Only duration and kilometres count as 1 when empty: 2 × 30 × 1 = 60. An empty vehicle count
    // makes the product 0 even with the other two filled in. Fractions are kept, as in 3 × 1.5 ×
    // 12.25 = 55.125.
    const struct
    {
        QVariant vehicles, duration, km;
        QString quantity;
    } cases[] = {
        {2, 30, 150, QStringLiteral("9000")},
        {2, 30, QVariant(), QStringLiteral("60")},
        {2, QVariant(), QVariant(), QStringLiteral("2")},
        {QVariant(), 30, 150, QStringLiteral("0")},
        {3, 1.5, 12.25, QStringLiteral("55.125")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(VehicleHireQuantity(c.vehicles, c.duration, c.km).value<Decimal>().toString(), c.quantity)
            << c.vehicles.toString().toStdString() << " " << c.duration.toString().toStdString() << " "
            << c.km.toString().toStdString();
}

// The fields are asked for in their order on the page, the split last; the
// quantity follows what is typed.
TEST_F(VehicleHireItem, AsksTheQuantityFieldsAfterTheUnitAndStoresTheProductAndTheSplit)
{
    // The two columns make the form ask for a VAT rate and for the split as well.
    const int file = fileWith(QStringLiteral("R3-1"), QStringLiteral("COKLUKDV = 1, COKLUTEVKIFAT = 1"));
    openFile(file);
    auto form = preparedForm<TFrmDosyaPozKaydiP03>(true);
    // Clears the VAT rate of the new record, so that its message has a reason to appear.
    form->qDosyaPoz->setValue(QStringLiteral("KDV"), QVariant());
    // Pairs each message with the input that settles it. The order is the order of the form's
    // checks, so a moved check fails here. The duration message stands twice, once for the number
    // and once for its unit.
    const QList<std::pair<QString, std::function<void()>>> steps = {
        {QStringLiteral("Kalem Noyu Giriniz!"), [&] { typeInto(form->EDKodu, QStringLiteral("V1")); }},
        {QStringLiteral("Kalem Tanımı Giriniz!"), [&] { typeInto(form->EDTanimi, QStringLiteral("Minibüs")); }},
        {QStringLiteral("Kalem Birimini Giriniz!"), [&] { typeInto(form->EDBIRIMI, QStringLiteral("Gün")); }},
        {QStringLiteral("Kalem İşçi Sayısını Giriniz!"), [&] { typeInto(form->EDARACSAYISI, QStringLiteral("2")); }},
        {QStringLiteral("Kalem Süresini Giriniz!"), [&] { typeInto(form->EDSURE, QStringLiteral("30")); }},
        {QStringLiteral("Kalem Süresini Giriniz!"),
         [&] { choose(form->lcbP3Birim, form->lcbP3Birim->findText(QStringLiteral("Ay"))); }},
        {QStringLiteral("Kalem Km sini Giriniz!"), [&] { typeInto(form->EDKM, QStringLiteral("150")); }},
        {QStringLiteral("Kalem Birim Fiyatını Giriniz!"), [&] { typeInto(form->EDBIRIM_FIYATI, QStringLiteral("1000")); }},
        {QStringLiteral("KDV Oranını Giriniz!"), [&] { typeInto(form->EDKDV, QStringLiteral("20")); }},
        {ItemChecks::splitMismatchText(), [&] { typeInto(form->edBFSofor, QStringLiteral("300")); }},
    };
    // Typed in advance so that the split is wrong until the last step: 700 alone misses the unit
    // price of 1000, and the 300 typed there completes it.
    typeInto(form->edBFArac, QStringLiteral("700"));
    for (const auto &[message, remedy] : steps) {
        SCOPED_TRACE(message.toStdString());
        ScriptedDialogs local;
        // Each save has to stop at the first unmet check and show that message alone; the remedy
        // then clears the way to the next one.
        save(*form);
        EXPECT_THAT(local.texts(), ElementsAre(message));
        remedy();
    }
    // 2 × 30 × 150; the duration unit chosen from the list does not enter into the product.
    EXPECT_EQ(form->EDMIKTAR->value()->toString(), QStringLiteral("9000"));
    save(*form);
    EXPECT_EQ(form->result(), int(QDialog::Accepted));
    EXPECT_EQ(stored(file, QStringLiteral("V1"),
                     QStringLiteral("ISCISAY, ISCISURE, P3BIRIM, KM, MIKTAR, BFARAC, BFSOFOR, YARIM_GUN, "
                                    "PUANTAJ_CETVEL_ID")),
              QStringLiteral("2|30|Ay|150|9000|700|300|1|3"));
}

TEST_F(VehicleHireItem, RefusesASplitThatMissesTheUnitPriceAndStoresOneLeftAtZero)
{
    const int file = fileWith(QStringLiteral("R3-2"), QStringLiteral("COKLUTEVKIFAT = 1"));
    openFile(file);
    auto form = preparedForm<TFrmDosyaPozKaydiP03>(true);
    typeVehicleHire(*form, QStringLiteral("V2"));
    // 700 + 200 = 900 differs from the unit price of 1000, so the save is refused and the form's
    // result stays 0.
    typeInto(form->edBFArac, QStringLiteral("700"));
    typeInto(form->edBFSofor, QStringLiteral("200"));
    {
        ScriptedDialogs local;
        save(*form);
        EXPECT_THAT(local.texts(), ElementsAre(QStringLiteral(
                                       "KDV Tevkifatında Girilen Birim Fiyatların Toplamı, Birim Fiyat Toplamı İle "
                                       "Eşit Olmalıdır..!")));
        EXPECT_EQ(form->result(), 0);
    }
    // Two zeros count as no split given and are accepted, although their sum is not the unit price
    // either.
    typeInto(form->edBFArac, QStringLiteral("0"));
    typeInto(form->edBFSofor, QStringLiteral("0"));
    save(*form);
    EXPECT_EQ(form->result(), int(QDialog::Accepted));
    EXPECT_EQ(stored(file, QStringLiteral("V2"), QStringLiteral("MIKTAR, BFARAC, BFSOFOR")),
              QStringLiteral("9000|0|0"));
}

// A stored item works the hours of the settings as they are when it is
// opened again; emptying the kilometres counts them as 1.
TEST_F(VehicleHireItem, AnEditTakesTheCurrentSettingsHours)
{
    const int file = fileWith(QStringLiteral("R3-3"));
    openFile(file);
    // The hours are written before the form is prepared, and they reach the item without being
    // typed.
    WriteSettingFloat(QStringLiteral("NORMAL_MESAI"), 9, ScopeGlobal, 0, 0);
    WriteSettingInt(QStringLiteral("YARIM_MESAI"), 5, ScopeGlobal, 0, 0);
    auto form = preparedForm<TFrmDosyaPozKaydiP03>(true);
    typeVehicleHire(*form, QStringLiteral("V3"));
    save(*form);
    EXPECT_EQ(stored(file, QStringLiteral("V3"), QStringLiteral("TAM_MESAI, YARIM_MESAI")), QStringLiteral("9|5"));

    // Changes the settings between storing and reopening; the full hours may have a fraction, the
    // half-day hours are a whole number.
    WriteSettingFloat(QStringLiteral("NORMAL_MESAI"), 7.5, ScopeGlobal, 0, 0);
    WriteSettingInt(QStringLiteral("YARIM_MESAI"), 3, ScopeGlobal, 0, 0);
    auto edit = preparedForm<TFrmDosyaPozKaydiP03>(false, itemId(file, QStringLiteral("V3")));
    edit->EDKM->setFocus();
    edit->EDKM->selectAll();
    QTest::keyClick(edit->EDKM, Qt::Key_Delete);
    edit->EDKodu->setFocus();
    {
        // Empty kilometres count as 1 in the quantity, 2 × 30 × 1 = 60, but saving still insists
        // on a value.
        ScriptedDialogs local;
        save(*edit);
        EXPECT_THAT(local.texts(), ElementsAre(QStringLiteral("Kalem Km sini Giriniz!")));
    }
    EXPECT_EQ(edit->EDMIKTAR->value()->toString(), QStringLiteral("60"));
    typeInto(edit->EDKM, QStringLiteral("10"));
    save(*edit);
    // The quantity is now 2 × 30 × 10 = 600, and the hours stored as 9 and 5 have been replaced by
    // the current ones.
    EXPECT_EQ(stored(file, QStringLiteral("V3"), QStringLiteral("TAM_MESAI, YARIM_MESAI, MIKTAR")),
              QStringLiteral("7.5|3|600"));
}

} // namespace
