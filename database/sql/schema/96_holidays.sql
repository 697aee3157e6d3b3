-- Generates the weekend days of a year in TATIL_GUN. ISLEM 1 resets the year
-- (generated and user-added days go, the scripts' holidays stay); 2 refreshes
-- it (only the generated days go). A date that still has a row gets no
-- generated one. Day names are written in Turkish whatever the server's locale.
-- A function rather than a procedure, so that the year and mode can be bound
-- parameters (a CALL cannot be prepared).
CREATE OR REPLACE FUNCTION SP_TATIL_GUN_OLUSTUR(YIL integer, ISLEM integer)
RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    gun date;
BEGIN
    IF ISLEM = 1 THEN
        DELETE FROM TATIL_GUN t WHERE t.YIL = SP_TATIL_GUN_OLUSTUR.YIL AND coalesce(t.KAYIT_TUR, -1) <> 0;
    ELSIF ISLEM = 2 THEN
        DELETE FROM TATIL_GUN t WHERE t.YIL = SP_TATIL_GUN_OLUSTUR.YIL AND t.KAYIT_TUR = 1;
    ELSE
        RETURN;
    END IF;
    FOR gun IN SELECT generate_series(make_date(SP_TATIL_GUN_OLUSTUR.YIL, 1, 1),
                                      make_date(SP_TATIL_GUN_OLUSTUR.YIL, 12, 31),
                                      interval '1 day')::date LOOP
        CONTINUE WHEN extract(isodow FROM gun) < 6;
        CONTINUE WHEN EXISTS (SELECT 1 FROM TATIL_GUN t
                              WHERE t.YIL = SP_TATIL_GUN_OLUSTUR.YIL AND t.TARIH::date = gun);
        INSERT INTO TATIL_GUN (KAYIT_TUR, TATIL_TIP_ID, YIL, TARIH, ACIKLAMA, SAHIBI)
        VALUES (1,
                CASE WHEN extract(isodow FROM gun) = 6 THEN 1 ELSE 2 END,
                SP_TATIL_GUN_OLUSTUR.YIL,
                gun,
                CASE WHEN extract(isodow FROM gun) = 6 THEN 'Cumartesi' ELSE 'Pazar' END,
                0);
    END LOOP;
END
$$;
