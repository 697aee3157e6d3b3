/*
 * Drives the TfrmDosyaPozKaydiP01_1 form as a user would and then reads the database to see what a
 * save left there. A test sets up a file, opens it, prepares the form in add or edit mode, types
 * into its edits and triggers its actions. The fixture's ScriptedDialogs gathers the texts of the
 * message boxes, so an empty list proves that a save went through without a question. The file's
 * settings have to be stored before openFile, and openFile has to come before the form is
 * prepared, because the form starts from the opened file.
 */
#include "TfrmDosyaPozKaydiP01_1.h"
#include "LabourTestSupport.h"

#include "MealTransportBlock.h"
#include "ScriptedDialogs.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QToolButton>
#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Works through key events and not setText, because setText emits neither textEdited nor
// editingFinished. The Return at the end finishes the entry, so the form takes over the empty
// value before the test goes on.
void emptyOut(QLineEdit *edit)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClick(edit, Qt::Key_Return);
}

class UntimedLabourForm : public LabourTest
{
protected:
    // A file paying meal and transport per item, with several VAT rates and
    // the price-difference method given (0: none).
    int fileWith(const QString &number, int ffMadde, int sozlesmeTipi = 2)
    {
        // The settings are written before openFile, so what it loads of the file already has them.
        // The flag follows from the method: ffMadde 2 stores 1 and 2, ffMadde 0 stores 0 and 0.
        const int file = labourFile(number, sozlesmeTipi);
        sql(QStringLiteral("UPDATE DOSYA SET COKLUKDV = 1, YEMYOLPOZBAZVARMI = 1, FIYAT_FARKI_VAR = :v, FIYAT_FARKI_MADDE = :m "
                           "WHERE DOSYA_ID = :f"),
            {{QStringLiteral(":v"), ffMadde > 0 ? 1 : 0}, {QStringLiteral(":m"), ffMadde}, {QStringLiteral(":f"), file}});
        openFile(file);
        return file;
    }

    static std::unique_ptr<TfrmDosyaPozKaydiP01_1> prepared(bool addMode, int item = 0)
    {
        return preparedForm<TfrmDosyaPozKaydiP01_1>(addMode, item);
    }

    // Gives the four values that the save checks ask for, so a test that calls this can save
    // without a message.
    static void fill(TfrmDosyaPozKaydiP01_1 &form, const QString &number)
    {
        typeInto(form.EDKodu, number);
        typeInto(form.EDTanimi, QStringLiteral("Güvenlik"));
        typeInto(form.EDISCISAY, QStringLiteral("3"));
        typeInto(form.EDKDV, QStringLiteral("20"));
    }

    // isVisibleTo asks whether the button would show if the form did, so the answer holds even
    // while the form itself is not on the screen. isVisible would be false then, whatever page is
    // current.
    static bool kaydetShown(TfrmDosyaPozKaydiP01_1 &form) { return form.BtnKaydet->isVisibleTo(&form); }

    ScriptedDialogs dialogs;
};

