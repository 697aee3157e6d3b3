-- The index rows, per-item index differences and health index pairs the
-- service price-difference screen computes Madde 5 from. Index values come
-- back as numeric, so that the screen divides them exactly; a missing value
-- reads as 0, which the screen reports as a missing index.

-- The communication tax rate of a tax type on a date: the rate dated latest
-- on or before it, 0 when none.
CREATE OR REPLACE FUNCTION FN_GET_OIV_ORAN(OIV_TIP_ID integer, TARIH timestamp(3))
RETURNS numeric(24,8)
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT o.ORAN FROM OIV_ORAN o
                     WHERE o.OIV_TIP_ID = FN_GET_OIV_ORAN.OIV_TIP_ID AND o.TARIH <= FN_GET_OIV_ORAN.TARIH
                     ORDER BY o.TARIH DESC, o.SATIRID DESC
                     LIMIT 1), 0)
$$;

-- The current value of an index in a payment: typed in by the user when the
-- file enters Madde 5a indices by hand, otherwise the published value.
CREATE OR REPLACE FUNCTION FN_MADDE5_GUNCEL_ENDEKS(
    ENDEKS_KODU varchar, ELLE boolean, YIL integer, AY integer, ENDEKS_ID integer,
    Y_ENDEKS double precision, G_ENDEKS double precision, M_ENDEKS double precision)
RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT coalesce(CASE WHEN ELLE AND ENDEKS_KODU = '19' THEN Y_ENDEKS::numeric
                         WHEN ELLE AND ENDEKS_KODU = 'G' THEN G_ENDEKS::numeric
                         WHEN ELLE AND ENDEKS_KODU = '28' THEN M_ENDEKS::numeric
                         ELSE FN_GETENDEKS(YIL, AY, FN_MADDE5_GUNCEL_ENDEKS.ENDEKS_ID)::numeric END, 0)
$$;

-- Every index published for the tender year, with its base value (tender
-- month) and current value (the payment's start month).
CREATE OR REPLACE FUNCTION SP_HAKEDESI_FIYAT_FARKI_ENDEKSLERI(A_HAKEDIS_ID integer)
RETURNS TABLE (ENDEKS_KODU varchar(5), ENDEKS varchar(207), BAZ_ENDEKS numeric, GUN_ENDEKS numeric)
LANGUAGE sql STABLE AS $$
    SELECT e.ENDEKS_KODU,
           (e.ENDEKS_KODU || ': ' || e.ENDEKS)::varchar(207),
           coalesce(FN_GETENDEKS(extract(year FROM d.IHALE_TARIHI)::integer,
                                 extract(month FROM d.IHALE_TARIHI)::integer, e.ENDEKS_ID)::numeric, 0),
           FN_MADDE5_GUNCEL_ENDEKS(e.ENDEKS_KODU, d.MADDE5_ABC = 1 AND d.MADDE5_123 = 3,
                                   extract(year FROM h.BAS_TARIHI)::integer,
                                   extract(month FROM h.BAS_TARIHI)::integer, e.ENDEKS_ID,
                                   h.Y_ENDEKS, h.G_ENDEKS, h.M_ENDEKS)
    FROM DOSYA_HAKEDIS h
    JOIN DOSYA d ON d.DOSYA_ID = h.DOSYA_ID
    JOIN FIYAT_FARKI_ENDEKS f ON f.YIL = extract(year FROM d.IHALE_TARIHI)
    JOIN ENDEKS e ON e.ENDEKS_ID = f.ENDEKS_ID
    WHERE h.HAKEDIS_ID = A_HAKEDIS_ID
    ORDER BY e.ENDEKS_ID
$$;

-- The index rows of the Madde 5a formula with a fuel term: the labour index,
-- the file's Y, G and M indices (the standard ones when the file keeps the
-- base indices) and the fuel kind's prices without VAT, each with the texts
-- the screen shows.
CREATE OR REPLACE FUNCTION SP_HAKEDESI_FIYAT_FARKI_ENDEKSLERI2(A_HAKEDIS_ID integer)
RETURNS TABLE (ENDEKS_KODU varchar(5), ENDEKS varchar(207), BAZ_ENDEKS numeric, GUN_ENDEKS numeric,
               BAZ_ENDEKS_STR varchar(100), GUN_ENDEKS_STR varchar(100))
