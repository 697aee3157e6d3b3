-- The aids and wage raises of a collective labour agreement for one person
-- and month. An aid is paid only when the file has agreement rights, the
-- person is a union member and the file grants that aid; otherwise every
-- amount is 0. Where several agreement rows of a file would serve, the one
-- entered last counts.

-- The amount of an aid type in the month of a date: month columns of the
-- year's row for most aids, one amount for the event-bound aids (11 to 16)
-- and, outside labour contracts, for the religious-holiday bonus, which is
-- paid in the month that holds the eve of the Ramadan feast, else of the
-- Feast of Sacrifice. EK_TIP chooses the death (16), education (5) and bonus
-- (21) sub-type.
CREATE OR REPLACE FUNCTION FN_BORDRO_DOSYA_SOSYAL_YARDIMLAR(
    TEMIN_TURU smallint,
    TIS_VAR smallint,
    FLG smallint,
    SENDIKA_ID integer,
    DOSYA_ID integer,
    HAK_TARIH timestamp(3),
    YARDIM_TIP smallint,
    EK_TIP smallint)
RETURNS numeric(24,8)
LANGUAGE plpgsql STABLE AS $$
DECLARE
    dosya integer := DOSYA_ID;
    tip smallint := YARDIM_TIP;
    alt_tip smallint := EK_TIP;
    hesap_yili integer := extract(year FROM HAK_TARIH);
    hesap_ayi integer := extract(month FROM HAK_TARIH);
    hizmet boolean := TEMIN_TURU = 3;
    satir record;
    tutar numeric(24,8);
BEGIN
    IF NOT (TIS_VAR = 1 AND FLG = 1 AND SENDIKA_ID > 0) THEN
        RETURN 0;
    END IF;

    IF tip = 10 AND hizmet THEN
        SELECT sum((ARRAY[y.M1, y.M2, y.M3, y.M4, y.M5, y.M6, y.M7, y.M8, y.M9, y.M10, y.M11, y.M12])[hesap_ayi])
        INTO tutar
        FROM DOSYA_SOSYAL_YARDIMLAR y
        WHERE y.DOSYA_ID = dosya AND y.YIL = hesap_yili AND y.YARDIM_TIP = 10;
        RETURN coalesce(tutar, 0);
    END IF;

    SELECT (ARRAY[y.M1, y.M2, y.M3, y.M4, y.M5, y.M6, y.M7, y.M8, y.M9, y.M10, y.M11, y.M12])[hesap_ayi] AS AYLIK,
           y.TUTAR, y.RAMAZAN, y.KURBAN
    INTO satir
    FROM DOSYA_SOSYAL_YARDIMLAR y
    WHERE y.DOSYA_ID = dosya AND y.YIL = hesap_yili AND y.YARDIM_TIP = tip
      AND (tip <> 16 OR y.OLUM_TIP = alt_tip)
      AND (tip <> 5 OR y.OGRENIM_TIP = alt_tip)
      AND (tip <> 21 OR y.IKRAMIYE_TIP = alt_tip)
    ORDER BY y.ID DESC LIMIT 1;

    IF tip = 10 THEN
        -- The shipped holidays read "Ramazan Bayramı Arefesi (Yarım Gün)":
        -- the eve is found without regard to case, folded the Turkish way.
        IF EXISTS (SELECT 1 FROM TATIL_GUN t
                   WHERE t.YIL = hesap_yili AND extract(month FROM t.TARIH) = hesap_ayi
                     AND upper(t.ACIKLAMA COLLATE "tr-TR-x-icu") LIKE '%RAMAZAN BAYRAMI AREFESİ%') THEN
            tutar := satir.RAMAZAN;
        ELSIF EXISTS (SELECT 1 FROM TATIL_GUN t
                      WHERE t.YIL = hesap_yili AND extract(month FROM t.TARIH) = hesap_ayi
                        AND upper(t.ACIKLAMA COLLATE "tr-TR-x-icu") LIKE '%KURBAN BAYRAMI AREFESİ%') THEN
            tutar := satir.KURBAN;
        END IF;
    ELSIF tip BETWEEN 11 AND 16 THEN
        tutar := satir.TUTAR;
    ELSE
        tutar := satir.AYLIK;
    END IF;
    RETURN coalesce(tutar, 0);
