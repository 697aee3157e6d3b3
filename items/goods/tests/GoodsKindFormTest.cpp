/*
 * Drives the item forms of kinds 11, 15, 23, 25 and 26 through their controls and compares what
 * they show with what lands in DOSYA_POZ. A test creates a file with the DOSYA settings it needs,
 * opens it and then prepares the form, because visible groups and starting values depend on the
 * open file. Fields are typed or chosen, AcKaydet or AcVazgec is triggered, and the result is read
 * back with SQL. Messages go to the fixture's scripted dialogs, so their texts and order can be
 * compared.
 */
#include "GoodsKindForms.h"
#include "GoodsTestSupport.h"
#include "TfrmDosyaPozKaydiP21.h"

#include "ChoiceGroup.h"
#include "SqlDataSet.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>
#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class GoodsKindForm : public GoodsTest
{
protected:
    // The index of that number, added once for the suite.
    static int indexNumbered(int number, const QString &code)
    {
        const QVariant id =
            scalar(QStringLiteral("SELECT ENDEKS_ID FROM ENDEKS WHERE ENDEKS_NO = :n"),
                   {{QStringLiteral(":n"), number}});
        return id.isNull() ? newIndex(number, code, code + QStringLiteral(" endeksi")) : id.toInt();
    }

    static int itemCount(int file)
    {
        return scalar(QStringLiteral("SELECT count(*) FROM DOSYA_POZ WHERE DOSYA_ID = :f"),
                      {{QStringLiteral(":f"), file}})
            .toInt();
    }

    // The stock code is typed only while the pool box is checked; an item
    // with a stored code cannot go into the pool again.
    template <class Form> static void checkStockCode(int file, int kind)
    {
        auto form = preparedForm<Form>(true);
        EXPECT_FALSE(form->edStokKodu->isEnabled());
        form->CBPozKayitEkle->setChecked(true);
        EXPECT_TRUE(form->edStokKodu->isEnabled());
        EXPECT_TRUE(form->LblStokKodu->isEnabled());
        form->CBPozKayitEkle->setChecked(false);
        EXPECT_FALSE(form->edStokKodu->isEnabled());

        // A code of two blanks counts as no code, so its item may still go into the pool, while
        // STK-1 disables the box.
        for (const auto &[code, poolBoxEnabled] :
             {std::pair{"STK-1", false}, std::pair{"  ", true}}) {
            SCOPED_TRACE(code);
            // The item number is built from the trimmed code and the kind: S, STK-1 and 11 give
            // SSTK-111, the blank code gives S11. Kinds 11 and 25 share one file, and the kind at
            // the end keeps their numbers apart.
            const int item = newItem(file,
                                     QStringLiteral("S") + QString::fromLatin1(code).trimmed() +
                                         QString::number(kind),
                                     kind, QStringLiteral("STOKKODU"),
                                     QStringLiteral("'%1'").arg(QString::fromLatin1(code)));
            auto edit = preparedForm<Form>(false, item);
            EXPECT_EQ(edit->CBPozKayitEkle->isEnabled(), poolBoxEnabled);
        }
    }
};