LANGUAGE plpgsql STABLE AS $$
DECLARE
    h record;
    d record;
    t_yil integer;
    t_ay integer;
    g_yil integer;
    g_ay integer;
    yakit integer;
    endeksler integer[];
    temel_kdv numeric;
    guncel_kdv numeric;
    temel_fiyat numeric;
    guncel_fiyat numeric;
BEGIN
    SELECT x.* INTO h FROM DOSYA_HAKEDIS x WHERE x.HAKEDIS_ID = A_HAKEDIS_ID;
    IF NOT FOUND THEN
        RETURN;
    END IF;
    SELECT x.* INTO d FROM DOSYA x WHERE x.DOSYA_ID = h.DOSYA_ID;
    t_yil := extract(year FROM d.IHALE_TARIHI);
    t_ay := extract(month FROM d.IHALE_TARIHI);
    g_yil := extract(year FROM h.BAS_TARIHI);
    g_ay := extract(month FROM h.BAS_TARIHI);
    temel_kdv := FN_GET_AKARYAKIT_ORAN(d.IHALE_TARIHI);
    guncel_kdv := FN_GET_AKARYAKIT_ORAN(h.BIT_TARIHI);

    IF d.MADDE5_123 = 1 THEN
        SELECT a.AKARYAKIT_ID INTO yakit FROM AKARYAKIT_TIPI a WHERE a.TANIMI = 'Motorin'
        ORDER BY a.AKARYAKIT_ID LIMIT 1;
        endeksler := ARRAY(SELECT e.ENDEKS_ID FROM ENDEKS e WHERE e.ENDEKS_KODU IN ('I', '19', 'G', '28'));
    ELSE
        yakit := d.Y_ENDEKS;
        endeksler := ARRAY(SELECT e.ENDEKS_ID FROM ENDEKS e WHERE e.ENDEKS_KODU = 'I')
                     || ARRAY[d.Y_ENDEKS2, d.Y_ENDEKS3, d.M_ENDEKS];
    END IF;

    RETURN QUERY
    SELECT r.ENDEKS_KODU, r.ENDEKS, r.BAZ, r.GUN,
           round(r.BAZ, 2)::varchar(100), round(r.GUN, 2)::varchar(100)
    FROM (SELECT e.ENDEKS_KODU, (e.ENDEKS_KODU || ': ' || e.ENDEKS)::varchar(207) AS ENDEKS, e.ENDEKS_ID,
                 coalesce(FN_GETENDEKS(t_yil, t_ay, e.ENDEKS_ID)::numeric, 0) AS BAZ,
                 FN_MADDE5_GUNCEL_ENDEKS(e.ENDEKS_KODU, d.MADDE5_ABC = 1 AND d.MADDE5_123 = 3, g_yil, g_ay,
                                         e.ENDEKS_ID, h.Y_ENDEKS, h.G_ENDEKS, h.M_ENDEKS) AS GUN
          FROM FIYAT_FARKI_ENDEKS f
          JOIN ENDEKS e ON e.ENDEKS_ID = f.ENDEKS_ID
          WHERE f.YIL = t_yil AND f.ENDEKS_ID = ANY (endeksler)) r
    ORDER BY r.ENDEKS_ID;

    IF NOT EXISTS (SELECT 1 FROM AKARYAKIT_AYLIK_BAYI_SATIS s WHERE s.AKARYAKIT_ID = yakit AND s.YIL = t_yil) THEN
        RETURN;
    END IF;
    temel_fiyat := coalesce(FN_GET_AKARYAKIT_FIYAT(yakit, d.IHALE_TARIHI)::numeric, 0);
    guncel_fiyat := coalesce(FN_GETENDEKS2(g_yil, g_ay, yakit)::numeric, 0);
    RETURN QUERY
    SELECT yakit::varchar(5),
           'AY: Akaryakıt Ürünleri Satış Fiyatı (İhale Tarihi - Ortalama)'::varchar(207),
           temel_fiyat / temel_kdv, guncel_fiyat / guncel_kdv,
           (round(temel_fiyat, 6) || '/' || round(temel_kdv, 2))::varchar(100),
           (round(guncel_fiyat, 6) || '/' || round(guncel_kdv, 2))::varchar(100);
END;
$$;

