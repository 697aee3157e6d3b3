-- Calendar helpers shared by the timesheets, the payments and the payroll:
-- default day values of a new timesheet row, the holiday kind of a day for an
-- item, the restart date of a returning person, the last day of a month and
-- durations written as hours.minutes.

-- A duration typed as hours.minutes (2.30 is two hours thirty) in minutes.
CREATE OR REPLACE FUNCTION FN_SUREYI_DKYA_CEVIR(SURE numeric(24,8))
RETURNS numeric(24,8)
LANGUAGE sql IMMUTABLE AS $$
    SELECT trunc(SURE) * 60 + (SURE - trunc(SURE)) * 100
$$;

CREATE OR REPLACE FUNCTION ZQF_GETLASTDAY(pInputDate timestamp(3))
RETURNS timestamp(3)
LANGUAGE sql IMMUTABLE AS $$
    SELECT date_trunc('month', pInputDate) + interval '1 month' - interval '1 day'
$$;

-- The holiday kind of a day for an item, 0 when the day is no holiday for it.
-- The function is not told the payment: the day counts only inside the period
-- of a payment in which the item has a quantity row, and when several such
-- payments hold the day the latest-starting one is taken. On a day with rows
-- of several kinds the highest kind wins, so that an official holiday on a
-- Saturday counts as the official holiday.
CREATE OR REPLACE FUNCTION FN_PUANTAJ_TATIL_GUN_MU(
    DOSYA_POZ_ID integer,
    PUANTAJ_TABLO varchar(10),
    TARIH timestamp(3))
RETURNS integer
LANGUAGE plpgsql STABLE AS $$
DECLARE
    tablo text := upper(rtrim(PUANTAJ_TABLO) COLLATE "C");
    gun date := TARIH::date;
    yarim_gun smallint;
    tur integer;
BEGIN
    IF tablo NOT IN ('PUANTAJ_1', 'PUANTAJ_2', 'PUANTAJ_4', 'PUANTAJ_12', 'PUANTAJ_13', 'PUANTAJ_19') THEN
        RETURN 0;
    END IF;
    IF NOT EXISTS (SELECT 1
                   FROM HAKEDIS_METRAJ m
                   JOIN DOSYA_HAKEDIS h ON h.HAKEDIS_ID = m.HAKEDIS_ID
                   WHERE m.DOSYA_POZ_ID = FN_PUANTAJ_TATIL_GUN_MU.DOSYA_POZ_ID
                     AND gun BETWEEN h.BAS_TARIHI::date AND h.BIT_TARIHI::date) THEN
        RETURN 0;
    END IF;
    SELECT p.YARIM_GUN INTO yarim_gun FROM DOSYA_POZ p WHERE p.DOSYA_POZ_ID = FN_PUANTAJ_TATIL_GUN_MU.DOSYA_POZ_ID;

    SELECT t.TATIL_TIP_ID INTO tur
    FROM TATIL_GUN t
    WHERE t.TARIH::date = gun
      AND (EXISTS (SELECT 1 FROM DOSYA_POZ_TATIL_SEC s
                   WHERE s.DOSYA_POZ_ID = FN_PUANTAJ_TATIL_GUN_MU.DOSYA_POZ_ID
                     AND s.TATIL_TIP_ID = t.TATIL_TIP_ID
                     AND (s.SECILI = 1
                          OR (tablo = 'PUANTAJ_1' AND s.SECILI = 0 AND yarim_gun = 1)))
           OR (tablo = 'PUANTAJ_1' AND t.TATIL_TIP_ID IN (3, 4, 5)))
    ORDER BY t.TATIL_TIP_ID DESC
    LIMIT 1;
    RETURN coalesce(tur, 0);
END;
$$;

-- The three fragments a timesheet-creating procedure pastes into its INSERT
-- and UPDATE of a new row: the day columns, the columns with their default
-- values, and the bare values. Codes are written as quoted literals.
CREATE OR REPLACE PROCEDURE SP_PUANTAJ_KAYIT_G_VALUES(
    HAKEDIS_ID integer,
    DOSYA_POZ_ID integer,
    PUANTAJ_TABLO varchar(50),
    INOUT G_STR varchar(2000) DEFAULT NULL,
    INOUT G_VALUE varchar(2000) DEFAULT NULL,
    INOUT G_SADE_VALUE varchar(2000) DEFAULT NULL)
LANGUAGE plpgsql AS $$
DECLARE
    tablo text := upper(rtrim(PUANTAJ_TABLO) COLLATE "C");
    bas date;
    bitis date;
    n integer;
    poz record;
    gun date;
    tur integer;
    deger text;
    kod_calisma text;
    kod_tatil text;
    kod_yarim text;
    kod_resmi text;
    sutunlar text[] := '{}';
    atamalar text[] := '{}';
    sade text[] := '{}';
    cumartesi_tatil boolean;
