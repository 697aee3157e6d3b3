-- Earlier forms of payroll, price-difference and withholding routines, and
-- one-off fillers that upgrade steps ran. Nothing in the program calls them;
-- they stay for support staff and for reports written against them, and each
-- answers from the same rules as its current form.

-- The agreed raise on one price at the agreed rate of the aid type in force
-- at the date. In a labour contract every person counts as a union member.
CREATE OR REPLACE FUNCTION FN_GET_BORDRO_SY_FM_ZAM(
    TIS_VAR smallint,
    FLG smallint,
    SENDIKA_ID integer,
    DOSYA_ID integer,
    HAK_TARIH timestamp(3),
    BEDEL numeric(24,8),
    YARDIM_TIP smallint)
RETURNS numeric(24,8)
LANGUAGE sql STABLE AS $$
    SELECT FN_GET_BORDRO_SY_FM_ZAM_2019(
               FN_GET_BORDRO_SY_FM_ZAM.TIS_VAR, FN_GET_BORDRO_SY_FM_ZAM.FLG,
               CASE WHEN FN_TEMINTURUTESPIT(FN_GET_BORDRO_SY_FM_ZAM.DOSYA_ID) = 3 THEN 1
                    ELSE FN_GET_BORDRO_SY_FM_ZAM.SENDIKA_ID END,
               FN_GET_BORDRO_SY_FM_ZAM.DOSYA_ID, FN_GET_BORDRO_SY_FM_ZAM.HAK_TARIH,
               FN_GET_BORDRO_SY_FM_ZAM.BEDEL, 0, FN_GET_BORDRO_SY_FM_ZAM.YARDIM_TIP)
$$;

-- The education aid of the children from secondary school on (levels 2, 3,
-- 4 and 6); in a labour contract every person counts as a union member.
CREATE OR REPLACE FUNCTION FN_GET_BORDRO_SY_OGRENIM(
    TEMIN_TURU smallint,
    TIS_VAR smallint,
    FLG smallint,
    SENDIKA_ID integer,
    DOSYA_ID integer,
    HAK_TARIH timestamp(3),
    BORDRO_KISI_ID integer)
RETURNS numeric(24,8)
LANGUAGE sql STABLE AS $$
    SELECT coalesce(sum(FN_BORDRO_DOSYA_SOSYAL_YARDIMLAR(
               FN_GET_BORDRO_SY_OGRENIM.TEMIN_TURU, FN_GET_BORDRO_SY_OGRENIM.TIS_VAR,
               FN_GET_BORDRO_SY_OGRENIM.FLG,
               CASE WHEN FN_GET_BORDRO_SY_OGRENIM.TEMIN_TURU = 3 THEN 1
                    ELSE FN_GET_BORDRO_SY_OGRENIM.SENDIKA_ID END,
               FN_GET_BORDRO_SY_OGRENIM.DOSYA_ID, FN_GET_BORDRO_SY_OGRENIM.HAK_TARIH,
               5::smallint, c.EGITIM_DURUMU)), 0)
    FROM BORDRO_KISI_COCUK c
    WHERE c.BORDRO_KISI_ID = FN_GET_BORDRO_SY_OGRENIM.BORDRO_KISI_ID
      AND c.OGRENIMYARDIMI = 1
      AND c.EGITIM_DURUMU IN (2, 3, 4, 6)
$$;

-- One price of the raise procedure's row, chosen by ISTENEN (0 to 9, the
-- columns BILGI0 to BILGI9), from the gross wage given.
CREATE OR REPLACE FUNCTION FN_GET_BORDRO_SY_UCRET_ZAM_4D(
    TEMINTURU smallint,
    TIS_VAR smallint,
    FLG smallint,
    SENDIKA_ID integer,
    DOSYA_ID integer,
    HAK_TARIH timestamp(3),
    AGI_ORAN numeric(24,8),
    BORDRO_KISI_ID integer,
    DOSYA_POZ_ID integer,
    BRUT_MAAS numeric(24,8),
    UCRET_ZAM_YONTEM smallint,
    TUTAR numeric(24,8),
    UCRET_ORAN numeric(24,8),
    ZAMMA_ESAS_UCRET_TARIHI timestamp(3),
    GUNLUK_MESAI_SURESI numeric(24,8),
    IS_SOZLESMESI_TIPI smallint,
    ISTENEN smallint)
