/*
 * Drives the penalty page and its dialog the way a user would, then checks the stored penalty, the
 * calculated totals and the cover line of the payment. Each dialog step is queued before the
 * action that opens the dialog, and runs while that dialog is open. The cases follow a penalty
 * through entry by rate or by amount, carrying to the cover, editing, printing and deletion,
 * including a locked payment that must refuse changes.
 */
#include "DateEdit.h"
#include "PenaltyDeductions.h"
#include "ReportCall.h"
#include "SupplementaryScreenFixture.h"
#include "TFrmCezaKesintisi.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

// A contract price of 2,000,000.00 with a fixed daily delay penalty of
// 250.00, and the payment's spare cover lines 9 and 10 free.
class PenaltyDeductionScreen : public SupplementaryScreen
{
protected:
    void SetUp() override
    {
        SupplementaryScreen::SetUp();
        sql(QStringLiteral("UPDATE DOSYA SET SOZLESME_BEDELI = 2000000, CEZA_BIRIMI = 'Tutar', "
                           "GECIKME_CEZASI_TUTARI = 250"));
        // Lines above 6 are removed first, so that 9 and 10 are the spare lines and 9 is the one
        // filled first.
        sql(QStringLiteral("DELETE FROM HAKEDIS_KESINTI WHERE HAKEDIS_ID = :h AND SIRA_NO > 6"),
            {{QStringLiteral(":h"), payment}});
        for (int line : {9, 10})
            sql(QStringLiteral("INSERT INTO HAKEDIS_KESINTI (HAKEDIS_ID, SIRA_NO, ACIKLAMA) "
                               "VALUES (:h, :s, NULL)"),
                {{QStringLiteral(":h"), payment}, {QStringLiteral(":s"), line}});
        dm->OpenDosya(file);
        dm->SelectHakedis(payment);
    }

    // The cast is unchecked: a queued step must run on the penalty dialog and no other.
    static TFrmCezaKesintisi &dialogOf(QDialog &d) { return static_cast<TFrmCezaKesintisi &>(d); }

    static void reason(TFrmCezaKesintisi &dialog, const QString &text)
    {
        dialog.EDCEZA_GEREKCESI->setPlainText(text);
    }

    QString line(int number) const
    {
        // An untouched line reads "|", with both columns empty, while a line that does not exist
        // gives an empty string.
        return rowsOf(QStringLiteral("SELECT ACIKLAMA, trim_scale(TUTAR) FROM HAKEDIS_KESINTI "
                                     "WHERE HAKEDIS_ID = :h AND SIRA_NO = :s"),
                      {{QStringLiteral(":h"), payment}, {QStringLiteral(":s"), number}}, QString())
            .value(0);
    }

    QStringList stored() const
    {
        // The unit is stored as 0 for a rate and 1 for an amount; trim_scale drops trailing zeros
        // so that the texts compare exactly.
        return rowsOf(QStringLiteral("SELECT CEZABIRIMI, trim_scale(CEZATUTAR), "
                                     "trim_scale(CEZAYUZDE), KATSAYI FROM DOSYA_CEZA_KESINTISI "
                                     "ORDER BY ID"));
    }
};