// The starting index depends on the file: with TEMIN_TURU 2, method 2 selects index 270 and method
// 3 selects index 280. Method 1 hides the index group and stores no index; a service file with
// method 3 shows the group but preselects nothing.
TEST_F(GoodsKindForm, Kind11StartsWithTheIndexOfTheGoodsMethodAndVat20)
{
    const int electricity = indexNumbered(270, QStringLiteral("Elk"));
    const int gas = indexNumbered(280, QStringLiteral("Dgz"));
    struct Case
    {
        const char *name;
        QString settings;
        bool shown;
        QString index;
    };
    const Case cases[] = {
        {"method 2", QStringLiteral("TEMIN_TURU = 2, FIYAT_FARKI_MADDE = 2"), true,
         QString::number(electricity)},
        {"method 3", QStringLiteral("TEMIN_TURU = 2, FIYAT_FARKI_MADDE = 3"), true,
         QString::number(gas)},
        {"method 1", QStringLiteral("TEMIN_TURU = 2, FIYAT_FARKI_MADDE = 1"), false,
         QStringLiteral("-")},
        {"service file, method 3", QStringLiteral("TEMIN_TURU = 3, FIYAT_FARKI_MADDE = 3"), true,
         QStringLiteral("-")},
    };
    int number = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int file = fileWith(QStringLiteral("E-%1").arg(++number), c.settings);
        openFile(file);
        auto form = preparedForm<TFrmDosyaPozKaydiP11>(true);
        EXPECT_EQ(form->gbEndeks->isVisible(), c.shown);
        EXPECT_TRUE(form->gbKdv->isVisible());
        typeBasics(*form, QStringLiteral("M1"));
        form->AcKaydet->trigger();
        EXPECT_EQ(form->result(), int(QDialog::Accepted));
        // The 20 was not typed, so it comes from the form. Method 2 reads back as the id of index
        // 270, then 20 and 11; a dash means that no index was stored, which differs from the 0 of
        // a cleared index.
        EXPECT_EQ(
            stored(file, QStringLiteral("M1"), QStringLiteral("ENDEKS_ID, KDV, PUANTAJ_CETVEL_ID")),
            c.index + QStringLiteral("|20|11"));
    }
    EXPECT_THAT(dialogs.texts(), IsEmpty());
}

// Clearing is an answer of its own: the stored index becomes 0 where an untouched one would be the
// id of 270, and the emptied VAT becomes 0 and does not return to 20.
TEST_F(GoodsKindForm, ClearingTheIndexStores0AndAnEmptiedVatStores0)
{
    indexNumbered(270, QStringLiteral("Elk"));
    const int file =
        fileWith(QStringLiteral("E-9"), QStringLiteral("TEMIN_TURU = 2, FIYAT_FARKI_MADDE = 2"));
    openFile(file);
    auto form = preparedForm<TFrmDosyaPozKaydiP11>(true);
    typeBasics(*form, QStringLiteral("M9"));
    // Setting the index of a combo box in code does not emit activated, so choose emits it as
    // well, as a user's pick would.
    choose(form->Ed_EndeksID, 0);
    form->EDKDV->setFocus();
    form->EDKDV->selectAll();
    QTest::keyClick(form->EDKDV, Qt::Key_Delete);
    QTest::keyClick(form->EDKDV, Qt::Key_Return);
    form->AcKaydet->trigger();
    EXPECT_EQ(stored(file, QStringLiteral("M9"), QStringLiteral("ENDEKS_ID, KDV")),
              QStringLiteral("0|0"));
}

TEST_F(GoodsKindForm, TheStockCodeFollowsThePoolBoxAndAStoredCodeKeepsTheItemOutOfThePool)
{
    const int file = fileWith(QStringLiteral("S-1"), QStringLiteral("TEMIN_TURU = 2"));
    openFile(file);
    {
        SCOPED_TRACE("kind 11");
        checkStockCode<TFrmDosyaPozKaydiP11>(file, 11);
    }
    {
        SCOPED_TRACE("kind 25");
        checkStockCode<TFrmDosyaPozKaydiP23>(file, 25);
    }
}

TEST_F(GoodsKindForm, Kind25StartsWithVat20AndShowsItInEveryFile)
{
    const int file = fileWith(QStringLiteral("Y-1"), QStringLiteral("TEMIN_TURU = 2"));
    openFile(file);
    auto form = preparedForm<TFrmDosyaPozKaydiP23>(true);
    EXPECT_TRUE(form->gbKdv->isVisible());
    typeBasics(*form, QStringLiteral("Y1"));
    form->AcKaydet->trigger();
    EXPECT_EQ(stored(file, QStringLiteral("Y1"), QStringLiteral("KDV, PUANTAJ_CETVEL_ID")),
              QStringLiteral("20|25"));
}

