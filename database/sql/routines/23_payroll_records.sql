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

-- The set forms read the persons' records by an index range from the lowest
-- to the highest person of the list and join them to the list by hash: one
-- person reads one record, a whole payment reads each table once, and a
-- record table that grew during the payroll cannot turn a join into a loop
-- over it. The loops left (a row's cells) would look costly enough to the
-- planner to compile the statement; they are cheap, so nothing is compiled.
--
-- A person given twice to a set form that adds onto what the person has (a
-- catch-up row, a garnishment instalment) would be counted twice: such a
-- list is refused.
CREATE OR REPLACE FUNCTION BORDRO_KISI_LISTESI_TEKIL(KISILER integer[])
RETURNS void
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    iki_kez integer;
BEGIN
    SELECT k INTO iki_kez FROM unnest(KISILER) AS k GROUP BY k HAVING count(*) > 1 LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION 'Personel listede birden çok kez geçiyor: %', coalesce(iki_kez::text, 'boş');
    END IF;
END;
$$;

CREATE OR REPLACE FUNCTION PERSONEL_GUN_MIKTAR_ALANI(TABLO text)
RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    CASE TABLO
        WHEN 'personel_tediye' THEN RETURN 'tediye_miktar';
        WHEN 'personel_ikramiye' THEN RETURN 'ikramiye_miktar';
        ELSE RAISE EXCEPTION 'Bilinmeyen tablo: %', TABLO;
    END CASE;
END;
$$;

-- Writes the month's day counts of the persons of a payment (each with the
-- item of the same position) into the extra-payment or the bonus record; a
-- month edited by hand keeps its counts. The table and its amount column
-- come from the two fixed pairs above. A person given twice is written from
-- the last position, as calling the single-person form twice would leave it.
-- One statement writes every person: the month's records are read by one
-- join, the new ones inserted and the others updated together.
CREATE OR REPLACE PROCEDURE ZQS_PERSONEL_GUNLERI_YAZ(
    TABLO text,
    DOSYA_ID integer,
    HAK_ID integer,
    YIL integer,
    AY integer,
    DOSYA_POZ_IDLERI integer[],
    PERSONEL_IDLERI integer[])
LANGUAGE plpgsql SET enable_nestloop = off SET jit = off AS $$
DECLARE
    miktar_alani text := PERSONEL_GUN_MIKTAR_ALANI(TABLO);
    ilk integer;
    son integer;
