-- The amount of a progress payment, its works value, the total of the
-- payments before it, the index-formula price difference of a service
-- contract and the share of that price difference falling on each item.
--
-- Quantities, unit prices and shares are stored as double precision; they are
-- turned into numeric before any product, so that every rounding below is the
-- decimal half-away-from-zero rounding of the payment documents. An item with
-- a parent (POZ_ID other than NULL and 0) is a generated sub-item. Kind 19
-- items are never part of a works value.

-- Works value to date of a payment, each item's term rounded to the given
-- places: by unit prices for unit-price contracts (type 2), by the items'
-- shares of the contract amount otherwise. A public-holiday hours item holds
-- a duration written as hours.minutes; a fuel-deduction sub-item subtracts
-- its amount.
CREATE OR REPLACE FUNCTION FN_HAKEDIS_IS_DEGERI(HAKEDIS_ID integer, ONDALIK integer)
RETURNS numeric
LANGUAGE plpgsql STABLE
-- One plan for every payment (read through the quantity rows' payment index),
-- kept for the session instead of planned again at each cover.
SET plan_cache_mode = force_generic_plan AS $$
BEGIN
    RETURN (SELECT coalesce(sum(
        CASE WHEN d.SOZLESME_TIPI = 2 THEN
            CASE WHEN p.PUANTAJ_CETVEL_ID = 22 AND coalesce(p.POZ_ID, 0) <> 0 THEN
                     round(-m.TOPLAM_TUTAR, ONDALIK)
                 ELSE FN_MIKTAR_TUTARI(m.TOPLAM_MIKTAR::numeric, p.BIRIM_FIYATI::numeric,
                                       FN_SURELI_MIKTAR(p.PUANTAJ_CETVEL_ID, p.RESMITATILCALISMA), ONDALIK) END
        ELSE round(m.TOPLAM_YUZDE::numeric * d.SOZLESME_BEDELI * p.PURSANTAJ::numeric / 100 / 100, ONDALIK) END), 0)
    FROM HAKEDIS_METRAJ m
    JOIN DOSYA_POZ p ON p.DOSYA_POZ_ID = m.DOSYA_POZ_ID
    JOIN DOSYA_HAKEDIS h ON h.HAKEDIS_ID = m.HAKEDIS_ID
    JOIN DOSYA d ON d.DOSYA_ID = h.DOSYA_ID
    WHERE m.HAKEDIS_ID = FN_HAKEDIS_IS_DEGERI.HAKEDIS_ID
      -- The payment's items are its file's: saying so lets the planner read
      -- that file's items instead of every item of the database.
      AND p.DOSYA_ID = h.DOSYA_ID
      AND p.PUANTAJ_CETVEL_ID IS DISTINCT FROM 19);
END;
$$;

-- Total of the payments of a file that start before the date. A previous
-- total typed into a payment replaces the history before that payment; the
-- stored amounts of the payments from it onwards are added.
CREATE OR REPLACE FUNCTION FN_ONCEKI_HAKEDIS_TUTARI(
    DOSYA_ID integer,
    BAS_TARIHI timestamp(3),
    DECIMALFINANCIAL integer)
RETURNS numeric(24,8)
LANGUAGE plpgsql STABLE AS $$
DECLARE
    elle_bas timestamp(3);
    elle_tutar numeric(24,8);
    tutar numeric;
BEGIN
    SELECT h.BAS_TARIHI, h.O_HAKEDIS_TUTARI INTO elle_bas, elle_tutar
    FROM DOSYA_HAKEDIS h
    WHERE h.DOSYA_ID = FN_ONCEKI_HAKEDIS_TUTARI.DOSYA_ID
      AND h.BAS_TARIHI <= FN_ONCEKI_HAKEDIS_TUTARI.BAS_TARIHI
      AND coalesce(h.O_HAKEDIS_TUTARI, 0) <> 0
    ORDER BY h.BAS_TARIHI DESC, h.HAKEDIS_ID DESC
    LIMIT 1;

    IF FOUND THEN
        IF elle_bas = FN_ONCEKI_HAKEDIS_TUTARI.BAS_TARIHI THEN
            RETURN elle_tutar;
        END IF;
        tutar := elle_tutar + round(coalesce((
            SELECT sum(coalesce(h.HAKEDIS_TOPLAM_TUTAR::numeric, 0))
            FROM DOSYA_HAKEDIS h
            WHERE h.DOSYA_ID = FN_ONCEKI_HAKEDIS_TUTARI.DOSYA_ID
              AND h.BAS_TARIHI >= elle_bas
              AND h.BAS_TARIHI < FN_ONCEKI_HAKEDIS_TUTARI.BAS_TARIHI), 0), DECIMALFINANCIAL);
    ELSE
        tutar := round((
            SELECT sum(h.HAKEDIS_TOPLAM_TUTAR::numeric)
            FROM DOSYA_HAKEDIS h
            WHERE h.DOSYA_ID = FN_ONCEKI_HAKEDIS_TUTARI.DOSYA_ID
              AND h.BAS_TARIHI < FN_ONCEKI_HAKEDIS_TUTARI.BAS_TARIHI), DECIMALFINANCIAL);
    END IF;
    RETURN coalesce(tutar, 0);
END;
$$;

-- The row of the cover record, shared by the computation and the procedure
-- that stores its side results.
DO $do$
BEGIN
    IF to_regtype('hakedis_kapak_satiri') IS NULL THEN
        CREATE TYPE HAKEDIS_KAPAK_SATIRI AS (
    SIRA_NO integer, F_F_FARKI varchar(1), HAKEDIS_ID integer, ISIN_CINSI varchar(150),
    BITIS_TARIHI timestamp(3), KAPAK_TARIHI timestamp(3), KDV_ORANI smallint, AVANS_TOPLAMI numeric,
    HIZMET_TOPLAM numeric, O_TOPLAM_KESINTI numeric, KESINTI_TUTARI numeric, EK_KESINTI numeric,
    TOPLAM_KESINTI numeric, ICMAL_TOPLAM numeric, TOPLAM_FIYAT_FARKI numeric, TOPLAM_TUTAR numeric,
    ONCEKI_HAKEDIS_TOPLAMI numeric, BU_HAKEDIS_TUTARI numeric, MANUELGIRILDI integer,
    DAGITIM_BEDELI numeric, HAKEDIS_TUTAR numeric, BU_HAKEDIS_TOPLAMI numeric,
    DOSYA_BITIS_TARIHI timestamp(3), ISIN_TUTARI numeric, C_AVANS_TOPLAM numeric,
    M_A_MIKTAR_TOPLAMI numeric, SOZLESME_BEDELI numeric, TARIH_FARK integer,
    ONCEKI_HAK_BITIS_TARIHI timestamp(3), ONCEKININ_HAK_TARIH_FARKI integer, IKI_TARIH_FARK integer,
    GECIKME_CEZASI_TUTARI numeric, ELLE_GIRIS integer, KALAN numeric, TOPLAM_KALAN numeric);
    END IF;
END;
$do$;

-- The cover record of a payment: what the contractor earned to the payment's
-- end, what the earlier payments paid, this payment's amount and the delay
-- figures. Reads only; SP_HAKEDIS_KAPAK adds the writes that go with it.
-- Empty amounts count as 0.
CREATE OR REPLACE FUNCTION FN_HAKEDIS_KAPAK_HESAPLA(
    A_DOSYA_ID integer,
    A_HAKEDIS_ID integer,
    DECIMALFINANCIAL integer,
    DECIMALBIRIMFIYAT integer)
RETURNS SETOF HAKEDIS_KAPAK_SATIRI
LANGUAGE plpgsql STABLE AS $$
DECLARE
    d record;
    h record;
    onceki numeric;
    fiyat_farki numeric;
    kesinti numeric;
    ek_kesinti numeric;
    onceki_kesinti numeric;
    avanslar numeric;
    onceki_bitis timestamp(3);
    kalemler numeric;
    hizmet numeric;
    onceki_hizmet numeric;
    artisli_bedel numeric;
    toplam_kesinti numeric;
    icmal numeric;
    toplam numeric;
    bu_hakedis numeric;
    gecikme_gun integer;
    onceki_gun integer;
    iki_gun integer;
    ceza numeric;
    dagitim numeric;
BEGIN
    SELECT x.SOZLESME_BEDELI, x.SOZLESME_TIPI, x.IS_BITIS_TARIHI, x.GECIKME_CEZASI_TUTARI INTO d
    FROM DOSYA x WHERE x.DOSYA_ID = A_DOSYA_ID;
    SELECT x.* INTO h FROM DOSYA_HAKEDIS x WHERE x.HAKEDIS_ID = A_HAKEDIS_ID;
    IF NOT FOUND THEN
        RETURN;
    END IF;

    onceki := FN_ONCEKI_HAKEDIS_TUTARI(A_DOSYA_ID, h.BAS_TARIHI, DECIMALFINANCIAL);
    kesinti := coalesce(h.KESINTI_TUTARI, 0);
    ek_kesinti := coalesce(h.EK_KESINTI, 0);
    fiyat_farki := coalesce(FN_ONCEKI_FIYAT_FARKI_TUTARI(A_DOSYA_ID, h.BAS_TARIHI, A_HAKEDIS_ID), 0)
                   + coalesce(h.FIYAT_FARKI_TUTARI, 0);

    SELECT max(x.BIT_TARIHI),
           round(coalesce(sum(coalesce(x.KESINTI_TUTARI, 0) - coalesce(x.EK_KESINTI, 0)), 0), DECIMALFINANCIAL),
           round(coalesce(sum(x.AVANS_TOPLAMI), 0), DECIMALFINANCIAL)
    INTO onceki_bitis, onceki_kesinti, avanslar
    FROM DOSYA_HAKEDIS x
    WHERE x.DOSYA_ID = A_DOSYA_ID AND x.BAS_TARIHI < h.BAS_TARIHI;

    kalemler := FN_HAKEDIS_IS_DEGERI(A_HAKEDIS_ID, DECIMALBIRIMFIYAT);
    hizmet := kalemler + coalesce((SELECT sum(i.HIZMET_TOPLAM::numeric) FROM HAKEDIS_ICMAL i
                                   WHERE i.HAKEDIS_ID = A_HAKEDIS_ID AND i.SIRA_NO <> 1), 0);
    onceki_hizmet := coalesce((SELECT sum(i.HIZMET_TOPLAM::numeric) FROM HAKEDIS_ICMAL i
                               WHERE i.DOSYA_ID = A_DOSYA_ID AND i.SIRA_NO <> 1
                                 AND i.BAS_TARIHI < h.BAS_TARIHI), 0);
    artisli_bedel := round(coalesce((SELECT sum(a.EK_SOZLESME_BEDELI) FROM DOSYA_SOZLESME_ARTIS a
                                     WHERE a.DOSYA_ID = A_DOSYA_ID AND a.ONAY_TARIHI <= h.BAS_TARIHI), 0)
                           + coalesce(d.SOZLESME_BEDELI, 0), DECIMALFINANCIAL);

    toplam_kesinti := round(onceki_kesinti + kesinti - ek_kesinti, DECIMALFINANCIAL);
    icmal := round(hizmet - toplam_kesinti, DECIMALFINANCIAL);
    toplam := round(icmal + fiyat_farki, DECIMALFINANCIAL);
    bu_hakedis := CASE WHEN h.HAKEDIS_TUTAR_DEGISTIRILEN > 0 THEN h.HAKEDIS_TUTAR_DEGISTIRILEN
                       ELSE round(toplam - onceki, DECIMALFINANCIAL) END;

    -- Delay: the days this payment runs past the work end that the payment
    -- before it did not already run past.
    IF d.IS_BITIS_TARIHI < h.BIT_TARIHI THEN
        gecikme_gun := h.BIT_TARIHI::date - d.IS_BITIS_TARIHI::date;
    END IF;
    IF onceki_bitis IS NOT NULL THEN
        onceki_gun := greatest(onceki_bitis::date - d.IS_BITIS_TARIHI::date, 0);
    END IF;
    iki_gun := gecikme_gun - onceki_gun;
    IF EXISTS (SELECT 1 FROM ZVARGENEL z
               WHERE z.DEGADI = 'GECIKMECEZASIOTOMATIKAKTARIM' AND z.PROJEID = A_DOSYA_ID
                 AND z.VALBOOLEAN6 = 1) THEN
        ceza := round((SELECT k.TUTAR FROM HAKEDIS_KESINTI k
                       WHERE k.HAKEDIS_ID = A_HAKEDIS_ID AND k.SIRA_NO = 6
                       ORDER BY k.ID LIMIT 1), DECIMALFINANCIAL);
    ELSIF d.IS_BITIS_TARIHI > h.BIT_TARIHI THEN
        ceza := 0;
    ELSE
        ceza := round(d.GECIKME_CEZASI_TUTARI::numeric * iki_gun, DECIMALFINANCIAL);
    END IF;

    SELECT round(e.TOPLAM, DECIMALFINANCIAL) INTO dagitim
    FROM HAKEDIS_ELK_ARKA_KAPAK e WHERE e.HAKEDIS_ID = A_HAKEDIS_ID;

    RETURN QUERY SELECT
        1, ''::varchar(1), A_HAKEDIS_ID, (h.HAKEDIS_NO || ' Nolu Hakedis İcmali')::varchar(150),
        h.BIT_TARIHI, h.KAPAK_TARIHI, h.KDV_ORANI, h.AVANS_TOPLAMI::numeric,
        hizmet, onceki_kesinti, kesinti, ek_kesinti,
        toplam_kesinti, icmal, fiyat_farki, toplam,
        onceki, bu_hakedis, CASE WHEN h.HAKEDIS_TUTAR_DEGISTIRILEN > 0 THEN 1 ELSE 0 END,
        dagitim, h.HAKEDIS_TUTARI::numeric,
        round(hizmet + fiyat_farki - (onceki + onceki_hizmet), DECIMALFINANCIAL),
        d.IS_BITIS_TARIHI, hizmet, avanslar,
        FN_AVANS_MAHSUP_TOPLAMI(A_DOSYA_ID, A_HAKEDIS_ID), d.SOZLESME_BEDELI::numeric, gecikme_gun,
        onceki_bitis, onceki_gun, iki_gun,
        ceza, CASE WHEN coalesce(h.O_HAKEDIS_TUTARI, 0) <> 0 THEN 1 ELSE 0 END,
        coalesce(d.SOZLESME_BEDELI, 0) - kalemler, artisli_bedel - kalemler;
END;
$$;

-- The cover record, computed afresh: the earlier payments' amounts that are
-- not stored are stored first, since each payment's previous total reads
-- them, and this payment's share of the summary page is kept for the
-- reports.
CREATE OR REPLACE FUNCTION SP_HAKEDIS_KAPAK(
    A_DOSYA_ID integer,
    A_HAKEDIS_ID integer,
    DECIMALFINANCIAL integer,
    DECIMALBIRIMFIYAT integer)
RETURNS SETOF HAKEDIS_KAPAK_SATIRI
LANGUAGE plpgsql VOLATILE AS $$
DECLARE
    k HAKEDIS_KAPAK_SATIRI;
BEGIN
    CALL SP_HAKEDIS_TOPLAMTUTAR_YENILE(A_DOSYA_ID, A_HAKEDIS_ID);
    SELECT * INTO k
    FROM FN_HAKEDIS_KAPAK_HESAPLA(A_DOSYA_ID, A_HAKEDIS_ID, DECIMALFINANCIAL, DECIMALBIRIMFIYAT);
    IF NOT FOUND THEN
        RETURN;
    END IF;
    UPDATE DOSYA_HAKEDIS x SET HAKEDIS_TOPLAM_OZET_RAPOR = k.BU_HAKEDIS_TOPLAMI
    WHERE x.HAKEDIS_ID = A_HAKEDIS_ID;
    RETURN NEXT k;
END;
$$;

-- Stores what a payment pays (E of its cover record). The later payments'
-- previous totals read it: when it changed, their stored amounts are
-- dropped, to be stored again in order when a later payment is closed. A
-- locked payment keeps what it has.
CREATE OR REPLACE FUNCTION FN_HAKEDIS_TOPLAM_TUTAR_YAZ(A_HAKEDIS_ID integer, TUTAR numeric)
RETURNS void
LANGUAGE plpgsql VOLATILE AS $$
DECLARE
    h record;
BEGIN
    UPDATE DOSYA_HAKEDIS x SET HAKEDIS_TOPLAM_TUTAR = TUTAR
    WHERE x.HAKEDIS_ID = A_HAKEDIS_ID
      AND x.HAKEDIS_TOPLAM_TUTAR IS DISTINCT FROM TUTAR::double precision
    RETURNING x.DOSYA_ID, x.BAS_TARIHI INTO h;
    IF FOUND THEN
        UPDATE DOSYA_HAKEDIS x SET HAKEDIS_TOPLAM_TUTAR = NULL
        WHERE x.DOSYA_ID = h.DOSYA_ID
          AND x.BAS_TARIHI > h.BAS_TARIHI
          AND coalesce(x.KILITLI, 0) <> 1
          AND x.HAKEDIS_TOPLAM_TUTAR IS NOT NULL;
    END IF;
END;
$$;

-- What this payment pays (E of the cover record); 0 for a payment that does
-- not exist.
CREATE OR REPLACE FUNCTION FN_HAKEDIS_TOPLAM_TUTAR_HESAPLA(
    A_DOSYA_ID integer,
    A_HAKEDIS_ID integer,
    DECIMALFINANCIAL integer,
    DECIMALBIRIMFIYAT integer)
RETURNS numeric(19,4)
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT k.BU_HAKEDIS_TUTARI
                     FROM FN_HAKEDIS_KAPAK_HESAPLA(A_DOSYA_ID, A_HAKEDIS_ID, DECIMALFINANCIAL,
                                                   DECIMALBIRIMFIYAT) k), 0)
