#include "Madde6Page.h"
#include "MemTable.h"
#include "PriceDifferenceOpeners.h"
#include "QuantityFixture.h"
#include "ScriptedDialogs.h"
#include "Session.h"
#include "TFrmFiyatFarkiHizmet.h"

#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace {

// A Madde 6 file tendered in March 2024 and paid for February 2025: the
// minimum wage is 20000.00 at the tender (February 2024's index) and
// 26000.00 at the payment (January 2025's). No premium rate is in force and
// the item has no coefficient, meal or transport, so each worker's
// difference is the rise of the minimum wage: 26000 - 20000 = 6000.00, and
// two workers give 12000.00.
class Madde6PageTest : public QuantityFixture
{
protected:
    void SetUp() override
    {
        QuantityFixture::SetUp();
        SetServiceArticles({});
        InstallMadde6Articles();
        FFModalAcik = gFFHizmet3Modal = false;
        sql(QStringLiteral("DELETE FROM BORDRO_SG_PRIM_ORANLARI"));
        sql(QStringLiteral("DELETE FROM BORDRO_YEMEK_ISTISNASI_ORAN"));
        sql(QStringLiteral("DELETE FROM BORDRO_YEMEK_ISTISNASI_TUTAR"));
        sql(QStringLiteral("DELETE FROM FIYAT_FARKI_ENDEKS WHERE ENDEKS_ID = 4"));
        sql(QStringLiteral("INSERT INTO FIYAT_FARKI_ENDEKS (ENDEKS_ID, YIL, M2) VALUES (4, 2024, 20000)"));
        sql(QStringLiteral("INSERT INTO FIYAT_FARKI_ENDEKS (ENDEKS_ID, YIL, M1) VALUES (4, 2025, 26000)"));
        sql(QStringLiteral("UPDATE DOSYA SET IHALE_TARIHI = '2024-03-15', DUZENLEME_TARIHI = '2024-03-01', "
                           "ISE_BASLAMA_TARIHI = '2024-04-01', FIYAT_FARKI_MADDE = 2, YEMEK_GUN_SAYISI = 22 "
                           "WHERE DOSYA_ID = :f"),
            {{QStringLiteral(":f"), file}});
        sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET BAS_TARIHI = '2025-02-01', BIT_TARIHI = '2025-02-28' "
                           "WHERE HAKEDIS_ID = :h"),
            {{QStringLiteral(":h"), payment}});
        monthly = item(QStringLiteral("P01"), 1,
                       QStringLiteral("PERSONELTIP, ASGARI_UCRET_F_ORAN, YEMBEDEL, YEMEK_GUN_SAYISI, "
                                      "YOLBEDEL, YOL_GUN_SAYISI"),
                       QStringLiteral("0, 0, 0, 0, 0, 0"));
        sql(QStringLiteral("UPDATE DOSYA_POZ SET BIRIM = 'Ay' WHERE DOSYA_POZ_ID = :p"),
            {{QStringLiteral(":p"), monthly}});
        row(payment, monthly, QStringLiteral("MIKTAR = 2"));
        reopen();
    }

    void TearDown() override
    {
        CloseFiyatFarkiHizmetScreens();
        SetServiceArticles({});
        QuantityFixture::TearDown();
    }

    Madde6Page *silent(ServiceVariant variant = ServiceVariant::V3)
    {
        if (variant == ServiceVariant::V2)
            ShowFiyatFarkiHizmet_2(1);
        else
            ShowFiyatFarkiHizmet_3(1);
        TFrmFiyatFarkiHizmet *form = FiyatFarkiHizmetScreen(variant);
        return form ? form->findChild<Madde6Page *>() : nullptr;
    }

    // The monthly item's row in the page's list, -1 when it is not listed.
    int listRow(const Madde6Page &page) const
    {
        for (int row = 0; row < page.QDosyaPoz->rowCount(); ++row)
            if (page.QDosyaPoz->value(row, QStringLiteral("DOSYA_POZ_ID")).toInt() == monthly)
                return row;
        return -1;
    }

    QString rateRow(const QString &columns) const
    {
        return rowsOf(QStringLiteral("SELECT %1 FROM POZ_GUNCEL_ISVEREN_ORANI WHERE HAKEDIS_ID = :h "
                                     "AND DOSYA_POZ_ID = :p")
                          .arg(columns),
                      {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), monthly}})
            .value(0);
    }

    ScriptedDialogs dialogs;
    int monthly = 0;
};

