-- Carries the timesheet rows of one payment into another, as a new or
-- re-dated payment starts from the one before it: the people, vehicles and
-- addresses come over, the days start from the defaults of the new period.
-- After a bonus (tediye) payment the staff sheet comes over whole, so the
-- month that the bonus payment interrupted goes on as it was entered.

-- The sheets that carry over and the columns each keeps. Dated and metered
-- sheets (fuel, goods, dated purchases, waste collection) start empty.
CREATE OR REPLACE FUNCTION PUANTAJ_AKTARILAN_SUTUNLAR(TABLO text)
RETURNS text
LANGUAGE sql
IMMUTABLE
AS $$
    SELECT CASE TABLO
        WHEN 'puantaj_1' THEN 'GRUP_ID, SIRA_NO, AD_SOYAD, TCKIMLIKNO, BIRIM, BORDRO_KISI_ID'
        WHEN 'puantaj_2' THEN 'GRUP_ID, SIRA_NO, ACIKLAMA, BIRIM'
        WHEN 'puantaj_3' THEN 'GRUP_ID, SIRA_NO, PLAKA, ACIKLAMA'
        WHEN 'puantaj_4' THEN 'GRUP_ID, SIRA_NO, ACIKLAMA, KM'
        WHEN 'puantaj_5' THEN 'GRUP_ID, SIRA_NO, ADRES, MIKTAR, KAT_SAYI'
        WHEN 'puantaj_5_1' THEN 'GRUP_ID, SIRA_NO, ADRES, CMIKTAR, CKATSAYI1, CKATSAYI2'
        WHEN 'puantaj_6' THEN 'GRUP_ID, SIRA_NO, ACIKLAMA, MIKTAR, KAT_SAYI'
        WHEN 'puantaj_7' THEN 'GRUP_ID, SIRA_NO, '
            || (SELECT string_agg('B_' || n, ', ' ORDER BY n) FROM generate_series(1, 31) AS n)
        WHEN 'puantaj_9' THEN 'GRUP_ID, SIRA_NO, BIRIM'
        WHEN 'puantaj_12' THEN 'GRUP_ID, SIRA_NO, PLAKA, BIRIM'
        WHEN 'puantaj_13' THEN 'GRUP_ID, SIRA_NO, PLAKA'
        WHEN 'puantaj_16' THEN 'GRUP_ID, SIRA_NO, ACIKLAMA, MIKTAR, KAT_SAYI, SUPURME_SAYISI'
        WHEN 'puantaj_19' THEN 'POZ_ID, GRUP_ID, SIRA_NO, BIRIM'
        WHEN 'puantaj_22' THEN 'GRUP_ID, PLAKA, TONAJ, PUANTAJ_TOPLAMI, TOPLAM'
    END
$$;

-- Which source rows carry over: people and vehicles still at work.
CREATE OR REPLACE FUNCTION PUANTAJ_AKTARILAN_SATIRLAR(TABLO text)
RETURNS text
LANGUAGE sql
IMMUTABLE
AS $$
    SELECT CASE TABLO
        WHEN 'puantaj_1' THEN '(coalesce(CIKTI, 0) <> 1 OR ISEYENIDENBASLAMA IS NOT NULL) AND GOREVBITIS IS NULL'
        WHEN 'puantaj_2' THEN 'coalesce(CIKTI, 0) <> 1'
        WHEN 'puantaj_12' THEN 'GOREV_BITIS_TARIHI IS NULL'
        ELSE 'true'
    END
$$;

CREATE OR REPLACE PROCEDURE SP_PUANTAJ_KAYIT_EKLE(A_HAKEDIS_ID integer, O_HAKEDIS_ID integer)
LANGUAGE plpgsql AS $$
DECLARE
    TEDIYEMI boolean;
    K record;
    TABLO text;
    SUTUNLAR text;
    SATIRLAR text;
    KALEMIN text;
    G_STR varchar(2000);
    G_VALUE varchar(2000);
    G_SADE_VALUE varchar(2000);
    GERCEK_GUN smallint;
    BUTUN_SATIR boolean;
    YENILER integer[];
