-- Labour-cost price difference of surplus-day items: the days worked above
-- the month, with the meal and transport of those days, priced at the
-- tender and at the payment month and divided back to one day.

DROP FUNCTION IF EXISTS FN_FIYAT_FARKI_MADDE6_ARTIKGUN_KALEMLERI(integer, integer[]);
DROP FUNCTION IF EXISTS SP_FIYAT_FARKI_MADDE6_ARTIKGUN(integer, integer);
DROP FUNCTION IF EXISTS SP_FIYAT_FARKI_MADDE6_ARTIKGUN_1(integer, integer);
DROP FUNCTION IF EXISTS FN_MADDE6_ARTIKGUN_FARKLARI_1(integer, integer[]);
DROP FUNCTION IF EXISTS FN_MADDE6_ARTIKGUN_MALIYET(integer, numeric, numeric, numeric, numeric,
                                                   numeric, numeric, numeric, numeric, numeric, numeric);
DROP TYPE IF EXISTS MADDE6_ARTIKGUN_MALIYET;
DROP TYPE IF EXISTS MADDE6_ARTIKGUN_SONUC;
CREATE TYPE MADDE6_ARTIKGUN_MALIYET AS (
    GUN_UCRETI numeric(24,8),
    PRIME_GUN_UCRETI numeric(24,8),
    PRIME_ESAS numeric(24,8),
    ALT_SINIR_KISMI numeric(24,8),
    KISA_VADELI_TUTAR numeric(24,8),
    ISSIZLIK_TUTAR numeric(24,8),
    MAL_YAS_OLUM_TUTAR numeric(24,8),
    GENEL_SAGLIK_TUTAR numeric(24,8),
    ISSIZLIK_ALT_SINIR_TUTAR numeric(24,8),
    TOPLAM numeric(24,8),
    BIRIM_FIYAT numeric(24,8));

CREATE TYPE MADDE6_ARTIKGUN_SONUC AS (
    HAKEDIS_ID integer,
    DOSYA_POZ_ID integer,
    PERSONELTIP integer,
    MIKTAR numeric(24,8),
    ARTIK_GUN_SURESI numeric(24,8),
    YEMEK_GUN numeric(24,8),
    YOL_GUN numeric(24,8),
    YEMEK_TUTARI numeric(24,8),
    YOL_TUTARI numeric(24,8),
    BAZ_ASGARI_TUTAR numeric(24,8),
    GUN_ASGARI_TUTAR numeric(24,8),
    T_YEMISTISNA numeric(24,8),
    G_YEMISTISNA numeric(24,8),
    T_GUN_UCRETI numeric(24,8),
    T_PRIME_GUN_UCRETI numeric(24,8),
    T_PRIME_ESAS numeric(24,8),
    T_ALT_SINIR_KISMI numeric(24,8),
    T_KISA_VADELI_TUTAR numeric(24,8),
    T_ISSIZLIK_TUTAR numeric(24,8),
    T_MAL_YAS_OLUM_TUTAR numeric(24,8),
    T_GENEL_SAGLIK_TUTAR numeric(24,8),
    T_ISSIZLIK_ALT_SINIR_TUTAR numeric(24,8),
    T_TOPLAM numeric(24,8),
    T_BIRIM_FIYAT numeric(24,8),
    G_GUN_UCRETI numeric(24,8),
    G_PRIME_GUN_UCRETI numeric(24,8),
    G_PRIME_ESAS numeric(24,8),
    G_ALT_SINIR_KISMI numeric(24,8),
    G_KISA_VADELI_TUTAR numeric(24,8),
    G_ISSIZLIK_TUTAR numeric(24,8),
    G_MAL_YAS_OLUM_TUTAR numeric(24,8),
    G_GENEL_SAGLIK_TUTAR numeric(24,8),
    G_ISSIZLIK_ALT_SINIR_TUTAR numeric(24,8),
    G_TOPLAM numeric(24,8),
    G_BIRIM_FIYAT numeric(24,8),
    GUNLUKFIY numeric(24,8),
    MADDE6POZGUN numeric(24,8),
    EMEKLI_PRIM_ORANI numeric(24,8),
    EMEKLI_KESINTISI numeric(24,8),
    EMEKLI_KESINTI_SAYI numeric(24,8),
    TOPLAM_EMEKLI_KESINTI numeric(24,8),
    -- What the result pages show beside the arithmetic: the raised wages,
    -- the rates, the premium base above the minimum-wage share and the daily
    -- figures of the pensioner deduction.
    T_ASGARI_UCRET_F_ORAN numeric(24,8),
    G_ASGARI_UCRET_F_ORAN numeric(24,8),
    T_ASGARI_UCRETIN_FAZLASI numeric(24,8),
    G_ASGARI_UCRETIN_FAZLASI numeric(24,8),
    T_KISA_VADELI_S_PRIM numeric(24,8),
    T_ISVEREN_ISSIZLIK_PRIM numeric(24,8),
    T_MAL_YAS_OLUM_PRIM numeric(24,8),
    T_GENEL_SAGLIK_S_PRIM numeric(24,8),
    G_KISA_VADELI_S_PRIM numeric(24,8),
    G_ISVEREN_ISSIZLIK_PRIM numeric(24,8),
    G_MAL_YAS_OLUM_PRIM numeric(24,8),
    G_GENEL_SAGLIK_S_PRIM numeric(24,8),
    T_PRIME_ESAS_USTU numeric(24,8),
    G_PRIME_ESAS_USTU numeric(24,8),
    GUNLUK_YEMBEDEL numeric(24,8),
    GUNLUK_YOLBEDEL numeric(24,8),
    GUNLUK_YEMISTISNA numeric(24,8),
    SGK_ISVEREN_PAYI_MATRAHI numeric(24,8));

