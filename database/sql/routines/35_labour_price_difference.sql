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

-- A payment's monthly items in the order given, each through the body the
-- router runs for the payment, looked up once: a page's pass pays the routing
-- and the statement's planning once, not once an item. An item's rows keep
-- their order (SATIR); an item without a quantity row gives none.
CREATE OR REPLACE FUNCTION FN_FIYAT_FARKI_MADDE6_AYLIK_KALEMLERI(HAKEDIS_ID integer,
                                                                 DOSYA_POZ_IDLERI integer[])
RETURNS SETOF MADDE6_AYLIK_SONUC
LANGUAGE plpgsql
-- A thousand calls of a body estimated at a thousand rows each would compile
-- the statement; its work is the bodies'.
SET jit = off AS $$
BEGIN
    RETURN QUERY EXECUTE format(
        'SELECT r.* FROM unnest($2) WITH ORDINALITY k (DOSYA_POZ_ID, SIRA) '
        'CROSS JOIN LATERAL %I($1, k.DOSYA_POZ_ID) r ORDER BY k.SIRA, r.SATIR',
        FN_PROC_TAKIP_GOVDE('SP_FIYAT_FARKI_MADDE6_AYLIK',
                            FN_FF_HIZMET_ANAHTAR_TARIHI(FN_FIYAT_FARKI_MADDE6_AYLIK_KALEMLERI.HAKEDIS_ID)))
        USING HAKEDIS_ID, DOSYA_POZ_IDLERI;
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

-- The untaxed meal amount of a month for a number of meal days: up to 2024 a
-- share of the daily minimum wage (6 % without a rate row), from 2025 a daily
-- amount (DEFAULT_TUTAR without an amount row).
CREATE OR REPLACE FUNCTION FN_MADDE6_YEMEK_ISTISNASI(
    TARIH timestamp(3), ASGARI_UCRET numeric, GUN numeric, DEFAULT_TUTAR numeric)
RETURNS numeric(24,8)
LANGUAGE sql STABLE AS $$
    SELECT CASE
        WHEN coalesce(GUN, 0) = 0 THEN 0
        WHEN extract(year FROM TARIH) <= 2024 THEN
            round(round(round(ASGARI_UCRET / 30, 2)
                        * coalesce((SELECT o.ORAN FROM BORDRO_YEMEK_ISTISNASI_ORAN o
                                    WHERE TARIH BETWEEN o.BASTARIH AND o.BITTARIH
                                    ORDER BY o.BASTARIH DESC LIMIT 1), 6) / 100, 2) * GUN, 2)
        ELSE
            round(coalesce((SELECT t.TUTAR FROM BORDRO_YEMEK_ISTISNASI_TUTAR t
                            WHERE TARIH BETWEEN t.BASTARIH AND t.BITTARIH
                            ORDER BY t.BASTARIH DESC LIMIT 1), DEFAULT_TUTAR) * GUN, 2)
    END
$$;

-- The periodic meal and transport difference of a monthly item: the rise of
-- the daily fee from the work start to the payment month, over the days of
-- the item's timesheet. The item's rows are rewritten for an open payment; a
-- closed one keeps what it stored.
CREATE OR REPLACE FUNCTION SP_FFMADDE6_DONEMSELYEMEKYOLFF(HAKEDIS_ID integer, DOSYA_POZ_ID integer)
RETURNS numeric(24,8)
LANGUAGE plpgsql AS $$
DECLARE
    h record;
    f record;
    p record;
    kapali boolean := FN_HAKEDIS_KAPALI(SP_FFMADDE6_DONEMSELYEMEKYOLFF.HAKEDIS_ID);
    pozdan boolean;
    tip integer;
    baz numeric(24,8);
    gun numeric(24,8);
    miktar numeric(24,8);
    fark numeric(24,8) := 0;
