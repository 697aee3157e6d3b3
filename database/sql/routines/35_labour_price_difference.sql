-- Labour-cost price difference of service contracts: the employer premium
-- rates kept per payment and labour item, the dated routers of the item
-- bodies and the monthly body. Amounts are numeric(24,8) and rounded to two
-- decimals only where the rules round; the rate table keeps double precision
-- columns, which are read through numeric.

-- A payment that is locked, or whose file is archived, keeps what was stored
-- when it was closed: routines compute for it but write nothing.
CREATE OR REPLACE FUNCTION FN_HAKEDIS_KAPALI(HAKEDIS_ID integer)
RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT coalesce((
        SELECT coalesce(h.KILITLI, 0) = 1 OR coalesce(f.ARSIV, 0) = 1
        FROM DOSYA_HAKEDIS h
        JOIN DOSYA f ON f.DOSYA_ID = h.DOSYA_ID
        WHERE h.HAKEDIS_ID = FN_HAKEDIS_KAPALI.HAKEDIS_ID), false)
$$;

-- The rates a file's labour items should carry in a payment: the employer
-- shares at the tender date and at the payment start, and the item's
-- coefficient at both. Ids of 0 or less cover every payment of every file.
-- Closed payments are left out.
CREATE OR REPLACE FUNCTION FN_POZ_ISVEREN_ORANLARI(PDOSYA_ID integer, PHAKEDIS_ID integer)
RETURNS TABLE (DOSYA_ID integer, HAKEDIS_ID integer, DOSYA_POZ_ID integer, F_ORAN double precision,
               T_KISA double precision, T_ISSIZLIK double precision, T_GSS double precision,
               T_MYO double precision, T_SSK double precision,
               G_KISA double precision, G_ISSIZLIK double precision, G_GSS double precision,
               G_MYO double precision, G_SSK double precision)
LANGUAGE sql STABLE AS $$
    SELECT p.DOSYA_ID, h.HAKEDIS_ID, p.DOSYA_POZ_ID, coalesce(p.ASGARI_UCRET_F_ORAN, 0),
           t.KISA, t.ISSIZLIK, t.GSS, t.MYO, t.SSK,
           g.KISA, g.ISSIZLIK, g.GSS, g.MYO, g.SSK
    FROM DOSYA_POZ p
    JOIN DOSYA f ON f.DOSYA_ID = p.DOSYA_ID
    JOIN DOSYA_HAKEDIS h ON h.DOSYA_ID = p.DOSYA_ID
    CROSS JOIN LATERAL (SELECT coalesce(p.PERSONELTIP, 0) IN (0, 1) AS CALISAN) s
    CROSS JOIN LATERAL ISVEREN_SG_PRIM_ORANLARI(f.IHALE_TARIHI, s.CALISAN) t
    CROSS JOIN LATERAL ISVEREN_SG_PRIM_ORANLARI(h.BAS_TARIHI, s.CALISAN) g
    WHERE (coalesce($1, 0) <= 0 OR coalesce($2, 0) <= 0
           OR (p.DOSYA_ID = $1 AND h.HAKEDIS_ID = $2))
      AND (p.ALT_KALEM_TIP IS NULL OR p.ALT_KALEM_TIP IN (2, 3, 6, 7, 8, 9))
      AND p.PUANTAJ_CETVEL_ID IN (1, 2, 19)
      AND coalesce(h.KILITLI, 0) <> 1
      AND coalesce(f.ARSIV, 0) <> 1
$$;

-- Rate rows of a file's labour items for a payment: missing rows are added
-- with empty results, existing ones get the rates and coefficients again
-- (their results stay).
CREATE OR REPLACE PROCEDURE ZQS_POZ_GUNCEL_ISVEREN_ORANI_KONTROL_INSERTUPDATE(
    DOSYA_ID integer,
    HAKEDIS_ID integer)
LANGUAGE plpgsql AS $$
BEGIN
    UPDATE POZ_GUNCEL_ISVEREN_ORANI o
    SET T_KISA_VADELI_S_PRIM = x.T_KISA, T_ISVEREN_ISSIZLIK_PRIM = x.T_ISSIZLIK,
        T_GENEL_SAGLIK_S_PRIM = x.T_GSS, T_MAL_YAS_OLUM_PRIM = x.T_MYO,
        T_SSK_ISVEREN_ORANI = x.T_SSK,
        G_KISA_VADELI_S_PRIM = x.G_KISA, G_ISVEREN_ISSIZLIK_PRIM = x.G_ISSIZLIK,
        G_GENEL_SAGLIK_S_PRIM = x.G_GSS, G_MAL_YAS_OLUM_PRIM = x.G_MYO,
        G_SSK_ISVEREN_ORANI = x.G_SSK,
        T_ASGARI_UCRET_F_ORAN = x.F_ORAN, G_ASGARI_UCRET_F_ORAN = x.F_ORAN
    FROM FN_POZ_ISVEREN_ORANLARI(ZQS_POZ_GUNCEL_ISVEREN_ORANI_KONTROL_INSERTUPDATE.DOSYA_ID,
                                 ZQS_POZ_GUNCEL_ISVEREN_ORANI_KONTROL_INSERTUPDATE.HAKEDIS_ID) x
    WHERE o.DOSYA_ID = x.DOSYA_ID AND o.HAKEDIS_ID = x.HAKEDIS_ID
      AND o.DOSYA_POZ_ID = x.DOSYA_POZ_ID;

    INSERT INTO POZ_GUNCEL_ISVEREN_ORANI (
        DOSYA_ID, HAKEDIS_ID, DOSYA_POZ_ID,
        T_KISA_VADELI_S_PRIM, T_ISVEREN_ISSIZLIK_PRIM, T_GENEL_SAGLIK_S_PRIM,
        T_MAL_YAS_OLUM_PRIM, T_SSK_ISVEREN_ORANI,
        G_KISA_VADELI_S_PRIM, G_ISVEREN_ISSIZLIK_PRIM, G_GENEL_SAGLIK_S_PRIM,
        G_MAL_YAS_OLUM_PRIM, G_SSK_ISVEREN_ORANI,
        T_ASGARI_UCRET_F_ORAN, G_ASGARI_UCRET_F_ORAN, TOPLAMFF, TOPLAM_EMEKLI_KESINTI, FF_TIS)
    SELECT x.DOSYA_ID, x.HAKEDIS_ID, x.DOSYA_POZ_ID,
           x.T_KISA, x.T_ISSIZLIK, x.T_GSS, x.T_MYO, x.T_SSK,
           x.G_KISA, x.G_ISSIZLIK, x.G_GSS, x.G_MYO, x.G_SSK,
           x.F_ORAN, x.F_ORAN, 0, 0, 0
    FROM FN_POZ_ISVEREN_ORANLARI(ZQS_POZ_GUNCEL_ISVEREN_ORANI_KONTROL_INSERTUPDATE.DOSYA_ID,
                                 ZQS_POZ_GUNCEL_ISVEREN_ORANI_KONTROL_INSERTUPDATE.HAKEDIS_ID) x
    WHERE NOT EXISTS (
        SELECT 1 FROM POZ_GUNCEL_ISVEREN_ORANI o
        WHERE o.DOSYA_ID = x.DOSYA_ID AND o.HAKEDIS_ID = x.HAKEDIS_ID
          AND o.DOSYA_POZ_ID = x.DOSYA_POZ_ID)
    ORDER BY x.HAKEDIS_ID, x.DOSYA_POZ_ID;
END;
$$;

-- The date that chooses the versions of a payment's price-difference bodies:
-- the payment's price-difference screen (chosen once from the later of the
-- file's preparation date and the payment start, and stored in an open
-- payment) and the latest date of that screen.
CREATE OR REPLACE FUNCTION FN_FF_HIZMET_ANAHTAR_TARIHI(HAKEDIS_ID integer)
RETURNS date
LANGUAGE plpgsql AS $$
DECLARE
    ekran integer;
    duzenleme date;
    baslangic date;