-- One side (tender or payment) of a surplus-day item: the premiums fall on
-- the days' wage, transport and the meal above the exemption; disabled staff
-- pay unemployment on the minimum-wage share apart. One statement, which the
-- set form below computes inline; each figure is kept at numeric(24,8) where
-- it is stored, as a field of the side's row.
CREATE OR REPLACE FUNCTION FN_MADDE6_ARTIKGUN_MALIYET(
    TIP integer, ASGARI numeric, F_ORAN numeric, GUN numeric, YEMEK numeric, YOL numeric,
    ISTISNA numeric, KISA numeric, ISSIZLIK numeric, MYO numeric, GSS numeric)
RETURNS SETOF MADDE6_ARTIKGUN_MALIYET
LANGUAGE sql IMMUTABLE ROWS 1 AS $$
    SELECT a.GUN_UCRETI, b.PRIME_GUN_UCRETI, c.PRIME_ESAS, a.ALT_SINIR_KISMI,
           e.KISA_VADELI_TUTAR, e.ISSIZLIK_TUTAR, e.MAL_YAS_OLUM_TUTAR, e.GENEL_SAGLIK_TUTAR,
           e.ISSIZLIK_ALT_SINIR_TUTAR, t.TOPLAM, round(t.TOPLAM / GUN, 2)::numeric(24,8)
    FROM (SELECT round(round(ASGARI + ASGARI * F_ORAN / 100, 2) / 30, 2)::numeric(24,8) AS GUN_UCRETI,
                 round(round(ASGARI / 30, 2) * GUN, 2)::numeric(24,8) AS ALT_SINIR_KISMI
          OFFSET 0) a
    CROSS JOIN LATERAL (SELECT round(a.GUN_UCRETI * GUN, 2)::numeric(24,8) AS PRIME_GUN_UCRETI
                        OFFSET 0) b
    CROSS JOIN LATERAL (SELECT (b.PRIME_GUN_UCRETI + YOL + greatest(0, YEMEK - ISTISNA))::numeric(24,8)
                                   AS PRIME_ESAS
                        OFFSET 0) c
    CROSS JOIN LATERAL (SELECT (CASE WHEN TIP = 1 THEN c.PRIME_ESAS - a.ALT_SINIR_KISMI
                                     ELSE c.PRIME_ESAS END)::numeric(24,8) AS ESAS
                        OFFSET 0) d
    CROSS JOIN LATERAL (
        SELECT round(d.ESAS * KISA / 100, 2)::numeric(24,8) AS KISA_VADELI_TUTAR,
               round(d.ESAS * ISSIZLIK / 100, 2)::numeric(24,8) AS ISSIZLIK_TUTAR,
               round(d.ESAS * MYO / 100, 2)::numeric(24,8) AS MAL_YAS_OLUM_TUTAR,
               round(d.ESAS * GSS / 100, 2)::numeric(24,8) AS GENEL_SAGLIK_TUTAR,
               (CASE WHEN TIP = 1 THEN round(a.ALT_SINIR_KISMI * ISSIZLIK / 100, 2)
                     ELSE 0 END)::numeric(24,8) AS ISSIZLIK_ALT_SINIR_TUTAR
        OFFSET 0) e
    CROSS JOIN LATERAL (
        SELECT (b.PRIME_GUN_UCRETI + YEMEK + YOL
                + CASE WHEN TIP IN (0, 1)
                       THEN e.KISA_VADELI_TUTAR + e.ISSIZLIK_TUTAR + e.MAL_YAS_OLUM_TUTAR
                            + e.GENEL_SAGLIK_TUTAR + e.ISSIZLIK_ALT_SINIR_TUTAR
                       ELSE e.GENEL_SAGLIK_TUTAR + e.KISA_VADELI_TUTAR END)::numeric(24,8) AS TOPLAM
        OFFSET 0) t