// gbFF and gbEndeks follow different rules: in a goods file with article 3 only the index appears,
// in a service file with article 1 only the question, with article 3 both and with article 2
// neither.
TEST_F(GoodsKindForm, Kind15AsksThePriceDifferenceOnlyInServiceFilesOfArticle1Or3)
{
    struct Case
    {
        const char *name;
        QString settings;
        bool ffShown, indexShown;
    };
    const Case cases[] = {
        {"goods file", QStringLiteral("TEMIN_TURU = 2, FIYAT_FARKI_MADDE = 3, MADDE5_ABC = 2"),
         false, true},
        {"service, article 3, 5 b", QStringLiteral("FIYAT_FARKI_MADDE = 3, MADDE5_ABC = 2"), true,
         true},
        {"service, article 1, 5 a", QStringLiteral("FIYAT_FARKI_MADDE = 1, MADDE5_ABC = 1"), true,
         false},
        {"service, article 2", QStringLiteral("FIYAT_FARKI_MADDE = 2, MADDE5_ABC = 2"), false,
         false},
    };
    int number = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int file = fileWith(QStringLiteral("F-%1").arg(++number), c.settings);
        openFile(file);
        auto form = preparedForm<TFrmDosyaPozKaydiP15>(true);
        EXPECT_EQ(form->gbFF->isVisible(), c.ffShown);
        EXPECT_EQ(form->gbEndeks->isVisible(), c.indexShown);
        typeBasics(*form, QStringLiteral("F1"));
        if (c.ffShown)
            QTest::mouseClick(form->gbFF->button(2), Qt::LeftButton);
        form->AcKaydet->trigger();
        // Button 2 stores 2, so the service file with article 3 reads 2|- and the goods file 1|-.
        // The index stays empty even where its group is shown, because this form preselects none
        // and saves without asking for one.
        EXPECT_EQ(stored(file, QStringLiteral("F1"), QStringLiteral("FFHESAPLA, ENDEKS_ID")),
                  QStringLiteral("%1|-").arg(c.ffShown ? 2 : 1));
    }
    EXPECT_THAT(dialogs.texts(), IsEmpty());
}

// Three things take the import away: editing a stored item, a lump-sum file (SOZLESME_TIPI 1) and
// the electricity form.
TEST_F(GoodsKindForm, TheImportIsOfferedOnlyWhileAddingToAUnitPriceFile)
{
    const int unitPrice = fileWith(QStringLiteral("X-1"), QStringLiteral("TEMIN_TURU = 2"));
    const int item = newItem(unitPrice, QStringLiteral("X1"), 11);
    const int lumpSum =
        fileWith(QStringLiteral("X-2"), QStringLiteral("TEMIN_TURU = 2, SOZLESME_TIPI = 1"));
    openFile(unitPrice);
    EXPECT_TRUE(preparedForm<TFrmDosyaPozKaydiP11>(true)->PnlExcel->isVisible());
    auto edit = preparedForm<TFrmDosyaPozKaydiP11>(false, item);
    EXPECT_FALSE(edit->PnlExcel->isVisible());
    EXPECT_FALSE(edit->AcExceldenAl->isVisible());
    openFile(lumpSum);
    EXPECT_FALSE(preparedForm<TFrmDosyaPozKaydiP23>(true)->PnlExcel->isVisible());
    // The electricity form has no import panel at all: PnlExcel is null there, and code shared by
    // the item forms must test it before use.
    EXPECT_EQ(preparedForm<TfrmDosyaPozKaydiP21>(true)->PnlExcel, nullptr);
}

