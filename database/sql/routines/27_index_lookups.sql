-- Look-ups of published monthly values: price indices and the minimum wage,
-- fuel prices, electricity prices and tariffs, and the electricity
-- consumptions subject to the municipal consumption tax.
--
-- Year, month and flag arguments are integer so that callers may pass
-- literals and date parts; smallint values widen to them.

-- The index value and the daily fuel price belong to the base database: they
-- are created once and never replaced by a later run.
DO $do$
BEGIN
    -- The value stored under the month before applies to the given month.
    IF to_regprocedure('fn_getendeks(integer, integer, integer)') IS NULL THEN
        EXECUTE $f$
        CREATE FUNCTION FN_GETENDEKS(YIL integer, AY integer, ENDEKS_ID integer)
        RETURNS double precision
        LANGUAGE plpgsql STABLE AS $$
        DECLARE
            yil_once integer := CASE WHEN AY = 1 THEN YIL - 1 ELSE YIL END;
            ay_once integer := CASE WHEN AY = 1 THEN 12 ELSE AY - 1 END;
            deger double precision;
        BEGIN
            SELECT coalesce((ARRAY[e.M1, e.M2, e.M3, e.M4, e.M5, e.M6,
                                   e.M7, e.M8, e.M9, e.M10, e.M11, e.M12])[ay_once], 0)
            INTO deger
            FROM FIYAT_FARKI_ENDEKS e
            WHERE e.ENDEKS_ID = FN_GETENDEKS.ENDEKS_ID AND e.YIL = yil_once
            ORDER BY e.ID
            LIMIT 1;
            RETURN deger;
        END;
        $$
        $f$;
    END IF;

    IF to_regprocedure('fn_get_akaryakit_fiyat(integer, timestamp without time zone)') IS NULL THEN
        EXECUTE $f$
        CREATE FUNCTION FN_GET_AKARYAKIT_FIYAT(AKARYAKIT_ID integer, TARIH timestamp(3))
        RETURNS double precision
        LANGUAGE plpgsql STABLE AS $$
        DECLARE
            deger double precision;
        BEGIN
            SELECT coalesce((ARRAY[s.G_1, s.G_2, s.G_3, s.G_4, s.G_5, s.G_6, s.G_7, s.G_8, s.G_9, s.G_10,
                                   s.G_11, s.G_12, s.G_13, s.G_14, s.G_15, s.G_16, s.G_17, s.G_18, s.G_19,
                                   s.G_20, s.G_21, s.G_22, s.G_23, s.G_24, s.G_25, s.G_26, s.G_27, s.G_28,
                                   s.G_29, s.G_30, s.G_31])[extract(day FROM TARIH)::integer], 0)
            INTO deger
            FROM AKARYAKIT_BAYI_SATIS s
            WHERE s.AKARYAKIT_ID = FN_GET_AKARYAKIT_FIYAT.AKARYAKIT_ID
              AND s.YIL = extract(year FROM TARIH)
              AND s.AY = extract(month FROM TARIH)
            ORDER BY s.ID
            LIMIT 1;
            RETURN deger;
        END;
        $$
        $f$;
    END IF;
END;
$do$;

-- The monthly average price of a fuel type in the given month itself.
CREATE OR REPLACE FUNCTION FN_GETENDEKS2(YIL integer, AY integer, ENDEKS_ID integer)
RETURNS double precision
LANGUAGE plpgsql STABLE AS $$
DECLARE
    deger double precision;
BEGIN
    SELECT coalesce((ARRAY[s.AY_1, s.AY_2, s.AY_3, s.AY_4, s.AY_5, s.AY_6,
                           s.AY_7, s.AY_8, s.AY_9, s.AY_10, s.AY_11, s.AY_12])[FN_GETENDEKS2.AY], 0)
    INTO deger
    FROM AKARYAKIT_AYLIK_BAYI_SATIS s
    WHERE s.AKARYAKIT_ID = FN_GETENDEKS2.ENDEKS_ID AND s.YIL = FN_GETENDEKS2.YIL;
    RETURN deger;
END;
$$;

-- The factor by which a VAT-inclusive fuel price of a date is divided:
-- 1 + the VAT rate of the fuel VAT period that contains the date. Periods
-- meet at their ends, so on a boundary day the later period holds; a date
-- outside every period keeps the price as published.
CREATE OR REPLACE FUNCTION FN_GET_AKARYAKIT_ORAN(TARIH timestamp(3))
RETURNS numeric(24,8)
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT 1 + v.VERGIORANI::numeric / 100
                     FROM AKARYAKIT_VERGI_ORANLARI v
                     WHERE v.BASTARIHI::date <= FN_GET_AKARYAKIT_ORAN.TARIH::date
                       AND (v.BITTARIHI IS NULL OR v.BITTARIHI::date >= FN_GET_AKARYAKIT_ORAN.TARIH::date)
                       AND v.VERGIORANI IS NOT NULL
                     ORDER BY v.BASTARIHI DESC, v.ID DESC
                     LIMIT 1), 1)