$$;

-- Stores the amounts of the payments of the file that start before the given
-- one, in start order, from the first of them without a stored amount on:
-- each previous total reads the amounts stored before it. A payment's amount
-- is stored when it is closed, and dropped when an earlier one's changes, so
-- a file closed in order computes none of them again and the cost does not
-- grow with the number of payments. Locked payments are not written.
CREATE OR REPLACE PROCEDURE SP_HAKEDIS_TOPLAMTUTAR_YENILE(DOSYA_ID integer, HAKEDIS_ID integer)
LANGUAGE plpgsql AS $$
DECLARE
    bas timestamp(3);
    ilk record;
    onceki integer;
BEGIN
    SELECT x.BAS_TARIHI INTO bas FROM DOSYA_HAKEDIS x
    WHERE x.HAKEDIS_ID = SP_HAKEDIS_TOPLAMTUTAR_YENILE.HAKEDIS_ID;
    SELECT h.BAS_TARIHI, h.HAKEDIS_ID INTO ilk FROM DOSYA_HAKEDIS h
    WHERE h.DOSYA_ID = SP_HAKEDIS_TOPLAMTUTAR_YENILE.DOSYA_ID
      AND h.BAS_TARIHI < bas
      AND h.HAKEDIS_TOPLAM_TUTAR IS NULL
      AND coalesce(h.KILITLI, 0) <> 1
    ORDER BY h.BAS_TARIHI, h.HAKEDIS_ID
    LIMIT 1;
    IF NOT FOUND THEN
        RETURN;
    END IF;
    FOR onceki IN
        SELECT h.HAKEDIS_ID FROM DOSYA_HAKEDIS h
        WHERE h.DOSYA_ID = SP_HAKEDIS_TOPLAMTUTAR_YENILE.DOSYA_ID
          AND h.BAS_TARIHI < bas
          AND (h.BAS_TARIHI, h.HAKEDIS_ID) >= (ilk.BAS_TARIHI, ilk.HAKEDIS_ID)
          AND coalesce(h.KILITLI, 0) <> 1
        ORDER BY h.BAS_TARIHI, h.HAKEDIS_ID
    LOOP
        PERFORM FN_HAKEDIS_TOPLAM_TUTAR_YAZ(
            onceki, FN_HAKEDIS_TOPLAM_TUTAR_HESAPLA(SP_HAKEDIS_TOPLAMTUTAR_YENILE.DOSYA_ID, onceki, 2, 2));
    END LOOP;