// Opening the form is what changes the rows, as the test cancels it afterwards: H2 goes from 2 to
// 1 in an active file and stays 2 in an archived one. The NULL of HN and the kind 15 item F2 stay
// as they are in both.
TEST_F(GoodsKindForm, OpeningKind26PutsTheFilesKind26ItemsIntoThePriceDifferenceExceptInAnArchive)
{
    for (const bool archived : {false, true}) {
        SCOPED_TRACE(archived ? "archived" : "active");
        const int file = fileWith(archived ? QStringLiteral("H-A") : QStringLiteral("H-1"));
        newItem(file, QStringLiteral("H2"), 26, QStringLiteral("FFHESAPLA"), QStringLiteral("2"));
        newItem(file, QStringLiteral("HN"), 26, QStringLiteral("FFHESAPLA"),
                QStringLiteral("NULL"));
        newItem(file, QStringLiteral("F2"), 15, QStringLiteral("FFHESAPLA"), QStringLiteral("2"));
        if (archived)
            sql(QStringLiteral("UPDATE DOSYA SET ARSIV = 1 WHERE DOSYA_ID = :f"),
                {{QStringLiteral(":f"), file}});
        openFile(file);
        auto form = preparedForm<TFrmDosyaPozKaydiP24>(true);
        form->AcVazgec->trigger();
        EXPECT_THAT(
            rowsOf(QStringLiteral("SELECT KODU, coalesce(FFHESAPLA::text, 'Null') FROM DOSYA_POZ "
                                  "WHERE DOSYA_ID = :f ORDER BY KODU"),
                   {{QStringLiteral(":f"), file}}),
            ElementsAre(QStringLiteral("F2|2"), QStringLiteral("H2|%1").arg(archived ? 2 : 1),
                        QStringLiteral("HN|Null")));
    }
}

TEST_F(GoodsKindForm, Kind26AsksTheTaxKindAndTheIndexOnlyWhereTheFileComputesOne)
{
    const int general =
        scalar(QStringLiteral("SELECT ENDEKS_ID FROM ENDEKS WHERE ENDEKS_KODU = 'G'")).toInt();

    const int plain = fileWith(QStringLiteral("K-1"));
    openFile(plain);
    auto form = preparedForm<TFrmDosyaPozKaydiP24>(true);
    EXPECT_FALSE(form->gbEndeks->isVisible());
    EXPECT_TRUE(form->gbOIV->isVisible());
    typeBasics(*form, QStringLiteral("K1"));
    form->AcKaydet->trigger();
    EXPECT_EQ(
        stored(plain, QStringLiteral("K1"), QStringLiteral("ENDEKS_ID, OIV_TIP_ID, FFHESAPLA")),
        QStringLiteral("-|1|1"));

    const int communications = fileWith(
        QStringLiteral("K-2"), QStringLiteral("ELEKTRONIK_HABERLESME = 1, FIYAT_FARKI_VAR = 1"));
    openFile(communications);
    form = preparedForm<TFrmDosyaPozKaydiP24>(true);
    EXPECT_TRUE(form->gbEndeks->isVisible());
    EXPECT_EQ(form->qDosyaPoz->asInt(QStringLiteral("ENDEKS_ID")), general);
    typeBasics(*form, QStringLiteral("K2"));
    // Both values are set to NULL directly in the data set, because a form that starts with an
    // index would not reach the index message.
    form->qDosyaPoz->setValue(QStringLiteral("OIV_TIP_ID"), QVariant());
    form->qDosyaPoz->setValue(QStringLiteral("ENDEKS_ID"), QVariant());
    // The checks stop at the first gap, so three saves are needed: the first reports the tax kind,
    // the second the index, and the third stores the item. Choosing entry 0 satisfies the index
    // check, since it stores 0 while the check refuses NULL.
    form->AcKaydet->trigger();
    choose(form->Ed_OIVTip, 2);
    form->AcKaydet->trigger();
    choose(form->Ed_EndeksID, 0);
    form->AcKaydet->trigger();
    EXPECT_THAT(dialogs.texts(), ElementsAre(QStringLiteral("ÖİV Tipini Seçmelisiniz!"),
                                             QStringLiteral("Endeks Tipini Seçmelisiniz!")));
    EXPECT_EQ(form->result(), int(QDialog::Accepted));
    EXPECT_EQ(stored(communications, QStringLiteral("K2"), QStringLiteral("ENDEKS_ID, OIV_TIP_ID")),
              QStringLiteral("0|3"));
}