RETURNS numeric(24,8)
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN ISTENEN BETWEEN 0 AND 9 THEN
               (FN_BORDRO_SY_UCRET_ZAM_HESAPLA(TIS_VAR, FLG, SENDIKA_ID, DOSYA_ID, HAK_TARIH, DOSYA_POZ_ID,
                                               BRUT_MAAS, UCRET_ZAM_YONTEM, TUTAR, UCRET_ORAN,
                                               ZAMMA_ESAS_UCRET_TARIHI, GUNLUK_MESAI_SURESI,
                                               IS_SOZLESMESI_TIPI, false))[ISTENEN + 1]
           END
$$;

-- The same from the gross minimum wage of the month of HAK_TARIH raised by
-- AGI_ORAN percent (the wage share above the minimum; none when NULL).
CREATE OR REPLACE FUNCTION FN_GET_BORDRO_SY_UCRET_ZAM(
    TEMINTURU smallint,
    TIS_VAR smallint,
    FLG smallint,
    SENDIKA_ID integer,
    DOSYA_ID integer,
    HAK_TARIH timestamp(3),
    AGI_ORAN numeric(24,8),
    BORDRO_KISI_ID integer,
    DOSYA_POZ_ID integer,
    UCRET_ZAM_YONTEM smallint,
    TUTAR numeric(24,8),
    UCRET_ORAN numeric(24,8),
    ZAMMA_ESAS_UCRET_TARIHI timestamp(3),
    GUNLUK_MESAI_SURESI numeric(24,8),
    IS_SOZLESMESI_TIPI smallint,
    ISTENEN smallint)
RETURNS numeric(24,8)
LANGUAGE sql STABLE AS $$
    SELECT FN_GET_BORDRO_SY_UCRET_ZAM_4D(
               TEMINTURU, TIS_VAR, FLG, SENDIKA_ID, DOSYA_ID, HAK_TARIH, AGI_ORAN, BORDRO_KISI_ID,
               DOSYA_POZ_ID,
               FN_GET_BORDRO_BIRIM_FIYAT_2(HAK_TARIH::date, coalesce(AGI_ORAN, 0), 1::smallint),
               UCRET_ZAM_YONTEM, TUTAR, UCRET_ORAN, ZAMMA_ESAS_UCRET_TARIHI, GUNLUK_MESAI_SURESI,
               IS_SOZLESMESI_TIPI, ISTENEN)
$$;

-- Withholding rows of a payment item by item: one row (SIRA_NO 1) per item
-- with this payment's amount, its share of the index-formula price
-- difference and, for personnel items, what the payroll pays the firm under
-- the collective agreement; vehicle-hire items split into a vehicle and a
-- driver part give their two rows (2 and 3) instead. An item without a
-- withholding rate in force at the payment start gives no row.
CREATE OR REPLACE FUNCTION FN_TEVKIFAT_ICIN_DOSYA_POZ(
    HAKEDIS_ID integer,
    DECIMALFINANCIAL integer,
    KALEMLER_TOPLAMI numeric(24,8),
    FFMADDE5VAR smallint,
    TISVAR smallint)
RETURNS TABLE (ORAN1 smallint, ORAN2 smallint, DURUM varchar(3), KODU varchar(50), SIRA_NO integer,
               DOSYA_POZ_ID integer, POZ_ID integer, TANIMI varchar(270), KDV numeric,
               HAKEDIS_TUTARI numeric, FF_TUTARI numeric, FF_TIS numeric, PUANTAJ_CETVEL_ID integer)
LANGUAGE plpgsql STABLE AS $$
DECLARE
    hakedis integer := FN_TEVKIFAT_ICIN_DOSYA_POZ.HAKEDIS_ID;
    toplam numeric := KALEMLER_TOPLAMI;
    madde5 boolean := FFMADDE5VAR = 1;
