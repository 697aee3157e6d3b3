/*
 * Tests what sets the item kinds 8, 12, 13 and 22 apart: their extra rules and where these fall in
 * the order of checks, the defaults of a new item, groups that come and go with the unit or a
 * tick, and the rows written besides the item itself. Each test creates a file, opens it, drives
 * one or more forms in turn and reads the outcome from the database. Later forms in a test build
 * on what earlier ones stored, so the order of the steps matters. Settings, prices and the active
 * payment must be set before the form that uses them is prepared.
 */
#include "RentalItemForms.h"
#include "RentalTestSupport.h"
#include "TfrmDosyaPozKaydiP20.h"

#include "ChoiceGroup.h"
#include "DmDosyaServices.h"
#include "FrmAciklama.h"
#include "ModalDriver.h"
#include "ItemChecks.h"
#include "SettingsStore.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class RentalKindForm : public RentalTest
{
protected:
    // Changing the hours between two forms, or away from those of a stored row, shows whether a
    // form takes them from the settings or keeps the row's own.
    static void hoursInSettings(double full, int half)
    {
        WriteSettingFloat(QStringLiteral("NORMAL_MESAI"), full, ScopeGlobal, 0, 0);
        WriteSettingInt(QStringLiteral("YARIM_MESAI"), half, ScopeGlobal, 0, 0);
    }

    // The fuel kind 20 priced on one day of 2024, the year of the suite's files.
    static int pricedFuelKind()
    {
        // The priced year has to fall in the years of the file's work, or the form would not offer
        // the kind. The upsert allows a call when the row is already there.
        sql(QStringLiteral("INSERT INTO AKARYAKIT_BAYI_SATIS (AKARYAKIT_ID, YIL, AY, G_3) VALUES (20, 2024, 1, 41.5) "
                           "ON CONFLICT (AKARYAKIT_ID, YIL, AY) DO UPDATE SET G_3 = 41.5"));
        return 20;
    }

    static QString subItem(int file, const QString &number)
    {
        // The first value is a check: for A/1, split_part gives A, and the result is true if
        // POZ_ID is the id of item A in the same file. A null quantity or price is spelt out as
        // "null" so that it shows in the joined text.
        return stored(file, number,
                      QStringLiteral("POZ_ID = (SELECT DOSYA_POZ_ID FROM DOSYA_POZ p WHERE p.DOSYA_ID = DOSYA_POZ.DOSYA_ID "
                                     "AND p.KODU = split_part(DOSYA_POZ.KODU, '/', 1)), TANIMI, BIRIM, SIRA_NO, "
                                     "coalesce(MIKTAR::text, 'null'), coalesce(BIRIM_FIYATI::text, 'null'), "
                                     "AKARYAKIT_ID, KM, MIN_KM, PUANTAJ_CETVEL_ID"));
    }

    static int subItems(int file)
    {
        // Generated sub-items are counted by their SIRA_NO of 11.
        return rowCount(QStringLiteral("DOSYA_POZ WHERE DOSYA_ID = :f AND SIRA_NO = 11"), {{QStringLiteral(":f"), file}});
    }

    // A quantity of the item in a payment of the file, locked or not.
    static void quantityIn(int file, int item, const QString &start, bool locked)
    {
        // Just KILITLI differs between the two cases, and it decides whether unticking the
        // deduction is refused or deletes the quantity along with the sub-item.
        const int payment = newPayment(file, start);
        sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET KILITLI = :k WHERE HAKEDIS_ID = :h"),
            {{QStringLiteral(":k"), locked ? 1 : 0}, {QStringLiteral(":h"), payment}});
        sql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, MIKTAR) VALUES (:h, :i, 5)"),
            {{QStringLiteral(":h"), payment}, {QStringLiteral(":i"), item}});
    }
};