BEGIN
    SELECT h.FF_EKRAN_NO, f.DUZENLEME_TARIHI::date, h.BAS_TARIHI::date
    INTO ekran, duzenleme, baslangic
    FROM DOSYA_HAKEDIS h
    JOIN DOSYA f ON f.DOSYA_ID = h.DOSYA_ID
    WHERE h.HAKEDIS_ID = FN_FF_HIZMET_ANAHTAR_TARIHI.HAKEDIS_ID;

    IF ekran IS NULL THEN
        ekran := FN_EKRAN_TAKIP_NO('FiyatFarkiHizmet', greatest(duzenleme, baslangic));
        IF NOT FN_HAKEDIS_KAPALI(FN_FF_HIZMET_ANAHTAR_TARIHI.HAKEDIS_ID) THEN
            UPDATE DOSYA_HAKEDIS h SET FF_EKRAN_NO = ekran
            WHERE h.HAKEDIS_ID = FN_FF_HIZMET_ANAHTAR_TARIHI.HAKEDIS_ID;
        END IF;
    END IF;

    RETURN (SELECT max(e.TARIH) FROM EKRAN_TAKIP e
            WHERE e.EKRAN_ADI = 'FiyatFarkiHizmet' AND e.EKRAN_NO = ekran);
END;
$$;

-- The minimum wage the price difference uses for a month (the index of
-- minimum wages, read as the month before); 0 when it is missing.
CREATE OR REPLACE FUNCTION FN_MADDE6_ASGARI_UCRET(TARIH timestamp(3))
RETURNS numeric(24,8)
LANGUAGE sql STABLE AS $$
    SELECT coalesce(FN_GETENDEKS(extract(year FROM TARIH)::integer,
                                 extract(month FROM TARIH)::integer, 4)::numeric, 0)
$$;

-- The result of a monthly item: the item's quantity row for the payment
-- with every figure the pages and prints show. Kind-19 items give a second
-- row priced by the days of the month.
DROP FUNCTION IF EXISTS FN_FIYAT_FARKI_MADDE6_AYLIK_KALEMLERI(integer, integer[]);
DROP FUNCTION IF EXISTS SP_FIYAT_FARKI_MADDE6_AYLIK(integer, integer);
DROP FUNCTION IF EXISTS SP_FIYAT_FARKI_MADDE6_AYLIK_1(integer, integer);
DROP FUNCTION IF EXISTS SP_FIYAT_FARKI_MADDE6_AYLIK_2(integer, integer);
DROP FUNCTION IF EXISTS FN_MADDE6_AYLIK_GOVDE(integer, integer, boolean);
DROP FUNCTION IF EXISTS FN_MADDE6_AYLIK_FARKLARI(integer, integer[], boolean);
DROP TYPE IF EXISTS MADDE6_AYLIK_SONUC;
CREATE TYPE MADDE6_AYLIK_SONUC AS (
    SATIR integer,
    HAKEDIS_ID integer,
    DOSYA_POZ_ID integer,
    ACIKLAMA varchar(50),
    PERSONELTIP integer,
    BAZ_ASGARI_TUTAR numeric(24,8),
    GUN_ASGARI_TUTAR numeric(24,8),
    T_ASGARI_UCRET_F_ORAN numeric(24,8),
    G_ASGARI_UCRET_F_ORAN numeric(24,8),
    T_ASGARI_UCRETIN_FAZLASI numeric(24,8),
    G_ASGARI_UCRETIN_FAZLASI numeric(24,8),
    T_KISA_VADELI_S_PRIM numeric(24,8),
    T_ISVEREN_ISSIZLIK_PRIM numeric(24,8),
    T_MAL_YAS_OLUM_PRIM numeric(24,8),
    T_GENEL_SAGLIK_S_PRIM numeric(24,8),
    G_KISA_VADELI_S_PRIM numeric(24,8),
    G_ISVEREN_ISSIZLIK_PRIM numeric(24,8),
    G_MAL_YAS_OLUM_PRIM numeric(24,8),
    G_GENEL_SAGLIK_S_PRIM numeric(24,8),
    BAZ_ISVEREN_ORANI numeric(24,8),
    GUN_ISVEREN_ORANI numeric(24,8),
    T_PRIMORAN_TOP numeric(24,8),
    G_PRIMORAN_TOP numeric(24,8),
    YEMBEDEL numeric(24,8),
    YEMEK_GUN_SAYISI numeric(24,8),
    T_YEMEK_TUTARI numeric(24,8),
    G_YEMEK_TUTARI numeric(24,8),
    T_YOL_TUTARI numeric(24,8),
    G_YOL_TUTARI numeric(24,8),
    T_YEMISTISNA numeric(24,8),
    G_YEMISTISNA numeric(24,8),
    T_YEMEKUCRET numeric(24,8),
    G_YEMEKUCRET numeric(24,8),
    T_PRIME_ESAS_TOPLAM_KAZANC numeric(24,8),
    G_PRIME_ESAS_TOPLAM_KAZANC numeric(24,8),
    T_PRIME_ESAS_KAZANC numeric(24,8),
    G_PRIME_ESAS_KAZANC numeric(24,8),
    T_ARATOPLAM numeric(24,8),
    G_ARATOPLAM numeric(24,8),
    T_H numeric(24,8),
    G_H numeric(24,8),
    T_KISA_VADELI_TUTAR numeric(24,8),
    T_ISSIZLIK_TUTAR numeric(24,8),
    T_MAL_YAS_OLUM_TUTAR numeric(24,8),
    T_GENEL_SAGLIK_TUTAR numeric(24,8),
    T_ISSIZLIK_ALT_SINIR_TUTAR numeric(24,8),
    T_SGK_PRIM_TOPLAM numeric(24,8),
    G_KISA_VADELI_TUTAR numeric(24,8),
    G_ISSIZLIK_TUTAR numeric(24,8),
    G_MAL_YAS_OLUM_TUTAR numeric(24,8),
    G_GENEL_SAGLIK_TUTAR numeric(24,8),
    G_ISSIZLIK_ALT_SINIR_TUTAR numeric(24,8),
    G_SGK_PRIM_TOPLAM numeric(24,8),
    BAZ_BRUT_MALIYET numeric(24,8),
    GUN_BRUT_MALIYET numeric(24,8),
    BIRIMFIY numeric(24,8),
    GUNLUKFIY numeric(24,8),
    T_YI_TOPLAM numeric(24,8),
    G_YI_TOPLAM numeric(24,8),
    GUNLUK_ISTISNA_TUTARI numeric(24,8),
    YEMEK_ISTISNA_TOPLAM numeric(24,8),
    EMEKLI_PRIM_ORANI numeric(24,8),
    EMEKLI_KESINTISI numeric(24,8),
    EMEKLI_KESINTI_SAYI numeric(24,8),
    EMEKLI_EKSIK_KESINTI_SAYI numeric(24,8),
    EMEKLI_A numeric(24,8),
    EMEKLI_B numeric(24,8),
    TOPLAM_EMEKLI_KESINTI numeric(24,8),
    AYIN_GUN_SAYISI integer,
    YEMEK_GUN numeric(24,8),
    BUHAKYEMGUN numeric(24,8),
    KESINTIORANI numeric(24,8),
    EKSIKGUN numeric(24,8),
    ISTISNAYA_ESAS_GUN numeric(24,8),
    FFKESINTI_GUN numeric(24,8),
    KESINTI_TUTARI numeric(24,8),
    FIYAT_FARKI_PER_SAYISI numeric(24,8),
    MADDE6POZ numeric(24,8),
    DONEMSEL_FARK numeric(24,8),
    TOPLAM_FIYAT_FARKI numeric(24,8));

