-- Labour-cost price difference of items priced by the day or the hour: the
-- raised minimum wage of the tender and of the payment month cut to a day
-- (/30) or an hour (/225), raised by the overtime surcharge where the item is
-- overtime, plus the employer premiums on it.

-- A global setting's whole number by name, the default when it is missing.
CREATE OR REPLACE FUNCTION FN_GENEL_AYAR_SAYI(DEGADI varchar, VARSAYILAN integer)
RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT z.VALINT2 FROM ZVARGENEL z
                     WHERE z.DEGADI = FN_GENEL_AYAR_SAYI.DEGADI AND z.DEGSCOPE = 0
                     ORDER BY z.DEGID LIMIT 1), VARSAYILAN)
$$;

-- Retired workers an item's pensioner deduction counts: the count typed on
-- the quantity row; else, when every timesheet row of the parent item has a
-- payroll person, the days or hours of the retired persons under the
-- support premium; else the item's quantity.
CREATE OR REPLACE FUNCTION FN_MADDE6_EMEKLI_SAYI(HAKEDIS_ID integer, DOSYA_POZ_ID integer,
                                                 SAATLIK boolean)
RETURNS numeric(24,8)
LANGUAGE plpgsql STABLE AS $$
DECLARE
    p record;
    elle numeric(24,8);
    miktar numeric(24,8);
    ana integer;
BEGIN
    SELECT pp.* INTO p FROM DOSYA_POZ pp WHERE pp.DOSYA_POZ_ID = FN_MADDE6_EMEKLI_SAYI.DOSYA_POZ_ID;
    SELECT m.EMEKLI_KESINTI_SAYI, m.MIKTAR INTO elle, miktar FROM HAKEDIS_METRAJ m
    WHERE m.HAKEDIS_ID = FN_MADDE6_EMEKLI_SAYI.HAKEDIS_ID
      AND m.DOSYA_POZ_ID = FN_MADDE6_EMEKLI_SAYI.DOSYA_POZ_ID;
    IF elle IS NOT NULL THEN
        RETURN elle;
    END IF;
    ana := coalesce(p.POZ_ID, p.DOSYA_POZ_ID);
    IF EXISTS (SELECT 1 FROM PUANTAJ_1 t
               WHERE t.HAKEDIS_ID = FN_MADDE6_EMEKLI_SAYI.HAKEDIS_ID AND t.DOSYA_POZ_ID = ana)
       AND NOT EXISTS (SELECT 1 FROM PUANTAJ_1 t
                       WHERE t.HAKEDIS_ID = FN_MADDE6_EMEKLI_SAYI.HAKEDIS_ID AND t.DOSYA_POZ_ID = ana
                         AND t.BORDRO_KISI_ID IS NULL) THEN
        RETURN (
            SELECT coalesce(sum(v.DEGER), 0)
            FROM PUANTAJ_1 t
            JOIN BORDRO_KISI_BILGILERI k ON k.ID = t.BORDRO_KISI_ID
            CROSS JOIN LATERAL (SELECT CASE
                WHEN NOT SAATLIK AND p.ALT_KALEM_TIP = 7 THEN t.HT_CALISMASI
                WHEN NOT SAATLIK THEN t.TOPLAM::numeric
                WHEN p.SIRA_NO = 9 THEN coalesce(t.FAZLA, 0)::numeric
                WHEN p.SIRA_NO = 10 THEN coalesce(t.FAZLA_M_TATIL, 0)::numeric
                WHEN p.SIRA_NO = 17 THEN coalesce(t.RT_SAAT_CALISMA, 0)
                ELSE 0 END AS DEGER) v
            WHERE t.HAKEDIS_ID = FN_MADDE6_EMEKLI_SAYI.HAKEDIS_ID AND t.DOSYA_POZ_ID = ana
              AND k.SGKSTATUSU = 1 AND k.EMEKLISGKSTATUSU = 0
              AND v.DEGER > 0);
    END IF;
    RETURN miktar;
END;
$$;