TEST_F(RentalKindForm, Kind8AsksTheDailyMinimumAfterTheVatAndBeforeTheSplitAndTakesTheSettingsHours)
{
    const int file = fileWith(QStringLiteral("R8-1"), QStringLiteral("COKLUKDV = 1, COKLUTEVKIFAT = 1"));
    openFile(file);
    hoursInSettings(9, 5);
    auto form = preparedForm<TfrmDosyaPozKaydiP08>(true);
    typeItem(*form, QStringLiteral("K8"), QStringLiteral("Gün"));
    // Emptied after the other fields are filled, to give the VAT rule something to catch.
    form->qDosyaPoz->setValue(QStringLiteral("KDV"), QVariant());
    // Each step saves once, expects a single message and then mends just that field, so the order
    // of the list is the order in which the form checks: VAT, daily minimum, split.
    const QList<std::pair<QString, std::function<void()>>> steps = {
        {QStringLiteral("KDV Oranını Giriniz!"), [&] { typeInto(form->EDKDV, QStringLiteral("20")); }},
        {QStringLiteral("Günlük Asgari Km sini Giriniz!"), [&] { typeInto(form->edGunlukAsgariKm, QStringLiteral("120")); }},
        {ItemChecks::splitMismatchText(), [&] {
             typeInto(form->edBFArac, QStringLiteral("700"));
             typeInto(form->edBFSofor, QStringLiteral("300"));
         }},
    };
    for (const auto &[message, remedy] : steps) {
        SCOPED_TRACE(message.toStdString());
        // A fresh script for each step keeps its messages apart from those of the steps before.
        ScriptedDialogs local;
        // The vehicle's share of 1 makes the split wrong from the first step on, yet it is
        // reported last. The last remedy replaces it with 700 and 300, which the final save
        // accepts.
        typeInto(form->edBFArac, QStringLiteral("1"));
        save(*form);
        EXPECT_THAT(local.texts(), ElementsAre(message));
        remedy();
    }
    save(*form);
    EXPECT_EQ(form->result(), int(QDialog::Accepted));
    // 120 was typed, 9 and 5 come from the settings, and 8 is the kind.
    EXPECT_EQ(stored(file, QStringLiteral("K8"), QStringLiteral("MIN_KM, TAM_MESAI, YARIM_MESAI, PUANTAJ_CETVEL_ID")),
              QStringLiteral("120|9|5|8"));

    // Saving the existing item replaces its 9 and 5 with the new 7.5 and 3, although nobody typed
    // hours. Kind 13 differs: there a stored item keeps its own.
    hoursInSettings(7.5, 3);
    auto edit = preparedForm<TfrmDosyaPozKaydiP08>(false, itemId(file, QStringLiteral("K8")));
    save(*edit);
    EXPECT_EQ(stored(file, QStringLiteral("K8"), QStringLiteral("TAM_MESAI, YARIM_MESAI")), QStringLiteral("7.5|3"));
}

TEST_F(RentalKindForm, Kind12StartsWithItsDefaultsAndShowsTheDeductionMethodForMonthlyItemsOnly)
{
    const int file = fileWith(QStringLiteral("R12-1"));
    openFile(file);
    auto form = preparedForm<TFrmDosyaPozKaydiP12>(true);
    EXPECT_EQ(form->lcbPuantajBirim->count(), 2);
    // The unit is picked from a list here and the typed editor does not exist, so code shared
    // between the kinds has to allow for a null pointer.
    EXPECT_EQ(form->EDBIRIMI, nullptr);
    EXPECT_FALSE(form->gbKesintiHesapYontemi->isVisibleTo(form.get()));
    EXPECT_TRUE(form->gbPuantajSecim->button(1)->isChecked());
    EXPECT_FALSE(form->imgPuantajSecim2->pixmap().isNull());
    {
        ScriptedDialogs local;
        // Number and name are filled in and the unit is not, so that the save gets as far as the
        // unit rule.
        typeInto(form->EDKodu, QStringLiteral("G1"));
        typeInto(form->EDTanimi, QStringLiteral("Kamyonet"));
        save(*form);
        EXPECT_THAT(local.texts(), ElementsAre(QStringLiteral("Kalem Birimini Giriniz!")));
        EXPECT_EQ(QApplication::focusWidget(), form->lcbPuantajBirim);
    }
    typeItem(*form, QStringLiteral("G1"), QStringLiteral("Ay"));
    EXPECT_TRUE(form->gbKesintiHesapYontemi->isVisibleTo(form.get()));
    EXPECT_TRUE(form->gbKesintiHesapYontemi->button(1)->isChecked());
    // Changing to Gün and back to Ay shows that the group follows each change of unit and not just
    // the first.
    choose(form->lcbPuantajBirim, form->lcbPuantajBirim->findText(QStringLiteral("Gün")));
    EXPECT_FALSE(form->gbKesintiHesapYontemi->isVisibleTo(form.get()));
    choose(form->lcbPuantajBirim, form->lcbPuantajBirim->findText(QStringLiteral("Ay")));
    form->gbPuantajSecim->button(2)->click();
    save(*form);
    EXPECT_EQ(form->result(), int(QDialog::Accepted));
    // Ay and the 2 were chosen above; the half day and the method, both 1, are defaults nobody
    // touched, and 12 is the kind.
    EXPECT_EQ(stored(file, QStringLiteral("G1"),
                     QStringLiteral("BIRIM, YARIM_GUN, GUNLUK_UCRET_KESINTI_YONTEMI, PUANTAJSECIM, PUANTAJ_CETVEL_ID")),
              QStringLiteral("Ay|1|1|2|12"));
}