$$;

-- Empty daily price rows of every fuel kind for a month, and empty monthly
-- average rows for a year, so that the price screens have a row to type
-- into. A period that already has rows is left alone.
CREATE OR REPLACE FUNCTION SP_AKARYAKIT_BAYI_FIYAT_DOLDUR(YIL integer, AY integer)
RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM AKARYAKIT_BAYI_SATIS s
               WHERE s.YIL = SP_AKARYAKIT_BAYI_FIYAT_DOLDUR.YIL AND s.AY = SP_AKARYAKIT_BAYI_FIYAT_DOLDUR.AY) THEN
        RETURN;
    END IF;
    INSERT INTO AKARYAKIT_BAYI_SATIS (AKARYAKIT_ID, YIL, AY)
    SELECT t.AKARYAKIT_ID, SP_AKARYAKIT_BAYI_FIYAT_DOLDUR.YIL, SP_AKARYAKIT_BAYI_FIYAT_DOLDUR.AY
    FROM AKARYAKIT_TIPI t
    ORDER BY t.SIRA_NO, t.AKARYAKIT_ID
    ON CONFLICT DO NOTHING;
END;
$$;

CREATE OR REPLACE FUNCTION SP_AKARYAKIT_AYLIK_BAYI_FIYAT_DOLDUR(YIL integer)
RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM AKARYAKIT_AYLIK_BAYI_SATIS s
               WHERE s.YIL = SP_AKARYAKIT_AYLIK_BAYI_FIYAT_DOLDUR.YIL) THEN
        RETURN;
    END IF;
    INSERT INTO AKARYAKIT_AYLIK_BAYI_SATIS (AKARYAKIT_ID, YIL)
    SELECT t.AKARYAKIT_ID, SP_AKARYAKIT_AYLIK_BAYI_FIYAT_DOLDUR.YIL
    FROM AKARYAKIT_TIPI t
    ORDER BY t.SIRA_NO, t.AKARYAKIT_ID
    ON CONFLICT DO NOTHING;
END;
$$;

-- The withholding rates of every definition as "7/10" texts on the three
-- dates the rates changed: each column shows the rate in force on its date.
CREATE OR REPLACE FUNCTION SP_TEVKIFAT_ORANLARI()
RETURNS TABLE (TEVKIFAT_ID integer, TANIM varchar(1000),
               "01.03.2013" text, "01.07.2017" text, "01.03.2021" text)
LANGUAGE sql STABLE AS $$
    SELECT d.ID, d.TANIM,
           (SELECT o.ORAN1 || '/' || o.ORAN2 FROM TEVKIFAT_ORANLARI o
            WHERE o.TEVKIFAT_ID = d.ID AND o.TARIH < timestamp '2013-03-02'
            ORDER BY o.TARIH DESC, o.ID DESC LIMIT 1),
           (SELECT o.ORAN1 || '/' || o.ORAN2 FROM TEVKIFAT_ORANLARI o
            WHERE o.TEVKIFAT_ID = d.ID AND o.TARIH < timestamp '2017-07-02'
            ORDER BY o.TARIH DESC, o.ID DESC LIMIT 1),
           (SELECT o.ORAN1 || '/' || o.ORAN2 FROM TEVKIFAT_ORANLARI o
            WHERE o.TEVKIFAT_ID = d.ID AND o.TARIH < timestamp '2021-03-02'
            ORDER BY o.TARIH DESC, o.ID DESC LIMIT 1)
    FROM TEVKIFAT_MAL_HIZMET_TANIMLARI d
    ORDER BY d.ID
$$;

