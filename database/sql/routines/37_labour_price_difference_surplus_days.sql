-- Labour-cost price difference of surplus-day items: the days worked above
-- the month, with the meal and transport of those days, priced at the
-- tender and at the payment month and divided back to one day.

DROP FUNCTION IF EXISTS FN_FIYAT_FARKI_MADDE6_ARTIKGUN_KALEMLERI(integer, integer[]);
DROP FUNCTION IF EXISTS SP_FIYAT_FARKI_MADDE6_ARTIKGUN(integer, integer);
DROP FUNCTION IF EXISTS SP_FIYAT_FARKI_MADDE6_ARTIKGUN_1(integer, integer);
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
-- pay unemployment on the minimum-wage share apart.
CREATE OR REPLACE FUNCTION FN_MADDE6_ARTIKGUN_MALIYET(
    TIP integer, ASGARI numeric, F_ORAN numeric, GUN numeric, YEMEK numeric, YOL numeric,
    ISTISNA numeric, KISA numeric, ISSIZLIK numeric, MYO numeric, GSS numeric)
RETURNS MADDE6_ARTIKGUN_MALIYET
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    r MADDE6_ARTIKGUN_MALIYET;
    esas numeric(24,8);
BEGIN
    r.GUN_UCRETI := round(round(ASGARI + ASGARI * F_ORAN / 100, 2) / 30, 2);
    r.PRIME_GUN_UCRETI := round(r.GUN_UCRETI * GUN, 2);
    r.PRIME_ESAS := r.PRIME_GUN_UCRETI + YOL + greatest(0, YEMEK - ISTISNA);
    r.ALT_SINIR_KISMI := round(round(ASGARI / 30, 2) * GUN, 2);
    esas := CASE WHEN TIP = 1 THEN r.PRIME_ESAS - r.ALT_SINIR_KISMI ELSE r.PRIME_ESAS END;
    r.KISA_VADELI_TUTAR := round(esas * KISA / 100, 2);
    r.ISSIZLIK_TUTAR := round(esas * ISSIZLIK / 100, 2);
    r.MAL_YAS_OLUM_TUTAR := round(esas * MYO / 100, 2);
    r.GENEL_SAGLIK_TUTAR := round(esas * GSS / 100, 2);
    r.ISSIZLIK_ALT_SINIR_TUTAR := CASE WHEN TIP = 1 THEN round(r.ALT_SINIR_KISMI * ISSIZLIK / 100, 2)
                                       ELSE 0 END;
    r.TOPLAM := r.PRIME_GUN_UCRETI + YEMEK + YOL
                + CASE WHEN TIP IN (0, 1)
                       THEN r.KISA_VADELI_TUTAR + r.ISSIZLIK_TUTAR + r.MAL_YAS_OLUM_TUTAR
                            + r.GENEL_SAGLIK_TUTAR + r.ISSIZLIK_ALT_SINIR_TUTAR
                       ELSE r.GENEL_SAGLIK_TUTAR + r.KISA_VADELI_TUTAR END;
    r.BIRIM_FIYAT := round(r.TOPLAM / GUN, 2);
    RETURN r;
END;
$$;

-- A parent without surplus days gives 0, which the screen reports by name,
-- rather than a division by zero.
CREATE OR REPLACE FUNCTION SP_FIYAT_FARKI_MADDE6_ARTIKGUN_1(HAKEDIS_ID integer, DOSYA_POZ_ID integer)
RETURNS SETOF MADDE6_ARTIKGUN_SONUC
LANGUAGE plpgsql STABLE AS $$
DECLARE
    h record;
    f record;
    p record;
    ana record;
    o record;
    r MADDE6_ARTIKGUN_SONUC;
    t MADDE6_ARTIKGUN_MALIYET;
    g MADDE6_ARTIKGUN_MALIYET;
    tip integer;
    t_gunluk_istisna numeric(24,8);
    g_gunluk_istisna numeric(24,8);
