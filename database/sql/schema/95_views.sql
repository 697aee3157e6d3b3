-- Views that several areas read: the staff attendance per day, attendance
-- counts by code, the VAT base of each item of a payment, the electricity
-- charges and the 2017 allowance balancing. They hold no data of their own.

-- The day cells of the staff timesheet, one row per used day: an empty (NULL)
-- cell is no attendance entry. Day n is dated the payment's start plus n - 1
-- days, whatever the length of the month.
CREATE OR REPLACE VIEW KULLANILANMESAILER AS
SELECT DISTINCT g.GUN,
       (h.BAS_TARIHI + (g.GUN - 1) * interval '1 day')::timestamp(3) AS TARIH,
       g.MESAI_TUR, p.HAKEDIS_ID, p.DOSYA_POZ_ID, p.BORDRO_KISI_ID
FROM PUANTAJ_1 p
JOIN DOSYA_HAKEDIS h ON h.HAKEDIS_ID = p.HAKEDIS_ID
CROSS JOIN LATERAL (VALUES (1, p.G_1),
                   (2, p.G_2),
                   (3, p.G_3),
                   (4, p.G_4),
                   (5, p.G_5),
                   (6, p.G_6),
                   (7, p.G_7),
                   (8, p.G_8),
                   (9, p.G_9),
                   (10, p.G_10),
                   (11, p.G_11),
                   (12, p.G_12),
                   (13, p.G_13),
                   (14, p.G_14),
                   (15, p.G_15),
                   (16, p.G_16),
                   (17, p.G_17),
                   (18, p.G_18),
                   (19, p.G_19),
                   (20, p.G_20),
                   (21, p.G_21),
                   (22, p.G_22),
                   (23, p.G_23),
                   (24, p.G_24),
                   (25, p.G_25),
                   (26, p.G_26),
                   (27, p.G_27),
                   (28, p.G_28),
                   (29, p.G_29),
                   (30, p.G_30),
                   (31, p.G_31)) AS g (GUN, MESAI_TUR)
WHERE g.MESAI_TUR IS NOT NULL;

CREATE OR REPLACE VIEW GOREVDEGISIM AS
SELECT DISTINCT g.ALAN_ADI, g.MESAI_TUR, p.ID AS PUANTAJ_ID, p.HAKEDIS_ID, p.BORDRO_KISI_ID
FROM PUANTAJ_1 p
CROSS JOIN LATERAL (VALUES (1, p.G_1),
                   (2, p.G_2),
                   (3, p.G_3),
                   (4, p.G_4),
                   (5, p.G_5),
                   (6, p.G_6),
                   (7, p.G_7),
                   (8, p.G_8),
                   (9, p.G_9),
                   (10, p.G_10),
                   (11, p.G_11),
                   (12, p.G_12),
                   (13, p.G_13),
                   (14, p.G_14),
                   (15, p.G_15),
                   (16, p.G_16),
                   (17, p.G_17),
                   (18, p.G_18),
                   (19, p.G_19),
                   (20, p.G_20),
                   (21, p.G_21),
                   (22, p.G_22),
                   (23, p.G_23),
                   (24, p.G_24),
                   (25, p.G_25),
                   (26, p.G_26),
                   (27, p.G_27),
                   (28, p.G_28),
                   (29, p.G_29),
                   (30, p.G_30),
                   (31, p.G_31)) AS g (ALAN_ADI, MESAI_TUR)
WHERE g.MESAI_TUR IS NOT NULL;

-- Days worked on the second or third shift.
CREATE OR REPLACE VIEW V_P1_GECE_CALISMA_SURE AS
SELECT count(*) AS GECE_CALISMA_SURE, m.HAKEDIS_ID, m.DOSYA_POZ_ID, m.BORDRO_KISI_ID
FROM PUANTAJ_1_MESAI m
JOIN MESAI_TUR t ON t.MESAI_ID = m.G_MESAI
WHERE t.JEVID IN (20, 21)
GROUP BY m.HAKEDIS_ID, m.DOSYA_POZ_ID, m.BORDRO_KISI_ID;