END;
$$;

-- Advance set-offs (deduction line 7) of the file's payments that start on or
-- before this one.
CREATE OR REPLACE FUNCTION FN_AVANS_MAHSUP_TOPLAMI(DOSYA_ID integer, HAKEDIS_ID integer)
RETURNS numeric(19,4)
LANGUAGE sql STABLE AS $$
    SELECT coalesce(sum(k.TUTAR), 0)
    FROM DOSYA_HAKEDIS h
    JOIN HAKEDIS_KESINTI k ON k.HAKEDIS_ID = h.HAKEDIS_ID AND k.SIRA_NO = 7
    WHERE h.DOSYA_ID = FN_AVANS_MAHSUP_TOPLAMI.DOSYA_ID
      AND h.BAS_TARIHI <= (SELECT x.BAS_TARIHI FROM DOSYA_HAKEDIS x
                           WHERE x.HAKEDIS_ID = FN_AVANS_MAHSUP_TOPLAMI.HAKEDIS_ID)
$$;

-- The deductions summary of a file for the reports: per payment its amount,
-- price difference, VAT, stamp duty (line 2), VAT withholding (line 3) and
-- price-difference guarantee deduction (line 8).
CREATE OR REPLACE PROCEDURE SP_HAK_KESINTILER_ICMALI(DOSYA_ID integer)
LANGUAGE plpgsql AS $$
BEGIN
    DELETE FROM HAK_KESINTILER_RAPOR r WHERE r.DOSYAID = SP_HAK_KESINTILER_ICMALI.DOSYA_ID;
    INSERT INTO HAK_KESINTILER_RAPOR (DOSYAID, HAKID, HAKNO, BITIS_TAR, HAKTOP, FFTUT, KDVTUT, DAMGA,
                                      TEVKIFAT, FFTEMINAT, KESTOP)
    SELECT h.DOSYA_ID, h.HAKEDIS_ID, h.HAKEDIS_NO, h.BIT_TARIHI, h.HAKEDIS_TOPLAM_TUTAR::numeric,
           h.FIYAT_FARKI_TUTARI, h.KDV_TUTAR::numeric, k.DAMGA, k.TEVKIFAT, k.FFTEMINAT,
           k.DAMGA + k.TEVKIFAT + k.FFTEMINAT
    FROM DOSYA_HAKEDIS h
    CROSS JOIN LATERAL (
        SELECT coalesce(sum(x.TUTAR) FILTER (WHERE x.SIRA_NO = 2), 0) AS DAMGA,
               coalesce(sum(x.TUTAR) FILTER (WHERE x.SIRA_NO = 3), 0) AS TEVKIFAT,
               coalesce(sum(x.TUTAR) FILTER (WHERE x.SIRA_NO = 8), 0) AS FFTEMINAT
        FROM HAKEDIS_KESINTI x WHERE x.HAKEDIS_ID = h.HAKEDIS_ID) k
    WHERE h.DOSYA_ID = SP_HAK_KESINTILER_ICMALI.DOSYA_ID
    ORDER BY h.DOSYA_BITIS_TARIHI, h.BAS_TARIHI, h.HAKEDIS_ID;
