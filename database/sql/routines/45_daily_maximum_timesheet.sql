-- The daily-maximum vehicle sheet (PUANTAJ_20): its day summary under the
-- grid and its fuel deduction. A day counts when its cell is above 0: a
-- negative entry corrects a quantity and is no trip.

-- The day cells of the item's sheet in the payment, one row per row and
-- day number (1 to 31).
CREATE OR REPLACE FUNCTION FN_PUANTAJ_20_GUNLER(A_HAKEDIS_ID integer, A_DOSYA_POZ_ID integer)
RETURNS TABLE (GUN integer, DEGER numeric)
LANGUAGE sql STABLE AS $$
    SELECT g.n::integer, g.v
    FROM PUANTAJ_20 p
    CROSS JOIN LATERAL unnest(ARRAY[p.G_1, p.G_2, p.G_3, p.G_4, p.G_5, p.G_6, p.G_7, p.G_8, p.G_9, p.G_10, p.G_11, p.G_12, p.G_13, p.G_14, p.G_15, p.G_16, p.G_17, p.G_18, p.G_19, p.G_20, p.G_21, p.G_22, p.G_23, p.G_24, p.G_25, p.G_26, p.G_27, p.G_28, p.G_29, p.G_30, p.G_31]) WITH ORDINALITY AS g(v, n)
    WHERE p.HAKEDIS_ID = A_HAKEDIS_ID AND p.DOSYA_POZ_ID = A_DOSYA_POZ_ID
$$;

-- Per day number: the trips (cells above 0) and what they delivered.
CREATE OR REPLACE FUNCTION FN_PUANTAJ_20_GUN_OZETI(A_HAKEDIS_ID integer, A_DOSYA_POZ_ID integer)
RETURNS TABLE (GUN integer, SEFER numeric, GERCEKLESEN numeric)
LANGUAGE sql STABLE AS $$
    SELECT n.GUN,
           count(d.DEGER)::numeric,
           coalesce(sum(d.DEGER), 0)
    FROM generate_series(1, 31) AS n(GUN)
    LEFT JOIN FN_PUANTAJ_20_GUNLER(A_HAKEDIS_ID, A_DOSYA_POZ_ID) d
           ON d.GUN = n.GUN AND d.DEGER > 0
    GROUP BY n.GUN
$$;

-- The three summary rows under the sheet: the trips of each day, what the
-- item's daily maximum asks of them, and what they fell short by.
CREATE OR REPLACE FUNCTION SP_PUANTAJ_20_DETAY(HAKEDIS_ID integer, DOSYA_POZ_ID integer)
RETURNS TABLE (
    SATIRID integer,
    ACIKLAMA varchar(50),
    G_1 numeric(24,8),
    G_2 numeric(24,8),
    G_3 numeric(24,8),
    G_4 numeric(24,8),
    G_5 numeric(24,8),
    G_6 numeric(24,8),
    G_7 numeric(24,8),
    G_8 numeric(24,8),
    G_9 numeric(24,8),
    G_10 numeric(24,8),
    G_11 numeric(24,8),
    G_12 numeric(24,8),
    G_13 numeric(24,8),
    G_14 numeric(24,8),
    G_15 numeric(24,8),
    G_16 numeric(24,8),
    G_17 numeric(24,8),
    G_18 numeric(24,8),
    G_19 numeric(24,8),
    G_20 numeric(24,8),
    G_21 numeric(24,8),
    G_22 numeric(24,8),
    G_23 numeric(24,8),
    G_24 numeric(24,8),
    G_25 numeric(24,8),
    G_26 numeric(24,8),
    G_27 numeric(24,8),
    G_28 numeric(24,8),
    G_29 numeric(24,8),
    G_30 numeric(24,8),
    G_31 numeric(24,8))