-- The count of FN_MADDE6_EMEKLI_SAYI for each of a page's items at once (an
-- item given twice counts once; a missing item gives no row): the items'
-- quantity rows and their parents' timesheets are each read in one pass.
CREATE OR REPLACE FUNCTION FN_MADDE6_EMEKLI_SAYILARI(HAKEDIS_ID integer,
                                                     DOSYA_POZ_IDLERI integer[],
                                                     SAATLIK boolean)
RETURNS TABLE (DOSYA_POZ_ID integer, SAYI numeric)
LANGUAGE plpgsql STABLE
-- PL/pgSQL keeps the statement's plan for the session; a SQL function's would
-- be made again at every call.
SET plan_cache_mode = force_generic_plan AS $$
#variable_conflict use_column
BEGIN
    RETURN QUERY
    WITH kalem AS MATERIALIZED (
        SELECT DISTINCT ON (p.DOSYA_POZ_ID) p.DOSYA_POZ_ID,
               coalesce(p.POZ_ID, p.DOSYA_POZ_ID) AS ANA, p.ALT_KALEM_TIP, p.SIRA_NO,
               m.EMEKLI_KESINTI_SAYI::numeric(24,8) AS ELLE, m.MIKTAR::numeric(24,8) AS MIKTAR
        FROM unnest($2) AS k (POZ)
        JOIN DOSYA_POZ p ON p.DOSYA_POZ_ID = k.POZ
        LEFT JOIN HAKEDIS_METRAJ m ON m.HAKEDIS_ID = $1 AND m.DOSYA_POZ_ID = p.DOSYA_POZ_ID
        ORDER BY p.DOSYA_POZ_ID),
    -- Per parent: whether a row names no person, and the retired persons'
    -- hours or days of each kind an item may count.
    puantaj AS MATERIALIZED (
        SELECT t.DOSYA_POZ_ID AS ANA, bool_or(t.BORDRO_KISI_ID IS NULL) AS KISISIZ,
               sum(t.HT_CALISMASI) FILTER (WHERE e.EMEKLI AND t.HT_CALISMASI > 0) AS HT,
               sum(t.TOPLAM::numeric) FILTER (WHERE e.EMEKLI AND t.TOPLAM::numeric > 0) AS TOPLAM,
               sum(coalesce(t.FAZLA, 0)::numeric)
                   FILTER (WHERE e.EMEKLI AND coalesce(t.FAZLA, 0)::numeric > 0) AS FAZLA,
               sum(coalesce(t.FAZLA_M_TATIL, 0)::numeric)
                   FILTER (WHERE e.EMEKLI AND coalesce(t.FAZLA_M_TATIL, 0)::numeric > 0)
                   AS FAZLA_M_TATIL,
               sum(coalesce(t.RT_SAAT_CALISMA, 0))
                   FILTER (WHERE e.EMEKLI AND coalesce(t.RT_SAAT_CALISMA, 0) > 0) AS RT
        FROM PUANTAJ_1 t
        LEFT JOIN BORDRO_KISI_BILGILERI k ON k.ID = t.BORDRO_KISI_ID
        CROSS JOIN LATERAL (
            SELECT coalesce(k.SGKSTATUSU = 1 AND k.EMEKLISGKSTATUSU = 0, false) AS EMEKLI) e
        WHERE t.HAKEDIS_ID = $1 AND t.DOSYA_POZ_ID IN (SELECT kk.ANA FROM kalem kk)
        GROUP BY t.DOSYA_POZ_ID)
    SELECT k.DOSYA_POZ_ID,
           CASE WHEN k.ELLE IS NOT NULL THEN k.ELLE
                WHEN t.ANA IS NOT NULL AND NOT t.KISISIZ THEN
                    coalesce(CASE WHEN NOT $3 AND k.ALT_KALEM_TIP = 7 THEN t.HT
                                  WHEN NOT $3 THEN t.TOPLAM
                                  WHEN k.SIRA_NO = 9 THEN t.FAZLA
                                  WHEN k.SIRA_NO = 10 THEN t.FAZLA_M_TATIL
                                  WHEN k.SIRA_NO = 17 THEN t.RT END, 0)
                ELSE k.MIKTAR END
    FROM kalem k
    LEFT JOIN puantaj t ON t.ANA = k.ANA;