CREATE OR REPLACE FUNCTION SP_FIYAT_FARKI_MADDE6_AYLIK(HAKEDIS_ID integer, DOSYA_POZ_ID integer)
RETURNS SETOF MADDE6_AYLIK_SONUC
LANGUAGE plpgsql AS $$
BEGIN
    RETURN QUERY EXECUTE format('SELECT * FROM %I($1, $2)',
        FN_PROC_TAKIP_GOVDE('SP_FIYAT_FARKI_MADDE6_AYLIK',
                            FN_FF_HIZMET_ANAHTAR_TARIHI(SP_FIYAT_FARKI_MADDE6_AYLIK.HAKEDIS_ID)))
        USING HAKEDIS_ID, DOSYA_POZ_ID;
END;
$$;

-- A payment's monthly items in the order given through the body the router
-- runs for the payment, looked up once: its set form where it has one, else
-- the body item by item in one statement. An item's rows keep their order
-- (SATIR); an item without a quantity row gives none.
CREATE OR REPLACE FUNCTION FN_FIYAT_FARKI_MADDE6_AYLIK_KALEMLERI(HAKEDIS_ID integer,
                                                                 DOSYA_POZ_IDLERI integer[])
RETURNS SETOF MADDE6_AYLIK_SONUC
LANGUAGE plpgsql
-- A thousand calls of a body estimated at a thousand rows each would compile
-- the statement; its work is the bodies'.
SET jit = off AS $$
DECLARE
    govde name := FN_PROC_TAKIP_GOVDE('SP_FIYAT_FARKI_MADDE6_AYLIK',
                                      FN_FF_HIZMET_ANAHTAR_TARIHI($1));
BEGIN
    IF govde = 'sp_fiyat_farki_madde6_aylik_1' THEN
        RETURN QUERY SELECT * FROM FN_MADDE6_AYLIK_FARKLARI($1, $2, false);
    ELSE
        RETURN QUERY EXECUTE format(
            'SELECT r.* FROM unnest($2) WITH ORDINALITY k (DOSYA_POZ_ID, SIRA) '
            'CROSS JOIN LATERAL %I($1, k.DOSYA_POZ_ID) r ORDER BY k.SIRA, r.SATIR', govde)
            USING HAKEDIS_ID, DOSYA_POZ_IDLERI;
    END IF;
END;
$$;

-- The daily fee of a help kind (1 meal, 2 transport) for a month from the
-- periodic fee rows: the item's own rows (screen kind 3) or the file's
-- (screen kind 1); NULL when there is none.
CREATE OR REPLACE FUNCTION FN_DONEMSEL_BEDEL(
    DOSYA_ID integer, DOSYA_POZ_ID integer, YARDIM_TIP integer, TARIH timestamp(3))
RETURNS numeric(24,8)
LANGUAGE sql STABLE AS $$
    SELECT (ARRAY[d.M1, d.M2, d.M3, d.M4, d.M5, d.M6, d.M7, d.M8, d.M9, d.M10, d.M11, d.M12])
               [extract(month FROM TARIH)::integer]
    FROM DONEMSEL_YEMEK_YOL d
    WHERE d.YARDIM_TIP = FN_DONEMSEL_BEDEL.YARDIM_TIP
      AND d.YIL = extract(year FROM TARIH)
      AND CASE WHEN FN_DONEMSEL_BEDEL.DOSYA_POZ_ID IS NULL
               THEN d.EKRAN_TIP = 1 AND d.DOSYA_ID = FN_DONEMSEL_BEDEL.DOSYA_ID
               ELSE d.EKRAN_TIP = 3 AND d.DOSYA_POZ_ID = FN_DONEMSEL_BEDEL.DOSYA_POZ_ID END
    ORDER BY d.ID
    LIMIT 1
$$;

-- The untaxed meal amount of one meal day: up to 2024 a share of the daily
-- minimum wage (6 % without a rate row), from 2025 a daily amount
-- (DEFAULT_TUTAR without an amount row). It depends on the date alone, so a
-- page's items read it once.
CREATE OR REPLACE FUNCTION FN_MADDE6_GUNLUK_YEMEK_ISTISNASI(
    TARIH timestamp(3), ASGARI_UCRET numeric, DEFAULT_TUTAR numeric)
RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT CASE
        WHEN extract(year FROM TARIH) <= 2024 THEN
            round(round(ASGARI_UCRET / 30, 2)
                  * coalesce((SELECT o.ORAN FROM BORDRO_YEMEK_ISTISNASI_ORAN o
                              WHERE TARIH BETWEEN o.BASTARIH AND o.BITTARIH
                              ORDER BY o.BASTARIH DESC LIMIT 1), 6) / 100, 2)
        ELSE
            coalesce((SELECT t.TUTAR FROM BORDRO_YEMEK_ISTISNASI_TUTAR t
                      WHERE TARIH BETWEEN t.BASTARIH AND t.BITTARIH
                      ORDER BY t.BASTARIH DESC LIMIT 1), DEFAULT_TUTAR)
    END
$$;

-- The untaxed meal amount of a month for a number of meal days at the daily
-- amount above.
CREATE OR REPLACE FUNCTION FN_MADDE6_YEMEK_ISTISNASI_TUTARI(GUNLUK numeric, GUN numeric)
RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN coalesce(GUN, 0) = 0 THEN 0 ELSE round(GUNLUK * GUN, 2) END
$$;

CREATE OR REPLACE FUNCTION FN_MADDE6_YEMEK_ISTISNASI(
    TARIH timestamp(3), ASGARI_UCRET numeric, GUN numeric, DEFAULT_TUTAR numeric)
RETURNS numeric(24,8)
LANGUAGE sql STABLE AS $$
    SELECT FN_MADDE6_YEMEK_ISTISNASI_TUTARI(
        CASE WHEN coalesce(GUN, 0) <> 0
             THEN FN_MADDE6_GUNLUK_YEMEK_ISTISNASI(TARIH, ASGARI_UCRET, DEFAULT_TUTAR) END,
        GUN)
$$;

-- The periodic meal and transport difference of a payment's items, each item
-- once: the rise of the daily fee from the work start to the payment month,
-- over the days of the item's timesheet. The items' rows are rewritten for an
-- open payment; a closed one keeps what it stored. Beside the difference each
-- item gives the four fees it read (meal and transport at the work start and
-- at the payment month; 0 where there is none). The file's fees are read
-- once; an item that bases its fees on itself reads its own.
CREATE OR REPLACE FUNCTION FN_MADDE6_DONEMSEL_FARKLARI(HAKEDIS_ID integer,
                                                       DOSYA_POZ_IDLERI integer[])
RETURNS TABLE (DOSYA_POZ_ID integer, BAZ_YEM numeric(24,8), BAZ_YOL numeric(24,8),
               GUN_YEM numeric(24,8), GUN_YOL numeric(24,8), FARK numeric(24,8))
LANGUAGE plpgsql
SET plan_cache_mode = force_generic_plan
SET jit = off AS $$
DECLARE
    h record;
    f record;
    kapali boolean := FN_HAKEDIS_KAPALI($1);
    dosya_bedelleri numeric(24,8)[];
