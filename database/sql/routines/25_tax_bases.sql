-- This payment's amounts per item and per VAT rate for the cover sheet's tax
-- split, and the vehicle and driver rows of vehicle-hire items whose two
-- parts carry different withholding rates.
--
-- Article group 6 holds the personnel items whose price difference follows
-- the personnel-cost rules (kinds 2 and 19, and kind 1 not paid by the hour);
-- group 5 holds every other item. Units compare as the Turkish upper-case
-- fold without trailing blanks.

-- Row shapes of the two VAT functions: their rows carry a HAKEDIS_ID column
-- beside the HAKEDIS_ID argument, which a RETURNS TABLE cannot name twice.
DO $do$
BEGIN
    IF to_regtype('kdv_kalem_satiri') IS NULL THEN
        CREATE TYPE KDV_KALEM_SATIRI AS (BIRIM varchar(50), HAKEDIS_ID integer, PUANTAJ_CETVEL_ID integer,
                                         KDV numeric(5,2), POZID integer, TUTAR numeric, TUR integer);
    END IF;
    IF to_regtype('kdv_oran_satiri') IS NULL THEN
        CREATE TYPE KDV_ORAN_SATIRI AS (KDV numeric, POZID integer, HAKEDIS_ID integer, PUANTAJ_CETVEL_ID integer,
                                        TUR integer, TUTAR numeric);
    END IF;
END;
$do$;

CREATE OR REPLACE FUNCTION FN_KDVORANLARI_VE_KESINTILER_1(
    HAKEDIS_ID integer,
    DECIMALFINANCIAL integer,
    TIP integer)
RETURNS SETOF KDV_KALEM_SATIRI
LANGUAGE plpgsql STABLE AS $$
DECLARE
    hakedis integer := FN_KDVORANLARI_VE_KESINTILER_1.HAKEDIS_ID;
    dagitim numeric := 0;
BEGIN
    -- A goods purchase of electricity adds the payment's distribution charge
    -- to every item row; the cover sheet decides how often it counts.
    SELECT coalesce(e.TOPLAM, 0) INTO dagitim
    FROM DOSYA_HAKEDIS h
    JOIN DOSYA d ON d.DOSYA_ID = h.DOSYA_ID
    JOIN HAKEDIS_ELK_ARKA_KAPAK e ON e.HAKEDIS_ID = h.HAKEDIS_ID
    WHERE h.HAKEDIS_ID = hakedis AND d.TEMIN_TURU = 2 AND d.FIYAT_FARKI_MADDE = 2;
    dagitim := coalesce(dagitim, 0);

    RETURN QUERY
    WITH kalem AS (
        SELECT p.DOSYA_POZ_ID, coalesce(p.POZ_ID, 0) AS UST, p.PUANTAJ_CETVEL_ID AS TUR_ID, p.BIRIM, p.KDV,
               upper(rtrim(p.BIRIM) COLLATE "tr-TR-x-icu") AS BIRIM_KAT,
               coalesce(round(m.TOPLAM_MIKTAR::numeric * p.BIRIM_FIYATI::numeric, 2), 0)
               - coalesce(round(m.ONCEKI_MIKTAR::numeric * p.BIRIM_FIYATI::numeric, 2), 0) AS TUTAR,
               coalesce(round(m.TOPLAM_TUTAR, 2), 0) - coalesce(round(m.ONCEKI_TUTAR, 2), 0) AS YAKIT
        FROM HAKEDIS_METRAJ m
        JOIN DOSYA_POZ p ON p.DOSYA_POZ_ID = m.DOSYA_POZ_ID
        WHERE m.HAKEDIS_ID = hakedis
    ), satir AS (
        SELECT k.BIRIM, k.TUR_ID, k.KDV,
               CASE WHEN k.UST = 0 THEN k.DOSYA_POZ_ID ELSE k.UST END AS POZID,
               k.TUTAR + dagitim
               + CASE WHEN k.TUR_ID IN (2, 19) OR (k.TUR_ID = 1 AND k.BIRIM_KAT IN ('GÜN', 'AY'))
                      THEN coalesce((SELECT sum(a.TUTAR) FROM kalem a WHERE a.UST = k.DOSYA_POZ_ID), 0)
                      ELSE 0 END
               - CASE WHEN k.TUR_ID = 22
                      THEN coalesce((SELECT sum(a.YAKIT) FROM kalem a WHERE a.UST = k.DOSYA_POZ_ID), 0)
                      ELSE 0 END AS TUTAR,
               CASE WHEN k.TUR_ID IN (2, 19) OR (k.TUR_ID = 1 AND k.BIRIM_KAT IS DISTINCT FROM 'SAAT')
                    THEN 6 ELSE 5 END AS GRUP,
               k.DOSYA_POZ_ID
        FROM kalem k
        WHERE (k.UST = 0 AND k.TUR_ID IS DISTINCT FROM 21) OR (k.UST <> 0 AND k.TUR_ID = 21)
    )
    SELECT s.BIRIM, hakedis, s.TUR_ID, s.KDV, s.POZID, s.TUTAR, s.GRUP
    FROM satir s
    WHERE TIP = 0 OR s.GRUP = TIP
    ORDER BY s.DOSYA_POZ_ID;