TEST_F(UntimedLabourForm, ANewItemIsMonthlyWithItsWorkersAsQuantityAndWritesNothingBeside)
{
    const int file = fileWith(QStringLiteral("U-1"), 0);
    auto form = prepared(true);
    EXPECT_EQ(form->EDBIRIM->text(), QStringLiteral("Ay"));
    EXPECT_TRUE(form->gbYemekYol->isVisibleTo(form.get()));
    EXPECT_TRUE(kaydetShown(*form)) << "no Madde 6 page: Kaydet on the first page";
    EXPECT_FALSE(form->AcIleri->isEnabled());

    // The checks in order, each as the field before it gets its value; the
    // new row's VAT is emptied to reach the last.
    emptyOut(form->EDKDV);
    const std::pair<QLineEdit *, QString> steps[] = {
        {form->EDKodu, QStringLiteral("Kalem Noyu Giriniz!")},
        {form->EDTanimi, QStringLiteral("Kalem Tanımı Giriniz!")},
        {form->EDISCISAY, QStringLiteral("Kalem İşçi Sayısını Giriniz!")},
        {form->EDKDV, QStringLiteral("KDV Oranını Giriniz!")}};
    const QStringList values = {QStringLiteral("G1"), QStringLiteral("Güvenlik"), QStringLiteral("3"),
                                QStringLiteral("20")};
    // A pass proves that the checks stop at the first gap: in pass 0 the number, name and worker
    // count are all missing, yet only the number is asked for and gets the focus. The local
    // ScriptedDialogs takes that message, and the fixture's own list must still be empty after the
    // final save.
    for (int step = 0; step < 4; ++step) {
        ScriptedDialogs local;
        form->AcKaydet->trigger();
        EXPECT_EQ(local.texts(), QStringList{steps[step].second});
        EXPECT_TRUE(steps[step].first->hasFocus()) << step;
        typeInto(steps[step].first, values.at(step));
    }
    // No quantity was typed: the 3 entered as the worker count has become the quantity too.
    EXPECT_EQ(form->qDosyaPoz->asInt(QStringLiteral("MIKTAR")), 3);
    // Emptied meal days and transport fee are 0, and so are their
    // deductions: neither allowance is paid, days and fees are not kept.
    emptyOut(form->gbYemekYol->EDYEMEK_GUN_SAYISI);
    emptyOut(form->gbYemekYol->EDYOLBEDEL);
    for (const char *field : {"YEMEK_GUN_SAYISI", "YEMEK_KESINTI_TUTARI", "YOLBEDEL", "YOL_KESINTI_TUTARI"})
        EXPECT_TRUE(form->qDosyaPoz->asDecimal(QLatin1String(field)).isZero()) << field;
    form->AcKaydet->trigger();
    EXPECT_THAT(dialogs.texts(), IsEmpty());
    EXPECT_EQ(form->result(), int(QDialog::Accepted));
    const int item = itemId(file, QStringLiteral("G1"));
    // One string per row, its columns joined by '|'. The daily meal amount and the transport days
    // were not emptied by hand, but they are stored as 0 as well: a save clears an allowance's
    // other half once its days or its fee is 0.
    EXPECT_THAT(rowsOf(QStringLiteral("SELECT BIRIM, ISCISAY, MIKTAR, PUANTAJ_CETVEL_ID, PERSONELTIP, ASGARI_UCRET_F_ORAN, "
                                      "RESMITATILCALISMA, KDV, YEMEK_GUN_SAYISI, YEMBEDEL, YOL_GUN_SAYISI, YOLBEDEL "
                                      "FROM DOSYA_POZ WHERE DOSYA_ID = :f"),
                       {{QStringLiteral(":f"), file}}),
                ElementsAre(QStringLiteral("Ay|3|3|19|0|0|0|20|0|0|0|0")));
    // Counts cannot be negative, so a sum of 0 proves that each of the three tables has no row for
    // the item.
    EXPECT_EQ(scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM DOSYA_POZ_TATIL_SEC WHERE DOSYA_POZ_ID = :p) + "
                                    "(SELECT COUNT(*) FROM DOSYA_POZ WHERE POZ_ID = :p) + "
                                    "(SELECT COUNT(*) FROM PUANTAJ_1 WHERE DOSYA_POZ_ID = :p)"),
                     {{QStringLiteral(":p"), item}})
                  .toInt(),
              0)
        << "no holiday, sub-item or timesheet row";
}

