-- Routines of the price-difference, timesheet, payment and personnel areas
-- that the core schema's triggers and routines call.

-- The premium rate of one kind for a staff status on a date: the worker
-- (ISTENEN 0) or the employer share (1), summed over the rows whose period
-- holds the date, restricted to a sub-kind when one is given; NULL when there
-- is none.
-- Integer parameters: plain numbers in a call are integers, and smallint
-- arguments still widen to them.
DROP FUNCTION IF EXISTS FN_GET_BORDRO_SG_PRIM_ORANLARI(timestamp, smallint, smallint, smallint, char);
CREATE OR REPLACE FUNCTION FN_GET_BORDRO_SG_PRIM_ORANLARI(
    HAKEDIS_TARIHI timestamp(3),
    SGKSTATUSU integer,
    TUR integer,
    ISTENEN integer,
    ALTTUR char(1) DEFAULT NULL)
RETURNS numeric(24,8)
LANGUAGE plpgsql STABLE AS $$
DECLARE
    oran numeric(24,8);
BEGIN
    IF ISTENEN NOT IN (0, 1) THEN
        RETURN NULL;
    END IF;
    -- A period holds its whole last day, whatever the time of the date asked.
    SELECT sum(CASE WHEN FN_GET_BORDRO_SG_PRIM_ORANLARI.ISTENEN = 0 THEN o.ISCI ELSE o.ISVEREN END)
    INTO oran
    FROM BORDRO_SG_PRIM_ORANLARI o
    WHERE o.SGKSTATUSU = FN_GET_BORDRO_SG_PRIM_ORANLARI.SGKSTATUSU
      AND o.TUR = FN_GET_BORDRO_SG_PRIM_ORANLARI.TUR
      AND (FN_GET_BORDRO_SG_PRIM_ORANLARI.ALTTUR IS NULL OR o.ALTTUR = FN_GET_BORDRO_SG_PRIM_ORANLARI.ALTTUR)
      AND HAKEDIS_TARIHI::date BETWEEN o.TARIH_BASLANGIC::date AND o.TARIH_BITIS::date;
    -- No row in force is no rate at all (NULL), never a rate of 0: a premium
    -- computed on it would silently come out as nothing.
    RETURN oran;
END;
$$;

-- A premium rate that a computation cannot go on without: the look-up's
-- rate, or an error that names the month without one.
CREATE OR REPLACE FUNCTION FN_BORDRO_SG_PRIM_ORANI_GEREKLI(
    ORAN numeric,
    DONEM timestamp(3))
RETURNS numeric(24,8)
LANGUAGE plpgsql STABLE AS $$
BEGIN
    IF ORAN IS NULL THEN
        RAISE EXCEPTION USING MESSAGE = 'SGK prim oranı tanımlı olmayan dönem: ' || to_char(DONEM, 'MM.YYYY');
    END IF;
    RETURN ORAN;
END;
$$;

-- The price difference of the payments before the current one. A total of
-- the earlier payments entered by hand on a payment replaces the sum up to
-- that payment; a bonus payment of the same start adds its own.
CREATE OR REPLACE FUNCTION FN_ONCEKI_FIYAT_FARKI_TUTARI(
    DOSYA_ID integer,
    BAS_TARIHI timestamp(3),
    A_HAK_ID integer)
RETURNS numeric(24,8)
LANGUAGE plpgsql STABLE AS $$
DECLARE
    elle_bas timestamp(3);
    elle_tutar numeric(24,8);
    tutar numeric(24,8);