END;
$$;

-- Works value to date of a payment rounded to the financial places. Here
-- only contract type 1 is a lump sum; a fuel-deduction sub-item subtracts its
-- amount to date.
CREATE OR REPLACE FUNCTION FN_YAPILAN_ISLER_TOPLAMTUTAR(
    HAKEDIS_ID integer,
    DECIMALFINANCIAL integer,
    DECIMALBIRIMFIYAT integer,
    DECIMALONBAS integer,
    DECIMALPURSANTAJ integer)
RETURNS numeric(24,8)
LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN (SELECT coalesce(sum(
        CASE WHEN d.SOZLESME_TIPI = 1 THEN
                 round(m.TOPLAM_YUZDE::numeric * d.SOZLESME_BEDELI * p.PURSANTAJ::numeric / 100 / 100, DECIMALFINANCIAL)
             WHEN p.PUANTAJ_CETVEL_ID = 22 AND coalesce(p.POZ_ID, 0) <> 0 THEN
                 round(-(coalesce(m.TUTAR, 0) + coalesce(m.ONCEKI_TUTAR, 0)), DECIMALFINANCIAL)
             ELSE FN_MIKTAR_TUTARI(m.TOPLAM_MIKTAR::numeric, p.BIRIM_FIYATI::numeric,
                                   FN_SURELI_MIKTAR(p.PUANTAJ_CETVEL_ID, p.RESMITATILCALISMA),
                                   DECIMALFINANCIAL) END), 0)
    FROM HAKEDIS_METRAJ m
    JOIN DOSYA_POZ p ON p.DOSYA_POZ_ID = m.DOSYA_POZ_ID
    JOIN DOSYA_HAKEDIS h ON h.HAKEDIS_ID = m.HAKEDIS_ID
    JOIN DOSYA d ON d.DOSYA_ID = h.DOSYA_ID
    WHERE m.HAKEDIS_ID = FN_YAPILAN_ISLER_TOPLAMTUTAR.HAKEDIS_ID
      AND p.PUANTAJ_CETVEL_ID IS DISTINCT FROM 19);