-- Days of outpatient treatment.
CREATE OR REPLACE VIEW V_P1_KISMI_MIKTAR_AYAKTA AS
SELECT count(*) AS MIKTAR, m.HAKEDIS_ID, m.DOSYA_POZ_ID, m.BORDRO_KISI_ID
FROM PUANTAJ_1_MESAI m
JOIN MESAI_TUR t ON t.MESAI_ID = m.G_MESAI
WHERE t.JEVID = 34
GROUP BY m.HAKEDIS_ID, m.DOSYA_POZ_ID, m.BORDRO_KISI_ID;

-- Days of inpatient treatment.
CREATE OR REPLACE VIEW V_P1_KISMI_MIKTAR_YATARAK AS
SELECT count(*) AS MIKTAR, m.HAKEDIS_ID, m.DOSYA_POZ_ID, m.BORDRO_KISI_ID
FROM PUANTAJ_1_MESAI m
JOIN MESAI_TUR t ON t.MESAI_ID = m.G_MESAI
WHERE t.JEVID = 33
GROUP BY m.HAKEDIS_ID, m.DOSYA_POZ_ID, m.BORDRO_KISI_ID;

-- Paid leave days of the collective agreement.
CREATE OR REPLACE VIEW V_UCRETLI_SOSYAL_IZINLER_TOPLAM AS
SELECT count(*) AS MIKTAR, m.HAKEDIS_ID, m.DOSYA_POZ_ID, m.BORDRO_KISI_ID
FROM PUANTAJ_1_MESAI m
JOIN MESAI_TUR t ON t.MESAI_ID = m.G_MESAI
WHERE t.JEVID BETWEEN 25 AND 32
GROUP BY m.HAKEDIS_ID, m.DOSYA_POZ_ID, m.BORDRO_KISI_ID;
-- The amount of each quantity row of a payment that bears VAT: the period's
-- amount of a main item (or of a sub-item of kind 21), with the amounts of the
-- generated sub-items that are billed under their main item added (or, for
-- kind 22, taken off), and for an electricity purchase the distribution charge
-- of the cover sheet's back page. Quantities and unit prices are stored as
-- floating point; they are taken into numeric before they are multiplied so
-- that the amounts round exactly.
CREATE OR REPLACE VIEW V_KDVORANLARI_VE_KESINTILER_1 AS
SELECT r.HAKEDIS_ID, r.MIKTAR, p.BIRIM_FIYATI, r.DOSYA_POZ_ID, p.POZ_ID, p.PUANTAJ_CETVEL_ID, p.KDV,
       CASE WHEN coalesce(p.POZ_ID, 0) <> 0 THEN p.POZ_ID ELSE p.DOSYA_POZ_ID END AS POZID,
       round(coalesce(r.TOPLAM_MIKTAR::numeric * p.BIRIM_FIYATI::numeric, 0), 2)
       - round(coalesce(r.ONCEKI_MIKTAR::numeric * p.BIRIM_FIYATI::numeric, 0), 2)
       + CASE WHEN d.TEMIN_TURU = 2 AND d.FIYAT_FARKI_MADDE = 2
              THEN coalesce((SELECT sum(k.TOPLAM) FROM HAKEDIS_ELK_ARKA_KAPAK k
                             WHERE k.HAKEDIS_ID = r.HAKEDIS_ID), 0)
              ELSE 0 END
       + CASE WHEN p.PUANTAJ_CETVEL_ID IN (2, 19)
                   OR (p.PUANTAJ_CETVEL_ID = 1 AND upper(p.BIRIM) IN (upper('Gün'), upper('Ay')))
                   OR (p.PUANTAJ_CETVEL_ID = 1 AND upper(p.BIRIM) = upper('Saat')
                       AND coalesce(p.POZ_ID, 0) <> 0)
              THEN coalesce((SELECT sum(round(coalesce(sr.TOPLAM_MIKTAR::numeric * s.BIRIM_FIYATI::numeric, 0), 2)
                                        - round(coalesce(sr.ONCEKI_MIKTAR::numeric * s.BIRIM_FIYATI::numeric, 0), 2))
                             FROM DOSYA_POZ s
                             JOIN HAKEDIS_METRAJ sr ON sr.DOSYA_POZ_ID = s.DOSYA_POZ_ID
                             WHERE s.POZ_ID = p.DOSYA_POZ_ID AND sr.HAKEDIS_ID = r.HAKEDIS_ID), 0)
              WHEN p.PUANTAJ_CETVEL_ID = 22
              THEN -coalesce((SELECT sum(round(coalesce(sr.TOPLAM_TUTAR, 0), 2)
                                         - round(coalesce(sr.ONCEKI_TUTAR, 0), 2))
                              FROM DOSYA_POZ s
                              JOIN HAKEDIS_METRAJ sr ON sr.DOSYA_POZ_ID = s.DOSYA_POZ_ID
                              WHERE s.POZ_ID = p.DOSYA_POZ_ID AND sr.HAKEDIS_ID = r.HAKEDIS_ID), 0)
              ELSE 0 END AS TUTAR