TEST_F(PenaltyDeductionScreen, RatePenaltyFollowsThePriceAndIsCarriedToTheCover)
{
    auto form = screen(TFrmEkUygulamalar::PageCezaKesintisi);
    steps.enqueue([&](QDialog &d) {
        TFrmCezaKesintisi &dialog = dialogOf(d);
        // The file's delay settings give the unit and amount to start from.
        EXPECT_TRUE(dialog.RBTutar->isChecked());
        EXPECT_EQ(dialog.EDCEZATUTAR->text(), QStringLiteral("250,00"));
        EXPECT_EQ(dialog.EDTARIH->date(), QDate::currentDate());
        // Choosing the rate swaps which field can be edited: the amount is now calculated from the
        // percentage.
        dialog.RBOran->click();
        EXPECT_TRUE(dialog.EDCEZATUTAR->isReadOnly());
        EXPECT_FALSE(dialog.EDCEZAYUZDE->isReadOnly());
        // 0.5 percent of 2,000,000 is 10,000, and the coefficient 3 below makes the total 30,000.
        type(dialog.EDCEZAYUZDE, QStringLiteral("0,5"));
        EXPECT_EQ(dialog.EDCEZATUTAR->text(), QStringLiteral("10.000,00"));
        type(dialog.EDKATSAYI, QStringLiteral("3"));
        EXPECT_EQ(dialog.EDCezaToplam->text(), QStringLiteral("30.000,00"));
        EXPECT_TRUE(dialog.pnlUyari->isHidden());
        // 61 times 10,000 is 610,000, or 30.5 percent of the contract price, which brings up the
        // warning panel. It does not open a message box, as the single text checked below shows.
        type(dialog.EDKATSAYI, QStringLiteral("61"));
        EXPECT_TRUE(dialog.pnlUyari->text().startsWith(QStringLiteral("\n!!!UYARI!!!\n")));
        EXPECT_FALSE(dialog.pnlUyari->isHidden());
        type(dialog.EDKATSAYI, QStringLiteral("3"));
        // Without a reason the save is refused and the dialog stays open, so the entry can be
        // completed and saved again.
        dialog.AcKaydet->trigger();
        EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Ceza Gerekçesini Girmelisiniz..!")});
        reason(dialog, QStringLiteral("İş güvenliği ihlali"));
        type(dialog.EDARKA_KAPAK_ACIKLAMA, QStringLiteral("İSG Cezası"));
        dialog.CBARKA_KAPAGA_AKTAR->click();
        dialog.AcKaydet->trigger();
        EXPECT_EQ(dialog.result(), int(QDialog::Accepted)) << lastText().toStdString();
    });
    form->AcYeni->trigger();
    // The row keeps the single amount of 10,000 and the coefficient apart; the cover line receives
    // their product.
    EXPECT_EQ(stored(), QStringList{QStringLiteral("0|10000|0.5|3")});
    EXPECT_EQ(line(9), QStringLiteral("İSG Cezası|30000"));
    EXPECT_EQ(form->qCezaKesintisi->asString(QStringLiteral("CEZABIRIMTIP")),
              QStringLiteral("% (Oran)"));
    EXPECT_EQ(form->qCezaKesintisi->asDecimal(QStringLiteral("calcCezaToplamTutar")), dec("30000"));
    EXPECT_EQ(form->qCezaveGecikmeToplam->asDecimal(QStringLiteral("CEZALARTOPLAMI")),
              dec("30000"));

    // Unticked on a later save, the line is free again.
    steps.enqueue([&](QDialog &d) {
        TFrmCezaKesintisi &dialog = dialogOf(d);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Düzelt"));
        // The box was saved ticked, so this click clears it. The freed line gets the placeholder
        // text and no amount, rather than going back to an empty description.
        dialog.CBARKA_KAPAGA_AKTAR->click();
        dialog.AcKaydet->trigger();
    });
    form->AcDuzelt->trigger();
    EXPECT_EQ(line(9), kSpareLinePlaceholder + QLatin1Char('|'));
}

TEST_F(PenaltyDeductionScreen, AmountKeepsItsDecimalsAndAMissingCoefficientIsOne)
{
    auto form = screen(TFrmEkUygulamalar::PageCezaKesintisi);
    steps.enqueue([&](QDialog &d) {
        TFrmCezaKesintisi &dialog = dialogOf(d);
        reason(dialog, QStringLiteral("Eksik ekipman"));
        // Typed in Turkish notation, with a point for thousands and a comma for decimals, this is
        // 1234.567.
        type(dialog.EDCEZATUTAR, QStringLiteral("1.234,567"));
        type(dialog.EDKATSAYI, QStringLiteral("0"));
        dialog.AcKaydet->trigger();
        EXPECT_EQ(dialog.result(), int(QDialog::Accepted)) << lastText().toStdString();
    });
    form->AcYeni->trigger();
    ASSERT_EQ(stored().size(), 1);
    EXPECT_TRUE(stored().first().startsWith(QStringLiteral("1|1234.567|")));
    EXPECT_TRUE(stored().first().endsWith(QStringLiteral("|1")));
    // The stored amount keeps three decimals, and rounding to two places happens in the total. A
    // coefficient of 0 is saved as 1, so it does not wipe out the penalty.
    EXPECT_EQ(form->qCezaKesintisi->asDecimal(QStringLiteral("calcCezaToplamTutar")),
              dec("1234.57"));
    // The cover box was not ticked, so the line stays untouched.
    EXPECT_EQ(line(9), QStringLiteral("|"));
}

