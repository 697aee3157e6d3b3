-- DBUP2026_07: the attendance-code groups, the check whether a timesheet uses
-- a code, the print of the code list, and the built-in codes that databases
-- with codes of their own did not get from the current schema's rows.
--#include schema/12_attendance_groups.sql
--#include routines/72_attendance_codes.sql
--#include schema/99_attendance_code_report.sql

-- A user code "RT" or "Rx" made before the built-in one becomes it, so that
-- the day cells already holding it keep their meaning.
UPDATE MESAI_TUR M
   SET JEVID = V.JEVID, MESAI_GRUP_ID = V.GRUP, SAHIBI = 0, SILINMEZ = 1,
       ACIKLAMA = coalesce(V.ACIKLAMA, M.ACIKLAMA)
  FROM (VALUES ('RT', 22, 8, 'Resmi Tatil'),
               ('RX', 23, 10, NULL)
       ) AS V (KATLANMIS, JEVID, GRUP, ACIKLAMA)
 WHERE upper(M.KOD COLLATE "tr-TR-x-icu") = V.KATLANMIS
   AND M.JEVID IS NULL
   AND NOT EXISTS (SELECT 1 FROM MESAI_TUR B WHERE B.JEVID = V.JEVID);

-- Where a user code "DId" holds the text, built-in code 19 is made as "DIk",
-- without the price-difference deduction.
INSERT INTO MESAI_TUR (KOD, ACIKLAMA, JEVID, MESAI_GRUP_ID, ETKI_SEKLI,
                       YEMEK_ETKI_SEKLI, YOL_ETKI_SEKLI, FFKESINTI_ETKI_SEKLI,
                       SILINMEZ, SAHIBI)
SELECT 'DIk', 'Doğum İzni, Kısmi Süreli Çalışma', 19, 5, 1, 0, 0, 0, 1, 0
 WHERE NOT EXISTS (SELECT 1 FROM MESAI_TUR M WHERE M.JEVID = 19)
   AND EXISTS (SELECT 1 FROM MESAI_TUR M
                WHERE upper(M.KOD COLLATE "tr-TR-x-icu") = upper('DId' COLLATE "tr-TR-x-icu"))
ON CONFLICT DO NOTHING;

UPDATE MESAI_TUR
   SET YEMEK_ETKI_SEKLI = 1, YOL_ETKI_SEKLI = 1, FFKESINTI_ETKI_SEKLI = 1
 WHERE ACIKLAMA = 'Gelmedi'
   AND (YEMEK_ETKI_SEKLI IS DISTINCT FROM 1 OR YOL_ETKI_SEKLI IS DISTINCT FROM 1
        OR FFKESINTI_ETKI_SEKLI IS DISTINCT FROM 1);