BEGIN
    SELECT hh.HAKEDIS_ID, hh.DOSYA_ID, hh.BAS_TARIHI INTO h
    FROM DOSYA_HAKEDIS hh WHERE hh.HAKEDIS_ID = $1;
    IF NOT FOUND THEN
        RETURN;
    END IF;
    SELECT ff.DOSYA_ID, ff.ISE_BASLAMA_TARIHI, ff.YEMYOLPOZBAZVARMI INTO f
    FROM DOSYA ff WHERE ff.DOSYA_ID = h.DOSYA_ID;
    dosya_bedelleri := ARRAY[coalesce(FN_DONEMSEL_BEDEL(f.DOSYA_ID, NULL, 1, f.ISE_BASLAMA_TARIHI), 0),
                             coalesce(FN_DONEMSEL_BEDEL(f.DOSYA_ID, NULL, 2, f.ISE_BASLAMA_TARIHI), 0),
                             coalesce(FN_DONEMSEL_BEDEL(f.DOSYA_ID, NULL, 1, h.BAS_TARIHI), 0),
                             coalesce(FN_DONEMSEL_BEDEL(f.DOSYA_ID, NULL, 2, h.BAS_TARIHI), 0)];
    RETURN QUERY
    WITH kalem AS MATERIALIZED (
        SELECT DISTINCT ON (p.DOSYA_POZ_ID) p.DOSYA_POZ_ID AS POZ, k.SIRA,
               CASE WHEN coalesce(p.YEMEK_GUN_SAYISI, 0) > 0 AND p.PUANTAJ_CETVEL_ID = 1
                         AND f.YEMYOLPOZBAZVARMI = 1 THEN p.DOSYA_POZ_ID END AS POZDAN
        FROM unnest($2) WITH ORDINALITY AS k (ID, SIRA)
        JOIN DOSYA_POZ p ON p.DOSYA_POZ_ID = k.ID
        ORDER BY p.DOSYA_POZ_ID, k.SIRA),
    puantaj AS MATERIALIZED (
        SELECT t.DOSYA_POZ_ID AS POZ, sum(t.YEMEK) AS YEMEK, sum(t.YOL) AS YOL
        FROM PUANTAJ_1 t
        WHERE t.HAKEDIS_ID = h.HAKEDIS_ID AND t.DOSYA_POZ_ID = ANY ($2)
        GROUP BY t.DOSYA_POZ_ID),
    bedel AS MATERIALIZED (
        SELECT k.POZ, k.SIRA, b.*,
               coalesce(t.YEMEK, 0)::numeric(24,8) AS YEMEK,
               coalesce(t.YOL, 0)::numeric(24,8) AS YOL
        FROM kalem k
        CROSS JOIN LATERAL (
            SELECT b0[1] AS BAZ_YEM, b0[2] AS BAZ_YOL, b0[3] AS GUN_YEM, b0[4] AS GUN_YOL
            FROM (SELECT CASE WHEN k.POZDAN IS NULL THEN dosya_bedelleri ELSE ARRAY[
                      coalesce(FN_DONEMSEL_BEDEL(f.DOSYA_ID, k.POZDAN, 1, f.ISE_BASLAMA_TARIHI), 0),
                      coalesce(FN_DONEMSEL_BEDEL(f.DOSYA_ID, k.POZDAN, 2, f.ISE_BASLAMA_TARIHI), 0),
                      coalesce(FN_DONEMSEL_BEDEL(f.DOSYA_ID, k.POZDAN, 1, h.BAS_TARIHI), 0),
                      coalesce(FN_DONEMSEL_BEDEL(f.DOSYA_ID, k.POZDAN, 2, h.BAS_TARIHI), 0)]
                      END::numeric(24,8)[] AS b0
                  OFFSET 0) b1) b
        LEFT JOIN puantaj t ON t.POZ = k.POZ),
    -- A help kind counts where both its fees are above 0.
    satir AS (
        SELECT b.POZ, b.SIRA, y.TIP, y.BAZ, y.GUN, y.MIKTAR
        FROM bedel b
        CROSS JOIN LATERAL (VALUES (1, b.BAZ_YEM, b.GUN_YEM, b.YEMEK),
                                   (2, b.BAZ_YOL, b.GUN_YOL, b.YOL)) AS y (TIP, BAZ, GUN, MIKTAR)
        WHERE y.GUN > 0 AND y.BAZ > 0),
    silinen AS (
        DELETE FROM DONEMSELYEMEKYOLFF d
        USING kalem k
        WHERE NOT kapali AND d.HAKEDIS_ID = h.HAKEDIS_ID AND d.DOSYA_POZ_ID = k.POZ),
    yazilan AS (
        INSERT INTO DONEMSELYEMEKYOLFF (DOSYA_ID, HAKEDIS_ID, DOSYA_POZ_ID, YARDIM_TIP, GUNCELBF,
                                        TEMELBF, FIYAT_FARKI, MIKTAR, TOPLAM_TUTAR)
        SELECT f.DOSYA_ID, h.HAKEDIS_ID, s.POZ, s.TIP, s.GUN, s.BAZ, s.GUN - s.BAZ, s.MIKTAR,
               (s.GUN - s.BAZ) * s.MIKTAR
        FROM satir s
        WHERE NOT kapali
        ORDER BY s.SIRA, s.TIP)
    SELECT b.POZ, b.BAZ_YEM, b.BAZ_YOL, b.GUN_YEM, b.GUN_YOL,
           (CASE WHEN b.GUN_YEM > 0 AND b.BAZ_YEM > 0
                 THEN round((b.GUN_YEM - b.BAZ_YEM) * b.YEMEK, 2) ELSE 0 END
            + CASE WHEN b.GUN_YOL > 0 AND b.BAZ_YOL > 0
                   THEN round((b.GUN_YOL - b.BAZ_YOL) * b.YOL, 2) ELSE 0 END)::numeric(24,8)
    FROM bedel b
    ORDER BY b.SIRA;
END;
$$;

-- One item's periodic meal and transport difference (0 for a missing payment
-- or item).
CREATE OR REPLACE FUNCTION SP_FFMADDE6_DONEMSELYEMEKYOLFF(HAKEDIS_ID integer, DOSYA_POZ_ID integer)
RETURNS numeric(24,8)
LANGUAGE sql AS $$
    SELECT coalesce((SELECT d.FARK FROM FN_MADDE6_DONEMSEL_FARKLARI($1, ARRAY[$2]) d), 0)
$$;

-- The meal of disabled staff that bears premiums on the pensioner tab: the
-- part above the exemption; a meal the exemption covers exactly counts whole.
CREATE OR REPLACE FUNCTION FN_MADDE6_NET_YEMEK(YEMEK numeric, ISTISNA numeric)
RETURNS numeric(24,8)
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN YEMEK > ISTISNA THEN YEMEK - ISTISNA
                WHEN YEMEK = ISTISNA THEN YEMEK
                ELSE 0 END
$$;