END;
$$;

-- The rows above summed per VAT rate (the item's, else the payment's), item,
-- kind and group; rows of amount 0 stay.
CREATE OR REPLACE FUNCTION FN_KDVORANLARI_VE_KESINTILER_2(
    HAKEDIS_ID integer,
    DECIMALFINANCIAL integer,
    TIP integer)
RETURNS SETOF KDV_ORAN_SATIRI
LANGUAGE plpgsql STABLE AS $$
DECLARE
    hakedis integer := FN_KDVORANLARI_VE_KESINTILER_2.HAKEDIS_ID;
    oran numeric;
BEGIN
    SELECT h.KDV_ORANI INTO oran FROM DOSYA_HAKEDIS h WHERE h.HAKEDIS_ID = hakedis;
    RETURN QUERY
    SELECT coalesce(r.KDV, oran), r.POZID, r.HAKEDIS_ID, r.PUANTAJ_CETVEL_ID, r.TUR, sum(r.TUTAR)
    FROM FN_KDVORANLARI_VE_KESINTILER_1(hakedis, DECIMALFINANCIAL, TIP) r
    GROUP BY coalesce(r.KDV, oran), r.POZID, r.HAKEDIS_ID, r.PUANTAJ_CETVEL_ID, r.TUR
    ORDER BY 1, 2;
END;
$$;

-- Vehicle (SIRA_NO 2) and driver (3) withholding rows of this payment's
-- vehicle-hire items (kinds 12 and 13). The driver part is the rest of the
-- full price, so rounding differences fall on the driver row. "SON" marks the
-- last row given for an item.
CREATE OR REPLACE FUNCTION FN_TEVKIFAT_ICIN_ARAC_SOFOR(
    HAKEDIS_ID integer,
    KALEMLER_TOPLAMI numeric(24,8))
RETURNS TABLE (ORAN1 smallint, ORAN2 smallint, DURUM varchar(3), KODU varchar(50), SIRA_NO integer,
               DOSYA_POZ_ID integer, POZ_ID integer, TANIMI varchar(270), KDV numeric,
               HAKEDIS_TUTARI numeric, FF_TUTARI numeric, FF_TIS numeric, PUANTAJ_CETVEL_ID integer)
LANGUAGE plpgsql STABLE AS $$
DECLARE
    hakedis integer := FN_TEVKIFAT_ICIN_ARAC_SOFOR.HAKEDIS_ID;
    toplam numeric := KALEMLER_TOPLAMI;