END;
$$;

DROP FUNCTION IF EXISTS SP_FIYAT_FARKI_MADDE6_GUNLUK(integer, integer);
DROP FUNCTION IF EXISTS SP_FIYAT_FARKI_MADDE6_GUNLUK_2(integer, integer);
DROP FUNCTION IF EXISTS SP_FIYAT_FARKI_MADDE6_SAATLIK(integer, integer, boolean);
DROP FUNCTION IF EXISTS SP_FIYAT_FARKI_MADDE6_SAATLIK_2(integer, integer, boolean);
DROP FUNCTION IF EXISTS FN_MADDE6_BIRIM_FARKI(integer, integer, integer, numeric, boolean);
DROP FUNCTION IF EXISTS FN_MADDE6_BIRIM_FARKLARI(integer, integer[], integer, numeric[], boolean, numeric);
DROP FUNCTION IF EXISTS FN_MADDE6_GUNLUK_FARKLARI_2(integer, integer[]);
DROP FUNCTION IF EXISTS FN_MADDE6_SAATLIK_FARKLARI_2(integer, integer[], boolean[]);
DROP FUNCTION IF EXISTS FN_FIYAT_FARKI_MADDE6_BIRIM_KALEMLERI(integer, varchar, integer[], boolean[]);
DROP TYPE IF EXISTS MADDE6_BIRIM_SONUC;
CREATE TYPE MADDE6_BIRIM_SONUC AS (
    HAKEDIS_ID integer,
    DOSYA_POZ_ID integer,
    PERSONELTIP integer,
    MIKTAR numeric(24,8),
    BAZ_ASGARI_TUTAR numeric(24,8),
    GUN_ASGARI_TUTAR numeric(24,8),
    T_ASGARI_UCRET_F_ORAN numeric(24,8),
    G_ASGARI_UCRET_F_ORAN numeric(24,8),
    T_ASGARI_UCRETIN_FAZLASI numeric(24,8),
    G_ASGARI_UCRETIN_FAZLASI numeric(24,8),
    T_BIRIM_UCRET numeric(24,8),
    G_BIRIM_UCRET numeric(24,8),
    FM_ZAM_ORAN numeric(24,8),
    T_UCRET numeric(24,8),
    G_UCRET numeric(24,8),
    T_KISA_VADELI_S_PRIM numeric(24,8),
    T_ISVEREN_ISSIZLIK_PRIM numeric(24,8),
    T_MAL_YAS_OLUM_PRIM numeric(24,8),
    T_GENEL_SAGLIK_S_PRIM numeric(24,8),
    G_KISA_VADELI_S_PRIM numeric(24,8),
    G_ISVEREN_ISSIZLIK_PRIM numeric(24,8),
    G_MAL_YAS_OLUM_PRIM numeric(24,8),
    G_GENEL_SAGLIK_S_PRIM numeric(24,8),
    T_KISA_VADELI_TUTAR numeric(24,8),
    T_ISSIZLIK_TUTAR numeric(24,8),
    T_MAL_YAS_OLUM_TUTAR numeric(24,8),
    T_GENEL_SAGLIK_TUTAR numeric(24,8),
    G_KISA_VADELI_TUTAR numeric(24,8),
    G_ISSIZLIK_TUTAR numeric(24,8),
    G_MAL_YAS_OLUM_TUTAR numeric(24,8),
    G_GENEL_SAGLIK_TUTAR numeric(24,8),
    T_PRIM_TOPLAM numeric(24,8),
    G_PRIM_TOPLAM numeric(24,8),
    GUNLUKFIY numeric(24,8),
    SAATLIKFIY numeric(24,8),
    MADDE6POZGUN numeric(24,8),
    MADDE6POZSAAT numeric(24,8),
    EMEKLI_PRIM_ORANI numeric(24,8),
    EMEKLI_KESINTISI numeric(24,8),
    EMEKLI_KESINTI_SAYI numeric(24,8),
    TOPLAM_EMEKLI_KESINTI numeric(24,8));