-- The monthly body: the employer's gross cost of one worker at the tender
-- month and at the payment month, their difference times the workers, less
-- the days to deduct, plus the periodic meal and transport difference. The
-- pensioner tab's form (EMEKLI_SEKMESI) keeps the item's own meal and
-- transport fees, takes the retired staff's April 2026 exemption and prices
-- disabled staff on the meal above the exemption.
--
-- The monthly items of a payment in the order given (an item without a
-- quantity row gives none, a kind-19 item a second row priced by the days of
-- the month): one statement over the items, the payment's minimum wages and
-- pensioner rate read once (as plpgsql assignments, which keep their
-- functions' plans), each figure kept at numeric(24,8) where the item's result
-- row or the body's figures keep it. Each step is fenced (OFFSET 0), so that a
-- later figure reads an earlier one instead of computing it again; the
-- periodic meal and transport difference writes the item's rows once.
CREATE FUNCTION FN_MADDE6_AYLIK_FARKLARI(HAKEDIS_ID integer, DOSYA_POZ_IDLERI integer[],
                                         EMEKLI_SEKMESI boolean)
RETURNS SETOF MADDE6_AYLIK_SONUC
LANGUAGE plpgsql
SET plan_cache_mode = force_generic_plan
SET jit = off AS $$
DECLARE
    h record;
    f record;
    a_baz numeric(24,8);
    a_gun numeric(24,8);
    emekli_oran numeric(24,8);
    nisan_ayi boolean;
    ayin_gunu integer;
    t_istisna numeric;
    g_istisna numeric;
BEGIN
    SELECT hh.HAKEDIS_ID, hh.DOSYA_ID, hh.BAS_TARIHI, hh.BIT_TARIHI INTO h
    FROM DOSYA_HAKEDIS hh WHERE hh.HAKEDIS_ID = FN_MADDE6_AYLIK_FARKLARI.HAKEDIS_ID;
    IF NOT FOUND THEN
        RETURN;
    END IF;
    SELECT ff.DOSYA_ID, ff.YEMEK_GUN_SAYISI, ff.ISE_BASLAMA_TARIHI, ff.IHALE_TARIHI,
           ff.YEMYOLPOZBAZVARMI, ff.FIYAT_FARKI_MADDE INTO f
    FROM DOSYA ff WHERE ff.DOSYA_ID = h.DOSYA_ID;
    emekli_oran := FN_GET_BORDRO_SG_PRIM_ORANLARI(h.BAS_TARIHI, 1, 6, 0, NULL);
    a_baz := FN_MADDE6_ASGARI_UCRET(f.IHALE_TARIHI);
    a_gun := FN_MADDE6_ASGARI_UCRET(h.BAS_TARIHI);
    -- One meal day's untaxed amount on each side.
    t_istisna := FN_MADDE6_GUNLUK_YEMEK_ISTISNASI(f.IHALE_TARIHI, a_baz, 255);
    g_istisna := FN_MADDE6_GUNLUK_YEMEK_ISTISNASI(h.BIT_TARIHI, a_gun, 255);
    nisan_ayi := coalesce(date_trunc('month', h.BIT_TARIHI) = timestamp '2026-04-01', false);
    ayin_gunu := extract(day FROM date_trunc('month', h.BAS_TARIHI)
                                  + interval '1 month - 1 day')::integer;
    RETURN QUERY
    -- The days to deduct that each given item's first missing-days sub-item
    -- ("/1") holds, read for all of them at once: the sub-items by their
    -- parents' index first (joined with the quantity rows in one statement,
    -- the plan walked every item of the database in key order).
    WITH alt_kalemler AS MATERIALIZED (
        SELECT sp.POZ_ID, sp.DOSYA_POZ_ID FROM DOSYA_POZ sp
        WHERE sp.POZ_ID = ANY ($2) AND sp.ALT_KALEM_TIP = 1),
    eksik_gunler AS MATERIALIZED (
        SELECT DISTINCT ON (sp.POZ_ID) sp.POZ_ID, sm.MIKTAR::numeric AS MIKTAR
        FROM alt_kalemler sp
        JOIN HAKEDIS_METRAJ sm ON sm.HAKEDIS_ID = h.HAKEDIS_ID
                              AND sm.DOSYA_POZ_ID = sp.DOSYA_POZ_ID
        ORDER BY sp.POZ_ID, sp.DOSYA_POZ_ID),
    -- 13. Periodic meal and transport difference over the timesheet's days,
    -- written once for each item with a quantity row, as each item's own pass
    -- writes it, with the periodic fees that step 2 reads.
    donemsel AS MATERIALIZED (
        SELECT * FROM FN_MADDE6_DONEMSEL_FARKLARI(
            h.HAKEDIS_ID, ARRAY(SELECT mm.DOSYA_POZ_ID FROM HAKEDIS_METRAJ mm
                                WHERE mm.HAKEDIS_ID = h.HAKEDIS_ID
                                  AND mm.DOSYA_POZ_ID = ANY ($2)))),
    -- 1. Inputs: each item's own counts, and what its unit figures depend on.
    -- Items with equal unit inputs share a group (GRUP), whose figures are
    -- computed once; every input is held at a fixed scale (or as read), so
    -- equal inputs give equal figures.
    kalem AS MATERIALIZED (
        SELECT kk.*,
               (coalesce(f.YEMEK_GUN_SAYISI, 0) * coalesce(kk.ISCISAY, 0))::numeric(24,8)
                   AS YEMUCGUN,
               dense_rank() OVER (
                   ORDER BY kk.TIP, kk.YEMEK_GUN_SAYISI, kk.YEMBEDEL0, kk.YOLBEDEL,
                            kk.YOL_GUN_SAYISI, kk.AYIN_GUN_SAYISI, kk.T_F, kk.G_F, kk.T_KISA,
                            kk.T_ISSIZLIK, kk.T_MYO, kk.T_GSS, kk.G_KISA, kk.G_ISSIZLIK, kk.G_MYO,
                            kk.G_GSS, kk.T_SSK, kk.G_SSK, kk.BAZ_YEM, kk.BAZ_YOL, kk.GUN_YEM,
                            kk.GUN_YOL, kk.N26_VAR, kk.ISTISNA1, kk.GUN1, kk.ISTISNA2, kk.GUN2)
                   AS GRUP
        FROM (
            SELECT k.SIRA, p.DOSYA_POZ_ID, p.PUANTAJ_CETVEL_ID = 19 AS IKINCI_SATIR,
                   coalesce(m.MIKTAR_MADDE6, m.MIKTAR::numeric)::numeric(24,8) AS ISCISAY,
                   (CASE WHEN m.FFKESINTI_GUN_FLG = 1
                         THEN round(abs(coalesce(m.FFKESINTI_GUN, 0)), 2)
                         ELSE round(abs(coalesce(ag.MIKTAR, 0)), 2)
                    END)::numeric(24,8) AS KESINTI_GUN,
                   m.YEMEK_GUN AS M_YEMEK_GUN, m.EKSIK_GUN AS M_EKSIK_GUN,
                   m.ISTISNAYA_ESAS_GUN AS M_ISTISNAYA_ESAS_GUN,
                   dm.FARK::numeric(24,8) AS DONEMSEL,
                   coalesce(p.PERSONELTIP, 0) AS TIP,
                   coalesce(p.YEMEK_GUN_SAYISI, 0)::numeric(24,8) AS YEMEK_GUN_SAYISI,
                   coalesce(p.YEMBEDEL, 0)::numeric(24,8) AS YEMBEDEL0,
                   coalesce(p.YOLBEDEL, 0)::numeric(24,8) AS YOLBEDEL,
                   coalesce(p.YOL_GUN_SAYISI, 0)::numeric(24,8) AS YOL_GUN_SAYISI,
                   CASE WHEN p.GUNLUK_UCRET_KESINTI_YONTEMI = 1 THEN 30
                        ELSE ayin_gunu END AS AYIN_GUN_SAYISI,
                   -- The rates as read (double precision); a group converts
                   -- them once.
                   coalesce(o.T_ASGARI_UCRET_F_ORAN, 0) AS T_F,
                   coalesce(o.G_ASGARI_UCRET_F_ORAN, 0) AS G_F,
                   coalesce(o.T_KISA_VADELI_S_PRIM, 0) AS T_KISA,
                   coalesce(o.T_ISVEREN_ISSIZLIK_PRIM, 0) AS T_ISSIZLIK,
                   coalesce(o.T_MAL_YAS_OLUM_PRIM, 0) AS T_MYO,
                   coalesce(o.T_GENEL_SAGLIK_S_PRIM, 0) AS T_GSS,
                   coalesce(o.G_KISA_VADELI_S_PRIM, 0) AS G_KISA,
                   coalesce(o.G_ISVEREN_ISSIZLIK_PRIM, 0) AS G_ISSIZLIK,
                   coalesce(o.G_MAL_YAS_OLUM_PRIM, 0) AS G_MYO,
                   coalesce(o.G_GENEL_SAGLIK_S_PRIM, 0) AS G_GSS,
                   coalesce(o.T_SSK_ISVEREN_ORANI, 0) AS T_SSK,
                   coalesce(o.G_SSK_ISVEREN_ORANI, 0) AS G_SSK,
                   -- 2. The pensioner tab keeps the item's own fees.
                   CASE WHEN EMEKLI_SEKMESI THEN 0 ELSE dm.BAZ_YEM END::numeric(24,8) AS BAZ_YEM,
                   CASE WHEN EMEKLI_SEKMESI THEN 0 ELSE dm.BAZ_YOL END::numeric(24,8) AS BAZ_YOL,
                   CASE WHEN EMEKLI_SEKMESI THEN 0 ELSE dm.GUN_YEM END::numeric(24,8) AS GUN_YEM,
                   CASE WHEN EMEKLI_SEKMESI THEN 0 ELSE dm.GUN_YOL END::numeric(24,8) AS GUN_YOL,
                   n26.VAR AS N26_VAR, n26.ISTISNA1, n26.GUN1, n26.ISTISNA2, n26.GUN2
            FROM unnest($2) WITH ORDINALITY AS k (DOSYA_POZ_ID, SIRA)
            JOIN DOSYA_POZ p ON p.DOSYA_POZ_ID = k.DOSYA_POZ_ID
            JOIN HAKEDIS_METRAJ m ON m.HAKEDIS_ID = h.HAKEDIS_ID
                                 AND m.DOSYA_POZ_ID = k.DOSYA_POZ_ID
            JOIN donemsel dm ON dm.DOSYA_POZ_ID = p.DOSYA_POZ_ID
            LEFT JOIN eksik_gunler ag ON ag.POZ_ID = p.DOSYA_POZ_ID
            LEFT JOIN LATERAL (
                SELECT oo.* FROM POZ_GUNCEL_ISVEREN_ORANI oo
                WHERE oo.DOSYA_ID = h.DOSYA_ID AND oo.HAKEDIS_ID = h.HAKEDIS_ID
                  AND oo.DOSYA_POZ_ID = p.DOSYA_POZ_ID
                LIMIT 1) o ON true
            -- The item's April 2026 exemption split.
            LEFT JOIN LATERAL (
                SELECT true AS VAR, n.ISTISNA1, n.GUN1, n.ISTISNA2, n.GUN2
                FROM NISAN2026YI n
                WHERE nisan_ayi AND n.HAKEDIS_ID = h.HAKEDIS_ID
                  AND n.POZ_ID = p.DOSYA_POZ_ID
                  AND n.EMEKLI = CASE WHEN EMEKLI_SEKMESI THEN 1 ELSE 0 END
                ORDER BY n.ID LIMIT 1) n26 ON true) kk),
    -- The unit figures of each group.
    birim AS MATERIALIZED (
        SELECT u.GRUP, i.*, r.*, b.*, t.*, y.*, c.*, g.*, e.*, uu.*
        FROM (SELECT DISTINCT ON (kl.GRUP) kl.* FROM kalem kl ORDER BY kl.GRUP) u
        CROSS JOIN LATERAL (
            SELECT u.TIP, u.YEMEK_GUN_SAYISI, u.YEMBEDEL0, u.YOLBEDEL, u.AYIN_GUN_SAYISI,
                   u.T_F::numeric::numeric(24,8) AS T_F, u.G_F::numeric::numeric(24,8) AS G_F,
                   u.T_KISA::numeric::numeric(24,8) AS T_KISA,
                   u.T_ISSIZLIK::numeric::numeric(24,8) AS T_ISSIZLIK,
                   u.T_MYO::numeric::numeric(24,8) AS T_MYO,
                   u.T_GSS::numeric::numeric(24,8) AS T_GSS,
                   u.G_KISA::numeric::numeric(24,8) AS G_KISA,
                   u.G_ISSIZLIK::numeric::numeric(24,8) AS G_ISSIZLIK,
                   u.G_MYO::numeric::numeric(24,8) AS G_MYO,
                   u.G_GSS::numeric::numeric(24,8) AS G_GSS,
                   u.T_SSK::numeric::numeric(24,8) AS T_SSK,
                   u.G_SSK::numeric::numeric(24,8) AS G_SSK,
                   (u.YEMBEDEL0 * u.YEMEK_GUN_SAYISI)::numeric(24,8) AS T_YEMEK0,
                   (u.YOLBEDEL * u.YOL_GUN_SAYISI)::numeric(24,8) AS T_YOL0
            OFFSET 0) i
        -- 2. Periodic fees replace the item's when they are above 0; the base
        -- transport fee counts the meal days.
        CROSS JOIN LATERAL (
            SELECT CASE WHEN r0.BAZ_YEM > 0 THEN r0.BAZ_YEM ELSE i.YEMBEDEL0 END AS YEMBEDEL,
                   r0.*
            FROM (SELECT u.BAZ_YEM, u.BAZ_YOL, u.GUN_YEM, u.GUN_YOL OFFSET 0) r0
            OFFSET 0) r
        CROSS JOIN LATERAL (
            SELECT b0.*,
                   (CASE WHEN r.GUN_YEM > 0 THEN r.GUN_YEM * i.YEMEK_GUN_SAYISI
                         ELSE b0.T_YEMEK END)::numeric(24,8) AS G_YEMEK,
                   (CASE WHEN r.GUN_YOL > 0 THEN r.GUN_YOL * i.YEMEK_GUN_SAYISI
                         ELSE b0.T_YOL END)::numeric(24,8) AS G_YOL
            FROM (SELECT CASE WHEN r.BAZ_YEM > 0
                              THEN (r.BAZ_YEM * i.YEMEK_GUN_SAYISI)::numeric(24,8)
                              ELSE i.T_YEMEK0 END AS T_YEMEK,
                         CASE WHEN r.BAZ_YOL > 0
                              THEN (r.BAZ_YOL * i.YEMEK_GUN_SAYISI)::numeric(24,8)
                              ELSE i.T_YOL0 END AS T_YOL
                  OFFSET 0) b0
            OFFSET 0) b
        -- 3. to 6. The April 2026 split, the raised minimum wages and the meal
        -- exemption, at most the meal of its side.
        CROSS JOIN LATERAL (
            SELECT t0.T_FAZLASI, t0.G_FAZLASI,
                   least(t0.T_VERGI, b.T_YEMEK)::numeric(24,8) AS T_YEMISTISNA,
                   least(t0.G_VERGI, b.G_YEMEK)::numeric(24,8) AS G_YEMISTISNA
            FROM (SELECT round(a_baz + a_baz * i.T_F / 100, 2)::numeric(24,8) AS T_FAZLASI,
                         round(a_gun + a_gun * i.G_F / 100, 2)::numeric(24,8) AS G_FAZLASI,
                         FN_MADDE6_YEMEK_ISTISNASI_TUTARI(t_istisna, i.YEMEK_GUN_SAYISI)
                             ::numeric(24,8) AS T_VERGI,
                         (CASE WHEN n26.VAR
                               THEN CASE WHEN i.YEMEK_GUN_SAYISI = 0 THEN 0
                                         ELSE n26.ISTISNA1 * n26.GUN1 + n26.ISTISNA2 * n26.GUN2 END
                               ELSE FN_MADDE6_YEMEK_ISTISNASI_TUTARI(g_istisna, i.YEMEK_GUN_SAYISI)
                          END)::numeric(24,8) AS G_VERGI
                  FROM (SELECT u.N26_VAR AS VAR, u.ISTISNA1, u.GUN1, u.ISTISNA2, u.GUN2) n26
                  OFFSET 0) t0
            OFFSET 0) t
        -- 7. Premium bases.
        CROSS JOIN LATERAL (
            SELECT y0.*,
                   (y0.T_PETK - a_baz)::numeric(24,8) AS T_PEK,
                   (y0.G_PETK - a_gun)::numeric(24,8) AS G_PEK
            FROM (SELECT (CASE WHEN i.TIP = 1 AND EMEKLI_SEKMESI
                               THEN t.T_FAZLASI + FN_MADDE6_NET_YEMEK(b.T_YEMEK, t.T_YEMISTISNA) + b.T_YOL
                               WHEN i.TIP = 1
                               THEN t.T_FAZLASI + greatest(0, b.T_YEMEK - t.T_YEMISTISNA) + b.T_YOL
                               ELSE t.T_FAZLASI + b.T_YEMEK + b.T_YOL - t.T_YEMISTISNA
                          END)::numeric(24,8) AS T_PETK,
                         (CASE WHEN i.TIP = 1 AND EMEKLI_SEKMESI
                               THEN t.G_FAZLASI + FN_MADDE6_NET_YEMEK(b.G_YEMEK, t.G_YEMISTISNA) + b.G_YOL
                               WHEN i.TIP = 1
                               THEN t.G_FAZLASI + greatest(0, b.G_YEMEK - t.G_YEMISTISNA) + b.G_YOL
                               ELSE t.G_FAZLASI + b.G_YEMEK + b.G_YOL - t.G_YEMISTISNA
                          END)::numeric(24,8) AS G_PETK
                  OFFSET 0) y0
            OFFSET 0) y
        -- 8. Meal wage, subtotals and the premium-bearing wage.
        CROSS JOIN LATERAL (
            SELECT c0.*,
                   round(t.T_FAZLASI + b.T_YOL + c0.T_YEMEKUCRET, 2)::numeric(24,8) AS T_H,
                   round(t.G_FAZLASI + b.G_YOL + c0.G_YEMEKUCRET, 2)::numeric(24,8) AS G_H
            FROM (SELECT greatest(0, round(b.T_YEMEK - t.T_YEMISTISNA, 2))::numeric(24,8)
                             AS T_YEMEKUCRET,
                         greatest(0, round(b.G_YEMEK - t.G_YEMISTISNA, 2))::numeric(24,8)
                             AS G_YEMEKUCRET,
                         round(t.T_FAZLASI + b.T_YOL + b.T_YEMEK, 2)::numeric(24,8) AS T_ARATOPLAM,
                         round(t.G_FAZLASI + b.G_YOL + b.G_YEMEK, 2)::numeric(24,8) AS G_ARATOPLAM
                  OFFSET 0) c0
            OFFSET 0) c
        -- 9. Premium amounts: disabled staff pay on the part above the minimum
        -- wage and the unemployment share on the minimum wage itself.
        CROSS JOIN LATERAL (
            SELECT g0.*,
                   (g0.T_IAS + g0.T_KV + g0.T_IS + g0.T_MYO_T + g0.T_GSS_T)::numeric(24,8) AS T_SGK,
                   (g0.G_IAS + g0.G_KV + g0.G_IS + g0.G_MYO_T + g0.G_GSS_T)::numeric(24,8) AS G_SGK,
                   round(i.T_KISA + i.T_ISSIZLIK + i.T_MYO + i.T_GSS, 2)::numeric(24,8)
                       AS T_PRIMORAN_TOP,
                   round(i.G_KISA + i.G_ISSIZLIK + i.G_MYO + i.G_GSS, 2)::numeric(24,8)
                       AS G_PRIMORAN_TOP
            FROM (SELECT round(w.T_ESAS * i.T_KISA / 100, 2)::numeric(24,8) AS T_KV,
                         round(w.T_ESAS * i.T_ISSIZLIK / 100, 2)::numeric(24,8) AS T_IS,
                         round(w.T_ESAS * i.T_MYO / 100, 2)::numeric(24,8) AS T_MYO_T,
                         round(w.T_ESAS * i.T_GSS / 100, 2)::numeric(24,8) AS T_GSS_T,
                         (CASE WHEN i.TIP = 1
                               THEN round(a_baz * CASE WHEN EMEKLI_SEKMESI THEN i.T_KISA
                                                       ELSE i.T_ISSIZLIK END / 100, 2)
                               ELSE 0 END)::numeric(24,8) AS T_IAS,
                         round(w.G_ESAS * i.G_KISA / 100, 2)::numeric(24,8) AS G_KV,
                         round(w.G_ESAS * i.G_ISSIZLIK / 100, 2)::numeric(24,8) AS G_IS,
                         round(w.G_ESAS * i.G_MYO / 100, 2)::numeric(24,8) AS G_MYO_T,
                         round(w.G_ESAS * i.G_GSS / 100, 2)::numeric(24,8) AS G_GSS_T,
                         (CASE WHEN i.TIP = 1
                               THEN round(a_gun * CASE WHEN EMEKLI_SEKMESI THEN i.G_KISA
                                                       ELSE i.G_ISSIZLIK END / 100, 2)
                               ELSE 0 END)::numeric(24,8) AS G_IAS
                  FROM (SELECT CASE WHEN i.TIP = 1 THEN y.T_PEK ELSE c.T_H END AS T_ESAS,
                               CASE WHEN i.TIP = 1 THEN y.G_PEK ELSE c.G_H END AS G_ESAS) w
                  OFFSET 0) g0
            OFFSET 0) g
        -- 10. Gross cost per staff kind and a retired worker's pensioner
        -- deduction.
        CROSS JOIN LATERAL (
            SELECT e0.*
            FROM (SELECT (CASE WHEN i.TIP = 0 THEN g.T_SGK + c.T_ARATOPLAM
                               WHEN i.TIP = 1 AND EMEKLI_SEKMESI
                               THEN t.T_YEMISTISNA + y.T_PETK + g.T_SGK
                               WHEN i.TIP = 1 THEN t.T_FAZLASI + b.T_YEMEK + b.T_YOL + g.T_SGK
                               ELSE c.T_ARATOPLAM + round(g.T_GSS_T + g.T_KV, 2)
                          END)::numeric(24,8) AS BAZ_BRUT,
                         (CASE WHEN i.TIP = 0 THEN g.G_SGK + c.G_ARATOPLAM
                               WHEN i.TIP = 1 AND EMEKLI_SEKMESI
                               THEN t.G_YEMISTISNA + y.G_PETK + g.G_SGK
                               WHEN i.TIP = 1 THEN t.G_FAZLASI + b.G_YEMEK + b.G_YOL + g.G_SGK
                               ELSE c.G_ARATOPLAM + round(g.G_GSS_T + g.G_KV, 2)
                          END)::numeric(24,8) AS GUN_BRUT,
                         (CASE WHEN i.TIP = 0 OR i.TIP = 1 THEN 0
                               ELSE round(c.G_H * coalesce(emekli_oran, FN_BORDRO_SG_PRIM_ORANI_GEREKLI(NULL, h.BAS_TARIHI)) / 100, 2)
                          END)::numeric(24,8) AS EMEKLI_KESINTISI
                  OFFSET 0) e0
            OFFSET 0) e
        -- 11. and 12. Unit difference and the premium difference of the meal
        -- exemption, shown only.
        CROSS JOIN LATERAL (
            SELECT u0.*, round(u0.BIRIMFIY / 30, 2)::numeric(24,8) AS GUNLUKFIY,
                   round(round(u0.T_YI - u0.G_YI, 2) / 30, 2)::numeric(24,8)
                       AS GUNLUK_ISTISNA_TUTARI
            FROM (SELECT (e.GUN_BRUT - e.BAZ_BRUT)::numeric(24,8) AS BIRIMFIY,
                         (CASE WHEN f.FIYAT_FARKI_MADDE IN (2, 3) AND i.TIP = 1
                               THEN round(t.T_YEMISTISNA * i.T_KISA / 100, 2)
                               ELSE round(round(t.T_YEMISTISNA * i.T_KISA / 100, 2)
                                          + round(t.T_YEMISTISNA * i.T_ISSIZLIK / 100, 2)
                                          + round(t.T_YEMISTISNA * i.T_MYO / 100, 2)
                                          + round(t.T_YEMISTISNA * i.T_GSS / 100, 2), 2)
                          END)::numeric(24,8) AS T_YI,
                         (CASE WHEN f.FIYAT_FARKI_MADDE IN (2, 3) AND i.TIP = 1
                               THEN round(t.G_YEMISTISNA * i.G_KISA / 100, 2)
                               ELSE round(round(t.G_YEMISTISNA * i.G_KISA / 100, 2)
                                          + round(t.G_YEMISTISNA * i.G_ISSIZLIK / 100, 2)
                                          + round(t.G_YEMISTISNA * i.G_MYO / 100, 2)
                                          + round(t.G_YEMISTISNA * i.G_GSS / 100, 2), 2)
                          END)::numeric(24,8) AS G_YI
                  OFFSET 0) u0
            OFFSET 0) uu
    )
    SELECT s.SATIR, h.HAKEDIS_ID, v.DOSYA_POZ_ID, 'Asgari Ücret Farkı'::varchar(50), v.TIP,
           a_baz, a_gun, v.T_F, v.G_F, v.T_FAZLASI, v.G_FAZLASI,
           v.T_KISA, v.T_ISSIZLIK, v.T_MYO, v.T_GSS, v.G_KISA, v.G_ISSIZLIK, v.G_MYO, v.G_GSS,
           v.T_SSK, v.G_SSK, v.T_PRIMORAN_TOP, v.G_PRIMORAN_TOP,
           v.YEMBEDEL, v.YEMEK_GUN_SAYISI, v.T_YEMEK, v.G_YEMEK, v.T_YOL, v.G_YOL,
           v.T_YEMISTISNA, v.G_YEMISTISNA, v.T_YEMEKUCRET, v.G_YEMEKUCRET,
           v.T_PETK, v.G_PETK, v.T_PEK, v.G_PEK, v.T_ARATOPLAM, v.G_ARATOPLAM, v.T_H, v.G_H,
           v.T_KV, v.T_IS, v.T_MYO_T, v.T_GSS_T, v.T_IAS, v.T_SGK,
           v.G_KV, v.G_IS, v.G_MYO_T, v.G_GSS_T, v.G_IAS, v.G_SGK,
           v.BAZ_BRUT, v.GUN_BRUT, v.BIRIMFIY,
           CASE WHEN s.SATIR = 1 THEN v.GUNLUKFIY
                ELSE round(v.BIRIMFIY / v.AYIN_GUN_SAYISI, 2)::numeric(24,8) END,
           v.T_YI, v.G_YI, v.GUNLUK_ISTISNA_TUTARI, 0::numeric(24,8),
           emekli_oran, v.EMEKLI_KESINTISI, v.EMEKLI_KESINTI_SAYI, v.KESINTI_GUN,
           v.EMEKLI_A, v.EMEKLI_B, v.TOPLAM_EMEKLI_KESINTI, v.AYIN_GUN_SAYISI,
           CASE WHEN s.SATIR = 1 THEN v.YEMEK_GUN ELSE 0::numeric(24,8) END,
           v.BUHAKYEMGUN, v.KESINTIORANI,
           CASE WHEN s.SATIR = 1 THEN v.EKSIKGUN ELSE 0::numeric(24,8) END,
           v.ISTISNAYA_ESAS_GUN,
           CASE WHEN s.SATIR = 1 THEN v.KESINTI_GUN ELSE 0::numeric(24,8) END,
           CASE WHEN s.SATIR = 1 THEN v.KESINTI_TUTARI ELSE 0::numeric(24,8) END,
           v.ISCISAY, v.MADDE6POZ, v.DONEMSEL,
           CASE WHEN s.SATIR = 1 THEN v.TOPLAM_FIYAT_FARKI
                ELSE round(v.BIRIMFIY * v.ISCISAY, 2)::numeric(24,8) END
    FROM (
        SELECT kl.SIRA, kl.DOSYA_POZ_ID, kl.IKINCI_SATIR, kl.ISCISAY, kl.KESINTI_GUN,
               kl.DONEMSEL, bi.*, ea.*, d.*, x.*
        FROM kalem kl
        JOIN birim bi ON bi.GRUP = kl.GRUP
        -- 10. The item's pensioner deduction.
        CROSS JOIN LATERAL (
            SELECT round(bi.EMEKLI_KESINTISI * coalesce(kl.ISCISAY, 0), 2)::numeric(24,8)
                       AS EMEKLI_A,
                   round(round(bi.EMEKLI_KESINTISI / 30, 2) * kl.KESINTI_GUN, 2)::numeric(24,8)
                       AS EMEKLI_B
            OFFSET 0) ea
        -- 14. The result row's figures.
        CROSS JOIN LATERAL (
            SELECT d0.*,
                   (d0.BUHAKYEMGUN / CASE WHEN kl.YEMUCGUN = 0 THEN 1 ELSE kl.YEMUCGUN END)::numeric(24,8)
                       AS KESINTIORANI,
                   (bi.GUNLUKFIY * kl.KESINTI_GUN)::numeric(24,8) AS KESINTI_TUTARI,
                   round(coalesce(kl.M_EKSIK_GUN, 0)::numeric)::numeric(24,8) AS EKSIKGUN,
                   kl.M_ISTISNAYA_ESAS_GUN::numeric(24,8) AS ISTISNAYA_ESAS_GUN,
                   (CASE WHEN kl.ISCISAY > 0 THEN round(bi.BIRIMFIY * kl.ISCISAY, 2)
                         END)::numeric(24,8) AS MADDE6POZ
            FROM (SELECT coalesce(kl.M_YEMEK_GUN, 0)::numeric(24,8) AS YEMEK_GUN,
                         (kl.YEMUCGUN - coalesce(kl.M_YEMEK_GUN, 0)::numeric(24,8))::numeric(24,8)
                             AS BUHAKYEMGUN
                  OFFSET 0) d0
            OFFSET 0) d
        CROSS JOIN LATERAL (
            SELECT (CASE WHEN kl.ISCISAY > 0 THEN d.MADDE6POZ - d.KESINTI_TUTARI + kl.DONEMSEL
                    END)::numeric(24,8) AS TOPLAM_FIYAT_FARKI,
                   coalesce(kl.ISCISAY, 0)::numeric(24,8) AS EMEKLI_KESINTI_SAYI,
                   round(ea.EMEKLI_A - ea.EMEKLI_B, 2)::numeric(24,8) AS TOPLAM_EMEKLI_KESINTI
            OFFSET 0) x
        OFFSET 0) v
    CROSS JOIN LATERAL (VALUES (1), (2)) AS s (SATIR)
    WHERE s.SATIR = 1 OR v.IKINCI_SATIR
    ORDER BY v.SIRA, s.SATIR;
END;
$$;

-- One item through the set form (the focused item and other callers of one).
CREATE OR REPLACE FUNCTION FN_MADDE6_AYLIK_GOVDE(HAKEDIS_ID integer, DOSYA_POZ_ID integer,
                                                 EMEKLI_SEKMESI boolean)
RETURNS SETOF MADDE6_AYLIK_SONUC
LANGUAGE plpgsql
SET plan_cache_mode = force_generic_plan AS $$
BEGIN
    RETURN QUERY SELECT * FROM FN_MADDE6_AYLIK_FARKLARI($1, ARRAY[$2], $3);
END;
$$;

CREATE OR REPLACE FUNCTION SP_FIYAT_FARKI_MADDE6_AYLIK_1(HAKEDIS_ID integer, DOSYA_POZ_ID integer)
RETURNS SETOF MADDE6_AYLIK_SONUC
LANGUAGE sql AS $$
    SELECT * FROM FN_MADDE6_AYLIK_GOVDE(HAKEDIS_ID, DOSYA_POZ_ID, false)
$$;
