-- DBUP2026_19: the payment summary (SP_HAKEDIS_OZETI), a coefficient typed
-- over it keeps its six decimals, and the index-formula price difference
-- follows the Madde 5a rules (rounded base and amount, the standard indices
-- and the payment's own current values with manual entry, no summary
-- override in the base).
ALTER TABLE DOSYA_HAKEDIS ALTER COLUMN OZT_F_F_KATSAYI TYPE numeric(24,8);
--#include routines/24_payment_totals.sql
--#include routines/42_payment_summary.sql
-- The procedures were made anew: they run without compiling again.
--#include routines/99_save_path_plans.sql
