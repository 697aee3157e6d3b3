-- The quantity summary of a payment: re-totalling its quantity rows from
-- their lines, the predecessor's cumulative quantities, durations written as
-- hours.minutes, the remaining quantity of an item and the grouped-sheet rows
-- of a kind-21 item taken into a payment.

-- Durations written as hours.minutes (18.30 is 18 h 30 min). TIP 1 carries
-- surplus minutes of one duration into its hours (18.70 is 19.10), TIP 2
-- subtracts SURE2 from SURE1, TIP 3 adds them. A negative difference keeps
-- its sign on the whole duration, so thirty minutes short reads -0.30.
CREATE OR REPLACE FUNCTION FN_SUREYI_SAAT_GIBI_HESAPLA(
    SURE1 numeric(24,2),
    SURE2 numeric(24,2),
    TIP smallint)
RETURNS numeric(24,2)
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    dakika numeric;
    saat numeric;
BEGIN
    IF TIP = 1 THEN
        dakika := (SURE1 - trunc(SURE1)) * 100;
        RETURN round(trunc(SURE1) + floor(dakika / 60) + mod(dakika, 60) / 100, 2);
    END IF;
    IF TIP = 2 THEN
        dakika := FN_SUREYI_DKYA_CEVIR(SURE1) - FN_SUREYI_DKYA_CEVIR(SURE2);
    ELSIF TIP = 3 THEN
        dakika := FN_SUREYI_DKYA_CEVIR(SURE1) + FN_SUREYI_DKYA_CEVIR(SURE2);
    ELSE
        RETURN NULL;
    END IF;
    saat := floor(abs(dakika) / 60);
    RETURN round(sign(dakika) * (saat + (abs(dakika) - saat * 60) / 100), 2);
END;
$$;

-- Kind-13 items with RESMITATILCALISMA keep their quantities as durations.
CREATE OR REPLACE FUNCTION FN_SURELI_MIKTAR(PUANTAJ_CETVEL_ID integer, RESMITATILCALISMA smallint)
RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
    SELECT coalesce(PUANTAJ_CETVEL_ID = 13 AND RESMITATILCALISMA = 1, false)
$$;

-- The value of a quantity at a unit price, rounded to ONDALIK places; a
-- duration (SURELI) is priced by its minutes.
CREATE OR REPLACE FUNCTION FN_MIKTAR_TUTARI(MIKTAR numeric, FIYAT numeric, SURELI boolean, ONDALIK integer)
RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN SURELI THEN round(FN_SUREYI_DKYA_CEVIR(MIKTAR) * FIYAT / 60, ONDALIK)
                ELSE round(MIKTAR * FIYAT, ONDALIK) END
$$;

-- What is left of an item's contract quantity after the cumulative quantity.
CREATE OR REPLACE FUNCTION FN_KALAN_MIKTAR(
    SOZLESME_MIKTARI double precision,
    TOPLAM_MIKTAR double precision,
    PUANTAJ_CETVEL_ID integer,
    RESMITATILCALISMA smallint)
RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN FN_SURELI_MIKTAR(PUANTAJ_CETVEL_ID, RESMITATILCALISMA) THEN
                    FN_SUREYI_SAAT_GIBI_HESAPLA(coalesce(SOZLESME_MIKTARI, 0)::numeric,
                                                coalesce(TOPLAM_MIKTAR, 0)::numeric, 2::smallint)
                ELSE coalesce(SOZLESME_MIKTARI, 0)::numeric - coalesce(TOPLAM_MIKTAR, 0)::numeric END
$$;

-- Re-totals the quantity rows that a change of one item's lines touches. The
-- third argument is the timesheet table or the item's kind number: the fuel
-- sheet totals every fuel row of the payment, the one-sheet kinds every row,
-- the daily-maximum sheet also the amounts, anything else the item's row and
-- those of its sub-items. A missing-days sub-item ("/1") then hands its days
-- to the main item's row.
CREATE OR REPLACE PROCEDURE SP_HAKEDIS_METRAJ_GUNCELLE(
    HAKEDIS_ID integer,
    DOSYA_POZ_ID integer,
    PUANTAJ_TABLO varchar(10))
LANGUAGE plpgsql AS $$
DECLARE
    tablo text := upper(trim(PUANTAJ_TABLO) COLLATE "C");
    akaryakit boolean := tablo IN ('PUANTAJ_10', '10');
    tum_satirlar boolean := tablo IN ('PUANTAJ_9', '9', 'PUANTAJ_19', '21');
    tutarli boolean := tablo IN ('PUANTAJ_20', '22');
    sureli boolean := tablo IN ('PUANTAJ_13', '13');
    alt_kodu varchar(50);
    alt_dosya integer;
    kesinti_gunu numeric;
