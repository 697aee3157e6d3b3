-- Price difference of goods contracts: fuel bought by the day against the
-- dealers' daily prices, electricity and gas against one published index, and
-- other goods on the payment amount against the general price index. Every
-- figure is numeric; the screens add the periods and write the results.

-- The fuel router: the body dated for the file's tender date.
DROP FUNCTION IF EXISTS SP_AKARYAKIR_FIYAT_FARKI(integer, integer, integer, integer, varchar);
CREATE OR REPLACE FUNCTION SP_AKARYAKIR_FIYAT_FARKI(
    DOSYA_ID integer,
    HAKEDIS_ID integer,
    AKARYAKIT_ID integer,
    FIELDSIRA integer,
    KODU varchar)
RETURNS TABLE (TARIH timestamp(3), MIKTAR numeric, ZAMLI numeric, A1 numeric, BIRIM_FIYAT numeric)
LANGUAGE plpgsql STABLE AS $$
DECLARE
    ihale date := (SELECT d.IHALE_TARIHI::date FROM DOSYA d
                   WHERE d.DOSYA_ID = SP_AKARYAKIR_FIYAT_FARKI.DOSYA_ID);
BEGIN
    RETURN QUERY EXECUTE format('SELECT * FROM %I($1, $2, $3, $4, $5)',
                                FN_PROC_TAKIP_GOVDE('SP_AKARYAKIR_FIYAT_FARKI', ihale))
        USING SP_AKARYAKIR_FIYAT_FARKI.DOSYA_ID, SP_AKARYAKIR_FIYAT_FARKI.HAKEDIS_ID,
              SP_AKARYAKIR_FIYAT_FARKI.AKARYAKIT_ID, SP_AKARYAKIR_FIYAT_FARKI.FIELDSIRA,
              SP_AKARYAKIR_FIYAT_FARKI.KODU;
END;
$$;

-- The fuel receipts of a payment, one row per day: the quantity, the day's
-- price and the tender day's price, both without VAT and to 5 decimals, and
-- the item's unit price. A positive FIELDSIRA keeps the receipts of that one
-- item of the fuel kind.
DROP FUNCTION IF EXISTS SP_AKARYAKIR_FIYAT_FARKI_1(integer, integer, integer, integer, varchar);
CREATE OR REPLACE FUNCTION SP_AKARYAKIR_FIYAT_FARKI_1(
    DOSYA_ID integer,
    HAKEDIS_ID integer,
    AKARYAKIT_ID integer,
    FIELDSIRA integer,
    KODU varchar)
RETURNS TABLE (TARIH timestamp(3), MIKTAR numeric, ZAMLI numeric, A1 numeric, BIRIM_FIYAT numeric)
LANGUAGE sql STABLE AS $$
    WITH ihale AS (
        SELECT d.IHALE_TARIHI,
               round(coalesce(FN_GET_AKARYAKIT_FIYAT(SP_AKARYAKIR_FIYAT_FARKI_1.AKARYAKIT_ID,
                                                     d.IHALE_TARIHI)::numeric, 0)
                     / FN_GET_AKARYAKIT_ORAN(d.IHALE_TARIHI), 5) AS A1,
               (SELECT p.BIRIM_FIYATI::numeric FROM DOSYA_POZ p
                WHERE p.DOSYA_ID = d.DOSYA_ID
                  AND p.AKARYAKIT_ID = SP_AKARYAKIR_FIYAT_FARKI_1.AKARYAKIT_ID
                  AND p.KODU = SP_AKARYAKIR_FIYAT_FARKI_1.KODU
                ORDER BY p.DOSYA_POZ_ID LIMIT 1) AS B
        FROM DOSYA d
        WHERE d.DOSYA_ID = SP_AKARYAKIR_FIYAT_FARKI_1.DOSYA_ID)
    SELECT g.GUN::timestamp(3), g.MIKTAR,
           round(coalesce(FN_GET_AKARYAKIT_FIYAT(SP_AKARYAKIR_FIYAT_FARKI_1.AKARYAKIT_ID,
                                                 g.GUN::timestamp(3))::numeric, 0)
                 / FN_GET_AKARYAKIT_ORAN(g.GUN::timestamp(3)), 5),
           i.A1, i.B
    FROM (SELECT t.TARIH::date AS GUN, sum(coalesce(t.MIKTAR::numeric, 0)) AS MIKTAR
          FROM PUANTAJ_10 t
          WHERE t.HAKEDIS_ID = SP_AKARYAKIR_FIYAT_FARKI_1.HAKEDIS_ID
            AND t.AKARYAKIT_ID = SP_AKARYAKIR_FIYAT_FARKI_1.AKARYAKIT_ID
            AND t.TARIH IS NOT NULL
            AND (coalesce(SP_AKARYAKIR_FIYAT_FARKI_1.FIELDSIRA, 0) <= 0
                 OR t.FIELDSIRA = SP_AKARYAKIR_FIYAT_FARKI_1.FIELDSIRA)
          GROUP BY t.TARIH::date) g
    CROSS JOIN ihale i
    ORDER BY g.GUN
