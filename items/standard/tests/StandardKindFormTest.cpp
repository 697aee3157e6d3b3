/*
 * Drives the item forms of the standard kinds through their fields and actions and compares the
 * DOSYA_POZ rows that result. A test makes a file with the settings it needs and opens it before
 * it prepares a form, since the form depends on the opened file and on globals such as
 * gKalemFormu. The fixture's helpers cover the shared steps: making the file, filling the first
 * page, saving and reading the row back. Messages are caught by ScriptedDialogs, either the
 * fixture's own or one local to a step or case, so that its texts belong to that step alone.
 */
#include "ItemTestSupport.h"
#include "StandardKindForms.h"
#include "TFrmDosyaPozKaydiP07.h"
#include "TFrmDosyaPozKaydiP17.h"
#include "TFrmDosyaPozKaydiP18.h"

#include "ChoiceGroup.h"

#include "MemTable.h"
#include "ModalDriver.h"
#include "ScriptedDialogs.h"
#include "SettingsStore.h"
#include "SqlDataSet.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <QTest>
#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A code has to be unique only within its own file: the tests below store S1 and T1 in several
// files without meeting this message.
const QString kDuplicate = QStringLiteral("Aynı Kalem Kodlu Kayıt Mevcuttur! Lütfen Yeni Bir Kalem Kodu Giriniz.");

class StandardKindForm : public ItemTest
{
protected:
    // A file of the suite with further DOSYA settings ("COKLUKDV = 1, ...").
    static int fileWith(const QString &number, const QString &settings = {})
    {
        // The settings are pasted into the UPDATE as text, so they must form a valid SET list. An
        // empty string would leave SET without a column and is skipped.
        const int file = newFile(number);
        if (!settings.isEmpty())
            sql(QStringLiteral("UPDATE DOSYA SET %1 WHERE DOSYA_ID = :f").arg(settings), {{QStringLiteral(":f"), file}});
        return file;
    }

    // Number, name, unit and quantity, as a user types them on the first page.
    static void typeBasics(StandardItemForm &form, const QString &number, const QString &quantity = QStringLiteral("12"))
    {
        typeInto(form.EDKodu, number);
        typeInto(form.EDTanimi, QStringLiteral("Kalem ") + number);
        // A form without a unit leaves EDBIRIMI null, as kinds 9 and 20 do. The quantity is typed
        // under the same check, so a form with a unit must also have EDMIKTAR when it is passed
        // here.
        if (form.EDBIRIMI) {
            typeInto(form.EDBIRIMI, QStringLiteral("m²"));
            typeInto(form.EDMIKTAR, quantity);
        }
    }

    // Kaydet where the form shows it: on the holiday page of a two-page kind.
    static void save(StandardItemForm &form)
    {
        // A form already on its second page, or one without a holiday page, goes straight to
        // AcKaydet.
        if (form.PTatilGunleri && form.PCPozKaydi->currentIndex() == 0)
            form.AcIleri->trigger();
        form.AcKaydet->trigger();
    }

    // Reads the chosen columns of one item as text, with a bar between columns, a dash for NULL
    // and a slash between rows. No row gives an empty string, which is how the tests show that a
    // refused item was not stored.
    static QString stored(int file, const QString &number, const QString &columns)
    {
        return rowsOf(QStringLiteral("SELECT %1 FROM DOSYA_POZ WHERE DOSYA_ID = :f AND KODU = :k").arg(columns),
                      {{QStringLiteral(":f"), file}, {QStringLiteral(":k"), number}})
            .join(QLatin1Char('/'));
    }

    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
    // signal is sent by hand to reach the slots that listen for it.
    static void choose(QComboBox *box, int index)
    {
        box->setCurrentIndex(index);
        emit box->activated(index);
    }

    // Lives as long as the test, so its texts can be checked at the end for everything that came
    // up outside a local ScriptedDialogs.
    ScriptedDialogs dialogs;
};

