-- How much of a file's contract value is left after its latest payment, as
-- the file list shows it. A works total above the value reads as nothing left
-- when increases cover it, else as the overrun.
CREATE OR REPLACE FUNCTION FN_DOSYA_KALANORAN(DOSYAID integer)
RETURNS varchar(100)
LANGUAGE plpgsql STABLE AS $$
DECLARE
    bedel numeric;
    artis numeric;
    son_hakedis integer;
    yapilan numeric;
    kalan numeric;
    oran numeric;
BEGIN
    SELECT coalesce(SOZLESME_BEDELI, 0) INTO bedel FROM DOSYA WHERE DOSYA_ID = DOSYAID;
    bedel := coalesce(bedel, 0);
    IF bedel <= 0 THEN
        RETURN 'Bu dosyada Sözleşme Bedeli 0 dır.';
    END IF;
    SELECT coalesce(sum(EK_SOZLESME_BEDELI), 0) INTO artis
      FROM DOSYA_SOZLESME_ARTIS WHERE DOSYA_ID = DOSYAID;
    SELECT max(HAKEDIS_ID) INTO son_hakedis FROM DOSYA_HAKEDIS WHERE DOSYA_ID = DOSYAID;
    IF son_hakedis IS NULL THEN
        kalan := bedel;
        oran := 100;
    ELSE
        yapilan := coalesce(FN_YAPILAN_ISLER_TOPLAMTUTAR(son_hakedis, 2, 2, 2, 3), 0);
        IF yapilan <= 0 OR (yapilan > bedel AND artis > 0) THEN
            kalan := 0;
            oran := 0;
        ELSE
            kalan := bedel - yapilan;
            oran := kalan * 100 / bedel;
        END IF;
    END IF;
    RETURN 'Kalan Sözleşme Tutarı : '
        || to_char(round(kalan, 2), 'FM999,999,999,999,999,990.00')
        || ' TL ' || '(% ' || replace(trim_scale(round(oran, 2))::text, '.', ',') || ' )';
END;
$$;