BEGIN
    SELECT hh.* INTO h FROM DOSYA_HAKEDIS hh WHERE hh.HAKEDIS_ID = SP_FIYAT_FARKI_MADDE6_ARTIKGUN_1.HAKEDIS_ID;
    SELECT pp.* INTO p FROM DOSYA_POZ pp WHERE pp.DOSYA_POZ_ID = SP_FIYAT_FARKI_MADDE6_ARTIKGUN_1.DOSYA_POZ_ID;
    SELECT m.MIKTAR::numeric INTO r.MIKTAR FROM HAKEDIS_METRAJ m
    WHERE m.HAKEDIS_ID = SP_FIYAT_FARKI_MADDE6_ARTIKGUN_1.HAKEDIS_ID
      AND m.DOSYA_POZ_ID = SP_FIYAT_FARKI_MADDE6_ARTIKGUN_1.DOSYA_POZ_ID;
    IF NOT FOUND OR h.HAKEDIS_ID IS NULL OR p.DOSYA_POZ_ID IS NULL THEN
        RETURN;
    END IF;
    SELECT ff.* INTO f FROM DOSYA ff WHERE ff.DOSYA_ID = h.DOSYA_ID;
    SELECT aa.* INTO ana FROM DOSYA_POZ aa WHERE aa.DOSYA_POZ_ID = coalesce(p.POZ_ID, p.DOSYA_POZ_ID);
    SELECT oo.* INTO o FROM POZ_GUNCEL_ISVEREN_ORANI oo
    WHERE oo.DOSYA_ID = h.DOSYA_ID AND oo.HAKEDIS_ID = h.HAKEDIS_ID
      AND oo.DOSYA_POZ_ID = p.DOSYA_POZ_ID
    LIMIT 1;

    tip := coalesce(p.PERSONELTIP, 0);
    r.HAKEDIS_ID := h.HAKEDIS_ID;
    r.DOSYA_POZ_ID := p.DOSYA_POZ_ID;
    r.PERSONELTIP := tip;
    SELECT coalesce(sum(a.ARTIK_GUN_SURESI), 0), coalesce(sum(a.YEMEK_GUN), 0), coalesce(sum(a.YOL_GUN), 0)
    INTO r.ARTIK_GUN_SURESI, r.YEMEK_GUN, r.YOL_GUN
    FROM DP_ARTIK_GUN a WHERE a.DOSYA_POZ_ID = ana.DOSYA_POZ_ID;
    r.YEMEK_TUTARI := round(r.YEMEK_GUN * coalesce(ana.YEMBEDEL, 0), 2);
    r.YOL_TUTARI := round(r.YOL_GUN * coalesce(ana.YOLBEDEL, 0), 2);
    r.BAZ_ASGARI_TUTAR := FN_MADDE6_ASGARI_UCRET(f.IHALE_TARIHI);
    r.GUN_ASGARI_TUTAR := FN_MADDE6_ASGARI_UCRET(h.BAS_TARIHI);
    t_gunluk_istisna := FN_MADDE6_YEMEK_ISTISNASI(f.IHALE_TARIHI, r.BAZ_ASGARI_TUTAR, 1, 158);
    g_gunluk_istisna := FN_MADDE6_YEMEK_ISTISNASI(h.BIT_TARIHI, r.GUN_ASGARI_TUTAR, 1, 158);
    r.T_YEMISTISNA := round(t_gunluk_istisna * r.YEMEK_GUN, 2);
    r.G_YEMISTISNA := round(g_gunluk_istisna * r.YEMEK_GUN, 2);

    r.T_ASGARI_UCRET_F_ORAN := coalesce(o.T_ASGARI_UCRET_F_ORAN, 0)::numeric;
    r.G_ASGARI_UCRET_F_ORAN := coalesce(o.G_ASGARI_UCRET_F_ORAN, 0)::numeric;
    r.T_ASGARI_UCRETIN_FAZLASI := round(r.BAZ_ASGARI_TUTAR + r.BAZ_ASGARI_TUTAR * r.T_ASGARI_UCRET_F_ORAN / 100, 2);
    r.G_ASGARI_UCRETIN_FAZLASI := round(r.GUN_ASGARI_TUTAR + r.GUN_ASGARI_TUTAR * r.G_ASGARI_UCRET_F_ORAN / 100, 2);
    r.T_KISA_VADELI_S_PRIM := coalesce(o.T_KISA_VADELI_S_PRIM, 0)::numeric;
    r.T_ISVEREN_ISSIZLIK_PRIM := coalesce(o.T_ISVEREN_ISSIZLIK_PRIM, 0)::numeric;
    r.T_MAL_YAS_OLUM_PRIM := coalesce(o.T_MAL_YAS_OLUM_PRIM, 0)::numeric;
    r.T_GENEL_SAGLIK_S_PRIM := coalesce(o.T_GENEL_SAGLIK_S_PRIM, 0)::numeric;
    r.G_KISA_VADELI_S_PRIM := coalesce(o.G_KISA_VADELI_S_PRIM, 0)::numeric;
    r.G_ISVEREN_ISSIZLIK_PRIM := coalesce(o.G_ISVEREN_ISSIZLIK_PRIM, 0)::numeric;
    r.G_MAL_YAS_OLUM_PRIM := coalesce(o.G_MAL_YAS_OLUM_PRIM, 0)::numeric;
    r.G_GENEL_SAGLIK_S_PRIM := coalesce(o.G_GENEL_SAGLIK_S_PRIM, 0)::numeric;
    r.GUNLUK_YEMBEDEL := coalesce(ana.YEMBEDEL, 0);
    r.GUNLUK_YOLBEDEL := coalesce(ana.YOLBEDEL, 0);
    r.GUNLUK_YEMISTISNA := g_gunluk_istisna;
    r.EMEKLI_PRIM_ORANI := FN_GET_BORDRO_SG_PRIM_ORANLARI(h.BAS_TARIHI, 1, 6, 0, NULL);
    r.EMEKLI_KESINTISI := 0;
    r.EMEKLI_KESINTI_SAYI := 0;
    r.TOPLAM_EMEKLI_KESINTI := 0;
    IF r.ARTIK_GUN_SURESI = 0 THEN
        r.GUNLUKFIY := 0;
        r.MADDE6POZGUN := 0;
        RETURN NEXT r;
        RETURN;
    END IF;

    t := FN_MADDE6_ARTIKGUN_MALIYET(tip, r.BAZ_ASGARI_TUTAR, coalesce(o.T_ASGARI_UCRET_F_ORAN, 0)::numeric,
                                      r.ARTIK_GUN_SURESI, r.YEMEK_TUTARI, r.YOL_TUTARI, r.T_YEMISTISNA,
                                      coalesce(o.T_KISA_VADELI_S_PRIM, 0)::numeric,
                                      coalesce(o.T_ISVEREN_ISSIZLIK_PRIM, 0)::numeric,
                                      coalesce(o.T_MAL_YAS_OLUM_PRIM, 0)::numeric,
                                      coalesce(o.T_GENEL_SAGLIK_S_PRIM, 0)::numeric);
    g := FN_MADDE6_ARTIKGUN_MALIYET(tip, r.GUN_ASGARI_TUTAR, coalesce(o.G_ASGARI_UCRET_F_ORAN, 0)::numeric,
                                      r.ARTIK_GUN_SURESI, r.YEMEK_TUTARI, r.YOL_TUTARI, r.G_YEMISTISNA,
                                      coalesce(o.G_KISA_VADELI_S_PRIM, 0)::numeric,
                                      coalesce(o.G_ISVEREN_ISSIZLIK_PRIM, 0)::numeric,
                                      coalesce(o.G_MAL_YAS_OLUM_PRIM, 0)::numeric,
                                      coalesce(o.G_GENEL_SAGLIK_S_PRIM, 0)::numeric);
    r.T_GUN_UCRETI := t.GUN_UCRETI;
    r.G_GUN_UCRETI := g.GUN_UCRETI;
    r.T_PRIME_GUN_UCRETI := t.PRIME_GUN_UCRETI;
    r.G_PRIME_GUN_UCRETI := g.PRIME_GUN_UCRETI;
    r.T_PRIME_ESAS := t.PRIME_ESAS;
    r.G_PRIME_ESAS := g.PRIME_ESAS;
    r.T_ALT_SINIR_KISMI := t.ALT_SINIR_KISMI;
    r.G_ALT_SINIR_KISMI := g.ALT_SINIR_KISMI;
    r.T_KISA_VADELI_TUTAR := t.KISA_VADELI_TUTAR;
    r.G_KISA_VADELI_TUTAR := g.KISA_VADELI_TUTAR;
    r.T_ISSIZLIK_TUTAR := t.ISSIZLIK_TUTAR;
    r.G_ISSIZLIK_TUTAR := g.ISSIZLIK_TUTAR;
    r.T_MAL_YAS_OLUM_TUTAR := t.MAL_YAS_OLUM_TUTAR;
    r.G_MAL_YAS_OLUM_TUTAR := g.MAL_YAS_OLUM_TUTAR;
    r.T_GENEL_SAGLIK_TUTAR := t.GENEL_SAGLIK_TUTAR;
    r.G_GENEL_SAGLIK_TUTAR := g.GENEL_SAGLIK_TUTAR;
    r.T_ISSIZLIK_ALT_SINIR_TUTAR := t.ISSIZLIK_ALT_SINIR_TUTAR;
    r.G_ISSIZLIK_ALT_SINIR_TUTAR := g.ISSIZLIK_ALT_SINIR_TUTAR;
    r.T_TOPLAM := t.TOPLAM;
    r.G_TOPLAM := g.TOPLAM;
    r.T_BIRIM_FIYAT := t.BIRIM_FIYAT;
    r.G_BIRIM_FIYAT := g.BIRIM_FIYAT;
    r.T_PRIME_ESAS_USTU := t.PRIME_ESAS - t.ALT_SINIR_KISMI;
    r.G_PRIME_ESAS_USTU := g.PRIME_ESAS - g.ALT_SINIR_KISMI;
    r.GUNLUKFIY := round(g.BIRIM_FIYAT - t.BIRIM_FIYAT, 2);
    r.MADDE6POZGUN := round(r.GUNLUKFIY * coalesce(r.MIKTAR, 0), 2);

    IF tip NOT IN (0, 1) THEN
        r.SGK_ISVEREN_PAYI_MATRAHI := round(g.GUN_UCRETI + coalesce(ana.YOLBEDEL, 0)
                                            + greatest(0, coalesce(ana.YEMBEDEL, 0) - g_gunluk_istisna), 2);
        r.EMEKLI_KESINTISI := round(r.SGK_ISVEREN_PAYI_MATRAHI * r.EMEKLI_PRIM_ORANI / 100, 2);
        r.EMEKLI_KESINTI_SAYI := coalesce(FN_MADDE6_EMEKLI_SAYI(h.HAKEDIS_ID, p.DOSYA_POZ_ID, false), 0);
        r.TOPLAM_EMEKLI_KESINTI := round(r.EMEKLI_KESINTISI * r.EMEKLI_KESINTI_SAYI, 2);
    END IF;
    RETURN NEXT r;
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

