-- DBUP2026_30: the payroll's legal figures from 2024 on and the tables that
-- were missing for them; premium rates in periods that never overlap, in place
-- of the retired staff's rates that held for every date; a date without a
-- premium rate gives none (NULL) and the computations that need one refuse
-- it; the income tax of a month over every bracket it crosses.
DELETE FROM BORDRO_SG_PRIM_ORANLARI
WHERE SGKSTATUSU = 1 AND TUR IN (1, 2, 5)
  AND TARIH = timestamp '1900-01-01' AND TARIH_BASLANGIC = timestamp '1900-01-01'
  AND TARIH_BITIS = timestamp '9999-12-31';
--#include schema/40_items.sql
--#include schema/85_payroll.sql
--#include schema/86_payroll_parameters.sql
--#include routines/10_neighbour_routines.sql
--#include routines/20_payroll_lookups.sql
--#include routines/21_gross_wage.sql
--#include routines/35_labour_price_difference.sql
--#include routines/36_labour_price_difference_units.sql
--#include routines/37_labour_price_difference_surplus_days.sql
--#include routines/38_labour_pensioner.sql
--#include routines/99_save_path_plans.sql