// Starts from an empty form and saves after each single remedy, which fixes the order of the
// checks as well as their texts. The duplicate check comes last: C1 is typed in the first step,
// although the file already has it, and is refused only when all other fields are filled. A
// quantity of 0 counts as given, so only an empty one is asked for.
TEST_F(StandardKindForm, TheChecksAskForEachFieldInTurnAndTakeAQuantityOf0)
{
    const int file = fileWith(QStringLiteral("C-1"), QStringLiteral("COKLUKDV = 1"));
    newItem(file, QStringLiteral("C1"), 5);
    openFile(file);
    auto form = preparedForm<TFrmDosyaPozKaydiP05>(true);
    // The VAT rate is emptied so that its own check has something to report when its turn comes.
    form->qDosyaPoz->setValue(QStringLiteral("KDV"), QVariant());
    // Each entry pairs the message expected from the next save with the input that satisfies that
    // check and so uncovers the following one.
    const QList<std::pair<QString, std::function<void()>>> steps = {
        {QStringLiteral("Kalem Noyu Giriniz!"), [&] { typeInto(form->EDKodu, QStringLiteral("C1")); }},
        {QStringLiteral("Kalem Tanımı Giriniz!"), [&] { typeInto(form->EDTanimi, QStringLiteral("Süpürme")); }},
        {QStringLiteral("Kalem Birimini Giriniz!"), [&] { typeInto(form->EDBIRIMI, QStringLiteral("m²")); }},
        {QStringLiteral("Kalem Miktarını Giriniz!"), [&] { typeInto(form->EDMIKTAR, QStringLiteral("0")); }},
        {QStringLiteral("Kalem Birim Fiyatını Giriniz!"),
         [&] { typeInto(form->EDBIRIM_FIYATI, QStringLiteral("2,125")); }},
        {QStringLiteral("KDV Oranını Giriniz!"), [&] { typeInto(form->EDKDV, QStringLiteral("10")); }},
        {kDuplicate, [&] { typeInto(form->EDKodu, QStringLiteral("C2")); }},
    };
    // The save is tried before the remedy, so each pass sees the form as the previous remedy left
    // it. A refusal must also bring the user back to the first page, where the missing field is,
    // with Kaydet hidden and the way forward open again.
    for (const auto &[message, remedy] : steps) {
        SCOPED_TRACE(message.toStdString());
        ScriptedDialogs local;
        save(*form);
        EXPECT_THAT(local.texts(), ElementsAre(message));
        EXPECT_EQ(form->PCPozKaydi->currentIndex(), 0);
        EXPECT_TRUE(form->AcIleri->isEnabled());
        EXPECT_FALSE(form->BtnKaydet->isVisible());
        remedy();
    }
    save(*form);
    EXPECT_EQ(form->result(), int(QDialog::Accepted));
    // The price typed with a decimal comma, 2,125, is stored as 2.125, and the kind comes from the
    // form, as no step enters it.
    EXPECT_EQ(stored(file, QStringLiteral("C2"), QStringLiteral("TANIMI, BIRIM, MIKTAR, BIRIM_FIYATI, KDV, PUANTAJ_CETVEL_ID")),
              QStringLiteral("Süpürme|m²|0|2.125|10|5"));
}

