/*
 * Checks the meal, transport, overtime, profit and electricity options of a contract file, from
 * the checks before a save to their effect on the file's items. The direct tests call
 * CheckContractFile, SaveContractFile and PushOptionsToItems on values built from MealFile; the
 * form tests run OpenContractFile while a ModalDriver does the clicks. The push carries the
 * options into the DOSYA_POZ rows and then calls the resaver hook for the labour items, naming
 * each through gKaydedilecekPozID. That hook and the session globals are shared by the tests, so
 * the fixture resets them.
 */
#include "FileOptionsPush.h"
#include "RecordTestSupport.h"
#include "TFrmDosyaKaydi.h"
#include "TsSosyalYardimlarPage.h"

#include "AppError.h"
#include "DataModuleTest.h"
#include "DmDosyaServices.h"
#include "ModalDriver.h"
#include "ScriptedDialogs.h"
#include "Session.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A service file that passes every check and pays meal in cash.
ContractFileValues MealFile()
{
    // The baseline for the tests below, which change the fields they are about. The profit of 5
    // lies under the limit of 7, and 22 days at 150 make 3300.
    ContractFileValues v = ValidFile(QStringLiteral("2024/9"));
    v.ihaleTarihi = QDate(2024, 1, 2);
    v.ihaleKararTarihi = QDate(2024, 1, 5);
    v.yukleniciKarOrani = dec("5");
    v.options.yemBedelVarMi = true;
    v.options.yemekGunSayisi = 22;
    v.options.yemBazBedel = dec("150");
    return v;
}

} // namespace

// Starts each test with no files and one premium rate, and offers helpers that write item rows
// straight to the tables, past the form and the save.
class FileOptionsTest : public DataModuleTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        sql(QStringLiteral("DELETE FROM DOSYA"));
        // With these tables emptied and a single premium row put back, the meal deduction of
        // 189.48 expected later rests on known rates, with no exemption taken off.
        for (const char *table : {"BORDRO_SG_PRIM_ORANLARI", "FIYAT_FARKI_ENDEKS",
                                  "BORDRO_YEMEK_ISTISNASI_ORAN", "BORDRO_YEMEK_ISTISNASI_TUTAR"})
            sql(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        sql(QStringLiteral("INSERT INTO BORDRO_SG_PRIM_ORANLARI (SGKSTATUSU, TUR, ISCI, ISVEREN, "
                           "TARIH_BASLANGIC, TARIH_BITIS) VALUES (0, 5, 14, 15.75, '2023-01-01', "
                           "'2025-12-31')"));
        gUserID = 1;
        gBirimID = 1;
        gDosyaID = 0;
        gHakedisID = 0;
        gArsivde = false;
        // The hook is global and a test's lambda can hold references to its locals, so it is
        // cleared before and after each test.
        SetLabourItemResaver(nullptr);
    }
    void TearDown() override { SetLabourItemResaver(nullptr); }

    static int SaveNew(ContractFileValues v)
    {
        return SaveContractFile(v, SaveRequest());
    }
    // Gives the item values unlike those of MealFile: 26 days, fee 99, deduction 33.33, profit 9.
    // A column that still holds its seed was therefore not written by the push. pozId makes the
    // row a sub-item of another item; siraNo then tells its role, such as 9 for overtime, 12 for
    // the meal gap and 13 for the transport gap.
    static int AddItem(int dosyaId, int kind, const QVariant &pozId = {}, int siraNo = 1,
                       int handTyped = 0)
    {
        return scalar(QStringLiteral(
                          "INSERT INTO DOSYA_POZ (DOSYA_ID, POZ_ID, SIRA_NO, KODU, TANIMI, BIRIM, "
                          "PUANTAJ_CETVEL_ID, FAZLA_MESAI_VAR, YEMEK_GUN_SAYISI, YEMBEDEL, "
                          "YEMEK_KESINTI_TUTARI, YEMEK_KESINTI_ELLE_GIRIS, YUKLENICI_KAR_ORANI, "
                          "TEVKIFAT_ORAN_ID) VALUES (:d, :p, :s, 'P-' || :s, 'Temizlik', 'Gün', :k, "
                          "1, 26, 99, 33.33, :e, 9, 4) RETURNING DOSYA_POZ_ID"),
                      {{QStringLiteral(":d"), dosyaId},
                       {QStringLiteral(":p"), pozId},
                       {QStringLiteral(":s"), siraNo},
                       {QStringLiteral(":k"), kind},
                       {QStringLiteral(":e"), handTyped}})
            .toInt();
    }
    // A quantity row needs a payment to hang on, so one is created first. It gives the item
    // dependent data, which has to go too when the item is removed.
    static void AddQuantity(int dosyaId, int itemId)
    {
        const int payment =
            scalar(QStringLiteral("INSERT INTO DOSYA_HAKEDIS (DOSYA_ID, HAKEDIS_NO, BAS_TARIHI, "
                                  "BIT_TARIHI) VALUES (:d, 1, '2024-01-15', '2024-02-14') "
                                  "RETURNING HAKEDIS_ID"),
                   {{QStringLiteral(":d"), dosyaId}})
                .toInt();
        sql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID) VALUES (:h, :p)"),
            {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), itemId}});
    }
    static QString itemText(int itemId, const char *column)
    {
        // A column name cannot be bound as a parameter, so it is put into the text. Going through
        // Decimal gives numbers one plain form, such as 150, and NULL gets a text of its own so
        // that it stays distinct from 0.
        const QVariant value = scalar(QStringLiteral("SELECT %1 FROM DOSYA_POZ WHERE "
                                                     "DOSYA_POZ_ID = :i")
                                          .arg(QLatin1String(column)),
                                      {{QStringLiteral(":i"), itemId}});
        return value.isNull() ? QStringLiteral("NULL")
                              : Decimal::fromVariant(value).value_or(Decimal()).toString();
    }
    static int count(const QString &fromPart)
    {
        return scalar(QStringLiteral("SELECT count(*) FROM ") + fromPart).toInt();
    }
};