BEGIN
    RETURN QUERY
    WITH h AS (
        SELECT x.BAS_TARIHI, x.KDV_ORANI, CASE WHEN madde5 THEN x.MADDE7::numeric END AS MADDE7
        FROM DOSYA_HAKEDIS x WHERE x.HAKEDIS_ID = hakedis
    ), kalem AS (
        SELECT r.POZID, sum(r.TUTAR) AS TUTAR, min(r.TUR) AS GRUP
        FROM FN_KDVORANLARI_VE_KESINTILER_1(hakedis, DECIMALFINANCIAL, 0) r
        GROUP BY r.POZID
    ), satir AS (
        SELECT p.DOSYA_POZ_ID, p.POZ_ID, p.KODU, p.TANIMI, p.KDV, p.PUANTAJ_CETVEL_ID, k.TUTAR,
               CASE WHEN coalesce(h.MADDE7, 0) = 0 OR coalesce(toplam, 0) = 0 OR p.FFHESAPLA = 2 THEN 0
                    ELSE round(k.TUTAR / toplam * h.MADDE7, 2) END AS PAY,
               CASE WHEN TISVAR = 1 AND k.GRUP = 6
                    THEN coalesce((SELECT sum(b.FIRMAYA_ODENECEK_TUTAR) FROM BORDRO b
                                   WHERE b.HAKEDIS_ID = hakedis AND b.DOSYA_POZ_ID = p.DOSYA_POZ_ID), 0)
                    ELSE 0 END AS TIS,
               o.ORAN1 AS O1, o.ORAN2 AS O2
        FROM kalem k
        JOIN DOSYA_POZ p ON p.DOSYA_POZ_ID = k.POZID
        CROSS JOIN h
        JOIN LATERAL (SELECT t.ORAN1, t.ORAN2 FROM TEVKIFAT_ORANLARI t
                      WHERE t.TEVKIFAT_ID = p.TEVKIFAT_ORAN_ID AND t.TARIH <= h.BAS_TARIHI
                      ORDER BY t.TARIH DESC, t.ID DESC LIMIT 1) o ON true
        WHERE NOT (p.PUANTAJ_CETVEL_ID IN (12, 13) AND (coalesce(p.BFARAC, 0) <> 0 OR coalesce(p.BFSOFOR, 0) <> 0))
    )
    SELECT * FROM (
        SELECT s.O1, s.O2, 'SON'::varchar(3), s.KODU, 1, s.DOSYA_POZ_ID, s.POZ_ID, s.TANIMI::varchar(270),
               coalesce(s.KDV, h.KDV_ORANI)::numeric, s.TUTAR, s.PAY, s.TIS, s.PUANTAJ_CETVEL_ID
        FROM satir s CROSS JOIN h
        UNION ALL
        SELECT a.ORAN1, a.ORAN2, a.DURUM, a.KODU, a.SIRA_NO, a.DOSYA_POZ_ID, a.POZ_ID, a.TANIMI, a.KDV,
               a.HAKEDIS_TUTARI, CASE WHEN madde5 THEN a.FF_TUTARI ELSE 0 END, a.FF_TIS, a.PUANTAJ_CETVEL_ID
        FROM FN_TEVKIFAT_ICIN_ARAC_SOFOR(hakedis, toplam) a) u
    ORDER BY 6, 5;
END;
$$;

-- The personnel-cost price difference of a minimum-wage worker: the minimum
-- wage that applies to the tender month and to the payment's month, each
-- with the employer premium share of its date, and the difference of the
-- two monthly costs (wage plus employer premium) times a staff count.
CREATE OR REPLACE FUNCTION MADDE8_FARKI(
    IHALE_TARIHI timestamp(3),
    HAKEDIS_TARIHI timestamp(3),
    T_ORAN numeric,
    G_ORAN numeric,
    SAYI numeric)