// The file turns on several VAT rates and withholding so that kind 9 has something to hide: its
// form must stay at number and name even there. Kind 7 still has unit and price, and is accepted
// with no quantity typed.
TEST_F(StandardKindForm, Kind7AsksNoQuantityAndKind9OnlyNumberAndName)
{
    const int file = fileWith(QStringLiteral("N-1"), QStringLiteral("COKLUKDV = 1, COKLUTEVKIFAT = 1"));
    openFile(file);

    auto p07 = preparedForm<TFrmDosyaPozKaydiP07>(true);
    typeInto(p07->EDKodu, QStringLiteral("N7"));
    typeInto(p07->EDTanimi, QStringLiteral("Çöp"));
    typeInto(p07->EDBIRIMI, QStringLiteral("Ay"));
    typeInto(p07->EDBIRIM_FIYATI, QStringLiteral("1500"));
    save(*p07);
    EXPECT_EQ(p07->result(), int(QDialog::Accepted));

    auto p09 = preparedForm<TFrmDosyaPozKaydiP09>(true);
    for (QWidget *group : {static_cast<QWidget *>(p09->gbKdv), static_cast<QWidget *>(p09->gbTevkifat)})
        EXPECT_FALSE(group->isVisible()) << group->objectName().toStdString();
    // Fields that a kind does not have are not created at all, so their pointers are null and code
    // that handles any form must test them first.
    EXPECT_EQ(p09->EDBIRIMI, nullptr);
    EXPECT_EQ(p09->gbBirimFiyat, nullptr);
    // With a single page there is no holiday page to go to, so Kaydet is shown at once and AcIleri
    // is disabled.
    EXPECT_EQ(p09->PCPozKaydi->count(), 1);
    EXPECT_TRUE(p09->BtnKaydet->isVisible());
    EXPECT_FALSE(p09->AcIleri->isEnabled());
    typeInto(p09->EDKodu, QStringLiteral("N9"));
    typeInto(p09->EDTanimi, QStringLiteral("Tek Cetvel"));
    save(*p09);
    EXPECT_EQ(p09->result(), int(QDialog::Accepted));

    auto again = preparedForm<TFrmDosyaPozKaydiP09>(true);
    typeInto(again->EDKodu, QStringLiteral("N9"));
    typeInto(again->EDTanimi, QStringLiteral("İkinci"));
    save(*again);
    // The form is still open with its result at 0, because the second N9 in the same file was
    // refused.
    EXPECT_EQ(again->result(), 0);

    EXPECT_THAT(dialogs.texts(), ElementsAre(kDuplicate));
    // The dash is the quantity that was never typed, stored as NULL and not as 0; the 1 in
    // YARIM_GUN was set by newRecord.
    EXPECT_EQ(stored(file, QStringLiteral("N7"), QStringLiteral("MIKTAR, BIRIM_FIYATI, YARIM_GUN, PUANTAJ_CETVEL_ID")),
              QStringLiteral("-|1500|1|7"));
    EXPECT_EQ(stored(file, QStringLiteral("N9"), QStringLiteral("TANIMI, BIRIM, MIKTAR, BIRIM_FIYATI, PUANTAJ_CETVEL_ID")),
              QStringLiteral("Tek Cetvel|-|-|-|9"));
}

// In a file with SOZLESME_TIPI 1 an item carries a percentage instead of a unit price, and the sum
// over the file may reach 100 but not pass it. With 60 taken by the other items, 40,00001 gives
// 100,00001 and is refused, while 40 gives exactly 100 and is stored.
TEST_F(StandardKindForm, ALumpSumItemMayBringTheFileToExactly100Percent)
{
    const int file = fileWith(QStringLiteral("L-1"), QStringLiteral("SOZLESME_TIPI = 1"));
    openFile(file);
    // Set after openFile and before the form is prepared, in place of real items that would add up
    // to 60.
    gKalemFormu.digerKalemlerPursantaj = Decimal(60);
    auto form = preparedForm<TFrmDosyaPozKaydiP05>(true);
    EXPECT_FALSE(form->gbBirimFiyat->isVisible());
    EXPECT_TRUE(form->gbPursantaj->isVisible());
    typeBasics(*form, QStringLiteral("L1"));
    typeInto(form->EDPURSANTAJ, QStringLiteral("40,00001"));
    save(*form);
    EXPECT_THAT(dialogs.texts(), ElementsAre(QStringLiteral("Toplam Pursantaj %100 ün üzerinde olamaz")));
    EXPECT_EQ(form->PCPozKaydi->currentIndex(), 0);
    // The refusal also puts the focus on the field to correct, and nothing has been written by
    // then.
    EXPECT_EQ(form->focusWidget(), form->EDPURSANTAJ);
    EXPECT_EQ(stored(file, QStringLiteral("L1"), QStringLiteral("PURSANTAJ")), QString());

    typeInto(form->EDPURSANTAJ, QStringLiteral("40"));
    save(*form);
    EXPECT_EQ(form->result(), int(QDialog::Accepted));
    EXPECT_EQ(stored(file, QStringLiteral("L1"), QStringLiteral("PURSANTAJ")), QStringLiteral("40"));
}

