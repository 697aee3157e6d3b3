-- Whether a person took more union leave in the year than the file allows:
-- 1 when any of the seven kinds summed over the year's months exceeds the
-- file's allowance for it (the kind-25 aid row, the year's own row before a
-- row for every year), else 0. Missing counts and allowances count 0.
CREATE OR REPLACE FUNCTION FN_SENDIKALIZIN_ASIMKONTROL(
    DOSYA_ID integer,
    BORDRO_KISI_ID integer,
    YIL integer)
RETURNS integer
LANGUAGE sql STABLE AS $$
    WITH izin AS (
        SELECT coalesce(sum(t.RAPOR), 0) AS rapor, coalesce(sum(t.DOGUM), 0) AS dogum,
               coalesce(sum(t.EVLILIK), 0) AS evlilik,
               coalesce(sum(t.OLUM_ESCOCUK), 0) AS olum_escocuk,
               coalesce(sum(t.OLUM_ANNEBABAKARDES), 0) AS olum_annebabakardes,
               coalesce(sum(t.OLUM_KAYINPEDERVALIDE), 0) AS olum_kayinpedervalide,
               coalesce(sum(t.TABIIAFET), 0) AS tabiiafet
        FROM BORDRO_KISI_TIS_IZINLERI t
        WHERE t.BORDRO_KISI_ID = FN_SENDIKALIZIN_ASIMKONTROL.BORDRO_KISI_ID
          AND t.YIL = FN_SENDIKALIZIN_ASIMKONTROL.YIL),
    hak AS (
        SELECT coalesce(y.M1, 0) AS m1, coalesce(y.M2, 0) AS m2, coalesce(y.M3, 0) AS m3,
               coalesce(y.M4, 0) AS m4, coalesce(y.M5, 0) AS m5, coalesce(y.M6, 0) AS m6,
               coalesce(y.M7, 0) AS m7
        FROM DOSYA_SOSYAL_YARDIMLAR y
        WHERE y.DOSYA_ID = FN_SENDIKALIZIN_ASIMKONTROL.DOSYA_ID AND y.YARDIM_TIP = 25
        ORDER BY (y.YIL IS NOT DISTINCT FROM FN_SENDIKALIZIN_ASIMKONTROL.YIL) DESC, y.ID
        LIMIT 1)
    SELECT CASE WHEN i.rapor > coalesce(h.m1, 0) OR i.dogum > coalesce(h.m2, 0)
                  OR i.evlilik > coalesce(h.m3, 0) OR i.olum_escocuk > coalesce(h.m4, 0)
                  OR i.olum_annebabakardes > coalesce(h.m5, 0)
                  OR i.olum_kayinpedervalide > coalesce(h.m6, 0)
                  OR i.tabiiafet > coalesce(h.m7, 0)
                THEN 1 ELSE 0 END
    FROM izin i LEFT JOIN hak h ON true;
$$;

-- The caption refresh of an item's sheet, callable with bound arguments.
CREATE OR REPLACE FUNCTION FN_DOSYA_POZ_PUANTAJ_BASLIK_EKLE(
    PUANTAJ_TABLO varchar(20),
    DOSYA_POZ_ID integer)
RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    CALL SP_DOSYA_POZ_PUANTAJ_BASLIK_EKLE(PUANTAJ_TABLO, DOSYA_POZ_ID);
END;
$$;