END;
$$;

-- This payment's value of the items left out of the price difference
-- (FFHESAPLA 2), rounded to the financial places.
CREATE OR REPLACE FUNCTION FN_YAPILAN_ISLER_HARIC_TUTULANLAR(
    HAKEDIS_ID integer,
    DECIMALFINANCIAL integer,
    DECIMALBIRIMFIYAT integer,
    DECIMALONBAS integer,
    DECIMALPURSANTAJ integer)
RETURNS numeric(24,8)
LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN (SELECT coalesce(sum(coalesce(
        CASE WHEN d.SOZLESME_TIPI = 1 THEN
                 round(m.YUZDE::numeric * d.SOZLESME_BEDELI * p.PURSANTAJ::numeric / 100 / 100, DECIMALFINANCIAL)
             WHEN p.PUANTAJ_CETVEL_ID = 21 AND coalesce(p.POZ_ID, 0) = 0 THEN 0
             WHEN p.PUANTAJ_CETVEL_ID = 22 AND coalesce(p.POZ_ID, 0) <> 0 THEN
                 round(-m.TUTAR, DECIMALFINANCIAL)
             ELSE coalesce(FN_MIKTAR_TUTARI(m.TOPLAM_MIKTAR::numeric, p.BIRIM_FIYATI::numeric,
                                            FN_SURELI_MIKTAR(p.PUANTAJ_CETVEL_ID, p.RESMITATILCALISMA),
                                            DECIMALFINANCIAL), 0)
                  - coalesce(FN_MIKTAR_TUTARI(m.ONCEKI_MIKTAR::numeric, p.BIRIM_FIYATI::numeric,
                                              FN_SURELI_MIKTAR(p.PUANTAJ_CETVEL_ID, p.RESMITATILCALISMA),
                                              DECIMALFINANCIAL), 0) END, 0)), 0)
    FROM HAKEDIS_METRAJ m
    JOIN DOSYA_POZ p ON p.DOSYA_POZ_ID = m.DOSYA_POZ_ID
    JOIN DOSYA_HAKEDIS h ON h.HAKEDIS_ID = m.HAKEDIS_ID
    JOIN DOSYA d ON d.DOSYA_ID = h.DOSYA_ID
    WHERE m.HAKEDIS_ID = FN_YAPILAN_ISLER_HARIC_TUTULANLAR.HAKEDIS_ID
      AND p.FFHESAPLA = 2
      AND p.PUANTAJ_CETVEL_ID IS DISTINCT FROM 19);