RETURNS TABLE (T_ASGARI_UCRET numeric, G_ASGARI_UCRET numeric, T_ISVEREN_ORANI numeric,
               G_ISVEREN_ORANI numeric, ASGARI_UCRET_FARKI numeric, ISVEREN_ORANI_FARKI numeric,
               T_PERSONEL_MALIYETI numeric, G_PERSONEL_MALIYETI numeric, MALIYET_FARKI numeric,
               PERSONEL_SAYISI numeric, FIYAT_FARKI numeric)
LANGUAGE sql STABLE AS $$
    SELECT u.T, u.G, o.T, o.G, u.G - u.T, o.G - o.T, m.T, m.G, m.G - m.T, n.SAYI,
           round((m.G - m.T) * n.SAYI, 2)
    FROM (SELECT round(coalesce(FN_GETENDEKS(extract(year FROM IHALE_TARIHI)::smallint,
                                             extract(month FROM IHALE_TARIHI)::smallint, 4), 0)::numeric, 2) AS T,
                 round(coalesce(FN_GETENDEKS(extract(year FROM HAKEDIS_TARIHI)::smallint,
                                             extract(month FROM HAKEDIS_TARIHI)::smallint, 4), 0)::numeric, 2) AS G) u
    CROSS JOIN (SELECT coalesce(MADDE8_FARKI.T_ORAN, 0) AS T, coalesce(MADDE8_FARKI.G_ORAN, 0) AS G) o
    CROSS JOIN LATERAL (SELECT round(u.T * (100 + o.T) / 100, 2) AS T,
                               round(u.G * (100 + o.G) / 100, 2) AS G) m
    CROSS JOIN (SELECT coalesce(MADDE8_FARKI.SAYI, 0) AS SAYI) n
$$;

-- One item of a payment: the employer shares of the item's staff type kept
-- in its employer-rate row of the payment (computed afresh when the row is
-- missing), times the item's number of workers. No row for an item that is
-- not of the payment's file.
CREATE OR REPLACE FUNCTION SP_FIYAT_FARKI_MADDE8_POZ(HAKEDIS_ID integer, DOSYA_POZ_ID integer)
RETURNS TABLE (T_ASGARI_UCRET numeric, G_ASGARI_UCRET numeric, T_ISVEREN_ORANI numeric,
               G_ISVEREN_ORANI numeric, ASGARI_UCRET_FARKI numeric, ISVEREN_ORANI_FARKI numeric,
               T_PERSONEL_MALIYETI numeric, G_PERSONEL_MALIYETI numeric, MALIYET_FARKI numeric,
               PERSONEL_SAYISI numeric, FIYAT_FARKI numeric)
LANGUAGE sql STABLE AS $$
    SELECT f.*
    FROM DOSYA_HAKEDIS h
    JOIN DOSYA d ON d.DOSYA_ID = h.DOSYA_ID
    JOIN DOSYA_POZ p ON p.DOSYA_ID = h.DOSYA_ID
    LEFT JOIN POZ_GUNCEL_ISVEREN_ORANI r ON r.HAKEDIS_ID = h.HAKEDIS_ID AND r.DOSYA_POZ_ID = p.DOSYA_POZ_ID
    CROSS JOIN LATERAL (SELECT coalesce(p.PERSONELTIP, 0) IN (0, 1) AS CALISAN) s
    CROSS JOIN LATERAL ISVEREN_SG_PRIM_ORANLARI(d.IHALE_TARIHI, s.CALISAN) t
    CROSS JOIN LATERAL ISVEREN_SG_PRIM_ORANLARI(h.BAS_TARIHI, s.CALISAN) g
    CROSS JOIN LATERAL MADDE8_FARKI(d.IHALE_TARIHI, h.BAS_TARIHI,
                                    coalesce(r.T_SSK_ISVEREN_ORANI, t.SSK)::numeric,
                                    coalesce(r.G_SSK_ISVEREN_ORANI, g.SSK)::numeric, p.ISCISAY) f
    WHERE h.HAKEDIS_ID = SP_FIYAT_FARKI_MADDE8_POZ.HAKEDIS_ID
      AND p.DOSYA_POZ_ID = SP_FIYAT_FARKI_MADDE8_POZ.DOSYA_POZ_ID