// The active payment's timesheet takes a unit the user changed; an earlier
// payment's, and a change the user did not make, are left alone.
TEST_F(RentalKindForm, Kind12RewritesTheActivePaymentsTimesheetUnitOnlyAfterTheUsersChange)
{
    const int file = fileWith(QStringLiteral("R12-2"));
    const int item = newItem(file, QStringLiteral("G2"), 12, QStringLiteral("BIRIM, MIKTAR, BIRIM_FIYATI"),
                             QStringLiteral("'Ay', 1, 100"));
    // Both payments get a timesheet row with the unit Ay, so a row that reads Gün later can only
    // have been rewritten by a save.
    const int earlier = newPayment(file, QStringLiteral("2024-01-15"));
    const int active = newPayment(file, QStringLiteral("2024-02-15"));
    for (int payment : {earlier, active})
        sql(QStringLiteral("INSERT INTO PUANTAJ_12 (HAKEDIS_ID, DOSYA_POZ_ID, BIRIM, PLAKA) VALUES (:h, :i, 'Ay', '06 A 1')"),
            {{QStringLiteral(":h"), payment}, {QStringLiteral(":i"), item}});
    const auto units = [&] {
        // The first value tells whether the row belongs to the active payment, so "false|Ay" is
        // the earlier one.
        return rowsOf(QStringLiteral("SELECT HAKEDIS_ID = :a, BIRIM FROM PUANTAJ_12 WHERE DOSYA_POZ_ID = :i ORDER BY HAKEDIS_ID"),
                      {{QStringLiteral(":a"), active}, {QStringLiteral(":i"), item}});
    };
    openFile(file);
    // This is global state that outlives the form: it names the active payment for the save and is
    // put back to 0 at the end of the test.
    gHakedisID = active;

    auto unclicked = preparedForm<TFrmDosyaPozKaydiP12>(false, item);
    // Writes to the row without a pick in the unit box. The item takes Gün, while the timesheet
    // row stays at Ay.
    unclicked->qDosyaPoz->setValue(QStringLiteral("BIRIM"), QStringLiteral("Gün"));
    save(*unclicked);
    EXPECT_EQ(stored(file, QStringLiteral("G2"), QStringLiteral("BIRIM")), QStringLiteral("Gün"));
    EXPECT_THAT(units(), ElementsAre(QStringLiteral("false|Ay"), QStringLiteral("true|Ay")));

    auto clicked = preparedForm<TFrmDosyaPozKaydiP12>(false, item);
    // The item already holds Gün from the save before, so the stored unit does not change here.
    // The pick in the box is what counts, and it takes the active payment's row from Ay to Gün.
    choose(clicked->lcbPuantajBirim, clicked->lcbPuantajBirim->findText(QStringLiteral("Gün")));
    save(*clicked);
    EXPECT_EQ(clicked->result(), int(QDialog::Accepted));
    EXPECT_THAT(units(), ElementsAre(QStringLiteral("false|Ay"), QStringLiteral("true|Gün")));
    gHakedisID = 0;
}