-- Electronic-communications items: the index difference of each item in a
-- payment, by the rules of the file's tender date.
CREATE OR REPLACE FUNCTION SP_ELEKTRONIK_HABERLESME_FIYAT_FARKI(DOSYA_ID integer, HAKEDIS_ID integer)
RETURNS TABLE (KODU varchar(50), TANIMI varchar(250), A1 numeric, A2 numeric, TUTAR numeric,
               FIYAT_FARKI numeric)
LANGUAGE plpgsql STABLE AS $$
DECLARE
    ihale date := (SELECT d.IHALE_TARIHI::date FROM DOSYA d
                   WHERE d.DOSYA_ID = SP_ELEKTRONIK_HABERLESME_FIYAT_FARKI.DOSYA_ID);
BEGIN
    RETURN QUERY EXECUTE format('SELECT * FROM %I($1, $2)',
                                FN_PROC_TAKIP_GOVDE('SP_ELEKTRONIK_HABERLESME_FIYAT_FARKI', ihale))
        USING SP_ELEKTRONIK_HABERLESME_FIYAT_FARKI.DOSYA_ID, SP_ELEKTRONIK_HABERLESME_FIYAT_FARKI.HAKEDIS_ID;
END;
$$;

-- Until 2021-01-29: every indexed item with quantities in the payment, the
-- current index of the payment's start month.
CREATE OR REPLACE FUNCTION SP_ELEKTRONIK_HABERLESME_FIYAT_FARKI_1(DOSYA_ID integer, HAKEDIS_ID integer)
RETURNS TABLE (KODU varchar(50), TANIMI varchar(250), A1 numeric, A2 numeric, TUTAR numeric,
               FIYAT_FARKI numeric)
LANGUAGE sql STABLE AS $$
    SELECT r.KODU, r.TANIMI, r.A1, r.A2, round(r.FIYAT * r.MIKTAR, 2),
           CASE WHEN r.A1 > 0 AND r.A2 > 0 THEN round(r.MIKTAR * r.FIYAT * 0.90 * (r.A2 / r.A1 - 1), 2)
                ELSE 0 END
    FROM (SELECT p.KODU, p.TANIMI, p.BIRIM_FIYATI::numeric AS FIYAT,
                 coalesce(sum(m.MIKTAR::numeric), 0) AS MIKTAR,
                 coalesce(FN_GETENDEKS(extract(year FROM d.IHALE_TARIHI)::integer,
                                       extract(month FROM d.IHALE_TARIHI)::integer, p.ENDEKS_ID)::numeric, 0) AS A1,
                 coalesce(FN_GETENDEKS(extract(year FROM h.BAS_TARIHI)::integer,
                                       extract(month FROM h.BAS_TARIHI)::integer, p.ENDEKS_ID)::numeric, 0) AS A2
          FROM DOSYA_POZ p
          JOIN DOSYA d ON d.DOSYA_ID = p.DOSYA_ID
          JOIN HAKEDIS_METRAJ m ON m.DOSYA_POZ_ID = p.DOSYA_POZ_ID
          JOIN DOSYA_HAKEDIS h ON h.HAKEDIS_ID = m.HAKEDIS_ID
          WHERE p.DOSYA_ID = SP_ELEKTRONIK_HABERLESME_FIYAT_FARKI_1.DOSYA_ID
            AND m.HAKEDIS_ID = SP_ELEKTRONIK_HABERLESME_FIYAT_FARKI_1.HAKEDIS_ID
            AND coalesce(p.ENDEKS_ID, 0) <> 0
          GROUP BY p.KODU, p.TANIMI, p.BIRIM_FIYATI, p.ENDEKS_ID, d.IHALE_TARIHI, h.BAS_TARIHI) r
    ORDER BY r.KODU
$$;

-- From 2021-01-30: items of kinds 15, 24 and 26 kept in the price
-- difference, quantities from the payment or its timesheets, amounts without
-- the communication tax when unit prices include it, and the current index
-- of the payment's end month.
CREATE OR REPLACE FUNCTION SP_ELEKTRONIK_HABERLESME_FIYAT_FARKI_2(DOSYA_ID integer, HAKEDIS_ID integer)
RETURNS TABLE (KODU varchar(50), TANIMI varchar(250), A1 numeric, A2 numeric, TUTAR numeric,
               FIYAT_FARKI numeric)