BEGIN
    RETURN QUERY
    WITH h AS (
        SELECT x.BAS_TARIHI, x.KDV_ORANI, x.MADDE7::numeric AS MADDE7
        FROM DOSYA_HAKEDIS x WHERE x.HAKEDIS_ID = hakedis
    ), kalem AS (
        SELECT p.DOSYA_POZ_ID, p.POZ_ID, p.KODU, p.TANIMI, p.KDV, p.PUANTAJ_CETVEL_ID,
               p.TEVKIFAT_ORAN_ID, p.TEVKIFAT_ORAN_ID_SOFOR,
               FN_SURELI_MIKTAR(p.PUANTAJ_CETVEL_ID, p.RESMITATILCALISMA) AS SURELI,
               m.TOPLAM_MIKTAR::numeric AS TOPLAM_MIKTAR, m.ONCEKI_MIKTAR::numeric AS ONCEKI_MIKTAR,
               p.BIRIM_FIYATI::numeric AS FIYAT, p.BFARAC AS ARAC, p.BFSOFOR AS SOFOR
        FROM HAKEDIS_METRAJ m
        JOIN DOSYA_POZ p ON p.DOSYA_POZ_ID = m.DOSYA_POZ_ID
        WHERE m.HAKEDIS_ID = hakedis AND p.PUANTAJ_CETVEL_ID IN (12, 13)
    ), tutar AS (
        SELECT k.*,
               coalesce(FN_MIKTAR_TUTARI(k.TOPLAM_MIKTAR, k.ARAC, k.SURELI, 2), 0)
               - coalesce(FN_MIKTAR_TUTARI(k.ONCEKI_MIKTAR, k.ARAC, k.SURELI, 2), 0) AS ARAC_TUTAR,
               coalesce(FN_MIKTAR_TUTARI(k.TOPLAM_MIKTAR, k.FIYAT, k.SURELI, 2), 0)
               - coalesce(FN_MIKTAR_TUTARI(k.ONCEKI_MIKTAR, k.FIYAT, k.SURELI, 2), 0) AS TAM_TUTAR
        FROM kalem k
    ), parca AS (
        SELECT t.*, 2 AS SIRA, t.TEVKIFAT_ORAN_ID AS ORAN_ID, ' - Araç' AS EK, t.ARAC_TUTAR AS TUTAR,
               CASE WHEN coalesce(h.MADDE7, 0) = 0 OR coalesce(toplam, 0) = 0 THEN 0
                    ELSE round(t.ARAC_TUTAR / toplam * h.MADDE7, 2) END AS PAY
        FROM tutar t CROSS JOIN h
        WHERE coalesce(t.ARAC, 0) <> 0
        UNION ALL
        SELECT t.*, 3, t.TEVKIFAT_ORAN_ID_SOFOR, ' - Şoför', t.TAM_TUTAR - t.ARAC_TUTAR,
               CASE WHEN coalesce(h.MADDE7, 0) = 0 OR coalesce(toplam, 0) = 0 THEN 0
                    ELSE round(t.TAM_TUTAR / toplam * h.MADDE7, 2) - round(t.ARAC_TUTAR / toplam * h.MADDE7, 2) END
        FROM tutar t CROSS JOIN h
        WHERE coalesce(t.SOFOR, 0) <> 0
    ), oranli AS (
        SELECT pr.*, o.ORAN1 AS O1, o.ORAN2 AS O2
        FROM parca pr
        CROSS JOIN h
        JOIN LATERAL (SELECT r.ORAN1, r.ORAN2 FROM TEVKIFAT_ORANLARI r
                      WHERE r.TEVKIFAT_ID = pr.ORAN_ID AND r.TARIH <= h.BAS_TARIHI
                      ORDER BY r.TARIH DESC, r.ID DESC LIMIT 1) o ON true
    )
    SELECT r.O1, r.O2,
           (CASE WHEN r.SIRA = max(r.SIRA) OVER (PARTITION BY r.DOSYA_POZ_ID) THEN 'SON' ELSE '' END)::varchar(3),
           r.KODU, r.SIRA, r.DOSYA_POZ_ID, r.POZ_ID, (r.TANIMI || r.EK)::varchar(270),
           coalesce(r.KDV, h.KDV_ORANI), r.TUTAR, r.PAY, 0::numeric, r.PUANTAJ_CETVEL_ID
    FROM oranli r CROSS JOIN h
    ORDER BY r.DOSYA_POZ_ID, r.SIRA;
END;
$$;

-- Kept for earlier callers; the cover sheet computes these taxes itself.
CREATE OR REPLACE PROCEDURE SP_KDV_VE_TEVKIFAT_HESAPLARI(HAKEDIS_ID integer, DECIMALFINANCIAL integer)
LANGUAGE plpgsql AS $$
BEGIN
END;
$$;
