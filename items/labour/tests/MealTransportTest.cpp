/*
 * Checks the meal and transport part of the labour item form: totals, hand-entered deductions, the
 * notice about them, and the sub-items they lead to. The first test types into a new item and
 * compares the form's labels with its data row, without saving. The second saves an item, reopens
 * it with no meal days and compares the stored sub-items before and after. Both start from
 * perItemFile(), whose flag has to be set before the file is opened.
 */
#include "MealTransportBlock.h"
#include "LabourTestSupport.h"
#include "TFrmDosyaPozKaydiP01.h"

#include "AmountEdit.h"
#include "ScriptedDialogs.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;

// Delete alone changes just the text; Return commits the empty value, as a user leaving the field
// would.
void clearField(QLineEdit *edit)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClick(edit, Qt::Key_Return);
}

class MealTransport : public LabourTest
{
protected:
    // A unit-price file whose items keep their own meal and transport.
    static int perItemFile(const QString &number)
    {
        const int file = labourFile(number);
        sql(QStringLiteral("UPDATE DOSYA SET YEMYOLPOZBAZVARMI = 1 WHERE DOSYA_ID = :f"),
            {{QStringLiteral(":f"), file}});
        return file;
    }

    // Gives an empty text when the label is hidden, so one comparison covers both visibility and
    // wording. Qt reports a label as visible only while its parents are shown too.
    static QString notice(const TFrmDosyaPozKaydiP01 &form)
    {
        return form.LblYemekYolUyari->isVisible() ? form.LblYemekYolUyari->text() : QString();
    }

    ScriptedDialogs dialogs;
};

TEST_F(MealTransport, WholeDaysTimesTheDeductionAndTheNoticeOfWhatIsTyped)
{
    openFile(perItemFile(QStringLiteral("M-1")));
    auto form = preparedForm<TFrmDosyaPozKaydiP01>(true);
    SqlDataSet &item = *form->qDosyaPoz;
    const Decimal cost = item.asDecimal(QStringLiteral("YEMEK_KESINTI_TUTARI"));
    // The steps below compare against this computed cost, and a cost of 0 would make them prove
    // little.
    ASSERT_TRUE(cost > Decimal());
    EXPECT_EQ(notice(*form), QString());

    // The computed cost typed to the cent is no hand entry.
    typeInto(form->EDYEMEK_KESINTI_TUTARI, cost.toString(2).replace(u'.', u','));
    EXPECT_EQ(item.asInt(QStringLiteral("YEMEK_KESINTI_ELLE_GIRIS")), 0);
    EXPECT_EQ(notice(*form), QString());

    // 22 days × 75.50 = 1,661.00. The amount differs from the computed one, so the notice appears.
    typeInto(form->EDYEMEK_GUN_SAYISI, QStringLiteral("22"));
    typeInto(form->EDYEMEK_KESINTI_TUTARI, QStringLiteral("75,50"));
    EXPECT_EQ(form->lblYemekToplam->text(), QStringLiteral("1.661,00"));
    EXPECT_EQ(notice(*form), QStringLiteral("* Yemek hesaplamalarında el ile girilen kesinti tutarı kullanılacaktır."));
    typeInto(form->EDYEMEK_GUN_SAYISI, QStringLiteral("22,7"));
    EXPECT_EQ(form->lblYemekToplam->text(), QStringLiteral("1.661,00")) << "whole days only";

    typeInto(form->EDYOL_GUN_SAYISI, QStringLiteral("22"));
    typeInto(form->EDYOL_KESINTI_TUTARI, QStringLiteral("10,25"));
    // 22 × 10.25 = 225.50, and with the meal's 1,661.00 the grand total is 1,886.50.
    EXPECT_EQ(form->lblYolToplam->text(), QStringLiteral("225,50"));
    EXPECT_EQ(form->edGenelToplam->text(), QStringLiteral("1.886,50"));
    EXPECT_EQ(notice(*form),
              QStringLiteral("* Yemek ve yol hesaplamalarında el ile girilen kesinti tutarı kullanılacaktır."));

    // "Otomatik Hesap Et" on the meal field gives back the file's meal.
    typeInto(form->EDYEMBEDEL, QStringLiteral("90"));
    // The focus goes to the meal field before the action runs, and just the meal is reset: the
    // notice still names transport. The 150 and 22 are the values labourFile() stores on the file.
    form->EDYEMEK_KESINTI_TUTARI->setFocus();
    form->mealTransport->AcOtomatikHesapla->trigger();
    EXPECT_EQ(item.asInt(QStringLiteral("YEMEK_KESINTI_ELLE_GIRIS")), 0);
    EXPECT_EQ(item.asString(QStringLiteral("YEMBEDEL")), QStringLiteral("150"));
    EXPECT_EQ(item.asString(QStringLiteral("YEMEK_GUN_SAYISI")), QStringLiteral("22"));
    EXPECT_EQ(item.asDecimal(QStringLiteral("YEMEK_KESINTI_TUTARI")), cost);
    EXPECT_EQ(notice(*form), QStringLiteral("* Yol hesaplamalarında el ile girilen kesinti tutarı kullanılacaktır."));

    // An emptied deduction is 0, and stays the hand-entered one.
    clearField(form->EDYOL_KESINTI_TUTARI);
    // Null is ruled out separately, so that the 0 is known to be a stored value.
    EXPECT_FALSE(item.value(QStringLiteral("YOL_KESINTI_TUTARI")).isNull());
    EXPECT_EQ(item.asDecimal(QStringLiteral("YOL_KESINTI_TUTARI")), Decimal());
    EXPECT_EQ(form->lblYolToplam->text(), QStringLiteral("0,00"));
}

