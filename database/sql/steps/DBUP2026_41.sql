-- DBUP2026_41: one extra-payment and one bonus record per file, person and
-- month; the staff timesheet's instalments and the day counts its close
-- records.

--#include routines/23_payroll_records.sql

-- Months recorded twice become one: the lowest record keeps its counts and
-- takes what the others paid; a month edited by hand stays so.
DO $$
DECLARE
    tablo text;
BEGIN
    FOREACH tablo IN ARRAY ARRAY['personel_tediye', 'personel_ikramiye'] LOOP
        EXECUTE format($sql$
            WITH grup AS (
                SELECT min(%2$I) AS KALAN, array_agg(%2$I) AS IDLER, sum(%3$I) AS MIKTAR,
                       max(MANUEL) AS MANUEL
                FROM %1$I
                GROUP BY DOSYA_ID, BORDRO_KISI_ID, YIL, AY
                HAVING count(*) > 1
            ),
            birlesen AS (
                UPDATE %1$I t SET %3$I = g.MIKTAR, MANUEL = g.MANUEL
                FROM grup g WHERE t.%2$I = g.KALAN
                RETURNING 1
            )
            DELETE FROM %1$I t USING grup g
            WHERE t.%2$I = ANY (g.IDLER) AND t.%2$I <> g.KALAN
            $sql$, tablo, CASE tablo WHEN 'personel_tediye' THEN 'tediyeid' ELSE 'ikramiyeid' END,
            PERSONEL_GUN_MIKTAR_ALANI(tablo));
    END LOOP;
END
$$;
DROP INDEX IF EXISTS IX_PERSONEL_TEDIYE_KISI_AY;
DROP INDEX IF EXISTS IX_PERSONEL_IKRAMIYE_KISI_AY;
--#include schema/85_payroll.sql
--#include routines/45_staff_timesheet_aids.sql
--#include routines/99_save_path_plans.sql