FROM HAKEDIS_METRAJ r
JOIN DOSYA_POZ p ON p.DOSYA_POZ_ID = r.DOSYA_POZ_ID
JOIN DOSYA_HAKEDIS h ON h.HAKEDIS_ID = r.HAKEDIS_ID
LEFT JOIN DOSYA d ON d.DOSYA_ID = h.DOSYA_ID
WHERE (coalesce(p.POZ_ID, 0) = 0 AND p.PUANTAJ_CETVEL_ID IS DISTINCT FROM 21)
   OR (coalesce(p.POZ_ID, 0) <> 0 AND p.PUANTAJ_CETVEL_ID = 21);

-- An item without a VAT rate of its own is taxed at the payment's rate.
CREATE OR REPLACE VIEW V_KDVORANLARI_VE_KESINTILER_2 AS
SELECT v.PUANTAJ_CETVEL_ID, v.POZID, coalesce(v.KDV, h.KDV_ORANI) AS KDV, v.HAKEDIS_ID,
       sum(v.TUTAR) AS TUTAR
FROM V_KDVORANLARI_VE_KESINTILER_1 v
JOIN DOSYA_HAKEDIS h ON h.HAKEDIS_ID = v.HAKEDIS_ID
WHERE v.TUTAR <> 0
GROUP BY v.PUANTAJ_CETVEL_ID, v.POZID, coalesce(v.KDV, h.KDV_ORANI), v.HAKEDIS_ID;

-- The electricity views read two price look-ups that the routines scripts
-- define after the schema. A database that does not have them yet gets
-- placeholders with the same signatures here, so that the views can be
-- created; the routines scripts then replace them.
DO $$
BEGIN
    IF to_regprocedure('fn_get_elk_tarife(varchar, integer, timestamp)') IS NULL THEN
        CREATE FUNCTION FN_GET_ELK_TARIFE(TIP varchar(1), ELK_ABONE_GRUP_ID integer, TARIH timestamp(3))
        RETURNS numeric(24,8) LANGUAGE sql STABLE AS 'SELECT NULL::numeric(24,8)';
    END IF;
    IF to_regprocedure('fn_elektrik_endeks(integer, integer, integer, integer, integer)') IS NULL THEN
        CREATE FUNCTION FN_ELEKTRIK_ENDEKS(YIL integer, AY integer, FIYATTIP integer,
                                           SEBEKETUR integer, TARIFETUR integer)
        RETURNS numeric(24,6) LANGUAGE sql STABLE AS 'SELECT 0::numeric(24,6)';
    END IF;
END;
$$;

