-- DBUP2026_15: the payment summary (SP_HAKEDIS_OZETI), and a coefficient
-- typed over it keeps its six decimals.
ALTER TABLE DOSYA_HAKEDIS ALTER COLUMN OZT_F_F_KATSAYI TYPE numeric(24,8);
--#include routines/42_payment_summary.sql
