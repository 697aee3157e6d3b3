-- Price difference of electricity bought under a goods contract with the
-- ceiling prices: the consumption of an item per month against the base
-- price of its network, tariff and price type, and the ceiling price of a
-- month from the same column of the ceiling table. The screens compute the
-- ceiling rule and write the results; these routines only read.

-- The ceiling price of a month for a price type, network and tariff: the
-- column FN_ELEKTRIK_ENDEKS reads in the base-price table, taken from the
-- ceiling table. 0 when the month or the value is missing.
CREATE OR REPLACE FUNCTION FN_ELEKTRIK_TAVAN_FIYAT(
    YIL integer,
    AY integer,
    FIYATTIP integer,
    SEBEKETUR integer,
    TARIFETUR integer)
RETURNS numeric(24,6)
LANGUAGE plpgsql STABLE AS $$
DECLARE
    kolon text;
    deger numeric(24,6);
BEGIN
    SELECT k.TAVAN_KOLON INTO kolon
    FROM ELEKTRIK_FIYAT_KOLON k
    WHERE k.FIYATTIP = FN_ELEKTRIK_TAVAN_FIYAT.FIYATTIP AND k.SEBEKE_TURU = SEBEKETUR
      AND k.TARIFE_TURU = TARIFETUR;
    IF kolon IS NULL THEN
        RETURN 0;
    END IF;
    EXECUTE format('SELECT %I FROM ELEKTRIK_TAVAN_FIYAT WHERE YIL = $1 AND AY = $2 '
                   'ORDER BY FIYATID LIMIT 1', lower(kolon COLLATE "C"))
    INTO deger
    USING FN_ELEKTRIK_TAVAN_FIYAT.YIL, FN_ELEKTRIK_TAVAN_FIYAT.AY;
    RETURN coalesce(deger, 0);
END;
$$;

-- The consumption of one electricity item in a payment with the base prices
-- of the tender month (A1) and of each consumption month (ZAMLI, A2). The
-- commerce single-time price types (9, 10, 11) keep every timesheet row as
-- its own row, with its id, as each may get a ceiling price of its own;
-- the others give one row per consumption month. With SANAYI only the
-- consumption under the industry fund counts, one row per month.
-- The item parameter is DOSYAPOZID: DOSYA_POZ_ID names the result column.
DROP FUNCTION IF EXISTS FN_ELEKTRIK_TUKETIM_ENDEKS(integer, integer, integer, boolean);
CREATE OR REPLACE FUNCTION FN_ELEKTRIK_TUKETIM_ENDEKS(
    DOSYA_ID integer,
    HAKEDIS_ID integer,
    DOSYAPOZID integer,
    SANAYI boolean)
RETURNS TABLE (DOSYA_POZ_ID integer, TARIH timestamp(3), BIRIM_FIYAT numeric, A1 numeric,
               ZAMLI numeric, MIKTAR numeric, PUANTAJ_ID integer)
LANGUAGE sql STABLE AS $$
    WITH poz AS (
        SELECT p.DOSYA_POZ_ID, coalesce(p.BIRIM_FIYATI::numeric, 0) AS B,
               p.ELEKTRIK_TAVAN_FIYAT_TIP AS TIP, p.SEBEKE_TURU AS SEBEKE, p.TARIFE_TURU AS TARIFE,
               d.IHALE_TARIHI,
               FN_ELEKTRIK_TUKETIM_ENDEKS.SANAYI
                   OR coalesce(p.ELEKTRIK_TAVAN_FIYAT_TIP, 0) NOT IN (9, 10, 11) AS AYLIK
        FROM DOSYA_POZ p
        JOIN DOSYA d ON d.DOSYA_ID = p.DOSYA_ID
        WHERE p.DOSYA_POZ_ID = FN_ELEKTRIK_TUKETIM_ENDEKS.DOSYAPOZID
          AND p.DOSYA_ID = FN_ELEKTRIK_TUKETIM_ENDEKS.DOSYA_ID),
    satirlar AS (
        SELECT e.ID, e.DONEM, e.AYLIK_TUKETIM, e.ELK_FON_ID
        FROM PUANTAJ_21 e
        WHERE e.HAKEDIS_ID = FN_ELEKTRIK_TUKETIM_ENDEKS.HAKEDIS_ID
          AND e.DOSYA_POZ_ID = FN_ELEKTRIK_TUKETIM_ENDEKS.DOSYAPOZID
          AND (NOT FN_ELEKTRIK_TUKETIM_ENDEKS.SANAYI
               OR e.ELK_FON_ID IN (SELECT f.ID FROM ELK_FONLARI f WHERE f.FON_ADI = 'Sanayi'))),
    tuketim AS (
        SELECT s.ID AS PUANTAJ_ID, s.DONEM, coalesce(s.AYLIK_TUKETIM::numeric, 0) AS M
        FROM satirlar s CROSS JOIN poz
        WHERE NOT poz.AYLIK
        UNION ALL
        SELECT NULL::integer, s.DONEM, sum(coalesce(s.AYLIK_TUKETIM::numeric, 0))
        FROM satirlar s CROSS JOIN poz
        WHERE poz.AYLIK
        GROUP BY s.DONEM)
    SELECT poz.DOSYA_POZ_ID, t.DONEM, poz.B,
           FN_ELEKTRIK_ENDEKS(extract(year FROM poz.IHALE_TARIHI)::integer,
                              extract(month FROM poz.IHALE_TARIHI)::integer,
                              poz.TIP, poz.SEBEKE, poz.TARIFE)::numeric,
           FN_ELEKTRIK_ENDEKS(extract(year FROM t.DONEM)::integer, extract(month FROM t.DONEM)::integer,
                              poz.TIP, poz.SEBEKE, poz.TARIFE)::numeric,
           t.M, t.PUANTAJ_ID
    FROM tuketim t CROSS JOIN poz
    ORDER BY t.DONEM NULLS LAST, t.PUANTAJ_ID
