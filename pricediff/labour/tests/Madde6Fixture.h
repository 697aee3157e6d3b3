#pragma once

#include "Madde6Page.h"
#include "QuantityFixture.h"
#include "ServiceArticles.h"
#include "Session.h"
#include "TFrmFiyatFarkiHizmet.h"

// A Madde 6 file tendered in March 2024 and paid for February 2025: the
// minimum wage is 20000.00 at the tender (February 2024's index) and
// 26000.00 at the payment (January 2025's). No premium rate, meal exemption,
// overtime surcharge or overtime setting is in force unless a test adds it.
class Madde6Fixture : public QuantityFixture
{
protected:
    void SetUp() override
    {
        QuantityFixture::SetUp();
        SetServiceArticles({});
        InstallMadde6Articles();
        FFModalAcik = gFFHizmet3Modal = false;
        for (const char *table : {"BORDRO_SG_PRIM_ORANLARI", "BORDRO_YEMEK_ISTISNASI_ORAN",
                                  "BORDRO_YEMEK_ISTISNASI_TUTAR", "BORDRO_FM_ZAM_ORANLARI"})
            sql(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        sql(QStringLiteral("DELETE FROM ZVARGENEL WHERE DEGADI IN ('FAZLA_SURELERDE_CALISMA', "
                           "'NORMAL_FAZLA_MESAI')"));
        sql(QStringLiteral("DELETE FROM FIYAT_FARKI_ENDEKS WHERE ENDEKS_ID = 4"));
        sql(QStringLiteral(
            "INSERT INTO FIYAT_FARKI_ENDEKS (ENDEKS_ID, YIL, M2) VALUES (4, 2024, 20000)"));
        sql(QStringLiteral(
            "INSERT INTO FIYAT_FARKI_ENDEKS (ENDEKS_ID, YIL, M1) VALUES (4, 2025, 26000)"));
        sql(QStringLiteral(
                "UPDATE DOSYA SET IHALE_TARIHI = '2024-03-15', DUZENLEME_TARIHI = '2024-03-01', "
                "ISE_BASLAMA_TARIHI = '2024-04-01', FIYAT_FARKI_MADDE = 2, YEMEK_GUN_SAYISI = 22 "
                "WHERE DOSYA_ID = :f"),
            {{QStringLiteral(":f"), file}});
        sql(QStringLiteral(
                "UPDATE DOSYA_HAKEDIS SET BAS_TARIHI = '2025-02-01', BIT_TARIHI = '2025-02-28' "
                "WHERE HAKEDIS_ID = :h"),
            {{QStringLiteral(":h"), payment}});
    }

    void TearDown() override
    {
        CloseFiyatFarkiHizmetScreens();
        SetServiceArticles({});
        QuantityFixture::TearDown();
    }

    // The pensioner deduction rate of the payment's year: a retired worker's
    // page refuses a payment without one.
    void pensionerRateInForce() const
    {
        sql(QStringLiteral("INSERT INTO BORDRO_SG_PRIM_ORANLARI (SGKSTATUSU, TUR, ISCI, TARIH, "
                           "TARIH_BASLANGIC, TARIH_BITIS) VALUES (1, 6, 5.5, '2025-01-01', "
                           "'2025-01-01', '2025-12-31')"));
    }

    // A labour item (kind 1) without coefficient, meal or transport.
    int labourItem(const QString &code, const QString &name, const QString &unit, int parent = 0,
                   int subItemKind = 0, int staffType = 0) const
    {
        const int id = item(code, 1,
                            QStringLiteral("PERSONELTIP, ASGARI_UCRET_F_ORAN, YEMBEDEL, "
                                           "YEMEK_GUN_SAYISI, YOLBEDEL, YOL_GUN_SAYISI"),
                            QStringLiteral("%1, 0, 0, 0, 0, 0").arg(staffType));
        sql(QStringLiteral("UPDATE DOSYA_POZ SET TANIMI = :n, BIRIM = :u, POZ_ID = NULLIF(:p, 0), "
                           "ALT_KALEM_TIP = NULLIF(:k, 0) WHERE DOSYA_POZ_ID = :i"),
            {{QStringLiteral(":n"), name},
             {QStringLiteral(":u"), unit},
             {QStringLiteral(":p"), parent},
             {QStringLiteral(":k"), subItemKind},
             {QStringLiteral(":i"), id}});
        return id;
    }
};