TEST_F(RentalKindForm, Kind13ShowsTheMinutesRuleForHoursAndKeepsAnEditedItemsHours)
{
    const int file = fileWith(QStringLiteral("R13-1"));
    // The stored hours, 8 and 4, differ from the 9 and 5 of the settings, so the checks can tell
    // which of the two a form has used.
    const int item = newItem(file, QStringLiteral("S1"), 13,
                             QStringLiteral("BIRIM, MIKTAR, BIRIM_FIYATI, TAM_MESAI, YARIM_MESAI, RESMITATILCALISMA"),
                             QStringLiteral("'Saat', 1, 100, 8, 4, 1"));
    openFile(file);
    hoursInSettings(9, 5);

    auto form = preparedForm<TfrmDosyaPozKaydiP13>(true);
    EXPECT_EQ(form->lcbPuantajBirim->count(), 3);
    EXPECT_EQ(form->edTamMesai->value(), Decimal(9));
    EXPECT_EQ(form->edYarimMesai->value(), Decimal(5));
    // Saat comes first and last, so the group is also seen to return after it was hidden.
    for (const auto &[unit, shown] : {std::pair{"Saat", true}, std::pair{"Gün", false}, std::pair{"Ay", false},
                                      std::pair{"Saat", true}}) {
        choose(form->lcbPuantajBirim, form->lcbPuantajBirim->findText(QString::fromUtf8(unit)));
        EXPECT_EQ(form->gbDakikaHesabi->isVisibleTo(form.get()), shown) << unit;
    }
    typeItem(*form, QStringLiteral("S2"), QStringLiteral("Saat"));
    // This tick is stored in RESMITATILCALISMA, whatever the column's name suggests: it is the
    // closing 1 of the row expected below, and the 1 in item S1 is what makes the box open ticked.
    form->cbDakikaHesabi->click();
    save(*form);
    EXPECT_EQ(form->result(), int(QDialog::Accepted));
    EXPECT_EQ(stored(file, QStringLiteral("S2"), QStringLiteral("BIRIM, TAM_MESAI, YARIM_MESAI, RESMITATILCALISMA")),
              QStringLiteral("Saat|9|5|1"));

    auto edit = preparedForm<TfrmDosyaPozKaydiP13>(false, item);
    EXPECT_TRUE(edit->gbDakikaHesabi->isVisibleTo(edit.get()));
    EXPECT_TRUE(edit->cbDakikaHesabi->isChecked());
    save(*edit);
    EXPECT_EQ(stored(file, QStringLiteral("S1"), QStringLiteral("TAM_MESAI, YARIM_MESAI")), QStringLiteral("8|4"));
    // Opening a daily item has to hide the group by itself, without a change of unit to set it
    // off.
    auto daily = preparedForm<TfrmDosyaPozKaydiP13>(false, newItem(file, QStringLiteral("S3"), 13, QStringLiteral("BIRIM"),
                                                                   QStringLiteral("'Gün'")));
    EXPECT_FALSE(daily->gbDakikaHesabi->isVisibleTo(daily.get()));
}