TEST_F(UntimedLabourForm, ALumpSumItemHidesTheMealBlockAndKeepsAPaidDeduction)
{
    // The file still has YEMYOLPOZBAZVARMI = 1, so it is the contract type 1 that hides the block
    // here.
    const int file = fileWith(QStringLiteral("U-2"), 0, 1);
    auto form = prepared(true);
    EXPECT_FALSE(form->gbYemekYol->isVisibleTo(form.get()));
    fill(*form, QStringLiteral("G2"));
    form->AcKaydet->trigger();
    EXPECT_THAT(dialogs.texts(), IsEmpty());
    EXPECT_EQ(form->result(), int(QDialog::Accepted));
    // The deduction is compared inside the query and comes back as true, which ties the test to
    // its being paid and not to an exact amount.
    EXPECT_THAT(rowsOf(QStringLiteral("SELECT YEMEK_GUN_SAYISI, YEMBEDEL, YEMEK_KESINTI_TUTARI > 0 FROM DOSYA_POZ "
                                      "WHERE DOSYA_ID = :f"),
                       {{QStringLiteral(":f"), file}}),
                ElementsAre(QStringLiteral("22|150|true")))
        << "the file's meal, with the deduction computed from it";
}

// A typed meal deduction is the hand-entered one, kept when the daily
// amount changes, until "Otomatik Hesap Et" gives back the file's meal.
TEST_F(UntimedLabourForm, ATypedDeductionHoldsUntilOtomatikHesapEt)
{
    fileWith(QStringLiteral("U-5"), 0);
    auto form = prepared(true);
    SqlDataSet &item = *form->qDosyaPoz;
    MealTransportBlock &block = *form->gbYemekYol;
    // Kept for the comparison at the end. The assertion rules out zero, with which that comparison
    // would prove nothing.
    const Decimal cost = item.asDecimal(QStringLiteral("YEMEK_KESINTI_TUTARI"));
    ASSERT_GT(cost, Decimal());
    EXPECT_FALSE(block.LblYemekYolUyari->isVisibleTo(form.get()));

    // The order matters: the deduction is typed first, so the new daily amount would replace it if
    // it were still the computed one.
    typeInto(block.EDYEMEK_KESINTI_TUTARI, QStringLiteral("75,50"));
    typeInto(block.EDYEMBEDEL, QStringLiteral("90"));
    EXPECT_EQ(item.asDecimal(QStringLiteral("YEMEK_KESINTI_TUTARI")).toString(), QStringLiteral("75.5"));
    // The total is the 22 meal days times the typed deduction, 22 x 75.50 = 1661.00. The daily
    // amount of 90 would have given 1980.
    EXPECT_EQ(block.lblYemekToplam->text(), QStringLiteral("1.661,00"));
    EXPECT_EQ(block.LblYemekYolUyari->text(),
              QStringLiteral("* Yemek hesaplamalarında el ile girilen kesinti tutarı kullanılacaktır."));

    // The action runs while the deduction edit has the focus, the case in which the edit's old
    // text could end up over the recomputed value.
    block.EDYEMEK_KESINTI_TUTARI->setFocus();
    block.AcOtomatikHesapla->trigger();
    // The flag for hand entry is cleared and the typed 90 is gone too, so the deduction is
    // computed from 150 again and equals the starting cost.
    EXPECT_EQ(item.asInt(QStringLiteral("YEMEK_KESINTI_ELLE_GIRIS")), 0);
    EXPECT_EQ(item.asString(QStringLiteral("YEMBEDEL")), QStringLiteral("150"));
    EXPECT_EQ(item.asDecimal(QStringLiteral("YEMEK_KESINTI_TUTARI")), cost);
    EXPECT_FALSE(block.LblYemekYolUyari->isVisibleTo(form.get()));
}

