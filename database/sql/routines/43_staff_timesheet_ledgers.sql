-- Refreshes a person's annual-leave ledger from the staff timesheets after a
-- row of them was written. A person without a ledger year of the file that
-- reaches the date gets the ledger rebuilt instead. Each year from the one
-- holding the date on counts the annual-leave days of its file's payments
-- within the year (both ends included); a hand-made year counts none. The
-- carried balance comes from the year before it, taken after that year was
-- itself refreshed, so a change ripples down the chain in one call.
CREATE OR REPLACE PROCEDURE SP_BORDRO_KISI_YI_UPDATE_PUANTAJ(
    BORDRO_KISI_ID integer,
    TARIH timestamp(3),
    DOSYA_ID integer)
LANGUAGE plpgsql AS $$
#variable_conflict use_column
DECLARE
    kisi integer := SP_BORDRO_KISI_YI_UPDATE_PUANTAJ.BORDRO_KISI_ID;
    gun timestamp(3) := SP_BORDRO_KISI_YI_UPDATE_PUANTAJ.TARIH;
    dosya integer := SP_BORDRO_KISI_YI_UPDATE_PUANTAJ.DOSYA_ID;
    yil record;
    kullanilan integer;
    devir integer;
BEGIN
    IF coalesce(kisi, 0) <= 0 OR gun IS NULL THEN
        RETURN;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM BORDRO_KISI_YI y
                   WHERE y.BORDRO_KISI_ID = kisi AND y.DOSYA_ID = dosya
                     AND y.IZIN_BAS_TARIH + interval '1 year' >= gun) THEN
        CALL SP_BORDRO_KISI_YI_UPDATE(kisi, 0::smallint);
        RETURN;
    END IF;
    FOR yil IN
        SELECT y.ID, y.DOSYA_ID, y.IZIN_BAS_TARIH, coalesce(y.SATIR_NO, 0) AS SATIR_NO,
               coalesce(y.SILINEBILIR, 0) AS SILINEBILIR
        FROM BORDRO_KISI_YI y
        WHERE y.BORDRO_KISI_ID = kisi AND y.IZIN_BAS_TARIH + interval '1 year' >= gun
        ORDER BY y.IZIN_BAS_TARIH, y.SATIR_NO, y.ID
    LOOP
        IF yil.SILINEBILIR = 1 THEN
            kullanilan := 0;
        ELSE
            SELECT count(*) INTO kullanilan
            FROM KULLANILANMESAILER k
            JOIN DOSYA_HAKEDIS h ON h.HAKEDIS_ID = k.HAKEDIS_ID
            WHERE k.BORDRO_KISI_ID = kisi
              AND h.DOSYA_ID = yil.DOSYA_ID
              AND k.TARIH BETWEEN yil.IZIN_BAS_TARIH AND yil.IZIN_BAS_TARIH + interval '1 year'
              AND EXISTS (SELECT 1 FROM MESAI_TUR t
                          WHERE t.MESAI_GRUP_ID = 4
                            AND upper(t.KOD COLLATE "tr-TR-x-icu")
                                = upper(k.MESAI_TUR COLLATE "tr-TR-x-icu"));
        END IF;
        SELECT coalesce(o.YI_YASAL, 0) + coalesce(o.YI_ONCEKI_DEVIR, 0) + coalesce(o.YI_TIS, 0)
               - coalesce(o.YI_KULLAN_PUANTAJ, 0) - coalesce(o.YI_KULLAN_EL, 0)
          INTO devir
        FROM BORDRO_KISI_YI o
        WHERE o.BORDRO_KISI_ID = kisi
          AND (o.IZIN_BAS_TARIH, coalesce(o.SATIR_NO, 0), o.ID)
              < (yil.IZIN_BAS_TARIH, yil.SATIR_NO, yil.ID)
        ORDER BY o.IZIN_BAS_TARIH DESC, coalesce(o.SATIR_NO, 0) DESC, o.ID DESC
        LIMIT 1;
        UPDATE BORDRO_KISI_YI
        SET ISLEM = 10, YI_KULLAN_PUANTAJ = kullanilan, YI_ONCEKI_DEVIR = coalesce(devir, 0)
        WHERE ID = yil.ID;
    END LOOP;
END;
$$;

-- The program prepares every statement it sends with bound values, and a
-- CALL cannot be prepared: these functions hand their arguments on to the
-- two procedures a staff timesheet calls after writing its rows.
CREATE OR REPLACE FUNCTION FN_BORDRO_KISI_YI_UPDATE_PUANTAJ(
    BORDRO_KISI_ID integer,
    TARIH timestamp(3),
    DOSYA_ID integer)
RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    CALL SP_BORDRO_KISI_YI_UPDATE_PUANTAJ(BORDRO_KISI_ID, TARIH, DOSYA_ID);
END;
$$;

CREATE OR REPLACE FUNCTION FN_TISIZINLERI_OZLUKYAZ(
    HAK_ID integer,
    YIL integer,
    AY integer,
    MESAITUR varchar(20),
    FIELDNAME varchar(25),
    DOSYA_POZ_IDLERI integer[],
    BORDRO_KISI_IDLERI integer[])
RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    CALL ZQS_TISIZINLERI_OZLUKYAZ(HAK_ID, YIL, AY, MESAITUR, FIELDNAME, DOSYA_POZ_IDLERI,
                                  BORDRO_KISI_IDLERI);
END;
$$;