// The unit price can be split between vehicle and driver, and the parts must add up to it as soon
// as one is filled in. 700 + 300 matches 1000, and 700 + 200 gives 900 and is refused. 0 + 0
// counts as no split and passes, although it is not 1000. In a lump-sum file there is no unit
// price, so 100 + 0 has nothing to match and is refused.
TEST_F(StandardKindForm, TheWithholdingSplitMustAddUpToTheUnitPriceOnceFilledIn)
{
    struct Case
    {
        const char *name;
        int sozlesmeTipi;
        QString arac, sofor;
        bool refused;
    };
    const Case cases[] = {
        {"700 + 300 of 1000", 2, QStringLiteral("700"), QStringLiteral("300"), false},
        {"700 + 200 of 1000", 2, QStringLiteral("700"), QStringLiteral("200"), true},
        {"a split left at 0", 2, QStringLiteral("0"), QStringLiteral("0"), false},
        {"lump sum: no unit price to add up to", 1, QStringLiteral("100"), QStringLiteral("0"), true},
    };
    int number = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDialogs local;
        // Each case gets a file of its own, S-1 to S-4, so the same item code S1 can be typed in
        // all of them.
        const int file = fileWith(QStringLiteral("S-%1").arg(++number),
                                  QStringLiteral("COKLUTEVKIFAT = 1, SOZLESME_TIPI = %1").arg(c.sozlesmeTipi));
        openFile(file);
        auto form = preparedForm<TFrmDosyaPozKaydiP04>(true);
        ASSERT_TRUE(form->gbTevkifat->isVisible());
        EXPECT_GT(form->edTevkifatSofor->count(), 0) << "the driver's rates are the item's";
        typeBasics(*form, QStringLiteral("S1"));
        // Only one of the two price fields applies to a contract type: type 2 takes the unit
        // price, type 1 the percentage.
        typeInto(c.sozlesmeTipi == 2 ? form->EDBIRIM_FIYATI : form->EDPURSANTAJ,
                 c.sozlesmeTipi == 2 ? QStringLiteral("1000") : QStringLiteral("10"));
        typeInto(form->edBFArac, c.arac);
        typeInto(form->edBFSofor, c.sofor);
        // The two boxes are set to different entries, 1 and 2, so that rates stored in each
        // other's column would show in the comparison below.
        choose(form->EDTEVKIFAT_ORAN_ID, 1);
        choose(form->edTevkifatSofor, 2);
        // The total follows the two parts as they are typed; 700 and 200 show 900 before any save.
        EXPECT_EQ(form->edBFTevkifat->value(), *Decimal::parse(c.arac) + *Decimal::parse(c.sofor));
        save(*form);
        if (c.refused) {
            EXPECT_THAT(local.texts(), ElementsAre(QStringLiteral("KDV Tevkifatında Girilen Birim Fiyatların "
                                                                  "Toplamı, Birim Fiyat Toplamı İle Eşit "
                                                                  "Olmalıdır..!")));
            EXPECT_EQ(form->PCPozKaydi->currentIndex(), 0);
            EXPECT_EQ(form->focusWidget(), form->edBFArac);
            EXPECT_EQ(stored(file, QStringLiteral("S1"), QStringLiteral("KODU")), QString());
        } else {
            EXPECT_THAT(local.texts(), IsEmpty());
            // The expected rate ids are read from the boxes themselves, so the test does not
            // depend on the ids in the rate table.
            const QString rates = form->EDTEVKIFAT_ORAN_ID->itemData(1).toString() + QLatin1Char('|') +
                                  form->edTevkifatSofor->itemData(2).toString();
            EXPECT_EQ(stored(file, QStringLiteral("S1"),
                             QStringLiteral("BIRIM_FIYATI, BFARAC, BFSOFOR, TEVKIFAT_ORAN_ID, TEVKIFAT_ORAN_ID_SOFOR")),
                      QStringLiteral("1000|%1|%2|%3").arg(c.arac, c.sofor, rates));
        }
    }
}