BEGIN
    SELECT h.BAS_TARIHI, h.O_FIYAT_FARKI_TUTARI
    INTO elle_bas, elle_tutar
    FROM DOSYA_HAKEDIS h
    WHERE h.DOSYA_ID = FN_ONCEKI_FIYAT_FARKI_TUTARI.DOSYA_ID
      AND h.BAS_TARIHI <= FN_ONCEKI_FIYAT_FARKI_TUTARI.BAS_TARIHI
      AND coalesce(h.O_FIYAT_FARKI_TUTARI, 0) <> 0
    ORDER BY h.BAS_TARIHI DESC, h.HAKEDIS_ID DESC
    LIMIT 1;

    IF FOUND THEN
        tutar := elle_tutar;
        IF elle_bas < FN_ONCEKI_FIYAT_FARKI_TUTARI.BAS_TARIHI THEN
            tutar := tutar + coalesce((
                SELECT sum(h.FIYAT_FARKI_TUTARI)
                FROM DOSYA_HAKEDIS h
                WHERE h.DOSYA_ID = FN_ONCEKI_FIYAT_FARKI_TUTARI.DOSYA_ID
                  AND h.BAS_TARIHI >= elle_bas
                  AND h.BAS_TARIHI < FN_ONCEKI_FIYAT_FARKI_TUTARI.BAS_TARIHI), 0);
        END IF;
    ELSE
        tutar := coalesce((
            SELECT sum(h.FIYAT_FARKI_TUTARI)
            FROM DOSYA_HAKEDIS h
            WHERE h.DOSYA_ID = FN_ONCEKI_FIYAT_FARKI_TUTARI.DOSYA_ID
              AND h.BAS_TARIHI < FN_ONCEKI_FIYAT_FARKI_TUTARI.BAS_TARIHI), 0);
    END IF;

    RETURN tutar + coalesce((
        SELECT sum(h.FIYAT_FARKI_TUTARI)
        FROM DOSYA_HAKEDIS h
        WHERE h.DOSYA_ID = FN_ONCEKI_FIYAT_FARKI_TUTARI.DOSYA_ID
          AND h.BAS_TARIHI = FN_ONCEKI_FIYAT_FARKI_TUTARI.BAS_TARIHI
          AND h.HAKEDIS_ID <> A_HAK_ID
          AND h.TEDIYE = 1), 0);
END;
$$;

-- Gives the items that already have their own column headings for a
-- timesheet table the shown default headings they lack (for every item when
-- DOSYA_POZ_ID is 0).
CREATE OR REPLACE PROCEDURE SP_DOSYA_POZ_PUANTAJ_BASLIK_EKLE(
    PUANTAJ_TABLO varchar(20),
    DOSYA_POZ_ID integer)
LANGUAGE plpgsql AS $$
DECLARE
    tablo varchar(20) := coalesce(SP_DOSYA_POZ_PUANTAJ_BASLIK_EKLE.PUANTAJ_TABLO, 'PUANTAJ_1');
BEGIN
    INSERT INTO DOSYA_POZ_PUANTAJ_BASLIK (DOSYA_POZ_ID, PUANTAJ_TABLO, F_ADI, F_BASLIK)
    SELECT k.DOSYA_POZ_ID, tablo, b.F_ADI, b.F_BASLIK
    FROM (SELECT DISTINCT d.DOSYA_POZ_ID
          FROM DOSYA_POZ_PUANTAJ_BASLIK d
          WHERE d.PUANTAJ_TABLO = tablo
            AND (SP_DOSYA_POZ_PUANTAJ_BASLIK_EKLE.DOSYA_POZ_ID = 0
                 OR d.DOSYA_POZ_ID = SP_DOSYA_POZ_PUANTAJ_BASLIK_EKLE.DOSYA_POZ_ID)) k
    CROSS JOIN PUANTAJ_BASLIK b
    WHERE b.PUANTAJ_TABLO = tablo
      AND b.GORUNSUN = 1
      AND NOT EXISTS (SELECT 1 FROM DOSYA_POZ_PUANTAJ_BASLIK v
                      WHERE v.DOSYA_POZ_ID = k.DOSYA_POZ_ID
                        AND v.PUANTAJ_TABLO = tablo
                        AND v.F_ADI = b.F_ADI)
    ORDER BY k.DOSYA_POZ_ID, b.ID;
END;
$$;

