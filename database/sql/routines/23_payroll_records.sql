-- Records the payroll run keeps beside a person's payroll row: the days and
-- amounts towards the agreement's extra payment ("tediye") and bonus
-- ("ikramiye"), what garnishment orders collect, timesheet day counts and the
-- union-leave counters. They run inside the payroll's transaction.
--
-- A person has one staff-timesheet row per payment and item; should there be
-- more, the one with the lowest id is read. Attendance codes compare as
-- Turkish upper-case folds without surrounding blanks, as the codes
-- themselves are unique on that fold.

CREATE OR REPLACE FUNCTION AY_ADI_TR(AY integer)
RETURNS varchar(20)
LANGUAGE sql IMMUTABLE AS $$
    SELECT (ARRAY['Ocak', 'Şubat', 'Mart', 'Nisan', 'Mayıs', 'Haziran', 'Temmuz', 'Ağustos',
                  'Eylül', 'Ekim', 'Kasım', 'Aralık'])[AY]
$$;

CREATE OR REPLACE FUNCTION MESAI_KOD_ESIT(A text, B text)
RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
    SELECT upper(btrim(A) COLLATE "tr-TR-x-icu") = upper(btrim(B) COLLATE "tr-TR-x-icu")
$$;

-- Writes the month's day counts of a person into the extra-payment or the
-- bonus record; a month edited by hand keeps its counts. The table and its
-- amount column come from the two fixed pairs below.
CREATE OR REPLACE PROCEDURE ZQS_PERSONEL_GUN_YAZ(
    TABLO text,
    DOSYA_ID integer,
    DOSYA_POZ_ID integer,
    HAK_ID integer,
    YIL integer,
    AY integer,
    PERSONELID integer)
LANGUAGE plpgsql AS $$
DECLARE
    miktar_alani text := CASE TABLO WHEN 'personel_tediye' THEN 'tediye_miktar'
                                    WHEN 'personel_ikramiye' THEN 'ikramiye_miktar' END;
    manuel smallint;
    eksik integer := 0;
    sgk integer := 0;
    fiili integer := 0;
BEGIN
    IF miktar_alani IS NULL THEN
        RAISE EXCEPTION 'Bilinmeyen tablo: %', TABLO;
    END IF;
    EXECUTE format('SELECT MANUEL FROM %I WHERE DOSYA_ID = $1 AND BORDRO_KISI_ID = $2 AND YIL = $3 AND AY = $4 '
                   'ORDER BY 1 DESC LIMIT 1', TABLO)
    INTO manuel USING DOSYA_ID, PERSONELID, YIL, AY;
    IF manuel = 1 THEN
        RETURN;
    END IF;

    -- The counts are stored as whole days; fractions are cut off.
    SELECT trunc(coalesce(p.EKSIK_GUN, 0)), trunc(coalesce(p.TOPLAM, 0)), trunc(coalesce(p.TOPLAM_, 0))
    INTO eksik, sgk, fiili
    FROM PUANTAJ_1 p
    WHERE p.HAKEDIS_ID = HAK_ID AND p.DOSYA_POZ_ID = ZQS_PERSONEL_GUN_YAZ.DOSYA_POZ_ID
      AND p.BORDRO_KISI_ID = PERSONELID
    ORDER BY p.ID
    LIMIT 1;
    eksik := coalesce(eksik, 0);
    sgk := coalesce(sgk, 0);
    fiili := coalesce(fiili, 0);

    IF manuel IS NULL THEN
        EXECUTE format('INSERT INTO %I (DOSYA_ID, HAK_ID, YIL, AY, AYSTR, BORDRO_KISI_ID, EKSIK_GUN, SGK, FIILI, %I, MANUEL) '
                       'VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, 0, 0)', TABLO, miktar_alani)
        USING DOSYA_ID, HAK_ID, YIL, AY, AY_ADI_TR(AY), PERSONELID, eksik, sgk, fiili;
    ELSE
        EXECUTE format('UPDATE %I SET EKSIK_GUN = $5, SGK = $6, FIILI = $7, MANUEL = 0 '
                       'WHERE DOSYA_ID = $1 AND BORDRO_KISI_ID = $2 AND YIL = $3 AND AY = $4', TABLO)
        USING DOSYA_ID, PERSONELID, YIL, AY, eksik, sgk, fiili;
    END IF;