// Once a payment of the file is locked, the price of an existing item can no longer be changed,
// though its other fields can still be saved; a new item may still be given a price. Both contract
// types are tried because the price sits in a different field in each. An archived file goes
// further and disables the fields, the holiday grid and saving.
TEST_F(StandardKindForm, ALockedPaymentKeepsThePriceOfAnEditedItemAndAnArchivedFileIsReadOnly)
{
    for (int sozlesmeTipi : {1, 2}) {
        SCOPED_TRACE(sozlesmeTipi);
        const int file = fileWith(QStringLiteral("K-%1").arg(sozlesmeTipi),
                                  QStringLiteral("SOZLESME_TIPI = %1").arg(sozlesmeTipi));
        const int item = newItem(file, QStringLiteral("K1"), 14, QStringLiteral("BIRIM, MIKTAR"), QStringLiteral("'Ay', 1"));
        // The payment is made and locked before openFile, since the flag asserted below is already
        // expected to be set when the file has been opened.
        sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET KILITLI = 1 WHERE HAKEDIS_ID = :h"),
            {{QStringLiteral(":h"), newPayment(file, QStringLiteral("2024-01-15"))}});
        openFile(file);
        ASSERT_TRUE(gKilitliHakedisVar);
        const auto price = [sozlesmeTipi](StandardItemForm &form) {
            return sozlesmeTipi == 2 ? form.EDBIRIM_FIYATI : form.EDPURSANTAJ;
        };
        auto edit = preparedForm<TFrmDosyaPozKaydiP14>(false, item);
        EXPECT_FALSE(price(*edit)->isEnabled());
        EXPECT_TRUE(edit->AcKaydet->isEnabled());
        auto add = preparedForm<TFrmDosyaPozKaydiP14>(true);
        EXPECT_TRUE(price(*add)->isEnabled());
    }

    const int archived = fileWith(QStringLiteral("A-1"), QStringLiteral("ARSIV = 1"));
    const int item = newItem(archived, QStringLiteral("A1"), 5);
    openFile(archived);
    auto form = preparedForm<TFrmDosyaPozKaydiP05>(false, item);
    EXPECT_FALSE(form->AcKaydet->isEnabled());
    EXPECT_FALSE(form->EDKodu->isEnabled());
    EXPECT_FALSE(form->GridTatil->isEnabled());
    // Going to the second page must remain possible in an archived file, so that the holidays can
    // be read; Kaydet is disabled there too.
    form->AcIleri->trigger();
    EXPECT_FALSE(form->BtnKaydet->isEnabled());
    // The flag is global and would outlive this test, so it is put back by hand.
    gArsivde = false;
}

// The stored item holds 8 and 4 hours while the settings are changed to 7.5 and 3. Opening and
// saving it without typing anything must write the new hours. YARIM_GUN is stored as 0, the
// opposite of the default for new items, to show that newRecord does not run on an edit.
TEST_F(StandardKindForm, Kind7TakesTheWorkingHoursOfTheSettingsWheneverItOpens)
{
    const int file = fileWith(QStringLiteral("M-1"));
    const int item = newItem(file, QStringLiteral("M1"), 7, QStringLiteral("BIRIM, BIRIM_FIYATI, TAM_MESAI, YARIM_MESAI, YARIM_GUN"),
                             QStringLiteral("'Ay', 10, 8, 4, 0"));
    openFile(file);
    WriteSettingFloat(QStringLiteral("NORMAL_MESAI"), 7.5, ScopeGlobal, 0, 0);
    WriteSettingInt(QStringLiteral("YARIM_MESAI"), 3, ScopeGlobal, 0, 0);
    auto form = preparedForm<TFrmDosyaPozKaydiP07>(false, item);
    save(*form);
    EXPECT_EQ(form->result(), int(QDialog::Accepted));
    EXPECT_EQ(stored(file, QStringLiteral("M1"), QStringLiteral("TAM_MESAI, YARIM_MESAI, YARIM_GUN")),
              QStringLiteral("7.5|3|0"))
        << "the Saturday choice of a stored item stays";
}