$$;

-- The electricity router: the body dated for the file's tender date.
DROP FUNCTION IF EXISTS SP_ELEKTRIK_FIYAT_FARKI(integer, integer, integer);
CREATE OR REPLACE FUNCTION SP_ELEKTRIK_FIYAT_FARKI(
    DOSYA_ID integer,
    HAKEDIS_ID integer,
    DOSYAPOZID integer)
RETURNS TABLE (DOSYA_POZ_ID integer, TARIH timestamp(3), BIRIM_FIYAT numeric, A1 numeric,
               ZAMLI numeric, MIKTAR numeric, PUANTAJ_ID integer)
LANGUAGE plpgsql STABLE AS $$
DECLARE
    ihale date := (SELECT d.IHALE_TARIHI::date FROM DOSYA d
                   WHERE d.DOSYA_ID = SP_ELEKTRIK_FIYAT_FARKI.DOSYA_ID);
BEGIN
    RETURN QUERY EXECUTE format('SELECT * FROM %I($1, $2, $3)',
                                FN_PROC_TAKIP_GOVDE('SP_ELEKTRIK_FIYAT_FARKI', ihale))
        USING SP_ELEKTRIK_FIYAT_FARKI.DOSYA_ID, SP_ELEKTRIK_FIYAT_FARKI.HAKEDIS_ID,
              SP_ELEKTRIK_FIYAT_FARKI.DOSYAPOZID;
END;
$$;

DROP FUNCTION IF EXISTS SP_ELEKTRIK_FIYAT_FARKI_1(integer, integer, integer);
CREATE OR REPLACE FUNCTION SP_ELEKTRIK_FIYAT_FARKI_1(
    DOSYA_ID integer,
    HAKEDIS_ID integer,
    DOSYAPOZID integer)
RETURNS TABLE (DOSYA_POZ_ID integer, TARIH timestamp(3), BIRIM_FIYAT numeric, A1 numeric,
               ZAMLI numeric, MIKTAR numeric, PUANTAJ_ID integer)
LANGUAGE sql STABLE AS $$
    SELECT * FROM FN_ELEKTRIK_TUKETIM_ENDEKS($1, $2, $3, false)
$$;

-- The consumption under the industry fund only, one row per month.
DROP FUNCTION IF EXISTS SP_ELEKTRIK_FIYAT_FARKI_1_SANAYI(integer, integer, integer);
CREATE OR REPLACE FUNCTION SP_ELEKTRIK_FIYAT_FARKI_1_SANAYI(
    DOSYA_ID integer,
    HAKEDIS_ID integer,
    DOSYAPOZID integer)
RETURNS TABLE (DOSYA_POZ_ID integer, TARIH timestamp(3), BIRIM_FIYAT numeric, A1 numeric,
               ZAMLI numeric, MIKTAR numeric, PUANTAJ_ID integer)
LANGUAGE sql STABLE AS $$
    SELECT * FROM FN_ELEKTRIK_TUKETIM_ENDEKS($1, $2, $3, true)
$$;

