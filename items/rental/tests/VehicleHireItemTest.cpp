#include "RentalKindRules.h"
#include "RentalTestSupport.h"
#include "TFrmDosyaPozKaydiP03.h"

#include "Decimal.h"
#include "ItemChecks.h"
#include "SettingsStore.h"

#include <QComboBox>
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
        typeInto(form.EDKodu, number);
        typeInto(form.EDTanimi, QStringLiteral("Minibüs"));
        typeInto(form.EDBIRIMI, QStringLiteral("Gün"));
        typeInto(form.EDARACSAYISI, QStringLiteral("2"));
        typeInto(form.EDSURE, QStringLiteral("30"));
        choose(form.lcbP3Birim, form.lcbP3Birim->findText(QStringLiteral("Gün")));
        typeInto(form.EDKM, QStringLiteral("150"));
        typeInto(form.EDBIRIM_FIYATI, QStringLiteral("1000"));
    }
};

TEST(VehicleHireQuantity, MultipliesVehiclesDurationAndKilometresCountingEmptyDurationOrKmAsOne)
{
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
    const int file = fileWith(QStringLiteral("R3-1"), QStringLiteral("COKLUKDV = 1, COKLUTEVKIFAT = 1"));
    openFile(file);
    auto form = preparedForm<TFrmDosyaPozKaydiP03>(true);
    form->qDosyaPoz->setValue(QStringLiteral("KDV"), QVariant());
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
    typeInto(form->edBFArac, QStringLiteral("700"));
    for (const auto &[message, remedy] : steps) {
        SCOPED_TRACE(message.toStdString());
        ScriptedDialogs local;
        save(*form);
        EXPECT_THAT(local.texts(), ElementsAre(message));
        remedy();
    }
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
    WriteSettingFloat(QStringLiteral("NORMAL_MESAI"), 9, ScopeGlobal, 0, 0);
    WriteSettingInt(QStringLiteral("YARIM_MESAI"), 5, ScopeGlobal, 0, 0);
    auto form = preparedForm<TFrmDosyaPozKaydiP03>(true);
    typeVehicleHire(*form, QStringLiteral("V3"));
    save(*form);
    EXPECT_EQ(stored(file, QStringLiteral("V3"), QStringLiteral("TAM_MESAI, YARIM_MESAI")), QStringLiteral("9|5"));

    WriteSettingFloat(QStringLiteral("NORMAL_MESAI"), 7.5, ScopeGlobal, 0, 0);
    WriteSettingInt(QStringLiteral("YARIM_MESAI"), 3, ScopeGlobal, 0, 0);
    auto edit = preparedForm<TFrmDosyaPozKaydiP03>(false, itemId(file, QStringLiteral("V3")));
    edit->EDKM->setFocus();
    edit->EDKM->selectAll();
    QTest::keyClick(edit->EDKM, Qt::Key_Delete);
    edit->EDKodu->setFocus();
    {
        ScriptedDialogs local;
        save(*edit);
        EXPECT_THAT(local.texts(), ElementsAre(QStringLiteral("Kalem Km sini Giriniz!")));
    }
    EXPECT_EQ(edit->EDMIKTAR->value()->toString(), QStringLiteral("60"));
    typeInto(edit->EDKM, QStringLiteral("10"));
    save(*edit);
    EXPECT_EQ(stored(file, QStringLiteral("V3"), QStringLiteral("TAM_MESAI, YARIM_MESAI, MIKTAR")),
              QStringLiteral("7.5|3|600"));
}

} // namespace