// Ticking keeps one "/1" sub-item in step with its item through saves and a
// renaming; unticking deletes it with its quantities.
TEST_F(RentalKindForm, Kind22KeepsTheFuelDeductionSubItemOfAUnitPriceFile)
{
    // Priced before the form is prepared, because that is when the list of fuel kinds is filled.
    const int fuel = pricedFuelKind();
    const int file = fileWith(QStringLiteral("R22-1"));
    openFile(file);
    auto form = preparedForm<TfrmDosyaPozKaydiP20>(true);
    for (const char *button : {"BtnGeri", "BtnIleri"})
        EXPECT_FALSE(child<QToolButton>(*form, button)->isVisible()) << button;
    EXPECT_TRUE(form->BtnKaydet->isVisible());
    EXPECT_FALSE(form->gbKesintiDetay->isVisibleTo(form.get()));
    typeItem(*form, QStringLiteral("A"), QStringLiteral("Gün"));
    // Ticked while the daily maximum is still empty, so the next save must stop at that field.
    form->cbAkaryakitKesinti->click();
    EXPECT_TRUE(form->gbKesintiDetay->isVisibleTo(form.get()));
    {
        ScriptedDialogs local;
        save(*form);
        EXPECT_THAT(local.texts(), ElementsAre(QStringLiteral("Günlük Azami Miktarını Giriniz!")));
        EXPECT_EQ(QApplication::focusWidget(), form->edGunlukAzamiMiktar);
    }
    typeInto(form->edGunlukAzamiMiktar, QStringLiteral("150"));
    choose(form->EDAKARYAKIT_ID, form->EDAKARYAKIT_ID->findData(fuel));
    save(*form);
    EXPECT_EQ(form->result(), int(QDialog::Accepted));
    // The sub-item belongs to A, takes its name with an addition and has the unit Km, no quantity
    // and no price. Then come the chosen fuel, a consumption of 0 because none was typed, the
    // item's maximum of 150 and the item's kind, 22.
    EXPECT_EQ(subItem(file, QStringLiteral("A/1")),
              QStringLiteral("true|Araç A (Akaryakıt Kesintisi)|Km|11|null|null|%1|0|150|22").arg(fuel));

    const int item = itemId(file, QStringLiteral("A"));
    auto edit = preparedForm<TfrmDosyaPozKaydiP20>(false, item);
    // Typed with a decimal comma and stored as 0.25. The count of 1 shows that the second save
    // updated A/1 and did not add another row.
    typeInto(edit->edSarfiyatMiktari, QStringLiteral("0,25"));
    save(*edit);
    EXPECT_EQ(subItems(file), 1);
    EXPECT_EQ(stored(file, QStringLiteral("A/1"), QStringLiteral("KM")), QStringLiteral("0.25"));

    // The form was opened on A and saves B, so it has to find A/1 by the old number and turn it
    // into B/1. The sub-item's name still says Araç A because just the number was changed.
    auto rename = preparedForm<TfrmDosyaPozKaydiP20>(false, item);
    typeInto(rename->EDKodu, QStringLiteral("B"));
    save(*rename);
    EXPECT_EQ(subItem(file, QStringLiteral("B/1")),
              QStringLiteral("true|Araç A (Akaryakıt Kesintisi)|Km|11|null|null|%1|0.25|150|22").arg(fuel));
    EXPECT_EQ(subItems(file), 1);

    const int sub = itemId(file, QStringLiteral("B/1"));
    // The payment is not locked, so its quantity does not hold the sub-item back: unticking
    // removes both.
    quantityIn(file, sub, QStringLiteral("2024-01-15"), false);
    auto untick = preparedForm<TfrmDosyaPozKaydiP20>(false, item);
    untick->cbAkaryakitKesinti->click();
    EXPECT_FALSE(untick->gbKesintiDetay->isVisibleTo(untick.get()));
    typeInto(untick->edGunlukAzamiMiktar, QString());
    save(*untick);
    EXPECT_EQ(untick->result(), int(QDialog::Accepted)) << "unticked, the daily maximum is not asked";
    EXPECT_EQ(subItems(file), 0);
    EXPECT_EQ(rowCount(QStringLiteral("HAKEDIS_METRAJ WHERE DOSYA_POZ_ID = :i"), {{QStringLiteral(":i"), sub}}), 0);
}

TEST_F(RentalKindForm, Kind22InALumpSumFileCreatesAndDeletesNoSubItem)
{
    const int file = fileWith(QStringLiteral("R22-2"), QStringLiteral("SOZLESME_TIPI = 1"));
    const int item = newItem(file, QStringLiteral("L"), 22, QStringLiteral("BIRIM, MIKTAR, PURSANTAJ, MIN_KM, AKARYAKIT_KESINTI_VAR"),
                             QStringLiteral("'Gün', 1, 10, 100, 1"));
    // Put in by hand, because the form makes no sub-item in this type of file. It has to survive
    // the untick below.
    sql(QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_ID, POZ_ID, KODU, SIRA_NO) VALUES (:f, :i, 'L/1', 11)"),
        {{QStringLiteral(":f"), file}, {QStringLiteral(":i"), item}});
    openFile(file);
    auto add = preparedForm<TfrmDosyaPozKaydiP20>(true);
    typeItem(*add, QStringLiteral("M"), QStringLiteral("Gün"));
    add->cbAkaryakitKesinti->click();
    typeInto(add->edGunlukAzamiMiktar, QStringLiteral("80"));
    save(*add);
    EXPECT_EQ(add->result(), int(QDialog::Accepted));
    // The tick is stored whatever the type of file, but no M/1 comes of it: the last check of this
    // test finds L/1 alone.
    EXPECT_EQ(stored(file, QStringLiteral("M"), QStringLiteral("AKARYAKIT_KESINTI_VAR")), QStringLiteral("1"));

    auto edit = preparedForm<TfrmDosyaPozKaydiP20>(false, item);
    QString explained;
    ModalDriver driver;
    // The explanation window is modal and holds up the click until it closes, so the steps for
    // reading its page and closing it are registered beforehand.
    driver.then(QStringLiteral("FrmAciklama"), [&](QWidget &window) {
        auto &popup = static_cast<TFrmAciklama &>(window);
        explained = popup.currentPageName();
        popup.acClose->trigger();
    });
    edit->btnAckGunlukHesap->click();
    EXPECT_TRUE(driver.done()) << driver.pending().toStdString();
    EXPECT_EQ(explained, QStringLiteral("tsAkaryakitKesinrisi")) << "the fuel-deduction explanation";
    edit->cbAkaryakitKesinti->click();
    save(*edit);
    EXPECT_EQ(stored(file, QStringLiteral("L"), QStringLiteral("AKARYAKIT_KESINTI_VAR")), QStringLiteral("0"));
    EXPECT_THAT(rowsOf(QStringLiteral("SELECT KODU FROM DOSYA_POZ WHERE DOSYA_ID = :f AND SIRA_NO = 11"),
                       {{QStringLiteral(":f"), file}}),
                ElementsAre(QStringLiteral("L/1")));
}

