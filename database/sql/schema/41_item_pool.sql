-- The item pool finds a row by its code: the material-list import overwrites
-- the row of exactly that code, and the pool's record refuses a code another
-- row has. A database whose pool already holds a code twice keeps working
-- without the key (the screens look a code up before they write) until the
-- repeated codes are cleared; the key comes with the next run of this file.
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_indexes WHERE indexname = 'ux_poz_kodu')
       AND NOT EXISTS (SELECT 1 FROM POZ WHERE KODU IS NOT NULL GROUP BY KODU HAVING count(*) > 1) THEN
        CREATE UNIQUE INDEX UX_POZ_KODU ON POZ (KODU);
    END IF;
END
$$;
