/*
 * Drives the supplementary screen from the outside: tests trigger its actions, fill in its dialogs
 * through queued steps, and then compare messages, widgets and database rows. Most prepare rows by
 * SQL first and reopen the file or payment where the data module must see the change. Expected
 * amounts follow from the fixture's contract of 1,000,000.00 and its two main items. The longer
 * tests open one dialog from inside another, so the order in which steps are queued matters.
 */
#include "DateEdit.h"
#include "GuaranteesTab.h"
#include "IncreasesTab.h"
#include "OfficialLookup.h"
#include "OpenSupplementary.h"
#include "ReportCall.h"
#include "SupplementaryHooks.h"
#include "SupplementaryScreenFixture.h"
#include "TFrmEkUygulamalar.h"
#include "TFrmGecikmeCezasi.h"
#include "TFrmHakedisKaydi.h"
#include "TFrmSozlesmeArtislari.h"
#include "TFrmSureUzatimKararlari.h"
#include "TimeExtensions.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QQueue>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

TEST_F(SupplementaryScreen, NoPaymentOpensOnlyTheHandoverPage)
{
    // With payment 0 and true as the second argument the call ends in a message and creates no
    // screen.
    OpenSupplementary(0, true, -1);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Lütfen Hakediş Seçiniz!..")});
    EXPECT_TRUE(FrmEkUygulamalar.isNull());

    // Reopening the file after its payments are deleted brings the global payment ID to 0, the
    // state the second call needs.
    sql(QStringLiteral("DELETE FROM DOSYA_HAKEDIS"));
    dm->OpenDosya(file);
    ASSERT_EQ(gHakedisID, 0);
    // The requested page 2 gives way to the handover page, as the only one available without a
    // payment. With a single tab the back and forward buttons are hidden.
    OpenSupplementary(0, false, 2);
    ASSERT_FALSE(FrmEkUygulamalar.isNull());
    EXPECT_EQ(visibleTabs(*FrmEkUygulamalar), QStringList{QStringLiteral("İş Yeri Teslim")});
    EXPECT_TRUE(FrmEkUygulamalar->BtnIleri->isHidden());
    EXPECT_TRUE(FrmEkUygulamalar->BtnGeri->isHidden());
}

TEST_F(SupplementaryScreen, GuaranteePageShowsAloneWithItsHeaderInEditing)
{
    // 6% of 1,234,567.89 is 74,074.0734, so the proposed guarantee is 74,074.07. The file is
    // reopened because it was loaded with the old price.
    sql(QStringLiteral("UPDATE DOSYA SET SOZLESME_BEDELI = 1234567.89 WHERE DOSYA_ID = :f"),
        {{QStringLiteral(":f"), file}});
    dm->OpenDosya(file);
    auto form = screen(TFrmEkUygulamalar::PageTeminat);
    EXPECT_EQ(visibleTabs(*form), QStringList{QStringLiteral("Teminatlar")});
    EXPECT_TRUE(form->BtnIleri->isHidden());
    SqlDataSet &header = *form->guarantees->qTeminat;
    // No guarantee is stored yet, so the page starts with a new header, and the New button acts as
    // Save while editing.
    EXPECT_EQ(header.state(), SqlDataSet::State::Insert);
    EXPECT_EQ(header.asDecimal(QStringLiteral("TEMINAT_ORANI")), Decimal(6));
    EXPECT_EQ(header.asDecimal(QStringLiteral("TEMINAT_TUTARI")), dec("74074.07"));
    EXPECT_EQ(form->cxBtnYeni->defaultAction(), form->AcKaydet);

    // A row of 0 is refused and stays in editing; type-1 rows below the
    // calculated guarantee warn at the save.
    SqlDataSet &rows = *form->guarantees->qTeminatlar;
    rows.append();
    EXPECT_EQ(rows.asDecimal(QStringLiteral("TUTAR")), dec("74074.07"));
    // An amount of zero stops the save, and the row stays open for correction.
    rows.setValue(QStringLiteral("TUTAR"), Decimal());
    EXPECT_NO_THROW(form->AcKaydet->trigger());
    EXPECT_EQ(lastText(), QStringLiteral("Tutarı Girmelisiniz..!"));
    EXPECT_TRUE(rows.isEditing());
    // One kurus below the calculated amount warns twice, once for the row and once for the sum of
    // the rows. The mid(1) below skips the earlier refusal.
    rows.setValue(QStringLiteral("TUTAR"), dec("74074.06"));
    form->AcKaydet->trigger();
    EXPECT_EQ(dialogs.texts().mid(1),
              (QStringList{QStringLiteral(
                               "Sözleşme Kesin Teminatı Tutarı hesaplanan tutardan düşük olamaz !"),
                           QStringLiteral("Sözleşme Kesin Teminatı Tutarları toplamı hesaplanan "
                                          "tutardan düşük olamaz !")}));
    // The row is stored all the same: these two messages do not block the save.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM DOSYA_TEMINAT WHERE DOSYA_ID = :f"),
                     {{QStringLiteral(":f"), file}})
                  .toInt(),
              1);
}

