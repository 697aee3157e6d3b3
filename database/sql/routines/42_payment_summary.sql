-- The payment summary of a file: one row per payment starting on or before
-- the given one, in start order, with its cumulative and period amounts, the
-- deductions, the advance set-off and the price-difference figures, and the
-- ongoing-work difference row. A figure typed over the list is kept in the
-- payment's OZT_ column and wins over the computed one.
--
-- A locked or ongoing-work payment stands by what it stored (HAKEDIS_TUTARI
-- less its deduction), whatever its quantities say now. The price-difference
-- coefficient and amounts are those the price-difference screen stored for
-- the payment; the list computes none of them again.
DO $do$
BEGIN
    IF to_regtype('hakedis_ozeti_satiri') IS NULL THEN
        CREATE TYPE HAKEDIS_OZETI_SATIRI AS (
    HAKEDIS_ID numeric(12,2), BIT_TARIHI timestamp(3), HAKEDIS_NO varchar(30), ISIN_CINSI varchar(150),
    YUKLENICI_TUTAR numeric, KDV_TUTAR numeric, HAKEDIS_KESINTI_TUTAR numeric,
    A_EVVELKI_HAKEDIS_KESINTI numeric, B_BU_HAKEDIS_KESINTI numeric, C_EK_KESINTI numeric,
    B_C_KESINTI_TOPLAMI numeric, B_TOPLAM_KESINTI_TUTARI numeric,
    HAKEDIS_TOPLAM numeric, O_HAKEDIS_TOPLAMI numeric, HAKEDIS_TUTARI numeric,
    KESINTISIZ_HAKEDIS_TOPLAM numeric, KESINTISIZ_O_HAKEDIS_TOPLAMI numeric, KESINTISIZ_HAKEDIS_TUTARI numeric,
    ICMAL_TOPLAM_KESINTI_TUTARI numeric, ICMAL_TOPLAM_EK_KESINTI numeric, ICMAL_TOPLAM_EKLENTILER numeric,
    MAHSUP_AVANS numeric, F_F_AN numeric, F_F_KATSAYI numeric,
    F_F_MADDE7 numeric, F_F_MADDE8 numeric, F_F_OTV numeric, F_F_TIS numeric, F_F_EMEKLI numeric,
    F_F_FARKI numeric, BU_HAKEDIS_TOPLAMI numeric, ICMAL numeric, EK_FIYAT_FARKI_TUTARI numeric);
    END IF;
END;
$do$;

-- The service total of a payment: its works value and its own summary rows
-- other than the first.
CREATE OR REPLACE FUNCTION FN_HAKEDIS_OZETI_HIZMET(
    A_HAKEDIS_ID integer, DECIMALFINANCIAL integer, DECIMALBIRIMFIYAT integer)
RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT FN_HAKEDIS_IS_DEGERI(A_HAKEDIS_ID, DECIMALBIRIMFIYAT)
           + round(coalesce((SELECT sum(i.HIZMET_TOPLAM::numeric) FROM HAKEDIS_ICMAL i
                             WHERE i.HAKEDIS_ID = A_HAKEDIS_ID AND i.SIRA_NO <> 1), 0), DECIMALFINANCIAL)
$$;

CREATE OR REPLACE FUNCTION SP_HAKEDIS_OZETI(
    A_DOSYA_ID integer,
    A_HAKEDIS_ID integer,
    DECIMALFINANCIAL integer,
    DecimalFF integer,
    DECIMALBIRIMFIYAT integer)
RETURNS SETOF HAKEDIS_OZETI_SATIRI
LANGUAGE plpgsql VOLATILE AS $$
DECLARE
    d record;
    h record;
    onceki integer;
    fark_id integer;
    fark numeric;
    fark_elle numeric;
    r HAKEDIS_OZETI_SATIRI;
    bas timestamp(3);
    hizmet_dosyasi boolean;
    sabit boolean;
    madde_var boolean;
    k_onceki numeric;
    k_dahil numeric;
    ek_dahil numeric;
    ht_onceki numeric;
    ht_dahil numeric;
    is_degeri numeric;
    onceki_is_degeri numeric;
    toplam numeric;
    onceki_toplam numeric;
    farkli numeric;