-- The differences of a payment's items priced by the day (BOLEN 30) or the
-- hour (225), in the order given, each wage raised by the item's ZAMLAR
-- percent where it is not NULL; an item without a quantity row gives no row.
-- GOSTERILEN_ZAM is the surcharge the rows show, NULL for each item's own.
-- One statement reads every item, its quantity row and rate row; the
-- payment's minimum wages and pensioner rate are read once. Every figure is
-- kept at numeric(24,8) where the item form kept it, so the roundings are the
-- same as the item form's. The wage figures are computed once for the items
-- alike in every input of them (staff kind, surcharge, rates). Each step is
-- fenced (OFFSET 0) so that it is computed once per group: pulled up, every
-- later figure would repeat the whole chain of earlier ones. PL/pgSQL keeps the statement's one generic
-- plan, so the item routines, which call it with one item, do not plan it at
-- every call.
CREATE FUNCTION FN_MADDE6_BIRIM_FARKLARI(HAKEDIS_ID integer, DOSYA_POZ_IDLERI integer[],
                                         BOLEN integer, ZAMLAR numeric[], SAATLIK boolean,
                                         GOSTERILEN_ZAM numeric DEFAULT NULL)
RETURNS SETOF MADDE6_BIRIM_SONUC
LANGUAGE plpgsql STABLE
SET plan_cache_mode = force_generic_plan SET jit = off AS $$
#variable_conflict use_column
BEGIN
    RETURN QUERY
    WITH hk AS MATERIALIZED (
        SELECT h.HAKEDIS_ID, h.DOSYA_ID, h.BAS_TARIHI,
               FN_MADDE6_ASGARI_UCRET(f.IHALE_TARIHI)::numeric(24,8) AS BAZ,
               FN_MADDE6_ASGARI_UCRET(h.BAS_TARIHI)::numeric(24,8) AS GUN,
               FN_GET_BORDRO_SG_PRIM_ORANLARI(h.BAS_TARIHI, 1, 6, 0, NULL)::numeric(24,8) AS EMEKLI_ORAN
        FROM DOSYA_HAKEDIS h
        LEFT JOIN DOSYA f ON f.DOSYA_ID = h.DOSYA_ID
        WHERE h.HAKEDIS_ID = $1),
    -- Each item's quantity, and what its wage figures depend on: items alike
    -- in all of it share a group (GRUP), whose figures are computed once.
    kalem AS MATERIALIZED (
        SELECT kk.*,
               dense_rank() OVER (ORDER BY kk.TIP, kk.ZAM, kk.TF, kk.GF, kk.TK, kk.TI, kk.TM,
                                           kk.TG, kk.GK, kk.GI, kk.GM, kk.GG) AS GRUP
        FROM (
            SELECT k.NO, k.ZAM, p.DOSYA_POZ_ID, m.MIKTAR, coalesce(p.PERSONELTIP, 0) AS TIP,
                   -- The rates as read (double precision).
                   coalesce(o.T_ASGARI_UCRET_F_ORAN, 0) AS TF,
                   coalesce(o.G_ASGARI_UCRET_F_ORAN, 0) AS GF,
                   coalesce(o.T_KISA_VADELI_S_PRIM, 0) AS TK,
                   coalesce(o.T_ISVEREN_ISSIZLIK_PRIM, 0) AS TI,
                   coalesce(o.T_MAL_YAS_OLUM_PRIM, 0) AS TM,
                   coalesce(o.T_GENEL_SAGLIK_S_PRIM, 0) AS TG,
                   coalesce(o.G_KISA_VADELI_S_PRIM, 0) AS GK,
                   coalesce(o.G_ISVEREN_ISSIZLIK_PRIM, 0) AS GI,
                   coalesce(o.G_MAL_YAS_OLUM_PRIM, 0) AS GM,
                   coalesce(o.G_GENEL_SAGLIK_S_PRIM, 0) AS GG
            FROM unnest($2, $4) WITH ORDINALITY AS k (POZ, ZAM, NO)
            CROSS JOIN hk
            JOIN DOSYA_POZ p ON p.DOSYA_POZ_ID = k.POZ
            CROSS JOIN LATERAL (
                SELECT mm.MIKTAR::numeric(24,8) AS MIKTAR FROM HAKEDIS_METRAJ mm
                WHERE mm.HAKEDIS_ID = hk.HAKEDIS_ID AND mm.DOSYA_POZ_ID = p.DOSYA_POZ_ID
                LIMIT 1) m
            LEFT JOIN LATERAL (
                SELECT oo.* FROM POZ_GUNCEL_ISVEREN_ORANI oo
                WHERE oo.DOSYA_ID = hk.DOSYA_ID AND oo.HAKEDIS_ID = hk.HAKEDIS_ID
                  AND oo.DOSYA_POZ_ID = p.DOSYA_POZ_ID
                LIMIT 1) o ON true) kk),
    emekli AS MATERIALIZED (
        SELECT * FROM FN_MADDE6_EMEKLI_SAYILARI(
            $1, ARRAY(SELECT kl.DOSYA_POZ_ID FROM kalem kl WHERE kl.TIP NOT IN (0, 1)), $5)),
    birim AS MATERIALIZED (
        SELECT u.GRUP, a.*, b.*, c.*, d.*, e.*, g.*, r.KESINTI
        FROM (SELECT DISTINCT ON (kl.GRUP) kl.* FROM kalem kl ORDER BY kl.GRUP) u
        CROSS JOIN hk
        CROSS JOIN LATERAL (SELECT
            u.TIP,
            u.TF::numeric(24,8) AS TF, u.GF::numeric(24,8) AS GF,
            u.TK::numeric(24,8) AS TK, u.TI::numeric(24,8) AS TI,
            u.TM::numeric(24,8) AS TM, u.TG::numeric(24,8) AS TG,
            u.GK::numeric(24,8) AS GK, u.GI::numeric(24,8) AS GI,
            u.GM::numeric(24,8) AS GM, u.GG::numeric(24,8) AS GG OFFSET 0) a
        CROSS JOIN LATERAL (SELECT
            round(hk.BAZ + hk.BAZ * a.TF / 100, 2)::numeric(24,8) AS TFAZ,
            round(hk.GUN + hk.GUN * a.GF / 100, 2)::numeric(24,8) AS GFAZ OFFSET 0) b
        CROSS JOIN LATERAL (SELECT
            round(b.TFAZ / $3, 2)::numeric(24,8) AS TBU,
            round(b.GFAZ / $3, 2)::numeric(24,8) AS GBU OFFSET 0) c
        CROSS JOIN LATERAL (SELECT
            CASE WHEN u.ZAM IS NULL THEN c.TBU ELSE round(c.TBU * (100 + u.ZAM) / 100, 2) END::numeric(24,8) AS TU,
            CASE WHEN u.ZAM IS NULL THEN c.GBU ELSE round(c.GBU * (100 + u.ZAM) / 100, 2) END::numeric(24,8) AS GU OFFSET 0) d
        CROSS JOIN LATERAL (SELECT
            round(d.TU * a.TK / 100, 2)::numeric(24,8) AS TKT,
            round(d.TU * a.TI / 100, 2)::numeric(24,8) AS TIT,
            round(d.TU * a.TM / 100, 2)::numeric(24,8) AS TMT,
            round(d.TU * a.TG / 100, 2)::numeric(24,8) AS TGT,
            round(d.GU * a.GK / 100, 2)::numeric(24,8) AS GKT,
            round(d.GU * a.GI / 100, 2)::numeric(24,8) AS GIT,
            round(d.GU * a.GM / 100, 2)::numeric(24,8) AS GMT,
            round(d.GU * a.GG / 100, 2)::numeric(24,8) AS GGT OFFSET 0) e
        CROSS JOIN LATERAL (SELECT
            round(d.TU + e.TKT + e.TIT + e.TMT + e.TGT, 2)::numeric(24,8) AS TPT,
            round(d.GU + e.GKT + e.GIT + e.GMT + e.GGT, 2)::numeric(24,8) AS GPT OFFSET 0) g0
        CROSS JOIN LATERAL (SELECT g0.TPT, g0.GPT, round(g0.GPT - g0.TPT, 2)::numeric(24,8) AS FARK OFFSET 0) g
        -- A retired worker's pensioner deduction.
        CROSS JOIN LATERAL (SELECT
            CASE WHEN a.TIP NOT IN (0, 1)
                 THEN round(d.GU * FN_BORDRO_SG_PRIM_ORANI_GEREKLI(hk.EMEKLI_ORAN, hk.BAS_TARIHI) / 100, 2)
                 ELSE 0 END::numeric(24,8) AS KESINTI OFFSET 0) r)
    SELECT hk.HAKEDIS_ID, kl.DOSYA_POZ_ID, bi.TIP, kl.MIKTAR, hk.BAZ, hk.GUN, bi.TF, bi.GF,
           bi.TFAZ, bi.GFAZ, bi.TBU, bi.GBU, coalesce($6, kl.ZAM)::numeric(24,8), bi.TU, bi.GU,
           bi.TK, bi.TI, bi.TM, bi.TG, bi.GK, bi.GI, bi.GM, bi.GG,
           bi.TKT, bi.TIT, bi.TMT, bi.TGT, bi.GKT, bi.GIT, bi.GMT, bi.GGT, bi.TPT, bi.GPT,
           CASE WHEN NOT $5 THEN bi.FARK END::numeric(24,8), CASE WHEN $5 THEN bi.FARK END::numeric(24,8),
           CASE WHEN NOT $5 THEN round(bi.FARK * coalesce(kl.MIKTAR, 0), 2) END::numeric(24,8),
           CASE WHEN $5 THEN round(bi.FARK * coalesce(kl.MIKTAR, 0), 2) END::numeric(24,8),
           hk.EMEKLI_ORAN, em.KESINTI, em.SAYI, round(em.KESINTI * em.SAYI, 2)::numeric(24,8)
    FROM kalem kl
    JOIN birim bi ON bi.GRUP = kl.GRUP
    CROSS JOIN hk
    LEFT JOIN emekli es ON es.DOSYA_POZ_ID = kl.DOSYA_POZ_ID
    CROSS JOIN LATERAL (SELECT
        bi.KESINTI,
        CASE WHEN bi.TIP NOT IN (0, 1) THEN coalesce(es.SAYI, 0)
             ELSE 0 END::numeric(24,8) AS SAYI OFFSET 0) em
    ORDER BY kl.NO;