TEST_F(SupplementaryScreen, TabsFollowTheFileAndThePayment)
{
    const struct
    {
        const char *change;
        // An empty list stands for a weaker check: the delay penalty tab must be absent, and the
        // other tabs are not compared.
        QStringList tabs;
    } cases[] = {
        {"UPDATE DOSYA SET FIYAT_FARKI_VAR = 1",
         {QStringLiteral("Süre Uzatım Kararları"), QStringLiteral("Sözleşme Artışları"),
          QStringLiteral("İş Yeri Teslim"), QStringLiteral("Gecikme Cezası"),
          QStringLiteral("Ceza Kesintisi"), QStringLiteral("Muayene ve Kabul İşlemleri"),
          QStringLiteral("Yüklenen Dökümanlar"), QStringLiteral("Teminatlar"),
          QStringLiteral("Ödenek Dilimleri ve İş Programı"),
          QStringLiteral("Kesin Hesap")}},
        {"UPDATE DOSYA SET SOZLESME_TIPI = 1, FIYAT_FARKI_VAR = 0",
         {QStringLiteral("Süre Uzatım Kararları"), QStringLiteral("İş Yeri Teslim"),
          QStringLiteral("Gecikme Cezası"), QStringLiteral("Ceza Kesintisi"),
          QStringLiteral("Muayene ve Kabul İşlemleri"),
          QStringLiteral("Yüklenen Dökümanlar"), QStringLiteral("Ödenek Dilimleri ve İş Programı"),
          QStringLiteral("Kesin Hesap")}},
        {"UPDATE DOSYA_HAKEDIS SET KILITLI = 1", {}},
        {"UPDATE DOSYA_HAKEDIS SET GECIKMEVAR = 0", {}},
        {"UPDATE DOSYA SET ARSIV = 1",
         {QStringLiteral("Süre Uzatım Kararları(kapalı)"),
          QStringLiteral("Sözleşme Artışları(kapalı)"), QStringLiteral("İş Yeri Teslim(kapalı)"),
          QStringLiteral("Gecikme Cezası(kapalı)"), QStringLiteral("Ceza Kesintisi(kapalı)"),
          QStringLiteral("Muayene ve Kabul İşlemleri(kapalı)"),
          QStringLiteral("Yüklenen Dökümanlar(kapalı)"), QStringLiteral("Teminatlar(kapalı)"),
          QStringLiteral("Ödenek Dilimleri ve İş Programı"),
          QStringLiteral("Kesin Hesap")}},
    };
    for (const auto &c : cases) {
        // Rebuilds the file for each case, since the changes would otherwise add up: a file turned
        // into type 1 would still be type 1 in the cases after it.
        SetUp();
        sql(QString::fromLatin1(c.change));
        // The change was made by SQL behind the data module, so file and payment are loaded again
        // before the screen reads them.
        dm->OpenDosya(file);
        dm->SelectHakedis(payment);
        auto form = screen();
        const QStringList tabs = visibleTabs(*form);
        if (c.tabs.isEmpty())
            EXPECT_FALSE(tabs.contains(QStringLiteral("Gecikme Cezası"))) << c.change;
        else
            EXPECT_EQ(tabs, c.tabs) << c.change;
        // An archived file disables the four editing actions. A locked payment loses its delay
        // penalty tab but leaves them enabled.
        const bool archived = QString::fromLatin1(c.change).contains(QStringLiteral("ARSIV"));
        for (QAction *action : {form->AcKaydet, form->AcDuzelt, form->AcSil, form->AcVazgec})
            EXPECT_EQ(action->isEnabled(), !archived) << c.change;
    }
}

