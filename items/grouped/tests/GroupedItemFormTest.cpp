/*
 * Drives the grouped item form against the test database and compares the rows its saves and its
 * sub-group grid leave behind. In add mode the tests look for rows only after a save, while in
 * edit mode they look right after an action of the grid. Each test makes its own file, fills it,
 * and only then calls openFile, because the form also depends on global state about the file, such
 * as a locked payment or the archive. Globals that would outlive a test, the form opener and
 * gArsivde, are put back by the test that changed them.
 */
#include "GroupedTestSupport.h"

#include "ItemFormOpeners.h"
#include "ItemListRules.h"
#include "TFrmDosyaSozlesmePozlari.h"
#include "SqlDataSetModel.h"

#include <QComboBox>
#include <QLabel>
#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;

class GroupedItemForm : public GroupedTest
{
};

// Each save corrects one fault and expects the next message, which pins the order of the checks:
// number, name, unit, VAT rate, number already taken, and last the numbers of the sub-groups.
TEST_F(GroupedItemForm, ChecksComeInOrderAndANewGroupIsStoredWithItsSubGroups)
{
    // The test needs both rates per item: it walks through the VAT check and later picks a
    // withholding rate.
    const int file = fileWith(QStringLiteral("G-1"), QStringLiteral("COKLUKDV = 1, COKLUTEVKIFAT = 1"));
    // An item of another kind holds the number G0, so the duplicate check has to look beyond
    // grouped items.
    newItem(file, QStringLiteral("G0"), 5);
    openFile(file);
    auto form = preparedForm<Form>(true);
    // Cleared so that the VAT check fires below whatever rate the new row started with.
    form->qDosyaPoz->setValue(QStringLiteral("KDV"), QVariant());
    EXPECT_EQ(form->LblCapt->text(),
              QStringLiteral("P19 - Personel Taşıma, Servis, Diğer (Gruplu Puantaj)"));
    // Saves and returns the latest message. A refused save must also leave the form on its first
    // page, although save() moves on before it triggers AcKaydet. The message list keeps growing,
    // so a save without a message would return the previous text; neighbouring expectations
    // differ, and the test would still fail.
    const auto saveAndTake = [&] {
        save(*form);
        const QStringList texts = dialogs.texts();
        EXPECT_EQ(form->PCPozKaydi->currentIndex(), 0);
        return texts.isEmpty() ? QString() : texts.last();
    };
    EXPECT_EQ(saveAndTake(), QStringLiteral("Kalem Noyu Giriniz!"));
    // G0 is already taken, yet the next message asks for the name: the duplicate check waits until
    // the required fields are filled.
    typeInto(form->EDKodu, QStringLiteral("G0"));
    EXPECT_EQ(saveAndTake(), QStringLiteral("Ana Grup Bilgisini Giriniz!"));
    typeInto(form->EDTanimi, QStringLiteral("Personel servisi"));
    EXPECT_EQ(saveAndTake(), QStringLiteral("Kalem Birimini Giriniz!"));
    typeInto(form->EDBIRIMI, QStringLiteral("Sefer"));
    EXPECT_EQ(saveAndTake(), QStringLiteral("KDV Oranını Giriniz!"));
    typeInto(form->EDKDV, QStringLiteral("20"));
    // With every required field filled, the number G0 is now refused.
    EXPECT_EQ(saveAndTake(),
              QStringLiteral("Aynı Kalem Kodlu Kayıt Mevcuttur! Lütfen Yeni Bir Kalem Kodu Giriniz."));
    typeInto(form->EDKodu, QStringLiteral("G1"));
    choose(form->EDTEVKIFAT_ORAN_ID, 2);
    // Read from the combo box so that the expected rows hold the id of the chosen entry, whatever
    // the database gave it.
    const QString rate = form->EDTEVKIFAT_ORAN_ID->currentData().toString();

    // The price is typed in Turkish notation, with a dot for thousands and a comma for decimals:
    // 1.250,5 is stored as 1250.5.
    appendSubGroup(*form, QStringLiteral("a."), QStringLiteral("Merkez"), QStringLiteral("12"),
                   QStringLiteral("1.250,5"));
    // This row gets no number on purpose, so that the save below is refused.
    appendSubGroup(*form, QString(), QStringLiteral("Numarasız"), QStringLiteral("1"),
                   QStringLiteral("1"));
    EXPECT_EQ(saveAndTake(), QStringLiteral("Alt kalemeler için No giriniz !"));
    EXPECT_EQ(QApplication::focusWidget(), form->grDetay);
    // The one row is G0. Neither the group nor its correctly numbered sub-group a. may be written
    // when another sub-group is refused.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM DOSYA_POZ WHERE DOSYA_ID = :f"),
                     {{QStringLiteral(":f"), file}})
                  .toInt(),
              1)
        << "nothing is stored";

    // Row 1 is the sub-group left without a number; as b. it no longer blocks the save.
    typeIntoCell(*form, 1, QStringLiteral("SADE_KODU"), QStringLiteral("b."));
    appendSubGroup(*form, QStringLiteral("c."), QStringLiteral("Hastane"), QStringLiteral("3"),
                   QStringLiteral("0,75"));
    save(*form);
    EXPECT_EQ(form->result(), int(QDialog::Accepted));
    const int group = itemId(file, QStringLiteral("G1"));
    // POZ_ID is null on a main group, while its sub-groups carry the group's id there.
    EXPECT_EQ(stored(file, QStringLiteral("G1"),
                     QStringLiteral("TANIMI, BIRIM, KDV, TEVKIFAT_ORAN_ID, PUANTAJ_CETVEL_ID, POZ_ID IS NULL")),
              QStringLiteral("Personel servisi|Sefer|20|%1|21|true").arg(rate));
    // A sub-group's KODU is the group's number, a slash and its own SADE_KODU: G1 and a. give
    // G1/a. Its unit, VAT and withholding rate come from the group, and ORJ_MIKTAR starts equal to
    // MIKTAR.
    EXPECT_THAT(subGroupsOf(group, QStringLiteral(
                                       "KODU, SADE_KODU, TANIMI, MIKTAR, ORJ_MIKTAR, BIRIM_FIYATI, "
                                       "SIRA_NO, PUANTAJ_CETVEL_ID, DOSYA_IS_GRUP_ID, BIRIM, KDV, "
                                       "TEVKIFAT_ORAN_ID, DOSYA_ID")),
                ElementsAre(QStringLiteral("G1/a.|a.|Merkez|12|12|1250.5|21|21|-1|Sefer|20|%1|%2")
                                .arg(rate)
                                .arg(file),
                            QStringLiteral("G1/b.|b.|Numarasız|1|1|1|21|21|-1|Sefer|20|%1|%2")
                                .arg(rate)
                                .arg(file),
                            QStringLiteral("G1/c.|c.|Hastane|3|3|0.75|21|21|-1|Sefer|20|%1|%2")
                                .arg(rate)
                                .arg(file)));
}

