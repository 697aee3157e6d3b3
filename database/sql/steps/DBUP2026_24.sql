-- DBUP2026_24: the spare-parts sheet keeps one quantity per material row and
-- vehicle, adds its rows through the identity, and deleting a row empties
-- only the line it transferred.
-- Two vehicle rows of one material row and plate become one holding their
-- sum, as the sheet showed them.
UPDATE PUANTAJ_23_ARAC k
SET MIKTAR = s.M
FROM (SELECT min(ID) AS ID, sum(MIKTAR) AS M FROM PUANTAJ_23_ARAC
      GROUP BY PUANTAJ_ID, PLAKA HAVING count(*) > 1) s
WHERE k.ID = s.ID;
DELETE FROM PUANTAJ_23_ARAC a
USING PUANTAJ_23_ARAC b
WHERE a.PUANTAJ_ID = b.PUANTAJ_ID AND a.PLAKA = b.PLAKA AND a.ID > b.ID;
-- Rows written with explicit ids left the identity behind them.
SELECT setval(pg_get_serial_sequence('puantaj_23', 'id'), max(ID))
FROM PUANTAJ_23 HAVING max(ID) IS NOT NULL;
--#include schema/98_spare_parts_sheet.sql