$$;

-- The surplus-day items of a payment in the order given (an item without a
-- quantity row gives none): the payment's minimum wages, exemptions and
-- pensioner rate read once, each item's figures kept at numeric(24,8) where
-- its result row keeps them. A parent without surplus days gives 0, which the
-- screen reports by name, rather than a division by zero. Each step is fenced
-- (OFFSET 0), so that a later figure reads an earlier one instead of
-- computing it again.
CREATE FUNCTION FN_MADDE6_ARTIKGUN_FARKLARI_1(HAKEDIS_ID integer, DOSYA_POZ_IDLERI integer[])
RETURNS SETOF MADDE6_ARTIKGUN_SONUC
LANGUAGE plpgsql STABLE
SET plan_cache_mode = force_generic_plan
SET jit = off AS $$
DECLARE
    -- The payment's figures, read as the item body reads them, once.
    x record;
    baz numeric(24,8);
    gun numeric(24,8);
    t_ist numeric(24,8);
    g_ist numeric(24,8);
    emekli_oran numeric(24,8);
BEGIN
    SELECT h.HAKEDIS_ID, h.DOSYA_ID, h.BAS_TARIHI, h.BIT_TARIHI, f.IHALE_TARIHI INTO x
    FROM DOSYA_HAKEDIS h
    JOIN DOSYA f ON f.DOSYA_ID = h.DOSYA_ID
    WHERE h.HAKEDIS_ID = FN_MADDE6_ARTIKGUN_FARKLARI_1.HAKEDIS_ID;
    IF NOT FOUND THEN
        RETURN;
    END IF;
    baz := FN_MADDE6_ASGARI_UCRET(x.IHALE_TARIHI);
    gun := FN_MADDE6_ASGARI_UCRET(x.BAS_TARIHI);
    t_ist := FN_MADDE6_YEMEK_ISTISNASI(x.IHALE_TARIHI, baz, 1, 158);
    g_ist := FN_MADDE6_YEMEK_ISTISNASI(x.BIT_TARIHI, gun, 1, 158);
    emekli_oran := FN_GET_BORDRO_SG_PRIM_ORANLARI(x.BAS_TARIHI, 1, 6, 0, NULL);
    RETURN QUERY
    -- The retired workers' counts of the retired staff's items, at once.
    WITH emekli AS MATERIALIZED (
        SELECT * FROM FN_MADDE6_EMEKLI_SAYILARI(
            x.HAKEDIS_ID, ARRAY(SELECT ep.DOSYA_POZ_ID FROM DOSYA_POZ ep
                                WHERE ep.DOSYA_POZ_ID = ANY ($2)
                                  AND coalesce(ep.PERSONELTIP, 0) NOT IN (0, 1)), false)),
    -- Each item's quantity and count, and what its figures depend on (staff
    -- kind, parent, rates as read): items alike in all of it share a group
    -- (GRUP), whose figures are computed once.
    kalem AS MATERIALIZED (
        SELECT kk.*,
               dense_rank() OVER (ORDER BY kk.TIP, kk.ANA, kk.T_ASGARI_UCRET_F_ORAN, kk.G_ASGARI_UCRET_F_ORAN, kk.T_KISA_VADELI_S_PRIM, kk.T_ISVEREN_ISSIZLIK_PRIM, kk.T_MAL_YAS_OLUM_PRIM, kk.T_GENEL_SAGLIK_S_PRIM, kk.G_KISA_VADELI_S_PRIM, kk.G_ISVEREN_ISSIZLIK_PRIM, kk.G_MAL_YAS_OLUM_PRIM, kk.G_GENEL_SAGLIK_S_PRIM) AS GRUP
        FROM (
            SELECT k.SIRA, p.DOSYA_POZ_ID, coalesce(p.PERSONELTIP, 0) AS TIP,
                   m.MIKTAR::numeric::numeric(24,8) AS MIKTAR, ana.DOSYA_POZ_ID AS ANA, es.SAYI,
                   coalesce(o.T_ASGARI_UCRET_F_ORAN, 0) AS T_ASGARI_UCRET_F_ORAN,
                   coalesce(o.G_ASGARI_UCRET_F_ORAN, 0) AS G_ASGARI_UCRET_F_ORAN,
                   coalesce(o.T_KISA_VADELI_S_PRIM, 0) AS T_KISA_VADELI_S_PRIM,
                   coalesce(o.T_ISVEREN_ISSIZLIK_PRIM, 0) AS T_ISVEREN_ISSIZLIK_PRIM,
                   coalesce(o.T_MAL_YAS_OLUM_PRIM, 0) AS T_MAL_YAS_OLUM_PRIM,
                   coalesce(o.T_GENEL_SAGLIK_S_PRIM, 0) AS T_GENEL_SAGLIK_S_PRIM,
                   coalesce(o.G_KISA_VADELI_S_PRIM, 0) AS G_KISA_VADELI_S_PRIM,
                   coalesce(o.G_ISVEREN_ISSIZLIK_PRIM, 0) AS G_ISVEREN_ISSIZLIK_PRIM,
                   coalesce(o.G_MAL_YAS_OLUM_PRIM, 0) AS G_MAL_YAS_OLUM_PRIM,
                   coalesce(o.G_GENEL_SAGLIK_S_PRIM, 0) AS G_GENEL_SAGLIK_S_PRIM
            FROM unnest($2) WITH ORDINALITY AS k (DOSYA_POZ_ID, SIRA)
            JOIN DOSYA_POZ p ON p.DOSYA_POZ_ID = k.DOSYA_POZ_ID
            JOIN HAKEDIS_METRAJ m ON m.HAKEDIS_ID = x.HAKEDIS_ID AND m.DOSYA_POZ_ID = k.DOSYA_POZ_ID
            LEFT JOIN DOSYA_POZ ana ON ana.DOSYA_POZ_ID = coalesce(p.POZ_ID, p.DOSYA_POZ_ID)
            LEFT JOIN emekli es ON es.DOSYA_POZ_ID = p.DOSYA_POZ_ID
            LEFT JOIN LATERAL (
                SELECT oo.* FROM POZ_GUNCEL_ISVEREN_ORANI oo
                WHERE oo.DOSYA_ID = x.DOSYA_ID AND oo.HAKEDIS_ID = x.HAKEDIS_ID
                  AND oo.DOSYA_POZ_ID = p.DOSYA_POZ_ID
                LIMIT 1) o ON true) kk),
    birim AS MATERIALIZED (
        SELECT u.GRUP, i.*, t AS T_MALIYET, g AS G_MALIYET, d0.GUNLUKFIY,
               e.SGK_ISVEREN_PAYI_MATRAHI, e.EMEKLI_KESINTISI
        FROM (SELECT DISTINCT ON (kl.GRUP) kl.* FROM kalem kl ORDER BY kl.GRUP) u
        LEFT JOIN DOSYA_POZ ana ON ana.DOSYA_POZ_ID = u.ANA
        -- The item's inputs, as the rows and fields they are read into.
        CROSS JOIN LATERAL (
            SELECT u.TIP,
                   a.ARTIK_GUN_SURESI, a.YEMEK_GUN, a.YOL_GUN,
                   round(a.YEMEK_GUN * coalesce(ana.YEMBEDEL, 0), 2)::numeric(24,8) AS YEMEK_TUTARI,
                   round(a.YOL_GUN * coalesce(ana.YOLBEDEL, 0), 2)::numeric(24,8) AS YOL_TUTARI,
                   round(t_ist * a.YEMEK_GUN, 2)::numeric(24,8) AS T_YEMISTISNA,
                   round(g_ist * a.YEMEK_GUN, 2)::numeric(24,8) AS G_YEMISTISNA,
                   coalesce(ana.YEMBEDEL, 0)::numeric(24,8) AS YEMBEDEL,
                   coalesce(ana.YOLBEDEL, 0)::numeric(24,8) AS YOLBEDEL,
                   u.T_ASGARI_UCRET_F_ORAN::numeric::numeric(24,8) AS T_F,
                   u.G_ASGARI_UCRET_F_ORAN::numeric::numeric(24,8) AS G_F,
                   -- The sides' figures take the rates as read, not as shown.
                   u.T_ASGARI_UCRET_F_ORAN::numeric AS T_F_ORAN,
                   u.G_ASGARI_UCRET_F_ORAN::numeric AS G_F_ORAN,
                   u.T_KISA_VADELI_S_PRIM::numeric AS T_KISA,
                   u.T_ISVEREN_ISSIZLIK_PRIM::numeric AS T_ISSIZLIK,
                   u.T_MAL_YAS_OLUM_PRIM::numeric AS T_MYO,
                   u.T_GENEL_SAGLIK_S_PRIM::numeric AS T_GSS,
                   u.G_KISA_VADELI_S_PRIM::numeric AS G_KISA,
                   u.G_ISVEREN_ISSIZLIK_PRIM::numeric AS G_ISSIZLIK,
                   u.G_MAL_YAS_OLUM_PRIM::numeric AS G_MYO,
                   u.G_GENEL_SAGLIK_S_PRIM::numeric AS G_GSS
            FROM (SELECT coalesce(sum(s.ARTIK_GUN_SURESI), 0)::numeric(24,8) AS ARTIK_GUN_SURESI,
                         coalesce(sum(s.YEMEK_GUN), 0)::numeric(24,8) AS YEMEK_GUN,
                         coalesce(sum(s.YOL_GUN), 0)::numeric(24,8) AS YOL_GUN
                  FROM DP_ARTIK_GUN s WHERE s.DOSYA_POZ_ID = ana.DOSYA_POZ_ID) a
            OFFSET 0) i
        -- A parent without surplus days gives no cost (and no division by them).
        LEFT JOIN LATERAL FN_MADDE6_ARTIKGUN_MALIYET(
            i.TIP, baz, i.T_F_ORAN, nullif(i.ARTIK_GUN_SURESI, 0), i.YEMEK_TUTARI, i.YOL_TUTARI,
            i.T_YEMISTISNA, i.T_KISA, i.T_ISSIZLIK, i.T_MYO, i.T_GSS) t ON i.ARTIK_GUN_SURESI <> 0
        LEFT JOIN LATERAL FN_MADDE6_ARTIKGUN_MALIYET(
            i.TIP, gun, i.G_F_ORAN, nullif(i.ARTIK_GUN_SURESI, 0), i.YEMEK_TUTARI, i.YOL_TUTARI,
            i.G_YEMISTISNA, i.G_KISA, i.G_ISSIZLIK, i.G_MYO, i.G_GSS) g ON i.ARTIK_GUN_SURESI <> 0
        CROSS JOIN LATERAL (
            SELECT CASE WHEN i.ARTIK_GUN_SURESI = 0 THEN 0::numeric(24,8)
                        ELSE round(g.BIRIM_FIYAT - t.BIRIM_FIYAT, 2)::numeric(24,8) END AS GUNLUKFIY
            OFFSET 0) d0
        -- Retired staff (kinds other than 0 and 1) give the pensioner deduction.
        LEFT JOIN LATERAL (
            SELECT e0.SGK_ISVEREN_PAYI_MATRAHI,
                   round(e0.SGK_ISVEREN_PAYI_MATRAHI
                         * CASE WHEN i.TIP IN (0, 1) THEN NULL
                                ELSE FN_BORDRO_SG_PRIM_ORANI_GEREKLI(emekli_oran, x.BAS_TARIHI) END
                         / 100, 2)::numeric(24,8)
                       AS EMEKLI_KESINTISI
            FROM (SELECT round(g.GUN_UCRETI + coalesce(ana.YOLBEDEL, 0)
                               + greatest(0, coalesce(ana.YEMBEDEL, 0) - g_ist), 2)::numeric(24,8)
                             AS SGK_ISVEREN_PAYI_MATRAHI
                  OFFSET 0) e0
            OFFSET 0) e ON i.ARTIK_GUN_SURESI <> 0 AND i.TIP NOT IN (0, 1))
    SELECT x.HAKEDIS_ID, kl.DOSYA_POZ_ID, bi.TIP, kl.MIKTAR, bi.ARTIK_GUN_SURESI, bi.YEMEK_GUN,
           bi.YOL_GUN, bi.YEMEK_TUTARI, bi.YOL_TUTARI, baz, gun, bi.T_YEMISTISNA, bi.G_YEMISTISNA,
           (bi.T_MALIYET).GUN_UCRETI, (bi.T_MALIYET).PRIME_GUN_UCRETI, (bi.T_MALIYET).PRIME_ESAS,
           (bi.T_MALIYET).ALT_SINIR_KISMI, (bi.T_MALIYET).KISA_VADELI_TUTAR,
           (bi.T_MALIYET).ISSIZLIK_TUTAR, (bi.T_MALIYET).MAL_YAS_OLUM_TUTAR,
           (bi.T_MALIYET).GENEL_SAGLIK_TUTAR, (bi.T_MALIYET).ISSIZLIK_ALT_SINIR_TUTAR,
           (bi.T_MALIYET).TOPLAM, (bi.T_MALIYET).BIRIM_FIYAT,
           (bi.G_MALIYET).GUN_UCRETI, (bi.G_MALIYET).PRIME_GUN_UCRETI, (bi.G_MALIYET).PRIME_ESAS,
           (bi.G_MALIYET).ALT_SINIR_KISMI, (bi.G_MALIYET).KISA_VADELI_TUTAR,
           (bi.G_MALIYET).ISSIZLIK_TUTAR, (bi.G_MALIYET).MAL_YAS_OLUM_TUTAR,
           (bi.G_MALIYET).GENEL_SAGLIK_TUTAR, (bi.G_MALIYET).ISSIZLIK_ALT_SINIR_TUTAR,
           (bi.G_MALIYET).TOPLAM, (bi.G_MALIYET).BIRIM_FIYAT,
           bi.GUNLUKFIY, d.MADDE6POZGUN, emekli_oran,
           coalesce(e.EMEKLI_KESINTISI, 0::numeric(24,8)),
           coalesce(e.EMEKLI_KESINTI_SAYI, 0::numeric(24,8)),
           coalesce(e.TOPLAM_EMEKLI_KESINTI, 0::numeric(24,8)),
           bi.T_F, bi.G_F,
           round(baz + baz * bi.T_F / 100, 2)::numeric(24,8),
           round(gun + gun * bi.G_F / 100, 2)::numeric(24,8),
           bi.T_KISA::numeric(24,8), bi.T_ISSIZLIK::numeric(24,8), bi.T_MYO::numeric(24,8),
           bi.T_GSS::numeric(24,8), bi.G_KISA::numeric(24,8), bi.G_ISSIZLIK::numeric(24,8),
           bi.G_MYO::numeric(24,8), bi.G_GSS::numeric(24,8),
           ((bi.T_MALIYET).PRIME_ESAS - (bi.T_MALIYET).ALT_SINIR_KISMI)::numeric(24,8),
           ((bi.G_MALIYET).PRIME_ESAS - (bi.G_MALIYET).ALT_SINIR_KISMI)::numeric(24,8),
           bi.YEMBEDEL, bi.YOLBEDEL, g_ist, e.SGK_ISVEREN_PAYI_MATRAHI
    FROM kalem kl
    JOIN birim bi ON bi.GRUP = kl.GRUP
    CROSS JOIN LATERAL (
        SELECT CASE WHEN bi.ARTIK_GUN_SURESI = 0 THEN 0::numeric(24,8)
                    ELSE round(bi.GUNLUKFIY * coalesce(kl.MIKTAR, 0), 2)::numeric(24,8) END
                   AS MADDE6POZGUN
        OFFSET 0) d
    LEFT JOIN LATERAL (
        SELECT e1.SGK_ISVEREN_PAYI_MATRAHI, e1.EMEKLI_KESINTISI, e1.EMEKLI_KESINTI_SAYI,
               round(e1.EMEKLI_KESINTISI * e1.EMEKLI_KESINTI_SAYI, 2)::numeric(24,8)
                   AS TOPLAM_EMEKLI_KESINTI
        FROM (SELECT bi.SGK_ISVEREN_PAYI_MATRAHI, bi.EMEKLI_KESINTISI,
                     coalesce(kl.SAYI, 0)::numeric(24,8) AS EMEKLI_KESINTI_SAYI
              OFFSET 0) e1) e ON bi.ARTIK_GUN_SURESI <> 0 AND bi.TIP NOT IN (0, 1)
    ORDER BY kl.SIRA;
