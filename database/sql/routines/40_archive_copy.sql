-- The copy of contract files loaded from a transfer archive. The import
-- stages the archive's rows in session tables pg_temp.tmp_<table> (same
-- columns as the live table, the archive's own ids kept) and calls
-- SP_TMP_DOSYA_COPY in the same transaction; every file becomes a new file
-- with new ids, its rows follow with their references re-pointed, and
-- persons, firms, unions, agreements and vehicles the database already has
-- are reused. Rows that existed before the import are never changed.
--
-- While it runs, veldan.arsiv_kopya is 'on' for the transaction only: the
-- insert triggers of the copied tables leave the copied rows alone, while
-- other sessions' saves keep their trigger work.

-- The staged table of an archive table, NULL when the live table or the
-- staged one is missing: such a table is simply skipped.
CREATE OR REPLACE FUNCTION ARSIV_TMP(TABLO text) RETURNS regclass
LANGUAGE sql STABLE AS $$
    SELECT c.oid::regclass
      FROM pg_class c
     WHERE c.relnamespace = pg_my_temp_schema()
       AND c.relname = 'tmp_' || lower(TABLO COLLATE "C")
       AND to_regclass(lower(TABLO COLLATE "C")) IS NOT NULL
$$;

-- Whether the session has a working table of that name.
CREATE OR REPLACE FUNCTION ARSIV_GECICI_VAR(AD text) RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT EXISTS (SELECT 1 FROM pg_class c
                    WHERE c.relnamespace = pg_my_temp_schema() AND c.relname = AD)
$$;

-- Inserts the staged rows matching KOSUL (over the staged row S) into the
-- live table, by the columns both have. DEGERLER pairs a column with the
-- expression it takes instead ('DOSYA_ID', '17'); a NULL expression leaves
-- the column to its default. The live table's generated key is never copied.
-- Rows go in the order of the archive's key. Returns the rows inserted.
CREATE OR REPLACE FUNCTION ARSIV_SATIR(TABLO text, KOSUL text, DEGERLER text[] DEFAULT '{}')
RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
    canli regclass := to_regclass(lower(TABLO COLLATE "C"));
    kaynak regclass := ARSIV_TMP(TABLO);
    ayar_kolon text[] := '{}';
    hedef text[] := '{}';
    ifade text[] := '{}';
    anahtar text;
    i integer;
    n integer;
BEGIN
    IF kaynak IS NULL THEN
        RETURN 0;
    END IF;
    FOR i IN 1 .. coalesce(array_length(DEGERLER, 1), 0) / 2 LOOP
        ayar_kolon := ayar_kolon || lower(DEGERLER[2 * i - 1] COLLATE "C");
        IF DEGERLER[2 * i] IS NOT NULL AND EXISTS (
               SELECT 1 FROM pg_attribute a
                WHERE a.attrelid = canli AND a.attnum > 0 AND NOT a.attisdropped
                  AND a.attname = lower(DEGERLER[2 * i - 1] COLLATE "C")) THEN
            hedef := hedef || quote_ident(lower(DEGERLER[2 * i - 1] COLLATE "C"));
            ifade := ifade || DEGERLER[2 * i];
        END IF;
    END LOOP;
    SELECT a.attname INTO anahtar
      FROM pg_attribute a
     WHERE a.attrelid = canli AND a.attnum > 0 AND NOT a.attisdropped AND a.attidentity <> '';
    FOR i IN
        SELECT a.attnum
          FROM pg_attribute a
         WHERE a.attrelid = canli AND a.attnum > 0 AND NOT a.attisdropped
           AND a.attidentity = '' AND a.attgenerated = ''
           AND a.attname <> ALL (ayar_kolon)
           AND EXISTS (SELECT 1 FROM pg_attribute t
                        WHERE t.attrelid = kaynak AND t.attname = a.attname
                          AND t.attnum > 0 AND NOT t.attisdropped)
         ORDER BY a.attnum
    LOOP
        SELECT hedef || quote_ident(a.attname), ifade || ('S.' || quote_ident(a.attname))
          INTO hedef, ifade
          FROM pg_attribute a WHERE a.attrelid = canli AND a.attnum = i;
    END LOOP;
    EXECUTE format('INSERT INTO %s (%s) SELECT %s FROM %s S WHERE %s ORDER BY %s',
                   canli, array_to_string(hedef, ', '), array_to_string(ifade, ', '), kaynak,
                   KOSUL, coalesce('S.' || quote_ident(anahtar), '1'));
    GET DIAGNOSTICS n = ROW_COUNT;
    RETURN n;
END;
$$;

-- Runs a statement over a staged table (named %1$s in KOMUT) when it and its
-- live table exist.
CREATE OR REPLACE FUNCTION ARSIV_TMP_CALISTIR(TABLO text, KOMUT text) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
    kaynak regclass := ARSIV_TMP(TABLO);
    n integer;
BEGIN
    IF kaynak IS NULL THEN
        RETURN 0;
    END IF;
    EXECUTE format(KOMUT, kaynak);
    GET DIAGNOSTICS n = ROW_COUNT;
    RETURN n;
END;
$$;

-- Unions, matched by name: known ones keep the archive's number in the
-- staged rows; the others get the next free numbers.
CREATE OR REPLACE PROCEDURE SP_TMP_SENDIKA_COPY(USER_ID integer)
LANGUAGE plpgsql AS $$
DECLARE
    kullanici integer := SP_TMP_SENDIKA_COPY.USER_ID;
    tablo text;
BEGIN
    IF ARSIV_TMP('SENDIKA_TANIMLARI') IS NULL THEN
        RETURN;
    END IF;
    DELETE FROM pg_temp.tmp_sendika_tanimlari S
     WHERE EXISTS (SELECT 1 FROM SENDIKA_TANIMLARI L WHERE L.SENDIKA = S.SENDIKA);
    PERFORM ARSIV_SATIR('SENDIKA_TANIMLARI', 'true', ARRAY[
        'KAYIT_NO', '(SELECT coalesce(max(L.KAYIT_NO), 0) FROM SENDIKA_TANIMLARI L) '
                    '+ row_number() OVER (ORDER BY S.KAYIT_NO, S.ID)',
        'SIRA_NO', '(SELECT coalesce(max(L.SIRA_NO), 0) FROM SENDIKA_TANIMLARI L) '
                   '+ row_number() OVER (ORDER BY S.KAYIT_NO, S.ID)',
        'USER_ID', kullanici::text,
        'TMP_ID', 'S.KAYIT_NO']);
    FOREACH tablo IN ARRAY ARRAY['DOSYA', 'BORDRO_KISI_SENDIKALAR', 'BORDRO'] LOOP
        PERFORM ARSIV_TMP_CALISTIR(tablo,
            'UPDATE %1$s S SET SENDIKA_ID = L.KAYIT_NO FROM SENDIKA_TANIMLARI L '
            'WHERE L.TMP_ID IS NOT NULL AND L.TMP_ID = S.SENDIKA_ID');
    END LOOP;
    UPDATE SENDIKA_TANIMLARI SET TMP_ID = NULL WHERE TMP_ID IS NOT NULL;
END;
$$;

-- Persons by identity number, then collective agreements by name.
CREATE OR REPLACE PROCEDURE SP_TMP_BORDRO_COPY()
LANGUAGE plpgsql AS $$
DECLARE
    tablo text;
    kolonlar text;
    kisi_tablolari text[] := ARRAY['PUANTAJ_1', 'BORDRO_KISI_ISE_GIRIS_CIKIS', 'BORDRO_ICRA_KESINTISI',
        'BORDRO_KISI_DOKUMANLAR', 'BORDRO_KISI_ENGEL_DURUMU', 'BORDRO_KISI_BES', 'BORDRO_KISI_YI',
        'BORDRO', 'BORDRO_KISI_SENDIKALAR', 'BORDRO_KISI_SOSYAL_YARDIMLAR', 'BORDRO_KISI_YI_DILEKCE',
        'BORDRO_KISI_COCUK', 'SOSYAL_YARDIMLAR_EKLENEN_PERSONEL', 'PERSONEL_TEDIYE',
        'BORDRO_KISI_GELIRVERGISI', 'PERSONEL_IKRAMIYE', 'NISAN2026YI_TISBORDRO',
        'BORDRO_KISI_OZELSAGLIK', 'BORDRO_OZEL_KESINTI', 'BORDRO_ICRA_DOSYA_DETAY'];
