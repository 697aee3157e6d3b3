-- DBUP2026_12: saves that plan without compiling (the employer rate look-up
-- of the item trigger estimated at its one row, no JIT in any trigger or
-- procedure), and the payment close that reads what earlier payments stored.
ALTER FUNCTION ISVEREN_SG_PRIM_ORANLARI(timestamp(3), boolean) ROWS 1;
--#include routines/24_payment_totals.sql
--#include routines/34_works_done.sql
--#include routines/99_save_path_plans.sql