END;
$$;

-- One item through the set form, for the screen's focused item and other
-- callers of one item.
CREATE OR REPLACE FUNCTION SP_FIYAT_FARKI_MADDE6_ARTIKGUN_1(HAKEDIS_ID integer, DOSYA_POZ_ID integer)
RETURNS SETOF MADDE6_ARTIKGUN_SONUC
LANGUAGE plpgsql STABLE
SET plan_cache_mode = force_generic_plan AS $$
BEGIN
    RETURN QUERY SELECT * FROM FN_MADDE6_ARTIKGUN_FARKLARI_1($1, ARRAY[$2]);
END;
$$;

CREATE OR REPLACE FUNCTION SP_FIYAT_FARKI_MADDE6_ARTIKGUN(HAKEDIS_ID integer, DOSYA_POZ_ID integer)
RETURNS SETOF MADDE6_ARTIKGUN_SONUC
LANGUAGE plpgsql AS $$
BEGIN
    RETURN QUERY EXECUTE format('SELECT * FROM %I($1, $2)',
        FN_PROC_TAKIP_GOVDE('SP_FIYAT_FARKI_MADDE6_ARTIKGUN',
                            FN_FF_HIZMET_ANAHTAR_TARIHI(SP_FIYAT_FARKI_MADDE6_ARTIKGUN.HAKEDIS_ID)))
        USING HAKEDIS_ID, DOSYA_POZ_ID;