LANGUAGE sql STABLE AS $$
    WITH azami AS (
        SELECT coalesce((SELECT p.MIN_KM::numeric FROM DOSYA_POZ p
                         WHERE p.DOSYA_POZ_ID = SP_PUANTAJ_20_DETAY.DOSYA_POZ_ID), 0) AS MIN_KM
    ), ozet AS (
        SELECT array_agg(o.SEFER ORDER BY o.GUN) AS sefer,
               array_agg(o.SEFER * a.MIN_KM ORDER BY o.GUN) AS gereken,
               array_agg(o.SEFER * a.MIN_KM - o.GERCEKLESEN ORDER BY o.GUN) AS fark
        FROM FN_PUANTAJ_20_GUN_OZETI(SP_PUANTAJ_20_DETAY.HAKEDIS_ID,
                                     SP_PUANTAJ_20_DETAY.DOSYA_POZ_ID) o
        CROSS JOIN azami a
    )
    SELECT r.s, r.t::varchar(50), r.v[1], r.v[2], r.v[3], r.v[4], r.v[5], r.v[6], r.v[7], r.v[8], r.v[9], r.v[10], r.v[11], r.v[12], r.v[13], r.v[14], r.v[15], r.v[16], r.v[17], r.v[18], r.v[19], r.v[20], r.v[21], r.v[22], r.v[23], r.v[24], r.v[25], r.v[26], r.v[27], r.v[28], r.v[29], r.v[30], r.v[31]
    FROM ozet
    CROSS JOIN LATERAL (VALUES (1, 'Günlük Sefer Sayısı', ozet.sefer),
                               (2, 'Yapılması Gereken', ozet.gereken),
                               (3, 'Fark', ozet.fark)) AS r(s, t, v)
    ORDER BY r.s
$$;

-- The fuel deduction of the item, one row per date of the payment: the
-- shortfall against the daily maximum costed at that day's fuel price less
-- 18 % and the item's consumption. The date d reads the day cell
-- d - start + 1, as the sheet writes it; a period longer than 31 days has
-- no cell for its later dates.
CREATE OR REPLACE FUNCTION SP_PUANTAJ_20_YAKIT_KESINTI(HAKEDIS_ID integer, DOSYA_POZ_ID integer)
RETURNS TABLE (
    SATIRID integer,
    TARIH date,
    G_AZAMI_MIKTAR numeric,
    SEFER numeric,
    PLANLANAN numeric,
    GERCEKLESEN numeric,
    FARK numeric,
    AKARYAKIT_FIYATI numeric,
    SARFIYAT_MIKTARI numeric,
    TOPLAM numeric)
LANGUAGE sql STABLE AS $$
    WITH kalem AS (
        SELECT coalesce(p.MIN_KM::numeric, 0) AS azami,
               coalesce(p.KM::numeric, 0) AS sarfiyat,
               p.AKARYAKIT_ID
        FROM DOSYA_POZ p
        WHERE p.DOSYA_POZ_ID = SP_PUANTAJ_20_YAKIT_KESINTI.DOSYA_POZ_ID
    ), gunler AS (
        SELECT (d.n)::integer AS satir, (h.BAS_TARIHI::date + (d.n - 1)::integer) AS tarih
        FROM DOSYA_HAKEDIS h
        CROSS JOIN LATERAL generate_series(1, h.BIT_TARIHI::date - h.BAS_TARIHI::date + 1) AS d(n)
        WHERE h.HAKEDIS_ID = SP_PUANTAJ_20_YAKIT_KESINTI.HAKEDIS_ID
    ), hesap AS (
        SELECT g.satir, g.tarih, k.azami, k.sarfiyat,
               coalesce(o.SEFER, 0) AS sefer,
               coalesce(o.SEFER, 0) * k.azami AS planlanan,
               coalesce(o.GERCEKLESEN, 0) AS gerceklesen,
               round(coalesce(FN_GET_AKARYAKIT_FIYAT(k.AKARYAKIT_ID, g.tarih::timestamp(3))::numeric, 0)
                     * 0.82, 5) AS fiyat
        FROM gunler g
        CROSS JOIN kalem k
        LEFT JOIN FN_PUANTAJ_20_GUN_OZETI(SP_PUANTAJ_20_YAKIT_KESINTI.HAKEDIS_ID,
                                          SP_PUANTAJ_20_YAKIT_KESINTI.DOSYA_POZ_ID) o
               ON o.GUN = g.satir
    )
    SELECT h.satir, h.tarih, h.azami, h.sefer, h.planlanan, h.gerceklesen,
           h.planlanan - h.gerceklesen, h.fiyat, h.sarfiyat,
           round((h.planlanan - h.gerceklesen) * h.fiyat * h.sarfiyat, 2)
    FROM hesap h
    ORDER BY h.satir
$$;