TEST_F(FileOptionsTest, MealTransportAndProfitChecksRefuseWithTheirTexts)
{
    struct Case
    {
        std::function<void(ContractFileValues &)> change;
        QString message;
        QString editor;
    };
    // Fee and day count are demanded only while the payment is ticked: the last row drops the meal
    // fee together with the tick and passes. The profit limit of 7 is inclusive, so 7 passes and
    // 7.5 does not.
    const Case cases[] = {
        {[](ContractFileValues &v) { v.options.yemBazBedel.reset(); },
         QStringLiteral("Yemek Günlük Brüt Ücretini Girmelisiniz..!"), QStringLiteral("edYemBrut")},
        {[](ContractFileValues &v) { v.options.yemekGunSayisi.reset(); },
         QStringLiteral("Yemek Gün Sayısını Girmelisiniz..!"), QStringLiteral("edYemGun")},
        {[](ContractFileValues &v) { v.options.yolBedelVarMi = true; v.options.yolGunSayisi = 20; },
         QStringLiteral("Yol Günlük Brüt Ücretini Girmelisiniz..!"), QStringLiteral("edYolBrut")},
        {[](ContractFileValues &v) { v.options.yolBedelVarMi = true; v.options.yolBazBedel = 40; },
         QStringLiteral("Yol Gün Sayısını Girmelisiniz..!"), QStringLiteral("edYolGun")},
        {[](ContractFileValues &v) { v.yukleniciKarOrani = dec("7.5"); },
         QStringLiteral("Yüklenici Kârı % değeri en fazla 7 olabilmektedir..! \nLütfen Kontrol "
                        "Ediniz."),
         QStringLiteral("edYukleniciKarOrani4D")},
        {[](ContractFileValues &v) { v.yukleniciKarOrani = dec("7"); }, QString(), QString()},
        {[](ContractFileValues &v) { v.options.yemBedelVarMi = false; v.options.yemBazBedel.reset(); },
         QString(), QString()},
    };
    for (const Case &c : cases) {
        ContractFileValues v = MealFile();
        c.change(v);
        const CheckResult result = CheckContractFile(v);
        // An empty message marks a row that must pass. The text after the << is evaluated only
        // when the check fails, so failure is not read when there is none.
        if (c.message.isEmpty()) {
            EXPECT_FALSE(result.failure) << result.failure->message.toStdString();
            continue;
        }
        // An ASSERT, because the lines below read failure and must not run without one.
        ASSERT_TRUE(result.failure) << c.message.toStdString();
        EXPECT_EQ(result.failure->message, c.message);
        EXPECT_EQ(result.failure->page, 2);
        EXPECT_EQ(result.failure->editor, c.editor);
    }
}