-- A payment's surplus-day items in the order given, each through the body the
-- router runs for the payment, looked up once (as the monthly items').
CREATE OR REPLACE FUNCTION FN_FIYAT_FARKI_MADDE6_ARTIKGUN_KALEMLERI(HAKEDIS_ID integer,
                                                                   DOSYA_POZ_IDLERI integer[])
RETURNS SETOF MADDE6_ARTIKGUN_SONUC
LANGUAGE plpgsql
-- A thousand calls of a body estimated at a thousand rows each would compile
-- the statement; its work is the bodies'.
SET jit = off AS $$
BEGIN
    RETURN QUERY EXECUTE format(
        'SELECT r.* FROM unnest($2) WITH ORDINALITY k (DOSYA_POZ_ID, SIRA) '
        'CROSS JOIN LATERAL %I($1, k.DOSYA_POZ_ID) r ORDER BY k.SIRA',
        FN_PROC_TAKIP_GOVDE('SP_FIYAT_FARKI_MADDE6_ARTIKGUN',
                            FN_FF_HIZMET_ANAHTAR_TARIHI(FN_FIYAT_FARKI_MADDE6_ARTIKGUN_KALEMLERI.HAKEDIS_ID)))
        USING HAKEDIS_ID, DOSYA_POZ_IDLERI;
END;
$$;