TEST_F(SupplementaryScreen, IncreaseBeyondTheLumpSumCeilingIsClampedAndARepeatedNumberRefused)
{
    sql(QStringLiteral("UPDATE DOSYA SET SOZLESME_TIPI = 1, TEMIN_TURU = 2"));
    // Uses up 60,000 of the ceiling, which is 10% of 1,000,000, or 100,000. It must be stored
    // before the dialog opens, because the dialog counts earlier increases.
    addIncrease(QStringLiteral("1"), QStringLiteral("2024-02-01"), QStringLiteral("60000"), 1);
    dm->OpenDosya(file);
    dm->SelectHakedis(payment);
    auto form = screen(TFrmEkUygulamalar::PageSozlesmeArtislari);
    steps.enqueue([&](QDialog &d) {
        auto &dialog = static_cast<TFrmSozlesmeArtislari &>(d);
        EXPECT_EQ(dialog.EDONAY_NO->text(), QStringLiteral("2"));
        EXPECT_EQ(dialog.EDDAMGA_ORAN->text(), QStringLiteral("9,48"));
        // 60,000 + 50,000 would be 11%, so the box is cut back to the remaining 40,000. That is 4%
        // of the contract and brings the new total to 1,100,000.
        type(dialog.EDEK_SOZLESME_BEDELI, QStringLiteral("50.000,00"));
        EXPECT_EQ(lastText(), QStringLiteral("Anahtar Teslim işlerde oran %10'dan fazla olamaz."));
        EXPECT_EQ(dialog.EDEK_SOZLESME_BEDELI->text(), QStringLiteral("40.000,00"));
        EXPECT_EQ(dialog.EDEK_SOZLESME_ORANI->text(), QStringLiteral("4,00"));
        EXPECT_EQ(dialog.LBYeniToplam->text(), QStringLiteral("1.100.000,00 TL"));
        dialog.EDONAY_TARIHI->setDate(QDate(2024, 3, 1));
        dialog.EDIS_ARTIS_GEREKCESI->setPlainText(QStringLiteral("Ek alan"));
        // Number 1 is already used, so the save is refused and the result stays 0, which shows
        // that the dialog was not accepted. The entries survive, and correcting the number is
        // enough.
        type(dialog.EDONAY_NO, QStringLiteral("1"));
        dialog.AcKaydet->trigger();
        EXPECT_EQ(lastText(), QStringLiteral("Tekrarlanan Sözleşme Artışı..!"));
        EXPECT_EQ(dialog.result(), 0);
        type(dialog.EDONAY_NO, QStringLiteral("2"));
        dialog.AcKaydet->trigger();
        EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    });
    form->AcYeni->trigger();
    // The first row was inserted without a rate, hence its "-" for NULL.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT ONAY_NO, EK_SOZLESME_BEDELI::numeric(19,2), "
                                    "EK_SOZLESME_ORANI FROM DOSYA_SOZLESME_ARTIS ORDER BY ID")),
              (QStringList{QStringLiteral("1|60000|-"), QStringLiteral("2|40000|4")}));
    const SqlDataSet &list = *form->increases->QSozlesmeArtislari;
    // After the save the list stands on the new row, and its running total includes both
    // increases.
    EXPECT_EQ(list.asString(QStringLiteral("ONAY_NO")), QStringLiteral("2"));
    EXPECT_EQ(list.asDecimal(QStringLiteral("TOPLAM_SOZLESME_BEDELI")), dec("1100000"));
}

