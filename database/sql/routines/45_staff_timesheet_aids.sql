-- The agreement's yearly extra payment ("tediye") and bonus ("ikramiye") as
-- the staff timesheet computes them: one person's instalment for a payment,
-- and the month's day counts the close records. Both are built the same way
-- on their own tables; the pair is chosen by name from a fixed list.

-- Where each side keeps its figures.
CREATE OR REPLACE FUNCTION PERSONEL_YARDIM_TANIMI(
    TABLO text,
    OUT YARDIM_TIP integer,
    OUT MIKTAR_ALANI text,
    OUT YONTEM_ALANI text,
    OUT ONDALIK_ADI text)
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    CASE TABLO
        WHEN 'personel_tediye' THEN
            YARDIM_TIP := 26; MIKTAR_ALANI := 'tediye_miktar';
            YONTEM_ALANI := 'tediye_yontem'; ONDALIK_ADI := 'DECIMALTEDIYE';
        WHEN 'personel_ikramiye' THEN
            YARDIM_TIP := 21; MIKTAR_ALANI := 'ikramiye_miktar';
            YONTEM_ALANI := 'ikramiye_yontem'; ONDALIK_ADI := 'DECIMALIKRAMIYE';
        ELSE RAISE EXCEPTION 'Bilinmeyen tablo: %', TABLO;
    END CASE;
END;
$$;

-- One person's instalment for a payment (file F, payment P ending on E,
-- person K) by the person's method on the sheet: 1 the month's instalment in
-- full, 2 the year's total prorated by the missing days recorded so far less
-- what was paid before and what is due later, 3 the year's total prorated by
-- the days worked since the first instalment month, 4 nothing. A person who
-- left within the payment in a month without instalment gets the year's
-- first instalment.
CREATE OR REPLACE FUNCTION FN_PERSONEL_YARDIM_MIKTAR(
    TABLO text, F integer, P integer, E timestamp, K integer)
RETURNS numeric(24,8)
LANGUAGE plpgsql STABLE AS $$
DECLARE
    tanim record;
    sene integer := extract(year FROM E);
    ay_no integer := extract(month FROM E);
    yontem integer;
    ondalik integer;
    m numeric[];
    toplam numeric := 0;
    bu_ay numeric;
    ilk integer := 0;
    odenen numeric;
    onceki numeric := 0;
    vadesi_gelmemis numeric := 0;
    ayrildi boolean;
    tek numeric := 0;
    gun numeric;
    sonuc numeric;