// A meal sub-item made by the first save has to go when the item is saved again with 0 meal days.
TEST_F(MealTransport, NoMealDaysDropTheMissingMealSubItemAtTheNextSave)
{
    const int file = perItemFile(QStringLiteral("M-2"));
    openFile(file);
    auto form = preparedForm<TFrmDosyaPozKaydiP01>(true);
    typeInto(form->EDKodu, QStringLiteral("Q1"));
    typeInto(form->EDTanimi, QStringLiteral("Temizlik"));
    typeInto(form->EDISCISAY, QStringLiteral("2"));
    typeInto(form->EDISCISURE, QStringLiteral("12"));
    typeInto(form->EDBIRIM_FIYATI, QStringLiteral("30000"));
    form->AcKaydetExecute();
    const int item = itemId(file, QStringLiteral("Q1"));
    // Takes all rows under the item without a type filter, so an unexpected sub-item fails the
    // test as well.
    const QString subItems = QStringLiteral("SELECT KODU FROM DOSYA_POZ WHERE POZ_ID = :p ORDER BY KODU");
    EXPECT_THAT(rowsOf(subItems, {{QStringLiteral(":p"), item}}),
                ElementsAre(QStringLiteral("Q1/1"), QStringLiteral("Q1/4"), QStringLiteral("Q1/5")));

    listOpenOn(item);
    auto edit = preparedForm<TFrmDosyaPozKaydiP01>(false, item);
    // The deduction falls to 0 at once on the form, while the stored Q1/4 is checked after the
    // save. Q1/5 stays, as the transport days are untouched.
    typeInto(edit->EDYEMEK_GUN_SAYISI, QStringLiteral("0"));
    EXPECT_EQ(edit->qDosyaPoz->asDecimal(QStringLiteral("YEMEK_KESINTI_TUTARI")), Decimal());
    edit->AcKaydetExecute();
    EXPECT_THAT(rowsOf(subItems, {{QStringLiteral(":p"), item}}),
                ElementsAre(QStringLiteral("Q1/1"), QStringLiteral("Q1/5")));
}

} // namespace
