-- DBUP2026_28: the copy of an item's sheet rows from an earlier payment
-- ("Önceki Hakediş Miktarını Kopyala") and the captions of the hourly and
-- the staff transport sheets.
--#include routines/35_timesheet_copy.sql
--#include schema/40_items_sheet_captions.sql

-- Items of those kinds made before the captions shipped get them now.
INSERT INTO DOSYA_POZ_PUANTAJ_BASLIK (DOSYA_POZ_ID, PUANTAJ_TABLO, F_ADI, F_BASLIK)
SELECT p.DOSYA_POZ_ID, b.PUANTAJ_TABLO, b.F_ADI, b.F_BASLIK
FROM DOSYA_POZ p
JOIN PUANTAJ_CETVEL c ON c.PUANTAJ_CETVEL_ID = p.PUANTAJ_CETVEL_ID
JOIN PUANTAJ_BASLIK b ON b.PUANTAJ_TABLO = c.PUANTAJ_TABLO
WHERE c.PUANTAJ_TABLO IN ('PUANTAJ_2', 'PUANTAJ_4')
  AND NOT EXISTS (SELECT 1 FROM DOSYA_POZ_PUANTAJ_BASLIK x
                  WHERE x.DOSYA_POZ_ID = p.DOSYA_POZ_ID AND x.PUANTAJ_TABLO = b.PUANTAJ_TABLO
                    AND x.F_ADI = b.F_ADI)
ORDER BY p.DOSYA_POZ_ID, b.ID;