// The first save changes only the number and the second only the rate, so each change alone has to
// reach the sub-groups.
TEST_F(GroupedItemForm, ANewNumberOrOnlyANewWithholdingRateReachesEverySubGroup)
{
    const int file = fileWith(QStringLiteral("G-2"), QStringLiteral("COKLUTEVKIFAT = 1"));
    const int group = storedGroup(file, QStringLiteral("G1"), {QStringLiteral("a."), QStringLiteral("b.")});
    openFile(file);
    {
        // The block ends the first form before a second one is opened on the same group.
        auto form = preparedForm<Form>(false, group);
        typeInto(form->EDKodu, QStringLiteral("G2"));
        save(*form);
        EXPECT_EQ(form->result(), int(QDialog::Accepted));
    }
    EXPECT_THAT(subGroupsOf(group, QStringLiteral("KODU")),
                ElementsAre(QStringLiteral("G2/a."), QStringLiteral("G2/b.")));

    // Reset so that the true expected below can come only from the second save.
    gKalemFormu.degisti = false;
    auto form = preparedForm<Form>(false, group);
    choose(form->EDTEVKIFAT_ORAN_ID, 1);
    const QString rate = form->EDTEVKIFAT_ORAN_ID->currentData().toString();
    save(*form);
    EXPECT_TRUE(gKalemFormu.degisti);
    // KODU is read again to show that a change of rate leaves the numbers at G2.
    EXPECT_THAT(subGroupsOf(group, QStringLiteral("KODU, TEVKIFAT_ORAN_ID")),
                ElementsAre(QStringLiteral("G2/a.|") + rate, QStringLiteral("G2/b.|") + rate));
}