BEGIN
    SELECT hh.* INTO h FROM DOSYA_HAKEDIS hh WHERE hh.HAKEDIS_ID = SP_FFMADDE6_DONEMSELYEMEKYOLFF.HAKEDIS_ID;
    SELECT pp.* INTO p FROM DOSYA_POZ pp WHERE pp.DOSYA_POZ_ID = SP_FFMADDE6_DONEMSELYEMEKYOLFF.DOSYA_POZ_ID;
    IF h.HAKEDIS_ID IS NULL OR p.DOSYA_POZ_ID IS NULL THEN
        RETURN 0;
    END IF;
    SELECT ff.* INTO f FROM DOSYA ff WHERE ff.DOSYA_ID = h.DOSYA_ID;
    pozdan := coalesce(p.YEMEK_GUN_SAYISI, 0) > 0 AND p.PUANTAJ_CETVEL_ID = 1 AND f.YEMYOLPOZBAZVARMI = 1;

    IF NOT kapali THEN
        DELETE FROM DONEMSELYEMEKYOLFF d
        WHERE d.HAKEDIS_ID = h.HAKEDIS_ID AND d.DOSYA_POZ_ID = p.DOSYA_POZ_ID;
    END IF;
    FOREACH tip IN ARRAY ARRAY[1, 2] LOOP
        baz := coalesce(FN_DONEMSEL_BEDEL(f.DOSYA_ID, CASE WHEN pozdan THEN p.DOSYA_POZ_ID END,
                                          tip, f.ISE_BASLAMA_TARIHI), 0);
        gun := coalesce(FN_DONEMSEL_BEDEL(f.DOSYA_ID, CASE WHEN pozdan THEN p.DOSYA_POZ_ID END,
                                          tip, h.BAS_TARIHI), 0);
        CONTINUE WHEN gun <= 0 OR baz <= 0;
        SELECT coalesce(sum(CASE WHEN tip = 1 THEN t.YEMEK ELSE t.YOL END), 0) INTO miktar
        FROM PUANTAJ_1 t
        WHERE t.HAKEDIS_ID = h.HAKEDIS_ID AND t.DOSYA_POZ_ID = p.DOSYA_POZ_ID;
        fark := fark + round((gun - baz) * miktar, 2);
        IF NOT kapali THEN
            INSERT INTO DONEMSELYEMEKYOLFF (DOSYA_ID, HAKEDIS_ID, DOSYA_POZ_ID, YARDIM_TIP, GUNCELBF,
                                            TEMELBF, FIYAT_FARKI, MIKTAR, TOPLAM_TUTAR)
            VALUES (f.DOSYA_ID, h.HAKEDIS_ID, p.DOSYA_POZ_ID, tip, gun, baz, gun - baz,
                    miktar, (gun - baz) * miktar);
        END IF;
    END LOOP;
    RETURN fark;
END;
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
CREATE OR REPLACE FUNCTION FN_MADDE6_AYLIK_GOVDE(HAKEDIS_ID integer, DOSYA_POZ_ID integer,
                                                 EMEKLI_SEKMESI boolean)
RETURNS SETOF MADDE6_AYLIK_SONUC
LANGUAGE plpgsql AS $$
DECLARE
    h record;
    f record;
    p record;
    m record;
    o record;
    n26 record;
    r MADDE6_AYLIK_SONUC;
    tip integer;
    iscisay numeric(24,8);
    yemucgun numeric(24,8);
    yemek_gun numeric(24,8);
    yembedel numeric(24,8);
    yolbedel numeric(24,8);
    t_yemek numeric(24,8);
    t_yol numeric(24,8);
    g_yemek numeric(24,8);
    g_yol numeric(24,8);
    baz_yem numeric(24,8) := 0;
    baz_yol numeric(24,8) := 0;
    gun_yem numeric(24,8) := 0;
    gun_yol numeric(24,8) := 0;
    kesinti_gun numeric(24,8);
    donemsel numeric(24,8);
    donemsel_pozdan boolean;
    nisan boolean := false;
    t_vergi numeric(24,8);
    g_vergi numeric(24,8);
