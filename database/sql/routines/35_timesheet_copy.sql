-- "Önceki Hakediş Miktarını Kopyala": an item's sheet in a payment starts
-- from the rows of an earlier payment. Each earlier row is copied with its
-- descriptive columns; the staff, hourly, transport, daily vehicle and
-- hourly-vehicle sheets get their day cells filled with the defaults of the
-- new payment's days, the others keep them empty. The table name chooses
-- one of the known column lists and nothing else: a name outside them copies
-- nothing.
CREATE OR REPLACE PROCEDURE SP_PUANTAJ_COPY_FROM_BEFORE(
    HAKEDIS_ID integer,
    ONCEKI_HAKEDIS_ID integer,
    DOSYA_POZ_ID integer,
    PUANTAJ_TABLO varchar(20))
LANGUAGE plpgsql
SET jit = off
AS $$
DECLARE
    tablo text := upper(rtrim(coalesce(PUANTAJ_TABLO, '')) COLLATE "C");
    kolonlar text;
    yeniler integer[];
    g_str varchar(2000);
    g_value varchar(2000);
    g_sade varchar(2000);
BEGIN
    kolonlar := CASE tablo
        WHEN 'PUANTAJ_1' THEN 'GRUP_ID, SIRA_NO, BIRIM, AD_SOYAD, TCKIMLIKNO, TOPLAM, BORDRO_KISI_ID'
        WHEN 'PUANTAJ_2' THEN 'GRUP_ID, SIRA_NO, ACIKLAMA, BIRIM'
        WHEN 'PUANTAJ_4' THEN 'ACIKLAMA, KM'
        WHEN 'PUANTAJ_5' THEN 'GRUP_ID, SIRA_NO, ADRES, MIKTAR, KAT_SAYI'
        WHEN 'PUANTAJ_5_1' THEN 'GRUP_ID, SIRA_NO, ADRES, CMIKTAR, CKATSAYI1, CKATSAYI2'
        WHEN 'PUANTAJ_6' THEN 'GRUP_ID, SIRA_NO, ACIKLAMA, MIKTAR, KAT_SAYI'
        WHEN 'PUANTAJ_9' THEN 'GRUP_ID, SIRA_NO, BIRIM'
        WHEN 'PUANTAJ_12' THEN 'GRUP_ID, SIRA_NO, PLAKA, BIRIM'
        WHEN 'PUANTAJ_13' THEN 'GRUP_ID, SIRA_NO, PLAKA'
    END;
    IF kolonlar IS NULL THEN
        RETURN;
    END IF;

    EXECUTE format('WITH yeni AS (INSERT INTO %1$I (HAKEDIS_ID, DOSYA_POZ_ID, %2$s) '
                   'SELECT $1, $2, %2$s FROM %1$I WHERE HAKEDIS_ID = $3 AND DOSYA_POZ_ID = $2 '
                   'ORDER BY SIRA_NO, ID RETURNING ID) '
                   'SELECT array_agg(ID) FROM yeni', lower(tablo), kolonlar)
        INTO yeniler
        USING SP_PUANTAJ_COPY_FROM_BEFORE.HAKEDIS_ID, SP_PUANTAJ_COPY_FROM_BEFORE.DOSYA_POZ_ID,
              SP_PUANTAJ_COPY_FROM_BEFORE.ONCEKI_HAKEDIS_ID;
    -- The hourly vehicles start from the item's shifts: a half-day item's
    -- Saturdays its half shift, the item's holidays 0, other days the full
    -- shift. Each value is the item's own number, quoted as a literal.
    IF yeniler IS NOT NULL AND tablo = 'PUANTAJ_13' THEN
        SELECT string_agg(format('G_%s = %L', d.n, d.deger), ', ' ORDER BY d.n)
        INTO g_value
        FROM (SELECT n,
                     CASE WHEN p.YARIM_GUN = 1 AND extract(isodow FROM h.BAS_TARIHI::date + n - 1) = 6
                              THEN p.YARIM_MESAI
                          WHEN FN_PUANTAJ_TATIL_GUN_MU(p.DOSYA_POZ_ID, 'PUANTAJ_13',
                                                       h.BAS_TARIHI::date + n - 1) > 0
                              THEN 0
                          ELSE p.TAM_MESAI END AS deger
              FROM DOSYA_HAKEDIS h
              CROSS JOIN DOSYA_POZ p
              CROSS JOIN LATERAL generate_series(1, least(31, h.BIT_TARIHI::date - h.BAS_TARIHI::date + 1)) n
              WHERE h.HAKEDIS_ID = SP_PUANTAJ_COPY_FROM_BEFORE.HAKEDIS_ID
                AND p.DOSYA_POZ_ID = SP_PUANTAJ_COPY_FROM_BEFORE.DOSYA_POZ_ID) d;
        IF coalesce(g_value, '') <> '' THEN
            EXECUTE format('UPDATE puantaj_13 SET %s WHERE ID = ANY($1)', g_value) USING yeniler;
        END IF;
        RETURN;
    END IF;
    IF yeniler IS NULL OR tablo NOT IN ('PUANTAJ_1', 'PUANTAJ_2', 'PUANTAJ_4', 'PUANTAJ_12') THEN
        RETURN;
    END IF;

    -- The day defaults are the fragment the calendar routine writes from the
    -- payment's own dates and the stored codes, each value a literal.
    CALL SP_PUANTAJ_KAYIT_G_VALUES(SP_PUANTAJ_COPY_FROM_BEFORE.HAKEDIS_ID,
                                   SP_PUANTAJ_COPY_FROM_BEFORE.DOSYA_POZ_ID,
                                   tablo, g_str, g_value, g_sade);
    IF coalesce(g_value, '') <> '' THEN
        EXECUTE format('UPDATE %I SET %s WHERE ID = ANY($1)', lower(tablo), g_value)
            USING yeniler;
    END IF;
END;
$$;