// First saves a file with both payments and compares the options as a whole, then saves the same
// file with neither and checks what was reset.
TEST_F(FileOptionsTest, TheSaveNormalisesTheOptionsAndTheyReadBackUnchanged)
{
    ContractFileValues v = MealFile();
    v.options.yolBedelVarMi = true;
    v.options.yolGunSayisi = 20;
    v.options.yolBazBedel = dec("40.125");
    v.options.yemYolPozBazVarMi = true;
    v.options.yemekCalisilanGuneGore = true;
    v.options.mesai = dec("7.5");
    v.options.elkFonDahil = true;
    v.options.btvHesaplansin = 0;
    EXPECT_EQ(NextPage(v, 2), 3) << "the deduction page follows while meal or transport is paid";
    const int id = SaveContractFile(v, SaveRequest());
    const ContractFileValues stored = LoadContractFile(id);
    EXPECT_EQ(stored.options, v.options);
    // 20 days at 40.125 make 802.5, so the third decimal of the fee must survive the save.
    EXPECT_EQ(YolToplam(stored.options).toString(), QStringLiteral("802.5"));

    // Neither paid: fees, days and the flags that hang on them go; a service
    // file always adds the contractor profit, an empty rate counting 0.
    ContractFileValues off = stored;
    off.options.yemBedelVarMi = false;
    off.options.yolBedelVarMi = false;
    off.yukleniciKarOrani.reset();
    EXPECT_EQ(NextPage(off, 2), 4);
    SaveContractFile(off, SaveRequest());
    const ContractFileValues reread = LoadContractFile(id);
    // Cleared fees and days come back as 0 and not as an empty optional.
    EXPECT_EQ(reread.options.yemBazBedel, Decimal());
    EXPECT_EQ(reread.options.yemekGunSayisi, 0);
    EXPECT_EQ(reread.options.yolBazBedel, Decimal());
    EXPECT_EQ(reread.options.yolGunSayisi, 0);
    EXPECT_FALSE(reread.options.yemYolPozBazVarMi);
    EXPECT_FALSE(reread.options.yemekCalisilanGuneGore);
    EXPECT_TRUE(reread.options.yukleniciKariEkle);
    EXPECT_EQ(reread.yukleniciKarOrani, Decimal());
    // The mesai value does not hang on either payment and is kept.
    EXPECT_EQ(reread.options.mesai, dec("7.5"));
}

TEST_F(FileOptionsTest, ThePushWritesTheFeesKeepsAHandTypedDeductionAndSetsTheProfit)
{
    ContractFileValues v = MealFile();
    v.yukleniciKarOrani = dec("5.123456");
    v.options.yolBedelVarMi = false;
    const int id = SaveNew(v);
    // One item for each way the push can treat a row: a computed deduction, a hand-typed one, the
    // second labour kind, a kind outside labour, and a sub-item that has to be deleted.
    const int computed = AddItem(id, 1, {}, 1);
    const int handTyped = AddItem(id, 1, {}, 2, 1);
    const int machine = AddItem(id, 2, {}, 3);
    const int cleaning = AddItem(id, 5, {}, 4);
    const int transportGap = AddItem(id, 1, computed, 13);
    QList<QPair<int, int>> resaved;
    // The hook receives only the kind; the item itself is read from gKaydedilecekPozID, so the
    // push must set that global before each call.
    SetLabourItemResaver([&resaved](int kind) { resaved.append({kind, gKaydedilecekPozID}); });

    ContractFileValues file = LoadContractFile(id);
    PushOptionsToItems({file, true});

    // 150 + 15.75 % premium = 173.63; 5.12 % profit 8.90 and 4 % expense 6.95.
    EXPECT_EQ(gYemekBrutMaliyet.toString(2), QStringLiteral("189.48"));
    // Each step is rounded to two decimals before the sum; unrounded steps would give 189.47. The
    // profit is taken at about 5.12346 percent and not at 5.12, which would give 8.89 in place of
    // 8.90.
    EXPECT_EQ(itemText(computed, "YEMEK_KESINTI_TUTARI"), QStringLiteral("189.48"));
    EXPECT_EQ(itemText(computed, "YEMBEDEL"), QStringLiteral("150"));
    EXPECT_EQ(itemText(computed, "YEMEK_GUN_SAYISI"), QStringLiteral("22"));
    // The hand-typed flag protects only the deduction: the daily fee of the same item is still
    // overwritten.
    EXPECT_EQ(itemText(handTyped, "YEMEK_KESINTI_TUTARI"), QStringLiteral("33.33"));
    EXPECT_EQ(itemText(handTyped, "YEMBEDEL"), QStringLiteral("150"));
    EXPECT_EQ(itemText(machine, "YEMEK_KESINTI_TUTARI"), QStringLiteral("189.48"));
    EXPECT_EQ(itemText(cleaning, "YEMBEDEL"), QStringLiteral("99")) << "not a labour kind";
    EXPECT_EQ(itemText(computed, "YOL_KESINTI_TUTARI"), QStringLiteral("0"));
    EXPECT_EQ(count(QStringLiteral("DOSYA_POZ WHERE DOSYA_POZ_ID = %1").arg(transportGap)), 0)
        << "transport is not paid: its gap sub-item goes";

    // The item keeps five decimals of the file's 5.123456.
    EXPECT_EQ(itemText(computed, "YUKLENICI_KAR_ORANI"), QStringLiteral("5.12346"));
    EXPECT_EQ(itemText(machine, "YUKLENICI_KAR_ORANI"), QStringLiteral("9")) << "kind 1 only";
    EXPECT_EQ(itemText(computed, "TEVKIFAT_ORAN_ID"), QStringLiteral("NULL"));
    EXPECT_EQ(itemText(computed, "FAZLA_MESAI_VAR"), QStringLiteral("1"));
    EXPECT_THAT(resaved, ElementsAre(QPair<int, int>(1, computed), QPair<int, int>(1, handTyped),
                                     QPair<int, int>(2, machine)));
    EXPECT_EQ(gKaydedilecekPozID, 0);

    // A lump-sum file stops after the tax statements.
    resaved.clear();
    // Put the seed back, since the first push left 150 there; a second push that went too far
    // would overwrite the 99 again.
    sql(QStringLiteral("UPDATE DOSYA_POZ SET YEMBEDEL = 99"));
    file.sozlesmeTipi = 1;
    PushOptionsToItems({file, true});
    EXPECT_EQ(itemText(computed, "YEMBEDEL"), QStringLiteral("99"));
    EXPECT_THAT(resaved, IsEmpty());
}