BEGIN
    G_STR := '';
    G_VALUE := '';
    G_SADE_VALUE := '';
    IF tablo NOT IN ('PUANTAJ_1', 'PUANTAJ_2', 'PUANTAJ_4', 'PUANTAJ_12', 'PUANTAJ_13', 'PUANTAJ_19', 'PUANTAJ_22') THEN
        RETURN;
    END IF;

    SELECT h.BAS_TARIHI::date, h.BIT_TARIHI::date INTO bas, bitis
    FROM DOSYA_HAKEDIS h WHERE h.HAKEDIS_ID = SP_PUANTAJ_KAYIT_G_VALUES.HAKEDIS_ID;
    SELECT p.GUN_SAYISI, p.BIRIM, p.YARIM_GUN,
           coalesce(p.TAM_MESAI, 0)::numeric AS TAM, coalesce(p.YARIM_MESAI, 0)::numeric AS YARIM
    INTO poz
    FROM DOSYA_POZ p WHERE p.DOSYA_POZ_ID = SP_PUANTAJ_KAYIT_G_VALUES.DOSYA_POZ_ID;

    n := coalesce(bitis - bas + 1, 0);
    -- A 30-day month item keeps 30 day columns in a short February.
    IF poz.GUN_SAYISI = 1 AND extract(month FROM bas) = 2 AND n IN (28, 29) THEN
        n := 30;
    END IF;
    n := least(n, 31);

    SELECT quote_literal(KOD) INTO kod_calisma FROM MESAI_TUR WHERE JEVID = 1 ORDER BY MESAI_ID LIMIT 1;
    SELECT quote_literal(KOD) INTO kod_tatil FROM MESAI_TUR WHERE JEVID = 2 ORDER BY MESAI_ID LIMIT 1;
    SELECT quote_literal(KOD) INTO kod_yarim FROM MESAI_TUR WHERE JEVID = 3 ORDER BY MESAI_ID LIMIT 1;
    SELECT quote_literal(KOD) INTO kod_resmi FROM MESAI_TUR WHERE JEVID = 22 ORDER BY MESAI_ID LIMIT 1;

    FOR i IN 1 .. n LOOP
        gun := bas + (i - 1);
        sutunlar := sutunlar || ('G_' || i);
        CONTINUE WHEN tablo = 'PUANTAJ_22';

        IF tablo = 'PUANTAJ_1' THEN
            IF upper(rtrim(poz.BIRIM) COLLATE "tr-TR-x-icu") = 'SAAT' THEN
                deger := 'NULL';
            ELSE
                cumartesi_tatil := EXISTS (
                    SELECT 1 FROM TATIL_GUN t
                    JOIN DOSYA_POZ_TATIL_SEC s ON s.TATIL_TIP_ID = t.TATIL_TIP_ID
                    WHERE t.TARIH::date = gun AND t.TATIL_TIP_ID = 1
                      AND s.DOSYA_POZ_ID = SP_PUANTAJ_KAYIT_G_VALUES.DOSYA_POZ_ID AND s.SECILI = 1);
                IF cumartesi_tatil THEN
                    deger := kod_tatil;
                ELSE
                    tur := FN_PUANTAJ_TATIL_GUN_MU(SP_PUANTAJ_KAYIT_G_VALUES.DOSYA_POZ_ID, 'PUANTAJ_1', gun);
                    deger := CASE tur WHEN 1 THEN kod_yarim WHEN 2 THEN kod_tatil
                                      WHEN 3 THEN kod_resmi WHEN 4 THEN kod_resmi
                                      WHEN 5 THEN kod_yarim ELSE kod_calisma END;
                END IF;
            END IF;
        ELSE
            tur := FN_PUANTAJ_TATIL_GUN_MU(SP_PUANTAJ_KAYIT_G_VALUES.DOSYA_POZ_ID, tablo, gun);
            deger := CASE tablo
                WHEN 'PUANTAJ_2' THEN
                    CASE WHEN extract(isodow FROM gun) = 6 AND poz.YARIM_GUN = 1 THEN poz.YARIM::text
                         WHEN tur = 1 THEN kod_tatil
                         ELSE poz.TAM::text END
                WHEN 'PUANTAJ_4' THEN
                    CASE WHEN tur = 1 OR extract(isodow FROM gun) = 7 THEN '2' ELSE '1' END
                WHEN 'PUANTAJ_12' THEN
                    CASE WHEN tur IN (1, 2) THEN '2' ELSE '1' END
                WHEN 'PUANTAJ_13' THEN
                    CASE WHEN extract(isodow FROM gun) = 6 AND poz.YARIM_GUN = 1 THEN poz.YARIM::text
                         WHEN tur <> 0 THEN '0'
                         ELSE poz.TAM::text END
                WHEN 'PUANTAJ_19' THEN
                    CASE WHEN tur BETWEEN 1 AND 5 THEN kod_tatil ELSE '1' END
            END;
        END IF;
        deger := coalesce(deger, 'NULL');
        atamalar := atamalar || ('G_' || i || '=' || deger);
        IF tablo = 'PUANTAJ_19' THEN
            sade := sade || deger;
        END IF;
    END LOOP;

    G_STR := array_to_string(sutunlar, ', ');
    G_VALUE := array_to_string(atamalar, ', ');
    G_SADE_VALUE := array_to_string(sade, ', ');
END;
$$;

-- The day after the latest task end of a person up to the date, unless a
-- later task has already begun.
CREATE OR REPLACE FUNCTION FN_PUANTAJ_GOREV_BASLAMA_TARIHI(
    BIT_TARIHI timestamp(3),
    BORDRO_KISI_ID integer)
RETURNS timestamp(3)
LANGUAGE plpgsql STABLE AS $$
DECLARE
    son_bitis timestamp(3);
BEGIN
    SELECT max(p.GOREVBITIS) INTO son_bitis
    FROM PUANTAJ_1 p
    WHERE p.BORDRO_KISI_ID = FN_PUANTAJ_GOREV_BASLAMA_TARIHI.BORDRO_KISI_ID
      AND p.GOREVBITIS <= FN_PUANTAJ_GOREV_BASLAMA_TARIHI.BIT_TARIHI;
    IF son_bitis IS NULL
       OR EXISTS (SELECT 1 FROM PUANTAJ_1 p
                  WHERE p.BORDRO_KISI_ID = FN_PUANTAJ_GOREV_BASLAMA_TARIHI.BORDRO_KISI_ID
                    AND p.GOREVBASLAMA >= son_bitis) THEN
        RETURN NULL;
    END IF;
    RETURN son_bitis + interval '1 day';
END;
$$;