TEST_F(PenaltyDeductionScreen, DeleteFreesTheLineAndPrintAddsTheOfficialsRow)
{
    sql(QStringLiteral(
            "INSERT INTO DOSYA_CEZA_KESINTISI (DOSYA_ID, HAKEDIS_ID, CEZA_GEREKCESI, "
            "CEZABIRIMI, CEZATUTAR, KATSAYI, TARIH, KURUM_PERS1, ARKA_KAPAGA_AKTAR) "
            "VALUES (:f, :h, 'Gecikmeli rapor', 1, 500, 2, '2024-08-01', 'Ali Kaya', 1)"),
        {{QStringLiteral(":f"), file}, {QStringLiteral(":h"), payment}});
    const int id = scalar(QStringLiteral("SELECT max(ID) FROM DOSYA_CEZA_KESINTISI")).toInt();
    // The penalty was inserted by SQL, so its cover line has to be filled separately. 500 times
    // the coefficient 2 gives 1000.
    CarryPenaltyToCover(payment, id, QStringLiteral("Rapor Cezası"), dec("1000"));
    auto form = screen(TFrmEkUygulamalar::PageCezaKesintisi);

    const QStringList printed = printedKeys(*form);
    EXPECT_EQ(printed, QStringList{QStringLiteral("FrmEkUygulamalar")});
    EXPECT_EQ(gReportValues.ReportSelection, 5);
    SqlDataSet *print = form->qCezaKesintisiPers;
    // One row is the penalty and the other is added for the officials. The added row has no total,
    // so it cannot be taken for a second penalty.
    ASSERT_EQ(print->recordCount(), 2);
    print->last();
    EXPECT_EQ(print->asString(QStringLiteral("CEZABIRIMTIP")), QStringLiteral("KurumPers"));
    EXPECT_EQ(print->asString(QStringLiteral("KURUM_PERS1")), QStringLiteral("Ali Kaya"));
    EXPECT_TRUE(print->value(QStringLiteral("calcCezaToplamTutar")).isNull());
    print->first();
    EXPECT_EQ(print->asDecimal(QStringLiteral("calcCezaToplamTutar")), dec("1000"));

    // A locked payment keeps its penalty: no save, no delete.
    sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET KILITLI = 1"));
    // The lock is held in gHakedisKilitli, so changing the table is not enough; the payment list
    // must be reloaded, here and again after unlocking.
    dm->RefreshHakedisListesi();
    ASSERT_TRUE(gHakedisKilitli);
    steps.enqueue([&](QDialog &d) {
        EXPECT_FALSE(dialogOf(d).AcKaydet->isEnabled());
        dialogOf(d).AcVazgec->trigger();
    });
    form->AcDuzelt->trigger();
    // The cover line must survive this attempt, and no answer has been queued for a question.
    form->AcSil->trigger();
    EXPECT_EQ(line(9), QStringLiteral("Rapor Cezası|1000"));

    sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET KILITLI = 0"));
    dm->RefreshHakedisListesi();
    // Once unlocked, deletion asks first; Yes removes the penalty and frees its cover line
    // together.
    dialogs.answer(mrYes);
    form->AcSil->trigger();
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM DOSYA_CEZA_KESINTISI")).toInt(), 0);
    EXPECT_EQ(line(9), kSpareLinePlaceholder + QLatin1Char('|'));
}

} // namespace