END;
$$;

-- The education aid of all the person's children that receive it, each by
-- the aid of the child's school level.
CREATE OR REPLACE FUNCTION FN_BORDRO_SY_OGRENIM(
    TEMIN_TURU smallint,
    TIS_VAR smallint,
    FLG smallint,
    SENDIKA_ID integer,
    DOSYA_ID integer,
    HAK_TARIH timestamp(3),
    BORDRO_KISI_ID integer)
RETURNS numeric(24,8)
LANGUAGE sql STABLE AS $$
    SELECT coalesce(sum(FN_BORDRO_DOSYA_SOSYAL_YARDIMLAR(
               FN_BORDRO_SY_OGRENIM.TEMIN_TURU, FN_BORDRO_SY_OGRENIM.TIS_VAR, FN_BORDRO_SY_OGRENIM.FLG,
               FN_BORDRO_SY_OGRENIM.SENDIKA_ID, FN_BORDRO_SY_OGRENIM.DOSYA_ID, FN_BORDRO_SY_OGRENIM.HAK_TARIH,
               5::smallint, c.EGITIM_DURUMU)), 0)
    FROM BORDRO_KISI_COCUK c
    WHERE c.BORDRO_KISI_ID = FN_BORDRO_SY_OGRENIM.BORDRO_KISI_ID
      AND c.OGRENIMYARDIMI = 1
      AND c.EGITIM_DURUMU IN (1, 2, 3, 4, 6);
$$;

-- The agreed raise on one price (BEDEL, at the agreed rate) and on another
-- (BEDEL2, at the legal base rate plus the agreed one), from the file's row of
-- the aid type in force at the date.
CREATE OR REPLACE FUNCTION FN_GET_BORDRO_SY_FM_ZAM_2019(
    TIS_VAR smallint,
    FLG smallint,
    SENDIKA_ID integer,
    DOSYA_ID integer,
    HAK_TARIH timestamp(3),
    BEDEL numeric(24,8),
    BEDEL2 numeric(24,8),
    YARDIM_TIP smallint)
RETURNS numeric(24,8)
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN FN_GET_BORDRO_SY_FM_ZAM_2019.TIS_VAR = 1 AND FN_GET_BORDRO_SY_FM_ZAM_2019.FLG = 1
                     AND FN_GET_BORDRO_SY_FM_ZAM_2019.SENDIKA_ID > 0
                THEN coalesce(round(FN_GET_BORDRO_SY_FM_ZAM_2019.BEDEL / 100 * coalesce(r.o, 0), 2)
                              + round(FN_GET_BORDRO_SY_FM_ZAM_2019.BEDEL2 / 100 * coalesce(r.t, 0), 2), 0)
                ELSE 0 END
    FROM (SELECT 1) one
    LEFT JOIN LATERAL (
        SELECT coalesce(y.ORAN, 0) AS o, coalesce(y.DEFAULT_ORAN, 0) + coalesce(y.ORAN, 0) AS t
        FROM DOSYA_SOSYAL_YARDIMLAR y
        WHERE y.DOSYA_ID = FN_GET_BORDRO_SY_FM_ZAM_2019.DOSYA_ID
          AND y.YARDIM_TIP = FN_GET_BORDRO_SY_FM_ZAM_2019.YARDIM_TIP
          AND FN_GET_BORDRO_SY_FM_ZAM_2019.HAK_TARIH BETWEEN y.BAS_TARIH AND y.BIT_TARIH
        ORDER BY y.ID DESC LIMIT 1) r ON true;
$$;

-- Child aid of a person, written as one row of the caller's TEMP_UCRET_ZAM:
-- BILGI0 the aid, BILGI1 its part exempt from premiums, BILGI2 its part
-- exempt from income tax. The agreement's number of children is filled with
-- the children of the highest aid first; a child of 72 months or less takes
-- the small-child amount. Only the first children up to the legal count are
-- exempt from premiums, each up to a share of the gross minimum wage. A date
-- before the first legal exemption row has no exemption of that kind. Of the file's child
-- aid rows the one in force at the date counts, else the one of its year,
-- else the latest; without any the person gets no child aid. Children of
-- equal aid are taken in the order they were entered.
CREATE OR REPLACE PROCEDURE ZQS_BORDRO_SY_COCUK(
    TEMIN_TURU smallint,
    TIS_VAR smallint,
    FLG smallint,
    SENDIKA_ID integer,
    DOSYA_ID integer,
    HAK_TARIH timestamp(3),
    BORDRO_KISI_ID integer,
    BRUT_ASGARI_UCRET numeric(24,8))