TEST_F(SupplementaryScreen, NewIncreaseWaitsForTheOneWithQuantitiesAndDeleteRestoresItems)
{
    const int first =
        addIncrease(QStringLiteral("1"), QStringLiteral("2024-02-01"), QStringLiteral("0"));
    // Three more of item A, not yet transferred to the contract, are what blocks another increase.
    setQuantities(first, itemA, QStringLiteral("3"), QStringLiteral("0"));
    auto form = screen(TFrmEkUygulamalar::PageSozlesmeArtislari);
    // No step is queued, so an add dialog opening here would fail the test; a message is expected
    // instead.
    form->AcYeni->trigger();
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("Aktarılmamış Sözleşme Artışınız Mevcuttur. Yeni Artış "
                                         "Tanımlayamazsınız!..")});
    // The transfer moves the quantity from 10 to 13. Deleting the increase afterwards has to take
    // those 3 back, not merely remove its rows.
    form->increases->AcPozSozlesmeyeAktar->trigger();
    EXPECT_EQ(lastText(),
              QStringLiteral("Artış/Azalış Miktarları Sözleşme Kalemleri Ve Birim Fiyatları "
                             "Ekranına Aktarılmıştır..!"));
    EXPECT_EQ(quantity(itemA), QStringLiteral("13"));
    // The answer is set up before the action, because the delete asks for confirmation.
    dialogs.answer(mrYes);
    form->AcSil->trigger();
    EXPECT_EQ(quantity(itemA), QStringLiteral("10"));
    EXPECT_TRUE(form->increases->QSozlesmeArtislari->isEmpty());
}

TEST_F(SupplementaryScreen, ExtensionDialogProposesTheNextNumberAndEndDate)
{
    sql(QStringLiteral("INSERT INTO DOSYA_SURE_UZATIM (DOSYA_ID, EK_SURE_NO, OLURUN_TARIHI, "
                       "VERILEN_SURE) VALUES (:f, '1', '2024-06-01', 30)"),
        {{QStringLiteral(":f"), file}});
    addOfficial(QStringLiteral("Ayşe Yılmaz"), QStringLiteral("Müdür"));
    auto form = screen();
    steps.enqueue([&](QDialog &d) {
        auto &dialog = static_cast<TFrmSureUzatimKararlari &>(d);
        EXPECT_EQ(dialog.EDEK_SURE_NO->text(), QStringLiteral("2"));
        // The previous end date already includes the stored extension: 2024-06-30 plus 30 days is
        // 2024-07-30. Another 15 days lead to 2024-08-14.
        EXPECT_EQ(dialog.LBOncekiBitis->text(), QStringLiteral("30.07.2024"));
        type(dialog.EDVERILEN_SURE, QStringLiteral("15"));
        EXPECT_EQ(dialog.EDYENITARIH->text(), QStringLiteral("14.08.2024"));
        // The missing application date is reported first; the save is tried again once the other
        // fields are filled.
        dialog.AcKaydet->trigger();
        EXPECT_EQ(lastText(), QStringLiteral("Yüklenicinin Başvuru Tarihini Girmelisiniz..!"));
        dialog.EDYUKLENICI_BASVURU_TARIHI->setDate(QDate(2024, 6, 10));
        dialog.EDOLURUN_TARIHI->setDate(QDate(2024, 6, 20));
        // Choosing a person also fills in the title stored with the name.
        dialog.LCONAY->choose(QStringLiteral("Ayşe Yılmaz"));
        EXPECT_EQ(dialog.EDONAY_UNVAN->text(), QStringLiteral("Müdür"));
        dialog.EDEK_SURE_GEREKCESI->setPlainText(QStringLiteral("Yağış"));
        // The repeated number is tested last, with the other fields complete, so that no earlier
        // check can answer in its place.
        type(dialog.EDEK_SURE_NO, QStringLiteral("1"));
        dialog.AcKaydet->trigger();
        EXPECT_EQ(lastText(), QStringLiteral("Tekrarlanan Süre Uzatım Kararı..!"));
        type(dialog.EDEK_SURE_NO, QStringLiteral("2"));
        dialog.AcKaydet->trigger();
        EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    });
    form->AcYeni->trigger();
    // The list query is wrapped as a subquery to pick three columns and cut the end date to a
    // plain date. Each row's end date builds on the one before it.
    EXPECT_EQ(
        rowsOf(QStringLiteral("SELECT EK_SURE_NO, YENITARIH::date, ONAY_UNVAN FROM (%1) L")
                   .arg(TimeExtensionListSql()),
               {{QStringLiteral(":PrmDosyaID"), file}}),
        (QStringList{QStringLiteral("1|2024-07-30|-"), QStringLiteral("2|2024-08-14|Müdür")}));
}