END;
$$;

CREATE OR REPLACE PROCEDURE ZQS_PERSONEL_TEDIYE_FFBORDRO(
    DOSYA_ID integer, DOSYA_POZ_ID integer, HAK_ID integer, YIL integer, AY integer, PERSONELID integer)
LANGUAGE sql AS $$
    CALL ZQS_PERSONEL_GUN_YAZ('personel_tediye', DOSYA_ID, DOSYA_POZ_ID, HAK_ID, YIL, AY, PERSONELID)
$$;

CREATE OR REPLACE PROCEDURE ZQS_PERSONEL_IKRAMIYE_FFBORDRO(
    DOSYA_ID integer, DOSYA_POZ_ID integer, HAK_ID integer, YIL integer, AY integer, PERSONELID integer)
LANGUAGE sql AS $$
    CALL ZQS_PERSONEL_GUN_YAZ('personel_ikramiye', DOSYA_ID, DOSYA_POZ_ID, HAK_ID, YIL, AY, PERSONELID)
$$;

-- A person who first reaches the payroll of a file after January gets one
-- catch-up row (month 0) with the agreed amounts of the earlier months; a
-- positive excess of this month goes onto that row.
CREATE OR REPLACE PROCEDURE ZQS_PERSONEL_GECMISGUNEKLE(
    TABLO text,
    YARDIM_TIP integer,
    DOSYA_ID integer,
    HAK_ID integer,
    BORDRO_KISI_ID integer,
    YIL integer,
    AY integer,
    ARTIK numeric)
LANGUAGE plpgsql AS $$
DECLARE
    miktar_alani text := CASE TABLO WHEN 'personel_tediye' THEN 'tediye_miktar'
                                    WHEN 'personel_ikramiye' THEN 'ikramiye_miktar' END;
    aylar numeric[];
    odenen numeric;
    gecmis numeric := 0;