BEGIN
    IF ARSIV_TMP('BORDRO_KISI_BILGILERI') IS NOT NULL THEN
        -- Known persons take the archive's personal data.
        SELECT string_agg(format('%1$I = S.%1$I', a.attname), ', ' ORDER BY a.attnum) INTO kolonlar
          FROM pg_attribute a
         WHERE a.attrelid = 'bordro_kisi_bilgileri'::regclass AND a.attnum > 0
           AND NOT a.attisdropped AND a.attname NOT IN ('id', 'tckimlikno', 'tmp_id');
        EXECUTE 'UPDATE BORDRO_KISI_BILGILERI L SET ' || kolonlar ||
                ' FROM pg_temp.tmp_bordro_kisi_bilgileri S WHERE L.TCKIMLIKNO = S.TCKIMLIKNO';
        -- An archive of an older database may hold one number twice: its first
        -- person is made, the others take him as persons known here do.
        PERFORM ARSIV_SATIR('BORDRO_KISI_BILGILERI',
            'NOT EXISTS (SELECT 1 FROM BORDRO_KISI_BILGILERI L WHERE L.TCKIMLIKNO = S.TCKIMLIKNO) '
            'AND NOT EXISTS (SELECT 1 FROM pg_temp.tmp_bordro_kisi_bilgileri E WHERE '
            'E.TCKIMLIKNO = S.TCKIMLIKNO AND E.TCKIMLIKNO <> '''' AND E.ID < S.ID)',
            ARRAY['TMP_ID', 'S.ID']);
        -- Each staged person row now names its live person.
        IF NOT ARSIV_GECICI_VAR('tmp_kisi_esle') THEN
            CREATE TEMP TABLE tmp_kisi_esle (ESKI integer PRIMARY KEY, YENI integer) ON COMMIT DROP;
        END IF;
        DELETE FROM pg_temp.tmp_kisi_esle;
        INSERT INTO pg_temp.tmp_kisi_esle (ESKI, YENI)
        SELECT S.ID, coalesce(
                   (SELECT max(L.ID) FROM BORDRO_KISI_BILGILERI L WHERE L.TMP_ID = S.ID),
                   (SELECT min(L.ID) FROM BORDRO_KISI_BILGILERI L WHERE L.TCKIMLIKNO = S.TCKIMLIKNO))
          FROM pg_temp.tmp_bordro_kisi_bilgileri S;
        FOREACH tablo IN ARRAY kisi_tablolari LOOP
            PERFORM ARSIV_TMP_CALISTIR(tablo, format(
                'UPDATE %%1$s S SET %1$I = E.YENI FROM pg_temp.tmp_kisi_esle E WHERE E.ESKI = S.%1$I',
                CASE tablo WHEN 'SOSYAL_YARDIMLAR_EKLENEN_PERSONEL' THEN 'personelid'
                           ELSE 'bordro_kisi_id' END));
        END LOOP;
        UPDATE BORDRO_KISI_BILGILERI SET TMP_ID = NULL WHERE TMP_ID IS NOT NULL;
        IF ARSIV_TMP('BORDRO_KISI_SENDIKALAR') IS NOT NULL THEN
            PERFORM ARSIV_SATIR('BORDRO_KISI_SENDIKALAR',
                'NOT EXISTS (SELECT 1 FROM BORDRO_KISI_SENDIKALAR L WHERE L.BORDRO_KISI_ID = '
                'S.BORDRO_KISI_ID AND L.SENDIKA_ID IS NOT DISTINCT FROM S.SENDIKA_ID)');
        END IF;
    END IF;

    IF ARSIV_TMP('TISTANIM') IS NOT NULL THEN
        PERFORM ARSIV_SATIR('TISTANIM',
            'NOT EXISTS (SELECT 1 FROM TISTANIM L WHERE L.TISTANIM = S.TISTANIM)',
            ARRAY['TMP_ID', 'S.TISID']);
        FOREACH tablo IN ARRAY ARRAY['SOSYAL_YARDIMLAR_EKLENEN', 'SOSYAL_YARDIMLAR_EKLENEN_PERSONEL'] LOOP
            PERFORM ARSIV_TMP_CALISTIR(tablo,
                'UPDATE %1$s S SET TISTANIMID = coalesce('
                '(SELECT max(L.TISID) FROM TISTANIM L WHERE L.TMP_ID = S.TISTANIMID), '
                '(SELECT min(L.TISID) FROM TISTANIM L JOIN pg_temp.tmp_tistanim T '
                'ON T.TISTANIM = L.TISTANIM WHERE T.TISID = S.TISTANIMID), S.TISTANIMID)');
        END LOOP;
        UPDATE TISTANIM SET TMP_ID = NULL WHERE TMP_ID IS NOT NULL;
    END IF;
END;
$$;

-- Firms by code; the exemptions of the firms the import creates come along.
CREATE OR REPLACE PROCEDURE SP_TMP_FIRMA_COPY()
LANGUAGE plpgsql AS $$
DECLARE
    tablo text;
BEGIN
    IF ARSIV_TMP('FIRMA') IS NULL THEN
        RETURN;
    END IF;
    PERFORM ARSIV_SATIR('FIRMA', 'NOT EXISTS (SELECT 1 FROM FIRMA L WHERE L.KOD = S.KOD)',
                        ARRAY['TMP_ID', 'S.FIRMAID']);
    IF NOT ARSIV_GECICI_VAR('tmp_firma_esle') THEN
        CREATE TEMP TABLE tmp_firma_esle (ESKI integer PRIMARY KEY, YENI integer, YENI_MI boolean)
            ON COMMIT DROP;
    END IF;
    DELETE FROM pg_temp.tmp_firma_esle;
    INSERT INTO pg_temp.tmp_firma_esle (ESKI, YENI, YENI_MI)
    SELECT S.FIRMAID, coalesce(Y.FIRMAID, (SELECT min(L.FIRMAID) FROM FIRMA L WHERE L.KOD = S.KOD)),
           Y.FIRMAID IS NOT NULL
      FROM pg_temp.tmp_firma S
      LEFT JOIN LATERAL (SELECT max(L.FIRMAID) AS FIRMAID FROM FIRMA L WHERE L.TMP_ID = S.FIRMAID) Y
        ON Y.FIRMAID IS NOT NULL;
    FOREACH tablo IN ARRAY ARRAY['DOSYA', 'BORDRO', 'BORDRO_KISI_BES', 'FIRMA_SGK_MUAFIYETI'] LOOP
        PERFORM ARSIV_TMP_CALISTIR(tablo, 'UPDATE %1$s S SET FIRMAID = E.YENI FROM '
                                          'pg_temp.tmp_firma_esle E WHERE E.ESKI = S.FIRMAID');
    END LOOP;
    PERFORM ARSIV_TMP_CALISTIR('BORDRO_KISI_YI', 'UPDATE %1$s S SET FIRMA_ID = E.YENI FROM '
                                                 'pg_temp.tmp_firma_esle E WHERE E.ESKI = S.FIRMA_ID');
    PERFORM ARSIV_SATIR('FIRMA_SGK_MUAFIYETI',
        'S.FIRMAID IN (SELECT E.YENI FROM pg_temp.tmp_firma_esle E WHERE E.YENI_MI)');
    UPDATE FIRMA SET TMP_ID = NULL WHERE TMP_ID IS NOT NULL;
END;
$$;

-- Vehicle groups by name, vehicles by plate.
CREATE OR REPLACE PROCEDURE SP_TMP_ARAC_COPY()
LANGUAGE plpgsql AS $$
BEGIN
    IF ARSIV_TMP('ARAC_GRUP_TANIMLARI') IS NOT NULL THEN
        DELETE FROM pg_temp.tmp_arac_grup_tanimlari WHERE GRUP_ADI IS NULL;
        PERFORM ARSIV_SATIR('ARAC_GRUP_TANIMLARI',
            'NOT EXISTS (SELECT 1 FROM ARAC_GRUP_TANIMLARI L WHERE L.GRUP_ADI = S.GRUP_ADI)',
            ARRAY['TMP_ID', 'S.ID']);
        PERFORM ARSIV_TMP_CALISTIR('ARAC_HAVUZU',
            'UPDATE %1$s S SET ARAC_GRUP_ID = coalesce('
            '(SELECT max(L.ID) FROM ARAC_GRUP_TANIMLARI L WHERE L.TMP_ID = S.ARAC_GRUP_ID), '
            '(SELECT min(L.ID) FROM ARAC_GRUP_TANIMLARI L JOIN pg_temp.tmp_arac_grup_tanimlari G '
            'ON G.GRUP_ADI = L.GRUP_ADI WHERE G.ID = S.ARAC_GRUP_ID), S.ARAC_GRUP_ID)');
        UPDATE ARAC_GRUP_TANIMLARI SET TMP_ID = NULL WHERE TMP_ID IS NOT NULL;
    END IF;
    PERFORM ARSIV_SATIR('ARAC_HAVUZU',
        'NOT EXISTS (SELECT 1 FROM ARAC_HAVUZU L WHERE L.PLAKA = S.PLAKA)');
END;
$$;

-- The items of one file, with everything that hangs on an item.
CREATE OR REPLACE PROCEDURE SP_TMP_DOSYA_POZ_COPY(O_DOSYA_ID integer, N_DOSYA_ID integer)
LANGUAGE plpgsql AS $$
DECLARE
    eski integer := SP_TMP_DOSYA_POZ_COPY.O_DOSYA_ID;
    yeni integer := SP_TMP_DOSYA_POZ_COPY.N_DOSYA_ID;
    kalem record;
    tablo text;
    esle text := format('(SELECT max(P.DOSYA_POZ_ID) FROM DOSYA_POZ P WHERE P.DOSYA_ID = %s '
                        'AND P.TMP_ID = S.DOSYA_POZ_ID)', yeni);
BEGIN
    IF ARSIV_TMP('DOSYA_POZ') IS NULL THEN
        RETURN;
    END IF;
    PERFORM ARSIV_SATIR('DOSYA_POZ', format('S.DOSYA_ID = %s', eski), ARRAY[
        'DOSYA_ID', yeni::text,
        'TMP_ID', 'S.DOSYA_POZ_ID',
        'PUANTAJSECIM', 'coalesce(S.PUANTAJSECIM, 1)',
        'FFHESAPLA', 'coalesce(S.FFHESAPLA, 1)',
        'ORJ_MIKTAR', 'coalesce(S.ORJ_MIKTAR, S.MIKTAR)',
        'DOSYA_IS_GRUP_ID', format('coalesce((SELECT max(G.IS_GRUP_ID) FROM DOSYA_IS_GRUP G '
                                   'WHERE G.DOSYA_ID = %s AND G.TMP_ID = S.DOSYA_IS_GRUP_ID), '
                                   'S.DOSYA_IS_GRUP_ID)', yeni)]);

    PERFORM ARSIV_SATIR('DOSYA_SOZLESME_ARTIS_DETAY',
        format('S.DOSYA_POZ_ID IN (SELECT P.DOSYA_POZ_ID FROM pg_temp.tmp_dosya_poz P WHERE '
               'P.DOSYA_ID = %1$s) AND EXISTS (SELECT 1 FROM DOSYA_SOZLESME_ARTIS A WHERE '
               'A.DOSYA_ID = %2$s AND A.TMP_ID = S.DOSYA_SOZLESME_ARTIS_ID)', eski, yeni),
        ARRAY['DOSYA_POZ_ID', esle,
              'DOSYA_SOZLESME_ARTIS_ID', format('(SELECT max(A.ID) FROM DOSYA_SOZLESME_ARTIS A '
                  'WHERE A.DOSYA_ID = %s AND A.TMP_ID = S.DOSYA_SOZLESME_ARTIS_ID)', yeni)]);
    FOREACH tablo IN ARRAY ARRAY['DOSYA_POZ_TATIL_SEC', 'DP_ARTIK_GUN', 'DOSYA_POZ_PUANTAJ_BASLIK',
                                 'DOSYA_FAZLA_MESAI_POZ_LISTE', 'KALEM_SOSYAL_YARDIMLAR'] LOOP
        PERFORM ARSIV_SATIR(tablo,
            format('S.DOSYA_POZ_ID IN (SELECT P.DOSYA_POZ_ID FROM pg_temp.tmp_dosya_poz P '
                   'WHERE P.DOSYA_ID = %s)', eski),
            ARRAY['DOSYA_POZ_ID', esle, 'DOSYA_ID', yeni::text]);
    END LOOP;
    PERFORM ARSIV_TMP_CALISTIR('HAKEDIS_ELK_DAGITIM_BEDELI', format(
        'UPDATE %%1$s S SET DOSYA_POZ_ID = P.DOSYA_POZ_ID FROM DOSYA_POZ P '
        'WHERE P.DOSYA_ID = %s AND P.TMP_ID = S.DOSYA_POZ_ID', yeni));

    FOR kalem IN SELECT P.DOSYA_POZ_ID FROM DOSYA_POZ P
                  WHERE P.DOSYA_ID = yeni AND P.TMP_ID IS NOT NULL AND P.PUANTAJ_CETVEL_ID = 1
                  ORDER BY P.DOSYA_POZ_ID LOOP
        CALL SP_DOSYA_POZ_PUANTAJ_BASLIK_EKLE('PUANTAJ_1', kalem.DOSYA_POZ_ID);
    END LOOP;

    -- Overtime items point to their base item by the archive's id.
    UPDATE DOSYA_POZ O SET POZ_ID = B.DOSYA_POZ_ID
      FROM DOSYA_POZ B
     WHERE O.DOSYA_ID = yeni AND B.DOSYA_ID = yeni AND B.POZ_ID IS NULL
       AND O.TMP_ID IS NOT NULL AND O.POZ_ID = B.TMP_ID;
END;
$$;

-- The quantity rows of one payment with their details and groups.
CREATE OR REPLACE PROCEDURE SP_TMP_HAKEDIS_METRAJ_COPY(O_HAKEDIS_ID integer, N_HAKEDIS_ID integer,
                                                       USER_ID integer)
LANGUAGE plpgsql AS $$
DECLARE
    eski integer := SP_TMP_HAKEDIS_METRAJ_COPY.O_HAKEDIS_ID;
    yeni integer := SP_TMP_HAKEDIS_METRAJ_COPY.N_HAKEDIS_ID;
    kullanici integer := SP_TMP_HAKEDIS_METRAJ_COPY.USER_ID;
    dosya integer;
    tablo text;
BEGIN
    SELECT H.DOSYA_ID INTO dosya FROM DOSYA_HAKEDIS H WHERE H.HAKEDIS_ID = yeni;
    PERFORM ARSIV_SATIR('HAKEDIS_METRAJ', format('S.HAKEDIS_ID = %s', eski), ARRAY[
        'HAKEDIS_ID', yeni::text,
        'DOSYA_POZ_ID', format('(SELECT max(P.DOSYA_POZ_ID) FROM DOSYA_POZ P WHERE P.DOSYA_ID = %s '
                               'AND P.TMP_ID = S.DOSYA_POZ_ID)', dosya),
        'DOSYA_IS_GRUP_ID', format('(SELECT max(P.DOSYA_IS_GRUP_ID) FROM DOSYA_POZ P WHERE '
                                   'P.DOSYA_ID = %s AND P.TMP_ID = S.DOSYA_POZ_ID)', dosya),
        'USER_ID', kullanici::text,
        'TMP_ID', 'S.METRAJ_ID']);
    FOREACH tablo IN ARRAY ARRAY['HAKEDIS_METRAJ_DETAY', 'METRAJ_GRUP'] LOOP
        PERFORM ARSIV_SATIR(tablo,
            format('S.METRAJ_ID IN (SELECT M.METRAJ_ID FROM pg_temp.tmp_hakedis_metraj M '
                   'WHERE M.HAKEDIS_ID = %s)', eski),
            ARRAY['METRAJ_ID', format('(SELECT max(M.METRAJ_ID) FROM HAKEDIS_METRAJ M '
                                      'WHERE M.HAKEDIS_ID = %s AND M.TMP_ID = S.METRAJ_ID)', yeni),
                  'DOSYA_ID', NULL]);
    END LOOP;
    UPDATE HAKEDIS_METRAJ SET TMP_ID = NULL WHERE HAKEDIS_ID = yeni AND TMP_ID IS NOT NULL;
END;
$$;

-- The payments of one file with their papers, quantities and timesheets.
CREATE OR REPLACE PROCEDURE SP_TMP_HAKEDIS_COPY(O_DOSYA_ID integer, N_DOSYA_ID integer,
                                                USER_ID integer, BIRIM_ID integer)
LANGUAGE plpgsql AS $$
DECLARE
    eski integer := SP_TMP_HAKEDIS_COPY.O_DOSYA_ID;
    yeni integer := SP_TMP_HAKEDIS_COPY.N_DOSYA_ID;
    kullanici integer := SP_TMP_HAKEDIS_COPY.USER_ID;
    birim integer := SP_TMP_HAKEDIS_COPY.BIRIM_ID;
    hakedis record;
    yeni_hakedis integer;
    tablo text;
    kalem text := format('(SELECT max(P.DOSYA_POZ_ID) FROM DOSYA_POZ P WHERE P.DOSYA_ID = %s '
                         'AND P.TMP_ID = S.DOSYA_POZ_ID)', yeni);
    puantajlar text[] := ARRAY['PUANTAJ_1', 'PUANTAJ_2', 'PUANTAJ_3', 'PUANTAJ_4', 'PUANTAJ_5',
        'PUANTAJ_5_1', 'PUANTAJ_6', 'PUANTAJ_7', 'PUANTAJ_8', 'PUANTAJ_9', 'PUANTAJ_10',
        'PUANTAJ_11', 'PUANTAJ_12', 'PUANTAJ_13', 'PUANTAJ_14', 'PUANTAJ_15', 'PUANTAJ_16',
        'PUANTAJ_17', 'PUANTAJ_18', 'PUANTAJ_19', 'PUANTAJ_20', 'PUANTAJ_21', 'PUANTAJ_22',
        'PUANTAJ_23'];
BEGIN
    PERFORM ARSIV_SATIR('DONEMSEL_YEMEK_YOL', format('S.DOSYA_ID = %s', eski),
        ARRAY['DOSYA_ID', yeni::text, 'DOSYA_POZ_ID', format('coalesce(%s, -1)', kalem)]);
    IF ARSIV_TMP('DOSYA_HAKEDIS') IS NULL THEN
        RETURN;
    END IF;
    FOR hakedis IN SELECT S.HAKEDIS_ID FROM pg_temp.tmp_dosya_hakedis S
                    WHERE S.DOSYA_ID = eski ORDER BY S.BAS_TARIHI, S.HAKEDIS_ID LOOP
        PERFORM ARSIV_SATIR('DOSYA_HAKEDIS', format('S.HAKEDIS_ID = %s', hakedis.HAKEDIS_ID),
            ARRAY['DOSYA_ID', yeni::text, 'USER_ID', kullanici::text, 'TMP_ID', 'S.HAKEDIS_ID']);
        SELECT max(H.HAKEDIS_ID) INTO yeni_hakedis FROM DOSYA_HAKEDIS H
         WHERE H.DOSYA_ID = yeni AND H.TMP_ID = hakedis.HAKEDIS_ID;

        FOREACH tablo IN ARRAY ARRAY['KDV_HESAP_TABLOSU_RAPOR', 'TEVKIFAT_HESAP_TABLOSU_RAPOR'] LOOP
            PERFORM ARSIV_SATIR(tablo, format('S.HAK_ID = %s', hakedis.HAKEDIS_ID),
                ARRAY['DOSYA_ID', yeni::text, 'HAK_ID', yeni_hakedis::text]);
        END LOOP;
        PERFORM ARSIV_SATIR('BIRIM_KASE', format('S.HAKEDIS_ID = %s', hakedis.HAKEDIS_ID),
            ARRAY['DOSYA_ID', yeni::text, 'HAKEDIS_ID', yeni_hakedis::text,
                  'BIRIM_ID', birim::text, 'USER_ID', kullanici::text]);
        FOREACH tablo IN ARRAY ARRAY['DOSYA_KOMISYON_KURULMASI', 'DOSYA_KABUL_TALEBI',
                'DOSYA_KABUL_TEKLIFI', 'DOSYA_KABUL_TUTANAGI', 'GECIKME_CEZASI',
                'DOSYA_CEZA_KESINTISI', 'HAKEDIS_ICMAL', 'HAKEDIS_DIZI_PUSULASI', 'HAKEDIS_KESINTI',
                'HAKEDIS_ELK_DAGITIM_BEDELI', 'HAKEDIS_ELK_ARKA_KAPAK',
                'BORDRO_KISI_SOSYAL_YARDIMLAR', 'HAKEDIS_KDV', 'EKFF2022', 'MUHTASAR',
                'NISAN2026YI_TISBORDRO'] LOOP
            PERFORM ARSIV_SATIR(tablo, format('S.HAKEDIS_ID = %s', hakedis.HAKEDIS_ID),
                ARRAY['DOSYA_ID', yeni::text, 'HAKEDIS_ID', yeni_hakedis::text]);
        END LOOP;
        PERFORM ARSIV_SATIR('DOSYA_TEMINAT', format('S.HAKEDIS_ID = %s', hakedis.HAKEDIS_ID),
            ARRAY['DOSYA_ID', yeni::text, 'HAKEDIS_ID', yeni_hakedis::text, 'TMP_ID', 'S.ID']);
        PERFORM ARSIV_SATIR('HAKEDIS_YUKLENEN_DOKUMANLAR',
            format('S.HAKEDIS_ID = %s', hakedis.HAKEDIS_ID),
            ARRAY['DOSYA_ID', yeni::text, 'HAKEDIS_ID', yeni_hakedis::text,
                  'USER_ID', kullanici::text]);
        FOREACH tablo IN ARRAY ARRAY['ELEKTRIK_SANAYI', 'FF_SAGLIK_DETAY', 'DONEMSELYEMEKYOLFF',
                                     'ELK_TIC_TEKZAMANLI'] LOOP
            PERFORM ARSIV_SATIR(tablo, format('S.HAKEDIS_ID = %s', hakedis.HAKEDIS_ID),
                ARRAY['DOSYA_ID', yeni::text, 'HAKEDIS_ID', yeni_hakedis::text,
                      'DOSYA_POZ_ID', kalem]);
        END LOOP;
        PERFORM ARSIV_SATIR('NISAN2026YI', format('S.HAKEDIS_ID = %s', hakedis.HAKEDIS_ID),
            ARRAY['HAKEDIS_ID', yeni_hakedis::text,
                  'POZ_ID', replace(kalem, 'S.DOSYA_POZ_ID', 'S.POZ_ID')]);
        PERFORM ARSIV_SATIR('POZ_GUNCEL_ISVEREN_ORANI',
            format('S.HAKEDIS_ID = %s AND coalesce(S.DOSYA_POZ_ID, 0) <> 0 AND %s IS NOT NULL',
                   hakedis.HAKEDIS_ID, kalem),
            ARRAY['DOSYA_ID', yeni::text, 'HAKEDIS_ID', yeni_hakedis::text, 'DOSYA_POZ_ID', kalem]);

        CALL SP_TMP_HAKEDIS_METRAJ_COPY(hakedis.HAKEDIS_ID, yeni_hakedis, kullanici);

        FOREACH tablo IN ARRAY puantajlar LOOP
            PERFORM ARSIV_SATIR(tablo, format('S.HAKEDIS_ID = %s', hakedis.HAKEDIS_ID),
                ARRAY['HAKEDIS_ID', yeni_hakedis::text, 'DOSYA_POZ_ID', kalem,
                      'USER_ID', kullanici::text, 'DOSYA_ID', NULL,
                      'TMP_ID', CASE WHEN tablo IN ('PUANTAJ_1', 'PUANTAJ_12', 'PUANTAJ_21',
                                                     'PUANTAJ_23') THEN 'S.ID' END,
                      'POZ_ID', CASE WHEN tablo = 'PUANTAJ_19' THEN
                                    replace(kalem, 'S.DOSYA_POZ_ID', 'S.POZ_ID') END]);
        END LOOP;

        -- The persons' social aids of the payment follow its new staff rows.
        UPDATE BORDRO_KISI_SOSYAL_YARDIMLAR L SET PUANTAJ_ID = P.ID
          FROM PUANTAJ_1 P
         WHERE L.HAKEDIS_ID = yeni_hakedis AND P.HAKEDIS_ID = yeni_hakedis
           AND P.TMP_ID = L.PUANTAJ_ID;
        EXECUTE format('UPDATE PUANTAJ_4 SET %s WHERE HAKEDIS_ID = %s',
            (SELECT string_agg(format('G_%1$s = CASE WHEN G_%1$s < 0 THEN 1 ELSE G_%1$s END', g), ', ')
               FROM generate_series(1, 31) g), yeni_hakedis);
        UPDATE PUANTAJ_12 P SET ONCEKI_ARAC_PUANTAJ_ID =
               (SELECT max(O.ID) FROM PUANTAJ_12 O
                 WHERE O.HAKEDIS_ID = yeni_hakedis AND O.TMP_ID = P.ONCEKI_ARAC_PUANTAJ_ID)
         WHERE P.HAKEDIS_ID = yeni_hakedis AND P.ONCEKI_ARAC_PUANTAJ_ID IS NOT NULL;
        UPDATE PUANTAJ_12 SET TMP_ID = NULL WHERE HAKEDIS_ID = yeni_hakedis AND TMP_ID IS NOT NULL;

        PERFORM ARSIV_SATIR('PUANTAJ_23_ARAC', format(
            'EXISTS (SELECT 1 FROM PUANTAJ_23 P WHERE P.HAKEDIS_ID = %s AND P.TMP_ID = S.PUANTAJ_ID)',
            yeni_hakedis),
            ARRAY['PUANTAJ_ID', format('(SELECT max(P.ID) FROM PUANTAJ_23 P WHERE P.HAKEDIS_ID = %s '
                                       'AND P.TMP_ID = S.PUANTAJ_ID)', yeni_hakedis),
                  'ARAC_ID', '(SELECT min(A.ID) FROM ARAC_HAVUZU A WHERE A.PLAKA = S.PLAKA)',
                  'DOSYA_ID', NULL]);
        UPDATE PUANTAJ_21 SET TMP_ID = NULL WHERE HAKEDIS_ID = yeni_hakedis AND TMP_ID IS NOT NULL;
        UPDATE PUANTAJ_23 SET TMP_ID = NULL WHERE HAKEDIS_ID = yeni_hakedis AND TMP_ID IS NOT NULL;
    END LOOP;
END;
$$;

-- The OIV values of the new files, items and payments, paired with the staged
-- ones by rank (files and items go in ascending archive id). Idempotent: the
-- import may run it a second time.
CREATE OR REPLACE PROCEDURE SP_TMP_OIV_YEDEK_KOPYALA(MAX_DOSYA_ID integer, USER_ID integer)
LANGUAGE plpgsql AS $$
DECLARE
    m integer := SP_TMP_OIV_YEDEK_KOPYALA.MAX_DOSYA_ID;
    kullanici integer := SP_TMP_OIV_YEDEK_KOPYALA.USER_ID;
BEGIN
    IF ARSIV_TMP('DOSYA') IS NULL THEN
        RETURN;
    END IF;
    IF NOT ARSIV_GECICI_VAR('tmp_oiv_dosya') THEN
        CREATE TEMP TABLE tmp_oiv_dosya (ESKI integer, YENI integer) ON COMMIT DROP;
    END IF;
    DELETE FROM pg_temp.tmp_oiv_dosya;
    INSERT INTO pg_temp.tmp_oiv_dosya
    SELECT S.DOSYA_ID, N.DOSYA_ID
      FROM (SELECT DOSYA_ID, row_number() OVER (ORDER BY DOSYA_ID) AS R FROM pg_temp.tmp_dosya) S
      JOIN (SELECT DOSYA_ID, row_number() OVER (ORDER BY DOSYA_ID) AS R FROM DOSYA
             WHERE DOSYA_ID > m) N ON N.R = S.R;

    UPDATE DOSYA D SET ELEKTRONIK_HABERLESME = coalesce(S.ELEKTRONIK_HABERLESME, 0),
                       OIV_BIRIM_FIYATA_DAHIL = coalesce(S.OIV_BIRIM_FIYATA_DAHIL, 0)
      FROM pg_temp.tmp_oiv_dosya E JOIN pg_temp.tmp_dosya S ON S.DOSYA_ID = E.ESKI
     WHERE D.DOSYA_ID = E.YENI
       AND (D.ELEKTRONIK_HABERLESME IS DISTINCT FROM coalesce(S.ELEKTRONIK_HABERLESME, 0)
            OR D.OIV_BIRIM_FIYATA_DAHIL IS DISTINCT FROM coalesce(S.OIV_BIRIM_FIYATA_DAHIL, 0));

    IF NOT ARSIV_GECICI_VAR('tmp_oiv_kalem') THEN
        CREATE TEMP TABLE tmp_oiv_kalem (ESKI integer, YENI integer) ON COMMIT DROP;
    END IF;
    DELETE FROM pg_temp.tmp_oiv_kalem;
    IF ARSIV_TMP('DOSYA_POZ') IS NOT NULL THEN
        INSERT INTO pg_temp.tmp_oiv_kalem
        SELECT S.DOSYA_POZ_ID, N.DOSYA_POZ_ID
          FROM pg_temp.tmp_oiv_dosya E
          JOIN (SELECT T.DOSYA_POZ_ID, T.DOSYA_ID,
                       row_number() OVER (PARTITION BY T.DOSYA_ID ORDER BY T.DOSYA_POZ_ID) AS R
                  FROM pg_temp.tmp_dosya_poz T) S ON S.DOSYA_ID = E.ESKI
          JOIN (SELECT P.DOSYA_POZ_ID, P.DOSYA_ID,
                       row_number() OVER (PARTITION BY P.DOSYA_ID ORDER BY P.DOSYA_POZ_ID) AS R
                  FROM DOSYA_POZ P WHERE P.DOSYA_ID > m) N ON N.DOSYA_ID = E.YENI AND N.R = S.R;
        UPDATE DOSYA_POZ P SET OIV_TIP_ID = S.OIV_TIP_ID
          FROM pg_temp.tmp_oiv_kalem E JOIN pg_temp.tmp_dosya_poz S ON S.DOSYA_POZ_ID = E.ESKI
         WHERE P.DOSYA_POZ_ID = E.YENI AND P.OIV_TIP_ID IS DISTINCT FROM S.OIV_TIP_ID;
    END IF;

    IF ARSIV_TMP('DOSYA_HAKEDIS') IS NULL THEN
        RETURN;
    END IF;
    IF NOT ARSIV_GECICI_VAR('tmp_oiv_hakedis') THEN
        CREATE TEMP TABLE tmp_oiv_hakedis (ESKI integer, YENI integer, DOSYA integer) ON COMMIT DROP;
    END IF;
    DELETE FROM pg_temp.tmp_oiv_hakedis;
    INSERT INTO pg_temp.tmp_oiv_hakedis
    SELECT S.HAKEDIS_ID, min(H.HAKEDIS_ID), E.YENI
      FROM pg_temp.tmp_oiv_dosya E
      JOIN pg_temp.tmp_dosya_hakedis S ON S.DOSYA_ID = E.ESKI
      JOIN DOSYA_HAKEDIS H ON H.DOSYA_ID = E.YENI
       AND coalesce(H.HAKEDIS_NO, '0') = coalesce(S.HAKEDIS_NO, '0')
       AND coalesce(H.BAS_TARIHI, '1900-01-01') = coalesce(S.BAS_TARIHI, '1900-01-01')
     GROUP BY S.HAKEDIS_ID, E.YENI;
    UPDATE DOSYA_HAKEDIS H SET OIV_TOPLAM = S.OIV_TOPLAM
      FROM pg_temp.tmp_oiv_hakedis E JOIN pg_temp.tmp_dosya_hakedis S ON S.HAKEDIS_ID = E.ESKI
     WHERE H.HAKEDIS_ID = E.YENI AND H.OIV_TOPLAM IS DISTINCT FROM S.OIV_TOPLAM;

    PERFORM ARSIV_SATIR('PUANTAJ_24',
        'S.HAKEDIS_ID IN (SELECT E.ESKI FROM pg_temp.tmp_oiv_hakedis E WHERE NOT EXISTS '
        '(SELECT 1 FROM PUANTAJ_24 L WHERE L.HAKEDIS_ID = E.YENI))',
        ARRAY['HAKEDIS_ID', '(SELECT E.YENI FROM pg_temp.tmp_oiv_hakedis E WHERE E.ESKI = S.HAKEDIS_ID)',
              'DOSYA_POZ_ID', '(SELECT K.YENI FROM pg_temp.tmp_oiv_kalem K WHERE K.ESKI = S.DOSYA_POZ_ID)',
              'USER_ID', kullanici::text, 'DOSYA_ID', NULL]);
    PERFORM ARSIV_SATIR('HAKEDIS_OIV_DETAY',
        'S.HAKEDIS_ID IN (SELECT E.ESKI FROM pg_temp.tmp_oiv_hakedis E WHERE NOT EXISTS '
        '(SELECT 1 FROM HAKEDIS_OIV_DETAY L WHERE L.HAKEDIS_ID = E.YENI))',
        ARRAY['HAKEDIS_ID', '(SELECT E.YENI FROM pg_temp.tmp_oiv_hakedis E WHERE E.ESKI = S.HAKEDIS_ID)',
              'DOSYA_ID', NULL]);
END;
$$;

-- The persons' own rows of one copied file: references to the archive's file,
-- payments, staff rows and items re-pointed, and only what the person does
-- not have yet inserted. Persons already carry their live ids.
CREATE OR REPLACE PROCEDURE SP_TMP_KISI_DETAY_COPY(O_DOSYA_ID integer, N_DOSYA_ID integer)
LANGUAGE plpgsql AS $$
DECLARE
    eski integer := SP_TMP_KISI_DETAY_COPY.O_DOSYA_ID;
    yeni integer := SP_TMP_KISI_DETAY_COPY.N_DOSYA_ID;
    kisiler text := format('S.BORDRO_KISI_ID IN (SELECT P.BORDRO_KISI_ID FROM PUANTAJ_1 P JOIN '
                           'DOSYA_HAKEDIS H ON H.HAKEDIS_ID = P.HAKEDIS_ID WHERE H.DOSYA_ID = %s)',
                           yeni);
    hakedisler text := format('(SELECT H.HAKEDIS_ID FROM pg_temp.tmp_dosya_hakedis H '
                              'WHERE H.DOSYA_ID = %s)', eski);
    hakedis text := format('(SELECT max(H.HAKEDIS_ID) FROM DOSYA_HAKEDIS H WHERE H.DOSYA_ID = %s '
                           'AND H.TMP_ID = S.HAKEDIS_ID)', yeni);
    puantaj text := format('(SELECT max(P.ID) FROM PUANTAJ_1 P JOIN DOSYA_HAKEDIS H ON '
                           'H.HAKEDIS_ID = P.HAKEDIS_ID WHERE H.DOSYA_ID = %s AND '
                           'P.TMP_ID = S.PUANTAJ_ID)', yeni);
    kalem text := format('(SELECT max(P.DOSYA_POZ_ID) FROM DOSYA_POZ P WHERE P.DOSYA_ID = %s '
                         'AND P.TMP_ID = S.DOSYA_POZ_ID)', yeni);
    ayni text := 'L.BORDRO_KISI_ID = S.BORDRO_KISI_ID';
BEGIN
    PERFORM ARSIV_SATIR('BORDRO_KISI_ISE_GIRIS_CIKIS', format('S.DOSYA_ID = %s AND NOT EXISTS '
        '(SELECT 1 FROM BORDRO_KISI_ISE_GIRIS_CIKIS L WHERE %s AND L.ISEGIRISTARIHI IS NOT '
        'DISTINCT FROM S.ISEGIRISTARIHI AND L.ISTENAYRILMATARIHI IS NOT DISTINCT FROM '
        'S.ISTENAYRILMATARIHI)', eski, ayni),
        ARRAY['DOSYA_ID', yeni::text, 'PUANTAJ_ID', puantaj]);
    PERFORM ARSIV_SATIR('BORDRO_ICRA_KESINTISI', format('%s AND NOT EXISTS (SELECT 1 FROM '
        'BORDRO_ICRA_KESINTISI L WHERE %s AND L.BASLANGIC_TARIHI IS NOT DISTINCT FROM '
        'S.BASLANGIC_TARIHI AND L.BITIS_TARIHI IS NOT DISTINCT FROM S.BITIS_TARIHI)', kisiler, ayni));
    -- A garnishment's enforcement case names it by its id as text: the live
    -- garnishment of the person with the archived one's dates.
    PERFORM ARSIV_SATIR('BORDRO_ICRA_DOSYA_DETAY', format('%s AND NOT EXISTS (SELECT 1 FROM '
        'BORDRO_ICRA_DOSYA_DETAY L WHERE %s AND L.DOSYANO IS NOT DISTINCT FROM S.DOSYANO AND '
        'L.DOSYAYIL IS NOT DISTINCT FROM S.DOSYAYIL AND L.ICRADAIRESI IS NOT DISTINCT FROM '
        'S.ICRADAIRESI)', kisiler, ayni),
        ARRAY['ICRAID', CASE WHEN ARSIV_TMP('BORDRO_ICRA_KESINTISI') IS NULL THEN NULL
              ELSE format('coalesce((SELECT max(L.ID)::text FROM BORDRO_ICRA_KESINTISI L JOIN %s T '
                  'ON T.BASLANGIC_TARIHI IS NOT DISTINCT FROM L.BASLANGIC_TARIHI AND '
                  'T.BITIS_TARIHI IS NOT DISTINCT FROM L.BITIS_TARIHI WHERE L.BORDRO_KISI_ID = '
                  'S.BORDRO_KISI_ID AND T.ID::text = S.ICRAID), S.ICRAID)',
                  ARSIV_TMP('BORDRO_ICRA_KESINTISI')) END]);
    PERFORM ARSIV_SATIR('BORDRO_KISI_OZELSAGLIK', format('%s AND NOT EXISTS (SELECT 1 FROM '
        'BORDRO_KISI_OZELSAGLIK L WHERE %s AND L.BASTARIHI IS NOT DISTINCT FROM S.BASTARIHI AND '
        'L.TIP IS NOT DISTINCT FROM S.TIP)', kisiler, ayni));
    PERFORM ARSIV_SATIR('BORDRO_OZEL_KESINTI', format('%s AND NOT EXISTS (SELECT 1 FROM '
        'BORDRO_OZEL_KESINTI L WHERE %s AND L.BASLANGIC_TARIHI IS NOT DISTINCT FROM '
        'S.BASLANGIC_TARIHI AND L.ACIKLAMA IS NOT DISTINCT FROM S.ACIKLAMA)', kisiler, ayni));
    PERFORM ARSIV_SATIR('BORDRO_KISI_DOKUMANLAR', format('%s AND NOT EXISTS (SELECT 1 FROM '
        'BORDRO_KISI_DOKUMANLAR L WHERE %s AND L.TARIH IS NOT DISTINCT FROM S.TARIH AND '
        'L.DOKUMAN_ADI IS NOT DISTINCT FROM S.DOKUMAN_ADI)', kisiler, ayni));
    PERFORM ARSIV_SATIR('BORDRO_KISI_YI_DILEKCE', format('%s AND NOT EXISTS (SELECT 1 FROM '
        'BORDRO_KISI_YI_DILEKCE L WHERE %s AND L.BAS_TARIH IS NOT DISTINCT FROM S.BAS_TARIH AND '
        'L.BIT_TARIH IS NOT DISTINCT FROM S.BIT_TARIH)', kisiler, ayni));
    PERFORM ARSIV_SATIR('BORDRO_KISI_COCUK', format('%s AND NOT EXISTS (SELECT 1 FROM '
        'BORDRO_KISI_COCUK L WHERE %s AND L.DOGUMTARIHI IS NOT DISTINCT FROM S.DOGUMTARIHI)',
        kisiler, ayni));
    PERFORM ARSIV_SATIR('SOSYAL_YARDIMLAR_EKLENEN_PERSONEL', format('%s AND NOT EXISTS (SELECT 1 '
        'FROM SOSYAL_YARDIMLAR_EKLENEN_PERSONEL L WHERE L.PERSONELID = S.PERSONELID)',
        replace(kisiler, 'S.BORDRO_KISI_ID', 'S.PERSONELID')));
    PERFORM ARSIV_SATIR('PERSONEL_TEDIYE', format('S.DOSYA_ID = %s AND NOT EXISTS (SELECT 1 FROM '
        'PERSONEL_TEDIYE L WHERE %s)', eski, ayni),
        ARRAY['DOSYA_ID', yeni::text,
              'HAK_ID', replace(hakedis, 'S.HAKEDIS_ID', 'S.HAK_ID')]);
    PERFORM ARSIV_SATIR('BORDRO_KISI_GELIRVERGISI', format('S.HAKEDIS_ID IN %s AND NOT EXISTS '
        '(SELECT 1 FROM BORDRO_KISI_GELIRVERGISI L WHERE %s)', hakedisler, ayni),
        ARRAY['HAKEDIS_ID', hakedis]);
    PERFORM ARSIV_SATIR('BORDRO_KISI_ENGEL_DURUMU', format('%s AND NOT EXISTS (SELECT 1 FROM '
        'BORDRO_KISI_ENGEL_DURUMU L WHERE %s AND L.TARIH IS NOT DISTINCT FROM S.TARIH AND '
        'L.ENGELLILIKDERECESI IS NOT DISTINCT FROM S.ENGELLILIKDERECESI AND L.TIP IS NOT '
        'DISTINCT FROM S.TIP)', kisiler, ayni));
    -- Pension rows of this file, or rows of no file that the person lacks.
    PERFORM ARSIV_SATIR('BORDRO_KISI_BES', format('(S.DOSYA_ID = %1$s OR (S.DOSYA_ID IS NULL '
        'AND S.HAKEDIS_ID IS NULL AND S.FIRMAID IS NULL AND %2$s AND NOT EXISTS (SELECT 1 FROM '
        'BORDRO_KISI_BES L WHERE %3$s AND L.DOSYA_ID IS NULL AND L.HAKEDIS_ID IS NULL AND '
        'L.FIRMAID IS NULL AND L.BASTARIHI IS NOT DISTINCT FROM S.BASTARIHI AND L.BITISTARIHI IS '
        'NOT DISTINCT FROM S.BITISTARIHI)))', eski, kisiler, ayni),
        ARRAY['DOSYA_ID', format('CASE WHEN S.DOSYA_ID IS NULL THEN NULL ELSE %s END', yeni),
              'HAKEDIS_ID', hakedis]);
    PERFORM ARSIV_SATIR('BORDRO_KISI_YI', format('S.DOSYA_ID = %s AND NOT EXISTS (SELECT 1 FROM '
        'BORDRO_KISI_YI L WHERE %s AND L.IZIN_BAS_TARIH IS NOT DISTINCT FROM S.IZIN_BAS_TARIH)',
        eski, ayni),
        ARRAY['DOSYA_ID', yeni::text]);
    PERFORM ARSIV_SATIR('BORDRO', format('S.DOSYA_ID = %s', eski),
        ARRAY['DOSYA_ID', yeni::text, 'HAKEDIS_ID', hakedis, 'PUANTAJ_ID', puantaj,
              'DOSYA_POZ_ID', kalem]);
END;
$$;

-- Every staged file as a new file of the target unit, numbered apart from the
-- unit's files by "_KOPYA_n".
CREATE OR REPLACE PROCEDURE SP_TMP_DOSYA_COPY_CORE(USER_ID integer, BIRIM_ID integer)
LANGUAGE plpgsql AS $$
DECLARE
    kullanici integer := SP_TMP_DOSYA_COPY_CORE.USER_ID;
    birim integer := SP_TMP_DOSYA_COPY_CORE.BIRIM_ID;
    kullanici_adi text;
    dosya record;
    yeni integer;
    numara text;
    t integer;
    tablo text;
BEGIN
    CALL SP_TMP_SENDIKA_COPY(kullanici);
    CALL SP_TMP_BORDRO_COPY();
    CALL SP_TMP_FIRMA_COPY();
    CALL SP_TMP_ARAC_COPY();
    IF ARSIV_TMP('DOSYA') IS NULL THEN
        RETURN;
    END IF;
    SELECT U.USER_NAME INTO kullanici_adi FROM USERS U WHERE U.USER_ID = kullanici;

    FOR dosya IN SELECT S.DOSYA_ID, S.DOSYA_NO FROM pg_temp.tmp_dosya S ORDER BY S.DOSYA_ID LOOP
        numara := coalesce(dosya.DOSYA_NO, '');
        IF length(numara) > 43 THEN
            numara := left(numara, length(numara) - 11);
        END IF;
        numara := replace(numara, '_KOPYA_1', '');
        t := 1;
        WHILE EXISTS (SELECT 1 FROM DOSYA D
                       WHERE D.BIRIM_ID IS NOT DISTINCT FROM birim
                         AND upper(D.DOSYA_NO COLLATE "tr-TR-x-icu")
                             = upper(numara COLLATE "tr-TR-x-icu")) LOOP
            numara := replace(numara, '_KOPYA_' || (t - 1), '') || '_KOPYA_' || t;
            t := t + 1;
        END LOOP;

        PERFORM ARSIV_SATIR('DOSYA', format('S.DOSYA_ID = %s', dosya.DOSYA_ID), ARRAY[
            'USER_ID', kullanici::text, 'BIRIM_ID', birim::text, 'DOSYA_NO', quote_literal(numara),
            'TMP_ID', 'S.DOSYA_ID',
            'ELEKTRONIK_HABERLESME', 'coalesce(S.ELEKTRONIK_HABERLESME, 0)',
            'OIV_BIRIM_FIYATA_DAHIL', 'coalesce(S.OIV_BIRIM_FIYATA_DAHIL, 0)',
            'ALTISVEREN', NULL, 'KONTROLNO', NULL, 'P_YYCALISILANGUNEGOREHESAPYAP', NULL,
            'SEC', NULL]);
        SELECT max(D.DOSYA_ID) INTO yeni FROM DOSYA D WHERE D.TMP_ID = dosya.DOSYA_ID;

        PERFORM ARSIV_SATIR('BIRIM_KASE', format('S.DOSYA_ID = %s AND S.HAKEDIS_ID IS NULL',
                                                 dosya.DOSYA_ID),
            ARRAY['DOSYA_ID', yeni::text, 'BIRIM_ID', birim::text, 'USER_ID', kullanici::text]);
        PERFORM ARSIV_SATIR('DOSYA_YEMEK_YOL_PARAM', format('S.DOSYA_ID = %s', dosya.DOSYA_ID),
            ARRAY['DOSYA_ID', yeni::text, 'DOSYA_NO', quote_literal(numara)]);
        PERFORM ARSIV_SATIR('DOSYA_IS_GRUP', format('S.DOSYA_ID = %s', dosya.DOSYA_ID),
            ARRAY['DOSYA_ID', yeni::text, 'TMP_ID', 'S.IS_GRUP_ID']);
        FOREACH tablo IN ARRAY ARRAY['DOSYA_F_F_MADDE8', 'DOSYA_PERS', 'DOSYA_SOSYAL_YARDIMLAR',
                                     'DOSYA_VARDIYA', 'ISYERI_TESLIM',
                                     'DOSYA_SOSYAL_YARDIMLAR_IKRAMIYE'] LOOP
            PERFORM ARSIV_SATIR(tablo, format('S.DOSYA_ID = %s', dosya.DOSYA_ID),
                                ARRAY['DOSYA_ID', yeni::text]);
        END LOOP;
        PERFORM ARSIV_SATIR('SOSYAL_YARDIMLAR', format('S.DOSYA_ID = %s', dosya.DOSYA_ID),
            ARRAY['DOSYA_ID', yeni::text, 'USER_ID', kullanici::text]);
        PERFORM ARSIV_SATIR('SOSYAL_YARDIMLAR_EKLENEN', format('S.DOSYAID = %s', dosya.DOSYA_ID),
            ARRAY['DOSYAID', yeni::text]);

        -- One right, the importer's, whatever users the archive's rights named.
        IF ARSIV_SATIR('DOSYA_YETKI', format('S.ID = (SELECT min(Y.ID) FROM %s Y WHERE Y.DOSYA_ID = %s)',
                                            ARSIV_TMP('DOSYA_YETKI'), dosya.DOSYA_ID),
                       ARRAY['USER_ID', kullanici::text, 'DOSYA_ID', yeni::text]) = 0 THEN
            INSERT INTO DOSYA_YETKI (USER_ID, DOSYA_ID, AKTIF, SILINMEZ)
            VALUES (kullanici, yeni, 1, 1);
        END IF;

        -- Increases and extensions name the payment they were made in: until
        -- the payments are copied they name none.
        PERFORM ARSIV_SATIR('DOSYA_SOZLESME_ARTIS', format('S.DOSYA_ID = %s', dosya.DOSYA_ID),
            ARRAY['DOSYA_ID', yeni::text, 'TMP_ID', 'S.ID', 'HAKEDIS_ID', 'NULL']);
        PERFORM ARSIV_SATIR('DOSYA_TEMINAT', format('S.DOSYA_ID = %s AND S.HAKEDIS_ID IS NULL',
                                                    dosya.DOSYA_ID),
            ARRAY['DOSYA_ID', yeni::text, 'TMP_ID', 'S.ID']);

        CALL SP_TMP_DOSYA_POZ_COPY(dosya.DOSYA_ID, yeni);
        CALL SP_TMP_HAKEDIS_COPY(dosya.DOSYA_ID, yeni, kullanici, birim);

        PERFORM ARSIV_TMP_CALISTIR('DOSYA_SOZLESME_ARTIS', format(
            'UPDATE DOSYA_SOZLESME_ARTIS A SET HAKEDIS_ID = (SELECT max(H.HAKEDIS_ID) FROM '
            'DOSYA_HAKEDIS H JOIN %%1$s S ON S.HAKEDIS_ID = H.TMP_ID WHERE H.DOSYA_ID = %1$s '
            'AND S.ID = A.TMP_ID) WHERE A.DOSYA_ID = %1$s', yeni));
        PERFORM ARSIV_SATIR('DOSYA_SURE_UZATIM', format('S.DOSYA_ID = %s', dosya.DOSYA_ID),
            ARRAY['DOSYA_ID', yeni::text,
                  'HAKEDIS_ID', format('(SELECT max(H.HAKEDIS_ID) FROM DOSYA_HAKEDIS H WHERE '
                                       'H.DOSYA_ID = %s AND H.TMP_ID = S.HAKEDIS_ID)', yeni)]);
        -- Guarantees given and deducted, and the persons' bonuses, name the
        -- copied payments.
        FOREACH tablo IN ARRAY ARRAY['DOSYA_TEMINAT_TEMINATLAR', 'DOSYA_TEMINAT_KESINTILER',
                                     'PERSONEL_IKRAMIYE'] LOOP
            PERFORM ARSIV_SATIR(tablo, format('S.DOSYA_ID = %s', dosya.DOSYA_ID),
                ARRAY['DOSYA_ID', yeni::text,
                      'HAKEDIS_ID', format('(SELECT max(H.HAKEDIS_ID) FROM DOSYA_HAKEDIS H WHERE '
                                           'H.DOSYA_ID = %s AND H.TMP_ID = S.HAKEDIS_ID)', yeni),
                      'HAK_ID', format('(SELECT max(H.HAKEDIS_ID) FROM DOSYA_HAKEDIS H WHERE '
                                       'H.DOSYA_ID = %s AND H.TMP_ID = S.HAK_ID)', yeni)]);
        END LOOP;
        -- The allowance tranches: the years, then their months by the year
        -- they belong to.
        PERFORM ARSIV_SATIR('ODENEKDILIMLERI_YILLAR', format('S.DOSYA_ID = %s', dosya.DOSYA_ID),
            ARRAY['DOSYA_ID', yeni::text]);
        PERFORM ARSIV_SATIR('ODENEKDILIMLERI_AYLAR', format('S.DOSYA_ID = %s', dosya.DOSYA_ID),
            ARRAY['DOSYA_ID', yeni::text,
                  'YIL_ID', format('(SELECT max(Y.ID) FROM ODENEKDILIMLERI_YILLAR Y JOIN %s T '
                                   'ON T.YIL = Y.YIL WHERE Y.DOSYA_ID = %s AND T.ID = S.YIL_ID)',
                                   ARSIV_TMP('ODENEKDILIMLERI_YILLAR'), yeni)]);
        UPDATE DOSYA_TEMINAT T SET TEMINAT_ID = G.ID
          FROM DOSYA_TEMINAT G
         WHERE T.DOSYA_ID = yeni AND T.HAKEDIS_ID IS NOT NULL AND T.TMP_ID IS NOT NULL
           AND G.DOSYA_ID = yeni AND G.HAKEDIS_ID IS NULL AND G.TMP_ID = T.TEMINAT_ID;
        UPDATE DOSYA_TEMINAT SET TMP_ID = NULL WHERE DOSYA_ID = yeni AND TMP_ID IS NOT NULL;

        CALL SP_TMP_KISI_DETAY_COPY(dosya.DOSYA_ID, yeni);

        PERFORM ARSIV_SATIR('ZVARGENEL', format('S.DEGSCOPE = 3 AND S.PROJEID = %s', dosya.DOSYA_ID),
            ARRAY['PROJEID', yeni::text]);

        UPDATE DOSYA SET TMP_ID = NULL WHERE DOSYA_ID = yeni;
        UPDATE DOSYA_POZ SET TMP_ID = NULL WHERE DOSYA_ID = yeni AND TMP_ID IS NOT NULL;
        UPDATE DOSYA_IS_GRUP SET TMP_ID = NULL WHERE DOSYA_ID = yeni AND TMP_ID IS NOT NULL;
        UPDATE DOSYA_SOZLESME_ARTIS SET TMP_ID = NULL WHERE DOSYA_ID = yeni AND TMP_ID IS NOT NULL;
        UPDATE PUANTAJ_1 P SET TMP_ID = NULL
          FROM DOSYA_HAKEDIS H
         WHERE H.HAKEDIS_ID = P.HAKEDIS_ID AND H.DOSYA_ID = yeni AND P.TMP_ID IS NOT NULL;
        UPDATE DOSYA_HAKEDIS SET TMP_ID = NULL WHERE DOSYA_ID = yeni AND TMP_ID IS NOT NULL;

        INSERT INTO LOGTAKIP (TARIH, ISLEMTIPI, TABLOID, DOSYANO, FORMADI, TABLOADI, USERID,
                              USERADI, ACIKLAMA)
        VALUES (localtimestamp(3), 1, yeni, numara, 'FrmDosyaYukle', 'DOSYA', kullanici,
                kullanici_adi, 'Dosya Yedek Açma İşlemi');
    END LOOP;

    UPDATE BORDRO_KISI_BES B SET DOSYA_ID = NULL
     WHERE B.DOSYA_ID IS NOT NULL AND NOT EXISTS (SELECT 1 FROM DOSYA D WHERE D.DOSYA_ID = B.DOSYA_ID);
    LOOP
        DELETE FROM BORDRO_KISI_BES B
         WHERE B.ID IN (SELECT max(X.ID) FROM BORDRO_KISI_BES X
                         GROUP BY X.BORDRO_KISI_ID, X.BASTARIHI HAVING count(*) > 1);
        EXIT WHEN NOT FOUND;
    END LOOP;
END;
$$;

-- The import's entry: the copy with the copied tables' insert triggers held
-- off for this transaction, then the OIV carry-over.
CREATE OR REPLACE PROCEDURE SP_TMP_DOSYA_COPY(USER_ID integer, BIRIM_ID integer)
LANGUAGE plpgsql AS $$
DECLARE
    m integer;
BEGIN
    SELECT coalesce(max(D.DOSYA_ID), 0) INTO m FROM DOSYA D;
    PERFORM set_config('veldan.arsiv_kopya', 'on', true);
    CALL SP_TMP_DOSYA_COPY_CORE(SP_TMP_DOSYA_COPY.USER_ID, SP_TMP_DOSYA_COPY.BIRIM_ID);
    CALL SP_TMP_OIV_YEDEK_KOPYALA(m, SP_TMP_DOSYA_COPY.USER_ID);
    PERFORM set_config('veldan.arsiv_kopya', 'off', true);
END;
$$;
