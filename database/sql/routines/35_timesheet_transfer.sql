-- One timesheet line of a quantity row. Kind 1 rewrites the locked line of
-- the group (or adds it), kind 2 always adds one. The payment, item and
-- table arguments are accepted for the callers' sake and not used. A
-- function, so its arguments can be bound. A_TUTAR, when given, is the
-- line's amount (the fuel deduction of a "/1" line); NULL leaves it alone.
-- The form without the amount is dropped first, so one call never matches
-- two functions.
DROP FUNCTION IF EXISTS SP_PUANTAJ_MIKTAR_AKTAR(integer, integer, integer, varchar, varchar,
                                                integer, double precision, double precision,
                                                smallint);
CREATE OR REPLACE FUNCTION SP_PUANTAJ_MIKTAR_AKTAR(
    HAKEDIS_ID integer,
    DOSYA_POZ_ID integer,
    A_METRAJ_ID integer,
    PUANTAJ_TABLO varchar(10),
    ACIKLAMA varchar(200),
    GRUP_ID integer,
    M_TOPLAM double precision,
    P_TOPLAM double precision,
    KAYIT_TUR smallint,
    A_TUTAR numeric DEFAULT NULL)
RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    satir integer;
BEGIN
    IF KAYIT_TUR = 1 THEN
        SELECT d.ID INTO satir
        FROM HAKEDIS_METRAJ_DETAY d
        WHERE d.METRAJ_ID = A_METRAJ_ID
          AND d.GRUP_ID IS NOT DISTINCT FROM SP_PUANTAJ_MIKTAR_AKTAR.GRUP_ID
          AND d.KILITLI = 1
        ORDER BY d.SIRA_NO, d.ID
        LIMIT 1;
        IF satir IS NOT NULL THEN
            UPDATE HAKEDIS_METRAJ_DETAY
            SET ACIKLAMA = SP_PUANTAJ_MIKTAR_AKTAR.ACIKLAMA, MIKTAR = M_TOPLAM, YUZDE = P_TOPLAM,
                TUTAR = coalesce(A_TUTAR, TUTAR)
            WHERE ID = satir;
            RETURN;
        END IF;
    ELSIF KAYIT_TUR IS DISTINCT FROM 2 THEN
        RETURN;
    END IF;
    INSERT INTO HAKEDIS_METRAJ_DETAY (METRAJ_ID, SIRA_NO, ACIKLAMA, MIKTAR, YUZDE, GRUP_ID, KILITLI, TIP,
                                      TUTAR)
    SELECT A_METRAJ_ID, coalesce(max(d.SIRA_NO), 0) + 1, SP_PUANTAJ_MIKTAR_AKTAR.ACIKLAMA,
           M_TOPLAM, P_TOPLAM, SP_PUANTAJ_MIKTAR_AKTAR.GRUP_ID, 1, 1, A_TUTAR
    FROM HAKEDIS_METRAJ_DETAY d
    WHERE d.METRAJ_ID = A_METRAJ_ID;
END;
$$;
