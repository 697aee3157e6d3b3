-- Timesheet rows that an item's own structure calls for.

-- The grouped sheet (kind 21) keeps one row per sub-row of an item in each
-- payment: the rows a payment lacks are added with the day values a new row
-- starts with; rows the user already filled are never touched, so the call
-- may run as often as the sheet opens. Items of other sheets get nothing.
CREATE OR REPLACE PROCEDURE SP_PUANTAJ_OLUSTUR(
    HAKEDIS_ID integer,
    DOSYA_POZ_ID integer,
    PUANTAJ_CETVEL_ID integer)
LANGUAGE plpgsql AS $$
DECLARE
    alt record;
    G_STR varchar(2000);
    G_VALUE varchar(2000);
    G_SADE_VALUE varchar(2000);
BEGIN
    IF NOT EXISTS (SELECT 1 FROM PUANTAJ_CETVEL c
                   WHERE c.PUANTAJ_CETVEL_ID = SP_PUANTAJ_OLUSTUR.PUANTAJ_CETVEL_ID
                     AND upper(rtrim(c.PUANTAJ_TABLO) COLLATE "C") = 'PUANTAJ_19') THEN
        RETURN;
    END IF;
    FOR alt IN
        SELECT p.DOSYA_POZ_ID, p.DOSYA_IS_GRUP_ID, p.SIRA_NO, p.BIRIM
        FROM DOSYA_POZ p
        WHERE p.POZ_ID = SP_PUANTAJ_OLUSTUR.DOSYA_POZ_ID
          AND p.PUANTAJ_CETVEL_ID = SP_PUANTAJ_OLUSTUR.PUANTAJ_CETVEL_ID
          AND NOT EXISTS (SELECT 1 FROM PUANTAJ_19 t
                          WHERE t.HAKEDIS_ID = SP_PUANTAJ_OLUSTUR.HAKEDIS_ID
                            AND t.DOSYA_POZ_ID = p.DOSYA_POZ_ID)
        ORDER BY p.KODU, p.DOSYA_POZ_ID
    LOOP
        CALL SP_PUANTAJ_KAYIT_G_VALUES(SP_PUANTAJ_OLUSTUR.HAKEDIS_ID, alt.DOSYA_POZ_ID, 'PUANTAJ_19',
                                       G_STR, G_VALUE, G_SADE_VALUE);
        -- The day fragments come from the attendance codes, quoted by the
        -- fragment builder; the row's own values are bound.
        EXECUTE format('INSERT INTO PUANTAJ_19 (HAKEDIS_ID, DOSYA_POZ_ID, POZ_ID, GRUP_ID, SIRA_NO, BIRIM%s)
                        VALUES ($1, $2, $3, $4, $5, $6%s)',
                       CASE WHEN G_STR <> '' THEN ', ' || G_STR ELSE '' END,
                       CASE WHEN G_SADE_VALUE <> '' THEN ', ' || G_SADE_VALUE ELSE '' END)
        USING SP_PUANTAJ_OLUSTUR.HAKEDIS_ID, alt.DOSYA_POZ_ID, SP_PUANTAJ_OLUSTUR.DOSYA_POZ_ID,
              alt.DOSYA_IS_GRUP_ID::smallint, alt.SIRA_NO, alt.BIRIM;
    END LOOP;
END;
$$;