$$;

-- The electricity and gas router: the body dated for the file's tender date.
DROP FUNCTION IF EXISTS SP_ELEKTRIKveDOGALGAZ_FIYAT_FARKI(integer, integer, integer);
CREATE OR REPLACE FUNCTION SP_ELEKTRIKveDOGALGAZ_FIYAT_FARKI(
    DOSYA_ID integer,
    HAKEDIS_ID integer,
    ENDEKS_NO integer)
RETURNS TABLE (KODU varchar(50), TANIMI varchar(250), BIRIM_FIYAT numeric, A1 numeric, A2 numeric,
               MIKTAR numeric, FIYAT_FARKI numeric, DOSYA_POZ_ID integer)
LANGUAGE plpgsql STABLE AS $$
DECLARE
    ihale date := (SELECT d.IHALE_TARIHI::date FROM DOSYA d
                   WHERE d.DOSYA_ID = SP_ELEKTRIKveDOGALGAZ_FIYAT_FARKI.DOSYA_ID);
BEGIN
    RETURN QUERY EXECUTE format('SELECT * FROM %I($1, $2, $3)',
                                FN_PROC_TAKIP_GOVDE('SP_ELEKTRIKveDOGALGAZ_FIYAT_FARKI', ihale))
        USING SP_ELEKTRIKveDOGALGAZ_FIYAT_FARKI.DOSYA_ID, SP_ELEKTRIKveDOGALGAZ_FIYAT_FARKI.HAKEDIS_ID,
              SP_ELEKTRIKveDOGALGAZ_FIYAT_FARKI.ENDEKS_NO;
END;
$$;

-- The indexed items of a payment against the one index of ENDEKS_NO: the
-- tender month's value (A1) and the payment's start month's (A2), each the
-- value published for the month before. Without both values the difference
-- is 0 and the screen names the gap.
DROP FUNCTION IF EXISTS SP_ELEKTRIKveDOGALGAZ_FIYAT_FARKI_1(integer, integer, integer);
CREATE OR REPLACE FUNCTION SP_ELEKTRIKveDOGALGAZ_FIYAT_FARKI_1(
    DOSYA_ID integer,
    HAKEDIS_ID integer,
    ENDEKS_NO integer)
RETURNS TABLE (KODU varchar(50), TANIMI varchar(250), BIRIM_FIYAT numeric, A1 numeric, A2 numeric,
               MIKTAR numeric, FIYAT_FARKI numeric, DOSYA_POZ_ID integer)