END;
$$;

-- One item of FN_MADDE6_BIRIM_FARKLARI.
CREATE OR REPLACE FUNCTION FN_MADDE6_BIRIM_FARKI(HAKEDIS_ID integer, DOSYA_POZ_ID integer,
                                             BOLEN integer, ZAM numeric, SAATLIK boolean)
RETURNS SETOF MADDE6_BIRIM_SONUC
LANGUAGE plpgsql STABLE
SET plan_cache_mode = force_generic_plan AS $$
BEGIN
    RETURN QUERY SELECT * FROM FN_MADDE6_BIRIM_FARKLARI($1, ARRAY[$2], $3, ARRAY[$4], $5);
END;
$$;

-- Days: week-end work (sub-item kind 7) is paid with the overtime surcharge
-- in force at the payment's end, 50 % when none is recorded; every row shows
-- that surcharge. The set form of SP_FIYAT_FARKI_MADDE6_GUNLUK_2.
CREATE FUNCTION FN_MADDE6_GUNLUK_FARKLARI_2(HAKEDIS_ID integer, DOSYA_POZ_IDLERI integer[])
RETURNS SETOF MADDE6_BIRIM_SONUC
LANGUAGE plpgsql STABLE
-- Kept plans: as one SQL statement it was planned at every call, and the
-- items' kinds were read by a scan of every item.
SET plan_cache_mode = force_generic_plan AS $$
DECLARE
    zam numeric(24,8);
    zamlar numeric[];