$$;

-- The whole payment, with the worker's employer share and the payment's
-- staff count; one row, none for an unknown payment.
CREATE OR REPLACE FUNCTION SP_FIYAT_FARKI_MADDE8(HAKEDIS_ID integer)
RETURNS TABLE (T_ASGARI_UCRET numeric, G_ASGARI_UCRET numeric, T_ISVEREN_ORANI numeric,
               G_ISVEREN_ORANI numeric, ASGARI_UCRET_FARKI numeric, ISVEREN_ORANI_FARKI numeric,
               T_PERSONEL_MALIYETI numeric, G_PERSONEL_MALIYETI numeric, MALIYET_FARKI numeric,
               PERSONEL_SAYISI numeric, FIYAT_FARKI numeric)
LANGUAGE sql STABLE AS $$
    SELECT f.*
    FROM DOSYA_HAKEDIS h
    JOIN DOSYA d ON d.DOSYA_ID = h.DOSYA_ID
    CROSS JOIN LATERAL ISVEREN_SG_PRIM_ORANLARI(d.IHALE_TARIHI, true) t
    CROSS JOIN LATERAL ISVEREN_SG_PRIM_ORANLARI(h.BAS_TARIHI, true) g
    CROSS JOIN LATERAL MADDE8_FARKI(d.IHALE_TARIHI, h.BAS_TARIHI, t.SSK::numeric, g.SSK::numeric,
                                    h.FIYAT_FARKI_PER_SAYISI::numeric) f
    WHERE h.HAKEDIS_ID = SP_FIYAT_FARKI_MADDE8.HAKEDIS_ID
$$;

-- Every person's annual-leave ledger rebuilt from their entries and exits,
-- one person at a time as the entries trigger does it.
CREATE OR REPLACE PROCEDURE SP_BORDRO_KISI_YI_YAZ()
LANGUAGE plpgsql AS $$
DECLARE
    kisi integer;
BEGIN
    FOR kisi IN SELECT DISTINCT g.BORDRO_KISI_ID FROM BORDRO_KISI_ISE_GIRIS_CIKIS g
                WHERE g.BORDRO_KISI_ID IS NOT NULL ORDER BY 1
    LOOP
        CALL SP_BORDRO_KISI_YI_UPDATE(kisi, 1::smallint);
    END LOOP;
END;
$$;

-- The extra-payment day records of labour contracts that have none yet:
-- for each payment, in date order, the day counts of every timesheet row,
-- filed under the year and month of the payment end.
CREATE OR REPLACE PROCEDURE ZQS_PERSONEL_TEDIYE_TUMDOSYALAR()
LANGUAGE plpgsql AS $$
DECLARE
    satir record;
BEGIN
    FOR satir IN
        SELECT h.DOSYA_ID, p.DOSYA_POZ_ID, h.HAKEDIS_ID, p.BORDRO_KISI_ID,
               extract(year FROM h.BIT_TARIHI)::integer AS YIL, extract(month FROM h.BIT_TARIHI)::integer AS AY
        FROM DOSYA d
        JOIN DOSYA_HAKEDIS h ON h.DOSYA_ID = d.DOSYA_ID
        JOIN PUANTAJ_1 p ON p.HAKEDIS_ID = h.HAKEDIS_ID
        WHERE d.TEMIN_TURU = 3
          AND p.BORDRO_KISI_ID IS NOT NULL
          AND NOT EXISTS (SELECT 1 FROM PERSONEL_TEDIYE t WHERE t.DOSYA_ID = d.DOSYA_ID)
        ORDER BY h.DOSYA_ID, h.BAS_TARIHI, h.HAKEDIS_ID, p.ID
    LOOP
        CALL ZQS_PERSONEL_TEDIYE_FFBORDRO(satir.DOSYA_ID, satir.DOSYA_POZ_ID, satir.HAKEDIS_ID,
                                          satir.YIL, satir.AY, satir.BORDRO_KISI_ID);
    END LOOP;
END;
$$;