END;
$$;

-- One value of the index-formula price difference of a service contract's
-- payment: "An" the amount subject to the formula, "Katsayi" the coefficient,
-- "Madde7" the index-formula and "Madde8" the personnel-cost difference,
-- "F_Farki" both; anything else 0. The file's Y_ENDEKS names the fuel type.
-- When the payment's items carry different employer rates, the rates of the
-- item with the lowest id are used.
CREATE OR REPLACE FUNCTION FN_FIYAT_FARKI_2(HAKEDIS_ID integer, DEGER varchar(10), RoundNumber integer)
RETURNS numeric(24,8)
LANGUAGE plpgsql STABLE AS $$
DECLARE
    h record;
    d record;
    anahtar text := upper(rtrim(DEGER) COLLATE "C");
    temel_oran numeric := 0;
    guncel_oran numeric := 0;
    kalem_toplami numeric := 0;
    tutar numeric;
    avans numeric;
    an numeric;
    yakit integer;
    y2 integer;
    y3 integer;
    m_endeks integer;
    t_yil integer;
    t_ay integer;
    g_yil integer;
    g_ay integer;
    i_n numeric; i_o numeric;
    y_n numeric; y_o numeric;
    g_n numeric; g_o numeric;
    m_n numeric; m_o numeric;
    ay_o numeric := 0;
    ay_n numeric := 0;
    pn numeric := 0;
    katsayi numeric := 0;
    madde7 numeric := 0;
    madde8 numeric := 0;
    sonuc numeric;