LANGUAGE plpgsql AS $$
DECLARE
    hesap_tarihi timestamp(3) := HAK_TARIH;
    kisi integer := BORDRO_KISI_ID;
    yardim record;
    sgk record;
    gv record;
    cocuk_yardimi numeric(24,8);
    prim_istisnasi numeric(24,8);
    gv_istisnasi numeric(24,8);
BEGIN
    DELETE FROM TEMP_UCRET_ZAM;
    IF NOT (TIS_VAR = 1 AND FLG = 1 AND SENDIKA_ID > 0) THEN
        INSERT INTO TEMP_UCRET_ZAM (BILGI0, BILGI1, BILGI2) VALUES (0, 0, 0);
        RETURN;
    END IF;

    SELECT y.COCUK_SAYISI, y.COCUK_TUTARI, y.COCUK_TUTARI_2, y.COCUK_TUTARI_3, y.COCUK_TUTARI_4
    INTO yardim
    FROM DOSYA_SOSYAL_YARDIMLAR y
    WHERE y.DOSYA_ID = ZQS_BORDRO_SY_COCUK.DOSYA_ID AND y.YARDIM_TIP = 1
    ORDER BY (hesap_tarihi BETWEEN y.BAS_TARIH AND y.BIT_TARIH) DESC NULLS LAST,
             (y.YIL = extract(year FROM hesap_tarihi)) DESC NULLS LAST,
             y.ID DESC
    LIMIT 1;

    SELECT s.ORAN, s.COCUK_SAYISI INTO sgk
    FROM SGK_COCUK_YARDIMI_ISTISNASI s
    WHERE s.TARIH <= hesap_tarihi ORDER BY s.TARIH DESC, s.ID DESC LIMIT 1;

    SELECT g.KUCUK_COCUK_TUTAR, g.BUYUK_COCUK_TUTAR INTO gv
    FROM GV_COCUK_YARDIMI_ISTISNASI g
    WHERE g.BAS_TARIH <= hesap_tarihi ORDER BY g.BAS_TARIH DESC, g.ID DESC LIMIT 1;

    WITH aday AS (
        SELECT c.ID, a.ay_sayisi,
               coalesce(CASE WHEN c.ENGEL_DURUMU > 0 AND a.ay_sayisi <= 72 THEN yardim.COCUK_TUTARI_4
                             WHEN c.ENGEL_DURUMU > 0 THEN yardim.COCUK_TUTARI_3
                             WHEN a.ay_sayisi <= 72 THEN yardim.COCUK_TUTARI_2
                             ELSE yardim.COCUK_TUTARI END, 0) AS tutar
        FROM BORDRO_KISI_COCUK c
        CROSS JOIN LATERAL (
            SELECT ((extract(year FROM hesap_tarihi) - extract(year FROM c.DOGUMTARIHI)) * 12
                    + extract(month FROM hesap_tarihi) - extract(month FROM c.DOGUMTARIHI) + 1)::integer AS ay_sayisi,
                   FN_BORDRO_TAM_YAS(c.DOGUMTARIHI, hesap_tarihi) AS yas) a
        WHERE c.BORDRO_KISI_ID = kisi
          AND c.COCUKYARDIMI = 1
          AND (((c.CINSIYET = 1 OR c.CINSIYET IS NULL) AND c.ENGEL_DURUMU = 0
                AND ((a.yas BETWEEN 0 AND 18 AND c.EGITIM_DURUMU NOT IN (4, 5, 6))
                     OR (a.yas <= 20 AND c.EGITIM_DURUMU IN (4, 5))
                     OR (a.yas <= 25 AND c.EGITIM_DURUMU = 6)))
               OR (c.CINSIYET = 2 AND c.ENGEL_DURUMU = 0)
               OR c.ENGEL_DURUMU > 0)
    ), secilen AS (
        SELECT aday.*, row_number() OVER (ORDER BY aday.tutar DESC, aday.ID) AS sira,
               BRUT_ASGARI_UCRET / 100 * sgk.ORAN AS prim_siniri,
               CASE WHEN aday.ay_sayisi <= 72 THEN gv.KUCUK_COCUK_TUTAR ELSE gv.BUYUK_COCUK_TUTAR END AS gv_siniri
        FROM aday
    )
    SELECT sum(s.tutar),
           sum(CASE WHEN s.sira <= sgk.COCUK_SAYISI
                    THEN CASE WHEN s.tutar < s.prim_siniri THEN s.tutar ELSE s.prim_siniri END END),
           sum(CASE WHEN s.tutar < s.gv_siniri THEN s.tutar ELSE s.gv_siniri END)
    INTO cocuk_yardimi, prim_istisnasi, gv_istisnasi
    FROM secilen s
    WHERE s.sira <= yardim.COCUK_SAYISI;

    INSERT INTO TEMP_UCRET_ZAM (BILGI0, BILGI1, BILGI2)
    VALUES (coalesce(cocuk_yardimi, 0), coalesce(prim_istisnasi, 0), coalesce(gv_istisnasi, 0));