// The kind is changed in the row after the form has been prepared, to 5 on a new item and to 11 on
// an edited one. By then newRecord has done its work, or does not apply, so the 18 in the table
// can only come from the write just before the post.
TEST_F(StandardKindForm, Kind18IsStoredAs18WhateverTheRowSaysBeforeThePost)
{
    const int file = fileWith(QStringLiteral("D-1"));
    openFile(file);
    auto add = preparedForm<TFrmDosyaPozKaydiP17>(true);
    typeBasics(*add, QStringLiteral("D1"));
    typeInto(add->EDBIRIM_FIYATI, QStringLiteral("3"));
    add->qDosyaPoz->setValue(QStringLiteral("PUANTAJ_CETVEL_ID"), 5);
    save(*add);
    EXPECT_EQ(stored(file, QStringLiteral("D1"), QStringLiteral("PUANTAJ_CETVEL_ID")), QStringLiteral("18"));

    auto edit = preparedForm<TFrmDosyaPozKaydiP17>(false, itemId(file, QStringLiteral("D1")));
    edit->qDosyaPoz->setValue(QStringLiteral("PUANTAJ_CETVEL_ID"), 11);
    save(*edit);
    EXPECT_EQ(edit->result(), int(QDialog::Accepted));
    EXPECT_EQ(stored(file, QStringLiteral("D1"), QStringLiteral("PUANTAJ_CETVEL_ID")), QStringLiteral("18"));
}

// Walks through the combinations of supply type and article. The choice is visible only for type 3
// with article 1 or 3; elsewhere the item is stored with the default 1, and where it is visible a
// click on button 2 must arrive as 2.
TEST_F(StandardKindForm, ATollItemCostsOneAndAsksForThePriceDifferenceOnlyInServiceFilesOfArticle1Or3)
{
    struct Case
    {
        const char *name;
        int teminTuru, madde;
        bool shown;
    };
    const Case cases[] = {
        {"goods file", 2, 1, false},
        {"service file, article 1", 3, 1, true},
        {"service file, article 2", 3, 2, false},
        {"service file, article 3 set after the file was opened", 3, 3, true},
    };
    int number = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The article is NULL while the file is opened and gets its value only afterwards, so a
        // form that relied on anything remembered from the opening would fail the visible cases.
        const int file = fileWith(QStringLiteral("T-%1").arg(++number),
                                  QStringLiteral("TEMIN_TURU = %1, FIYAT_FARKI_MADDE = NULL").arg(c.teminTuru));
        openFile(file);
        sql(QStringLiteral("UPDATE DOSYA SET FIYAT_FARKI_MADDE = :m WHERE DOSYA_ID = :f"),
            {{QStringLiteral(":m"), c.madde}, {QStringLiteral(":f"), file}});
        auto form = preparedForm<TFrmDosyaPozKaydiP18>(true);
        EXPECT_EQ(form->rgFFHESAPLA->isVisible(), c.shown);
        EXPECT_EQ(form->EDBIRIMI, nullptr);
        typeInto(form->EDKodu, QStringLiteral("T1"));
        typeInto(form->EDTanimi, QStringLiteral("Köprü Geçişi"));
        if (c.shown)
            QTest::mouseClick(form->ffHesapla->button(2), Qt::LeftButton);
        // No price is typed in any case, so the 1 in BIRIM_FIYATI is the value set for a new row.
        save(*form);
        EXPECT_EQ(form->result(), int(QDialog::Accepted));
        EXPECT_EQ(stored(file, QStringLiteral("T1"), QStringLiteral("BIRIM_FIYATI, FFHESAPLA, PUANTAJ_CETVEL_ID")),
                  QStringLiteral("1|%1|20").arg(c.shown ? 2 : 1));
    }
    EXPECT_THAT(dialogs.texts(), IsEmpty());
}