// "Kaydet' den sonra yeni kayıt aç": Kaydet stays reachable on every fresh
// row, on page 0 without the Madde 6 page and on page 1 with it.
TEST_F(UntimedLabourForm, FreshRowsAfterASaveReachKaydetWithAndWithoutMadde6)
{
    for (const int ffMadde : {0, 2}) {
        const int file = fileWith(QStringLiteral("U-3-%1").arg(ffMadde), ffMadde);
        // Set before the form is prepared. With it on, a save leaves the form open on a new row,
        // which is how one form stores both A and B.
        gKalemFormu.yeniKayitAc = true;
        auto form = prepared(true);
        for (const QString &number : {QStringLiteral("A"), QStringLiteral("B")}) {
            fill(*form, number);
            if (ffMadde) {
                EXPECT_FALSE(kaydetShown(*form));
                form->AcIleri->trigger();
                EXPECT_EQ(form->PCPozKaydi->currentIndex(), 1);
                EXPECT_FALSE(form->AcIleri->isEnabled());
                typeInto(form->EDASGARI_UCRET_F_ORAN, QStringLiteral("12,5"));
            }
            ASSERT_TRUE(kaydetShown(*form)) << ffMadde << number.toStdString();
            form->AcKaydet->trigger();
            EXPECT_EQ(form->PCPozKaydi->currentIndex(), 0) << "a fresh row";
        }
        EXPECT_THAT(dialogs.texts(), IsEmpty());
        // The save of B has already opened a third row, but the query finds two: a fresh row is
        // not in the table until it is saved.
        EXPECT_THAT(rowsOf(QStringLiteral("SELECT KODU, ASGARI_UCRET_F_ORAN FROM DOSYA_POZ WHERE DOSYA_ID = :f "
                                          "ORDER BY KODU"),
                           {{QStringLiteral(":f"), file}}),
                    ffMadde ? ElementsAre(QStringLiteral("A|12.5"), QStringLiteral("B|12.5"))
                            : ElementsAre(QStringLiteral("A|0"), QStringLiteral("B|0")));
        // Gives up that third, unsaved row before the next pass opens another file.
        form->AcVazgec->trigger();
    }
}

TEST_F(UntimedLabourForm, AnEditAsksOnlyTheCurrentRateQuestionAndUpdatesTheActivePayment)
{
    const int file = labourFile(QStringLiteral("U-4"));
    const int locked = newPayment(file, QStringLiteral("2024-01-15"));
    const int active = newPayment(file, QStringLiteral("2024-02-15"));
    // The older payment is locked before openFile, so that the newer one becomes the current
    // payment, as the assertion on gHakedisID confirms.
    sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET KILITLI = 1 WHERE HAKEDIS_ID = :h"), {{QStringLiteral(":h"), locked}});
    const int item = newItem(file, QStringLiteral("G4"), 19, QStringLiteral("BIRIM, ISCISAY, MIKTAR, ASGARI_UCRET_F_ORAN"),
                             QStringLiteral("'Ay', 2, 2, 10"));
    // Sets the current rate to 20 for both payments while the item itself has 10. That difference
    // is what raises the question on saving, and equal starting values show afterwards which row
    // was changed.
    sql(QStringLiteral("UPDATE POZ_GUNCEL_ISVEREN_ORANI SET G_ASGARI_UCRET_F_ORAN = 20 WHERE DOSYA_POZ_ID = :p"),
        {{QStringLiteral(":p"), item}});
    openFile(file);
    ASSERT_EQ(gHakedisID, active);

    // Queued beforehand, because the question comes up inside the trigger call and needs its
    // answer there.
    dialogs.answer(mrYes);
    auto form = prepared(false, item);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Düzelt"));
    form->AcKaydet->trigger();
    EXPECT_EQ(form->result(), int(QDialog::Accepted));
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts().first().startsWith(
        QStringLiteral("Fiyat Farkı\"ndaki Kayıtlı Güncel Asgari Ücret Oranı %20 dir.")))
        << dialogs.texts().first().toStdString();
    // The locked payment was created first and so sorts first: it keeps 20. The active one goes
    // from 20 to the item's 10.
    EXPECT_THAT(rowsOf(QStringLiteral("SELECT HAKEDIS_ID = :a, T_ASGARI_UCRET_F_ORAN, G_ASGARI_UCRET_F_ORAN FROM "
                                      "POZ_GUNCEL_ISVEREN_ORANI WHERE DOSYA_POZ_ID = :p ORDER BY HAKEDIS_ID"),
                       {{QStringLiteral(":p"), item}, {QStringLiteral(":a"), active}}),
                ElementsAre(QStringLiteral("false|10|20"), QStringLiteral("true|10|10")));
}

} // namespace