BEGIN
    SELECT min(k), max(k) INTO ilk, son FROM unnest(PERSONEL_IDLERI) AS k;
    -- A month has one record per person (the table's unique key); one without
    -- a hand-edit mark is written like an unmarked one. A record that another
    -- workstation inserted meanwhile is updated instead. The counts are stored
    -- as whole days; fractions are cut off.
    EXECUTE format($sql$
        WITH istenen AS (
            SELECT DISTINCT ON (x.KISI) x.POZ, x.KISI
            FROM unnest($5::integer[], $6::integer[]) WITH ORDINALITY AS x (POZ, KISI, NO)
            ORDER BY x.KISI, x.NO DESC
        ),
        mevcut AS (
            SELECT t.BORDRO_KISI_ID AS KISI, t.MANUEL
            FROM %1$I t
            WHERE t.DOSYA_ID = $1 AND t.BORDRO_KISI_ID BETWEEN $7 AND $8 AND t.YIL = $3 AND t.AY = $4
        ),
        satir AS (
            SELECT DISTINCT ON (p.BORDRO_KISI_ID, p.DOSYA_POZ_ID) p.BORDRO_KISI_ID AS KISI, p.DOSYA_POZ_ID AS POZ,
                   trunc(coalesce(p.EKSIK_GUN, 0))::integer AS EKSIK, trunc(coalesce(p.TOPLAM, 0))::integer AS SGK,
                   trunc(coalesce(p.TOPLAM_, 0))::integer AS FIILI
            FROM PUANTAJ_1 p
            WHERE p.HAKEDIS_ID = $2 AND p.BORDRO_KISI_ID BETWEEN $7 AND $8
            ORDER BY p.BORDRO_KISI_ID, p.DOSYA_POZ_ID, p.ID
        ),
        yazilacak AS (
            SELECT i.KISI, m.KISI IS NOT NULL AS VAR, m.MANUEL,
                   coalesce(s.EKSIK, 0) AS EKSIK, coalesce(s.SGK, 0) AS SGK, coalesce(s.FIILI, 0) AS FIILI
            FROM istenen i
            LEFT JOIN mevcut m ON m.KISI = i.KISI
            LEFT JOIN satir s ON s.KISI = i.KISI AND s.POZ = i.POZ
            WHERE m.MANUEL IS DISTINCT FROM 1
        ),
        guncellenen AS (
            UPDATE %1$I t SET EKSIK_GUN = y.EKSIK, SGK = y.SGK, FIILI = y.FIILI, MANUEL = 0
            FROM yazilacak y
            WHERE y.VAR AND t.DOSYA_ID = $1 AND t.BORDRO_KISI_ID BETWEEN $7 AND $8 AND t.BORDRO_KISI_ID = y.KISI
              AND t.YIL = $3 AND t.AY = $4
            RETURNING 1
        )
        INSERT INTO %1$I (DOSYA_ID, HAK_ID, YIL, AY, AYSTR, BORDRO_KISI_ID, EKSIK_GUN, SGK, FIILI, %2$I, MANUEL)
        SELECT $1, $2, $3, $4, AY_ADI_TR($4), y.KISI, y.EKSIK, y.SGK, y.FIILI, 0, 0
        FROM yazilacak y
        WHERE NOT y.VAR
        ON CONFLICT (DOSYA_ID, BORDRO_KISI_ID, YIL, AY) DO UPDATE
        SET EKSIK_GUN = EXCLUDED.EKSIK_GUN, SGK = EXCLUDED.SGK, FIILI = EXCLUDED.FIILI, MANUEL = 0
        WHERE %1$I.MANUEL IS DISTINCT FROM 1
        $sql$, TABLO, miktar_alani)
    USING DOSYA_ID, HAK_ID, YIL, AY, DOSYA_POZ_IDLERI, PERSONEL_IDLERI, ilk, son;
END;
$$;

-- One person of ZQS_PERSONEL_GUNLERI_YAZ.
CREATE OR REPLACE PROCEDURE ZQS_PERSONEL_GUN_YAZ(
    TABLO text,
    DOSYA_ID integer,
    DOSYA_POZ_ID integer,
    HAK_ID integer,
    YIL integer,
    AY integer,
    PERSONELID integer)
LANGUAGE sql AS $$
    CALL ZQS_PERSONEL_GUNLERI_YAZ(TABLO, DOSYA_ID, HAK_ID, YIL, AY, ARRAY[DOSYA_POZ_ID], ARRAY[PERSONELID])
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
-- positive excess of this month (ARTIKLAR, of the same position) goes onto
-- that row. The agreed months are read once for the payment, what each
-- person was paid by one join, and one statement writes every person.
CREATE OR REPLACE PROCEDURE ZQS_PERSONEL_GECMISGUNLERI_EKLE(
    TABLO text,
    YARDIM_TIP integer,
    DOSYA_ID integer,
    HAK_ID integer,
    YIL integer,
    AY integer,
    BORDRO_KISI_IDLERI integer[],
    ARTIKLAR numeric[])
LANGUAGE plpgsql SET enable_nestloop = off SET jit = off AS $$
DECLARE
    miktar_alani text := PERSONEL_GUN_MIKTAR_ALANI(TABLO);
    aylar numeric[];
    gecmis numeric := 0;
    ilk integer;
    son integer;
BEGIN
    PERFORM BORDRO_KISI_LISTESI_TEKIL(BORDRO_KISI_IDLERI);
    SELECT min(k), max(k) INTO ilk, son FROM unnest(BORDRO_KISI_IDLERI) AS k;
    SELECT ARRAY[y.M1, y.M2, y.M3, y.M4, y.M5, y.M6, y.M7, y.M8, y.M9, y.M10, y.M11, y.M12] INTO aylar
    FROM DOSYA_SOSYAL_YARDIMLAR y
    WHERE y.DOSYA_ID = ZQS_PERSONEL_GECMISGUNLERI_EKLE.DOSYA_ID
      AND y.YARDIM_TIP = ZQS_PERSONEL_GECMISGUNLERI_EKLE.YARDIM_TIP
      AND y.YIL = ZQS_PERSONEL_GECMISGUNLERI_EKLE.YIL
    ORDER BY y.ID
    LIMIT 1;
    FOR i IN 1 .. least(AY - 1, 12) LOOP
        gecmis := gecmis + coalesce(aylar[i], 0);
    END LOOP;

    EXECUTE format($sql$
        WITH kisi AS (
            SELECT x.KISI, x.ARTIK
            FROM unnest($4::integer[], $5::numeric[]) AS x (KISI, ARTIK)
        ),
        odenen AS (
            SELECT t.BORDRO_KISI_ID AS KISI, coalesce(sum(t.%2$I), 0) AS TUTAR
            FROM %1$I t
            WHERE t.DOSYA_ID = $1 AND t.BORDRO_KISI_ID BETWEEN $8 AND $9 AND t.YIL = $3 AND t.AY < $6
            GROUP BY t.BORDRO_KISI_ID
        ),
        durum AS (
            SELECT k.KISI, k.ARTIK, coalesce(o.TUTAR, 0) = 0 AND $7 > 0 AS YENI
            FROM kisi k LEFT JOIN odenen o ON o.KISI = k.KISI
        ),
        eklenen AS (
            UPDATE %1$I t SET %2$I = coalesce(t.%2$I, 0) + d.ARTIK
            FROM durum d
            WHERE NOT d.YENI AND d.ARTIK > 0
              AND t.DOSYA_ID = $1 AND t.BORDRO_KISI_ID BETWEEN $8 AND $9 AND t.BORDRO_KISI_ID = d.KISI
              AND t.YIL = $3 AND t.AYSTR = ''
            RETURNING 1
        )
        INSERT INTO %1$I (DOSYA_ID, HAK_ID, YIL, AY, AYSTR, BORDRO_KISI_ID, EKSIK_GUN, SGK, FIILI, %2$I, MANUEL)
        SELECT $1, $2, $3, 0, '', d.KISI, 0, 0, 0, $7 + CASE WHEN d.ARTIK > 0 THEN d.ARTIK ELSE 0 END, 1
        FROM durum d
        WHERE d.YENI
        ON CONFLICT (DOSYA_ID, BORDRO_KISI_ID, YIL, AY) DO UPDATE
        SET HAK_ID = EXCLUDED.HAK_ID, %2$I = EXCLUDED.%2$I, MANUEL = 1
        $sql$, TABLO, miktar_alani)
    USING DOSYA_ID, HAK_ID, YIL, BORDRO_KISI_IDLERI, ARTIKLAR, AY, gecmis, ilk, son;
END;
$$;

-- One person of ZQS_PERSONEL_GECMISGUNLERI_EKLE.
CREATE OR REPLACE PROCEDURE ZQS_PERSONEL_GECMISGUNEKLE(
    TABLO text,
    YARDIM_TIP integer,
    DOSYA_ID integer,
    HAK_ID integer,
    BORDRO_KISI_ID integer,
    YIL integer,
    AY integer,
    ARTIK numeric)
LANGUAGE sql AS $$
    CALL ZQS_PERSONEL_GECMISGUNLERI_EKLE(TABLO, YARDIM_TIP, DOSYA_ID, HAK_ID, YIL, AY, ARRAY[BORDRO_KISI_ID],
                                         ARRAY[ARTIK])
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

-- Collects this payment's instalment on each person's current garnishment
-- order (with the net wage of the same position) and returns it per
-- position. The current order is the earliest one still open or closed by
-- this payment; what an earlier run of the same payment collected is taken
-- back from it first, so running the payroll again collects the same amount
-- again. The instalment follows the earliest order open after that and is
-- booked on the current one. One statement reads and writes every person.
CREATE OR REPLACE FUNCTION FN_BORDRO_ICRA_KESINTILERI(
    HAKID integer,
    HAK_BAS_TARIHI timestamp(3),
    HAK_BIT_TARIHI timestamp(3),
    BORDRO_KISI_IDLERI integer[],
    NET_UCRETLER numeric[])
RETURNS TABLE (SIRA bigint, BORDRO_KISI_ID integer, ICRATUTAR numeric)
LANGUAGE plpgsql VOLATILE SET enable_nestloop = off SET jit = off AS $$
#variable_conflict use_column
DECLARE
    aciklama varchar(50);
    ilk integer;
    son integer;
BEGIN
    PERFORM BORDRO_KISI_LISTESI_TEKIL(BORDRO_KISI_IDLERI);
    SELECT min(k), max(k) INTO ilk, son FROM unnest(BORDRO_KISI_IDLERI) AS k;
    SELECT left(concat(h.HAKEDIS_NO, '-',
                       (ARRAY['OCAK', 'ŞUBAT', 'MART', 'NİSAN', 'MAYIS', 'HAZİRAN', 'TEMMUZ', 'AĞUSTOS',
                              'EYLÜL', 'EKİM', 'KASIM', 'ARALIK'])[extract(month FROM HAK_BAS_TARIHI)::integer],
                       ' ', extract(year FROM HAK_BAS_TARIHI)::integer), 50)
    INTO aciklama
    FROM DOSYA_HAKEDIS h WHERE h.HAKEDIS_ID = FN_BORDRO_ICRA_KESINTILERI.HAKID;

    RETURN QUERY
    WITH kisi AS (
        SELECT x.KISI, x.NET, x.NO
        FROM unnest(BORDRO_KISI_IDLERI, NET_UCRETLER) WITH ORDINALITY AS x (KISI, NET, NO)
    ),
    emirler AS (
        SELECT k.* FROM BORDRO_ICRA_KESINTISI k WHERE k.BORDRO_KISI_ID BETWEEN ilk AND son
    ),
    guncel AS (
        SELECT DISTINCT ON (e.BORDRO_KISI_ID) e.BORDRO_KISI_ID AS KISI, e.ID, e.MEVCUT_KESILEN_TUTAR AS MEVCUT
        FROM emirler e
        WHERE coalesce(e.MEVCUT_KESILEN_TUTAR, 0) < coalesce(e.TOPLAM_KESINTI_TUTARI, 0)
           OR e.BITIS_TARIHI = HAK_BIT_TARIHI
        ORDER BY e.BORDRO_KISI_ID, e.BASLANGIC_TARIHI, e.ID
    ),
    -- What an earlier run of this payment collected on the current order,
    -- for the persons that run reached.
    geri AS (
        SELECT d.BORDRO_KISI_ID AS KISI, coalesce(sum(d.KESILENTUTAR) FILTER (WHERE d.ICRAID = g.ID), 0) AS TUTAR
        FROM BORDRO_ICRA_KESINTISI_DETAY d
        JOIN guncel g ON g.KISI = d.BORDRO_KISI_ID
        WHERE d.BORDRO_KISI_ID BETWEEN ilk AND son AND d.HAKID = FN_BORDRO_ICRA_KESINTILERI.HAKID
        GROUP BY d.BORDRO_KISI_ID
    ),
    -- The current order's collected amount once the earlier run is taken back.
    geri_alinan AS (
        SELECT g.KISI, g.ID,
               CASE WHEN r.KISI IS NOT NULL THEN coalesce(g.MEVCUT, 0) - r.TUTAR ELSE g.MEVCUT END AS MEVCUT
        FROM guncel g
        LEFT JOIN geri r ON r.KISI = g.KISI
    ),
    acik AS (
        SELECT DISTINCT ON (e.BORDRO_KISI_ID) e.BORDRO_KISI_ID AS KISI, e.KESINTI_YONTEMI, e.KESINTI_TUTARI,
               coalesce(e.TOPLAM_KESINTI_TUTARI, 0) - coalesce(CASE WHEN e.ID = r.ID THEN r.MEVCUT
                                                                    ELSE e.MEVCUT_KESILEN_TUTAR END, 0) AS KALAN
        FROM emirler e
        JOIN geri_alinan r ON r.KISI = e.BORDRO_KISI_ID
        WHERE coalesce(CASE WHEN e.ID = r.ID THEN r.MEVCUT ELSE e.MEVCUT_KESILEN_TUTAR END, 0)
              < coalesce(e.TOPLAM_KESINTI_TUTARI, 0)
        ORDER BY e.BORDRO_KISI_ID, e.BASLANGIC_TARIHI, e.ID
    ),
    tutarlar AS (
        SELECT k.NO, k.KISI, r.ID,
               CASE WHEN r.ID IS NOT NULL THEN coalesce(r.MEVCUT, 0) END AS MEVCUT,
               CASE WHEN r.ID IS NULL OR a.KISI IS NULL THEN 0
                    ELSE round(least(CASE WHEN a.KESINTI_YONTEMI = 1 THEN coalesce(a.KESINTI_TUTARI, 0)
                                          ELSE round(k.NET * coalesce(a.KESINTI_TUTARI, 0), 2) END,
                                     a.KALAN), 2) END AS TUTAR
        FROM kisi k
        LEFT JOIN geri_alinan r ON r.KISI = k.KISI
        LEFT JOIN acik a ON a.KISI = k.KISI
    ),
    silinen AS (
        DELETE FROM BORDRO_ICRA_KESINTISI_DETAY d
        USING tutarlar t
        WHERE t.ID IS NOT NULL AND d.BORDRO_KISI_ID BETWEEN ilk AND son AND d.BORDRO_KISI_ID = t.KISI
          AND d.HAKID = FN_BORDRO_ICRA_KESINTILERI.HAKID
        RETURNING 1
    ),
    emir_yazilan AS (
        UPDATE BORDRO_ICRA_KESINTISI e
        SET MEVCUT_KESILEN_TUTAR = t.MEVCUT + t.TUTAR,
            BITIS_TARIHI = CASE WHEN e.TOPLAM_KESINTI_TUTARI = (t.MEVCUT + t.TUTAR)::numeric(24,8)
                                THEN HAK_BIT_TARIHI ELSE e.BITIS_TARIHI END
        FROM tutarlar t
        WHERE e.BORDRO_KISI_ID BETWEEN ilk AND son AND e.ID = t.ID
        RETURNING 1
    ),
    detay_yazilan AS (
        INSERT INTO BORDRO_ICRA_KESINTISI_DETAY (ICRAID, BORDRO_KISI_ID, HAKID, HAKACIKLAMA, KESILENTUTAR, KESILENTARIH)
        SELECT t.ID, t.KISI, FN_BORDRO_ICRA_KESINTILERI.HAKID, aciklama, t.TUTAR, HAK_BIT_TARIHI::date
        FROM tutarlar t
        WHERE t.ID IS NOT NULL
        RETURNING 1
    )
    SELECT t.NO, t.KISI, t.TUTAR FROM tutarlar t ORDER BY t.NO;
END;
$$;

-- One person of FN_BORDRO_ICRA_KESINTILERI; the amount is left in the
-- caller's temporary table TEMP_ICRATUTAR.
CREATE OR REPLACE PROCEDURE ZQS_BORDRO_ICRA_KESINTISI_2019(
    NET_UCRET numeric(24,8),
    BORDRO_KISI_ID integer,
    HAKID integer,
    HAK_BAS_TARIHI timestamp(3),
    HAK_BIT_TARIHI timestamp(3))
LANGUAGE plpgsql AS $$
BEGIN
    DELETE FROM TEMP_ICRATUTAR;
    INSERT INTO TEMP_ICRATUTAR (ICRATUTAR)
    SELECT i.ICRATUTAR
    FROM FN_BORDRO_ICRA_KESINTILERI(HAKID, HAK_BAS_TARIHI, HAK_BIT_TARIHI, ARRAY[BORDRO_KISI_ID],
                                    ARRAY[NET_UCRET::numeric]) i;
END;
$$;

-- Number of days carrying the code on each person's timesheet row of the
-- item of the same position. Each code written on the rows is folded once.
CREATE OR REPLACE FUNCTION FN_PUANTAJ_KOD_SAYILARI(
    HAKEDIS_ID integer,
    MESAI_TUR varchar(8),
    DOSYA_POZ_IDLERI integer[],
    BORDRO_KISI_IDLERI integer[])
RETURNS TABLE (SIRA bigint, BORDRO_KISI_ID integer, SAYI double precision)
LANGUAGE plpgsql STABLE SET enable_nestloop = off SET jit = off AS $$
#variable_conflict use_column
DECLARE
    ilk integer;
    son integer;
BEGIN
    SELECT min(k), max(k) INTO ilk, son FROM unnest(BORDRO_KISI_IDLERI) AS k;
    RETURN QUERY
    WITH satir AS (
        SELECT DISTINCT ON (p.BORDRO_KISI_ID, p.DOSYA_POZ_ID) p.BORDRO_KISI_ID AS KISI, p.DOSYA_POZ_ID AS POZ,
               ARRAY[p.G_1, p.G_2, p.G_3, p.G_4, p.G_5, p.G_6, p.G_7, p.G_8, p.G_9, p.G_10,
                     p.G_11, p.G_12, p.G_13, p.G_14, p.G_15, p.G_16, p.G_17, p.G_18, p.G_19,
                     p.G_20, p.G_21, p.G_22, p.G_23, p.G_24, p.G_25, p.G_26, p.G_27, p.G_28,
                     p.G_29, p.G_30, p.G_31] AS GUNLER
        FROM PUANTAJ_1 p
        WHERE p.HAKEDIS_ID = FN_PUANTAJ_KOD_SAYILARI.HAKEDIS_ID AND p.BORDRO_KISI_ID BETWEEN ilk AND son
        ORDER BY p.BORDRO_KISI_ID, p.DOSYA_POZ_ID, p.ID
    ),
    hucre AS (
        SELECT s.KISI, s.POZ, g.KOD
        FROM satir s CROSS JOIN LATERAL unnest(s.GUNLER) AS g (KOD)
        WHERE g.KOD IS NOT NULL
    ),
    sayilan AS (
        SELECT r.KOD
        FROM (SELECT DISTINCT h.KOD FROM hucre h) r
        WHERE upper(btrim(r.KOD) COLLATE "tr-TR-x-icu") = upper(btrim(MESAI_TUR) COLLATE "tr-TR-x-icu")
    ),
    sayilar AS (
        SELECT h.KISI, h.POZ, count(*) AS SAYI
        FROM hucre h
        WHERE h.KOD IN (SELECT r.KOD FROM sayilan r)
        GROUP BY h.KISI, h.POZ
    )
    SELECT x.NO, x.KISI, coalesce(s.SAYI, 0)::double precision
    FROM unnest(DOSYA_POZ_IDLERI, BORDRO_KISI_IDLERI) WITH ORDINALITY AS x (POZ, KISI, NO)
    LEFT JOIN sayilar s ON s.KISI = x.KISI AND s.POZ = x.POZ;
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
    TOPLAM_MESAI := (SELECT s.SAYI FROM FN_PUANTAJ_KOD_SAYILARI(HAKEDIS_ID, MESAI_TUR, ARRAY[DOSYA_POZ_ID],
                                                                 ARRAY[BORDRO_KISI_ID]) s);
END;
$$;

-- Stores the number of each person's days carrying a union-leave code in
-- the named counter of the month; only the eight counter columns are
-- accepted. Positions without a person are passed over; a person given
-- twice keeps the count of the last position. One statement writes every
-- person.
CREATE OR REPLACE PROCEDURE ZQS_TISIZINLERI_OZLUKYAZ(
    HAK_ID integer,
    YIL integer,
    AY integer,
    MESAITUR varchar(20),
    FIELDNAME varchar(25),
    DOSYA_POZ_IDLERI integer[],
    BORDRO_KISI_IDLERI integer[])
LANGUAGE plpgsql SET enable_nestloop = off SET jit = off AS $$
DECLARE
    alan text := lower(btrim(FIELDNAME) COLLATE "C");
    ilk integer;
    son integer;
BEGIN
    IF NOT EXISTS (SELECT 1 FROM unnest(BORDRO_KISI_IDLERI) AS k WHERE coalesce(k, 0) <> 0) THEN
        RETURN;
    END IF;
    IF alan IS NULL OR alan NOT IN ('dogum', 'rapor', 'yillikizin', 'olum_escocuk', 'olum_annebabakardes',
                                    'olum_kayinpedervalide', 'evlilik', 'tabiiafet') THEN
        RAISE EXCEPTION 'Bilinmeyen izin sayacı: %', FIELDNAME;
    END IF;
    SELECT min(k), max(k) INTO ilk, son FROM unnest(BORDRO_KISI_IDLERI) AS k;
    EXECUTE format($sql$
        WITH sayilar AS (
            SELECT DISTINCT ON (s.BORDRO_KISI_ID) s.BORDRO_KISI_ID AS KISI, s.SAYI::integer AS SAYI
            FROM FN_PUANTAJ_KOD_SAYILARI($1, $4, $5, $6) s
            WHERE coalesce(s.BORDRO_KISI_ID, 0) <> 0
            ORDER BY s.BORDRO_KISI_ID, s.SIRA DESC
        ),
        guncellenen AS (
            UPDATE BORDRO_KISI_TIS_IZINLERI t SET %1$I = s.SAYI
            FROM sayilar s
            WHERE t.BORDRO_KISI_ID BETWEEN $7 AND $8 AND t.BORDRO_KISI_ID = s.KISI AND t.YIL = $2 AND t.AY = $3
            RETURNING t.BORDRO_KISI_ID
        )
        INSERT INTO BORDRO_KISI_TIS_IZINLERI (BORDRO_KISI_ID, YIL, AY, %1$I)
        SELECT s.KISI, $2, $3, s.SAYI
        FROM sayilar s
        WHERE NOT EXISTS (SELECT 1 FROM BORDRO_KISI_TIS_IZINLERI t
                          WHERE t.BORDRO_KISI_ID BETWEEN $7 AND $8 AND t.BORDRO_KISI_ID = s.KISI
                            AND t.YIL = $2 AND t.AY = $3)
        $sql$, alan)
    USING HAK_ID, YIL, AY, coalesce(MESAITUR, ''), DOSYA_POZ_IDLERI, BORDRO_KISI_IDLERI, ilk, son;
END;
$$;

-- One person of ZQS_TISIZINLERI_OZLUKYAZ.
CREATE OR REPLACE PROCEDURE ZQS_TISIZINLERI_OZLUKYAZ_DETAY(
    DOSYA_POZ_ID integer,
    HAK_ID integer,
    BORDRO_KISI_ID integer,
    YIL integer,
    AY integer,
    MESAITUR varchar(20),
    FIELDNAME varchar(25))
LANGUAGE sql AS $$
    CALL ZQS_TISIZINLERI_OZLUKYAZ(HAK_ID, YIL, AY, MESAITUR, FIELDNAME, ARRAY[DOSYA_POZ_ID], ARRAY[BORDRO_KISI_ID])
$$;

-- Days of a leave group that each person spent in the service year starting
-- at the date of the same position; NULL when there are none. A day counts
-- once per payment, item and code, as in KULLANILANMESAILER; the persons'
-- sheet rows are unfolded directly and the group's codes folded once, so no
-- code is compared pair by pair.
CREATE OR REPLACE FUNCTION FN_GET_MESAI_SAYILARI(TUR integer, TARIHLER timestamp(3)[], BORDRO_KISI_IDLERI integer[])
RETURNS TABLE (SIRA bigint, BORDRO_KISI_ID integer, SAYI integer)
LANGUAGE plpgsql STABLE SET jit = off AS $$
#variable_conflict use_column
DECLARE
    ilk integer;
    son integer;
BEGIN
    SELECT min(k), max(k) INTO ilk, son FROM unnest(BORDRO_KISI_IDLERI) AS k;
    RETURN QUERY
    WITH kisi AS (
        SELECT x.TARIH, x.KISI, x.NO
        FROM unnest(TARIHLER, BORDRO_KISI_IDLERI) WITH ORDINALITY AS x (TARIH, KISI, NO)
    ),
    kodlar AS (
        SELECT DISTINCT upper(btrim(m.KOD) COLLATE "tr-TR-x-icu") AS KOD
        FROM MESAI_TUR m
        WHERE CASE
            WHEN FN_GET_MESAI_SAYILARI.TUR IN (1, 2, 4) THEN m.MESAI_GRUP_ID = FN_GET_MESAI_SAYILARI.TUR
            WHEN FN_GET_MESAI_SAYILARI.TUR = 3 THEN m.MESAI_GRUP_ID = 3 AND m.JEVID IS DISTINCT FROM 9
                                                    AND m.JEVID IS DISTINCT FROM 10
            WHEN FN_GET_MESAI_SAYILARI.TUR = 5 THEN m.MESAI_GRUP_ID = 5 AND m.JEVID IS DISTINCT FROM 15
            WHEN FN_GET_MESAI_SAYILARI.TUR = 6 THEN m.MESAI_GRUP_ID IN (6, 8, 9) AND m.JEVID IS DISTINCT FROM 2
                                                    AND m.JEVID IS DISTINCT FROM 12
            WHEN FN_GET_MESAI_SAYILARI.TUR = 7 THEN m.JEVID = 12
            ELSE false END
    ),
    gunler AS (
        SELECT k.NO, p.HAKEDIS_ID, p.DOSYA_POZ_ID, g.GUN, g.MESAI_TUR
        FROM kisi k
        JOIN PUANTAJ_1 p ON p.BORDRO_KISI_ID = k.KISI AND p.BORDRO_KISI_ID BETWEEN ilk AND son
        JOIN DOSYA_HAKEDIS h ON h.HAKEDIS_ID = p.HAKEDIS_ID
                            AND h.BAS_TARIHI >= k.TARIH AND h.BAS_TARIHI < k.TARIH + interval '1 year'
        CROSS JOIN LATERAL unnest(ARRAY[p.G_1, p.G_2, p.G_3, p.G_4, p.G_5, p.G_6, p.G_7, p.G_8,
                                        p.G_9, p.G_10, p.G_11, p.G_12, p.G_13, p.G_14, p.G_15, p.G_16,
                                        p.G_17, p.G_18, p.G_19, p.G_20, p.G_21, p.G_22, p.G_23, p.G_24,
                                        p.G_25, p.G_26, p.G_27, p.G_28, p.G_29, p.G_30, p.G_31])
             WITH ORDINALITY AS g (MESAI_TUR, GUN)
        WHERE g.MESAI_TUR IS NOT NULL
    ),
    -- Each code written on the days is folded once; only the days of the
    -- group's codes are made distinct.
    sayilan AS (
        SELECT r.MESAI_TUR
        FROM (SELECT DISTINCT d.MESAI_TUR FROM gunler d) r
        WHERE upper(btrim(r.MESAI_TUR) COLLATE "tr-TR-x-icu") IN (SELECT c.KOD FROM kodlar c)
    ),
    sayilar AS (
        SELECT t.NO, count(*)::integer AS SAYI
        FROM (SELECT DISTINCT d.NO, d.HAKEDIS_ID, d.DOSYA_POZ_ID, d.GUN, d.MESAI_TUR
              FROM gunler d
              WHERE d.MESAI_TUR IN (SELECT r.MESAI_TUR FROM sayilan r)) t
        GROUP BY t.NO
    )
    SELECT k.NO, k.KISI, s.SAYI
    FROM kisi k LEFT JOIN sayilar s ON s.NO = k.NO;
END;
$$;

-- One person of FN_GET_MESAI_SAYILARI.
CREATE OR REPLACE FUNCTION FN_GET_MESAI_SAYI(TUR integer, TARIH timestamp(3), BORDRO_KISI_ID integer)
RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT s.SAYI FROM FN_GET_MESAI_SAYILARI(TUR, ARRAY[TARIH], ARRAY[BORDRO_KISI_ID]) s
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