END;
$$;

-- A payment's surplus-day items in the order given through the body the
-- router runs for the payment, looked up once: its set form where it has one,
-- else the body item by item in one statement.
CREATE OR REPLACE FUNCTION FN_FIYAT_FARKI_MADDE6_ARTIKGUN_KALEMLERI(HAKEDIS_ID integer,
                                                                   DOSYA_POZ_IDLERI integer[])
RETURNS SETOF MADDE6_ARTIKGUN_SONUC
LANGUAGE plpgsql
-- A thousand calls of a body estimated at a thousand rows each would compile
-- the statement; its work is the bodies'.
SET jit = off AS $$
DECLARE
    govde name := FN_PROC_TAKIP_GOVDE('SP_FIYAT_FARKI_MADDE6_ARTIKGUN',
                                      FN_FF_HIZMET_ANAHTAR_TARIHI($1));
BEGIN
    IF govde = 'sp_fiyat_farki_madde6_artikgun_1' THEN
        RETURN QUERY SELECT * FROM FN_MADDE6_ARTIKGUN_FARKLARI_1($1, $2);
    ELSE
        RETURN QUERY EXECUTE format(
            'SELECT r.* FROM unnest($2) WITH ORDINALITY k (DOSYA_POZ_ID, SIRA) '
            'CROSS JOIN LATERAL %I($1, k.DOSYA_POZ_ID) r ORDER BY k.SIRA', govde)
            USING HAKEDIS_ID, DOSYA_POZ_IDLERI;
    END IF;
END;
$$;
