-- DBUP2026_36: the day-by-day summary also sums the garbage collection
-- chart's tonnes, and its maker's template fits both sheets; the maker's
-- templates of the garbage collection chart, the weighbridge tickets and the
-- simple street sweeping.
--#include routines/36_timesheet_day_summary.sql
--#include schema/99_report_templates_garbage.sql

-- The maker's day summary served the sweeping sheets alone; its title and
-- column now fit the garbage collection chart too.
UPDATE RAPOR
SET RAPOR = convert_to(replace(replace(convert_from(RAPOR, 'UTF8'),
                                       $t$\b CADDE, SOKAK S\'dcP\'dcRME VE YIKAMA G\'dcNL$t$,
                                       $t$\b G\'dcNL$t$),
                               $t$\b Alan \'d7 Ge\'e7i\'fe\b0$t$, $t$\b G\'fcnl\'fck Toplam\b0$t$),
                       'UTF8'),
    RAPOR_ADI = 'Günlük İcmal'
WHERE SABLON_ID = 1 AND RAPOR_NO = 'P6-P7-ICMAL' AND RAPOR_ADI = 'Günlük Süpürme İcmali';