TEST_F(RentalKindForm, Kind22KeepsASubItemWithQuantitiesInALockedPaymentTicked)
{
    const int file = fileWith(QStringLiteral("R22-3"));
    const int item = newItem(file, QStringLiteral("D"), 22,
                             QStringLiteral("BIRIM, MIKTAR, BIRIM_FIYATI, MIN_KM, AKARYAKIT_KESINTI_VAR"),
                             QStringLiteral("'Gün', 1, 10, 100, 1"));
    // The number has to be the item's own with "/1" added, since the form looks for the sub-item
    // under the number it opened with.
    const int sub = scalar(QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_ID, POZ_ID, KODU, SIRA_NO) VALUES (:f, :i, 'D/1', 11) "
                                          "RETURNING DOSYA_POZ_ID"),
                           {{QStringLiteral(":f"), file}, {QStringLiteral(":i"), item}})
                        .toInt();
    // The quantity is on the sub-item and not on D itself, and the payment is locked, which is
    // what makes the form refuse the untick.
    quantityIn(file, sub, QStringLiteral("2024-01-15"), true);
    openFile(file);
    auto edit = preparedForm<TfrmDosyaPozKaydiP20>(false, item);
    edit->cbAkaryakitKesinti->click();
    // The warning comes at the click, before any save, and the tick is back at once. The save
    // after it therefore keeps the sub-item and goes through.
    EXPECT_THAT(dialogs.texts(), ElementsAre(LockedQuantityRefusalText()));
    EXPECT_TRUE(edit->cbAkaryakitKesinti->isChecked());
    save(*edit);
    EXPECT_EQ(edit->result(), int(QDialog::Accepted));
    EXPECT_EQ(subItems(file), 1);
    EXPECT_EQ(stored(file, QStringLiteral("D"), QStringLiteral("AKARYAKIT_KESINTI_VAR")), QStringLiteral("1"));
}

// The sub-item is stored with its item or neither is.
TEST_F(RentalKindForm, Kind22StoresNeitherWhenTheSubItemCannotBeStored)
{
    const int file = fileWith(QStringLiteral("R22-4"));
    openFile(file);
    auto form = preparedForm<TfrmDosyaPozKaydiP20>(true);
    // The test counts on 49 characters being accepted for the item, while the sub-item's number
    // comes to 51 with "/1" added and is refused by the database.
    const QString number = QString(49, u'X');
    typeItem(*form, number, QStringLiteral("Gün"));
    form->cbAkaryakitKesinti->click();
    typeInto(form->edGunlukAzamiMiktar, QStringLiteral("150"));
    save(*form);
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts().first().startsWith(QStringLiteral("Poz Kaydı Yapılamadı..!\rHata Mesajı: ")))
        << dialogs.texts().first().toStdString();
    EXPECT_NE(form->result(), int(QDialog::Accepted));
    // Counts all the file's items, so the item itself has to be gone as well as its sub-item.
    EXPECT_EQ(rowCount(QStringLiteral("DOSYA_POZ WHERE DOSYA_ID = :f"), {{QStringLiteral(":f"), file}}), 0);
}

} // namespace