BEGIN
    IF miktar_alani IS NULL THEN
        RAISE EXCEPTION 'Bilinmeyen tablo: %', TABLO;
    END IF;
    SELECT ARRAY[y.M1, y.M2, y.M3, y.M4, y.M5, y.M6, y.M7, y.M8, y.M9, y.M10, y.M11, y.M12] INTO aylar
    FROM DOSYA_SOSYAL_YARDIMLAR y
    WHERE y.DOSYA_ID = ZQS_PERSONEL_GECMISGUNEKLE.DOSYA_ID
      AND y.YARDIM_TIP = ZQS_PERSONEL_GECMISGUNEKLE.YARDIM_TIP
      AND y.YIL = ZQS_PERSONEL_GECMISGUNEKLE.YIL
    ORDER BY y.ID
    LIMIT 1;
    FOR i IN 1 .. least(AY - 1, 12) LOOP
        gecmis := gecmis + coalesce(aylar[i], 0);
    END LOOP;

    EXECUTE format('SELECT coalesce(sum(%I), 0) FROM %I '
                   'WHERE DOSYA_ID = $1 AND BORDRO_KISI_ID = $2 AND YIL = $3 AND AY < $4', miktar_alani, TABLO)
    INTO odenen USING DOSYA_ID, BORDRO_KISI_ID, YIL, AY;

    IF odenen = 0 AND gecmis > 0 THEN
        IF ARTIK > 0 THEN
            gecmis := gecmis + ARTIK;
        END IF;
        EXECUTE format('INSERT INTO %I (DOSYA_ID, HAK_ID, YIL, AY, AYSTR, BORDRO_KISI_ID, EKSIK_GUN, SGK, FIILI, %I, MANUEL) '
                       'VALUES ($1, $2, $3, 0, '''', $4, 0, 0, 0, $5, 1)', TABLO, miktar_alani)
        USING DOSYA_ID, HAK_ID, YIL, BORDRO_KISI_ID, gecmis;
    ELSIF ARTIK > 0 THEN
        EXECUTE format('UPDATE %1$I SET %2$I = coalesce(%2$I, 0) + $5 '
                       'WHERE DOSYA_ID = $1 AND BORDRO_KISI_ID = $2 AND YIL = $3 AND AYSTR = $4',
                       TABLO, miktar_alani)
        USING DOSYA_ID, BORDRO_KISI_ID, YIL, '', ARTIK;
    END IF;
END;
$$;

CREATE OR REPLACE PROCEDURE ZQS_PERSONEL_TEDIYE_GECMISGUNEKLE(
    DOSYA_ID integer, HAK_ID integer, BORDRO_KISI_ID integer, YIL integer, AY integer, ARTIKTEDIYE numeric(24,8))
LANGUAGE sql AS $$
    CALL ZQS_PERSONEL_GECMISGUNEKLE('personel_tediye', 26, DOSYA_ID, HAK_ID, BORDRO_KISI_ID, YIL, AY, ARTIKTEDIYE)
$$;

CREATE OR REPLACE PROCEDURE ZQS_PERSONEL_IKRAMIYE_GECMISGUNEKLE(
    DOSYA_ID integer, HAK_ID integer, BORDRO_KISI_ID integer, YIL integer, AY integer, ARTIKIKRAMIYE numeric(24,8))
LANGUAGE sql AS $$
    CALL ZQS_PERSONEL_GECMISGUNEKLE('personel_ikramiye', 21, DOSYA_ID, HAK_ID, BORDRO_KISI_ID, YIL, AY, ARTIKIKRAMIYE)
$$;

-- Collects this payment's instalment on the person's current garnishment
-- order and leaves it in the caller's temporary table TEMP_ICRATUTAR. What an
-- earlier run of the same payment collected is taken back first, so running
-- the payroll again collects the same amount again.
CREATE OR REPLACE PROCEDURE ZQS_BORDRO_ICRA_KESINTISI_2019(
    NET_UCRET numeric(24,8),
    BORDRO_KISI_ID integer,
    HAKID integer,
    HAK_BAS_TARIHI timestamp(3),
    HAK_BIT_TARIHI timestamp(3))
LANGUAGE plpgsql AS $$
DECLARE
    kisi integer := ZQS_BORDRO_ICRA_KESINTISI_2019.BORDRO_KISI_ID;
    guncel integer;
    geri numeric := 0;
    emir record;
    tutar numeric := 0;
    aciklama varchar(50);
BEGIN
    DELETE FROM TEMP_ICRATUTAR;

    SELECT k.ID INTO guncel
    FROM BORDRO_ICRA_KESINTISI k
    WHERE k.BORDRO_KISI_ID = kisi
      AND (coalesce(k.MEVCUT_KESILEN_TUTAR, 0) < coalesce(k.TOPLAM_KESINTI_TUTARI, 0)
           OR k.BITIS_TARIHI = HAK_BIT_TARIHI)
    ORDER BY k.BASLANGIC_TARIHI, k.ID
    LIMIT 1;
    IF guncel IS NULL THEN
        INSERT INTO TEMP_ICRATUTAR (ICRATUTAR) VALUES (0);
        RETURN;
    END IF;

    IF EXISTS (SELECT 1 FROM BORDRO_ICRA_KESINTISI_DETAY d WHERE d.BORDRO_KISI_ID = kisi AND d.HAKID = ZQS_BORDRO_ICRA_KESINTISI_2019.HAKID) THEN
        SELECT coalesce(sum(d.KESILENTUTAR), 0) INTO geri
        FROM BORDRO_ICRA_KESINTISI_DETAY d
        WHERE d.BORDRO_KISI_ID = kisi AND d.HAKID = ZQS_BORDRO_ICRA_KESINTISI_2019.HAKID AND d.ICRAID = guncel;
        DELETE FROM BORDRO_ICRA_KESINTISI_DETAY d
        WHERE d.BORDRO_KISI_ID = kisi AND d.HAKID = ZQS_BORDRO_ICRA_KESINTISI_2019.HAKID;
        UPDATE BORDRO_ICRA_KESINTISI
        SET MEVCUT_KESILEN_TUTAR = coalesce(MEVCUT_KESILEN_TUTAR, 0) - geri
        WHERE ID = guncel;
    END IF;

    SELECT k.KESINTI_YONTEMI, k.KESINTI_TUTARI,
           coalesce(k.TOPLAM_KESINTI_TUTARI, 0) - coalesce(k.MEVCUT_KESILEN_TUTAR, 0) AS KALAN
    INTO emir
    FROM BORDRO_ICRA_KESINTISI k
    WHERE k.BORDRO_KISI_ID = kisi
      AND coalesce(k.MEVCUT_KESILEN_TUTAR, 0) < coalesce(k.TOPLAM_KESINTI_TUTARI, 0)
    ORDER BY k.BASLANGIC_TARIHI, k.ID
    LIMIT 1;
    IF FOUND THEN
        tutar := CASE WHEN emir.KESINTI_YONTEMI = 1 THEN coalesce(emir.KESINTI_TUTARI, 0)
                      ELSE round(NET_UCRET * coalesce(emir.KESINTI_TUTARI, 0), 2) END;
        tutar := round(least(tutar, emir.KALAN), 2);
    END IF;

    SELECT left(concat(h.HAKEDIS_NO, '-',
                       (ARRAY['OCAK', 'ŞUBAT', 'MART', 'NİSAN', 'MAYIS', 'HAZİRAN', 'TEMMUZ', 'AĞUSTOS',
                              'EYLÜL', 'EKİM', 'KASIM', 'ARALIK'])[extract(month FROM HAK_BAS_TARIHI)::integer],
                       ' ', extract(year FROM HAK_BAS_TARIHI)::integer), 50)
    INTO aciklama
    FROM DOSYA_HAKEDIS h WHERE h.HAKEDIS_ID = ZQS_BORDRO_ICRA_KESINTISI_2019.HAKID;

    INSERT INTO BORDRO_ICRA_KESINTISI_DETAY (ICRAID, BORDRO_KISI_ID, HAKID, HAKACIKLAMA, KESILENTUTAR, KESILENTARIH)
    VALUES (guncel, kisi, HAKID, aciklama, tutar, HAK_BIT_TARIHI::date);
    UPDATE BORDRO_ICRA_KESINTISI
    SET MEVCUT_KESILEN_TUTAR = coalesce(MEVCUT_KESILEN_TUTAR, 0) + tutar
    WHERE ID = guncel;
    UPDATE BORDRO_ICRA_KESINTISI
    SET BITIS_TARIHI = HAK_BIT_TARIHI
    WHERE ID = guncel AND TOPLAM_KESINTI_TUTARI = MEVCUT_KESILEN_TUTAR;

    INSERT INTO TEMP_ICRATUTAR (ICRATUTAR) VALUES (tutar);
END;
$$;

-- Number of days of the person's timesheet row carrying the code.
CREATE OR REPLACE PROCEDURE ZQS_PUANTAJ_TOPLAM(
    HAKEDIS_ID integer,
    DOSYA_POZ_ID integer,
    BORDRO_KISI_ID integer,
    MESAI_TUR varchar(8),
    INOUT TOPLAM_MESAI double precision DEFAULT 0)
LANGUAGE plpgsql AS $$
BEGIN
    TOPLAM_MESAI := coalesce((
        SELECT count(*) FILTER (WHERE MESAI_KOD_ESIT(g.KOD, ZQS_PUANTAJ_TOPLAM.MESAI_TUR))
        FROM (SELECT p.* FROM PUANTAJ_1 p
              WHERE p.HAKEDIS_ID = ZQS_PUANTAJ_TOPLAM.HAKEDIS_ID
                AND p.DOSYA_POZ_ID = ZQS_PUANTAJ_TOPLAM.DOSYA_POZ_ID
                AND p.BORDRO_KISI_ID = ZQS_PUANTAJ_TOPLAM.BORDRO_KISI_ID
              ORDER BY p.ID LIMIT 1) p
        CROSS JOIN LATERAL unnest(ARRAY[p.G_1, p.G_2, p.G_3, p.G_4, p.G_5, p.G_6, p.G_7, p.G_8, p.G_9, p.G_10,
                                        p.G_11, p.G_12, p.G_13, p.G_14, p.G_15, p.G_16, p.G_17, p.G_18, p.G_19,
                                        p.G_20, p.G_21, p.G_22, p.G_23, p.G_24, p.G_25, p.G_26, p.G_27, p.G_28,
                                        p.G_29, p.G_30, p.G_31]) AS g(KOD)), 0);
END;
$$;

-- Stores the number of the person's days carrying a union-leave code in the
-- named counter of the month; only the eight counter columns are accepted.
CREATE OR REPLACE PROCEDURE ZQS_TISIZINLERI_OZLUKYAZ_DETAY(
    DOSYA_POZ_ID integer,
    HAK_ID integer,
    BORDRO_KISI_ID integer,
    YIL integer,
    AY integer,
    MESAITUR varchar(20),
    FIELDNAME varchar(25))
LANGUAGE plpgsql AS $$
DECLARE
    alan text := lower(btrim(FIELDNAME) COLLATE "C");
    sayi double precision;
BEGIN
    IF coalesce(BORDRO_KISI_ID, 0) = 0 THEN
        RETURN;
    END IF;
    IF alan IS NULL OR alan NOT IN ('dogum', 'rapor', 'yillikizin', 'olum_escocuk', 'olum_annebabakardes',
                                    'olum_kayinpedervalide', 'evlilik', 'tabiiafet') THEN
        RAISE EXCEPTION 'Bilinmeyen izin sayacı: %', FIELDNAME;
    END IF;

    CALL ZQS_PUANTAJ_TOPLAM(HAK_ID, DOSYA_POZ_ID, BORDRO_KISI_ID, coalesce(MESAITUR, ''), sayi);

    IF EXISTS (SELECT 1 FROM BORDRO_KISI_TIS_IZINLERI t
               WHERE t.BORDRO_KISI_ID = ZQS_TISIZINLERI_OZLUKYAZ_DETAY.BORDRO_KISI_ID
                 AND t.YIL = ZQS_TISIZINLERI_OZLUKYAZ_DETAY.YIL AND t.AY = ZQS_TISIZINLERI_OZLUKYAZ_DETAY.AY) THEN
        EXECUTE format('UPDATE BORDRO_KISI_TIS_IZINLERI SET %I = $4 '
                       'WHERE BORDRO_KISI_ID = $1 AND YIL = $2 AND AY = $3', alan)
        USING BORDRO_KISI_ID, YIL, AY, sayi::integer;
    ELSE
        EXECUTE format('INSERT INTO BORDRO_KISI_TIS_IZINLERI (BORDRO_KISI_ID, YIL, AY, %I) VALUES ($1, $2, $3, $4)', alan)
        USING BORDRO_KISI_ID, YIL, AY, sayi::integer;
    END IF;
END;
$$;

-- Days of a leave group that the person spent in the service year starting
-- at the date; NULL when there are none. A day counts once per payment, item
-- and code, as in KULLANILANMESAILER; the person's sheet rows are unfolded
-- directly and the group's codes folded once, so no code is compared pair
-- by pair.
CREATE OR REPLACE FUNCTION FN_GET_MESAI_SAYI(TUR integer, TARIH timestamp(3), BORDRO_KISI_ID integer)
RETURNS integer
LANGUAGE plpgsql STABLE SET jit = off AS $$
DECLARE
    sayi integer;
BEGIN
    SELECT count(*) INTO sayi
    FROM (SELECT DISTINCT p.HAKEDIS_ID, p.DOSYA_POZ_ID, g.GUN, g.MESAI_TUR
          FROM DOSYA_HAKEDIS h
          JOIN PUANTAJ_1 p ON p.HAKEDIS_ID = h.HAKEDIS_ID AND p.BORDRO_KISI_ID = FN_GET_MESAI_SAYI.BORDRO_KISI_ID
          CROSS JOIN LATERAL unnest(ARRAY[p.G_1, p.G_2, p.G_3, p.G_4, p.G_5, p.G_6, p.G_7, p.G_8,
                                          p.G_9, p.G_10, p.G_11, p.G_12, p.G_13, p.G_14, p.G_15, p.G_16,
                                          p.G_17, p.G_18, p.G_19, p.G_20, p.G_21, p.G_22, p.G_23, p.G_24,
                                          p.G_25, p.G_26, p.G_27, p.G_28, p.G_29, p.G_30, p.G_31])
               WITH ORDINALITY AS g (MESAI_TUR, GUN)
          WHERE g.MESAI_TUR IS NOT NULL
            AND h.BAS_TARIHI >= FN_GET_MESAI_SAYI.TARIH
            AND h.BAS_TARIHI < FN_GET_MESAI_SAYI.TARIH + interval '1 year') k
    WHERE upper(btrim(k.MESAI_TUR) COLLATE "tr-TR-x-icu") IN (
        SELECT upper(btrim(m.KOD) COLLATE "tr-TR-x-icu")
        FROM MESAI_TUR m
        WHERE CASE
            WHEN FN_GET_MESAI_SAYI.TUR IN (1, 2, 4) THEN m.MESAI_GRUP_ID = FN_GET_MESAI_SAYI.TUR
            WHEN FN_GET_MESAI_SAYI.TUR = 3 THEN m.MESAI_GRUP_ID = 3 AND m.JEVID IS DISTINCT FROM 9
                                                AND m.JEVID IS DISTINCT FROM 10
            WHEN FN_GET_MESAI_SAYI.TUR = 5 THEN m.MESAI_GRUP_ID = 5 AND m.JEVID IS DISTINCT FROM 15
            WHEN FN_GET_MESAI_SAYI.TUR = 6 THEN m.MESAI_GRUP_ID IN (6, 8, 9) AND m.JEVID IS DISTINCT FROM 2
                                                AND m.JEVID IS DISTINCT FROM 12
            WHEN FN_GET_MESAI_SAYI.TUR = 7 THEN m.JEVID = 12
            ELSE false END);
    RETURN nullif(sayi, 0);
END;
$$;

-- 0 when a table of that name is in the database's own schemas (temporary
-- tables are not), else 1.
CREATE OR REPLACE FUNCTION ZQF_CHECKTABLE(TABLENAME varchar(100))
RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN EXISTS (
        SELECT 1 FROM pg_class c
        JOIN pg_namespace n ON n.oid = c.relnamespace
        WHERE c.relkind IN ('r', 'p')
          AND n.nspname NOT IN ('pg_catalog', 'information_schema')
          AND n.nspname NOT LIKE 'pg_temp%'
          AND n.nspname NOT LIKE 'pg_toast%'
          AND lower(c.relname COLLATE "C") = lower(TABLENAME COLLATE "C")) THEN 0 ELSE 1 END
$$;