END;
$$;

-- The daily and hourly prices of one person and item under the agreement's
-- wage raise, in the order of the result columns BILGI0 to BILGI9 (see the
-- raise procedures below). KALEM takes the raise rows of the item instead of
-- the file's and prices an overtime hour without a raise method from the
-- monthly wage. A raise on the wage of a reference date that finds no payroll
-- row at or before that date gives no prices at all. A night raise needs a
-- positive daily working time; without one it is 0.
CREATE OR REPLACE FUNCTION FN_BORDRO_SY_UCRET_ZAM_HESAPLA(
    TIS_VAR smallint,
    FLG smallint,
    SENDIKA_ID integer,
    DOSYA_ID integer,
    HAK_TARIH timestamp(3),
    DOSYA_POZ_ID integer,
    BRUT_MAAS numeric(24,8),
    UCRET_ZAM_YONTEM smallint,
    TUTAR numeric(24,8),
    UCRET_ORAN numeric(24,8),
    ZAMMA_ESAS_UCRET_TARIHI timestamp(3),
    GUNLUK_MESAI_SURESI numeric(24,8),
    IS_SOZLESMESI_TIPI smallint,
    KALEM boolean)
RETURNS numeric[]
LANGUAGE plpgsql STABLE AS $$
DECLARE
    dosya integer := DOSYA_ID;
    poz integer := DOSYA_POZ_ID;
    hesap_tarihi timestamp(3) := HAK_TARIH;
    esas_tarih timestamp(3) := ZAMMA_ESAS_UCRET_TARIHI;
    b numeric(24,8) := BRUT_MAAS;
    oran numeric(24,8) := UCRET_ORAN;
    aylik boolean;
    d numeric(24,8);
    o numeric(24,8);
    g numeric(24,8);
    r numeric(24,8);
    w numeric(24,8);
    rp numeric(24,8);
    z numeric(24,8);
    onceki record;
    v numeric[] := array_fill(NULL::numeric, ARRAY[10]);