BEGIN
    zam := coalesce((
        SELECT z.ORAN_FF FROM BORDRO_FM_ZAM_ORANLARI z
        JOIN DOSYA_HAKEDIS h ON h.HAKEDIS_ID = $1
        WHERE z.TUR = 1 AND z.TARIH <= h.BIT_TARIHI
        ORDER BY z.TARIH DESC, z.ID DESC LIMIT 1), 50)::numeric(24,8);
    zamlar := ARRAY(SELECT CASE WHEN p.ALT_KALEM_TIP = 7 THEN zam END
                    FROM unnest($2) WITH ORDINALITY AS k (POZ, NO)
                    LEFT JOIN DOSYA_POZ p ON p.DOSYA_POZ_ID = k.POZ
                    ORDER BY k.NO);
    RETURN QUERY SELECT * FROM FN_MADDE6_BIRIM_FARKLARI($1, $2, 30, zamlar, false, zam);
END;
$$;

CREATE OR REPLACE FUNCTION SP_FIYAT_FARKI_MADDE6_GUNLUK_2(HAKEDIS_ID integer, DOSYA_POZ_ID integer)
RETURNS SETOF MADDE6_BIRIM_SONUC
LANGUAGE plpgsql STABLE
SET plan_cache_mode = force_generic_plan AS $$
BEGIN
    RETURN QUERY SELECT * FROM FN_MADDE6_GUNLUK_FARKLARI_2($1, ARRAY[$2]);
