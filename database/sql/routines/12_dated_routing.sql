-- Dated versions of routines and screens. A routine whose rules changed over
-- time is a router: it runs the numbered body "<name>_<number>" that
-- PROC_TAKIP dates for its key date. The price-difference screens are chosen
-- the same way from EKRAN_TAKIP.
--
-- A router builds no statement from table text: it asks FN_PROC_TAKIP_GOVDE
-- for the body, which must be dated for the router's own name and exist in
-- the database, and runs it through format('%I'):
--
--     RETURN QUERY EXECUTE format('SELECT * FROM %I($1, $2)',
--                                 FN_PROC_TAKIP_GOVDE('SP_X', key_date))
--         USING DOSYA_ID, HAKEDIS_ID;

-- The number dated latest on or before the key, else the earliest after it;
-- NULL when the name has no row or the key is unknown.
CREATE OR REPLACE FUNCTION FN_PROC_TAKIP_NO(PROC_NAME varchar, TARIH date)
RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT coalesce(
        (SELECT p.PROC_NO FROM PROC_TAKIP p
         WHERE p.PROC_NAME = FN_PROC_TAKIP_NO.PROC_NAME AND p.TARIH <= FN_PROC_TAKIP_NO.TARIH
         ORDER BY p.TARIH DESC, p.ID DESC LIMIT 1),
        (SELECT p.PROC_NO FROM PROC_TAKIP p
         WHERE p.PROC_NAME = FN_PROC_TAKIP_NO.PROC_NAME AND p.TARIH > FN_PROC_TAKIP_NO.TARIH
         ORDER BY p.TARIH, p.ID LIMIT 1))
$$;

-- The body of a version as the database keeps it; NULL when it is missing.
CREATE OR REPLACE FUNCTION FN_PROC_TAKIP_SURUM_GOVDESI(PROC_NAME varchar, SURUM integer)
RETURNS name
LANGUAGE sql STABLE AS $$
    -- Unquoted names are kept folded to ASCII lower case, whatever the
    -- database's locale does with "I".
    SELECT p.proname
    FROM pg_proc p
    WHERE p.pronamespace = (SELECT n.oid FROM pg_namespace n WHERE n.nspname = current_schema())
      AND p.proname = lower((FN_PROC_TAKIP_SURUM_GOVDESI.PROC_NAME || '_' ||
                             FN_PROC_TAKIP_SURUM_GOVDESI.SURUM) COLLATE "C")
    LIMIT 1
$$;

-- The name of the body a router runs on a key date, as the database keeps
-- it. Raises when no version is dated for the name or the body is missing,
-- so a router never runs anything it was not given.
CREATE OR REPLACE FUNCTION FN_PROC_TAKIP_GOVDE(PROC_NAME varchar, TARIH date)
RETURNS name
LANGUAGE plpgsql STABLE AS $$
DECLARE
    surum integer := FN_PROC_TAKIP_NO(PROC_NAME, TARIH);
    govde name;
BEGIN
    IF surum IS NULL THEN
        RAISE EXCEPTION '% için % tarihinde geçerli bir sürüm tanımlı değil.',
            PROC_NAME, coalesce(to_char(TARIH, 'DD.MM.YYYY'), 'boş');
    END IF;
    govde := FN_PROC_TAKIP_SURUM_GOVDESI(PROC_NAME, surum);
    IF govde IS NULL THEN
        RAISE EXCEPTION '%_% veritabanında bulunamadı.', PROC_NAME, surum;
    END IF;
    RETURN govde;
END;
$$;

-- What a router would miss on a key date: the body it would run when the
-- database lacks it, the router's own name when no version is dated, NULL
-- when it can run. A caller that asks first can name the gap instead of
-- failing inside the router.
CREATE OR REPLACE FUNCTION FN_PROC_TAKIP_EKSIK_GOVDE(PROC_NAME varchar, TARIH date)
RETURNS varchar
LANGUAGE plpgsql STABLE AS $$
DECLARE
    surum integer := FN_PROC_TAKIP_NO(PROC_NAME, TARIH);
BEGIN
    IF surum IS NULL THEN
        RETURN PROC_NAME;
    END IF;
    IF FN_PROC_TAKIP_SURUM_GOVDESI(PROC_NAME, surum) IS NULL THEN
        RETURN PROC_NAME || '_' || surum;
    END IF;
    RETURN NULL;
END;
$$;

-- The price-difference screen of a family ("FiyatFarkiHizmet",
-- "FiyatFarkiMal") on a date, by the same rule; 0 when the family has no row.
CREATE OR REPLACE FUNCTION FN_EKRAN_TAKIP_NO(EKRAN_ADI varchar, TARIH date)
RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT coalesce(
        (SELECT e.EKRAN_NO FROM EKRAN_TAKIP e
         WHERE e.EKRAN_ADI = FN_EKRAN_TAKIP_NO.EKRAN_ADI AND e.TARIH <= FN_EKRAN_TAKIP_NO.TARIH
         ORDER BY e.TARIH DESC, e.ID DESC LIMIT 1),
        (SELECT e.EKRAN_NO FROM EKRAN_TAKIP e
         WHERE e.EKRAN_ADI = FN_EKRAN_TAKIP_NO.EKRAN_ADI AND e.TARIH > FN_EKRAN_TAKIP_NO.TARIH
         ORDER BY e.TARIH, e.ID LIMIT 1),
        0)
$$;