LANGUAGE sql STABLE AS $$
    WITH kalem AS (
        SELECT p.KODU, p.TANIMI, p.DOSYA_POZ_ID,
               round(coalesce(
                   (SELECT m.MIKTAR::numeric FROM HAKEDIS_METRAJ m
                    WHERE m.HAKEDIS_ID = h.HAKEDIS_ID AND m.DOSYA_POZ_ID = p.DOSYA_POZ_ID
                    ORDER BY m.METRAJ_ID LIMIT 1),
                   CASE WHEN p.PUANTAJ_CETVEL_ID = 15
                        THEN (SELECT sum(t.MIKTAR::numeric) FROM PUANTAJ_15 t
                              WHERE t.HAKEDIS_ID = h.HAKEDIS_ID AND t.DOSYA_POZ_ID = p.DOSYA_POZ_ID)
                        ELSE (SELECT sum(t.MIKTAR) FROM PUANTAJ_24 t
                              WHERE t.HAKEDIS_ID = h.HAKEDIS_ID AND t.DOSYA_POZ_ID = p.DOSYA_POZ_ID) END,
                   0) * coalesce(p.BIRIM_FIYATI::numeric, 0), 2) AS TUTAR,
               CASE WHEN d.OIV_BIRIM_FIYATA_DAHIL = 1 AND p.OIV_TIP_ID IS NOT NULL
                    THEN FN_GET_OIV_ORAN(p.OIV_TIP_ID, h.BIT_TARIHI) END AS OIV,
               coalesce(FN_GETENDEKS(extract(year FROM d.IHALE_TARIHI)::integer,
                                     extract(month FROM d.IHALE_TARIHI)::integer, p.ENDEKS_ID)::numeric, 0) AS A1,
               coalesce(FN_GETENDEKS(extract(year FROM h.BIT_TARIHI)::integer,
                                     extract(month FROM h.BIT_TARIHI)::integer, p.ENDEKS_ID)::numeric, 0) AS A2
        FROM DOSYA_POZ p
        JOIN DOSYA d ON d.DOSYA_ID = p.DOSYA_ID
        JOIN DOSYA_HAKEDIS h ON h.HAKEDIS_ID = SP_ELEKTRONIK_HABERLESME_FIYAT_FARKI_2.HAKEDIS_ID
        WHERE p.DOSYA_ID = SP_ELEKTRONIK_HABERLESME_FIYAT_FARKI_2.DOSYA_ID
          AND p.PUANTAJ_CETVEL_ID IN (15, 24, 26)
          AND p.FFHESAPLA = 1
          AND coalesce(p.ENDEKS_ID, 0) <> 0
          AND (EXISTS (SELECT 1 FROM HAKEDIS_METRAJ m
                       WHERE m.HAKEDIS_ID = h.HAKEDIS_ID AND m.DOSYA_POZ_ID = p.DOSYA_POZ_ID)
               OR (p.PUANTAJ_CETVEL_ID = 15
                   AND EXISTS (SELECT 1 FROM PUANTAJ_15 t
                               WHERE t.HAKEDIS_ID = h.HAKEDIS_ID AND t.DOSYA_POZ_ID = p.DOSYA_POZ_ID))
               OR (p.PUANTAJ_CETVEL_ID IN (24, 26)
                   AND EXISTS (SELECT 1 FROM PUANTAJ_24 t
                               WHERE t.HAKEDIS_ID = h.HAKEDIS_ID AND t.DOSYA_POZ_ID = p.DOSYA_POZ_ID)))
    ), esas AS (
        SELECT k.*, CASE WHEN k.OIV IS NULL THEN k.TUTAR ELSE round(k.TUTAR * (1 - k.OIV), 2) END AS AN
        FROM kalem k
    )
    SELECT e.KODU, e.TANIMI, e.A1, e.A2, round(e.AN, 2),
           CASE WHEN e.A1 > 0 AND e.A2 > 0 THEN round(e.AN * 0.90 * (e.A2 / e.A1 - 1), 2) ELSE 0 END
    FROM esas e
    ORDER BY e.KODU, e.DOSYA_POZ_ID
$$;