TEST_F(SupplementaryScreen, ChosenOfficialIsMissingFromTheOtherLookupsOfItsGroup)
{
    // The apostrophe is deliberate: a name put unescaped into a quoted filter would break the
    // lookup.
    addOfficial(QStringLiteral("Ali O'Neil"), QStringLiteral("Şef"));
    addOfficial(QStringLiteral("Veli Kaya"), QStringLiteral("Mühendis"));
    auto form = screen(TFrmEkUygulamalar::PageGecikmeCezasi);
    steps.enqueue([&](QDialog &d) {
        auto &dialog = static_cast<TFrmGecikmeCezasi &>(d);
        dialog.LCPers[0]->choose(QStringLiteral("Ali O'Neil"));
        // Entering the box is what refreshes its offers, so it is repeated after the first box
        // changes.
        dialog.LCPers[1]->enter();
        EXPECT_EQ(dialog.LCPers[1]->offeredNames(), QStringList{QStringLiteral("Veli Kaya")});
        // Clearing the first choice returns that name to the others, and both officials are
        // offered again.
        dialog.LCPers[0]->choose(QString());
        dialog.LCPers[1]->enter();
        EXPECT_EQ(dialog.LCPers[1]->offeredNames().size(), 2);
        dialog.AcVazgec->trigger();
    });
    form->AcYeni->trigger();
}

TEST_F(SupplementaryScreen, PenaltyDialogComputesAndTheTickTransfersAtOnce)
{
    // Automatic transfer starts switched off, so saving the dialog must leave the cover sheet line
    // at 0 until the box is ticked.
    gGecikmeCezasiOtomatik = false;
    auto form = screen(TFrmEkUygulamalar::PageGecikmeCezasi);
    steps.enqueue([&](QDialog &d) {
        auto &dialog = static_cast<TFrmGecikmeCezasi &>(d);
        dialog.CBCEZA_BIRIMI->setCurrentText(QStringLiteral("%"));
        // Qt sends activated() for a user's choice, not for setCurrentText(), so the signal is
        // emitted by hand.
        emit dialog.CBCEZA_BIRIMI->activated(dialog.CBCEZA_BIRIMI->currentIndex());
        EXPECT_EQ(dialog.CBCEZA_BIRIMI->currentText(), QStringLiteral("%"));
        // With "%" as the unit the rate is the input and the daily amount is derived from it, so
        // only one of them can be edited.
        EXPECT_FALSE(dialog.EDGECIKME_CEZASI_ORANI->isReadOnly());
        EXPECT_TRUE(dialog.EDGECIKME_CEZASI_TUTARI->isReadOnly());
        // 0.06% of 1,000,000 is 600 a day, so 10 days make 6,000.
        type(dialog.EDGECIKME_CEZASI_ORANI, QStringLiteral("0,06000"));
        dialog.EDDUZENLEME_TARIHI->setDate(QDate(2024, 8, 5));
        type(dialog.EDCEZALI_GUN_SAYISI, QStringLiteral("10"));
        EXPECT_EQ(dialog.EDCezaTutari->text(), QStringLiteral("6.000,00"));
        // isHidden() reports the panel's own state, which works even while the dialog is not on
        // screen.
        EXPECT_TRUE(dialog.pnlUyari->isHidden());
        // 600 days make 360,000, above 30% of the contract (300,000), so the warning appears. It
        // must not prevent the later save with 10 days.
        type(dialog.EDCEZALI_GUN_SAYISI, QStringLiteral("600"));
        EXPECT_FALSE(dialog.pnlUyari->isHidden());
        type(dialog.EDCEZALI_GUN_SAYISI, QStringLiteral("10"));
        dialog.AcKaydet->trigger();
        EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    });
    form->AcYeni->trigger();
    EXPECT_EQ(coverDelayLine(), QStringLiteral("0"));
    // The click alone writes the 6,000 to the cover sheet and switches on the global flag; no
    // further save is needed.
    form->cbGecikmeCezasi->click();
    EXPECT_TRUE(gGecikmeCezasiOtomatik);
    EXPECT_EQ(coverDelayLine(), QStringLiteral("6000"));
    // The unit chosen in the dialog is kept on the file, not only on the penalty.
    EXPECT_EQ(scalar(QStringLiteral("SELECT CEZA_BIRIMI FROM DOSYA WHERE DOSYA_ID = :f"),
                     {{QStringLiteral(":f"), file}})
                  .toString(),
              QStringLiteral("%"));

    sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET KILITLI = 1"));
    // The lock was set by SQL, so the payment list is refreshed to bring it into the global flag
    // that the assertion checks.
    dm->RefreshHakedisListesi();
    ASSERT_TRUE(gHakedisKilitli);
    sql(QStringLiteral("UPDATE HAKEDIS_KESINTI SET TUTAR = 0"));
    // Called directly, the transfer leaves a locked payment's line alone: it stays at the 0 just
    // written.
    form->TransferGecikmeCezasi(dec("6000"));
    EXPECT_EQ(coverDelayLine(), QStringLiteral("0"));
}