-- The electricity price of one subscriber group, time scheme and tax variant
-- (the price type), network and tariff; 0 for a combination without a column
-- (low-voltage double-term prices are not published) and for a month
-- without prices. The column comes from the list the price screens show.
CREATE OR REPLACE FUNCTION FN_ELEKTRIK_ENDEKS(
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
    SELECT k.ENDEKS_KOLON INTO kolon
    FROM ELEKTRIK_FIYAT_KOLON k
    WHERE k.FIYATTIP = FN_ELEKTRIK_ENDEKS.FIYATTIP AND k.SEBEKE_TURU = SEBEKETUR
      AND k.TARIFE_TURU = TARIFETUR;
    IF kolon IS NULL THEN
        RETURN 0;
    END IF;
    EXECUTE format('SELECT %I FROM ELEKTRIK_ENDEKS WHERE YIL = $1 AND AY = $2 '
                   'ORDER BY FIYATID LIMIT 1', lower(kolon COLLATE "C"))
    INTO deger
    USING FN_ELEKTRIK_ENDEKS.YIL, FN_ELEKTRIK_ENDEKS.AY;
    RETURN coalesce(deger, 0);
END;
$$;

-- The distribution ("D") or reactive-energy price of a subscriber group in
-- the month of the date.
CREATE OR REPLACE FUNCTION FN_GET_ELK_TARIFE(
    TIP varchar(1),
    ELK_ABONE_GRUP_ID integer,
    TARIH timestamp(3))
RETURNS numeric(24,8)
LANGUAGE plpgsql STABLE AS $$
DECLARE
    ay integer := extract(month FROM TARIH);
    deger numeric(24,8);
BEGIN
    SELECT coalesce(CASE WHEN upper(TIP COLLATE "C") = 'D'
                         THEN (ARRAY[t.MD1, t.MD2, t.MD3, t.MD4, t.MD5, t.MD6,
                                     t.MD7, t.MD8, t.MD9, t.MD10, t.MD11, t.MD12])[ay]
                         ELSE (ARRAY[t.MR1, t.MR2, t.MR3, t.MR4, t.MR5, t.MR6,
                                     t.MR7, t.MR8, t.MR9, t.MR10, t.MR11, t.MR12])[ay] END, 0)
    INTO deger
    FROM ELK_TARIFELERI t
    WHERE t.ELK_ABONE_GRUP_ID = FN_GET_ELK_TARIFE.ELK_ABONE_GRUP_ID
      AND t.YIL = extract(year FROM TARIH)
    ORDER BY t.ID
    LIMIT 1;
    RETURN deger;
END;
$$;

-- Electricity consumptions of a payment subject to the municipal consumption
-- tax: funds 6 and 11 for the 1 % rate, 4, 5, 9 and 10 for the 5 % rate, per
-- month and item, either of the payment period or of earlier months entered
-- in this payment. Every fund has its own column; the funds of the other
-- rate stay NULL, and any other rate gives no rows.
CREATE OR REPLACE FUNCTION SP_BTVYE_ESAS_TUKETIMLER(
    HAKEDIS_ID integer,
    ONCEKI_DONEM integer,
    YUZDE integer)
RETURNS TABLE (AY varchar(20), AYNO integer, YIL integer, KODU varchar(50), TANIMI varchar(250),
               "4" numeric, "5" numeric, "6" numeric, "9" numeric, "10" numeric, "11" numeric)
LANGUAGE plpgsql STABLE AS $$
DECLARE
    fonlar integer[] := CASE YUZDE WHEN 1 THEN ARRAY[6, 11] WHEN 5 THEN ARRAY[4, 5, 9, 10] END;
BEGIN
    IF fonlar IS NULL THEN
        RETURN;
    END IF;
    RETURN QUERY
    SELECT l.AY, t.AYNO, t.YIL, t.KODU, t.TANIMI,
           sum(t.AYLIK_TUKETIM) FILTER (WHERE t.ELK_FON_ID = 4),
           sum(t.AYLIK_TUKETIM) FILTER (WHERE t.ELK_FON_ID = 5),
           sum(t.AYLIK_TUKETIM) FILTER (WHERE t.ELK_FON_ID = 6),
           sum(t.AYLIK_TUKETIM) FILTER (WHERE t.ELK_FON_ID = 9),
           sum(t.AYLIK_TUKETIM) FILTER (WHERE t.ELK_FON_ID = 10),
           sum(t.AYLIK_TUKETIM) FILTER (WHERE t.ELK_FON_ID = 11)
    FROM (SELECT extract(month FROM e.DONEM)::integer AS AYNO, extract(year FROM e.DONEM)::integer AS YIL,
                 p.KODU, p.TANIMI, e.ELK_FON_ID, e.AYLIK_TUKETIM::numeric AS AYLIK_TUKETIM
          FROM PUANTAJ_21 e
          JOIN DOSYA_HAKEDIS h ON h.HAKEDIS_ID = e.HAKEDIS_ID
          JOIN DOSYA_POZ p ON p.DOSYA_POZ_ID = e.DOSYA_POZ_ID
          WHERE e.HAKEDIS_ID = SP_BTVYE_ESAS_TUKETIMLER.HAKEDIS_ID
            AND e.ELK_FON_ID = ANY (fonlar)
            AND CASE WHEN ONCEKI_DONEM = 1 THEN e.DONEM < h.BAS_TARIHI
                     ELSE e.DONEM BETWEEN h.BAS_TARIHI AND h.BIT_TARIHI END) t
    LEFT JOIN AY_LISTE l ON l.ID = t.AYNO
    GROUP BY l.AY, t.AYNO, t.YIL, t.KODU, t.TANIMI
    ORDER BY t.YIL, t.AYNO, t.KODU;
END;
$$;