BEGIN
    SELECT * INTO tanim FROM PERSONEL_YARDIM_TANIMI(TABLO);
    EXECUTE format('SELECT %I FROM PUANTAJ_1 WHERE HAKEDIS_ID = $1 AND BORDRO_KISI_ID = $2 '
                   'ORDER BY ID LIMIT 1', tanim.YONTEM_ALANI)
        INTO yontem USING P, K;
    yontem := coalesce(yontem, 2);
    SELECT z.VALINT2 INTO ondalik FROM ZVARGENEL z
    WHERE z.DEGADI = tanim.ONDALIK_ADI AND z.PROJEID = F ORDER BY z.DEGID LIMIT 1;
    ondalik := coalesce(ondalik, 2);

    SELECT ARRAY[y.M1, y.M2, y.M3, y.M4, y.M5, y.M6, y.M7, y.M8, y.M9, y.M10, y.M11, y.M12] INTO m
    FROM DOSYA_SOSYAL_YARDIMLAR y
    WHERE y.DOSYA_ID = F AND y.YARDIM_TIP = tanim.YARDIM_TIP AND y.YIL = sene
    ORDER BY y.ID LIMIT 1;
    m := coalesce(m, array_fill(NULL::numeric, ARRAY[12]));
    FOR j IN 1 .. 12 LOOP
        m[j] := coalesce(m[j], 0);
        toplam := toplam + m[j];
        IF j < ay_no THEN
            onceki := onceki + m[j];
            IF ilk = 0 AND j <= 11 AND m[j] > 0 THEN
                ilk := j;
            END IF;
        ELSIF j > ay_no THEN
            vadesi_gelmemis := vadesi_gelmemis + m[j];
        END IF;
    END LOOP;
    bu_ay := m[ay_no];

    EXECUTE format('SELECT coalesce(sum(%I), 0) FROM %I WHERE DOSYA_ID = $1 AND BORDRO_KISI_ID = $2 '
                   'AND YIL = $3 AND AY < $4', tanim.MIKTAR_ALANI, TABLO)
        INTO odenen USING F, K, sene, ay_no;
    IF odenen = 0 AND onceki > 0 THEN
        odenen := onceki;
    END IF;

    SELECT EXISTS (SELECT 1 FROM BORDRO_KISI_ISE_GIRIS_CIKIS g, DOSYA_HAKEDIS h
                   WHERE h.HAKEDIS_ID = P AND g.BORDRO_KISI_ID = K
                     AND g.ISTENAYRILMATARIHI BETWEEN h.BAS_TARIHI AND E)
        INTO ayrildi;
    IF ayrildi AND bu_ay = 0 THEN
        SELECT coalesce((SELECT x FROM unnest(m) WITH ORDINALITY AS u (x, n) WHERE x > 0 ORDER BY n LIMIT 1), 0)
            INTO tek;
    END IF;

    CASE yontem
        WHEN 1 THEN
            sonuc := CASE WHEN ayrildi AND bu_ay = 0 THEN tek ELSE bu_ay END;
        WHEN 2 THEN
            EXECUTE format('SELECT coalesce(sum(EKSIK_GUN), 0) FROM %I WHERE DOSYA_ID = $1 '
                           'AND BORDRO_KISI_ID = $2 AND YIL = $3 AND AY <= $4', TABLO)
                INTO gun USING F, K, sene, ay_no;
            sonuc := round((365 - gun) * toplam / 365 + tek - odenen - vadesi_gelmemis, ondalik);
        WHEN 3 THEN
            EXECUTE format('SELECT coalesce(sum(SGK), 0) FROM %I WHERE DOSYA_ID = $1 '
                           'AND BORDRO_KISI_ID = $2 AND YIL = $3 AND AY > $4 AND AY <= $5', TABLO)
                INTO gun USING F, K, sene, ilk, ay_no;
            sonuc := round(gun * toplam / 365, ondalik);
        ELSE
            sonuc := 0;
    END CASE;
    RETURN CAST(CASE WHEN sonuc IS NULL OR sonuc < 0 THEN 0 ELSE sonuc END AS numeric(24,8));
END;
$$;

CREATE OR REPLACE FUNCTION FN_TEDIYEMIKTAR(
    DOSYA_ID integer, HAKEDIS_ID integer, BIT_TARIHI timestamp, BORDRO_KISI_ID integer)
RETURNS numeric(24,8)
LANGUAGE sql STABLE AS $$
    SELECT FN_PERSONEL_YARDIM_MIKTAR('personel_tediye', DOSYA_ID, HAKEDIS_ID, BIT_TARIHI, BORDRO_KISI_ID)
$$;

CREATE OR REPLACE FUNCTION FN_IKRAMIYEMIKTAR(
    DOSYA_ID integer, HAKEDIS_ID integer, BIT_TARIHI timestamp, BORDRO_KISI_ID integer)
RETURNS numeric(24,8)
LANGUAGE sql STABLE AS $$
    SELECT FN_PERSONEL_YARDIM_MIKTAR('personel_ikramiye', DOSYA_ID, HAKEDIS_ID, BIT_TARIHI, BORDRO_KISI_ID)
$$;

-- The month's day counts of the persons on one item's sheet (every person
-- for 0, else the one given), written by the set form of the payroll. With
-- TAZELE the months edited by hand are written too. A function, so that the
-- program can hand it bound values (a CALL cannot be prepared).
CREATE OR REPLACE FUNCTION PERSONEL_PURSANTAJ_YAZ(
    TABLO text, DOSYA_POZ_ID integer, HAK_ID integer, YIL integer, AY integer, TAZELE integer,
    PERSONELID integer)
RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    dosya integer;
    kisiler integer[];