-- The payment's main items whose name says "Sanayi" (in any case, Turkish
-- letters folded the Turkish way): the industry subscribers.
DROP FUNCTION IF EXISTS SP_HAKEDIS_SOZLESME_POZLARI_SANAYI(integer, integer);
CREATE OR REPLACE FUNCTION SP_HAKEDIS_SOZLESME_POZLARI_SANAYI(PrmDosyaID integer, PrmHakedisID integer)
RETURNS TABLE (
    METRAJ_ID integer, SIRA_NO smallint, DOSYA_POZ_ID integer, POZ_ID integer,
    AKARYAKIT_ID smallint, AKARYAKIT varchar, KODU varchar, POZSTR text, TANIMI varchar,
    BIRIM varchar, MIKTAR double precision, MIN_KM double precision,
    ASGARI_MIKTAR double precision, TAM_MESAI double precision, YARIM_MESAI double precision,
    YARIM_GUN smallint, FAZLA_MESAI_VAR smallint, TATIL_FAZLA_MESAI_VAR smallint,
    HAFTA_TATILI_CALISMA_VAR smallint, RT_GUN_CALISMA_VAR smallint,
    RT_SAAT_CALISMA_VAR smallint, ARTIK_GUN_CALISMA_VAR smallint, YEMBEDELVARMI smallint,
    YOLBEDELVARMI smallint, YEMEK_GUN_SAYISI numeric, YOL_GUN_SAYISI numeric,
    GUN_SAYISI integer, PUANTAJ_CETVEL_ID integer, PUANTAJ_TABLO varchar,
    METRAJ_GRUPLU smallint, ISIN_ADI varchar, ISCISAY smallint, RESMITATILCALISMA smallint,
    BIRIM_FIYATI double precision,
    BAS_TARIHI timestamp(3), BIT_TARIHI timestamp(3),
    GUNLUK_UCRET_KESINTI_YONTEMI smallint, PERSONELTIP smallint,
    AKARYAKIT_KESINTI_VAR smallint, YEMEK_KESINTI_TUTARI numeric, YOL_KESINTI_TUTARI numeric)
LANGUAGE sql STABLE AS $$
    SELECT s.METRAJ_ID, s.SIRA_NO, s.DOSYA_POZ_ID, s.POZ_ID, s.AKARYAKIT_ID, s.AKARYAKIT, s.KODU,
           s.POZSTR, s.TANIMI, s.BIRIM, s.MIKTAR, s.MIN_KM, s.ASGARI_MIKTAR, s.TAM_MESAI,
           s.YARIM_MESAI, s.YARIM_GUN, s.FAZLA_MESAI_VAR, s.TATIL_FAZLA_MESAI_VAR,
           s.HAFTA_TATILI_CALISMA_VAR, s.RT_GUN_CALISMA_VAR, s.RT_SAAT_CALISMA_VAR,
           s.ARTIK_GUN_CALISMA_VAR, s.YEMBEDELVARMI, s.YOLBEDELVARMI, s.YEMEK_GUN_SAYISI,
           s.YOL_GUN_SAYISI, s.GUN_SAYISI, s.PUANTAJ_CETVEL_ID, s.PUANTAJ_TABLO, s.METRAJ_GRUPLU,
           s.ISIN_ADI, s.ISCISAY, s.RESMITATILCALISMA, s.BIRIM_FIYATI, s.BAS_TARIHI, s.BIT_TARIHI,
           s.GUNLUK_UCRET_KESINTI_YONTEMI, s.PERSONELTIP, s.AKARYAKIT_KESINTI_VAR,
           s.YEMEK_KESINTI_TUTARI, s.YOL_KESINTI_TUTARI
    FROM SP_HAKEDIS_SOZLESME_POZLARI(PrmDosyaID, PrmHakedisID) s
    WHERE s.POZ_ID IS NULL
      AND s.TANIMI COLLATE "tr-TR-x-icu" ILIKE '%sanayi%'
$$;

-- The index of gas: that of the first item of the payment with an index,
-- 413 when none has one.
CREATE OR REPLACE FUNCTION FN_DOGALGAZ_ENDEKS_NO(DOSYA_ID integer, HAKEDIS_ID integer)
RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT coalesce(
        (SELECT e.ENDEKS_NO
         FROM HAKEDIS_METRAJ m
         JOIN DOSYA_POZ p ON p.DOSYA_POZ_ID = m.DOSYA_POZ_ID
         JOIN ENDEKS e ON e.ENDEKS_ID = p.ENDEKS_ID
         WHERE m.HAKEDIS_ID = FN_DOGALGAZ_ENDEKS_NO.HAKEDIS_ID
           AND p.DOSYA_ID = FN_DOGALGAZ_ENDEKS_NO.DOSYA_ID
           AND coalesce(p.ENDEKS_ID, 0) <> 0
         ORDER BY m.SIRA_NO, p.KODU, p.DOSYA_POZ_ID
         LIMIT 1),
        413)
$$;