BEGIN
    UPDATE HAKEDIS_METRAJ m
    SET MIKTAR = t.M,
        MIKTAR_MADDE6 = t.M,
        YUZDE = t.Y,
        TOPLAM_YUZDE = t.Y + coalesce(m.ONCEKI_YUZDE, 0),
        TOPLAM_MIKTAR = CASE WHEN t.SURELI
                             THEN FN_SUREYI_SAAT_GIBI_HESAPLA(t.M::numeric, coalesce(m.ONCEKI_MIKTAR, 0)::numeric, 3::smallint)
                             ELSE t.M + coalesce(m.ONCEKI_MIKTAR, 0) END,
        TUTAR = CASE WHEN tutarli THEN t.T ELSE m.TUTAR END,
        TOPLAM_TUTAR = CASE WHEN tutarli THEN t.T + coalesce(m.ONCEKI_TUTAR, 0) ELSE m.TOPLAM_TUTAR END
    FROM (SELECT s.METRAJ_ID, s.SURELI,
                 CASE WHEN s.SURELI THEN FN_SUREYI_SAAT_GIBI_HESAPLA(s.M::numeric, 0, 1::smallint)::double precision
                      ELSE s.M END AS M,
                 s.Y, s.T
          FROM (SELECT hm.METRAJ_ID,
                       sureli AND FN_SURELI_MIKTAR(p.PUANTAJ_CETVEL_ID, p.RESMITATILCALISMA) AS SURELI,
                       coalesce((SELECT sum(d.MIKTAR) FROM HAKEDIS_METRAJ_DETAY d
                                 WHERE d.METRAJ_ID = hm.METRAJ_ID), 0) AS M,
                       coalesce((SELECT sum(d.YUZDE) FROM HAKEDIS_METRAJ_DETAY d
                                 WHERE d.METRAJ_ID = hm.METRAJ_ID), 0) AS Y,
                       coalesce((SELECT sum(d.TUTAR) FROM HAKEDIS_METRAJ_DETAY d
                                 WHERE d.METRAJ_ID = hm.METRAJ_ID), 0) AS T
                FROM HAKEDIS_METRAJ hm
                JOIN DOSYA_POZ p ON p.DOSYA_POZ_ID = hm.DOSYA_POZ_ID
                WHERE hm.HAKEDIS_ID = SP_HAKEDIS_METRAJ_GUNCELLE.HAKEDIS_ID
                  AND CASE WHEN akaryakit THEN coalesce(p.AKARYAKIT_ID, 0) > 0
                           WHEN tum_satirlar THEN true
                           ELSE p.DOSYA_POZ_ID = SP_HAKEDIS_METRAJ_GUNCELLE.DOSYA_POZ_ID
                                OR p.POZ_ID = SP_HAKEDIS_METRAJ_GUNCELLE.DOSYA_POZ_ID END) s) t
    WHERE m.METRAJ_ID = t.METRAJ_ID;

    SELECT p.KODU, p.DOSYA_ID INTO alt_kodu, alt_dosya
    FROM DOSYA_POZ p WHERE p.DOSYA_POZ_ID = SP_HAKEDIS_METRAJ_GUNCELLE.DOSYA_POZ_ID;
    IF alt_kodu LIKE '%/1' THEN
        SELECT round(abs(m.MIKTAR::numeric), 2) INTO kesinti_gunu
        FROM HAKEDIS_METRAJ m
        WHERE m.HAKEDIS_ID = SP_HAKEDIS_METRAJ_GUNCELLE.HAKEDIS_ID
          AND m.DOSYA_POZ_ID = SP_HAKEDIS_METRAJ_GUNCELLE.DOSYA_POZ_ID;
        UPDATE HAKEDIS_METRAJ m
        SET FFKESINTI_GUN = kesinti_gunu,
            ISTISNAYA_ESAS_GUN = kesinti_gunu
        FROM DOSYA_POZ ana
        WHERE m.HAKEDIS_ID = SP_HAKEDIS_METRAJ_GUNCELLE.HAKEDIS_ID
          AND m.DOSYA_POZ_ID = ana.DOSYA_POZ_ID
          AND ana.DOSYA_ID = alt_dosya
          AND ana.KODU = split_part(alt_kodu, '/', 1);
    END IF;
END;
$$;

-- The quantity rows of the payment before A_HAKEDIS_ID: the one of the file
-- with the latest start among those ending before it starts, bonus payments
-- included; no row when there is none.
CREATE OR REPLACE FUNCTION SP_ONCEKI_HAKEDIS(A_DOSYA_ID integer, A_HAKEDIS_ID integer)
RETURNS TABLE (
    HAKEDIS_NO varchar(10),
    BAS_TARIHI timestamp(3),
    BIT_TARIHI timestamp(3),
    POZ_ADI text,
    DOSYA_POZ_ID integer,
    DOSYA_IS_GRUP_ID integer,
    SIRA_NO smallint,
    TOPLAM_MIKTAR double precision,
    TOPLAM_YUZDE double precision,
    TOPLAM_TUTAR numeric(24,8))
LANGUAGE sql STABLE AS $$
    SELECT h.HAKEDIS_NO, h.BAS_TARIHI, h.BIT_TARIHI,
           concat(p.KODU, '-', p.TANIMI, '-', p.BIRIM),
           m.DOSYA_POZ_ID, m.DOSYA_IS_GRUP_ID, m.SIRA_NO,
           m.TOPLAM_MIKTAR, m.TOPLAM_YUZDE, m.TOPLAM_TUTAR
    FROM DOSYA_HAKEDIS h
    JOIN HAKEDIS_METRAJ m ON m.HAKEDIS_ID = h.HAKEDIS_ID
    JOIN DOSYA_POZ p ON p.DOSYA_POZ_ID = m.DOSYA_POZ_ID
    WHERE h.HAKEDIS_ID = ONCEKI_HAKEDIS_ID(A_HAKEDIS_ID, false)
      AND h.DOSYA_ID = A_DOSYA_ID
    ORDER BY m.SIRA_NO, m.METRAJ_ID
$$;
