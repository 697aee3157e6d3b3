/*
 * Checks the wording of the handover report and the screen tab that fills, saves and guards it.
 * The plain test compares HandoverText with the whole expected sentence, with and without a date.
 * The fixture gives the file a contractor, an official and no handover date before the form is
 * created; the screen test then drives the tab and reads the saved row back from ISYERI_TESLIM.
 */
#include "HandoverTab.h"
#include "OfficialLookup.h"
#include "SupplementaryScreenFixture.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace {

TEST(HandoverText, NamesTheWorkAndTheHandoverDate)
{
    const QString tail = QStringLiteral(
        " tarihinde kontrol teşkilatı üyeleri tarafından yüklenici/vekili hazır bulunmak "
        "şartıyla yapılmıştır. \n\nİşyeri teslimini gösteren bu tutanak […] nüsha olarak "
        "düzenlenmiştir.");
    EXPECT_EQ(HandoverText(QStringLiteral("Temizlik Hizmeti"), {2024, 1, 12}),
              QStringLiteral("Temizlik Hizmeti işinin işyeri teslimi 12.01.2024") + tail);
    // An empty date adds nothing between the two blanks, so the text reads "teslimi  tarihinde"
    // with a double blank.
    EXPECT_EQ(HandoverText(QStringLiteral("Temizlik Hizmeti"), {}),
              QStringLiteral("Temizlik Hizmeti işinin işyeri teslimi ") + tail);
}

class HandoverScreen : public SupplementaryScreen
{
protected:
    void SetUp() override
    {
        SupplementaryScreen::SetUp();
        sql(QStringLiteral("UPDATE DOSYA SET YUKLENICI_UNVANI = 'Anadolu Temizlik Ltd. Şti.', "
                           "TESLIM_TARIHI = NULL"));
        sql(QStringLiteral("INSERT INTO KURUMPERS (PERSADI, UNVAN) VALUES ('Ali Kaya', 'Şef')"));
        // Opened after the updates, so that the screen starts from the changed contractor and the
        // cleared date.
        dm->OpenDosya(file);
        dm->SelectHakedis(payment);
    }

    QStringList stored() const
    {
        // The pattern relies on the double blank left by the missing date; a match is listed as
        // "true".
        return rowsOf(QStringLiteral("SELECT OTOMATIK_METIN LIKE 'Temizlik Hizmeti işinin işyeri "
                                     "teslimi  tarihinde%', YUKLENICI_PERS, KURUM_PERS1, "
                                     "PERS1_UNVAN FROM ISYERI_TESLIM"));
    }
};

TEST_F(HandoverScreen, NewReportIsFilledFromTheFileSavedAndAskedForWhenLeftUnsaved)
{
    auto form = screen(TFrmEkUygulamalar::PageIsYeriTeslim);
    form->show();
    form->PC->setCurrentIndex(TFrmEkUygulamalar::PageSureUzatim);
    form->PC->setCurrentIndex(TFrmEkUygulamalar::PageIsYeriTeslim);
    HandoverTab &tab = *form->handover;
    EXPECT_EQ(tab.lblYuklenici->text(), QStringLiteral("Anadolu Temizlik Ltd. Şti."));
    EXPECT_TRUE(tab.lblTeslimTarihi->text().isEmpty());
    EXPECT_EQ(tab.EDYUKLENICI_PERS->text(), QStringLiteral("Anadolu Temizlik Ltd. Şti."));
    tab.LCPers[0]->choose(QStringLiteral("Ali Kaya"));
    emit tab.LCPers[0]->changed();
    form->AcKaydet->trigger();
    EXPECT_EQ(stored(),
              QStringList{QStringLiteral("true|Anadolu Temizlik Ltd. Şti.|Ali Kaya|Şef")});

    // Leaving with a change asks; No drops it.
    type(tab.EDYUKLENICI_PERS, QStringLiteral("Veli Demir"));
    // The answer must be queued first, because the question comes up during the page change below.
    dialogs.answer(mrNo);
    form->PC->setCurrentIndex(TFrmEkUygulamalar::PageSureUzatim);
    EXPECT_EQ(dialogs.messages().last(),
              QStringLiteral("Uyarı|Yaptığınız Değişiklikleri Kaydetmek İstiyor Musunuz?"));
    EXPECT_EQ(stored(),
              QStringList{QStringLiteral("true|Anadolu Temizlik Ltd. Şti.|Ali Kaya|Şef")});
    form->hide();
}

} // namespace
