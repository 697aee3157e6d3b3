-- DBUP2026_08: the cover sheet's deduction lines 1 to 8 that a database
-- built before had no rows for (a line already there stays as the site left
-- it), and the Madde 6 routing of the oldest payments, whose daily and hourly
-- rules were dated for a version 1 that never existed.
--#include schema/61_deduction_template.sql
--#include routines/12_dated_routing.sql
UPDATE PROC_TAKIP SET PROC_NO = 2
 WHERE PROC_NAME IN ('SP_FIYAT_FARKI_MADDE6_GUNLUK', 'SP_FIYAT_FARKI_MADDE6_SAATLIK')
   AND PROC_NO = 1
   AND FN_PROC_TAKIP_SURUM_GOVDESI(PROC_NAME, 1) IS NULL;