BEGIN
    SELECT hh.* INTO h FROM DOSYA_HAKEDIS hh WHERE hh.HAKEDIS_ID = FN_MADDE6_AYLIK_GOVDE.HAKEDIS_ID;
    SELECT pp.* INTO p FROM DOSYA_POZ pp WHERE pp.DOSYA_POZ_ID = FN_MADDE6_AYLIK_GOVDE.DOSYA_POZ_ID;
    SELECT mm.* INTO m FROM HAKEDIS_METRAJ mm
    WHERE mm.HAKEDIS_ID = FN_MADDE6_AYLIK_GOVDE.HAKEDIS_ID
      AND mm.DOSYA_POZ_ID = FN_MADDE6_AYLIK_GOVDE.DOSYA_POZ_ID;
    IF h.HAKEDIS_ID IS NULL OR p.DOSYA_POZ_ID IS NULL OR m.METRAJ_ID IS NULL THEN
        RETURN;
    END IF;
    SELECT ff.* INTO f FROM DOSYA ff WHERE ff.DOSYA_ID = h.DOSYA_ID;
    SELECT oo.* INTO o FROM POZ_GUNCEL_ISVEREN_ORANI oo
    WHERE oo.DOSYA_ID = h.DOSYA_ID AND oo.HAKEDIS_ID = h.HAKEDIS_ID
      AND oo.DOSYA_POZ_ID = p.DOSYA_POZ_ID
    LIMIT 1;

    -- 1. Inputs.
    tip := coalesce(p.PERSONELTIP, 0);
    iscisay := coalesce(m.MIKTAR_MADDE6, m.MIKTAR::numeric);
    yemucgun := coalesce(f.YEMEK_GUN_SAYISI, 0) * coalesce(iscisay, 0);
    yemek_gun := coalesce(p.YEMEK_GUN_SAYISI, 0);
    yembedel := coalesce(p.YEMBEDEL, 0);
    yolbedel := coalesce(p.YOLBEDEL, 0);
    t_yemek := yembedel * yemek_gun;
    t_yol := yolbedel * coalesce(p.YOL_GUN_SAYISI, 0);
    IF m.FFKESINTI_GUN_FLG = 1 THEN
        kesinti_gun := round(abs(coalesce(m.FFKESINTI_GUN, 0)), 2);
    ELSE
        kesinti_gun := round(abs(coalesce((
            SELECT sm.MIKTAR::numeric FROM HAKEDIS_METRAJ sm
            JOIN DOSYA_POZ s ON s.DOSYA_POZ_ID = sm.DOSYA_POZ_ID
            WHERE sm.HAKEDIS_ID = h.HAKEDIS_ID AND s.POZ_ID = p.DOSYA_POZ_ID
              AND s.ALT_KALEM_TIP = 1
            ORDER BY s.DOSYA_POZ_ID LIMIT 1), 0)), 2);
    END IF;

    r.SATIR := 1;
    r.HAKEDIS_ID := h.HAKEDIS_ID;
    r.DOSYA_POZ_ID := p.DOSYA_POZ_ID;
    r.ACIKLAMA := 'Asgari Ücret Farkı';
    r.PERSONELTIP := tip;
    r.AYIN_GUN_SAYISI := CASE WHEN p.GUNLUK_UCRET_KESINTI_YONTEMI = 1 THEN 30
                              ELSE extract(day FROM date_trunc('month', h.BAS_TARIHI)
                                                    + interval '1 month - 1 day')::integer END;
    r.T_ASGARI_UCRET_F_ORAN := coalesce(o.T_ASGARI_UCRET_F_ORAN, 0)::numeric;
    r.G_ASGARI_UCRET_F_ORAN := coalesce(o.G_ASGARI_UCRET_F_ORAN, 0)::numeric;
    r.T_KISA_VADELI_S_PRIM := coalesce(o.T_KISA_VADELI_S_PRIM, 0)::numeric;
    r.T_ISVEREN_ISSIZLIK_PRIM := coalesce(o.T_ISVEREN_ISSIZLIK_PRIM, 0)::numeric;
    r.T_MAL_YAS_OLUM_PRIM := coalesce(o.T_MAL_YAS_OLUM_PRIM, 0)::numeric;
    r.T_GENEL_SAGLIK_S_PRIM := coalesce(o.T_GENEL_SAGLIK_S_PRIM, 0)::numeric;
    r.G_KISA_VADELI_S_PRIM := coalesce(o.G_KISA_VADELI_S_PRIM, 0)::numeric;
    r.G_ISVEREN_ISSIZLIK_PRIM := coalesce(o.G_ISVEREN_ISSIZLIK_PRIM, 0)::numeric;
    r.G_MAL_YAS_OLUM_PRIM := coalesce(o.G_MAL_YAS_OLUM_PRIM, 0)::numeric;
    r.G_GENEL_SAGLIK_S_PRIM := coalesce(o.G_GENEL_SAGLIK_S_PRIM, 0)::numeric;
    r.BAZ_ISVEREN_ORANI := coalesce(o.T_SSK_ISVEREN_ORANI, 0)::numeric;
    r.GUN_ISVEREN_ORANI := coalesce(o.G_SSK_ISVEREN_ORANI, 0)::numeric;

    -- 2. Periodic fees replace the item's when they are above 0; the base
    -- transport fee counts the meal days. The pensioner tab keeps the item's.
    donemsel_pozdan := yemek_gun > 0 AND p.PUANTAJ_CETVEL_ID = 1 AND f.YEMYOLPOZBAZVARMI = 1;
    IF NOT EMEKLI_SEKMESI THEN
        baz_yem := coalesce(FN_DONEMSEL_BEDEL(f.DOSYA_ID, CASE WHEN donemsel_pozdan THEN p.DOSYA_POZ_ID END,
                                              1, f.ISE_BASLAMA_TARIHI), 0);
        baz_yol := coalesce(FN_DONEMSEL_BEDEL(f.DOSYA_ID, CASE WHEN donemsel_pozdan THEN p.DOSYA_POZ_ID END,
                                              2, f.ISE_BASLAMA_TARIHI), 0);
        gun_yem := coalesce(FN_DONEMSEL_BEDEL(f.DOSYA_ID, CASE WHEN donemsel_pozdan THEN p.DOSYA_POZ_ID END,
                                              1, h.BAS_TARIHI), 0);
        gun_yol := coalesce(FN_DONEMSEL_BEDEL(f.DOSYA_ID, CASE WHEN donemsel_pozdan THEN p.DOSYA_POZ_ID END,
                                              2, h.BAS_TARIHI), 0);
    END IF;
    IF baz_yem > 0 THEN
        yembedel := baz_yem;
        t_yemek := baz_yem * yemek_gun;
    END IF;
    IF baz_yol > 0 THEN
        t_yol := baz_yol * yemek_gun;
    END IF;
    g_yemek := CASE WHEN gun_yem > 0 THEN gun_yem * yemek_gun ELSE t_yemek END;
    g_yol := CASE WHEN gun_yol > 0 THEN gun_yol * yemek_gun ELSE t_yol END;

    -- 3. The April 2026 split of the meal exemption.
    IF date_trunc('month', h.BIT_TARIHI) = timestamp '2026-04-01' THEN
        SELECT n.* INTO n26 FROM NISAN2026YI n
        WHERE n.HAKEDIS_ID = h.HAKEDIS_ID AND n.POZ_ID = p.DOSYA_POZ_ID
          AND n.EMEKLI = CASE WHEN EMEKLI_SEKMESI THEN 1 ELSE 0 END
        ORDER BY n.ID LIMIT 1;
        nisan := FOUND;
    END IF;

    -- 4. and 5. Pensioner rate and minimum wages.
    r.EMEKLI_PRIM_ORANI := FN_GET_BORDRO_SG_PRIM_ORANLARI(h.BAS_TARIHI, 1, 6, 0, NULL);
    r.BAZ_ASGARI_TUTAR := FN_MADDE6_ASGARI_UCRET(f.IHALE_TARIHI);
    r.GUN_ASGARI_TUTAR := FN_MADDE6_ASGARI_UCRET(h.BAS_TARIHI);
    r.T_ASGARI_UCRETIN_FAZLASI := round(r.BAZ_ASGARI_TUTAR + r.BAZ_ASGARI_TUTAR * r.T_ASGARI_UCRET_F_ORAN / 100, 2);
    r.G_ASGARI_UCRETIN_FAZLASI := round(r.GUN_ASGARI_TUTAR + r.GUN_ASGARI_TUTAR * r.G_ASGARI_UCRET_F_ORAN / 100, 2);

    -- 6. Meal exemption, at most the meal of its side.
    t_vergi := FN_MADDE6_YEMEK_ISTISNASI(f.IHALE_TARIHI, r.BAZ_ASGARI_TUTAR, yemek_gun, 255);
    IF nisan THEN
        g_vergi := CASE WHEN yemek_gun = 0 THEN 0
                        ELSE n26.ISTISNA1 * n26.GUN1 + n26.ISTISNA2 * n26.GUN2 END;
    ELSE
        g_vergi := FN_MADDE6_YEMEK_ISTISNASI(h.BIT_TARIHI, r.GUN_ASGARI_TUTAR, yemek_gun, 255);
    END IF;
    r.T_YEMISTISNA := least(t_vergi, t_yemek);
    r.G_YEMISTISNA := least(g_vergi, g_yemek);

    -- 7. Premium bases.
    IF tip = 1 AND EMEKLI_SEKMESI THEN
        r.T_PRIME_ESAS_TOPLAM_KAZANC := r.T_ASGARI_UCRETIN_FAZLASI + FN_MADDE6_NET_YEMEK(t_yemek, r.T_YEMISTISNA) + t_yol;
        r.G_PRIME_ESAS_TOPLAM_KAZANC := r.G_ASGARI_UCRETIN_FAZLASI + FN_MADDE6_NET_YEMEK(g_yemek, r.G_YEMISTISNA) + g_yol;
    ELSIF tip = 1 THEN
        r.T_PRIME_ESAS_TOPLAM_KAZANC := r.T_ASGARI_UCRETIN_FAZLASI + greatest(0, t_yemek - r.T_YEMISTISNA) + t_yol;
        r.G_PRIME_ESAS_TOPLAM_KAZANC := r.G_ASGARI_UCRETIN_FAZLASI + greatest(0, g_yemek - r.G_YEMISTISNA) + g_yol;
    ELSE
        r.T_PRIME_ESAS_TOPLAM_KAZANC := r.T_ASGARI_UCRETIN_FAZLASI + t_yemek + t_yol - r.T_YEMISTISNA;
        r.G_PRIME_ESAS_TOPLAM_KAZANC := r.G_ASGARI_UCRETIN_FAZLASI + g_yemek + g_yol - r.G_YEMISTISNA;
    END IF;
    r.T_PRIME_ESAS_KAZANC := r.T_PRIME_ESAS_TOPLAM_KAZANC - r.BAZ_ASGARI_TUTAR;
    r.G_PRIME_ESAS_KAZANC := r.G_PRIME_ESAS_TOPLAM_KAZANC - r.GUN_ASGARI_TUTAR;

    -- 8. Meal wage, subtotals and the premium-bearing wage.
    r.T_YEMEKUCRET := greatest(0, round(t_yemek - r.T_YEMISTISNA, 2));
    r.G_YEMEKUCRET := greatest(0, round(g_yemek - r.G_YEMISTISNA, 2));
    r.T_ARATOPLAM := round(r.T_ASGARI_UCRETIN_FAZLASI + t_yol + t_yemek, 2);
    r.G_ARATOPLAM := round(r.G_ASGARI_UCRETIN_FAZLASI + g_yol + g_yemek, 2);
    r.T_H := round(r.T_ASGARI_UCRETIN_FAZLASI + t_yol + r.T_YEMEKUCRET, 2);
    r.G_H := round(r.G_ASGARI_UCRETIN_FAZLASI + g_yol + r.G_YEMEKUCRET, 2);

    -- 9. Premium amounts: disabled staff pay on the part above the minimum
    -- wage and the unemployment share on the minimum wage itself.
    IF tip = 1 THEN
        r.T_KISA_VADELI_TUTAR := round(r.T_PRIME_ESAS_KAZANC * r.T_KISA_VADELI_S_PRIM / 100, 2);
        r.T_ISSIZLIK_TUTAR := round(r.T_PRIME_ESAS_KAZANC * r.T_ISVEREN_ISSIZLIK_PRIM / 100, 2);
        r.T_MAL_YAS_OLUM_TUTAR := round(r.T_PRIME_ESAS_KAZANC * r.T_MAL_YAS_OLUM_PRIM / 100, 2);
        r.T_GENEL_SAGLIK_TUTAR := round(r.T_PRIME_ESAS_KAZANC * r.T_GENEL_SAGLIK_S_PRIM / 100, 2);
        r.T_ISSIZLIK_ALT_SINIR_TUTAR := round(r.BAZ_ASGARI_TUTAR * CASE WHEN EMEKLI_SEKMESI
            THEN r.T_KISA_VADELI_S_PRIM ELSE r.T_ISVEREN_ISSIZLIK_PRIM END / 100, 2);
        r.G_KISA_VADELI_TUTAR := round(r.G_PRIME_ESAS_KAZANC * r.G_KISA_VADELI_S_PRIM / 100, 2);
        r.G_ISSIZLIK_TUTAR := round(r.G_PRIME_ESAS_KAZANC * r.G_ISVEREN_ISSIZLIK_PRIM / 100, 2);
        r.G_MAL_YAS_OLUM_TUTAR := round(r.G_PRIME_ESAS_KAZANC * r.G_MAL_YAS_OLUM_PRIM / 100, 2);
        r.G_GENEL_SAGLIK_TUTAR := round(r.G_PRIME_ESAS_KAZANC * r.G_GENEL_SAGLIK_S_PRIM / 100, 2);
        r.G_ISSIZLIK_ALT_SINIR_TUTAR := round(r.GUN_ASGARI_TUTAR * CASE WHEN EMEKLI_SEKMESI
            THEN r.G_KISA_VADELI_S_PRIM ELSE r.G_ISVEREN_ISSIZLIK_PRIM END / 100, 2);
    ELSE
        r.T_KISA_VADELI_TUTAR := round(r.T_H * r.T_KISA_VADELI_S_PRIM / 100, 2);
        r.T_ISSIZLIK_TUTAR := round(r.T_H * r.T_ISVEREN_ISSIZLIK_PRIM / 100, 2);
        r.T_MAL_YAS_OLUM_TUTAR := round(r.T_H * r.T_MAL_YAS_OLUM_PRIM / 100, 2);
        r.T_GENEL_SAGLIK_TUTAR := round(r.T_H * r.T_GENEL_SAGLIK_S_PRIM / 100, 2);
        r.T_ISSIZLIK_ALT_SINIR_TUTAR := 0;
        r.G_KISA_VADELI_TUTAR := round(r.G_H * r.G_KISA_VADELI_S_PRIM / 100, 2);
        r.G_ISSIZLIK_TUTAR := round(r.G_H * r.G_ISVEREN_ISSIZLIK_PRIM / 100, 2);
        r.G_MAL_YAS_OLUM_TUTAR := round(r.G_H * r.G_MAL_YAS_OLUM_PRIM / 100, 2);
        r.G_GENEL_SAGLIK_TUTAR := round(r.G_H * r.G_GENEL_SAGLIK_S_PRIM / 100, 2);
        r.G_ISSIZLIK_ALT_SINIR_TUTAR := 0;
    END IF;
    r.T_SGK_PRIM_TOPLAM := r.T_ISSIZLIK_ALT_SINIR_TUTAR + r.T_KISA_VADELI_TUTAR + r.T_ISSIZLIK_TUTAR
                           + r.T_MAL_YAS_OLUM_TUTAR + r.T_GENEL_SAGLIK_TUTAR;
    r.G_SGK_PRIM_TOPLAM := r.G_ISSIZLIK_ALT_SINIR_TUTAR + r.G_KISA_VADELI_TUTAR + r.G_ISSIZLIK_TUTAR
                           + r.G_MAL_YAS_OLUM_TUTAR + r.G_GENEL_SAGLIK_TUTAR;
    r.T_PRIMORAN_TOP := round(r.T_KISA_VADELI_S_PRIM + r.T_ISVEREN_ISSIZLIK_PRIM
                              + r.T_MAL_YAS_OLUM_PRIM + r.T_GENEL_SAGLIK_S_PRIM, 2);
    r.G_PRIMORAN_TOP := round(r.G_KISA_VADELI_S_PRIM + r.G_ISVEREN_ISSIZLIK_PRIM
                              + r.G_MAL_YAS_OLUM_PRIM + r.G_GENEL_SAGLIK_S_PRIM, 2);

    -- 10. Gross cost per staff kind; retired staff also give the pensioner
    -- deduction.
    r.EMEKLI_KESINTISI := 0;
    r.EMEKLI_A := 0;
    r.EMEKLI_B := 0;
    IF tip = 0 THEN
        r.BAZ_BRUT_MALIYET := r.T_SGK_PRIM_TOPLAM + r.T_ARATOPLAM;
        r.GUN_BRUT_MALIYET := r.G_SGK_PRIM_TOPLAM + r.G_ARATOPLAM;
    ELSIF tip = 1 AND EMEKLI_SEKMESI THEN
        r.BAZ_BRUT_MALIYET := r.T_YEMISTISNA + r.T_PRIME_ESAS_TOPLAM_KAZANC + r.T_SGK_PRIM_TOPLAM;
        r.GUN_BRUT_MALIYET := r.G_YEMISTISNA + r.G_PRIME_ESAS_TOPLAM_KAZANC + r.G_SGK_PRIM_TOPLAM;
    ELSIF tip = 1 THEN
        r.BAZ_BRUT_MALIYET := r.T_ASGARI_UCRETIN_FAZLASI + t_yemek + t_yol + r.T_SGK_PRIM_TOPLAM;
        r.GUN_BRUT_MALIYET := r.G_ASGARI_UCRETIN_FAZLASI + g_yemek + g_yol + r.G_SGK_PRIM_TOPLAM;
    ELSE
        r.BAZ_BRUT_MALIYET := r.T_ARATOPLAM + round(r.T_GENEL_SAGLIK_TUTAR + r.T_KISA_VADELI_TUTAR, 2);
        r.GUN_BRUT_MALIYET := r.G_ARATOPLAM + round(r.G_GENEL_SAGLIK_TUTAR + r.G_KISA_VADELI_TUTAR, 2);
        r.EMEKLI_KESINTISI := round(r.G_H * r.EMEKLI_PRIM_ORANI / 100, 2);
        r.EMEKLI_A := round(r.EMEKLI_KESINTISI * coalesce(iscisay, 0), 2);
        r.EMEKLI_B := round(round(r.EMEKLI_KESINTISI / 30, 2) * kesinti_gun, 2);
    END IF;
    r.EMEKLI_KESINTI_SAYI := coalesce(iscisay, 0);
    r.EMEKLI_EKSIK_KESINTI_SAYI := kesinti_gun;
    r.TOPLAM_EMEKLI_KESINTI := round(r.EMEKLI_A - r.EMEKLI_B, 2);

    -- 11. Unit difference.
    r.BIRIMFIY := r.GUN_BRUT_MALIYET - r.BAZ_BRUT_MALIYET;
    r.GUNLUKFIY := round(r.BIRIMFIY / 30, 2);

    -- 12. Premium difference of the meal exemption, shown only.
    IF f.FIYAT_FARKI_MADDE IN (2, 3) AND tip = 1 THEN
        r.T_YI_TOPLAM := round(r.T_YEMISTISNA * r.T_KISA_VADELI_S_PRIM / 100, 2);
        r.G_YI_TOPLAM := round(r.G_YEMISTISNA * r.G_KISA_VADELI_S_PRIM / 100, 2);
    ELSE
        r.T_YI_TOPLAM := round(round(r.T_YEMISTISNA * r.T_KISA_VADELI_S_PRIM / 100, 2)
                               + round(r.T_YEMISTISNA * r.T_ISVEREN_ISSIZLIK_PRIM / 100, 2)
                               + round(r.T_YEMISTISNA * r.T_MAL_YAS_OLUM_PRIM / 100, 2)
                               + round(r.T_YEMISTISNA * r.T_GENEL_SAGLIK_S_PRIM / 100, 2), 2);
        r.G_YI_TOPLAM := round(round(r.G_YEMISTISNA * r.G_KISA_VADELI_S_PRIM / 100, 2)
                               + round(r.G_YEMISTISNA * r.G_ISVEREN_ISSIZLIK_PRIM / 100, 2)
                               + round(r.G_YEMISTISNA * r.G_MAL_YAS_OLUM_PRIM / 100, 2)
                               + round(r.G_YEMISTISNA * r.G_GENEL_SAGLIK_S_PRIM / 100, 2), 2);
    END IF;
    r.GUNLUK_ISTISNA_TUTARI := round(round(r.T_YI_TOPLAM - r.G_YI_TOPLAM, 2) / 30, 2);
    r.YEMEK_ISTISNA_TOPLAM := 0;

    -- 13. Periodic meal and transport difference over the timesheet's days.
    donemsel := SP_FFMADDE6_DONEMSELYEMEKYOLFF(h.HAKEDIS_ID, p.DOSYA_POZ_ID);

    -- 14. The result row.
    r.YEMBEDEL := yembedel;
    r.YEMEK_GUN_SAYISI := yemek_gun;
    r.T_YEMEK_TUTARI := t_yemek;
    r.G_YEMEK_TUTARI := g_yemek;
    r.T_YOL_TUTARI := t_yol;
    r.G_YOL_TUTARI := g_yol;
    r.YEMEK_GUN := coalesce(m.YEMEK_GUN, 0);
    r.BUHAKYEMGUN := yemucgun - r.YEMEK_GUN;
    r.KESINTIORANI := r.BUHAKYEMGUN / CASE WHEN yemucgun = 0 THEN 1 ELSE yemucgun END;
    r.EKSIKGUN := round(coalesce(m.EKSIK_GUN, 0)::numeric);
    r.ISTISNAYA_ESAS_GUN := m.ISTISNAYA_ESAS_GUN;
    r.FFKESINTI_GUN := kesinti_gun;
    r.KESINTI_TUTARI := r.GUNLUKFIY * kesinti_gun;
    r.FIYAT_FARKI_PER_SAYISI := iscisay;
    r.DONEMSEL_FARK := donemsel;
    IF iscisay > 0 THEN
        r.MADDE6POZ := round(r.BIRIMFIY * iscisay, 2);
        r.TOPLAM_FIYAT_FARKI := r.MADDE6POZ - r.KESINTI_TUTARI + donemsel;
    END IF;
    RETURN NEXT r;

    IF p.PUANTAJ_CETVEL_ID = 19 THEN
        r.SATIR := 2;
        r.YEMEK_GUN := 0;
        r.EKSIKGUN := 0;
        r.FFKESINTI_GUN := 0;
        r.KESINTI_TUTARI := 0;
        r.GUNLUKFIY := round(r.BIRIMFIY / r.AYIN_GUN_SAYISI, 2);
        r.TOPLAM_FIYAT_FARKI := round(r.BIRIMFIY * iscisay, 2);
        RETURN NEXT r;
    END IF;
END;
$$;

CREATE OR REPLACE FUNCTION SP_FIYAT_FARKI_MADDE6_AYLIK_1(HAKEDIS_ID integer, DOSYA_POZ_ID integer)
RETURNS SETOF MADDE6_AYLIK_SONUC
LANGUAGE sql AS $$
    SELECT * FROM FN_MADDE6_AYLIK_GOVDE(HAKEDIS_ID, DOSYA_POZ_ID, false)
$$;