-- Health items: gives every quantity row of a payment its index pair, the
-- base index carried over from the item's latest earlier payment and the
-- current index left at 0 for the user to type.
CREATE OR REPLACE FUNCTION SP_SAGLIK_ENDEKS_DOLDUR(DOSYA_ID integer, HAKEDIS_ID integer)
RETURNS void
LANGUAGE sql AS $$
    INSERT INTO FF_SAGLIK_DETAY (DOSYA_ID, HAKEDIS_ID, DOSYA_POZ_ID, GUNCEL_ENDEKS, TEMEL_ENDEKS)
    SELECT SP_SAGLIK_ENDEKS_DOLDUR.DOSYA_ID, m.HAKEDIS_ID, m.DOSYA_POZ_ID, 0,
           coalesce((SELECT s.TEMEL_ENDEKS FROM FF_SAGLIK_DETAY s
                     JOIN DOSYA_HAKEDIS x ON x.HAKEDIS_ID = s.HAKEDIS_ID
                     WHERE s.DOSYA_ID = SP_SAGLIK_ENDEKS_DOLDUR.DOSYA_ID AND s.DOSYA_POZ_ID = m.DOSYA_POZ_ID
                     ORDER BY x.BAS_TARIHI DESC, s.ID DESC
                     LIMIT 1), 0)
    FROM HAKEDIS_METRAJ m
    WHERE m.HAKEDIS_ID = SP_SAGLIK_ENDEKS_DOLDUR.HAKEDIS_ID
      AND NOT EXISTS (SELECT 1 FROM FF_SAGLIK_DETAY s
                      WHERE s.HAKEDIS_ID = m.HAKEDIS_ID AND s.DOSYA_ID = SP_SAGLIK_ENDEKS_DOLDUR.DOSYA_ID
                        AND s.DOSYA_POZ_ID = m.DOSYA_POZ_ID)
    ORDER BY m.METRAJ_ID
$$;

-- Health items of a payment with their index pair and price difference:
-- the payment's amount of each main item (lump-sum contracts by percentage)
-- times 0.9 times the index change, 0 until both indices are entered.
CREATE OR REPLACE FUNCTION SP_SAGLIK_FIYAT_FARKI(DOSYA_ID integer, HAKEDIS_ID integer, DECIMALFINANCIAL integer)
RETURNS TABLE (DETAY_ID integer, KODU varchar(50), TANIMI varchar(250), TUTAR numeric,
               TEMEL_ENDEKS numeric, GUNCEL_ENDEKS numeric, FIYAT_FARKI numeric)
LANGUAGE sql STABLE AS $$
    SELECT r.ID, r.KODU, r.TANIMI, r.TUTAR, r.TEMEL, r.GUNCEL,
           CASE WHEN r.TEMEL > 0 AND r.GUNCEL > 0
                THEN round((r.GUNCEL / r.TEMEL - 1) * 0.9 * round(r.TUTAR, 2), 2) ELSE 0 END
    FROM (SELECT s.ID, p.KODU, p.TANIMI, m.METRAJ_ID,
                 coalesce(s.TEMEL_ENDEKS, 0) AS TEMEL, coalesce(s.GUNCEL_ENDEKS, 0) AS GUNCEL,
                 coalesce(CASE WHEN d.SOZLESME_TIPI = 1
                               THEN round(m.YUZDE::numeric * d.SOZLESME_BEDELI * (p.PURSANTAJ::numeric / 100) / 100,
                                          DECIMALFINANCIAL)
                               ELSE round(round(m.TOPLAM_MIKTAR::numeric * p.BIRIM_FIYATI::numeric, DECIMALFINANCIAL)
                                          - round(m.ONCEKI_MIKTAR::numeric * p.BIRIM_FIYATI::numeric, DECIMALFINANCIAL),
                                          DECIMALFINANCIAL) END, 0) AS TUTAR
          FROM HAKEDIS_METRAJ m
          JOIN DOSYA_POZ p ON p.DOSYA_POZ_ID = m.DOSYA_POZ_ID
          JOIN DOSYA d ON d.DOSYA_ID = p.DOSYA_ID
          LEFT JOIN FF_SAGLIK_DETAY s ON s.DOSYA_ID = d.DOSYA_ID AND s.HAKEDIS_ID = m.HAKEDIS_ID
                                     AND s.DOSYA_POZ_ID = m.DOSYA_POZ_ID
          WHERE m.HAKEDIS_ID = SP_SAGLIK_FIYAT_FARKI.HAKEDIS_ID
            AND d.DOSYA_ID = SP_SAGLIK_FIYAT_FARKI.DOSYA_ID
            AND p.POZ_ID IS NULL) r
    ORDER BY r.METRAJ_ID
$$;