BEGIN
    CALL SP_HAKEDIS_TOPLAMTUTAR_YENILE(A_DOSYA_ID, A_HAKEDIS_ID);
    SELECT x.TEMIN_TURU, x.FIYAT_FARKI_MADDE INTO d FROM DOSYA x WHERE x.DOSYA_ID = A_DOSYA_ID;
    SELECT x.BAS_TARIHI INTO bas FROM DOSYA_HAKEDIS x
    WHERE x.HAKEDIS_ID = A_HAKEDIS_ID AND x.DOSYA_ID = A_DOSYA_ID;
    IF NOT FOUND THEN
        RETURN;
    END IF;
    hizmet_dosyasi := coalesce(d.TEMIN_TURU, 0) <> 2;
    madde_var := coalesce(d.FIYAT_FARKI_MADDE, 0) <> 0;

    -- The first payment that is not ongoing work, when the file has ongoing
    -- work, and the difference between its parts and its stored amount.
    IF EXISTS (SELECT 1 FROM DOSYA_HAKEDIS x WHERE x.DOSYA_ID = A_DOSYA_ID AND x.DEVAM_EDEN_IS = 1) THEN
        SELECT x.HAKEDIS_ID, x.OZT_BU_HAKEDIS_TOPLAMI,
               round(coalesce(x.HAKEDIS_TOPLAM_TUTAR::numeric, 0), DECIMALFINANCIAL)
               - (round(coalesce(x.HAKEDIS_TUTARI, 0), DECIMALFINANCIAL)
                  + round(coalesce(x.MADDE7::numeric, 0), DECIMALFINANCIAL)
                  + round(coalesce(x.MADDE8::numeric, 0), DECIMALFINANCIAL))
        INTO fark_id, fark_elle, fark
        FROM DOSYA_HAKEDIS x
        WHERE x.DOSYA_ID = A_DOSYA_ID AND coalesce(x.DEVAM_EDEN_IS, 0) <> 1
        ORDER BY x.BAS_TARIHI, x.HAKEDIS_ID
        LIMIT 1;
    END IF;

    FOR h IN
        SELECT x.* FROM DOSYA_HAKEDIS x
        WHERE x.DOSYA_ID = A_DOSYA_ID AND x.BAS_TARIHI <= bas
        ORDER BY x.BAS_TARIHI, x.HAKEDIS_ID
    LOOP
        sabit := coalesce(h.KILITLI, 0) = 1 OR coalesce(h.DEVAM_EDEN_IS, 0) = 1;
        SELECT coalesce(sum(x.KESINTI_TUTARI) FILTER (WHERE x.BAS_TARIHI < h.BAS_TARIHI), 0),
               coalesce(sum(x.KESINTI_TUTARI), 0),
               coalesce(sum(x.EK_KESINTI), 0),
               coalesce(sum(coalesce(x.HAKEDIS_TUTARI, 0) - coalesce(x.KESINTI_TUTARI, 0))
                        FILTER (WHERE x.BAS_TARIHI < h.BAS_TARIHI), 0),
               coalesce(sum(coalesce(x.HAKEDIS_TUTARI, 0) - coalesce(x.KESINTI_TUTARI, 0)), 0)
        INTO k_onceki, k_dahil, ek_dahil, ht_onceki, ht_dahil
        FROM DOSYA_HAKEDIS x
        WHERE x.DOSYA_ID = A_DOSYA_ID AND x.BAS_TARIHI <= h.BAS_TARIHI;

        onceki := (SELECT x.HAKEDIS_ID FROM DOSYA_HAKEDIS x
                   WHERE x.DOSYA_ID = A_DOSYA_ID AND x.BAS_TARIHI < h.BAS_TARIHI
                   ORDER BY x.BAS_TARIHI DESC, x.HAKEDIS_ID DESC
                   LIMIT 1);

        r := NULL;
        r.HAKEDIS_ID := h.HAKEDIS_ID;
        r.BIT_TARIHI := h.BIT_TARIHI;
        r.HAKEDIS_NO := h.HAKEDIS_NO;
        r.ISIN_CINSI := h.HAKEDIS_NO || ' Nolu Hakedis İcmali';
        r.YUKLENICI_TUTAR := round(h.YUKLENICI_TUTAR::numeric, DECIMALFINANCIAL);
        r.KDV_TUTAR := round(h.KDV_TUTAR::numeric, DECIMALFINANCIAL);
        r.HAKEDIS_KESINTI_TUTAR := round(h.HAKEDIS_KESINTI_TUTAR::numeric, DECIMALFINANCIAL);
        r.A_EVVELKI_HAKEDIS_KESINTI := round(coalesce((
            SELECT sum(coalesce(x.KESINTI_TUTARI, 0) - coalesce(x.EK_KESINTI, 0)) FROM DOSYA_HAKEDIS x
            WHERE x.DOSYA_ID = A_DOSYA_ID AND x.BAS_TARIHI < h.BAS_TARIHI), 0), DECIMALFINANCIAL);
        r.B_BU_HAKEDIS_KESINTI := round(coalesce(h.KESINTI_TUTARI, 0), DECIMALFINANCIAL);
        r.C_EK_KESINTI := round(coalesce(h.EK_KESINTI, 0), DECIMALFINANCIAL);
        r.B_C_KESINTI_TOPLAMI := round(coalesce(h.KESINTI_TUTARI, 0) - coalesce(h.EK_KESINTI, 0), DECIMALFINANCIAL);
        r.B_TOPLAM_KESINTI_TUTARI := round(k_dahil - ek_dahil, DECIMALFINANCIAL);
        r.ICMAL_TOPLAM_KESINTI_TUTARI := round(k_dahil, DECIMALFINANCIAL);
        r.ICMAL_TOPLAM_EK_KESINTI := round(ek_dahil, DECIMALFINANCIAL);
        r.ICMAL_TOPLAM_EKLENTILER := round(k_dahil - ek_dahil, DECIMALFINANCIAL);

        IF sabit THEN
            toplam := round(ht_dahil, DECIMALFINANCIAL);
            onceki_toplam := round(ht_onceki, DECIMALFINANCIAL);
            r.KESINTISIZ_HAKEDIS_TOPLAM := round(ht_dahil + k_dahil, DECIMALFINANCIAL);
            r.KESINTISIZ_O_HAKEDIS_TOPLAMI := round(ht_onceki + k_onceki, DECIMALFINANCIAL);
            r.KESINTISIZ_HAKEDIS_TUTARI := round(coalesce(h.HAKEDIS_TUTARI, 0), DECIMALFINANCIAL);
        ELSE
            is_degeri := FN_HAKEDIS_IS_DEGERI(h.HAKEDIS_ID, DECIMALBIRIMFIYAT);
            onceki_is_degeri := CASE WHEN onceki IS NULL THEN 0
                                     ELSE FN_HAKEDIS_IS_DEGERI(onceki, DECIMALBIRIMFIYAT) END;
            toplam := FN_HAKEDIS_OZETI_HIZMET(h.HAKEDIS_ID, DECIMALFINANCIAL, DECIMALBIRIMFIYAT)
                      - round(k_dahil, DECIMALFINANCIAL);
            onceki_toplam := CASE WHEN onceki IS NULL THEN 0
                                  ELSE FN_HAKEDIS_OZETI_HIZMET(onceki, DECIMALFINANCIAL, DECIMALBIRIMFIYAT)
                                       - round(k_onceki, DECIMALFINANCIAL) END;
            r.KESINTISIZ_HAKEDIS_TOPLAM := round(is_degeri, DECIMALFINANCIAL);
            r.KESINTISIZ_O_HAKEDIS_TOPLAMI := round(onceki_is_degeri, DECIMALFINANCIAL);
            r.KESINTISIZ_HAKEDIS_TUTARI := round(is_degeri - onceki_is_degeri, DECIMALFINANCIAL);
        END IF;
        toplam := round(toplam, DECIMALFINANCIAL);
        onceki_toplam := round(coalesce(onceki_toplam, 0), DECIMALFINANCIAL);
        r.HAKEDIS_TOPLAM := coalesce(h.OZT_HAKEDIS_TOPLAM, toplam);
        r.O_HAKEDIS_TOPLAMI := coalesce(h.OZT_O_HAKEDIS_TOPLAMI, onceki_toplam);
        r.HAKEDIS_TUTARI := coalesce(h.OZT_HAKEDIS_TUTARI, toplam - onceki_toplam);
        r.MAHSUP_AVANS := round(coalesce(h.OZT_MAHSUP_AVANS, h.MAHSUP_AVANS, 0), DECIMALFINANCIAL);
        r.F_F_FARKI := round(coalesce(h.OZT_F_F_FARKI, h.FIYAT_FARKI_TUTARI), DECIMALFINANCIAL);
        r.BU_HAKEDIS_TOPLAMI := round(coalesce(h.OZT_BU_HAKEDIS_TOPLAMI, h.HAKEDIS_TOPLAM_TUTAR::numeric),
                                      DECIMALFINANCIAL);
        r.EK_FIYAT_FARKI_TUTARI := round(h.EK_FIYAT_FARKI_TUTARI, DECIMALFINANCIAL);

        IF hizmet_dosyasi THEN
            IF NOT madde_var THEN
                r.F_F_AN := round(r.HAKEDIS_TUTARI - r.MAHSUP_AVANS, DecimalFF);
            ELSE
                -- No screen stores the base: it is read from the formula.
                r.F_F_AN := round(coalesce(h.OZT_F_F_AN, FN_FIYAT_FARKI_2(h.HAKEDIS_ID, 'An', DecimalFF)),
                                  DecimalFF);
            END IF;
            r.F_F_KATSAYI := round(coalesce(h.OZT_F_F_KATSAYI, h.FF_KATSAYI::numeric, 0), DecimalFF);
            r.F_F_MADDE7 := round(coalesce(h.OZT_F_F_MADDE7, h.MADDE7::numeric, 0), DECIMALFINANCIAL);
            r.F_F_MADDE8 := round(coalesce(h.OZT_F_F_MADDE8, h.MADDE8::numeric, 0), DECIMALFINANCIAL);
            r.F_F_OTV := round(coalesce(h.OZT_F_F_OTV, h.OTV_TUTAR, 0), DECIMALFINANCIAL);
            r.F_F_TIS := round(coalesce(h.TIS, 0), DECIMALFINANCIAL);
            r.F_F_EMEKLI := round(coalesce(h.EMEKLI_KESINTI_TUTAR, 0), DECIMALFINANCIAL);
            r.ICMAL := round(coalesce((SELECT sum(i.HIZMET_TOPLAM::numeric) FROM HAKEDIS_ICMAL i
                                       WHERE i.DOSYA_ID = A_DOSYA_ID AND i.SIRA_NO <> 1
                                         AND i.BAS_TARIHI = h.BAS_TARIHI), 0), DECIMALFINANCIAL);
        END IF;
        RETURN NEXT r;

        IF fark_id = h.HAKEDIS_ID AND fark <> 0 THEN
            r := NULL;
            r.HAKEDIS_ID := h.HAKEDIS_ID + 0.01;
            r.BIT_TARIHI := h.BIT_TARIHI;
            r.HAKEDIS_NO := 'Devam eden iş farkı';
            r.YUKLENICI_TUTAR := round(h.YUKLENICI_TUTAR::numeric, DECIMALFINANCIAL);
            r.KDV_TUTAR := round(h.KDV_TUTAR::numeric, DECIMALFINANCIAL);
            r.HAKEDIS_KESINTI_TUTAR := round(h.HAKEDIS_KESINTI_TUTAR::numeric, DECIMALFINANCIAL);
            r.BU_HAKEDIS_TOPLAMI := coalesce(fark_elle, fark);
            r.ICMAL := 0;
            r.EK_FIYAT_FARKI_TUTARI := 0;
            RETURN NEXT r;
        END IF;
    END LOOP;
END;
$$;