BEGIN
    SELECT x.* INTO h FROM DOSYA_HAKEDIS x WHERE x.HAKEDIS_ID = FN_FIYAT_FARKI_2.HAKEDIS_ID;
    IF NOT FOUND THEN
        RETURN 0;
    END IF;
    SELECT x.* INTO d FROM DOSYA x WHERE x.DOSYA_ID = h.DOSYA_ID;
    SELECT coalesce(o.T_SSK_ISVEREN_ORANI, 0)::numeric, coalesce(o.G_SSK_ISVEREN_ORANI, 0)::numeric
    INTO temel_oran, guncel_oran
    FROM POZ_GUNCEL_ISVEREN_ORANI o
    WHERE o.HAKEDIS_ID = FN_FIYAT_FARKI_2.HAKEDIS_ID
    ORDER BY o.DOSYA_POZ_ID
    LIMIT 1;
    temel_oran := coalesce(temel_oran, 0);
    guncel_oran := coalesce(guncel_oran, 0);

    -- A figure typed over the payment summary changes what the summary shows,
    -- never the price difference: the base is the stored works amount.
    tutar := round(coalesce(h.HAKEDIS_TUTARI, 0), 2) - round(coalesce(h.KESINTI_TUTARI, 0), 2);
    avans := coalesce(h.MAHSUP_AVANS, 0);
    an := round(tutar - avans, 2);

    IF d.FIYAT_FARKI_VAR = 0 THEN
        RETURN 0;
    END IF;
    IF d.KALEM_FFARKI_VARMI = 1 THEN
        kalem_toplami := coalesce((SELECT sum(o.TOPLAMFF::numeric) FROM POZ_GUNCEL_ISVEREN_ORANI o
                                   WHERE o.HAKEDIS_ID = FN_FIYAT_FARKI_2.HAKEDIS_ID), 0);
    END IF;

    -- Base indices (1) and manual entry (3) take the standard Y, G and M
    -- indices, the file's own choice (2) its own; the fuel term is Motorin
    -- only with the base indices.
    yakit := d.Y_ENDEKS;
    y2 := d.Y_ENDEKS2;
    y3 := d.Y_ENDEKS3;
    m_endeks := d.M_ENDEKS;
    IF d.MADDE5_123 = 1 THEN
        SELECT a.AKARYAKIT_ID INTO yakit FROM AKARYAKIT_TIPI a WHERE a.TANIMI = 'Motorin' ORDER BY a.AKARYAKIT_ID LIMIT 1;
    END IF;
    IF d.MADDE5_123 IN (1, 3) THEN
        SELECT e.ENDEKS_ID INTO y2 FROM ENDEKS e WHERE e.ENDEKS_KODU = '19' ORDER BY e.ENDEKS_ID LIMIT 1;
        SELECT e.ENDEKS_ID INTO y3 FROM ENDEKS e WHERE e.ENDEKS_KODU = 'G' ORDER BY e.ENDEKS_ID LIMIT 1;
        SELECT e.ENDEKS_ID INTO m_endeks FROM ENDEKS e WHERE e.ENDEKS_KODU = '28' ORDER BY e.ENDEKS_ID LIMIT 1;
    END IF;

    t_yil := extract(year FROM d.IHALE_TARIHI);
    t_ay := extract(month FROM d.IHALE_TARIHI);
    g_yil := extract(year FROM h.BAS_TARIHI);
    g_ay := extract(month FROM h.BAS_TARIHI);
    i_o := coalesce(FN_GETENDEKS(t_yil, t_ay, 4)::numeric, 0);
    i_n := coalesce(FN_GETENDEKS(g_yil, g_ay, 4)::numeric, 0);
    y_o := coalesce(FN_GETENDEKS(t_yil, t_ay, y2)::numeric, 0);
    y_n := coalesce(FN_GETENDEKS(g_yil, g_ay, y2)::numeric, 0);
    g_o := coalesce(FN_GETENDEKS(t_yil, t_ay, y3)::numeric, 0);
    g_n := coalesce(FN_GETENDEKS(g_yil, g_ay, y3)::numeric, 0);
    m_o := coalesce(FN_GETENDEKS(t_yil, t_ay, m_endeks)::numeric, 0);
    m_n := coalesce(FN_GETENDEKS(g_yil, g_ay, m_endeks)::numeric, 0);
    -- Manual entry of the current values: the payment carries them.
    IF d.MADDE5_123 = 3 AND coalesce(d.MADDE5_ABC, 1) = 1 THEN
        y_n := coalesce(h.Y_ENDEKS::numeric, 0);
        g_n := coalesce(h.G_ENDEKS::numeric, 0);
        m_n := coalesce(h.M_ENDEKS::numeric, 0);
    END IF;

    IF EXISTS (SELECT 1 FROM AKARYAKIT_AYLIK_BAYI_SATIS s WHERE s.AKARYAKIT_ID = yakit AND s.YIL = t_yil) THEN
        ay_o := coalesce(round(FN_GET_AKARYAKIT_FIYAT(yakit, d.IHALE_TARIHI)::numeric
                               / FN_GET_AKARYAKIT_ORAN(d.IHALE_TARIHI), 6), 0);
        ay_n := coalesce(round(FN_GETENDEKS2(g_yil, g_ay, yakit)::numeric
                               / FN_GET_AKARYAKIT_ORAN(h.BIT_TARIHI), 6), 0);
    END IF;

    IF d.FIYAT_FARKI_MADDE IN (1, 3) THEN
        pn := round(coalesce(d.FIYAT_FARKI_A1::numeric, 0)
                    + coalesce(d.FIYAT_FARKI_A2::numeric, 0) * coalesce(i_n / nullif(i_o, 0), 0)
                    + coalesce(d.FIYAT_FARKI_B1::numeric, 0) * coalesce(ay_n / nullif(ay_o, 0), 0)
                    + coalesce(d.FIYAT_FARKI_B3, 0) * coalesce(y_n / nullif(y_o, 0), 0)
                    + coalesce(d.FIYAT_FARKI_B2::numeric, 0) * coalesce(g_n / nullif(g_o, 0), 0)
                    + coalesce(d.FIYAT_FARKI_C::numeric, 0) * coalesce(m_n / nullif(m_o, 0), 0),
                    RoundNumber);
        -- A coefficient below 1 takes money back: the advance is not set off then.
        an := CASE WHEN pn >= 1 THEN round(tutar - avans, 2) ELSE tutar END;
        an := an - FN_YAPILAN_ISLER_HARIC_TUTULANLAR(FN_FIYAT_FARKI_2.HAKEDIS_ID, 2, 2, 2, 2);
        katsayi := 0.90 * (pn - 1);
        madde7 := round(an * katsayi, 2);
    END IF;

    IF d.FIYAT_FARKI_MADDE IN (2, 3) THEN
        madde8 := CASE d.KALEM_FFARKI_VARMI
            WHEN 1 THEN kalem_toplami
            WHEN 0 THEN round((i_n - i_o) + (i_n * guncel_oran / 100 - i_o * temel_oran / 100), 2)
                        * coalesce(h.FIYAT_FARKI_PER_SAYISI::numeric, 0)
            ELSE 0 END;
    END IF;

    sonuc := CASE anahtar
        WHEN 'AN' THEN an
        WHEN 'KATSAYI' THEN katsayi
        WHEN 'MADDE7' THEN madde7
        WHEN 'MADDE8' THEN madde8
        WHEN 'F_FARKI' THEN madde7 + madde8
        ELSE 0 END;
    RETURN coalesce(sonuc, 0);