BEGIN
    IF NOT (TIS_VAR = 1 AND SENDIKA_ID > 0) THEN
        RETURN array_fill(0::numeric, ARRAY[10]);
    END IF;

    aylik := upper(rtrim(coalesce((SELECT p.BIRIM FROM DOSYA_POZ p WHERE p.DOSYA_POZ_ID = poz), 'Ay'))
                   COLLATE "tr-TR-x-icu") = 'AY';
    d := CASE WHEN aylik THEN round(b / 30, 2) ELSE round(b, 2) END;

    IF FLG IS DISTINCT FROM 1 THEN
        v[3] := 0;
        v[4] := CASE WHEN aylik THEN round(round(d / 7.5, 2) * 1.5, 2) ELSE 0 END;
        v[8] := 0;
        v[5] := d;
        v[6] := d;
        v[7] := round(d * 1.5, 2);
        v[10] := round(b / 225, 2);
        v[1] := 0;
        v[2] := 0;
    ELSE
        o := (SELECT (y.ORAN + y.DEFAULT_ORAN + 100) / 100 FROM DOSYA_SOSYAL_YARDIMLAR y
              WHERE y.DOSYA_ID = dosya AND y.YARDIM_TIP = 18 AND hesap_tarihi BETWEEN y.BAS_TARIH AND y.BIT_TARIH
              ORDER BY y.ID DESC LIMIT 1);
        g := (SELECT y.ORAN FROM DOSYA_SOSYAL_YARDIMLAR y
              WHERE y.DOSYA_ID = dosya AND y.YARDIM_TIP = 20 AND hesap_tarihi BETWEEN y.BAS_TARIH AND y.BIT_TARIH
              ORDER BY y.ID DESC LIMIT 1);

        IF UCRET_ZAM_YONTEM IS NULL THEN
            v[3] := round(round(d / 7.5, 2) / 100 * g, 2);
            IF KALEM THEN
                v[4] := CASE WHEN aylik THEN round(round(b / 225, 2) * 1.5, 2) ELSE round(round(b / 225, 2) * o, 2) END;
            ELSE
                v[4] := CASE WHEN aylik THEN round(round(d / 7.5, 2) * 1.5, 2) ELSE round(round(d / 7.5, 2) * o, 2) END;
            END IF;
            v[8] := round(round(b / 225, 2) * o, 2);
            v[5] := d;
            v[6] := d;
            v[7] := round(d * 1.5, 2);
            v[10] := round(b / 225, 2);
            v[1] := 0;
            v[2] := 0;
        ELSE
            IF UCRET_ZAM_YONTEM = 0 THEN
                r := coalesce(TUTAR, 0);
            ELSIF UCRET_ZAM_YONTEM = 1 THEN
                SELECT bo.ZAMLI_BRUT_MAAS, bo.GUNLUK_UCRET_ZAMMI, bo.BRUT_MAAS INTO onceki
                FROM BORDRO bo
                JOIN (SELECT y.DOSYA_ID, NULL::integer AS DOSYA_POZ_ID, y.BIT_TARIH
                      FROM DOSYA_SOSYAL_YARDIMLAR y WHERE NOT KALEM AND y.YARDIM_TIP = 17
                      UNION ALL
                      SELECT k.DOSYA_ID, k.DOSYA_POZ_ID, k.BIT_TARIH
                      FROM KALEM_SOSYAL_YARDIMLAR k WHERE KALEM AND k.YARDIM_TIP = 17) zam
                  ON zam.DOSYA_ID = bo.DOSYA_ID
                 AND (zam.DOSYA_POZ_ID IS NULL OR zam.DOSYA_POZ_ID = bo.DOSYA_POZ_ID)
                WHERE bo.DOSYA_ID = dosya AND bo.DOSYA_POZ_ID = poz
                  AND zam.BIT_TARIH BETWEEN bo.BAS_TARIHI AND bo.BIT_TARIHI
                  AND zam.BIT_TARIH <= esas_tarih
                ORDER BY zam.BIT_TARIH DESC, bo.ID DESC
                LIMIT 1;
                IF NOT FOUND THEN
                    RETURN array_fill(0::numeric, ARRAY[10]);
                END IF;
                rp := coalesce(onceki.GUNLUK_UCRET_ZAMMI, 0);
                IF IS_SOZLESMESI_TIPI = 2 THEN
                    w := onceki.ZAMLI_BRUT_MAAS;
                    IF aylik THEN
                        w := round(w / 30, 2);
                    END IF;
                ELSE
                    w := rp + round(onceki.BRUT_MAAS / 30, 2);
                END IF;
                r := round(w / 100 * oran, 2) + rp;
            ELSIF UCRET_ZAM_YONTEM = 2 THEN
                r := round(d / 100 * oran, 2);
            ELSE
                r := 0;
            END IF;

            z := d + r;
            v[4] := CASE WHEN aylik THEN round(round(z / 7.5, 2) * 1.5, 2) ELSE round(round(z / 7.5, 2) * o, 2) END;
            v[8] := round(round(z / 7.5, 2) * o, 2);
            v[5] := z;
            v[6] := z;
            v[10] := round(z / 7.5, 2);
            v[3] := CASE WHEN GUNLUK_MESAI_SURESI > 0
                         THEN round(round(z / GUNLUK_MESAI_SURESI, 2) / 100 * g, 2) ELSE 0 END;
            v[1] := round(round(r / 7.5, 2) * 1.5, 2);
            v[7] := round(z * 1.5, 2);
            v[2] := r;
        END IF;
    END IF;
    v[9] := 0;
    RETURN ARRAY(SELECT coalesce(x, 0) FROM unnest(v) WITH ORDINALITY AS u (x, i) ORDER BY i);