// The push runs as a page write inside the save, so an error from the resaver must undo the item
// updates and the file row together.
TEST_F(FileOptionsTest, AFailingItemResaveLeavesTheFileAndItsItemsAsTheyWere)
{
    const int id = SaveNew(MealFile());
    const int item = AddItem(id, 1);
    SetLabourItemResaver([](int) { throw AppError(QStringLiteral("Kalem kaydedilemedi.")); });
    ContractFileValues v = LoadContractFile(id);
    v.yukleniciKarOrani = dec("6");
    SaveRequest request;
    request.pageWrites.push_back([&v](int) { PushOptionsToItems({v, false}); });
    EXPECT_THROW(SaveContractFile(v, request), AppError);
    EXPECT_EQ(LoadContractFile(id).yukleniciKarOrani, dec("5"));
    // 9 and 4 are the seeds of AddItem, so the item shows no trace of the profit of 6 that the
    // push was given.
    EXPECT_EQ(itemText(item, "YUKLENICI_KAR_ORANI"), QStringLiteral("9"));
    EXPECT_EQ(itemText(item, "TEVKIFAT_ORAN_ID"), QStringLiteral("4"));
}

TEST_F(FileOptionsTest, UntickingMealAndOvertimeOnTheFormReachesTheItemsAndSurvivesReopening)
{
    const int id = SaveNew(MealFile());
    const int item = AddItem(id, 1);
    const int handTyped = AddItem(id, 1, {}, 2, 1);
    // Three sub-items hang on the first item: 9 and 10 for overtime, 12 for the meal gap. The
    // quantity added below makes the overtime row one that a payment already uses.
    const int overtime = AddItem(id, 1, item, 9);
    const int holidayOvertime = AddItem(id, 1, item, 10);
    const int mealGap = AddItem(id, 1, item, 12);
    AddQuantity(id, overtime);
    gDosyaID = id;
    {
        ScriptedDialogs dialogs;
        ModalDriver driver;
        driver.then(QStringLiteral("FrmDosyaKaydi"), [](QWidget &window) {
            auto *pc = child<QStackedWidget>(window, "PC");
            pc->setCurrentIndex(2);
            EXPECT_TRUE(child<QCheckBox>(window, "cbYemek")->isChecked());
            EXPECT_EQ(child<QLineEdit>(window, "edYemBrut")->text(), QStringLiteral("150,00"));
            EXPECT_EQ(child<QLineEdit>(window, "edYemToplam")->text(), QStringLiteral("3.300,00 TL"));
            auto *profit = child<QLineEdit>(window, "edYukleniciKarOrani4D");
            profit->clear();
            QTest::keyClicks(profit, QStringLiteral("7,5"));
            // 7,5 is above the limit, so the save is refused and the form stays open on page 2 for
            // the second try.
            click(window, "AcKaydet");
            EXPECT_EQ(pc->currentIndex(), 2);
            profit->clear();
            QTest::keyClicks(profit, QStringLiteral("6"));
            click(window, "cbYemek");
            EXPECT_FALSE(child<QLineEdit>(window, "edYemBrut")->isEnabled());
            // isVisibleTo asks whether the group would show once the window does, so the answer
            // does not depend on the window itself being on screen.
            EXPECT_FALSE(child<QWidget>(window, "gbYemekYolDetay")->isVisibleTo(&window));
            child<QRadioButton>(window, "EDFAZLA_MESAI_VAR_HAYIR")->click();
            click(window, "AcKaydet");
        });
        OpenContractFile(id, true, 0);
        // Without this check, a form that never came up would leave the expectations inside the
        // script unrun and unnoticed.
        EXPECT_TRUE(driver.done()) << driver.pending().toStdString();
        EXPECT_THAT(dialogs.texts(),
                    ElementsAre(QStringLiteral("Yüklenici Kârı % değeri en fazla 7 "
                                               "olabilmektedir..! \nLütfen Kontrol Ediniz.")));
    }
    // An unpaid meal overrides the hand-typed flag: the 33.33 that the push keeps while meal is
    // paid becomes 0 here.
    for (int each : {item, handTyped}) {
        EXPECT_EQ(itemText(each, "YEMBEDEL"), QStringLiteral("0"));
        EXPECT_EQ(itemText(each, "YEMEK_GUN_SAYISI"), QStringLiteral("0"));
        EXPECT_EQ(itemText(each, "YEMEK_KESINTI_TUTARI"), QStringLiteral("0"));
        EXPECT_EQ(itemText(each, "FAZLA_MESAI_VAR"), QStringLiteral("0"));
        EXPECT_EQ(itemText(each, "YUKLENICI_KAR_ORANI"), QStringLiteral("6"));
    }
    // Both overtime rows go with the overtime answer and the gap row goes with the meal. The
    // quantity booked on the overtime row has to disappear as well.
    for (int gone : {overtime, holidayOvertime, mealGap})
        EXPECT_EQ(count(QStringLiteral("DOSYA_POZ WHERE DOSYA_POZ_ID = %1").arg(gone)), 0) << gone;
    EXPECT_EQ(count(QStringLiteral("HAKEDIS_METRAJ")), 0);

    ScriptedDialogs dialogs;
    ModalDriver driver;
    driver.then(QStringLiteral("FrmDosyaKaydi"), [](QWidget &window) {
        EXPECT_FALSE(child<QCheckBox>(window, "cbYemek")->isChecked());
        EXPECT_EQ(child<QLineEdit>(window, "edYemBrut")->text(), QStringLiteral("0,00"));
        EXPECT_EQ(child<QLineEdit>(window, "edYukleniciKarOrani4D")->text(), QStringLiteral("6,00"));
        EXPECT_TRUE(child<QRadioButton>(window, "EDFAZLA_MESAI_VAR_HAYIR")->isChecked());
        click(window, "AcVazgec");
    });
    OpenContractFile(id, true, 0);
    EXPECT_TRUE(driver.done());
    EXPECT_THAT(dialogs.texts(), IsEmpty());
}