// Kind 6 has the holiday page and kind 16 does not. On the first, Kaydet appears only on the
// second page, and going back hides it again without closing the form. The ticks end up as rows of
// DOSYA_POZ_TATIL_SEC, of which a one-page kind writes none.
TEST_F(StandardKindForm, TwoPageKindsShowKaydetOnlyOnTheHolidayPageAndStoreTheChoice)
{
    const int file = fileWith(QStringLiteral("H-1"));
    openFile(file);
    auto form = preparedForm<TFrmDosyaPozKaydiP06>(true);
    EXPECT_FALSE(form->BtnKaydet->isVisible());
    EXPECT_TRUE(form->AcGeri->isEnabled());
    typeBasics(*form, QStringLiteral("H1"));
    typeInto(form->EDBIRIM_FIYATI, QStringLiteral("5"));
    form->AcIleri->trigger();
    EXPECT_EQ(form->PCPozKaydi->currentWidget(), form->PTatilGunleri);
    EXPECT_TRUE(form->BtnKaydet->isVisible());
    EXPECT_FALSE(form->AcIleri->isEnabled());
    form->AcGeri->trigger();
    EXPECT_EQ(form->PCPozKaydi->currentIndex(), 0);
    EXPECT_FALSE(form->BtnKaydet->isVisible());
    EXPECT_TRUE(form->AcIleri->isEnabled());
    EXPECT_TRUE(form->isVisible());

    form->AcIleri->trigger();
    QAbstractItemModel *holidays = form->GridTatil->model();
    // The row is looked up by its holiday name, so the test does not depend on the order of the
    // list; a missing name leaves -1 and stops the test at the assertion.
    int pazar = -1;
    for (int row = 0; row < form->MPozTatilGunleri->rowCount(); ++row)
        if (form->MPozTatilGunleri->value(row, QStringLiteral("TATIL_TIPI")).toString() == QStringLiteral("Pazar"))
            pazar = row;
    ASSERT_GE(pazar, 0);
    const int secili = form->MPozTatilGunleri->columns().indexOf(QStringLiteral("SECILI"));
    // Unticks the box through the model the grid shows, the same way a check box cell reports a
    // click.
    holidays->setData(holidays->index(pazar, secili), Qt::Unchecked, Qt::CheckStateRole);
    form->AcKaydet->trigger();
    EXPECT_EQ(form->result(), int(QDialog::Accepted));
    // Only Pazar was unticked here, so Cumartesi in the result shows that a new item starts with
    // Saturday unselected.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT t.TATIL_TIPI FROM DOSYA_POZ_TATIL_SEC s JOIN TATIL_TIP t "
                                    "ON t.TIP_ID = s.TATIL_TIP_ID WHERE s.DOSYA_POZ_ID = :p AND s.SECILI = 0 "
                                    "ORDER BY t.TATIL_TIPI"),
                     {{QStringLiteral(":p"), itemId(file, QStringLiteral("H1"))}}),
              QStringList({QStringLiteral("Cumartesi"), QStringLiteral("Pazar")}));

    auto onePage = preparedForm<TFrmDosyaPozKaydiP16>(true);
    typeBasics(*onePage, QStringLiteral("H2"));
    typeInto(onePage->EDBIRIM_FIYATI, QStringLiteral("5"));
    save(*onePage);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM DOSYA_POZ_TATIL_SEC WHERE DOSYA_POZ_ID = :p"),
                     {{QStringLiteral(":p"), itemId(file, QStringLiteral("H2"))}})
                  .toInt(),
              0)
        << "a one-page kind keeps no holiday choice";
}