TEST_F(SupplementaryScreen, RoadFromTheMainActionThroughAnExtensionAndATransferredIncrease)
{
    addOfficial(QStringLiteral("Ayşe Yılmaz"), QStringLiteral("Müdür"));
    steps.enqueue([&](QDialog &d) {
        auto &form = static_cast<TFrmEkUygulamalar &>(d);
        EXPECT_EQ(form.PC->currentWidget(), form.tsSureUzatim);
        EXPECT_FALSE(form.dxBarManagerBar1->isHidden());
        // Queued just before the action that opens the dialog. The outer step has already left the
        // queue, so this one is next.
        steps.enqueue([&](QDialog &e) {
            auto &dialog = static_cast<TFrmSureUzatimKararlari &>(e);
            type(dialog.EDEK_SURE_NO, QStringLiteral("1"));
            dialog.EDYUKLENICI_BASVURU_TARIHI->setDate(QDate(2024, 5, 20));
            type(dialog.EDVERILEN_SURE, QStringLiteral("30"));
            dialog.EDOLURUN_TARIHI->setDate(QDate(2024, 6, 1));
            dialog.LCONAY->choose(QStringLiteral("Ayşe Yılmaz"));
            dialog.EDEK_SURE_GEREKCESI->setPlainText(QStringLiteral("Yağış"));
            dialog.AcKaydet->trigger();
        });
        form.AcYeni->trigger();
        EXPECT_EQ(form.QSureUzatim->recordCount(), 1);

        form.PC->setCurrentWidget(form.tsSozlesmeArtislari);
        // The increase is saved without an amount; it arises later from the item quantities.
        steps.enqueue([&](QDialog &e) {
            auto &dialog = static_cast<TFrmSozlesmeArtislari &>(e);
            dialog.EDONAY_TARIHI->setDate(QDate(2024, 6, 5));
            dialog.EDIS_ARTIS_GEREKCESI->setPlainText(QStringLiteral("Ek iş"));
            dialog.AcKaydet->trigger();
        });
        form.AcYeni->trigger();
        SqlDataSet &items = *form.increases->QDosyaPoz;
        // Two of the fixture's three items are listed, because the generated sub-item "A/1" is
        // left out.
        ASSERT_EQ(items.recordCount(), 2);
        ASSERT_TRUE(items.locate(QStringLiteral("DOSYA_POZ_ID"), itemB));
        items.edit();
        // One less of item B at 50 a piece makes the increase -50 and takes its quantity from 4 to
        // 3. Item A must stay at 10.
        items.setValue(QStringLiteral("MIKTAR_AZALAN"), Decimal(1));
        // Gives events queued by the edit a chance to run before the transfer starts.
        QCoreApplication::processEvents();
        form.increases->AcPozSozlesmeyeAktar->trigger();
        form.AcKapat->trigger();
    });
    gHakedisID = payment;
    OpenSupplementary(gHakedisID, true, -1);
    // The guarded pointer is empty again once the modal screen has closed.
    EXPECT_TRUE(FrmEkUygulamalar.isNull());
    EXPECT_EQ(quantity(itemB), QStringLiteral("3"));
    EXPECT_EQ(quantity(itemA), QStringLiteral("10"));
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT EK_SOZLESME_BEDELI::numeric(19,2), AKTARILDI FROM "
                                    "DOSYA_SOZLESME_ARTIS")),
              QStringList{QStringLiteral("-50|1")});
}