END;
$$;

-- The share of a payment's price difference that falls on one item, for the
-- split by VAT rate: personnel items carry their own personnel-cost
-- difference, metered goods items their own amount, and every other item the
-- index-formula difference in proportion to its amount.
CREATE OR REPLACE FUNCTION FN_FIYAT_FARKI_DAGIT(
    PUANTAJ_CETVEL_ID integer,
    DOSYA_POZ_ID integer,
    BIRIM varchar(50),
    HAKEDIS_ID integer,
    POZTUTAR double precision)
RETURNS numeric(24,8)
LANGUAGE plpgsql STABLE AS $$
DECLARE
    ust integer;
    ffhesapla smallint;
    birim_kat text := upper(rtrim(BIRIM) COLLATE "tr-TR-x-icu");
    tutar numeric := POZTUTAR::numeric;
    esas numeric;
    madde7 numeric;
    sonuc numeric;
BEGIN
    SELECT coalesce(p.POZ_ID, 0), coalesce(p.FFHESAPLA, 1) INTO ust, ffhesapla
    FROM DOSYA_POZ p WHERE p.DOSYA_POZ_ID = FN_FIYAT_FARKI_DAGIT.DOSYA_POZ_ID;

    IF PUANTAJ_CETVEL_ID IN (2, 19)
       OR (PUANTAJ_CETVEL_ID = 1 AND birim_kat IN ('GÜN', 'AY'))
       OR (PUANTAJ_CETVEL_ID = 1 AND birim_kat = 'SAAT' AND ust <> 0) THEN
        sonuc := round((SELECT sum(o.TOPLAMFF::numeric)
                        FROM POZ_GUNCEL_ISVEREN_ORANI o
                        WHERE o.HAKEDIS_ID = FN_FIYAT_FARKI_DAGIT.HAKEDIS_ID
                          AND (o.DOSYA_POZ_ID = FN_FIYAT_FARKI_DAGIT.DOSYA_POZ_ID
                               OR o.DOSYA_POZ_ID IN (SELECT s.DOSYA_POZ_ID FROM DOSYA_POZ s
                                                     WHERE s.POZ_ID = FN_FIYAT_FARKI_DAGIT.DOSYA_POZ_ID))), 2);
    ELSIF PUANTAJ_CETVEL_ID IN (10, 11, 23) THEN
        SELECT m.METRAJ_FF_TUTARI::numeric INTO sonuc
        FROM HAKEDIS_METRAJ m
        WHERE m.HAKEDIS_ID = FN_FIYAT_FARKI_DAGIT.HAKEDIS_ID AND m.DOSYA_POZ_ID = FN_FIYAT_FARKI_DAGIT.DOSYA_POZ_ID;
    ELSIF ffhesapla = 2 OR coalesce(tutar, 0) = 0 THEN
        sonuc := 0;
    ELSE
        SELECT sum(p.BIRIM_FIYATI::numeric * m.MIKTAR::numeric) INTO esas
        FROM HAKEDIS_METRAJ m
        JOIN DOSYA_POZ p ON p.DOSYA_POZ_ID = m.DOSYA_POZ_ID
        WHERE m.HAKEDIS_ID = FN_FIYAT_FARKI_DAGIT.HAKEDIS_ID
          AND coalesce(p.FFHESAPLA, 1) <> 2
          AND coalesce(p.PUANTAJ_CETVEL_ID, 0) NOT IN (2, 19)
          AND (p.PUANTAJ_CETVEL_ID IS DISTINCT FROM 1
               OR (upper(rtrim(p.BIRIM) COLLATE "tr-TR-x-icu") = 'SAAT' AND coalesce(p.POZ_ID, 0) = 0));
        SELECT h.MADDE7::numeric INTO madde7 FROM DOSYA_HAKEDIS h WHERE h.HAKEDIS_ID = FN_FIYAT_FARKI_DAGIT.HAKEDIS_ID;
        sonuc := round(tutar / nullif(esas, 0) * madde7, 2);
    END IF;
    RETURN coalesce(sonuc, 0);
END;
$$;

-- Kept for reports of earlier versions: the payment's quantities at unit
-- prices plus the amounts of its fuel-deduction rows; NULL when the payment
-- has no fuel-deduction row.
CREATE OR REPLACE FUNCTION FN_HAKEDIS_TUTARI(HAKEDIS_ID integer)
RETURNS double precision
LANGUAGE sql STABLE AS $$
    SELECT ((SELECT sum(m.MIKTAR::numeric * p.BIRIM_FIYATI::numeric)
             FROM HAKEDIS_METRAJ m JOIN DOSYA_POZ p ON p.DOSYA_POZ_ID = m.DOSYA_POZ_ID
             WHERE m.HAKEDIS_ID = FN_HAKEDIS_TUTARI.HAKEDIS_ID)
            + (SELECT sum(m.TUTAR)
               FROM HAKEDIS_METRAJ m JOIN DOSYA_POZ p ON p.DOSYA_POZ_ID = m.DOSYA_POZ_ID
               WHERE m.HAKEDIS_ID = FN_HAKEDIS_TUTARI.HAKEDIS_ID AND p.PUANTAJ_CETVEL_ID = 22))::double precision
$$;