TEST_F(GoodsKindForm, AnElectricityItemStartsAtMediumVoltageSingleTermAndNeedsItsSubscriberGroup)
{
    const int electricity = indexNumbered(270, QStringLiteral("Elk"));
    const int file = fileWith(QStringLiteral("P-1"), QStringLiteral("TEMIN_TURU = 2"));
    openFile(file);
    auto form = preparedForm<TfrmDosyaPozKaydiP21>(true);
    EXPECT_EQ(form->EDBIRIMI->text(), QStringLiteral("Kwh"));
    EXPECT_TRUE(form->rgSebekeTuru->button(1)->isChecked());
    EXPECT_TRUE(form->rgTarifeTuru->button(1)->isChecked());
    EXPECT_EQ(form->cbFiyatTip->currentIndex(), -1);
    EXPECT_EQ(form->cbFiyatTip->count(), 38);
    // The fields are typed one by one, since typeBasics would replace the unit Kwh by Adet.
    typeInto(form->EDKodu, QStringLiteral("P1"));
    typeInto(form->EDTanimi, QStringLiteral("Enerji"));
    typeInto(form->EDMIKTAR, QStringLiteral("1000"));
    typeInto(form->EDBIRIM_FIYATI, QStringLiteral("3,25"));
    form->AcKaydet->trigger();
    EXPECT_THAT(dialogs.texts(),
                ElementsAre(QStringLiteral("Fiyat Farkına Esas Tavan Fiyat seçimi yapınız ...")));

    // Network button 2 forces the tariff back to button 1 and locks it. Returning to network
    // button 1 unlocks the tariff but does not bring back the earlier choice of button 0.
    QTest::mouseClick(form->rgTarifeTuru->button(0), Qt::LeftButton);
    QTest::mouseClick(form->rgSebekeTuru->button(2), Qt::LeftButton);
    EXPECT_TRUE(form->rgTarifeTuru->button(1)->isChecked());
    EXPECT_FALSE(form->rgTarifeTuru->isEnabled());
    QTest::mouseClick(form->rgSebekeTuru->button(1), Qt::LeftButton);
    EXPECT_TRUE(form->rgTarifeTuru->isEnabled());
    EXPECT_TRUE(form->rgTarifeTuru->button(1)->isChecked());
    // The box counts from 0 and the stored group from 1, so position 37, the last of 38, is stored
    // as 38.
    choose(form->cbFiyatTip, 37);
    form->AcKaydet->trigger();
    EXPECT_EQ(form->result(), int(QDialog::Accepted));
    EXPECT_EQ(stored(file, QStringLiteral("P1"),
                     QStringLiteral(
                         "BIRIM, SEBEKE_TURU, TARIFE_TURU, ELEKTRIK_TAVAN_FIYAT_TIP, ENDEKS_ID")),
              QStringLiteral("Kwh|1|1|38|%1").arg(electricity));

    auto edit = preparedForm<TfrmDosyaPozKaydiP21>(false, itemId(file, QStringLiteral("P1")));
    EXPECT_EQ(edit->cbFiyatTip->currentText(),
              QStringLiteral(
                  "Aydınlatma Abone Grubu Tek Zamanlı Elektrik ve Hava Gazı Tüketim Vergisi %5"));
    edit->AcVazgec->trigger();
    // Stored groups begin at 1, so 0 and NULL both have to open with no selection and not with the
    // first group.
    for (const char *value : {"0", "NULL"}) {
        SCOPED_TRACE(value);
        const int older =
            newItem(file, QStringLiteral("P0") + QString::fromLatin1(value), 23,
                    QStringLiteral("ELEKTRIK_TAVAN_FIYAT_TIP"), QString::fromLatin1(value));
        EXPECT_EQ(preparedForm<TfrmDosyaPozKaydiP21>(false, older)->cbFiyatTip->currentIndex(), -1);
    }
}

} // namespace