BEGIN
    SELECT coalesce(h.TEDIYE, 0) = 1 INTO TEDIYEMI
    FROM DOSYA_HAKEDIS h WHERE h.HAKEDIS_ID = O_HAKEDIS_ID;

    FOR K IN
        SELECT m.DOSYA_POZ_ID, p.GUN_SAYISI, coalesce(p.RESMITATILCALISMA, 0) = 1 AS RESMI_TATIL,
               c.PUANTAJ_TABLO
        FROM HAKEDIS_METRAJ m
        JOIN DOSYA_POZ p ON p.DOSYA_POZ_ID = m.DOSYA_POZ_ID
        JOIN PUANTAJ_CETVEL c ON c.PUANTAJ_CETVEL_ID = p.PUANTAJ_CETVEL_ID
        WHERE m.HAKEDIS_ID = O_HAKEDIS_ID AND p.POZ_ID IS NULL
        ORDER BY m.SIRA_NO, m.METRAJ_ID
    LOOP
        -- The table name is taken from the fixed list, never from the stored text.
        SELECT t INTO TABLO
        FROM unnest(PUANTAJ_TABLOLARI()) AS t
        WHERE t = lower(rtrim(K.PUANTAJ_TABLO) COLLATE "C");
        SUTUNLAR := PUANTAJ_AKTARILAN_SUTUNLAR(TABLO);
        CONTINUE WHEN SUTUNLAR IS NULL;

        CALL SP_PUANTAJ_KAYIT_G_VALUES(A_HAKEDIS_ID, K.DOSYA_POZ_ID, upper(TABLO), G_STR, G_VALUE, G_SADE_VALUE);
        GERCEK_GUN := CASE WHEN coalesce(K.GUN_SAYISI, 0) = 0 THEN 1 ELSE 0 END;
        KALEMIN := CASE WHEN TABLO = 'puantaj_19' THEN '(DOSYA_POZ_ID = $2 OR POZ_ID = $2)'
                        ELSE 'DOSYA_POZ_ID = $2' END;
        SATIRLAR := PUANTAJ_AKTARILAN_SATIRLAR(TABLO);
        BUTUN_SATIR := TABLO = 'puantaj_1' AND TEDIYEMI AND NOT K.RESMI_TATIL;

        EXECUTE format('DELETE FROM %I WHERE HAKEDIS_ID = $1 AND %s', TABLO, KALEMIN)
        USING A_HAKEDIS_ID, K.DOSYA_POZ_ID;

        IF BUTUN_SATIR THEN
            SELECT string_agg(quote_ident(c.column_name), ', ' ORDER BY c.ordinal_position) INTO SUTUNLAR
            FROM information_schema.columns c
            WHERE c.table_schema = current_schema() AND c.table_name = 'puantaj_1'
              AND c.column_name NOT IN ('id', 'hakedis_id', 'dosya_poz_id');
            EXECUTE format('INSERT INTO PUANTAJ_1 (HAKEDIS_ID, DOSYA_POZ_ID, %1$s)
                            SELECT $1, DOSYA_POZ_ID, %1$s FROM PUANTAJ_1
                            WHERE HAKEDIS_ID = $3 AND DOSYA_POZ_ID = $2
                            ORDER BY ID', SUTUNLAR)
            USING A_HAKEDIS_ID, K.DOSYA_POZ_ID, O_HAKEDIS_ID;
            CONTINUE;
        END IF;

        IF TABLO IN ('puantaj_1', 'puantaj_2') THEN
            EXECUTE format('WITH yeni AS (
                                INSERT INTO %1$I (HAKEDIS_ID, DOSYA_POZ_ID, GERCEK_GUN_SAYISI, %2$s)
                                SELECT $1, DOSYA_POZ_ID, $4, %2$s FROM %1$I
                                WHERE HAKEDIS_ID = $3 AND %3$s AND %4$s
                                ORDER BY ID
                                RETURNING ID)
                            SELECT array_agg(ID) FROM yeni', TABLO, SUTUNLAR, KALEMIN, SATIRLAR)
            INTO YENILER
            USING A_HAKEDIS_ID, K.DOSYA_POZ_ID, O_HAKEDIS_ID, GERCEK_GUN;
        ELSE
            EXECUTE format('WITH yeni AS (
                                INSERT INTO %1$I (HAKEDIS_ID, DOSYA_POZ_ID, %2$s)
                                SELECT $1, DOSYA_POZ_ID, %2$s FROM %1$I
                                WHERE HAKEDIS_ID = $3 AND %3$s AND %4$s
                                ORDER BY ID
                                RETURNING ID)
                            SELECT array_agg(ID) FROM yeni', TABLO, SUTUNLAR, KALEMIN, SATIRLAR)
            INTO YENILER
            USING A_HAKEDIS_ID, K.DOSYA_POZ_ID, O_HAKEDIS_ID;
        END IF;

        -- A public-holiday staff item keeps no day values; the others start
        -- from the defaults of the new period, written by the calendar routine.
        CONTINUE WHEN YENILER IS NULL OR coalesce(G_VALUE, '') = ''
                      OR (TABLO = 'puantaj_1' AND K.RESMI_TATIL);
        EXECUTE format('UPDATE %I SET %s WHERE ID = ANY ($1)', TABLO, G_VALUE) USING YENILER;
    END LOOP;
END;
$$;