END;
$$;

-- Hours: official-holiday hours (SIRA_NO 17) at the plain hour wage, other
-- overtime raised by the longer-hours (FAZLA_SURELER of the same position)
-- or the normal overtime setting. The set form of
-- SP_FIYAT_FARKI_MADDE6_SAATLIK_2.
CREATE FUNCTION FN_MADDE6_SAATLIK_FARKLARI_2(HAKEDIS_ID integer, DOSYA_POZ_IDLERI integer[],
                                         FAZLA_SURELER boolean[])
RETURNS SETOF MADDE6_BIRIM_SONUC
LANGUAGE plpgsql STABLE
-- Kept plans, as the day form's.
SET plan_cache_mode = force_generic_plan AS $$
DECLARE
    uzun_zam integer := FN_GENEL_AYAR_SAYI('FAZLA_SURELERDE_CALISMA', 25);
    normal_zam integer := FN_GENEL_AYAR_SAYI('NORMAL_FAZLA_MESAI', 50);
    zamlar numeric[];
BEGIN
    zamlar := ARRAY(SELECT CASE WHEN p.SIRA_NO = 17 THEN NULL
                                WHEN coalesce(k.UZUN, false) THEN uzun_zam
                                ELSE normal_zam END::numeric
                    FROM unnest($2, $3) WITH ORDINALITY AS k (POZ, UZUN, NO)
                    LEFT JOIN DOSYA_POZ p ON p.DOSYA_POZ_ID = k.POZ
                    WHERE k.POZ IS NOT NULL
                    ORDER BY k.NO);
    RETURN QUERY SELECT * FROM FN_MADDE6_BIRIM_FARKLARI($1, $2, 225, zamlar, true);
END;
$$;

CREATE OR REPLACE FUNCTION SP_FIYAT_FARKI_MADDE6_SAATLIK_2(HAKEDIS_ID integer, DOSYA_POZ_ID integer,
                                                       FAZLA_SURELER boolean DEFAULT false)
RETURNS SETOF MADDE6_BIRIM_SONUC
LANGUAGE plpgsql STABLE
SET plan_cache_mode = force_generic_plan AS $$
BEGIN
    RETURN QUERY SELECT * FROM FN_MADDE6_SAATLIK_FARKLARI_2($1, ARRAY[$2], ARRAY[$3]);