TEST_F(Madde6PageTest, TheMonthlyItemsDifferenceIsShownStoredAndSummed)
{
    for (ServiceVariant variant : {ServiceVariant::V2, ServiceVariant::V3}) {
        sql(QStringLiteral("UPDATE POZ_GUNCEL_ISVEREN_ORANI SET TOPLAMFF = NULL WHERE HAKEDIS_ID = :h"),
            {{QStringLiteral(":h"), payment}});
        Madde6Page *page = silent(variant);
        ASSERT_NE(page, nullptr);
        const int row = listRow(*page);
        ASSERT_GE(row, 0);
        EXPECT_EQ(page->QDosyaPoz->value(row, QStringLiteral("BIRIMTIP")).toInt(), 1);
        page->grdDosyaPoz->selectRow(row);
        EXPECT_EQ(page->lblFF->text(), QStringLiteral("12.000,00 TL"));
        EXPECT_EQ(page->lblToplamFFAciklama->text(), QStringLiteral("Toplam Fiyat Farkı = A - B"));
        EXPECT_FALSE(page->btnSGK->isEnabled());
        EXPECT_FALSE(page->btnElleMiktarGirisi->isEnabled());
        EXPECT_EQ(page->btnSGK->text(), QStringLiteral("SGK Prim Oranı Değişikliği"));
        EXPECT_EQ(page->btnElleMiktarGirisi->text(), QStringLiteral("Elle Miktar Girişi"));
        EXPECT_EQ(FiyatFarkiHizmetScreen(variant)->totals().f2, Decimal(12000));
        // A recompute of the screen keeps the focused item.
        FiyatFarkiHizmetScreen(variant)->FiyatFarkiHesapla();
        EXPECT_EQ(page->grdDosyaPoz->currentIndex().row(), row);
        EXPECT_EQ(page->lblFF->text(), QStringLiteral("12.000,00 TL"));
        CloseFiyatFarkiHizmetScreens();
        EXPECT_EQ(rateRow(QStringLiteral("TOPLAMFF::numeric(18,2)::text")), QStringLiteral("12000.00"));
    }
}

// A locked payment computes and shows, but neither the rate procedure nor
// the pass writes into it.
TEST_F(Madde6PageTest, ALockedPaymentKeepsItsStoredRow)
{
    ShowFiyatFarkiHizmet_3(1);
    CloseFiyatFarkiHizmetScreens();
    sql(QStringLiteral("UPDATE POZ_GUNCEL_ISVEREN_ORANI SET TOPLAMFF = 5, T_KISA_VADELI_S_PRIM = 9 "
                       "WHERE HAKEDIS_ID = :h AND DOSYA_POZ_ID = :p"),
        {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), monthly}});
    sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET KILITLI = 1 WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), payment}});
    reopen();
    Madde6Page *page = silent();
    ASSERT_NE(page, nullptr);
    const int row = listRow(*page);
    ASSERT_GE(row, 0);
    page->grdDosyaPoz->selectRow(row);
    // The kept short-term rate of 9 % costs 1800.00 a worker at the tender:
    // (6000 - 1800) x 2.
    EXPECT_EQ(page->QDosyaFFMadde6Poz->rowCount(), 1);
    EXPECT_EQ(page->lblFF->text(), QStringLiteral("8.400,00 TL"));
    CloseFiyatFarkiHizmetScreens();
    EXPECT_EQ(rateRow(QStringLiteral("TOPLAMFF::numeric(18,2)::text, T_KISA_VADELI_S_PRIM")),
              QStringLiteral("5.00|9"));
}

} // namespace