-- Electricity consumption per payment, item, fund and period, with the
-- subscriber group whose tariff applies to it.
CREATE OR REPLACE VIEW V_DAGITIM_BEDELI AS
WITH TUKETIM AS (
    SELECT e.HAKEDIS_ID, e.DOSYA_POZ_ID, e.ELK_FON_ID, e.DONEM,
           sum(e.AYLIK_TUKETIM) AS AYLIK_TUKETIM
    FROM PUANTAJ_21 e
    GROUP BY e.HAKEDIS_ID, e.DOSYA_POZ_ID, e.ELK_FON_ID, e.DONEM
), TARIFE AS (
    SELECT t.*, p.KODU || '-' || p.TANIMI AS TANIM,
           FN_GET_ELK_TARIFE('D', g.ID, t.DONEM) AS KATSAYI
    FROM TUKETIM t
    JOIN DOSYA_POZ p ON p.DOSYA_POZ_ID = t.DOSYA_POZ_ID
    JOIN ELK_FONLARI f ON f.ID = t.ELK_FON_ID
    JOIN ELK_ABONE_GRUP g ON g.ELK_SEBEKE_ID = p.SEBEKE_TURU
                         AND g.TARIFE_TURU = p.TARIFE_TURU
                         AND g.GRUP_NO = f.GRUP_NO
)
SELECT row_number() OVER (PARTITION BY HAKEDIS_ID, DOSYA_POZ_ID, ELK_FON_ID ORDER BY DONEM) AS SIRA_NO,
       HAKEDIS_ID, DOSYA_POZ_ID, TANIM, ELK_FON_ID, DONEM, AYLIK_TUKETIM, KATSAYI,
       round(AYLIK_TUKETIM * KATSAYI / 100, 2) AS DAGITIM_BEDELI
FROM TARIFE;

CREATE OR REPLACE VIEW V_REAKTIF_ENERJI AS
WITH TUKETIM AS (
    SELECT e.HAKEDIS_ID, e.DOSYA_POZ_ID, e.ELK_FON_ID, e.DONEM,
           sum(e.ENDUKTIF) AS ENDUKTIF, sum(e.KAPASITIF) AS KAPASITIF
    FROM PUANTAJ_21 e
    GROUP BY e.HAKEDIS_ID, e.DOSYA_POZ_ID, e.ELK_FON_ID, e.DONEM
    HAVING coalesce(sum(e.ENDUKTIF), 0) <> 0 OR coalesce(sum(e.KAPASITIF), 0) <> 0
), TARIFE AS (
    SELECT t.*, coalesce(t.ENDUKTIF, 0) + coalesce(t.KAPASITIF, 0) AS TOPLAM,
           p.KODU || '-' || p.TANIMI AS TANIM,
           FN_GET_ELK_TARIFE('R', g.ID, t.DONEM) AS KATSAYI
    FROM TUKETIM t
    JOIN DOSYA_POZ p ON p.DOSYA_POZ_ID = t.DOSYA_POZ_ID
    JOIN ELK_FONLARI f ON f.ID = t.ELK_FON_ID
    JOIN ELK_ABONE_GRUP g ON g.ELK_SEBEKE_ID = p.SEBEKE_TURU
                         AND g.TARIFE_TURU = p.TARIFE_TURU
                         AND g.GRUP_NO = f.GRUP_NO
)
SELECT row_number() OVER (PARTITION BY HAKEDIS_ID, DOSYA_POZ_ID, ELK_FON_ID ORDER BY DONEM) AS SIRA_NO,
       HAKEDIS_ID, DOSYA_POZ_ID, TANIM, ELK_FON_ID, DONEM, ENDUKTIF, KAPASITIF, TOPLAM, KATSAYI,
       round(TOPLAM * KATSAYI / 100, 2) AS ENERJI_TUTARI
FROM TARIFE;