// The items list reconfigures the group after "&Düzelt", though the form was
// left with "Vazgeç": the sub-group was stored in the grid.
TEST_F(GroupedItemForm, ASubGroupAppendedThroughDuzeltGetsItsRowsInTheUnlockedPaymentOnly)
{
    const int file = fileWith(QStringLiteral("G-3"));
    const int group = storedGroup(file, QStringLiteral("G1"), {QStringLiteral("a.")});
    const int open = newPayment(file, QStringLiteral("2024-02-01"));
    const int locked = newPayment(file, QStringLiteral("2024-01-15"));
    // Both payments get quantity rows for the group and a., and a timesheet, so they differ only
    // in the lock when b. is added.
    for (const int payment : {open, locked}) {
        sql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, DOSYA_IS_GRUP_ID) "
                           "SELECT :h, DOSYA_POZ_ID, -1 FROM DOSYA_POZ WHERE DOSYA_POZ_ID = :g OR "
                           "POZ_ID = :g"),
            {{QStringLiteral(":h"), payment}, {QStringLiteral(":g"), group}});
        groupTimesheet(payment, group);
    }
    // Locked only now, after its rows exist, so that both payments start out alike.
    sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET KILITLI = 1 WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), locked}});
    openFile(file);
    // The list opens the form through this registered opener. The registration is global, so it is
    // cleared again once the list has returned.
    SetItemFormOpener(kGroupedKind, ShowDosyaPozKaydiP19);
    TFrmDosyaSozlesmePozlari list(1);
    list.gKalemGridSecimi = 2;
    ASSERT_TRUE(list.qDosyaPozAlt->locate(QStringLiteral("KODU"), QStringLiteral("G1")));
    ModalDriver driver;
    // The step is queued before AcDuzelt is triggered, because that call returns only after the
    // modal form has closed.
    driver.then(QStringLiteral("FrmDosyaPozKaydiP19"), [](QWidget &window) {
        auto &form = static_cast<Form &>(window);
        appendSubGroup(form, QStringLiteral("b."), QStringLiteral("Yeni güzergah"),
                       QStringLiteral("4"), QStringLiteral("50"));
        // This stores the sub-group at once; AcVazgec then leaves the form without saving the
        // group.
        form.AcDetayKaydet->trigger();
        form.AcVazgec->trigger();
    });
    list.AcDuzelt->trigger();
    SetItemFormOpener(kGroupedKind, {});
    EXPECT_TRUE(driver.done()) << driver.pending().toStdString();
    const int sub = itemId(file, QStringLiteral("G1/b."));
    EXPECT_EQ(stored(file, QStringLiteral("G1/b."),
                     QStringLiteral("POZ_ID, SIRA_NO, PUANTAJ_CETVEL_ID, DOSYA_IS_GRUP_ID, BIRIM, "
                                    "KDV, MIKTAR, ORJ_MIKTAR")),
              QStringLiteral("%1|21|21|-1|Sefer|20|4|4").arg(group));
    // The locked payment would show up as a second element here.
    EXPECT_THAT(rowsOf(QStringLiteral("SELECT HAKEDIS_ID, DOSYA_IS_GRUP_ID FROM HAKEDIS_METRAJ "
                                      "WHERE DOSYA_POZ_ID = :p"),
                       {{QStringLiteral(":p"), sub}}),
                ElementsAre(QStringLiteral("%1|-1").arg(open)));
    // The timesheet row names the group in POZ_ID and the sub-group in DOSYA_POZ_ID.
    EXPECT_THAT(rowsOf(QStringLiteral("SELECT HAKEDIS_ID, POZ_ID, GRUP_ID, SIRA_NO, BIRIM FROM "
                                      "PUANTAJ_19 WHERE DOSYA_POZ_ID = :p"),
                       {{QStringLiteral(":p"), sub}}),
                ElementsAre(QStringLiteral("%1|%2|-1|21|Sefer").arg(open).arg(group)));
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(QLatin1Char('\n')).toStdString();
}