TEST_F(FileOptionsTest, ANewGoodsFileAsksForTheElectricityFundsAndThenTheTax)
{
    ScriptedDialogs dialogs;
    // The answer is queued before the form opens, because the test cannot step in once a question
    // is up.
    dialogs.answer(mrNo);
    ModalDriver driver;
    driver.then(QStringLiteral("FrmDosyaKaydi"), [](QWidget &window) {
        click(window, "BtnMalAlimi");
        EXPECT_TRUE(child<QRadioButton>(window, "rbElektrikHayir")->isChecked());
        EXPECT_FALSE(child<QWidget>(window, "gbElkFon")->isVisibleTo(&window));
        child<QRadioButton>(window, "rbElektrikEvet")->click();
        EXPECT_TRUE(child<QWidget>(window, "gbElkFon")->isVisibleTo(&window));
        // While the funds are included the tax question stays hidden and its answer is no;
        // choosing not included shows it and turns the answer to yes.
        EXPECT_TRUE(child<QRadioButton>(window, "edFonDahil")->isChecked());
        EXPECT_FALSE(child<QWidget>(window, "lblBTVHesaplansin")->isVisibleTo(&window));
        EXPECT_TRUE(child<QRadioButton>(window, "edBTVHesaplansin_HAYIR")->isChecked());
        child<QRadioButton>(window, "edFonDahil_HAYIR")->click();
        EXPECT_TRUE(child<QWidget>(window, "lblBTVHesaplansin")->isVisibleTo(&window));
        EXPECT_TRUE(child<QRadioButton>(window, "edBTVHesaplansin")->isChecked());
        click(window, "AcVazgec");
    });
    OpenContractFile(0, true, 0);
    EXPECT_TRUE(driver.done()) << driver.pending().toStdString();
}