-- Consumption that bears the municipal consumption tax: funds 4, 5, 9 and 10
-- at 5 %, funds 6 and 11 at 1 %, with the electricity index of the tender
-- month and of the period for the price difference.
CREATE OR REPLACE VIEW V_BTV_FIYAT_FARKI AS
WITH BTV AS (
    SELECT CASE WHEN e.ELK_FON_ID IN (4, 5, 9, 10) THEN 5 ELSE 1 END AS ORAN1,
           e.DONEM, e.DOSYA_POZ_ID, e.HAKEDIS_ID,
           sum(e.AYLIK_TUKETIM) AS FF_ESAS_MIKTAR,
           e.FFDAHILTBF, e.TAVANFIYAT, e.FFTUTAR
    FROM PUANTAJ_21 e
    WHERE e.ELK_FON_ID IN (4, 5, 9, 10, 6, 11)
    GROUP BY CASE WHEN e.ELK_FON_ID IN (4, 5, 9, 10) THEN 5 ELSE 1 END,
             e.DONEM, e.DOSYA_POZ_ID, e.HAKEDIS_ID, e.FFDAHILTBF, e.TAVANFIYAT, e.FFTUTAR
)
SELECT b.ORAN1, ('%' || b.ORAN1 || ' BTV')::varchar(10) AS ORAN, b.DONEM, a.AY, b.DOSYA_POZ_ID,
       p.KODU, p.TANIMI, p.BIRIM_FIYATI, b.FF_ESAS_MIKTAR,
       CASE WHEN d.FIYAT_FARKI_VAR = 1
            THEN FN_ELEKTRIK_ENDEKS(extract(year FROM d.IHALE_TARIHI)::int, extract(month FROM d.IHALE_TARIHI)::int,
                                    p.ELEKTRIK_TAVAN_FIYAT_TIP, p.SEBEKE_TURU, p.TARIFE_TURU)
            ELSE 0 END AS A1,
       CASE WHEN d.FIYAT_FARKI_VAR = 1
            THEN FN_ELEKTRIK_ENDEKS(extract(year FROM b.DONEM)::int, extract(month FROM b.DONEM)::int,
                                    p.ELEKTRIK_TAVAN_FIYAT_TIP, p.SEBEKE_TURU, p.TARIFE_TURU)
            ELSE 0 END AS A2,
       b.HAKEDIS_ID, b.FFDAHILTBF, b.TAVANFIYAT, b.FFTUTAR
FROM BTV b
JOIN DOSYA_POZ p ON p.DOSYA_POZ_ID = b.DOSYA_POZ_ID
LEFT JOIN DOSYA d ON d.DOSYA_ID = p.DOSYA_ID
LEFT JOIN AY_LISTE a ON a.ID = extract(month FROM b.DONEM);

-- Allowance balancing of November 2017: what the net minimum wage exceeded
-- the net pay (with the pension deduction) by in September and October.
CREATE OR REPLACE VIEW V_AGI_KASIM AS
SELECT sum(CASE WHEN a.NET_ASGARI_UCRET > b.NET_UCRET + b.BES_KESINTI
                THEN a.NET_ASGARI_UCRET - (b.NET_UCRET + b.BES_KESINTI)
                ELSE 0 END) AS AGI_EK_GELEN,
       b.DOSYA_ID, b.BORDRO_KISI_ID, b.DOSYA_POZ_ID
FROM BORDRO b
LEFT JOIN AGI_DENGELEME a ON a.TUR = 2 AND b.BAS_TARIHI::date BETWEEN a.BAS_TARIH AND a.BIT_TARIH
WHERE b.YIL = 2017 AND b.AY IN (9, 10) AND b.EKSIK_GUN_SAYISI = 0
GROUP BY b.DOSYA_ID, b.BORDRO_KISI_ID, b.DOSYA_POZ_ID;

-- Allowance balancing of December 2017: the allowance of November that the
-- income tax did not use up.
CREATE OR REPLACE VIEW V_AGI_ARALIK AS
SELECT sum(CASE WHEN b.AGI > b.GELIR_VERGISI THEN b.AGI - b.GELIR_VERGISI ELSE 0 END) AS AGI_EK_GELEN,
       b.DOSYA_ID, b.BORDRO_KISI_ID, b.DOSYA_POZ_ID
FROM BORDRO b
WHERE b.YIL = 2017 AND b.AY = 11 AND b.EKSIK_GUN_SAYISI = 0
GROUP BY b.DOSYA_ID, b.BORDRO_KISI_ID, b.DOSYA_POZ_ID;