LANGUAGE sql STABLE AS $$
    WITH endeks AS (
        SELECT (SELECT e.ENDEKS_ID FROM ENDEKS e
                WHERE e.ENDEKS_NO = SP_ELEKTRIKveDOGALGAZ_FIYAT_FARKI_1.ENDEKS_NO
                ORDER BY e.ENDEKS_ID LIMIT 1) AS ID),
    degerler AS (
        SELECT coalesce(FN_GETENDEKS(extract(year FROM d.IHALE_TARIHI)::integer,
                                     extract(month FROM d.IHALE_TARIHI)::integer, x.ID)::numeric, 0) AS A1,
               coalesce(FN_GETENDEKS(extract(year FROM h.BAS_TARIHI)::integer,
                                     extract(month FROM h.BAS_TARIHI)::integer, x.ID)::numeric, 0) AS A2
        FROM DOSYA d
        JOIN DOSYA_HAKEDIS h ON h.HAKEDIS_ID = SP_ELEKTRIKveDOGALGAZ_FIYAT_FARKI_1.HAKEDIS_ID
        CROSS JOIN endeks x
        WHERE d.DOSYA_ID = SP_ELEKTRIKveDOGALGAZ_FIYAT_FARKI_1.DOSYA_ID)
    SELECT k.KODU, k.TANIMI, k.B, v.A1, v.A2, k.M,
           CASE WHEN v.A1 > 0 AND v.A2 > 0 THEN round(round(k.M, 2) * k.B * (v.A2 / v.A1 - 1), 2)
                ELSE 0 END,
           k.DOSYA_POZ_ID
    FROM (SELECT p.DOSYA_POZ_ID, p.KODU, p.TANIMI, coalesce(p.BIRIM_FIYATI::numeric, 0) AS B,
                 coalesce(sum(m.MIKTAR::numeric), 0) AS M
          FROM DOSYA_POZ p
          JOIN HAKEDIS_METRAJ m ON m.DOSYA_POZ_ID = p.DOSYA_POZ_ID
          WHERE p.DOSYA_ID = SP_ELEKTRIKveDOGALGAZ_FIYAT_FARKI_1.DOSYA_ID
            AND m.HAKEDIS_ID = SP_ELEKTRIKveDOGALGAZ_FIYAT_FARKI_1.HAKEDIS_ID
            AND coalesce(p.ENDEKS_ID, 0) <> 0
          GROUP BY p.DOSYA_POZ_ID, p.KODU, p.TANIMI, p.BIRIM_FIYATI) k
    CROSS JOIN degerler v
    ORDER BY k.DOSYA_POZ_ID
$$;

-- Other goods: the base amount against the general price index from six
-- months after the work start (start + 180 days) to the payment's end month.
-- Index number 1 means the general index, 60.
DROP FUNCTION IF EXISTS SP_DIGER_MALALIM_FIYAT_FARKI(integer, integer, numeric, integer);
CREATE OR REPLACE FUNCTION SP_DIGER_MALALIM_FIYAT_FARKI(
    DOSYA_ID integer,
    HAKEDIS_ID integer,
    FF_ESAS_TUTAR numeric(24,8),
    ENDEKS_NO integer)
RETURNS TABLE (FF_ESAS_TUTAR numeric, A1 numeric, A2 numeric, FIYAT_FARKI numeric)
LANGUAGE sql STABLE ROWS 1 AS $$
    WITH endeks AS (
        SELECT (SELECT e.ENDEKS_ID FROM ENDEKS e
                WHERE e.ENDEKS_NO = CASE WHEN SP_DIGER_MALALIM_FIYAT_FARKI.ENDEKS_NO = 1 THEN 60
                                         ELSE SP_DIGER_MALALIM_FIYAT_FARKI.ENDEKS_NO END
                ORDER BY e.ENDEKS_ID LIMIT 1) AS ID),
    tarihler AS (
        SELECT (SELECT d.ISE_BASLAMA_TARIHI + interval '180 days' FROM DOSYA d
                WHERE d.DOSYA_ID = SP_DIGER_MALALIM_FIYAT_FARKI.DOSYA_ID) AS S,
               (SELECT h.BIT_TARIHI FROM DOSYA_HAKEDIS h
                WHERE h.HAKEDIS_ID = SP_DIGER_MALALIM_FIYAT_FARKI.HAKEDIS_ID) AS E),
    degerler AS (
        SELECT coalesce(FN_GETENDEKS(extract(year FROM t.S)::integer, extract(month FROM t.S)::integer,
                                     x.ID)::numeric, 0) AS A1,
               coalesce(FN_GETENDEKS(extract(year FROM t.E)::integer, extract(month FROM t.E)::integer,
                                     x.ID)::numeric, 0) AS A2
        FROM tarihler t CROSS JOIN endeks x)
    SELECT SP_DIGER_MALALIM_FIYAT_FARKI.FF_ESAS_TUTAR::numeric, v.A1, v.A2,
           CASE WHEN v.A1 > 0 AND v.A2 > 0
                THEN round(SP_DIGER_MALALIM_FIYAT_FARKI.FF_ESAS_TUTAR * (v.A2 / v.A1 - 1), 2)
                ELSE 0 END
    FROM degerler v
$$;