TEST_F(FileOptionsTest, CashMealOpensTheDeductionPageAndClearsTheAgreementMealBenefit)
{
    ContractFileValues v = MealFile();
    // Meal starts unpaid while the agreement row below grants both meal and transport, so that
    // ticking the cash meal has something to clear.
    v.options.yemBedelVarMi = false;
    const int id = SaveNew(v);
    sql(QStringLiteral("UPDATE DOSYA SET TIS_VAR = 1 WHERE DOSYA_ID = :id"), {{QStringLiteral(":id"), id}});
    sql(QStringLiteral("INSERT INTO SOSYAL_YARDIMLAR (DOSYA_ID, S_FLG_YEMEK, S_FLG_YOL) VALUES (:id, 1, 1)"),
        {{QStringLiteral(":id"), id}});
    gDosyaID = id;
    ScriptedDialogs dialogs;
    dialogs.answer(mrNo);
    ModalDriver driver;
    driver.then(QStringLiteral("FrmDosyaKaydi"), [](QWidget &window) {
        auto &form = static_cast<TFrmDosyaKaydi &>(window);
        form.PC->setCurrentIndex(2);
        form.PCChange();
        click(window, "Acileri");
        EXPECT_EQ(form.PC->currentIndex(), 4) << "no cash meal or transport: no deduction page";
        click(window, "AcGeri");
        click(window, "cbYemek");
        // Read from the page's own object, since the form is cancelled at the end and the test
        // does not look in the table.
        SocialBenefits &benefits = child<TsSosyalYardimlarPage>(window, "TSSosyalYardimlar")->benefits();
        EXPECT_FALSE(benefits.flag(QStringLiteral("S_FLG_YEMEK")));
        // Only the meal flag goes; transport is not paid in cash, so its benefit stays.
        EXPECT_TRUE(benefits.flag(QStringLiteral("S_FLG_YOL")));
        click(window, "Acileri");
        // The same step from page 2 now stops at page 3, as NextPage does while a payment is on.
        EXPECT_EQ(form.PC->currentIndex(), 3);
        EXPECT_TRUE(child<QWidget>(window, "gbYYKesintiHesabi")->isVisibleTo(&window));
        click(window, "AcVazgec");
    });
    OpenContractFile(id, true, 0);
    EXPECT_TRUE(driver.done()) << driver.pending().toStdString();
}

// Opening page 4 alone must not touch the table: the shift rows go when the form is saved and
// remain when it is cancelled.
TEST_F(FileOptionsTest, ShowingTheShiftPageOfAFileWithoutShiftsDropsItsShiftsAtTheSave)
{
    const int id = SaveNew(MealFile());
    sql(QStringLiteral("INSERT INTO DOSYA_VARDIYA (DOSYA_ID, VARDIYA) VALUES (:id, 1), (:id, 2)"),
        {{QStringLiteral(":id"), id}});
    gDosyaID = id;
    // The order matters: the cancel run must leave both rows in place for the save run to delete.
    for (const char *button : {"AcVazgec", "AcKaydet"}) {
        ScriptedDialogs dialogs;
        ModalDriver driver;
        driver.then(QStringLiteral("FrmDosyaKaydi"), [button](QWidget &window) {
            auto &form = static_cast<TFrmDosyaKaydi &>(window);
            form.PC->setCurrentIndex(4);
            form.PCChange();
            click(window, button);
        });
        OpenContractFile(id, true, 0);
        EXPECT_TRUE(driver.done());
        EXPECT_THAT(dialogs.texts(), IsEmpty());
        EXPECT_EQ(count(QStringLiteral("DOSYA_VARDIYA")), button == QLatin1String("AcVazgec") ? 2 : 0)
            << button;
    }
}