BEGIN
    PERFORM PERSONEL_YARDIM_TANIMI(TABLO);
    SELECT h.DOSYA_ID INTO dosya FROM DOSYA_HAKEDIS h WHERE h.HAKEDIS_ID = HAK_ID;
    SELECT array_agg(DISTINCT p.BORDRO_KISI_ID) INTO kisiler
    FROM PUANTAJ_1 p
    WHERE p.HAKEDIS_ID = PERSONEL_PURSANTAJ_YAZ.HAK_ID
      AND p.DOSYA_POZ_ID = PERSONEL_PURSANTAJ_YAZ.DOSYA_POZ_ID
      AND p.BORDRO_KISI_ID > 0
      AND (coalesce(PERSONELID, 0) = 0 OR p.BORDRO_KISI_ID = PERSONELID);
    IF dosya IS NULL OR kisiler IS NULL THEN
        RETURN;
    END IF;
    IF coalesce(TAZELE, 0) = 1 THEN
        EXECUTE format('UPDATE %I SET MANUEL = 0 WHERE DOSYA_ID = $1 AND YIL = $2 AND AY = $3 '
                       'AND BORDRO_KISI_ID = ANY ($4)', TABLO)
            USING dosya, YIL, AY, kisiler;
    END IF;
    CALL ZQS_PERSONEL_GUNLERI_YAZ(TABLO, dosya, HAK_ID, YIL, AY,
                                  array_fill(DOSYA_POZ_ID, ARRAY[cardinality(kisiler)]), kisiler);
END;
$$;

CREATE OR REPLACE PROCEDURE ZQS_PERSONEL_TEDIYE_PURSANTAJ(
    DOSYA_POZ_ID integer, HAK_ID integer, YIL integer, AY integer, TAZELE integer, PERSONELID integer)
LANGUAGE sql AS $$
    SELECT PERSONEL_PURSANTAJ_YAZ('personel_tediye', DOSYA_POZ_ID, HAK_ID, YIL, AY, TAZELE, PERSONELID)
$$;

CREATE OR REPLACE PROCEDURE ZQS_PERSONEL_IKRAMIYE_PURSANTAJ(
    DOSYA_POZ_ID integer, HAK_ID integer, YIL integer, AY integer, TAZELE integer, PERSONELID integer)
LANGUAGE sql AS $$
    SELECT PERSONEL_PURSANTAJ_YAZ('personel_ikramiye', DOSYA_POZ_ID, HAK_ID, YIL, AY, TAZELE, PERSONELID)
$$;

-- The extra-pay raise of a person for a payment (start and end) on an item
-- of the unit: the first of the person's periods that overlaps the payment
-- and pays anything, per month on a monthly item ("Ay"), else per day. An
-- amount per month or per day is turned into the other by 30 days; a
-- percentage is of the raised gross wage. A percentage per day is refused
-- where periods are entered and pays nothing here.
CREATE OR REPLACE FUNCTION FN_EKUCRET_ZAMMI(
    BORDRO_KISI_ID integer, BAS_TARIHI timestamp, BIT_TARIHI timestamp, BIRIM varchar,
    BRUT_UCRET numeric)
RETURNS numeric(24,8)
LANGUAGE sql STABLE AS $$
    SELECT CAST(coalesce((
        SELECT CASE
                   WHEN z.YONTEM = 2 AND z.BIRIM = 1 THEN round(coalesce(BRUT_UCRET, 0) * z.MIKTAR / 100, 2)
                   WHEN z.YONTEM <> 1 THEN 0
                   WHEN z.BIRIM = 1 THEN CASE WHEN FN_EKUCRET_ZAMMI.BIRIM = 'Ay' THEN z.MIKTAR
                                              ELSE round(z.MIKTAR / 30, 2) END
                   WHEN z.BIRIM = 2 THEN CASE WHEN FN_EKUCRET_ZAMMI.BIRIM = 'Ay' THEN round(z.MIKTAR * 30, 2)
                                              ELSE z.MIKTAR END
                   ELSE 0
               END
        FROM EKUCRETZAMMI z
        WHERE z.BORDRO_KISI_ID = FN_EKUCRET_ZAMMI.BORDRO_KISI_ID
          AND z.BAS_TARIH <= FN_EKUCRET_ZAMMI.BIT_TARIHI AND z.BIT_TARIH >= FN_EKUCRET_ZAMMI.BAS_TARIHI
          AND z.MIKTAR > 0
        ORDER BY z.ID
        LIMIT 1), 0) AS numeric(24,8))
$$;