END;
$$;

-- The raise prices of one person and item as one row of the caller's
-- TEMP_UCRET_ZAM: BILGI0 the raise share of an overtime hour, BILGI1 the daily
-- raise, BILGI2 the night raise per hour, BILGI3 an overtime hour, BILGI4 an
-- overtime day, BILGI5 the day of the bonus aid, BILGI6 a day of work on the
-- weekly rest day, BILGI7 an overtime hour at the agreed rate, BILGI8 0,
-- BILGI9 a public-holiday hour.
CREATE OR REPLACE PROCEDURE ZQS_BORDRO_SY_UCRET_ZAM(
    TEMINTURU smallint,
    TIS_VAR smallint,
    FLG smallint,
    SENDIKA_ID integer,
    DOSYA_ID integer,
    HAK_TARIH timestamp(3),
    AGI_ORAN numeric(24,8),
    BORDRO_KISI_ID integer,
    DOSYA_POZ_ID integer,
    BRUT_MAAS numeric(24,8),
    UCRET_ZAM_YONTEM smallint,
    TUTAR numeric(24,8),
    UCRET_ORAN numeric(24,8),
    ZAMMA_ESAS_UCRET_TARIHI timestamp(3),
    GUNLUK_MESAI_SURESI numeric(24,8),
    IS_SOZLESMESI_TIPI smallint)
LANGUAGE plpgsql AS $$
DECLARE
    v numeric[] := FN_BORDRO_SY_UCRET_ZAM_HESAPLA(TIS_VAR, FLG, SENDIKA_ID, DOSYA_ID, HAK_TARIH, DOSYA_POZ_ID,
                                                  BRUT_MAAS, UCRET_ZAM_YONTEM, TUTAR, UCRET_ORAN,
                                                  ZAMMA_ESAS_UCRET_TARIHI, GUNLUK_MESAI_SURESI,
                                                  IS_SOZLESMESI_TIPI, false);
BEGIN
    DELETE FROM TEMP_UCRET_ZAM;
    INSERT INTO TEMP_UCRET_ZAM (BILGI0, BILGI1, BILGI2, BILGI3, BILGI4, BILGI5, BILGI6, BILGI7, BILGI8, BILGI9)
    VALUES (v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10]);
END;
$$;

-- The same with the item's own raise rows, into TEMP_UCRET_ZAM_KALEM.
CREATE OR REPLACE PROCEDURE ZQS_BORDRO_SY_UCRET_ZAM_KALEM(
    TEMINTURU smallint,
    TIS_VAR smallint,
    FLG smallint,
    SENDIKA_ID integer,
    DOSYA_ID integer,
    HAK_TARIH timestamp(3),
    AGI_ORAN numeric(24,8),
    BORDRO_KISI_ID integer,
    DOSYA_POZ_ID integer,
    BRUT_MAAS numeric(24,8),
    UCRET_ZAM_YONTEM smallint,
    TUTAR numeric(24,8),
    UCRET_ORAN numeric(24,8),
    ZAMMA_ESAS_UCRET_TARIHI timestamp(3),
    GUNLUK_MESAI_SURESI numeric(24,8),
    IS_SOZLESMESI_TIPI smallint)
LANGUAGE plpgsql AS $$
DECLARE
    v numeric[] := FN_BORDRO_SY_UCRET_ZAM_HESAPLA(TIS_VAR, FLG, SENDIKA_ID, DOSYA_ID, HAK_TARIH, DOSYA_POZ_ID,
                                                  BRUT_MAAS, UCRET_ZAM_YONTEM, TUTAR, UCRET_ORAN,
                                                  ZAMMA_ESAS_UCRET_TARIHI, GUNLUK_MESAI_SURESI,
                                                  IS_SOZLESMESI_TIPI, true);
BEGIN
    DELETE FROM TEMP_UCRET_ZAM_KALEM;
    INSERT INTO TEMP_UCRET_ZAM_KALEM (BILGI0, BILGI1, BILGI2, BILGI3, BILGI4, BILGI5, BILGI6, BILGI7, BILGI8, BILGI9)
    VALUES (v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10]);
END;
$$;