TEST_F(SupplementaryScreen, RequestedPageOpensItsAddDialogAtFirstShowAndQuickButtonsLeave)
{
    steps.enqueue([&](QDialog &d) {
        auto &form = static_cast<TFrmEkUygulamalar &>(d);
        EXPECT_EQ(form.PC->currentWidget(), form.tsSozlesmeArtislari);
        // The add dialog opens by itself when the screen is first shown, so its step has to wait
        // in the queue before show().
        steps.enqueue([&](QDialog &e) {
            EXPECT_EQ(e.objectName(), QStringLiteral("FrmSozlesmeArtislari"));
            EXPECT_EQ(e.windowTitle(), QStringLiteral("Ekle"));
            static_cast<TFrmSozlesmeArtislari &>(e).AcVazgec->trigger();
        });
        form.show();
        // Hiding and showing again must not open the dialog a second time; with the queue empty,
        // that would fail in the modal runner.
        form.hide();
        form.show();
        // The button's tag is the number it leaves in the global, which the fixture set to 0.
        EXPECT_EQ(form.BtnDegisken->property("tag").toInt(), 80);
        form.BtnDegisken->click();
        EXPECT_EQ(gHizliButonNo, 80);
    });
    OpenSupplementary(payment, true, TFrmEkUygulamalar::PageSozlesmeArtislari);
    // The add dialog was cancelled, so no increase may remain.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM DOSYA_SOZLESME_ARTIS")).toInt(), 0);
}

TEST_F(SupplementaryScreen, PrintOfTheIncreasesAnnouncesItsTabAndOpensTheChangedItems)
{
    const int first =
        addIncrease(QStringLiteral("1"), QStringLiteral("2024-02-01"), QStringLiteral("0"));
    setQuantities(first, itemA, QStringLiteral("2"), QStringLiteral("0"));
    auto form = screen(TFrmEkUygulamalar::PageSozlesmeArtislari);
    // The shown messages are added to a failure, since a refused print would explain itself there.
    const QStringList printed = printedKeys(*form);
    EXPECT_EQ(printed, QStringList{QStringLiteral("FrmEkUygulamalar")})
        << dialogs.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(gReportValues.ReportSelection, 2);
    // The data set is found by its object name and holds only the changed item: 2 more of A at 100
    // each make 200.
    const SqlDataSet *increased = form->findChild<SqlDataSet *>(QStringLiteral("qArtan"));
    ASSERT_NE(increased, nullptr);
    EXPECT_EQ(increased->recordCount(), 1);
    EXPECT_EQ(increased->asDecimal(QStringLiteral("TUTAR_ARTAN")), dec("200"));
}

TEST_F(SupplementaryScreen, PaymentWithoutDelayAnyMoreClearsItsCoverSheetLine)
{
    // The automatic flag is on and the line holds 150, so a result of 0 must come from the call.
    // It works on the payment ID alone, without creating a screen.
    gGecikmeCezasiOtomatik = true;
    sql(QStringLiteral("UPDATE HAKEDIS_KESINTI SET TUTAR = 150"));
    ClearPaymentDelayPenalty(payment);
    EXPECT_EQ(coverDelayLine(), QStringLiteral("0"));
    EXPECT_TRUE(FrmEkUygulamalar.isNull());
}

} // namespace