END;
$$;

CREATE OR REPLACE FUNCTION SP_FIYAT_FARKI_MADDE6_GUNLUK(HAKEDIS_ID integer, DOSYA_POZ_ID integer)
RETURNS SETOF MADDE6_BIRIM_SONUC
LANGUAGE plpgsql AS $$
BEGIN
    RETURN QUERY EXECUTE format('SELECT * FROM %I($1, $2)',
        FN_PROC_TAKIP_GOVDE('SP_FIYAT_FARKI_MADDE6_GUNLUK',
                            FN_FF_HIZMET_ANAHTAR_TARIHI(SP_FIYAT_FARKI_MADDE6_GUNLUK.HAKEDIS_ID)))
        USING HAKEDIS_ID, DOSYA_POZ_ID;
END;
$$;

CREATE OR REPLACE FUNCTION SP_FIYAT_FARKI_MADDE6_SAATLIK(HAKEDIS_ID integer, DOSYA_POZ_ID integer,
                                                         FAZLA_SURELER boolean DEFAULT false)
RETURNS SETOF MADDE6_BIRIM_SONUC
LANGUAGE plpgsql AS $$
BEGIN
    RETURN QUERY EXECUTE format('SELECT * FROM %I($1, $2, $3)',
        FN_PROC_TAKIP_GOVDE('SP_FIYAT_FARKI_MADDE6_SAATLIK',
                            FN_FF_HIZMET_ANAHTAR_TARIHI(SP_FIYAT_FARKI_MADDE6_SAATLIK.HAKEDIS_ID)))
        USING HAKEDIS_ID, DOSYA_POZ_ID, coalesce(FAZLA_SURELER, false);
END;
$$;

-- A payment's day (router SP_FIYAT_FARKI_MADDE6_GUNLUK) or hour
-- (SP_FIYAT_FARKI_MADDE6_SAATLIK) items in the order given, through the body
-- the router runs for the payment, looked up once: the body's set form where
-- it has one, else the body item by item. FAZLA_SURELER is the longer-hours
-- flag of the hour item at the same position.
CREATE FUNCTION FN_FIYAT_FARKI_MADDE6_BIRIM_KALEMLERI(HAKEDIS_ID integer, YORDAM varchar,
                                                      DOSYA_POZ_IDLERI integer[],
                                                      FAZLA_SURELER boolean[])
RETURNS SETOF MADDE6_BIRIM_SONUC
LANGUAGE plpgsql AS $$
DECLARE
    saatlik boolean := YORDAM = 'SP_FIYAT_FARKI_MADDE6_SAATLIK';
    govde name;
BEGIN
    IF NOT saatlik AND YORDAM IS DISTINCT FROM 'SP_FIYAT_FARKI_MADDE6_GUNLUK' THEN
        RAISE EXCEPTION '% gün ya da saat kalemlerinin yordamı değil.', YORDAM;
    END IF;
    govde := FN_PROC_TAKIP_GOVDE(YORDAM, FN_FF_HIZMET_ANAHTAR_TARIHI($1));
    IF govde = 'sp_fiyat_farki_madde6_gunluk_2' THEN
        RETURN QUERY SELECT * FROM FN_MADDE6_GUNLUK_FARKLARI_2($1, $3);
    ELSIF govde = 'sp_fiyat_farki_madde6_saatlik_2' THEN
        RETURN QUERY SELECT * FROM FN_MADDE6_SAATLIK_FARKLARI_2($1, $3, $4);
    ELSE
        FOR i IN 1 .. coalesce(cardinality($3), 0) LOOP
            IF saatlik THEN
                RETURN QUERY EXECUTE format('SELECT * FROM %I($1, $2, $3)', govde)
                    USING $1, $3[i], coalesce($4[i], false);
            ELSE
                RETURN QUERY EXECUTE format('SELECT * FROM %I($1, $2)', govde) USING $1, $3[i];
            END IF;
        END LOOP;
    END IF;
END;
$$;