// The two sub-groups differ only in ONCEKI_MIKTAR, which alone decides whether the delete is
// refused.
TEST_F(GroupedItemForm, ASubGroupGoesWithItsEmptyQuantityRowsButNotOnceTheGreenBookHoldsOne)
{
    const int file = fileWith(QStringLiteral("G-4"));
    const int group = storedGroup(file, QStringLiteral("G1"), {QStringLiteral("a."), QStringLiteral("b.")});
    const int payment = newPayment(file, QStringLiteral("2024-01-15"));
    // b. gets 5 in ONCEKI_MIKTAR and a. gets 0, while MIKTAR is 0 for both. A current quantity of
    // zero is therefore not enough to let a sub-group go.
    sql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, MIKTAR, ONCEKI_MIKTAR) "
                       "SELECT :h, DOSYA_POZ_ID, 0, CASE SADE_KODU WHEN 'b.' THEN 5 ELSE 0 END "
                       "FROM DOSYA_POZ WHERE POZ_ID = :g"),
        {{QStringLiteral(":h"), payment}, {QStringLiteral(":g"), group}});
    groupTimesheet(payment, group);
    // Looked up now, since the number leads to no row once the sub-group is deleted.
    const int a = itemId(file, QStringLiteral("G1/a."));
    openFile(file);
    auto form = preparedForm<Form>(false, group);
    ASSERT_EQ(form->qDosyaPozDetay->recordCount(), 2);

    // AcDetaySil works on the current row of the grid; row 1 is b.
    form->grDetay->setCurrentIndex(form->grDetay->model()->index(1, column(*form, QStringLiteral("TANIMI"))));
    form->AcDetaySil->trigger();
    EXPECT_THAT(dialogs.texts(), ElementsAre(GreenBookEntriesRefusalText()));
    EXPECT_EQ(form->qDosyaPozDetay->recordCount(), 2);

    form->grDetay->setCurrentIndex(form->grDetay->model()->index(0, column(*form, QStringLiteral("TANIMI"))));
    form->AcDetaySil->trigger();
    // Still only the refusal from before: the successful delete brings up no message.
    EXPECT_EQ(dialogs.texts().size(), 1);
    EXPECT_THAT(subGroupsOf(group, QStringLiteral("KODU")), ElementsAre(QStringLiteral("G1/b.")));
    // The rows that refer to a. in the payment's quantities and timesheet have to go with it.
    for (const char *table : {"HAKEDIS_METRAJ", "PUANTAJ_19"})
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE DOSYA_POZ_ID = :p")
                             .arg(QLatin1String(table)),
                         {{QStringLiteral(":p"), a}})
                      .toInt(),
                  0)
            << table;
    EXPECT_EQ(form->qDosyaPozDetay->recordCount(), 1);
}

TEST_F(GroupedItemForm, ALockedPaymentKeepsTheSubGroupsPricesAndAnArchivedGroupIsReadOnly)
{
    const int file = fileWith(QStringLiteral("G-5"));
    const int group = storedGroup(file, QStringLiteral("G1"), {QStringLiteral("a.")});
    openFile(file);
    // Asks the model for the flags of the first sub-group's price cell, which decide whether the
    // grid opens an editor there.
    const auto priceEditable = [](Form &form) {
        return bool(form.grDetay->model()
                        ->index(0, column(form, QStringLiteral("BIRIM_FIYATI")))
                        .flags() &
                    Qt::ItemIsEditable);
    };
    {
        auto form = preparedForm<Form>(false, group);
        EXPECT_TRUE(priceEditable(*form));
    }
    sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET KILITLI = 1 WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), newPayment(file, QStringLiteral("2024-01-15"))}});
    // The file is opened again because the lock was set behind the program's back; the assertion
    // below makes sure it was noticed.
    openFile(file);
    ASSERT_TRUE(gKilitliHakedisVar);
    {
        auto form = preparedForm<Form>(false, group);
        EXPECT_FALSE(priceEditable(*form));
        // Only the price is closed to typing. The quantity goes from 10 to 7, and the price stays
        // at the 100 that storedGroup gave it.
        typeIntoCell(*form, 0, QStringLiteral("MIKTAR"), QStringLiteral("7"));
        form->AcDetayKaydet->trigger();
        EXPECT_EQ(stored(file, QStringLiteral("G1/a."), QStringLiteral("MIKTAR, BIRIM_FIYATI")),
                  QStringLiteral("7|100"));
        auto adding = preparedForm<Form>(true);
        EXPECT_TRUE(adding->PnlExcel->isVisible()) << "the import is offered in any file";
    }

    sql(QStringLiteral("UPDATE DOSYA SET ARSIV = 1 WHERE DOSYA_ID = :f"), {{QStringLiteral(":f"), file}});
    openFile(file);
    auto form = preparedForm<Form>(false, group);
    EXPECT_FALSE(form->AcKaydet->isEnabled());
    EXPECT_FALSE(form->grDetay->isEnabled());
    EXPECT_FALSE(form->GridTatil->isEnabled());
    // Opening an archived file leaves this global set, and later tests would start with it.
    gArsivde = false;
}

} // namespace
