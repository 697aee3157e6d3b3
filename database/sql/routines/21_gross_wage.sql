-- The gross wage of a worker whose item is paid by a unit price per worker
-- (labour contracts, employment-contract type 2), and the meal and transport
-- days that a worker received in kind.

-- The gross wage left in a unit price U once the contractor's profit p %,
-- the overheads g %, the employer's premiums and the cash meal (YEMEK) and
-- transport (YOL) allowances are taken out and the exempt meal part
-- (ISTISNA) is added back. The premiums are carried by the labour cost less
-- the meal exemption at the combined rate S = 100 + the four employer rates;
-- an unemployment rate of 0 or less counts as 2. With ENGELLI_MUAFIYETI the
-- minimum-wage part (ASGARI, a month, or a day's thirtieth for a daily unit)
-- carries only the unemployment premium; a NULL there means the worker's
-- exemption cannot be told and gives 0. Intermediate amounts keep 12
-- decimals, as the wage tables were computed with.
CREATE OR REPLACE FUNCTION FN_BORDRO_4D_BRUT_MAAS_AYIR(
    BIRIMFIYAT numeric,
    KAR_ORANI numeric,
    GIDER_ORANI numeric,
    YEMEK numeric,
    YOL numeric,
    ISTISNA numeric,
    ASGARI numeric,
    ISSIZLIK numeric,
    KISA_VADE numeric,
    MALULLUK numeric,
    GENEL_SAGLIK numeric,
    AYLIK boolean,
    ENGELLI_MUAFIYETI boolean)
RETURNS numeric(36,12)
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    kar numeric(36,12) := round(BIRIMFIYAT * KAR_ORANI / (100 + KAR_ORANI + GIDER_ORANI), 2);
    gider numeric(36,12) := round(BIRIMFIYAT * GIDER_ORANI / (100 + KAR_ORANI + GIDER_ORANI), 2);
    iscilik numeric(36,12);
    u numeric(36,12) := round(ISSIZLIK, 2);
    k numeric(36,12) := round(KISA_VADE, 2);
    mm numeric(36,12) := round(MALULLUK, 2);
    n numeric(36,12) := round(GENEL_SAGLIK, 2);
    s numeric(36,12);
    asgari_pay numeric(36,12);
    v numeric(36,12) := 0;
    esas numeric(36,12);
    isveren numeric(36,12);
BEGIN
    IF ENGELLI_MUAFIYETI IS NULL THEN
        RETURN 0;
    END IF;
    iscilik := BIRIMFIYAT - kar - gider;
    IF u <= 0 THEN
        u := 2;
    END IF;
    s := 100 + u + k + mm + n;

    esas := iscilik;
    IF ENGELLI_MUAFIYETI THEN
        asgari_pay := CASE WHEN AYLIK THEN ASGARI ELSE ASGARI / 30 END;
        v := asgari_pay * u / 100;
        esas := iscilik - asgari_pay - v;
        IF AYLIK THEN
            v := round(v, 2);
        END IF;
    END IF;

    isveren := v
        + round((esas - ISTISNA) * u / s, 2)
        + round((esas - ISTISNA) * k / s, 2)
        + round((esas - ISTISNA) * mm / s, 2)
        + round((esas - ISTISNA) * n / s, 2);
    RETURN round(iscilik - isveren - ISTISNA - YEMEK - YOL + ISTISNA, 2);
END;
$$;

-- The gross wages of workers on unit-price items of one payment, one row per
-- position of the given arrays (the item, person, unit price, the person's and
-- the relative's disability degree and the item's unit of the same position).
-- The caller's minimum wage gives way to the index value of the wage period
-- when the item pays meals, so that the meal exemption and the premium split
-- rest on the same wage. The meal exemption is a rate of the daily minimum
-- wage up to 2024 (6 % without a row) and a daily amount from 2025 (158
-- without a row). What is the same for every person of the payment (period,
-- exemption, minimum wage, premium rates) is looked up once; the items and
-- the disability records (an index range over the listed persons) come by
-- join, and the persons who share an item, price, unit and exemption share
-- one derivation. The rows come in no particular order: SIRA names the
-- position. Its plan is kept generic, as planning it anew would cost more
-- than running it.
CREATE OR REPLACE FUNCTION FN_BORDRO_4D_BRUT_MAASLARI(
    DOSYA_ID integer,
    HAKEDIS_ID integer,
    YUKLENICI_KAR_ORANI numeric(24,8),
    SOZLESME_GIDERI numeric(24,8),
    BIT_TARIHI timestamp(3),
    ASGARI_UCRET numeric(24,2),
    DOSYA_POZ_IDLERI integer[],
    BORDRO_KISI_IDLERI integer[],
    BIRIMFIYATLARI numeric[],
    ENGELLILIKDERECELERI smallint[],
    YAKINENGELLILIKDERECELERI smallint[],
    BIRIMLER varchar[])
RETURNS TABLE (SIRA bigint, BRUT_MAAS numeric(36,12))
LANGUAGE plpgsql STABLE SET jit = off SET enable_nestloop = off SET enable_mergejoin = off
SET plan_cache_mode = force_generic_plan AS $$
#variable_conflict use_column
DECLARE
    donem timestamp(3) := FN_BORDRO_UCRET_DONEMI(HAKEDIS_ID);
    yil integer := extract(year FROM donem);
    istisna_orani numeric(24,5);
    gunluk_istisna numeric(24,2);
    endeks_asgari numeric(36,12) := FN_BORDRO_BRUT_ASGARI_UCRET(donem);
    u0 numeric(36,12) := FN_GET_BORDRO_SG_PRIM_ORANLARI(donem, 0::smallint, 4::smallint, 1::smallint);
    k0 numeric(36,12) := FN_GET_BORDRO_SG_PRIM_ORANLARI(donem, 0::smallint, 2::smallint, 1::smallint);
    m0 numeric(36,12) := FN_GET_BORDRO_SG_PRIM_ORANLARI(donem, 0::smallint, 1::smallint, 1::smallint, 'M');
    n0 numeric(36,12) := FN_GET_BORDRO_SG_PRIM_ORANLARI(donem, 0::smallint, 1::smallint, 1::smallint, 'G');
    k2 numeric(36,12) := FN_GET_BORDRO_SG_PRIM_ORANLARI(donem, 1::smallint, 2::smallint, 1::smallint);
    n2 numeric(36,12) := FN_GET_BORDRO_SG_PRIM_ORANLARI(donem, 1::smallint, 1::smallint, 1::smallint);
    ilk_kisi integer;
    son_kisi integer;
BEGIN
    SELECT min(k), max(k) INTO ilk_kisi, son_kisi FROM unnest(BORDRO_KISI_IDLERI) AS k;
    -- A worker or a retired worker whose period has no premium rate cannot be
    -- derived: a missing rate is refused, never taken for 0.
    IF (u0 IS NULL OR k0 IS NULL OR m0 IS NULL OR n0 IS NULL)
       AND EXISTS (SELECT 1 FROM DOSYA_POZ p
                   WHERE p.DOSYA_POZ_ID = ANY (DOSYA_POZ_IDLERI) AND p.PERSONELTIP IN (0, 1)) THEN
        PERFORM FN_BORDRO_SG_PRIM_ORANI_GEREKLI(NULL, donem);
    END IF;
    IF (k2 IS NULL OR n2 IS NULL)
       AND EXISTS (SELECT 1 FROM DOSYA_POZ p
                   WHERE p.DOSYA_POZ_ID = ANY (DOSYA_POZ_IDLERI) AND p.PERSONELTIP = 2) THEN
        PERFORM FN_BORDRO_SG_PRIM_ORANI_GEREKLI(NULL, donem);
    END IF;
    IF yil <= 2024 THEN
        istisna_orani := coalesce((
            SELECT o.ORAN FROM BORDRO_YEMEK_ISTISNASI_ORAN o
            WHERE o.BASTARIH <= donem AND donem <= o.BITTARIH
            ORDER BY o.BASTARIH DESC, o.ID DESC LIMIT 1), 6) / 100;
    ELSE
        gunluk_istisna := coalesce((
            SELECT t.TUTAR FROM BORDRO_YEMEK_ISTISNASI_TUTAR t
            WHERE t.BASTARIH <= donem AND donem <= t.BITTARIH
              AND extract(year FROM t.BASTARIH) = yil
            ORDER BY t.BASTARIH DESC, t.ID DESC LIMIT 1), 158);
    END IF;

    RETURN QUERY
    WITH kisi AS (
        SELECT x.*
        FROM unnest(DOSYA_POZ_IDLERI, BORDRO_KISI_IDLERI, BIRIMFIYATLARI, ENGELLILIKDERECELERI,
                    YAKINENGELLILIKDERECELERI, BIRIMLER)
             WITH ORDINALITY AS x (POZ, KISI, FIYAT, DERECE, YAKIN_DERECE, BIRIM, NO)
    ),
    -- The exemption flag of the person's own and of the relative's record
    -- on record at the period end, one row per person.
    muafiyet AS (
        SELECT s.KISI, max(s.FLAG) FILTER (WHERE s.TIP = 0) AS KENDI, max(s.FLAG) FILTER (WHERE s.TIP = 1) AS YAKIN
        FROM (SELECT DISTINCT ON (e.BORDRO_KISI_ID, e.TIP) e.BORDRO_KISI_ID AS KISI, e.TIP,
                     coalesce(e.PRIM_MUAFIYETI, 0) AS FLAG
              FROM BORDRO_KISI_ENGEL_DURUMU e
              WHERE e.BORDRO_KISI_ID BETWEEN ilk_kisi AND son_kisi AND e.TIP IN (0, 1) AND e.TARIH <= BIT_TARIHI
              ORDER BY e.BORDRO_KISI_ID, e.TIP, e.TARIH DESC, e.ID DESC) s
        GROUP BY s.KISI
    ),
    -- Keys without NULLs, so that the persons find their derivation by hash.
    girdi AS MATERIALIZED (
        SELECT x.NO, coalesce(x.POZ, -1) AS POZ, coalesce(x.FIYAT, 0) AS FIYAT,
               coalesce(x.BIRIM, 'Ay') AS BIRIM,
               CASE
                   WHEN (coalesce(x.DERECE, 0) = 0 AND coalesce(x.YAKIN_DERECE, 0) = 0)
                        OR (coalesce(m.KENDI, 0) = 0 AND coalesce(m.YAKIN, 0) = 0) THEN 0
                   WHEN m.KENDI = 1 OR m.YAKIN = 1 THEN 1
                   ELSE 2
               END AS MUAF
        FROM kisi x
        LEFT JOIN muafiyet m ON m.KISI = x.KISI
    ),
    kalem AS (
        SELECT t.POZ, t.FIYAT, t.BIRIM, t.MUAF, p.PERSONELTIP,
               upper(rtrim(t.BIRIM) COLLATE "tr-TR-x-icu") = 'AY' AS AYLIK,
               coalesce(p.YEMEK_GUN_SAYISI, 0)::numeric(36,12) AS YEMEK_GUN,
               coalesce(p.YOL_GUN_SAYISI, 0)::numeric(36,12) AS YOL_GUN,
               coalesce(p.YEMBEDEL, 0) AS YEMBEDEL, coalesce(p.YOLBEDEL, 0) AS YOLBEDEL
        FROM (SELECT DISTINCT g.POZ, g.FIYAT, g.BIRIM, g.MUAF FROM girdi g) t
        LEFT JOIN DOSYA_POZ p ON p.DOSYA_POZ_ID = t.POZ AND p.DOSYA_POZ_ID = ANY (DOSYA_POZ_IDLERI)
    ),
    tutarlar AS (
        SELECT k.*,
               CASE WHEN k.YEMEK_GUN > 0 THEN endeks_asgari ELSE coalesce(ASGARI_UCRET, 0) END AS ASGARI,
               (CASE WHEN k.YEMEK_GUN = 0 THEN 0
                     WHEN k.AYLIK THEN k.YEMBEDEL * k.YEMEK_GUN
                     ELSE k.YEMBEDEL * k.YEMEK_GUN / 30 END)::numeric(24,2) AS YEMEK,
               (CASE WHEN k.YOL_GUN = 0 THEN 0
                     WHEN k.AYLIK THEN k.YOLBEDEL * k.YOL_GUN
                     ELSE k.YOLBEDEL * k.YOL_GUN / 30 END)::numeric(24,2) AS YOL,
               (CASE WHEN k.YEMEK_GUN = 0 THEN 0
                     WHEN yil <= 2024 AND k.AYLIK
                         THEN round(round(round(endeks_asgari / 30, 2) * istisna_orani, 2) * k.YEMEK_GUN, 2)
                     WHEN yil <= 2024
                         THEN round(round(endeks_asgari / 30, 2) * istisna_orani, 2) * (k.YEMEK_GUN / 30)
                     WHEN k.AYLIK THEN round(gunluk_istisna * k.YEMEK_GUN, 2)
                     ELSE round(gunluk_istisna * k.YEMEK_GUN / 30, 2) END)::numeric(36,12) AS ISTISNA
        FROM kalem k
    ),
    brutler AS MATERIALIZED (
        SELECT t.POZ, t.FIYAT, t.BIRIM, t.MUAF,
               FN_BORDRO_4D_BRUT_MAAS_AYIR(
                   t.FIYAT, coalesce(YUKLENICI_KAR_ORANI, 0), coalesce(SOZLESME_GIDERI, 0),
                   t.YEMEK, t.YOL, least(t.ISTISNA, t.YEMEK), t.ASGARI,
                   CASE WHEN t.PERSONELTIP IN (0, 1) THEN u0 ELSE 0 END,
                   CASE WHEN t.PERSONELTIP IN (0, 1) THEN k0 WHEN t.PERSONELTIP = 2 THEN k2 ELSE 0 END,
                   CASE WHEN t.PERSONELTIP IN (0, 1) THEN m0 ELSE 0 END,
                   CASE WHEN t.PERSONELTIP IN (0, 1) THEN n0 WHEN t.PERSONELTIP = 2 THEN n2 ELSE 0 END,
                   t.AYLIK, CASE t.MUAF WHEN 0 THEN false WHEN 1 THEN true END) AS BRUT
        FROM tutarlar t
    )
    SELECT g.NO, b.BRUT
    FROM girdi g
    JOIN brutler b ON b.POZ = g.POZ AND b.FIYAT = g.FIYAT AND b.BIRIM = g.BIRIM AND b.MUAF = g.MUAF;
END;
$$;

-- One person of FN_BORDRO_4D_BRUT_MAASLARI. BAS_TARIHI, SGKSTATUSU and the
-- meal and transport arguments are not read: the item's own values count.
CREATE OR REPLACE FUNCTION FN_BORDRO_4D_BRUT_MAAS_HESAPLAMA(
    DOSYA_ID integer,
    HAKEDIS_ID integer,
    DOSYA_POZ_ID integer,
    BIRIMFIYAT numeric(36,12),
    YUKLENICI_KAR_ORANI numeric(24,8),
    SOZLESME_GIDERI numeric(24,8),
    BAS_TARIHI timestamp(3),
    BIT_TARIHI timestamp(3),
    SGKSTATUSU smallint,
    BORDRO_KISI_ID integer,
    YEMEK_GUN_SAYISI integer,
    YEMBEDEL numeric(36,12),
    YOL_GUN_SAYISI integer,
    YOLBEDEL numeric(36,12),
    ENGELLILIKDERECESI smallint,
    YAKINENGELLILIKDERECESI smallint,
    ASGARI_UCRET numeric(24,2),
    BIRIM varchar(10) DEFAULT NULL)
RETURNS numeric(36,12)
LANGUAGE sql STABLE AS $$
    SELECT b.BRUT_MAAS
    FROM FN_BORDRO_4D_BRUT_MAASLARI(
        FN_BORDRO_4D_BRUT_MAAS_HESAPLAMA.DOSYA_ID, FN_BORDRO_4D_BRUT_MAAS_HESAPLAMA.HAKEDIS_ID,
        FN_BORDRO_4D_BRUT_MAAS_HESAPLAMA.YUKLENICI_KAR_ORANI, FN_BORDRO_4D_BRUT_MAAS_HESAPLAMA.SOZLESME_GIDERI,
        FN_BORDRO_4D_BRUT_MAAS_HESAPLAMA.BIT_TARIHI, FN_BORDRO_4D_BRUT_MAAS_HESAPLAMA.ASGARI_UCRET,
        ARRAY[FN_BORDRO_4D_BRUT_MAAS_HESAPLAMA.DOSYA_POZ_ID], ARRAY[FN_BORDRO_4D_BRUT_MAAS_HESAPLAMA.BORDRO_KISI_ID],
        ARRAY[FN_BORDRO_4D_BRUT_MAAS_HESAPLAMA.BIRIMFIYAT::numeric],
        ARRAY[FN_BORDRO_4D_BRUT_MAAS_HESAPLAMA.ENGELLILIKDERECESI],
        ARRAY[FN_BORDRO_4D_BRUT_MAAS_HESAPLAMA.YAKINENGELLILIKDERECESI],
        ARRAY[FN_BORDRO_4D_BRUT_MAAS_HESAPLAMA.BIRIM]) b;
$$;

-- The earlier form of the derivation: monthly units only, the item's
-- employer rates as stored for the payment (the current rate when above 0,
-- else the tender-time one), the meal exemption at 6 % of the daily minimum
-- wage of the payment's start month, and the exemption branch for every
-- disabled worker or supported relative on record.
CREATE OR REPLACE FUNCTION FN_4D_BRUT_MAAS_HESAPLAMA(
    DOSYA_ID integer,
    HAKEDIS_ID integer,
    DOSYA_POZ_ID integer,
    BIRIMFIYAT numeric(36,12),
    YUKLENICI_KAR_ORANI numeric(24,8),
    SOZLESME_GIDERI numeric(24,8),
    BAS_TARIHI timestamp(3),
    BIT_TARIHI timestamp(3),
    SGKSTATUSU smallint,
    BORDRO_KISI_ID integer,
    YEMEK_GUN_SAYISI integer,
    YEMBEDEL numeric(36,12),
    YOL_GUN_SAYISI integer,
    YOLBEDEL numeric(36,12))
RETURNS numeric(36,12)
LANGUAGE plpgsql STABLE AS $$
DECLARE
    asgari numeric(36,12) := FN_BORDRO_BRUT_ASGARI_UCRET(BAS_TARIHI);
    yemek_gun numeric(36,12) := coalesce(YEMEK_GUN_SAYISI, 0);
    yol_gun numeric(36,12) := coalesce(YOL_GUN_SAYISI, 0);
    yemek numeric(24,2) := 0;
    yol numeric(24,2) := 0;
    istisna numeric(36,12) := 0;
    oran record;
BEGIN
    IF yemek_gun > 0 THEN
        yemek := coalesce(YEMBEDEL, 0) * yemek_gun;
        istisna := least(round(round(round(asgari / 30, 2) * 0.06, 2) * yemek_gun, 2), yemek);
    END IF;
    IF yol_gun > 0 THEN
        yol := coalesce(YOLBEDEL, 0) * yol_gun;
    END IF;

    SELECT CASE WHEN r.T_ISVEREN_ISSIZLIK_PRIM > 0 THEN r.T_ISVEREN_ISSIZLIK_PRIM ELSE r.G_ISVEREN_ISSIZLIK_PRIM END::numeric AS u,
           CASE WHEN r.T_KISA_VADELI_S_PRIM > 0 THEN r.T_KISA_VADELI_S_PRIM ELSE r.G_KISA_VADELI_S_PRIM END::numeric AS k,
           CASE WHEN r.T_MAL_YAS_OLUM_PRIM > 0 THEN r.T_MAL_YAS_OLUM_PRIM ELSE r.G_MAL_YAS_OLUM_PRIM END::numeric AS mm,
           CASE WHEN r.T_GENEL_SAGLIK_S_PRIM > 0 THEN r.T_GENEL_SAGLIK_S_PRIM ELSE r.G_GENEL_SAGLIK_S_PRIM END::numeric AS n
    INTO oran
    FROM POZ_GUNCEL_ISVEREN_ORANI r
    WHERE r.HAKEDIS_ID = FN_4D_BRUT_MAAS_HESAPLAMA.HAKEDIS_ID
      AND r.DOSYA_POZ_ID = FN_4D_BRUT_MAAS_HESAPLAMA.DOSYA_POZ_ID
    LIMIT 1;

    RETURN FN_BORDRO_4D_BRUT_MAAS_AYIR(
        coalesce(BIRIMFIYAT, 0), coalesce(YUKLENICI_KAR_ORANI, 0), coalesce(SOZLESME_GIDERI, 0),
        yemek, yol, istisna, asgari,
        coalesce(oran.u, 0), coalesce(oran.k, 0), coalesce(oran.mm, 0), coalesce(oran.n, 0), true,
        FN_BORDRO_ENGELLILIKDERECESI(BORDRO_KISI_ID, BIT_TARIHI, 0::smallint) > 0
            OR FN_BORDRO_ENGELLILIKDERECESI(BORDRO_KISI_ID, BIT_TARIHI, 1::smallint) > 0);
END;
$$;

-- Days of a payment on which each given person (with the item of the same
-- position) received the meal (YOL_MU: the journey) in kind and which must
-- not be paid in cash: counted only when the contract pays no meal allowance
-- but the collective agreement grants one, or when the allowance goes by item
-- and this item has no meal days. A timesheet row of the item entered by hand
-- carries no day marks. When the person has rows on several items of the
-- payment, the row of this item counts, else the row entered first. Of
-- several meal aids of the file the one entered last counts.
--
-- The file's settings and the items with days are read once; when nothing
-- can count, no row is read. The persons' rows come by one join on the
-- payment (an index range over the listed persons, so one person reads one
-- row) and one sort picks each position's row: a hand-entered row of the
-- item first (it gives 0), then the rows in the order above. The day marks
-- are added as small integers, the sum widened once. The plan is kept
-- generic: planning the statement anew costs more than running it for a
-- thousand persons; its rows are read in physical order.
CREATE OR REPLACE FUNCTION FN_BORDRO_AYNI_GUN_SAYILARI(
    DOSYA_ID integer,
    HAKEDIS_ID integer,
    YOL_MU boolean,
    DOSYA_POZ_IDLERI integer[],
    BORDRO_KISI_IDLERI integer[])
RETURNS TABLE (SIRA bigint, DOSYA_POZ_ID integer, BORDRO_KISI_ID integer, GUN integer)
LANGUAGE plpgsql STABLE
SET jit = off SET enable_nestloop = off SET enable_mergejoin = off SET enable_indexscan = off
SET plan_cache_mode = force_generic_plan
AS $$
#variable_conflict use_column
DECLARE
    bedel_var smallint;
    poz_bazli smallint;
    tis_yardimi numeric;
    gunlu_kalemler integer[];
    ilk_kisi integer;
    son_kisi integer;
BEGIN
    SELECT CASE WHEN YOL_MU THEN d.YOLBEDELVARMI ELSE d.YEMBEDELVARMI END, d.YEMYOLPOZBAZVARMI
    INTO bedel_var, poz_bazli
    FROM DOSYA d WHERE d.DOSYA_ID = FN_BORDRO_AYNI_GUN_SAYILARI.DOSYA_ID;
    bedel_var := coalesce(bedel_var, 0);
    poz_bazli := coalesce(poz_bazli, 0);
    tis_yardimi := coalesce((SELECT CASE WHEN YOL_MU THEN y.YOL_YARDIMI ELSE y.YEMEK_YARDIMI END
                             FROM DOSYA_SOSYAL_YARDIMLAR y
                             WHERE y.DOSYA_ID = FN_BORDRO_AYNI_GUN_SAYILARI.DOSYA_ID
                               AND y.YARDIM_TIP = CASE WHEN YOL_MU THEN 3 ELSE 2 END
                             ORDER BY y.ID DESC LIMIT 1), 0);
    IF NOT ((bedel_var = 0 AND tis_yardimi > 0) OR (bedel_var = 1 AND poz_bazli = 1)) THEN
        RETURN QUERY
        SELECT x.SIRA, x.POZ, x.KISI, 0
        FROM unnest(DOSYA_POZ_IDLERI, BORDRO_KISI_IDLERI) WITH ORDINALITY AS x (POZ, KISI, SIRA);
        RETURN;
    END IF;
    gunlu_kalemler := ARRAY(
        SELECT dp.DOSYA_POZ_ID FROM DOSYA_POZ dp
        WHERE dp.DOSYA_POZ_ID = ANY (DOSYA_POZ_IDLERI)
          AND coalesce(CASE WHEN YOL_MU THEN dp.YOL_GUN_SAYISI ELSE dp.YEMEK_GUN_SAYISI END, 0) <> 0);
    SELECT min(k), max(k) INTO ilk_kisi, son_kisi FROM unnest(BORDRO_KISI_IDLERI) AS k;

    RETURN QUERY
    SELECT DISTINCT ON (j.SIRA) j.SIRA, j.POZ, j.KISI,
           CASE
               WHEN j.SIRASI = 0 THEN 0
               WHEN (bedel_var = 0 AND tis_yardimi > 0)
                    OR (bedel_var = 1 AND poz_bazli = 1 AND NOT coalesce(j.POZ = ANY (gunlu_kalemler), false))
                   THEN coalesce(j.GUN, 0)
               ELSE 0
           END
    FROM (SELECT x.SIRA, x.POZ, x.KISI, s.ID, s.GUN,
                 CASE WHEN s.DOSYA_POZ_ID = x.POZ THEN CASE WHEN s.ELLE_GIRIS_FLG = 1 THEN 0 ELSE 2 END
                      WHEN s.DOSYA_POZ_ID <> x.POZ THEN 3
                      ELSE 1 END AS SIRASI
          FROM unnest(DOSYA_POZ_IDLERI, BORDRO_KISI_IDLERI) WITH ORDINALITY AS x (POZ, KISI, SIRA)
          LEFT JOIN (
              SELECT p.ID, p.DOSYA_POZ_ID, p.BORDRO_KISI_ID, p.ELLE_GIRIS_FLG,
                     CASE WHEN YOL_MU
                          THEN 0 + coalesce(p.AYOL_1, 0::smallint) + coalesce(p.AYOL_2, 0::smallint) +
                          coalesce(p.AYOL_3, 0::smallint) + coalesce(p.AYOL_4, 0::smallint) +
                          coalesce(p.AYOL_5, 0::smallint) + coalesce(p.AYOL_6, 0::smallint) +
                          coalesce(p.AYOL_7, 0::smallint) + coalesce(p.AYOL_8, 0::smallint) +
                          coalesce(p.AYOL_9, 0::smallint) + coalesce(p.AYOL_10, 0::smallint) +
                          coalesce(p.AYOL_11, 0::smallint) + coalesce(p.AYOL_12, 0::smallint) +
                          coalesce(p.AYOL_13, 0::smallint) + coalesce(p.AYOL_14, 0::smallint) +
                          coalesce(p.AYOL_15, 0::smallint) + coalesce(p.AYOL_16, 0::smallint) +
                          coalesce(p.AYOL_17, 0::smallint) + coalesce(p.AYOL_18, 0::smallint) +
                          coalesce(p.AYOL_19, 0::smallint) + coalesce(p.AYOL_20, 0::smallint) +
                          coalesce(p.AYOL_21, 0::smallint) + coalesce(p.AYOL_22, 0::smallint) +
                          coalesce(p.AYOL_23, 0::smallint) + coalesce(p.AYOL_24, 0::smallint) +
                          coalesce(p.AYOL_25, 0::smallint) + coalesce(p.AYOL_26, 0::smallint) +
                          coalesce(p.AYOL_27, 0::smallint) + coalesce(p.AYOL_28, 0::smallint) +
                          coalesce(p.AYOL_29, 0::smallint) + coalesce(p.AYOL_30, 0::smallint) +
                          coalesce(p.AYOL_31, 0::smallint)
                          ELSE 0 + coalesce(p.AYEMEK_1, 0::smallint) + coalesce(p.AYEMEK_2, 0::smallint) +
                          coalesce(p.AYEMEK_3, 0::smallint) + coalesce(p.AYEMEK_4, 0::smallint) +
                          coalesce(p.AYEMEK_5, 0::smallint) + coalesce(p.AYEMEK_6, 0::smallint) +
                          coalesce(p.AYEMEK_7, 0::smallint) + coalesce(p.AYEMEK_8, 0::smallint) +
                          coalesce(p.AYEMEK_9, 0::smallint) + coalesce(p.AYEMEK_10, 0::smallint) +
                          coalesce(p.AYEMEK_11, 0::smallint) + coalesce(p.AYEMEK_12, 0::smallint) +
                          coalesce(p.AYEMEK_13, 0::smallint) + coalesce(p.AYEMEK_14, 0::smallint) +
                          coalesce(p.AYEMEK_15, 0::smallint) + coalesce(p.AYEMEK_16, 0::smallint) +
                          coalesce(p.AYEMEK_17, 0::smallint) + coalesce(p.AYEMEK_18, 0::smallint) +
                          coalesce(p.AYEMEK_19, 0::smallint) + coalesce(p.AYEMEK_20, 0::smallint) +
                          coalesce(p.AYEMEK_21, 0::smallint) + coalesce(p.AYEMEK_22, 0::smallint) +
                          coalesce(p.AYEMEK_23, 0::smallint) + coalesce(p.AYEMEK_24, 0::smallint) +
                          coalesce(p.AYEMEK_25, 0::smallint) + coalesce(p.AYEMEK_26, 0::smallint) +
                          coalesce(p.AYEMEK_27, 0::smallint) + coalesce(p.AYEMEK_28, 0::smallint) +
                          coalesce(p.AYEMEK_29, 0::smallint) + coalesce(p.AYEMEK_30, 0::smallint) +
                          coalesce(p.AYEMEK_31, 0::smallint)
                     END AS GUN
              FROM PUANTAJ_1 p
              WHERE p.HAKEDIS_ID = FN_BORDRO_AYNI_GUN_SAYILARI.HAKEDIS_ID
                AND p.BORDRO_KISI_ID BETWEEN ilk_kisi AND son_kisi
          ) s ON s.BORDRO_KISI_ID = x.KISI) j
    ORDER BY j.SIRA, j.SIRASI, j.ID;
END;
$$;

-- One person of FN_BORDRO_AYNI_GUN_SAYILARI.
CREATE OR REPLACE FUNCTION FN_BORDRO_AYNI_GUN_SAYISI(
    DOSYA_ID integer,
    HAKEDIS_ID integer,
    DOSYA_POZ_ID integer,
    BORDRO_KISI_ID integer,
    YOL_MU boolean)
RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT a.GUN
    FROM FN_BORDRO_AYNI_GUN_SAYILARI(FN_BORDRO_AYNI_GUN_SAYISI.DOSYA_ID, FN_BORDRO_AYNI_GUN_SAYISI.HAKEDIS_ID, YOL_MU,
                                     ARRAY[FN_BORDRO_AYNI_GUN_SAYISI.DOSYA_POZ_ID],
                                     ARRAY[FN_BORDRO_AYNI_GUN_SAYISI.BORDRO_KISI_ID]) a;
$$;

CREATE OR REPLACE FUNCTION FN_BORDROAYNIYEMEKHESAPLA(
    DOSYA_ID integer,
    HAKEDIS_ID integer,
    DOSYA_POZ_ID integer,
    BORDRO_KISI_ID integer)
RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT FN_BORDRO_AYNI_GUN_SAYISI(FN_BORDROAYNIYEMEKHESAPLA.DOSYA_ID, FN_BORDROAYNIYEMEKHESAPLA.HAKEDIS_ID,
                                     FN_BORDROAYNIYEMEKHESAPLA.DOSYA_POZ_ID, FN_BORDROAYNIYEMEKHESAPLA.BORDRO_KISI_ID,
                                     false);
$$;

CREATE OR REPLACE FUNCTION FN_BORDROAYNIYOLHESAPLA(
    DOSYA_ID integer,
    HAKEDIS_ID integer,
    DOSYA_POZ_ID integer,
    BORDRO_KISI_ID integer)
RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT FN_BORDRO_AYNI_GUN_SAYISI(FN_BORDROAYNIYOLHESAPLA.DOSYA_ID, FN_BORDROAYNIYOLHESAPLA.HAKEDIS_ID,
                                     FN_BORDROAYNIYOLHESAPLA.DOSYA_POZ_ID, FN_BORDROAYNIYOLHESAPLA.BORDRO_KISI_ID,
                                     true);
$$;