// Kinds 4, 5 and 17 mark the item as changed as soon as the holiday grid is pressed, even if no
// tick changes; kind 6 serves as the counterexample.
TEST_F(StandardKindForm, AClickOnTheHolidaysChangesTheItemOfKinds4_5And17)
{
    openFile(fileWith(QStringLiteral("G-1")));
    // The flag is cleared after the form has been prepared, so only the steps in here can set it.
    // The press goes to the viewport because that is the widget in which an item view receives its
    // mouse events.
    const auto clicked = [](StandardItemForm &form) {
        gKalemFormu.degisti = false;
        form.AcIleri->trigger();
        QTest::mousePress(form.GridTatil->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        return gKalemFormu.degisti;
    };
    EXPECT_TRUE(clicked(*preparedForm<TFrmDosyaPozKaydiP04>(true)));
    EXPECT_TRUE(clicked(*preparedForm<TFrmDosyaPozKaydiP05>(true)));
    EXPECT_TRUE(clicked(*preparedForm<TfrmDosyaPozKaydiP05_1>(true)));
    EXPECT_FALSE(clicked(*preparedForm<TFrmDosyaPozKaydiP06>(true)));
}

// With EDKayitEkle checked, a save leaves the form open on its first page with a fresh row in
// insert state, so R1 and R2 are entered in one showing and AcVazgec ends it. An edit does not
// offer that box and closes after its save.
TEST_F(StandardKindForm, NewAfterSaveAddsItemsInARowAndAnEditClosesAfterItsSave)
{
    const int file = fileWith(QStringLiteral("R-1"));
    openFile(file);
    ModalDriver driver;
    // The steps are queued before the form is shown, because the call that shows it returns only
    // after the form has closed.
    driver.then(QStringLiteral("FrmDosyaPozKaydiP05"), [](QWidget &window) {
        auto &form = static_cast<TFrmDosyaPozKaydiP05 &>(window);
        form.EDKayitEkle->setChecked(true);
        for (const QString &number : {QStringLiteral("R1"), QStringLiteral("R2")}) {
            typeBasics(form, number);
            typeInto(form.EDBIRIM_FIYATI, QStringLiteral("7"));
            save(form);
            EXPECT_TRUE(form.isVisible());
            EXPECT_EQ(form.PCPozKaydi->currentIndex(), 0);
            EXPECT_EQ(form.qDosyaPoz->state(), SqlDataSet::State::Insert);
        }
        form.AcVazgec->trigger();
    });
    ShowDosyaPozKaydiP05(true);
    EXPECT_TRUE(driver.done());
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT KODU, PUANTAJ_CETVEL_ID FROM DOSYA_POZ WHERE DOSYA_ID = :f ORDER BY KODU"),
                     {{QStringLiteral(":f"), file}}),
              QStringList({QStringLiteral("R1|5"), QStringLiteral("R2|5")}));

    // The edit is not told which item to open, so the list is first placed on R2.
    listOpenOn(itemId(file, QStringLiteral("R2")));
    driver.then(QStringLiteral("FrmDosyaPozKaydiP05"), [](QWidget &window) {
        auto &form = static_cast<TFrmDosyaPozKaydiP05 &>(window);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Düzelt"));
        EXPECT_FALSE(form.EDKayitEkle->isVisible());
        typeInto(form.EDTanimi, QStringLiteral("Yıkama"));
        save(form);
    });
    ShowDosyaPozKaydiP05(false);
    EXPECT_TRUE(driver.done());
    EXPECT_EQ(stored(file, QStringLiteral("R2"), QStringLiteral("TANIMI")), QStringLiteral("Yıkama"));
    EXPECT_THAT(dialogs.texts(), IsEmpty());
}

// Uses the base form with a layout of its own, without any class for the kind. The file has
// neither several VAT rates nor withholding, yet the VAT group must be visible because the layout
// demands it, and the rate typed there must be stored.
TEST_F(StandardKindForm, AKindThatShowsVatInEveryFileAsksForItOnlyWithSeveralRates)
{
    StandardItemLayout layout;
    layout.vatAlwaysShown = true;
    const int file = fileWith(QStringLiteral("V-1"));
    openFile(file);
    // The form is built directly here, so the add mode is set by hand, and prepare has to come
    // before show.
    gKalemFormu.ekleModu = true;
    StandardItemForm form(11, QStringLiteral("P11-Diğer Mal Alımları"), layout);
    form.prepare(true, 0);
    form.show();
    EXPECT_TRUE(form.gbKdv->isVisible());
    EXPECT_FALSE(form.gbTevkifat->isVisible());
    typeBasics(form, QStringLiteral("V1"));
    typeInto(form.EDBIRIM_FIYATI, QStringLiteral("9"));
    typeInto(form.EDKDV, QStringLiteral("1"));
    save(form);
    EXPECT_EQ(form.result(), int(QDialog::Accepted));
    EXPECT_EQ(stored(file, QStringLiteral("V1"), QStringLiteral("KDV, PUANTAJ_CETVEL_ID")), QStringLiteral("1|11"));
}

} // namespace
