/*
 * Checks that the labour price-difference routines which take a whole list of a payment's items
 * give the same rows as item-by-item calls, most directly against PL/pgSQL bodies held here as
 * text and created in pg_temp. The fixture builds a file, two payments and fixed wages, rates and
 * surcharges; the tests add items and pass their ids, in order, to both forms. Rows are compared
 * as composite values cast to text, so columns, decimals and row order all count. The former
 * bodies still call shared database helpers such as FN_MADDE6_ASGARI_UCRET, so a change inside
 * those moves both sides alike.
 */
#include "SchemaRoutinesPaymentFixture.h"

#include <algorithm>

namespace {

// The day and hour bodies as they were before they became one statement over
// a payment's items, item by item in PL/pgSQL; the set form and the item
// routines that now call it must give exactly their rows.
const char *const kFormerBodies = R"sql(
CREATE FUNCTION pg_temp.former_birim(HAKEDIS_ID integer, DOSYA_POZ_ID integer,
                                     BOLEN integer, ZAM numeric, SAATLIK boolean)
RETURNS SETOF MADDE6_BIRIM_SONUC
LANGUAGE plpgsql STABLE AS $$
DECLARE
    h record;
    f record;
    p record;
    o record;
    r MADDE6_BIRIM_SONUC;
    fark numeric(24,8);
BEGIN
    SELECT hh.* INTO h FROM DOSYA_HAKEDIS hh WHERE hh.HAKEDIS_ID = former_birim.HAKEDIS_ID;
    SELECT pp.* INTO p FROM DOSYA_POZ pp WHERE pp.DOSYA_POZ_ID = former_birim.DOSYA_POZ_ID;
    SELECT m.MIKTAR::numeric INTO r.MIKTAR FROM HAKEDIS_METRAJ m
    WHERE m.HAKEDIS_ID = former_birim.HAKEDIS_ID AND m.DOSYA_POZ_ID = former_birim.DOSYA_POZ_ID;
    IF NOT FOUND OR h.HAKEDIS_ID IS NULL OR p.DOSYA_POZ_ID IS NULL THEN
        RETURN;
    END IF;
    SELECT ff.* INTO f FROM DOSYA ff WHERE ff.DOSYA_ID = h.DOSYA_ID;
    SELECT oo.* INTO o FROM POZ_GUNCEL_ISVEREN_ORANI oo
    WHERE oo.DOSYA_ID = h.DOSYA_ID AND oo.HAKEDIS_ID = h.HAKEDIS_ID
      AND oo.DOSYA_POZ_ID = p.DOSYA_POZ_ID
    LIMIT 1;
    r.HAKEDIS_ID := h.HAKEDIS_ID;
    r.DOSYA_POZ_ID := p.DOSYA_POZ_ID;
    r.PERSONELTIP := coalesce(p.PERSONELTIP, 0);
    r.FM_ZAM_ORAN := ZAM;
    r.T_ASGARI_UCRET_F_ORAN := coalesce(o.T_ASGARI_UCRET_F_ORAN, 0)::numeric;
    r.G_ASGARI_UCRET_F_ORAN := coalesce(o.G_ASGARI_UCRET_F_ORAN, 0)::numeric;
    r.T_KISA_VADELI_S_PRIM := coalesce(o.T_KISA_VADELI_S_PRIM, 0)::numeric;
    r.T_ISVEREN_ISSIZLIK_PRIM := coalesce(o.T_ISVEREN_ISSIZLIK_PRIM, 0)::numeric;
    r.T_MAL_YAS_OLUM_PRIM := coalesce(o.T_MAL_YAS_OLUM_PRIM, 0)::numeric;
    r.T_GENEL_SAGLIK_S_PRIM := coalesce(o.T_GENEL_SAGLIK_S_PRIM, 0)::numeric;
    r.G_KISA_VADELI_S_PRIM := coalesce(o.G_KISA_VADELI_S_PRIM, 0)::numeric;
    r.G_ISVEREN_ISSIZLIK_PRIM := coalesce(o.G_ISVEREN_ISSIZLIK_PRIM, 0)::numeric;
    r.G_MAL_YAS_OLUM_PRIM := coalesce(o.G_MAL_YAS_OLUM_PRIM, 0)::numeric;
    r.G_GENEL_SAGLIK_S_PRIM := coalesce(o.G_GENEL_SAGLIK_S_PRIM, 0)::numeric;
    r.BAZ_ASGARI_TUTAR := FN_MADDE6_ASGARI_UCRET(f.IHALE_TARIHI);
    r.GUN_ASGARI_TUTAR := FN_MADDE6_ASGARI_UCRET(h.BAS_TARIHI);
    r.T_ASGARI_UCRETIN_FAZLASI := round(r.BAZ_ASGARI_TUTAR + r.BAZ_ASGARI_TUTAR * r.T_ASGARI_UCRET_F_ORAN / 100, 2);
    r.G_ASGARI_UCRETIN_FAZLASI := round(r.GUN_ASGARI_TUTAR + r.GUN_ASGARI_TUTAR * r.G_ASGARI_UCRET_F_ORAN / 100, 2);
    r.T_BIRIM_UCRET := round(r.T_ASGARI_UCRETIN_FAZLASI / BOLEN, 2);
    r.G_BIRIM_UCRET := round(r.G_ASGARI_UCRETIN_FAZLASI / BOLEN, 2);
    r.T_UCRET := CASE WHEN ZAM IS NULL THEN r.T_BIRIM_UCRET
                      ELSE round(r.T_BIRIM_UCRET * (100 + ZAM) / 100, 2) END;
    r.G_UCRET := CASE WHEN ZAM IS NULL THEN r.G_BIRIM_UCRET
                      ELSE round(r.G_BIRIM_UCRET * (100 + ZAM) / 100, 2) END;
    r.T_KISA_VADELI_TUTAR := round(r.T_UCRET * r.T_KISA_VADELI_S_PRIM / 100, 2);
    r.T_ISSIZLIK_TUTAR := round(r.T_UCRET * r.T_ISVEREN_ISSIZLIK_PRIM / 100, 2);
    r.T_MAL_YAS_OLUM_TUTAR := round(r.T_UCRET * r.T_MAL_YAS_OLUM_PRIM / 100, 2);
    r.T_GENEL_SAGLIK_TUTAR := round(r.T_UCRET * r.T_GENEL_SAGLIK_S_PRIM / 100, 2);
    r.G_KISA_VADELI_TUTAR := round(r.G_UCRET * r.G_KISA_VADELI_S_PRIM / 100, 2);
    r.G_ISSIZLIK_TUTAR := round(r.G_UCRET * r.G_ISVEREN_ISSIZLIK_PRIM / 100, 2);
    r.G_MAL_YAS_OLUM_TUTAR := round(r.G_UCRET * r.G_MAL_YAS_OLUM_PRIM / 100, 2);
    r.G_GENEL_SAGLIK_TUTAR := round(r.G_UCRET * r.G_GENEL_SAGLIK_S_PRIM / 100, 2);
    r.T_PRIM_TOPLAM := round(r.T_UCRET + r.T_KISA_VADELI_TUTAR + r.T_ISSIZLIK_TUTAR
                             + r.T_MAL_YAS_OLUM_TUTAR + r.T_GENEL_SAGLIK_TUTAR, 2);
    r.G_PRIM_TOPLAM := round(r.G_UCRET + r.G_KISA_VADELI_TUTAR + r.G_ISSIZLIK_TUTAR
                             + r.G_MAL_YAS_OLUM_TUTAR + r.G_GENEL_SAGLIK_TUTAR, 2);
    fark := round(r.G_PRIM_TOPLAM - r.T_PRIM_TOPLAM, 2);
    IF SAATLIK THEN
        r.SAATLIKFIY := fark;
        r.MADDE6POZSAAT := round(fark * coalesce(r.MIKTAR, 0), 2);
    ELSE
        r.GUNLUKFIY := fark;
        r.MADDE6POZGUN := round(fark * coalesce(r.MIKTAR, 0), 2);
    END IF;
    r.EMEKLI_PRIM_ORANI := FN_GET_BORDRO_SG_PRIM_ORANLARI(h.BAS_TARIHI, 1, 6, 0, NULL);
    r.EMEKLI_KESINTISI := 0;
    r.EMEKLI_KESINTI_SAYI := 0;
    IF r.PERSONELTIP NOT IN (0, 1) THEN
        r.EMEKLI_KESINTISI := round(r.G_UCRET * r.EMEKLI_PRIM_ORANI / 100, 2);
        r.EMEKLI_KESINTI_SAYI := coalesce(FN_MADDE6_EMEKLI_SAYI(h.HAKEDIS_ID, p.DOSYA_POZ_ID, SAATLIK), 0);
    END IF;
    r.TOPLAM_EMEKLI_KESINTI := round(r.EMEKLI_KESINTISI * r.EMEKLI_KESINTI_SAYI, 2);
    RETURN NEXT r;
END;
$$;

CREATE FUNCTION pg_temp.former_gunluk(HAKEDIS_ID integer, DOSYA_POZ_ID integer)
RETURNS SETOF MADDE6_BIRIM_SONUC
LANGUAGE plpgsql STABLE AS $$
DECLARE
    zam numeric(24,8) := coalesce((
        SELECT z.ORAN_FF FROM BORDRO_FM_ZAM_ORANLARI z
        JOIN DOSYA_HAKEDIS h ON h.HAKEDIS_ID = former_gunluk.HAKEDIS_ID
        WHERE z.TUR = 1 AND z.TARIH <= h.BIT_TARIHI
        ORDER BY z.TARIH DESC, z.ID DESC LIMIT 1), 50);
    hafta_tatili boolean := coalesce((SELECT p.ALT_KALEM_TIP = 7 FROM DOSYA_POZ p
                                      WHERE p.DOSYA_POZ_ID = former_gunluk.DOSYA_POZ_ID), false);
    r MADDE6_BIRIM_SONUC;
BEGIN
    FOR r IN SELECT * FROM pg_temp.former_birim(HAKEDIS_ID, DOSYA_POZ_ID, 30,
                                                CASE WHEN hafta_tatili THEN zam END, false) LOOP
        r.FM_ZAM_ORAN := zam;
        RETURN NEXT r;
    END LOOP;
END;
$$;

CREATE FUNCTION pg_temp.former_saatlik(HAKEDIS_ID integer, DOSYA_POZ_ID integer,
                                       FAZLA_SURELER boolean)
RETURNS SETOF MADDE6_BIRIM_SONUC
LANGUAGE sql STABLE AS $$
    SELECT * FROM pg_temp.former_birim(
        $1, $2, 225,
        CASE WHEN (SELECT p.SIRA_NO FROM DOSYA_POZ p WHERE p.DOSYA_POZ_ID = $2) = 17 THEN NULL
             WHEN coalesce($3, false) THEN FN_GENEL_AYAR_SAYI('FAZLA_SURELERDE_CALISMA', 25)
             ELSE FN_GENEL_AYAR_SAYI('NORMAL_FAZLA_MESAI', 50) END,
        true)
$$;
)sql";

// The monthly body as it was before the set form.
const char *const kFormerMonthlyBody = R"sql(
CREATE FUNCTION pg_temp.former_aylik(HAKEDIS_ID integer, DOSYA_POZ_ID integer,
                                     EMEKLI_SEKMESI boolean)
RETURNS SETOF MADDE6_AYLIK_SONUC
LANGUAGE plpgsql AS $$
DECLARE
    h record;
    f record;
    p record;
    m record;
    o record;
    n26 record;
    r MADDE6_AYLIK_SONUC;
    tip integer;
    iscisay numeric(24,8);
    yemucgun numeric(24,8);
    yemek_gun numeric(24,8);
    yembedel numeric(24,8);
    yolbedel numeric(24,8);
    t_yemek numeric(24,8);
    t_yol numeric(24,8);
    g_yemek numeric(24,8);
    g_yol numeric(24,8);
    baz_yem numeric(24,8) := 0;
    baz_yol numeric(24,8) := 0;
    gun_yem numeric(24,8) := 0;
    gun_yol numeric(24,8) := 0;
    kesinti_gun numeric(24,8);
    donemsel numeric(24,8);
    donemsel_pozdan boolean;
    nisan boolean := false;
    t_vergi numeric(24,8);
    g_vergi numeric(24,8);
BEGIN
    SELECT hh.* INTO h FROM DOSYA_HAKEDIS hh WHERE hh.HAKEDIS_ID = former_aylik.HAKEDIS_ID;
    SELECT pp.* INTO p FROM DOSYA_POZ pp WHERE pp.DOSYA_POZ_ID = former_aylik.DOSYA_POZ_ID;
    SELECT mm.* INTO m FROM HAKEDIS_METRAJ mm
    WHERE mm.HAKEDIS_ID = former_aylik.HAKEDIS_ID
      AND mm.DOSYA_POZ_ID = former_aylik.DOSYA_POZ_ID;
    IF h.HAKEDIS_ID IS NULL OR p.DOSYA_POZ_ID IS NULL OR m.METRAJ_ID IS NULL THEN
        RETURN;
    END IF;
    SELECT ff.* INTO f FROM DOSYA ff WHERE ff.DOSYA_ID = h.DOSYA_ID;
    SELECT oo.* INTO o FROM POZ_GUNCEL_ISVEREN_ORANI oo
    WHERE oo.DOSYA_ID = h.DOSYA_ID AND oo.HAKEDIS_ID = h.HAKEDIS_ID
      AND oo.DOSYA_POZ_ID = p.DOSYA_POZ_ID
    LIMIT 1;

    -- 1. Inputs.
    tip := coalesce(p.PERSONELTIP, 0);
    iscisay := coalesce(m.MIKTAR_MADDE6, m.MIKTAR::numeric);
    yemucgun := coalesce(f.YEMEK_GUN_SAYISI, 0) * coalesce(iscisay, 0);
    yemek_gun := coalesce(p.YEMEK_GUN_SAYISI, 0);
    yembedel := coalesce(p.YEMBEDEL, 0);
    yolbedel := coalesce(p.YOLBEDEL, 0);
    t_yemek := yembedel * yemek_gun;
    t_yol := yolbedel * coalesce(p.YOL_GUN_SAYISI, 0);
    IF m.FFKESINTI_GUN_FLG = 1 THEN
        kesinti_gun := round(abs(coalesce(m.FFKESINTI_GUN, 0)), 2);
    ELSE
        kesinti_gun := round(abs(coalesce((
            SELECT sm.MIKTAR::numeric FROM HAKEDIS_METRAJ sm
            JOIN DOSYA_POZ s ON s.DOSYA_POZ_ID = sm.DOSYA_POZ_ID
            WHERE sm.HAKEDIS_ID = h.HAKEDIS_ID AND s.POZ_ID = p.DOSYA_POZ_ID
              AND s.ALT_KALEM_TIP = 1
            ORDER BY s.DOSYA_POZ_ID LIMIT 1), 0)), 2);
    END IF;

    r.SATIR := 1;
    r.HAKEDIS_ID := h.HAKEDIS_ID;
    r.DOSYA_POZ_ID := p.DOSYA_POZ_ID;
    r.ACIKLAMA := 'Asgari Ücret Farkı';
    r.PERSONELTIP := tip;
    r.AYIN_GUN_SAYISI := CASE WHEN p.GUNLUK_UCRET_KESINTI_YONTEMI = 1 THEN 30
                              ELSE extract(day FROM date_trunc('month', h.BAS_TARIHI)
                                                    + interval '1 month - 1 day')::integer END;
    r.T_ASGARI_UCRET_F_ORAN := coalesce(o.T_ASGARI_UCRET_F_ORAN, 0)::numeric;
    r.G_ASGARI_UCRET_F_ORAN := coalesce(o.G_ASGARI_UCRET_F_ORAN, 0)::numeric;
    r.T_KISA_VADELI_S_PRIM := coalesce(o.T_KISA_VADELI_S_PRIM, 0)::numeric;
    r.T_ISVEREN_ISSIZLIK_PRIM := coalesce(o.T_ISVEREN_ISSIZLIK_PRIM, 0)::numeric;
    r.T_MAL_YAS_OLUM_PRIM := coalesce(o.T_MAL_YAS_OLUM_PRIM, 0)::numeric;
    r.T_GENEL_SAGLIK_S_PRIM := coalesce(o.T_GENEL_SAGLIK_S_PRIM, 0)::numeric;
    r.G_KISA_VADELI_S_PRIM := coalesce(o.G_KISA_VADELI_S_PRIM, 0)::numeric;
    r.G_ISVEREN_ISSIZLIK_PRIM := coalesce(o.G_ISVEREN_ISSIZLIK_PRIM, 0)::numeric;
    r.G_MAL_YAS_OLUM_PRIM := coalesce(o.G_MAL_YAS_OLUM_PRIM, 0)::numeric;
    r.G_GENEL_SAGLIK_S_PRIM := coalesce(o.G_GENEL_SAGLIK_S_PRIM, 0)::numeric;
    r.BAZ_ISVEREN_ORANI := coalesce(o.T_SSK_ISVEREN_ORANI, 0)::numeric;
    r.GUN_ISVEREN_ORANI := coalesce(o.G_SSK_ISVEREN_ORANI, 0)::numeric;

    -- 2. Periodic fees replace the item's when they are above 0; the base
    -- transport fee counts the meal days. The pensioner tab keeps the item's.
    donemsel_pozdan := yemek_gun > 0 AND p.PUANTAJ_CETVEL_ID = 1 AND f.YEMYOLPOZBAZVARMI = 1;
    IF NOT EMEKLI_SEKMESI THEN
        baz_yem := coalesce(FN_DONEMSEL_BEDEL(f.DOSYA_ID, CASE WHEN donemsel_pozdan THEN p.DOSYA_POZ_ID END,
                                              1, f.ISE_BASLAMA_TARIHI), 0);
        baz_yol := coalesce(FN_DONEMSEL_BEDEL(f.DOSYA_ID, CASE WHEN donemsel_pozdan THEN p.DOSYA_POZ_ID END,
                                              2, f.ISE_BASLAMA_TARIHI), 0);
        gun_yem := coalesce(FN_DONEMSEL_BEDEL(f.DOSYA_ID, CASE WHEN donemsel_pozdan THEN p.DOSYA_POZ_ID END,
                                              1, h.BAS_TARIHI), 0);
        gun_yol := coalesce(FN_DONEMSEL_BEDEL(f.DOSYA_ID, CASE WHEN donemsel_pozdan THEN p.DOSYA_POZ_ID END,
                                              2, h.BAS_TARIHI), 0);
    END IF;
    IF baz_yem > 0 THEN
        yembedel := baz_yem;
        t_yemek := baz_yem * yemek_gun;
    END IF;
    IF baz_yol > 0 THEN
        t_yol := baz_yol * yemek_gun;
    END IF;
    g_yemek := CASE WHEN gun_yem > 0 THEN gun_yem * yemek_gun ELSE t_yemek END;
    g_yol := CASE WHEN gun_yol > 0 THEN gun_yol * yemek_gun ELSE t_yol END;

    -- 3. The April 2026 split of the meal exemption.
    IF date_trunc('month', h.BIT_TARIHI) = timestamp '2026-04-01' THEN
        SELECT n.* INTO n26 FROM NISAN2026YI n
        WHERE n.HAKEDIS_ID = h.HAKEDIS_ID AND n.POZ_ID = p.DOSYA_POZ_ID
          AND n.EMEKLI = CASE WHEN EMEKLI_SEKMESI THEN 1 ELSE 0 END
        ORDER BY n.ID LIMIT 1;
        nisan := FOUND;
    END IF;

    -- 4. and 5. Pensioner rate and minimum wages.
    r.EMEKLI_PRIM_ORANI := FN_GET_BORDRO_SG_PRIM_ORANLARI(h.BAS_TARIHI, 1, 6, 0, NULL);
    r.BAZ_ASGARI_TUTAR := FN_MADDE6_ASGARI_UCRET(f.IHALE_TARIHI);
    r.GUN_ASGARI_TUTAR := FN_MADDE6_ASGARI_UCRET(h.BAS_TARIHI);
    r.T_ASGARI_UCRETIN_FAZLASI := round(r.BAZ_ASGARI_TUTAR + r.BAZ_ASGARI_TUTAR * r.T_ASGARI_UCRET_F_ORAN / 100, 2);
    r.G_ASGARI_UCRETIN_FAZLASI := round(r.GUN_ASGARI_TUTAR + r.GUN_ASGARI_TUTAR * r.G_ASGARI_UCRET_F_ORAN / 100, 2);

    -- 6. Meal exemption, at most the meal of its side.
    t_vergi := FN_MADDE6_YEMEK_ISTISNASI(f.IHALE_TARIHI, r.BAZ_ASGARI_TUTAR, yemek_gun, 255);
    IF nisan THEN
        g_vergi := CASE WHEN yemek_gun = 0 THEN 0
                        ELSE n26.ISTISNA1 * n26.GUN1 + n26.ISTISNA2 * n26.GUN2 END;
    ELSE
        g_vergi := FN_MADDE6_YEMEK_ISTISNASI(h.BIT_TARIHI, r.GUN_ASGARI_TUTAR, yemek_gun, 255);
    END IF;
    r.T_YEMISTISNA := least(t_vergi, t_yemek);
    r.G_YEMISTISNA := least(g_vergi, g_yemek);

    -- 7. Premium bases.
    IF tip = 1 AND EMEKLI_SEKMESI THEN
        r.T_PRIME_ESAS_TOPLAM_KAZANC := r.T_ASGARI_UCRETIN_FAZLASI + FN_MADDE6_NET_YEMEK(t_yemek, r.T_YEMISTISNA) + t_yol;
        r.G_PRIME_ESAS_TOPLAM_KAZANC := r.G_ASGARI_UCRETIN_FAZLASI + FN_MADDE6_NET_YEMEK(g_yemek, r.G_YEMISTISNA) + g_yol;
    ELSIF tip = 1 THEN
        r.T_PRIME_ESAS_TOPLAM_KAZANC := r.T_ASGARI_UCRETIN_FAZLASI + greatest(0, t_yemek - r.T_YEMISTISNA) + t_yol;
        r.G_PRIME_ESAS_TOPLAM_KAZANC := r.G_ASGARI_UCRETIN_FAZLASI + greatest(0, g_yemek - r.G_YEMISTISNA) + g_yol;
    ELSE
        r.T_PRIME_ESAS_TOPLAM_KAZANC := r.T_ASGARI_UCRETIN_FAZLASI + t_yemek + t_yol - r.T_YEMISTISNA;
        r.G_PRIME_ESAS_TOPLAM_KAZANC := r.G_ASGARI_UCRETIN_FAZLASI + g_yemek + g_yol - r.G_YEMISTISNA;
    END IF;
    r.T_PRIME_ESAS_KAZANC := r.T_PRIME_ESAS_TOPLAM_KAZANC - r.BAZ_ASGARI_TUTAR;
    r.G_PRIME_ESAS_KAZANC := r.G_PRIME_ESAS_TOPLAM_KAZANC - r.GUN_ASGARI_TUTAR;

    -- 8. Meal wage, subtotals and the premium-bearing wage.
    r.T_YEMEKUCRET := greatest(0, round(t_yemek - r.T_YEMISTISNA, 2));
    r.G_YEMEKUCRET := greatest(0, round(g_yemek - r.G_YEMISTISNA, 2));
    r.T_ARATOPLAM := round(r.T_ASGARI_UCRETIN_FAZLASI + t_yol + t_yemek, 2);
    r.G_ARATOPLAM := round(r.G_ASGARI_UCRETIN_FAZLASI + g_yol + g_yemek, 2);
    r.T_H := round(r.T_ASGARI_UCRETIN_FAZLASI + t_yol + r.T_YEMEKUCRET, 2);
    r.G_H := round(r.G_ASGARI_UCRETIN_FAZLASI + g_yol + r.G_YEMEKUCRET, 2);

    -- 9. Premium amounts: disabled staff pay on the part above the minimum
    -- wage and the unemployment share on the minimum wage itself.
    IF tip = 1 THEN
        r.T_KISA_VADELI_TUTAR := round(r.T_PRIME_ESAS_KAZANC * r.T_KISA_VADELI_S_PRIM / 100, 2);
        r.T_ISSIZLIK_TUTAR := round(r.T_PRIME_ESAS_KAZANC * r.T_ISVEREN_ISSIZLIK_PRIM / 100, 2);
        r.T_MAL_YAS_OLUM_TUTAR := round(r.T_PRIME_ESAS_KAZANC * r.T_MAL_YAS_OLUM_PRIM / 100, 2);
        r.T_GENEL_SAGLIK_TUTAR := round(r.T_PRIME_ESAS_KAZANC * r.T_GENEL_SAGLIK_S_PRIM / 100, 2);
        r.T_ISSIZLIK_ALT_SINIR_TUTAR := round(r.BAZ_ASGARI_TUTAR * CASE WHEN EMEKLI_SEKMESI
            THEN r.T_KISA_VADELI_S_PRIM ELSE r.T_ISVEREN_ISSIZLIK_PRIM END / 100, 2);
        r.G_KISA_VADELI_TUTAR := round(r.G_PRIME_ESAS_KAZANC * r.G_KISA_VADELI_S_PRIM / 100, 2);
        r.G_ISSIZLIK_TUTAR := round(r.G_PRIME_ESAS_KAZANC * r.G_ISVEREN_ISSIZLIK_PRIM / 100, 2);
        r.G_MAL_YAS_OLUM_TUTAR := round(r.G_PRIME_ESAS_KAZANC * r.G_MAL_YAS_OLUM_PRIM / 100, 2);
        r.G_GENEL_SAGLIK_TUTAR := round(r.G_PRIME_ESAS_KAZANC * r.G_GENEL_SAGLIK_S_PRIM / 100, 2);
        r.G_ISSIZLIK_ALT_SINIR_TUTAR := round(r.GUN_ASGARI_TUTAR * CASE WHEN EMEKLI_SEKMESI
            THEN r.G_KISA_VADELI_S_PRIM ELSE r.G_ISVEREN_ISSIZLIK_PRIM END / 100, 2);
    ELSE
        r.T_KISA_VADELI_TUTAR := round(r.T_H * r.T_KISA_VADELI_S_PRIM / 100, 2);
        r.T_ISSIZLIK_TUTAR := round(r.T_H * r.T_ISVEREN_ISSIZLIK_PRIM / 100, 2);
        r.T_MAL_YAS_OLUM_TUTAR := round(r.T_H * r.T_MAL_YAS_OLUM_PRIM / 100, 2);
        r.T_GENEL_SAGLIK_TUTAR := round(r.T_H * r.T_GENEL_SAGLIK_S_PRIM / 100, 2);
        r.T_ISSIZLIK_ALT_SINIR_TUTAR := 0;
        r.G_KISA_VADELI_TUTAR := round(r.G_H * r.G_KISA_VADELI_S_PRIM / 100, 2);
        r.G_ISSIZLIK_TUTAR := round(r.G_H * r.G_ISVEREN_ISSIZLIK_PRIM / 100, 2);
        r.G_MAL_YAS_OLUM_TUTAR := round(r.G_H * r.G_MAL_YAS_OLUM_PRIM / 100, 2);
        r.G_GENEL_SAGLIK_TUTAR := round(r.G_H * r.G_GENEL_SAGLIK_S_PRIM / 100, 2);
        r.G_ISSIZLIK_ALT_SINIR_TUTAR := 0;
    END IF;
    r.T_SGK_PRIM_TOPLAM := r.T_ISSIZLIK_ALT_SINIR_TUTAR + r.T_KISA_VADELI_TUTAR + r.T_ISSIZLIK_TUTAR
                           + r.T_MAL_YAS_OLUM_TUTAR + r.T_GENEL_SAGLIK_TUTAR;
    r.G_SGK_PRIM_TOPLAM := r.G_ISSIZLIK_ALT_SINIR_TUTAR + r.G_KISA_VADELI_TUTAR + r.G_ISSIZLIK_TUTAR
                           + r.G_MAL_YAS_OLUM_TUTAR + r.G_GENEL_SAGLIK_TUTAR;
    r.T_PRIMORAN_TOP := round(r.T_KISA_VADELI_S_PRIM + r.T_ISVEREN_ISSIZLIK_PRIM
                              + r.T_MAL_YAS_OLUM_PRIM + r.T_GENEL_SAGLIK_S_PRIM, 2);
    r.G_PRIMORAN_TOP := round(r.G_KISA_VADELI_S_PRIM + r.G_ISVEREN_ISSIZLIK_PRIM
                              + r.G_MAL_YAS_OLUM_PRIM + r.G_GENEL_SAGLIK_S_PRIM, 2);

    -- 10. Gross cost per staff kind; retired staff also give the pensioner
    -- deduction.
    r.EMEKLI_KESINTISI := 0;
    r.EMEKLI_A := 0;
    r.EMEKLI_B := 0;
    IF tip = 0 THEN
        r.BAZ_BRUT_MALIYET := r.T_SGK_PRIM_TOPLAM + r.T_ARATOPLAM;
        r.GUN_BRUT_MALIYET := r.G_SGK_PRIM_TOPLAM + r.G_ARATOPLAM;
    ELSIF tip = 1 AND EMEKLI_SEKMESI THEN
        r.BAZ_BRUT_MALIYET := r.T_YEMISTISNA + r.T_PRIME_ESAS_TOPLAM_KAZANC + r.T_SGK_PRIM_TOPLAM;
        r.GUN_BRUT_MALIYET := r.G_YEMISTISNA + r.G_PRIME_ESAS_TOPLAM_KAZANC + r.G_SGK_PRIM_TOPLAM;
    ELSIF tip = 1 THEN
        r.BAZ_BRUT_MALIYET := r.T_ASGARI_UCRETIN_FAZLASI + t_yemek + t_yol + r.T_SGK_PRIM_TOPLAM;
        r.GUN_BRUT_MALIYET := r.G_ASGARI_UCRETIN_FAZLASI + g_yemek + g_yol + r.G_SGK_PRIM_TOPLAM;
    ELSE
        r.BAZ_BRUT_MALIYET := r.T_ARATOPLAM + round(r.T_GENEL_SAGLIK_TUTAR + r.T_KISA_VADELI_TUTAR, 2);
        r.GUN_BRUT_MALIYET := r.G_ARATOPLAM + round(r.G_GENEL_SAGLIK_TUTAR + r.G_KISA_VADELI_TUTAR, 2);
        r.EMEKLI_KESINTISI := round(r.G_H * r.EMEKLI_PRIM_ORANI / 100, 2);
        r.EMEKLI_A := round(r.EMEKLI_KESINTISI * coalesce(iscisay, 0), 2);
        r.EMEKLI_B := round(round(r.EMEKLI_KESINTISI / 30, 2) * kesinti_gun, 2);
    END IF;
    r.EMEKLI_KESINTI_SAYI := coalesce(iscisay, 0);
    r.EMEKLI_EKSIK_KESINTI_SAYI := kesinti_gun;
    r.TOPLAM_EMEKLI_KESINTI := round(r.EMEKLI_A - r.EMEKLI_B, 2);

    -- 11. Unit difference.
    r.BIRIMFIY := r.GUN_BRUT_MALIYET - r.BAZ_BRUT_MALIYET;
    r.GUNLUKFIY := round(r.BIRIMFIY / 30, 2);

    -- 12. Premium difference of the meal exemption, shown only.
    IF f.FIYAT_FARKI_MADDE IN (2, 3) AND tip = 1 THEN
        r.T_YI_TOPLAM := round(r.T_YEMISTISNA * r.T_KISA_VADELI_S_PRIM / 100, 2);
        r.G_YI_TOPLAM := round(r.G_YEMISTISNA * r.G_KISA_VADELI_S_PRIM / 100, 2);
    ELSE
        r.T_YI_TOPLAM := round(round(r.T_YEMISTISNA * r.T_KISA_VADELI_S_PRIM / 100, 2)
                               + round(r.T_YEMISTISNA * r.T_ISVEREN_ISSIZLIK_PRIM / 100, 2)
                               + round(r.T_YEMISTISNA * r.T_MAL_YAS_OLUM_PRIM / 100, 2)
                               + round(r.T_YEMISTISNA * r.T_GENEL_SAGLIK_S_PRIM / 100, 2), 2);
        r.G_YI_TOPLAM := round(round(r.G_YEMISTISNA * r.G_KISA_VADELI_S_PRIM / 100, 2)
                               + round(r.G_YEMISTISNA * r.G_ISVEREN_ISSIZLIK_PRIM / 100, 2)
                               + round(r.G_YEMISTISNA * r.G_MAL_YAS_OLUM_PRIM / 100, 2)
                               + round(r.G_YEMISTISNA * r.G_GENEL_SAGLIK_S_PRIM / 100, 2), 2);
    END IF;
    r.GUNLUK_ISTISNA_TUTARI := round(round(r.T_YI_TOPLAM - r.G_YI_TOPLAM, 2) / 30, 2);
    r.YEMEK_ISTISNA_TOPLAM := 0;

    -- 13. Periodic meal and transport difference over the timesheet's days.
    donemsel := SP_FFMADDE6_DONEMSELYEMEKYOLFF(h.HAKEDIS_ID, p.DOSYA_POZ_ID);

    -- 14. The result row.
    r.YEMBEDEL := yembedel;
    r.YEMEK_GUN_SAYISI := yemek_gun;
    r.T_YEMEK_TUTARI := t_yemek;
    r.G_YEMEK_TUTARI := g_yemek;
    r.T_YOL_TUTARI := t_yol;
    r.G_YOL_TUTARI := g_yol;
    r.YEMEK_GUN := coalesce(m.YEMEK_GUN, 0);
    r.BUHAKYEMGUN := yemucgun - r.YEMEK_GUN;
    r.KESINTIORANI := r.BUHAKYEMGUN / CASE WHEN yemucgun = 0 THEN 1 ELSE yemucgun END;
    r.EKSIKGUN := round(coalesce(m.EKSIK_GUN, 0)::numeric);
    r.ISTISNAYA_ESAS_GUN := m.ISTISNAYA_ESAS_GUN;
    r.FFKESINTI_GUN := kesinti_gun;
    r.KESINTI_TUTARI := r.GUNLUKFIY * kesinti_gun;
    r.FIYAT_FARKI_PER_SAYISI := iscisay;
    r.DONEMSEL_FARK := donemsel;
    IF iscisay > 0 THEN
        r.MADDE6POZ := round(r.BIRIMFIY * iscisay, 2);
        r.TOPLAM_FIYAT_FARKI := r.MADDE6POZ - r.KESINTI_TUTARI + donemsel;
    END IF;
    RETURN NEXT r;

    IF p.PUANTAJ_CETVEL_ID = 19 THEN
        r.SATIR := 2;
        r.YEMEK_GUN := 0;
        r.EKSIKGUN := 0;
        r.FFKESINTI_GUN := 0;
        r.KESINTI_TUTARI := 0;
        r.GUNLUKFIY := round(r.BIRIMFIY / r.AYIN_GUN_SAYISI, 2);
        r.TOPLAM_FIYAT_FARKI := round(r.BIRIMFIY * iscisay, 2);
        RETURN NEXT r;
    END IF;
END;
$$;
)sql";

// The surplus-day item body and its side as they were before the set form.
const char *const kFormerSurplusBodies = R"sql(
CREATE FUNCTION pg_temp.former_artikgun_maliyet(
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
CREATE FUNCTION pg_temp.former_artikgun(HAKEDIS_ID integer, DOSYA_POZ_ID integer)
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
    SELECT hh.* INTO h FROM DOSYA_HAKEDIS hh WHERE hh.HAKEDIS_ID = former_artikgun.HAKEDIS_ID;
    SELECT pp.* INTO p FROM DOSYA_POZ pp WHERE pp.DOSYA_POZ_ID = former_artikgun.DOSYA_POZ_ID;
    SELECT m.MIKTAR::numeric INTO r.MIKTAR FROM HAKEDIS_METRAJ m
    WHERE m.HAKEDIS_ID = former_artikgun.HAKEDIS_ID
      AND m.DOSYA_POZ_ID = former_artikgun.DOSYA_POZ_ID;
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

    t := pg_temp.former_artikgun_maliyet(tip, r.BAZ_ASGARI_TUTAR, coalesce(o.T_ASGARI_UCRET_F_ORAN, 0)::numeric,
                                      r.ARTIK_GUN_SURESI, r.YEMEK_TUTARI, r.YOL_TUTARI, r.T_YEMISTISNA,
                                      coalesce(o.T_KISA_VADELI_S_PRIM, 0)::numeric,
                                      coalesce(o.T_ISVEREN_ISSIZLIK_PRIM, 0)::numeric,
                                      coalesce(o.T_MAL_YAS_OLUM_PRIM, 0)::numeric,
                                      coalesce(o.T_GENEL_SAGLIK_S_PRIM, 0)::numeric);
    g := pg_temp.former_artikgun_maliyet(tip, r.GUN_ASGARI_TUTAR, coalesce(o.G_ASGARI_UCRET_F_ORAN, 0)::numeric,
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
)sql";

// The periodic meal and transport difference as it was before it became one
// statement over a payment's items, item by item in PL/pgSQL.
const char *const kFormerPeriodicBody = R"sql(
CREATE FUNCTION pg_temp.former_donemsel(HAKEDIS_ID integer, DOSYA_POZ_ID integer)
RETURNS numeric(24,8)
LANGUAGE plpgsql AS $$
DECLARE
    h record;
    f record;
    p record;
    kapali boolean := FN_HAKEDIS_KAPALI(former_donemsel.HAKEDIS_ID);
    pozdan boolean;
    tip integer;
    baz numeric(24,8);
    gun numeric(24,8);
    miktar numeric(24,8);
    fark numeric(24,8) := 0;
BEGIN
    SELECT hh.* INTO h FROM DOSYA_HAKEDIS hh WHERE hh.HAKEDIS_ID = former_donemsel.HAKEDIS_ID;
    SELECT pp.* INTO p FROM DOSYA_POZ pp WHERE pp.DOSYA_POZ_ID = former_donemsel.DOSYA_POZ_ID;
    IF h.HAKEDIS_ID IS NULL OR p.DOSYA_POZ_ID IS NULL THEN
        RETURN 0;
    END IF;
    SELECT ff.* INTO f FROM DOSYA ff WHERE ff.DOSYA_ID = h.DOSYA_ID;
    pozdan := coalesce(p.YEMEK_GUN_SAYISI, 0) > 0 AND p.PUANTAJ_CETVEL_ID = 1 AND f.YEMYOLPOZBAZVARMI = 1;

    IF NOT kapali THEN
        DELETE FROM DONEMSELYEMEKYOLFF d
        WHERE d.HAKEDIS_ID = h.HAKEDIS_ID AND d.DOSYA_POZ_ID = p.DOSYA_POZ_ID;
    END IF;
    FOREACH tip IN ARRAY ARRAY[1, 2] LOOP
        baz := coalesce(FN_DONEMSEL_BEDEL(f.DOSYA_ID, CASE WHEN pozdan THEN p.DOSYA_POZ_ID END,
                                          tip, f.ISE_BASLAMA_TARIHI), 0);
        gun := coalesce(FN_DONEMSEL_BEDEL(f.DOSYA_ID, CASE WHEN pozdan THEN p.DOSYA_POZ_ID END,
                                          tip, h.BAS_TARIHI), 0);
        CONTINUE WHEN gun <= 0 OR baz <= 0;
        SELECT coalesce(sum(CASE WHEN tip = 1 THEN t.YEMEK ELSE t.YOL END), 0) INTO miktar
        FROM PUANTAJ_1 t
        WHERE t.HAKEDIS_ID = h.HAKEDIS_ID AND t.DOSYA_POZ_ID = p.DOSYA_POZ_ID;
        fark := fark + round((gun - baz) * miktar, 2);
        IF NOT kapali THEN
            INSERT INTO DONEMSELYEMEKYOLFF (DOSYA_ID, HAKEDIS_ID, DOSYA_POZ_ID, YARDIM_TIP, GUNCELBF,
                                            TEMELBF, FIYAT_FARKI, MIKTAR, TOPLAM_TUTAR)
            VALUES (f.DOSYA_ID, h.HAKEDIS_ID, p.DOSYA_POZ_ID, tip, gun, baz, gun - baz,
                    miktar, (gun - baz) * miktar);
        END IF;
    END LOOP;
    RETURN fark;
END;
$$;
)sql";

// A file tendered in March 2024 with an open February 2025 payment and a
// locked March 2025 one; the minimum wages, the pensioner rate, the overtime
// surcharges and settings are all set, and the rates carry more decimals than
// the results keep, so that every rounding shows.
class SchemaRoutinesLabourSetForm : public SchemaRoutinesPaymentTest
{
protected:
    // Order matters here: the reference data goes in first, then the file, then the payments that
    // need its id. Tests call labourItem only after this, since it reads all three ids.
    void SetUp() override
    {
        // The base set-up comes first because the statements below already go through the base
        // fixture's helpers.
        SchemaRoutinesPaymentTest::SetUp();
        // The functions live in pg_temp, so they belong to this connection alone. PostgreSQL does
        // not look up functions in the temporary schema by bare name, so every call has to be
        // written with the pg_temp prefix.
        call(QString::fromLatin1(kFormerBodies));
        // Rows already held for index 4 are cleared so that the months set next are the only
        // values under that id.
        sql(QStringLiteral("DELETE FROM FIYAT_FARKI_ENDEKS WHERE ENDEKS_ID = 4"));
        // The tender date is in March 2024 and the payments start in February and March 2025; the
        // columns filled are numbered one lower than those months. Distinct wages with odd cents
        // make a lookup of the wrong year or month visible in the rows.
        setIndex(4, 2024, QStringLiteral("M2 = 20000.37"));
        setIndex(4, 2025, QStringLiteral("M1 = 26005.51, M2 = 26010.99"));
        // The former bodies ask for the pensioner rate with the arguments 1 and 6, the same pair
        // deleted here, so the row inserted next has no competitor.
        sql(QStringLiteral("DELETE FROM BORDRO_SG_PRIM_ORANLARI WHERE SGKSTATUSU = 1 AND TUR = 6"));
        // The row covers 2025 only. Tests that add an April 2026 payment have to insert a row for
        // that year themselves.
        sql(QStringLiteral("INSERT INTO BORDRO_SG_PRIM_ORANLARI (SGKSTATUSU, TUR, ISCI, ISVEREN, "
                           "TARIH_BASLANGIC, TARIH_BITIS) VALUES (1, 6, 7.5, 0, '2025-01-01', "
                           "'2025-12-31')"));
        // Without any row the former day body falls back to a surcharge of 50, so the table is
        // emptied and then filled with values that differ from 50.
        sql(QStringLiteral("DELETE FROM BORDRO_FM_ZAM_ORANLARI"));
        // The day body takes the latest row dated on or before the payment's end. The payment
        // ending 28 February gets 62.5; the one ending 31 March gets 70, although it starts before
        // 15 March, which separates a lookup by end date from one by start date. On a day wage of
        // 748.99 a surcharge of 62.5 gives 1217.10875, rounded to 1217.11.
        sql(QStringLiteral("INSERT INTO BORDRO_FM_ZAM_ORANLARI (TUR, TARIH, ORAN_FF) VALUES "
                           "(1, '2025-01-01', 62.5), (1, '2025-03-15', 70)"));
        // Settings already present under these two names are removed so that each name has one
        // value.
        sql(QStringLiteral("DELETE FROM ZVARGENEL WHERE DEGADI IN ('FAZLA_SURELERDE_CALISMA', "
                           "'NORMAL_FAZLA_MESAI')"));
        // The hour body asks for these settings with the defaults 50 and 25. Storing 45 and 33
        // instead means a lookup that misses the row and uses its default gives other figures.
        // With a raised monthly wage of 22469.55 the hour wage is 99.86 (a 225th), which becomes
        // 144.80 at 45 per cent and 132.81 at 33.
        sql(QStringLiteral("INSERT INTO ZVARGENEL (DEGADI, DEGSCOPE, VALINT2) VALUES "
                           "('NORMAL_FAZLA_MESAI', 0, 45), ('FAZLA_SURELERDE_CALISMA', 0, 33)"));
        file = newFile(QStringLiteral("M6-SET"));
        // IHALE_TARIHI selects the base minimum wage and ISE_BASLAMA_TARIHI the base periodic
        // fees, so the two dates are put in different months: using one in place of the other
        // would change the result. FIYAT_FARKI_MADDE steers how the monthly body adds up the
        // premiums of the meal exemption.
        sql(QStringLiteral("UPDATE DOSYA SET IHALE_TARIHI = '2024-03-15', DUZENLEME_TARIHI = "
                           "'2024-03-01', ISE_BASLAMA_TARIHI = '2024-04-01', FIYAT_FARKI_MADDE = 3 "
                           "WHERE DOSYA_ID = :f"),
            {{QStringLiteral(":f"), file}});
        // February gives the month 28 days, against the fixed 30 that the monthly body uses for
        // some items, so a mix-up of the two day counts shows.
        open = newPayment(file, QStringLiteral("1"), QStringLiteral("2025-02-01"),
                          QStringLiteral("2025-02-28"));
        // The name tells which payment is meant, not its state: KILITLI is still unset here. The
        // tests that need a lock set it themselves after the payment's quantity and rate rows are
        // in, and the others use it as a second open month.
        locked = newPayment(file, QStringLiteral("2"), QStringLiteral("2025-03-01"),
                            QStringLiteral("2025-03-31"));
    }

    // An item of `unit` with `columns`/`values` added, and in each payment
    // its quantity and (unless `rates` is empty) its rate row.
    int labourItem(const QString &code, const char *unit, int staff, const QString &columns,
                   const QString &values, const QString &quantity, const char *rates)
    {
        // Both added strings must begin with a comma, since they are appended to a column list and
        // a value list that already hold two entries, and they must name columns and values in the
        // same order. `values` is joined on after the arg calls, so a percent sign in it is not
        // taken for a placeholder.
        const int id =
            newItem(file, code, 1, QStringLiteral("BIRIM, PERSONELTIP") + columns,
                    QStringLiteral("'%1', %2").arg(QLatin1String(unit)).arg(staff) + values);
        // The former bodies read the rate row with LIMIT 1 and no ORDER BY. Clearing whatever the
        // item already has leaves at most one row per payment, so the choice is fixed, and an item
        // created with empty rates really has none.
        sql(QStringLiteral("DELETE FROM POZ_GUNCEL_ISVEREN_ORANI WHERE DOSYA_POZ_ID = :p"),
            {{QStringLiteral(":p"), id}});
        // Only the two payments of SetUp are filled. A test with a further payment must set the
        // quantities there itself.
        for (int payment : {open, locked}) {
            // An empty quantity leaves the item without a HAKEDIS_METRAJ row from here, the case
            // in which the former bodies return no row at all instead of a row of zeros.
            if (!quantity.isEmpty())
                setQuantity(payment, id, quantity);
            // The text is tested by its first character, so pass an empty string, never a null
            // pointer, for an item without rates. The ten values follow the column order of the
            // insert: the base and current wage raises, the four base premiums, then the four
            // current premiums. Values in another order would still insert but price the item
            // differently.
            if (*rates)
                sql(QStringLiteral(
                        "INSERT INTO POZ_GUNCEL_ISVEREN_ORANI (DOSYA_ID, HAKEDIS_ID, DOSYA_POZ_ID, "
                        "T_ASGARI_UCRET_F_ORAN, G_ASGARI_UCRET_F_ORAN, T_KISA_VADELI_S_PRIM, "
                        "T_ISVEREN_ISSIZLIK_PRIM, T_MAL_YAS_OLUM_PRIM, T_GENEL_SAGLIK_S_PRIM, "
                        "G_KISA_VADELI_S_PRIM, G_ISVEREN_ISSIZLIK_PRIM, G_MAL_YAS_OLUM_PRIM, "
                        "G_GENEL_SAGLIK_S_PRIM) VALUES (:f, :h, :p, %1)")
                        .arg(QLatin1String(rates)),
                    {{QStringLiteral(":f"), file},
                     {QStringLiteral(":h"), payment},
                     {QStringLiteral(":p"), id}});
        }
        // The id is what tests put into their lists; its place in the list, not its value, decides
        // where its row is expected.
        return id;
    }

    // Runs one statement for a payment and a list of items and returns its single text value.
    // Every comparison of rows goes through here, so the former and the current form are given the
    // same payment and the same ids in the same order.
    static std::string rows(const QString &statement, int payment, const QVariantList &items)
    {
        // Duplicates and the id 0 are passed on as they are, since several tests rely on both
        // reaching the routines.
        QStringList ids;
        for (const QVariant &item : items)
            ids << item.toString();
        // The list is bound as one array literal, for example {12,15,0}, which is why the
        // statements cast :ids to integer[] before using it.
        return text(statement,
                    {{QStringLiteral(":h"), payment},
                     {QStringLiteral(":ids"), QStringLiteral("{%1}").arg(ids.join(','))}});
    }

    // The three ids are set anew by SetUp for each test; gtest builds a fresh fixture object per
    // test, so nothing carries over through them.
    int file = 0;
    int open = 0;
    int locked = 0;
};

// Prices day items and hour items through the former unit body and requires the numbered item
// routines, the routed day routine, the shared unit routine and the set forms to return the same
// text. The payments differ in minimum wage and day surcharge, so each case is run on two sets of
// figures.
TEST_F(SchemaRoutinesLabourSetForm, DayAndHourSetFormsGiveTheFormerItemRows)
{
    // The parent exists only to give the child items a POZ_ID. It is not in either list and has no
    // quantity set here, so it gives no row of its own.
    const int parent =
        newItem(file, QStringLiteral("G01"), 1, QStringLiteral("BIRIM"), QStringLiteral("'Ay'"));
    // Several rates carry more than eight decimals, which shows where a form rounds or casts at
    // another step. For example, a base wage of 20000.37 raised by 12.3456789123 per cent is
    // rounded to 22469.55 first, and only then divided by 30: 748.985 becomes 748.99.
    const char *rates =
        "12.3456789123, 13.987654321, 2.25, 2, 11, 7.5, 2.0000000049, 2.1, 11.05, 7.5";
    // ALT_KALEM_TIP decides the surcharge of a day item: 7 applies it to the day wage, other
    // values leave the wage alone. The rate is still shown in FM_ZAM_ORAN on each row of the day
    // body.
    const QString child = QStringLiteral(", POZ_ID, ALT_KALEM_TIP");
    // Seven of the nine entries give a row. Q01 has no quantity row and 0 is no item, so both drop
    // out, while N01 without rates stays with all its rates taken as 0. R01 has a typed pensioner
    // count of 3.25 and R02 leaves the count to FN_MADDE6_EMEKLI_SAYI. G01/7 and E02/7 are the
    // ones priced with the surcharge.
    const QVariantList days{
        labourItem(QStringLiteral("G01/6"), "Gün", 0, child, QStringLiteral(", %1, 6").arg(parent),
                   QStringLiteral("MIKTAR = 4.123456789"), rates),
        labourItem(QStringLiteral("G01/7"), "Gün", 0, child, QStringLiteral(", %1, 7").arg(parent),
                   QStringLiteral("MIKTAR = 3"), rates),
        labourItem(QStringLiteral("E01"), "Gün", 1, {}, {}, QStringLiteral("MIKTAR = 5"), rates),
        labourItem(QStringLiteral("E02/7"), "Gün", 1, child, QStringLiteral(", %1, 7").arg(parent),
                   QStringLiteral("MIKTAR = 2.5"), rates),
        labourItem(QStringLiteral("R01"), "Gün", 2, {}, {},
                   QStringLiteral("MIKTAR = 6, EMEKLI_KESINTI_SAYI = 3.25"), rates),
        labourItem(QStringLiteral("R02"), "Gün", 2, {}, {}, QStringLiteral("MIKTAR = 7"), rates),
        labourItem(QStringLiteral("N01"), "Gün", 0, {}, {}, QStringLiteral("MIKTAR = 8"), ""),
        labourItem(QStringLiteral("Q01"), "Gün", 0, {}, {}, {}, rates),
        0};
    // The hour body looks at SIRA_NO: 17 gets no surcharge whatever the longer-hours flag says,
    // and the rest get one of the two settings.
    const QString sira = QStringLiteral(", SIRA_NO");
    // SQ has no quantity row, so four rows are expected. S09E has staff kind 3, which reaches the
    // pensioner branch because that branch takes any kind other than 0 and 1, not just 2.
    const QVariantList hours{
        labourItem(QStringLiteral("S17"), "Saat", 0, sira, QStringLiteral(", 17"),
                   QStringLiteral("MIKTAR = 8.5"), rates),
        labourItem(QStringLiteral("S09"), "Saat", 0, sira, QStringLiteral(", 9"),
                   QStringLiteral("MIKTAR = 11.75"), rates),
        labourItem(QStringLiteral("S10"), "Saat", 1, sira, QStringLiteral(", 10"),
                   QStringLiteral("MIKTAR = 3"), rates),
        labourItem(QStringLiteral("S09E"), "Saat", 3, sira, QStringLiteral(", 9"),
                   QStringLiteral("MIKTAR = 9"), rates),
        labourItem(QStringLiteral("SQ"), "Saat", 0, sira, QStringLiteral(", 9"), {}, rates)};
    // The lock comes after all items are in, since labourItem still writes quantities and rates
    // into this payment.
    sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET KILITLI = 1 WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), locked}});

    // Each statement lists the item rows of a payment in order; the former
    // bodies are called item by item.
    const auto perItem = [](const char *call) {
        // WITH ORDINALITY numbers the ids by position, and that number orders the rows, so the
        // result follows the list and not the id values. The lateral cross join drops an item
        // whose call returns nothing. string_agg over no rows is null, which coalesce turns into
        // an empty text.
        return QStringLiteral("SELECT coalesce(string_agg(CAST(r AS text), ';' ORDER BY k.n), '') "
                              "FROM unnest(CAST(:ids AS integer[])) WITH ORDINALITY AS k (p, n) "
                              "CROSS JOIN LATERAL %1 r")
            .arg(QLatin1String(call));
    };
    // There is no ORDER BY on purpose of comparison: the text follows the order in which the
    // function returns its rows, so a set form that returns the right rows in another order than
    // the list fails.
    const auto setForm = [](const char *call) {
        return QStringLiteral("SELECT coalesce(string_agg(CAST(r AS text), ';'), '') FROM %1 r")
            .arg(QLatin1String(call));
    };
    // One comparison: the former call gives the expected text, and the other two are measured
    // against it.
    struct Case
    {
        const char *name;
        // A pointer to one of the lists above, which must live as long as the cases do; the day
        // list and the hour list are each shared by several cases.
        const QVariantList *items;
        long rowCount;
        // An empty `set` means that the case has no set form to run, and the loop then compares
        // the item form alone.
        QString former, itemForm, set;
    };
    // The plain hourly case leaves out the item routine's third argument, so it also pins its
    // default to the former body's false. The hour set form takes one flag per item, hence an
    // array filled to the length of the id list. The routed case calls the routine without a
    // number in its name, and the unit case passes the divisor 30 and a null surcharge directly.
    const QList<Case> cases{
        {"daily", &days, 7, perItem("pg_temp.former_gunluk(:h, k.p)"),
         perItem("SP_FIYAT_FARKI_MADDE6_GUNLUK_2(:h, k.p)"),
         setForm("FN_MADDE6_GUNLUK_FARKLARI_2(:h, CAST(:ids AS integer[]))")},
        {"hourly", &hours, 4, perItem("pg_temp.former_saatlik(:h, k.p, false)"),
         perItem("SP_FIYAT_FARKI_MADDE6_SAATLIK_2(:h, k.p)"),
         setForm("FN_MADDE6_SAATLIK_FARKLARI_2(:h, CAST(:ids AS integer[]), "
                 "array_fill(false, ARRAY[cardinality(CAST(:ids AS integer[]))]))")},
        {"longer hours", &hours, 4, perItem("pg_temp.former_saatlik(:h, k.p, true)"),
         perItem("SP_FIYAT_FARKI_MADDE6_SAATLIK_2(:h, k.p, true)"),
         setForm("FN_MADDE6_SAATLIK_FARKLARI_2(:h, CAST(:ids AS integer[]), "
                 "array_fill(true, ARRAY[cardinality(CAST(:ids AS integer[]))]))")},
        {"routed daily",
         &days,
         7,
         perItem("pg_temp.former_gunluk(:h, k.p)"),
         perItem("SP_FIYAT_FARKI_MADDE6_GUNLUK(:h, k.p)"),
         {}},
        {"unit body, no surcharge",
         &days,
         7,
         perItem("pg_temp.former_birim(:h, k.p, 30, NULL, false)"),
         perItem("FN_MADDE6_BIRIM_FARKI(:h, k.p, 30, NULL, false)"),
         {}},
    };
    // The expected text is computed anew for every case and payment, because the former routine,
    // its flag and the payment's dates all change the figures.
    for (const Case &c : cases) {
        // The same items are priced in both months. The day surcharge alone moves from 62.5 to 70
        // between them, so a form that mixed up the payments would not match.
        for (int payment : {open, locked}) {
            // Rows are joined with semicolons, so the number of rows is the number of semicolons
            // plus one. An empty text would also count as one, which cannot pass here because the
            // cases expect 7 or 4.
            const std::string former = rows(c.former, payment, *c.items);
            // Every item but those without a quantity row (or an item) has
            // its row.
            EXPECT_EQ(std::count(former.begin(), former.end(), ';') + 1, c.rowCount) << c.name;
            // The item form is called once per id, just like the former body, so a mismatch here
            // points to the pricing and not to the handling of lists.
            EXPECT_EQ(rows(c.itemForm, payment, *c.items), former) << c.name << " item form";
            // The two cases without a set form leave the string empty; running it would send an
            // empty statement.
            if (!c.set.isEmpty()) {
                // The whole list goes in with one call, including the item without a quantity and
                // the id 0, which must vanish without shifting the rows after them.
                EXPECT_EQ(rows(c.set, payment, *c.items), former) << c.name << " set form";
            }
        }
    }
    // A mixed hour list takes each item's own longer-hours flag.
    const QVariantList mixed{hours[1], hours[1], hours[0]};
    // The list names S09 twice and then S17, with the flags true, false and true. The expected
    // rows are S09 at 33 per cent, S09 at 45 per cent and S17 without a surcharge. A form that
    // joined flags to items by id instead of by position would confuse the two S09 entries.
    EXPECT_EQ(rows(setForm("FN_MADDE6_SAATLIK_FARKLARI_2(:h, CAST(:ids AS integer[]), "
                           "ARRAY[true, false, true])"),
                   open, mixed),
              rows(QStringLiteral(
                       "SELECT concat_ws(';', (SELECT CAST(r AS text) FROM "
                       "pg_temp.former_saatlik(:h, %1, true) r), (SELECT CAST(r AS text) FROM "
                       "pg_temp.former_saatlik(:h, %1, false) r), (SELECT CAST(r AS text) FROM "
                       "pg_temp.former_saatlik(:h, %2, true) r))")
                       .arg(hours[1].toInt())
                       .arg(hours[0].toInt()),
                   open, mixed));
}

// The screen's pass of a page's items runs the body the router runs, looked
// up once: its set form, or item by item a body dated later that has none.
TEST_F(SchemaRoutinesLabourSetForm, ThePagesItemsGoThroughTheRoutersBody)
{
    // One item of staff kind 0 and one of kind 2, so that the pass is seen with and without the
    // pensioner part of the unit body. Both have quantities and therefore both give a row.
    const QVariantList days{
        labourItem(QStringLiteral("G1"), "Gün", 0, {}, {}, QStringLiteral("MIKTAR = 4"),
                   "12.5, 12.5, 2, 2, 11, 7.5, 2.25, 2, 11, 7.5"),
        labourItem(QStringLiteral("R1"), "Gün", 2, {}, {}, QStringLiteral("MIKTAR = 3"),
                   "0, 0, 2, 2, 11, 7.5, 2.25, 2, 11, 7.5")};
    // The router is passed by name as text, and the last argument, the list of longer-hours flags
    // in the hour case, is null for day items. The same statement is run twice below, before and
    // after a later body is registered.
    const QString pass =
        QStringLiteral("SELECT coalesce(string_agg(CAST(r AS text), ';'), '') FROM "
                       "FN_FIYAT_FARKI_MADDE6_BIRIM_KALEMLERI(:h, 'SP_FIYAT_FARKI_MADDE6_GUNLUK', "
                       "CAST(:ids AS integer[]), NULL) r");
    // Here the expected rows come from the former day body, which stands for the body in force
    // before anything is added to PROC_TAKIP.
    const std::string former =
        rows(QStringLiteral("SELECT string_agg(CAST(r AS text), ';' ORDER BY k.n) FROM "
                            "unnest(CAST(:ids AS integer[])) WITH ORDINALITY AS k (p, n) "
                            "CROSS JOIN LATERAL pg_temp.former_gunluk(:h, k.p) r"),
             open, days);
    // The first run must find the existing day body, whose result carries the surcharge of 62.5 in
    // FM_ZAM_ORAN.
    EXPECT_EQ(rows(pass, open, days), former);

    // Registers number 3 for the day routine, dated with the key date the database itself gives
    // for this payment, so the new entry applies to it from that very day. The function it points
    // to is created next, under the router's name with the suffix _3, and has no set form.
    sql(QStringLiteral("INSERT INTO PROC_TAKIP (PROC_NAME, PROC_NO, TARIH) SELECT "
                       "'SP_FIYAT_FARKI_MADDE6_GUNLUK', 3, FN_FF_HIZMET_ANAHTAR_TARIHI(:h)"),
        {{QStringLiteral(":h"), open}});
    // The later body shows no surcharge.
    call(QStringLiteral("CREATE FUNCTION SP_FIYAT_FARKI_MADDE6_GUNLUK_3(HAKEDIS_ID integer, "
                        "DOSYA_POZ_ID integer) RETURNS SETOF MADDE6_BIRIM_SONUC LANGUAGE sql AS "
                        "$$ SELECT * FROM pg_temp.former_birim($1, $2, 30, NULL, false) $$"));
    // The expected rows of the later body are taken straight from the former unit body with the
    // same arguments the new function uses, so the registered function is not used to check
    // itself.
    const std::string later =
        rows(QStringLiteral("SELECT string_agg(CAST(r AS text), ';' ORDER BY k.n) FROM "
                            "unnest(CAST(:ids AS integer[])) WITH ORDINALITY AS k (p, n) "
                            "CROSS JOIN LATERAL pg_temp.former_birim(:h, k.p, 30, NULL, false) r"),
             open, days);
    // Guards the next check against passing for nothing. Neither item is given ALT_KALEM_TIP 7, so
    // the amounts agree and the difference lies in FM_ZAM_ORAN: 62.5 from the day body, null from
    // the later one. Without this difference the pass could keep running the earlier body
    // unnoticed.
    EXPECT_NE(later, former);
    // The same text of the pass is run again, so the change of result can only come from the entry
    // added to PROC_TAKIP and its function.
    EXPECT_EQ(rows(pass, open, days), later) << "the later body item by item";

    // The statement below is meant to fail, so it is run on a query of its own whose result can be
    // tested.
    QSqlQuery refused(QSqlDatabase::database());
    // In PostgreSQL an error aborts the transaction, and later statements are refused until a
    // rollback. The savepoint limits the damage to the one statement that is expected to fail.
    call(QStringLiteral("SAVEPOINT yordam"));
    // The unit pass returns rows of the day and hour type, so the monthly router is not a name it
    // may accept; it has to raise an error instead of running it. The item id 1 has no meaning
    // here.
    EXPECT_FALSE(
        refused.exec(QStringLiteral("SELECT * FROM FN_FIYAT_FARKI_MADDE6_BIRIM_KALEMLERI(%1, "
                                    "'SP_FIYAT_FARKI_MADDE6_AYLIK', ARRAY[1], NULL)")
                         .arg(open)));
    // Takes the transaction out of its failed state, so that whatever runs after this test on the
    // same connection still can.
    call(QStringLiteral("ROLLBACK TO SAVEPOINT yordam"));
}

// The monthly and surplus-day pages run the body their router runs, item by
// item in the order given; a kind-19 item keeps its two rows, an item without
// a quantity row gives none, a surplus item under a parent without surplus
// days gives its row of 0.
TEST_F(SchemaRoutinesLabourSetForm, MonthlyAndSurplusPagesRunTheirRoutersBodies)
{
    // Plain two-decimal rates are enough in this test, since it compares two current routes to the
    // same body and not an older rounding order.
    const char *rates = "12.5, 12.5, 2, 2, 11, 7.5, 2.25, 2, 11, 7.5";
    // The parent is itself an item of the monthly list and also carries the surplus days and the
    // fees that its sub-items read.
    const int parent =
        labourItem(QStringLiteral("A1"), "Ay", 0,
                   QStringLiteral(", YEMBEDEL, "
                                  "YEMEK_GUN_SAYISI, YOLBEDEL, YOL_GUN_SAYISI"),
                   QStringLiteral(", 150.25, 22, 60, 22"), QStringLiteral("MIKTAR = 3"), rates);
    // Created after the parent but placed before it in the list, so a page that sorted by id would
    // be caught.
    const int twoRows =
        labourItem(QStringLiteral("A2"), "Ay", 1, {}, {}, QStringLiteral("MIKTAR = 2"), rates);
    // The value 19 makes the monthly body return a second row for the item, with SATIR 2 and its
    // daily price taken from the day count of the month.
    sql(QStringLiteral("UPDATE DOSYA_POZ SET PUANTAJ_CETVEL_ID = 19 WHERE DOSYA_POZ_ID = :p"),
        {{QStringLiteral(":p"), twoRows}});
    // The expected rows are 2 for the kind-19 item, 1 for A3, none for A4, which has no quantity,
    // and 1 for the parent: 4 in all. The parent has the lowest id and comes last.
    const QVariantList months{
        twoRows,
        labourItem(QStringLiteral("A3"), "Ay", 2, {}, {}, QStringLiteral("MIKTAR = 1.5"), rates),
        labourItem(QStringLiteral("A4"), "Ay", 0, {}, {}, {}, rates), parent};
    // Surplus days are stored on the parent, not on the sub-item that prices them, so this one row
    // serves both S1 and S3.
    sql(QStringLiteral("INSERT INTO DP_ARTIK_GUN (DOSYA_POZ_ID, ARTIK_GUN_SURESI, YEMEK_GUN, "
                       "YOL_GUN) VALUES (:p, 4, 4, 4)"),
        {{QStringLiteral(":p"), parent}});
    // This parent gets no DP_ARTIK_GUN row. Its sum of surplus days is 0, the case in which the
    // surplus body must not divide by the days.
    const int withoutDays =
        labourItem(QStringLiteral("A5"), "Ay", 0, {}, {}, QStringLiteral("MIKTAR = 1"), rates);
    // POZ_ID ties the item to the parent whose days and fees it uses, and staff selects the
    // premium and pensioner rules. All items made here have the same quantity of 2.
    const auto surplusItem = [&](const char *code, int under, int staff) {
        return labourItem(
            QString::fromLatin1(code), "Gün", staff, QStringLiteral(", POZ_ID, ALT_KALEM_TIP"),
            QStringLiteral(", %1, 8").arg(under), QStringLiteral("MIKTAR = 2"), rates);
    };
    // All three give a row, S2 included, whose price is 0 because its parent has no surplus days.
    // The two staff kinds under the first parent take different premium branches.
    const QVariantList surplus{surplusItem("S1", parent, 2), surplusItem("S2", withoutDays, 0),
                               surplusItem("S3", parent, 1)};

    // Pairs a router that takes one item with the page function that takes the list, and with the
    // number of rows both must give.
    struct Page
    {
        const char *router, *setRouter;
        QVariantList items;
        int rows;
    };
    // No former body is involved here: the item-by-item router is the expected side. What its
    // bodies compute is pinned by the tests of the surplus and monthly set forms further down.
    const Page pages[] = {
        {"SP_FIYAT_FARKI_MADDE6_AYLIK", "FN_FIYAT_FARKI_MADDE6_AYLIK_KALEMLERI", months, 4},
        {"SP_FIYAT_FARKI_MADDE6_ARTIKGUN", "FN_FIYAT_FARKI_MADDE6_ARTIKGUN_KALEMLERI", surplus, 3}};
    // The list belongs to the page, not to the payment, so the same row count is expected for both
    // months.
    for (const Page &page : pages) {
        for (int payment : {open, locked}) {
            const QString router = QString::fromLatin1(page.router);
            // The router's name is put into the statement as text because a function name cannot
            // be bound as a value. The item without a quantity falls out in the lateral join.
            const std::string itemByItem =
                rows(QStringLiteral("SELECT string_agg(CAST(r AS text), ';' ORDER BY k.n) FROM "
                                    "unnest(CAST(:ids AS integer[])) WITH ORDINALITY AS k (p, n) "
                                    "CROSS JOIN LATERAL %1(:h, k.p) r")
                         .arg(router),
                     payment, page.items);
            // Without this count the comparison below could pass on two results that both lack the
            // second row of the kind-19 item or the zero row of S2.
            EXPECT_EQ(std::count(itemByItem.begin(), itemByItem.end(), ';') + 1, page.rows)
                << itemByItem;
            // The page's rows are joined in the order the function returns them, so they must
            // already follow the list that was passed in.
            EXPECT_EQ(rows(QStringLiteral("SELECT string_agg(CAST(r AS text), ';') FROM "
                                          "%1(:h, CAST(:ids AS integer[])) r")
                               .arg(QString::fromLatin1(page.setRouter)),
                           payment, page.items),
                      itemByItem)
                << page.setRouter << " " << payment;
        }
    }
}

// The surplus-day set form gives the former item body's rows, as do the item
// routine and the page's router: each staff kind under a parent with surplus
// days, fees and rates with more decimals than the results keep, a retired
// item with and without a typed count, an item without a rate row, one under a
// parent without surplus days, one that is its own parent, and none for an
// item without a quantity row or a missing item.
TEST_F(SchemaRoutinesLabourSetForm, SurplusDaySetFormGivesTheFormerItemRows)
{
    // The surplus bodies are created only in this test. The cost helper has to be created along
    // with the item body, which calls it once for the base side and once for the current side.
    call(QString::fromLatin1(kFormerSurplusBodies));
    // With more decimals than the two the money results keep, these rates reveal a form that
    // rounds the raised wage, the day wage or the premiums at another point.
    const char *rates =
        "12.3456789123, 13.987654321, 2.25, 2, 11, 7.5, 2.0000000049, 2.1, 11.05, 7.5";
    // The surplus body reads both fees from the parent, never from the sub-item, so they are given
    // only to items that act as a parent.
    const QString fees = QStringLiteral(", YEMBEDEL, YOLBEDEL");
    // The main parent: most of the staff kinds are tried beneath it, and its meal fee has eight
    // decimals so that the rounding of the meal total shows.
    const int withDays =
        labourItem(QStringLiteral("A01"), "Ay", 0, fees, QStringLiteral(", 150.12345678, 60.5"),
                   QStringLiteral("MIKTAR = 2"), rates);
    // It has fees but no surplus days, which shows that the zero result comes from the missing
    // days and not from missing fees.
    const int withoutDays =
        labourItem(QStringLiteral("A02"), "Ay", 0, fees, QStringLiteral(", 99.99, 10"),
                   QStringLiteral("MIKTAR = 1"), rates);
    // It has no POZ_ID, and the former body then takes the item itself as the parent. Its own fees
    // and its own surplus days must be used.
    const int ownParent =
        labourItem(QStringLiteral("A03"), "Gün", 1, fees, QStringLiteral(", 80.333, 12.25"),
                   QStringLiteral("MIKTAR = 1.75"), rates);
    // The first parent has two rows, which must be added up: 5 surplus days, 4 meal days and 3
    // transport days. That gives 4 times 150.12345678, rounded to 600.49, for meals and 3 times
    // 60.5, 181.50, for transport. The item that is its own parent gets 3 meal days at 80.333,
    // rounded to 241.00, and no transport.
    sql(QStringLiteral("INSERT INTO DP_ARTIK_GUN (DOSYA_POZ_ID, ARTIK_GUN_SURESI, YEMEK_GUN, "
                       "YOL_GUN) VALUES (:a, 4, 3, 2), (:a, 1, 1, 1), (:b, 3, 3, 0)"),
        {{QStringLiteral(":a"), withDays}, {QStringLiteral(":b"), ownParent}});
    const QString child = QStringLiteral(", POZ_ID, ALT_KALEM_TIP");
    // Builds a surplus sub-item (ALT_KALEM_TIP 8) whose parent, staff kind, quantity and rates are
    // chosen per case; an empty quantity or empty rates leave the respective row out.
    const auto under = [&](const char *code, int parent, int staff, const char *quantity,
                           const char *itemRates) {
        return labourItem(QString::fromLatin1(code), "Gün", staff, child,
                          QStringLiteral(", %1, 8").arg(parent), QString::fromLatin1(quantity),
                          itemRates);
    };
    // Nine entries, seven rows: A01/8Q has no quantity and 0 is no item. A02/8 is of staff kind 2,
    // but the former body returns before its pensioner part when there are no surplus days, so its
    // deduction stays 0. A01/8R has a typed count of 3.25, A01/8S has none, and A01/8N has no rate
    // row and is priced with all rates 0.
    const QVariantList items{
        under("A01/8", withDays, 0, "MIKTAR = 2.123456789", rates),
        under("A01/8E", withDays, 1, "MIKTAR = 3", rates),
        under("A01/8R", withDays, 2, "MIKTAR = 2, EMEKLI_KESINTI_SAYI = 3.25", rates),
        under("A01/8S", withDays, 2, "MIKTAR = 1.5", rates),
        under("A01/8N", withDays, 0, "MIKTAR = 4", ""),
        under("A01/8Q", withDays, 0, "", rates),
        under("A02/8", withoutDays, 2, "MIKTAR = 5", rates),
        ownParent,
        0};
    // Locked only once the quantities are stored. The surplus bodies only read, so the lock must
    // make no difference to their rows.
    sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET KILITLI = 1 WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), locked}});

    // One statement serves the former body and the item routine; only the function's name is
    // filled in, so the two cannot differ in how they are called or joined.
    const QString perItem =
        QStringLiteral("SELECT coalesce(string_agg(CAST(r AS text), ';' ORDER BY k.n), '') FROM "
                       "unnest(CAST(:ids AS integer[])) WITH ORDINALITY AS k (p, n) "
                       "CROSS JOIN LATERAL %1(:h, k.p) r");
    // Used for both the numbered set form and the page router, which take the same two arguments
    // and must both keep the order of the list.
    const QString setForm = QStringLiteral("SELECT coalesce(string_agg(CAST(r AS text), ';'), '') "
                                           "FROM %1(:h, CAST(:ids AS integer[])) r");
    // The two months differ in the current minimum wage and in the dates handed to the exemption
    // and rate lookups, while the base side stays the same.
    for (int payment : {open, locked}) {
        // The former item body sets the expectation for the three comparisons that follow in this
        // payment.
        const std::string former =
            rows(perItem.arg(QStringLiteral("pg_temp.former_artikgun")), payment, items);
        // The text is printed on failure because the count alone does not tell which item lost or
        // gained a row.
        EXPECT_EQ(std::count(former.begin(), former.end(), ';') + 1, 7) << former;
        // Item by item first: if this fails as well as the set form, the figures differ; if only
        // the set form fails, the handling of the list does.
        EXPECT_EQ(
            rows(perItem.arg(QStringLiteral("SP_FIYAT_FARKI_MADDE6_ARTIKGUN_1")), payment, items),
            former)
            << "item routine";
        // One call for all nine ids, in which items under one parent share its days and fees while
        // keeping their own quantity, staff kind and rates.
        EXPECT_EQ(
            rows(setForm.arg(QStringLiteral("FN_MADDE6_ARTIKGUN_FARKLARI_1")), payment, items),
            former)
            << "set form";
        // The page router has to choose the same body for this payment and hand its rows on
        // unchanged.
        EXPECT_EQ(rows(setForm.arg(QStringLiteral("FN_FIYAT_FARKI_MADDE6_ARTIKGUN_KALEMLERI")),
                       payment, items),
                  former)
            << "page router";
    }
}

// The monthly set form gives the former body's rows and writes the same
// periodic difference rows, item by item and as a page, on the screen's and
// the pensioner tab's side: each staff kind, a kind-19 item's two rows, the
// file's and an item's own periodic fees, deduction days typed and held by a
// missing-days sub-item, a worker count typed for the article, the month's
// own day count, an item without a rate row, without a quantity row and a
// missing item; in an open, a locked and an April 2026 payment (its exemption
// split), with the article 2 and 3 rules of the exemption's premiums.
TEST_F(SchemaRoutinesLabourSetForm, MonthlySetFormGivesTheFormerItemRows)
{
    // This body holds the text 'Asgari Ücret Farkı', which it writes into ACIKLAMA. The source is
    // UTF-8, so reading it as Latin-1 would garble the label and make each row differ from the
    // current routine's.
    call(QString::fromUtf8(kFormerMonthlyBody));
    // The wage for the April 2026 payment, again in the column numbered one lower than the
    // payment's month.
    setIndex(4, 2026, QStringLiteral("M3 = 28075.55"));
    // The rate inserted by SetUp ends on 31 December 2025. The new rate of 7.75 also differs from
    // the 7.5 of 2025, so a lookup in the wrong year shows in the pensioner deduction.
    sql(QStringLiteral("INSERT INTO BORDRO_SG_PRIM_ORANLARI (SGKSTATUSU, TUR, ISCI, ISVEREN, "
                       "TARIH_BASLANGIC, TARIH_BITIS) VALUES (1, 6, 7.75, 0, '2026-01-01', "
                       "'2026-12-31')"));
    // The file's 22 meal days give the full meal count: 3 workers make 66, and with 10 meal days
    // on the quantity row BUHAKYEMGUN is 56. YEMYOLPOZBAZVARMI = 1 is one of three conditions for
    // an item's own periodic fees; the item also needs meal days above 0 and PUANTAJ_CETVEL_ID 1.
    sql(QStringLiteral("UPDATE DOSYA SET YEMEK_GUN_SAYISI = 22, YEMYOLPOZBAZVARMI = 1 WHERE "
                       "DOSYA_ID = :f"),
        {{QStringLiteral(":f"), file}});
    // Its end date falls in April 2026, the one month in which the monthly body looks into
    // NISAN2026YI for a split meal exemption.
    const int april = newPayment(file, QStringLiteral("3"), QStringLiteral("2026-04-01"),
                                 QStringLiteral("2026-04-30"));
    // The fractions run past the eight decimals of the former body's numeric(24,8) variables, so a
    // form that keeps more or fewer places between steps is likely to differ.
    const char *rates =
        "12.3456789123, 13.987654321, 2.25, 2, 11, 7.5, 2.0000000049, 2.1, 11.05, 7.5";
    // Values are given in this order: meal fee, meal days, transport fee, transport days. Each
    // list of values below must begin with a comma and follow it.
    const QString fees = QStringLiteral(", YEMBEDEL, YEMEK_GUN_SAYISI, YOLBEDEL, YOL_GUN_SAYISI");
    // Wraps labourItem, which fills only the two payments of SetUp, and adds the quantity for
    // April.
    const auto monthly = [&](const char *code, int staff, const char *values, const char *quantity,
                             const char *itemRates) {
        const int id =
            labourItem(QString::fromLatin1(code), "Ay", staff, fees, QString::fromLatin1(values),
                       QString::fromLatin1(quantity), itemRates);
        // An item meant to have no quantity must lack it in April too, otherwise the expected
        // number of rows would depend on the payment.
        if (*quantity)
            setQuantity(april, id, QString::fromLatin1(quantity));
        return id;
    };
    // Uses its own periodic fees where they exist, as it has 21.5 meal days. Meal days and
    // transport days differ on purpose of the test: a periodic transport fee is multiplied by the
    // meal days, the item's own fee by the transport days.
    const int ownFees =
        monthly("M01", 0, ", 150.12345678, 21.5, 60.5, 22", "MIKTAR = 3, YEMEK_GUN = 10", rates);
    // Staff kind 1 pays premiums on the part above the minimum wage, plus an unemployment share on
    // that wage itself. The missing-days sub-item created next holds its deduction days.
    const int withSubItem = monthly("M02", 1, ", 98.76, 22, 0, 22", "MIKTAR = 2.5", rates);
    // ALT_KALEM_TIP 1 under this item is what the monthly body searches for when no deduction days
    // are typed. It is made with newItem because it is read through its parent and never priced
    // itself, so it stays out of the list.
    const int subItem =
        newItem(file, QStringLiteral("M02/1"), 1, QStringLiteral("BIRIM, POZ_ID, ALT_KALEM_TIP"),
                QStringLiteral("'Gün', %1, 1").arg(withSubItem));
    // The quantity 3.333 becomes 3.33 deduction days, because the body rounds them to two decimals
    // before use.
    for (int payment : {open, locked, april})
        setQuantity(payment, subItem, QStringLiteral("MIKTAR = 3.333"));
    // The flag makes the typed days win over any sub-item. The body takes the absolute value of
    // -2.555 and rounds it to 2.56; EKSIK_GUN 1.6 is rounded to the whole number 2, and
    // ISTISNAYA_ESAS_GUN is passed through.
    const int daysOfMonth = monthly("M03", 2, ", 0, 22, 60.5, 22",
                                    "MIKTAR = 4, FFKESINTI_GUN_FLG = 1, FFKESINTI_GUN = -2.555, "
                                    "EKSIK_GUN = 1.6, ISTISNAYA_ESAS_GUN = 5",
                                    rates);
    // The value 19 adds the second row and also rules out the item's own periodic fees. The
    // deduction method 1 fixes the day count at 30, where the calendar would give 28 in February
    // and 31 in March; the second row divides the unit price by it.
    sql(QStringLiteral("UPDATE DOSYA_POZ SET PUANTAJ_CETVEL_ID = 19, GUNLUK_UCRET_KESINTI_YONTEMI "
                       "= 1 WHERE DOSYA_POZ_ID = :p"),
        {{QStringLiteral(":p"), daysOfMonth}});
    // Seven rows from eight entries: M03 gives two, M07 has no quantity and 0 is no item. M04 has
    // 2.75 workers typed for the article, which take the place of its quantity of 6, and no meal
    // days, so its meal exemption is 0. M06 has neither fees nor rates.
    const QVariantList items{
        ownFees,
        withSubItem,
        daysOfMonth,
        monthly("M04", 2, ", 150, 0, 0, 0", "MIKTAR = 6, MIKTAR_MADDE6 = 2.75", rates),
        monthly("M05", 1, ", 120.5, 22, 40, 22", "MIKTAR = 1", rates),
        monthly("M06", 0, ", 0, 0, 0, 0", "MIKTAR = 2", ""),
        monthly("M07", 0, ", 100, 22, 50, 22", "", rates),
        0};
    // The file's periodic fees, and the first item's own (it bases its meal
    // and transport on itself).
    sql(QStringLiteral(
            "INSERT INTO DONEMSEL_YEMEK_YOL (DOSYA_ID, EKRAN_TIP, YARDIM_TIP, YIL, M2, M3, M4, "
            "DOSYA_POZ_ID) VALUES (:f, 1, 1, 2024, 90, 95, 100, CAST(NULL AS integer)), (:f, 1, 2, "
            "2024, 40, 41, "
            "45.5, NULL), (:f, 1, 1, 2025, 120.5, 121, 122, NULL), (:f, 1, 2, 2025, 50.25, 51, 52, "
            "NULL), (:f, 1, 1, 2026, 130, 131, 135.75, NULL), (:f, 3, 1, 2024, 140.25, 141, 142, "
            "CAST(:p AS integer)), (:f, 3, 2, 2025, 55.5, 56, 57, CAST(:p AS integer)), (:f, 3, 1, "
            "2025, 150.75, "
            "151, 152, CAST(:p AS integer))"),
        {{QStringLiteral(":f"), file}, {QStringLiteral(":p"), ownFees}});
    // The timesheet rows feed the periodic difference: each fee difference is multiplied by 20.5
    // meal days or 18 transport days. Only the first two items have such rows, so for the rest the
    // sum of days is 0.
    for (int payment : {open, locked, april})
        sql(QStringLiteral(
                "INSERT INTO PUANTAJ_1 (HAKEDIS_ID, DOSYA_POZ_ID, YEMEK, YOL) SELECT "
                ":h, k, 20.5, 18 FROM unnest(ARRAY[CAST(:a AS integer), CAST(:b AS integer)]) k"),
            {{QStringLiteral(":h"), payment},
             {QStringLiteral(":a"), ownFees},
             {QStringLiteral(":b"), withSubItem}});
    // EMEKLI 0 is read on the screen's side and 1 on the pensioner tab. Before the cap at the meal
    // amount the first item gets 300.5 times 10 plus 320.25 times 12, 6848, on the screen and 7080
    // on the tab. The second item has a row for the tab alone, so on the screen it must fall back
    // to the ordinary exemption.
    sql(QStringLiteral("INSERT INTO NISAN2026YI (HAKEDIS_ID, POZ_ID, EMEKLI, ISTISNA1, ISTISNA2, "
                       "GUN1, GUN2) VALUES (:h, :a, 0, 300.5, 320.25, 10, 12), (:h, :a, 1, 310, "
                       "330, 9, 13), (:h, :b, 1, 280, 290, 11, 11)"),
        {{QStringLiteral(":h"), april},
         {QStringLiteral(":a"), ownFees},
         {QStringLiteral(":b"), withSubItem}});
    // From here on the periodic routine may still compute a difference for this payment but must
    // not rewrite its stored rows.
    sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET KILITLI = 1 WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), locked}});

    // Rows are read for the whole file, not for one payment, so a row written to the wrong payment
    // would show too. The order is fixed in the statement because the two forms may insert in
    // different orders.
    const QString periodic = QStringLiteral(
        "SELECT coalesce(string_agg(concat_ws('|', DOSYA_ID, HAKEDIS_ID, DOSYA_POZ_ID, "
        "YARDIM_TIP, GUNCELBF, TEMELBF, FIYAT_FARKI, MIKTAR, TOPLAM_TUTAR), ';' ORDER BY "
        "HAKEDIS_ID, DOSYA_POZ_ID, YARDIM_TIP), '') FROM DONEMSELYEMEKYOLFF WHERE DOSYA_ID = :f");
    // Reads the table at the moment of the call; the result is kept in a variable wherever the
    // table is cleared afterwards.
    const auto periodicRows = [&] { return text(periodic, {{QStringLiteral(":f"), file}}); };
    // Both values meet the former body's test for articles 2 and 3. For staff kind 1 the premium
    // of the meal exemption is then the short-term part alone, while the other kinds add up four
    // rounded premiums.
    for (const char *article : {"3", "2"}) {
        sql(QStringLiteral("UPDATE DOSYA SET FIYAT_FARKI_MADDE = %1 WHERE DOSYA_ID = :f")
                .arg(QLatin1String(article)),
            {{QStringLiteral(":f"), file}});
        for (int payment : {open, locked, april}) {
            // The pensioner tab leaves out the periodic fees in the wage, reads the other
            // NISAN2026YI row and changes the premium base and gross cost of staff kind 1, so it
            // needs its own expected rows.
            for (const char *pensioner : {"false", "true"}) {
                const QString tab = QLatin1String(pensioner);
                // Clears what the previous round wrote, so that the rows read after the former
                // body are its work alone.
                sql(QStringLiteral("DELETE FROM DONEMSELYEMEKYOLFF WHERE DOSYA_ID = :f"),
                    {{QStringLiteral(":f"), file}});
                // Calling the former body has a side effect: its step 13 runs
                // SP_FFMADDE6_DONEMSELYEMEKYOLFF, which writes periodic rows. SATIR is part of the
                // order because the kind-19 item has two rows at the same position. That periodic
                // routine is the current one, so its own figures are pinned by the periodic test
                // and not here.
                const std::string former =
                    rows(QStringLiteral("SELECT string_agg(CAST(r AS text), ';' ORDER BY k.n, "
                                        "r.SATIR) FROM unnest(CAST(:ids AS integer[])) WITH "
                                        "ORDINALITY AS k (p, n) CROSS JOIN LATERAL "
                                        "pg_temp.former_aylik(:h, k.p, %1) r")
                             .arg(tab),
                         payment, items);
                // Must be read before the delete that follows, or there would be nothing left to
                // compare the set form's writes with.
                const std::string formerPeriodic = periodicRows();
                // Fails early when an item is lost on the expected side, in which case agreement
                // with the set form would prove little.
                EXPECT_EQ(std::count(former.begin(), former.end(), ';') + 1, 7) << former;
                // Without this second clearing the former body's rows would still be there, and a
                // set form that wrote nothing would pass the check of the stored rows.
                sql(QStringLiteral("DELETE FROM DONEMSELYEMEKYOLFF WHERE DOSYA_ID = :f"),
                    {{QStringLiteral(":f"), file}});
                // One call for the whole list returns the rows and writes the periodic
                // differences; no order is imposed, so both rows of the kind-19 item have to come
                // out together and in turn.
                EXPECT_EQ(rows(QStringLiteral("SELECT string_agg(CAST(r AS text), ';') FROM "
                                              "FN_MADDE6_AYLIK_FARKLARI(:h, CAST(:ids AS "
                                              "integer[]), %1) r")
                                   .arg(tab),
                               payment, items),
                          former)
                    << "set form, article " << article << ", payment " << payment << ", "
                    << pensioner;
                // Checks the side effect apart from the returned rows. A wrong insert need not
                // change DONEMSEL_FARK, so the row comparison would not be enough.
                EXPECT_EQ(periodicRows(), formerPeriodic) << "periodic rows " << payment;
                // The item routine runs after the stored rows were checked, so what it writes in
                // turn does not disturb that comparison.
                EXPECT_EQ(rows(QStringLiteral("SELECT string_agg(CAST(r AS text), ';' ORDER BY "
                                              "k.n, r.SATIR) FROM unnest(CAST(:ids AS "
                                              "integer[])) WITH ORDINALITY AS k (p, n) CROSS JOIN "
                                              "LATERAL FN_MADDE6_AYLIK_GOVDE(:h, k.p, %1) r")
                                   .arg(tab),
                               payment, items),
                          former)
                    << "item routine";
            }
            // The page router has no argument for the pensioner tab and is compared with the
            // former rows of the screen's side, the ones called with false.
            EXPECT_EQ(rows(QStringLiteral("SELECT string_agg(CAST(r AS text), ';') FROM "
                                          "FN_FIYAT_FARKI_MADDE6_AYLIK_KALEMLERI(:h, CAST(:ids AS "
                                          "integer[])) r"),
                           payment, items),
                      rows(QStringLiteral("SELECT string_agg(CAST(r AS text), ';' ORDER BY k.n, "
                                          "r.SATIR) FROM unnest(CAST(:ids AS integer[])) WITH "
                                          "ORDINALITY AS k (p, n) CROSS JOIN LATERAL "
                                          "pg_temp.former_aylik(:h, k.p, false) r"),
                           payment, items))
                << "page router";
        }
    }
    // Two empty tables would agree in every round above. The last payment of the loop is the April
    // one, which is not locked, so its final pass must have left rows behind.
    EXPECT_NE(periodicRows(), std::string()) << "the fixture writes periodic rows";
}

// The periodic difference of a page's items at once equals each item's former
// pass: the file's fees and an item's own, a fall of the fee, a fee missing on
// one side, timesheet days summed over rows, an item twice and a missing one;
// the open payment's rows are rewritten (another item's stay), the locked
// payment's are kept.
TEST_F(SchemaRoutinesLabourSetForm, PeriodicDifferenceSetFormGivesTheFormerItemRows)
{
    // Unlike the monthly body, this one contains the periodic calculation itself and calls no
    // current routine for it, so it is a full reference for both the difference and the stored
    // rows.
    call(QString::fromUtf8(kFormerPeriodicBody));
    // Opens the way to item-level fees; without it the former body would pass no item id to the
    // fee lookup and every item would use the file's fees.
    sql(QStringLiteral("UPDATE DOSYA SET YEMYOLPOZBAZVARMI = 1 WHERE DOSYA_ID = :f"),
        {{QStringLiteral(":f"), file}});
    // Meal days are given as text so that NULL can be passed as well as a number. No quantity or
    // rate row is needed, since the periodic body reads neither.
    const auto item = [&](const char *code, int kind, const char *mealDays) {
        return newItem(file, QString::fromLatin1(code), kind,
                       QStringLiteral("BIRIM, YEMEK_GUN_SAYISI"),
                       QStringLiteral("'Ay', %1").arg(QLatin1String(mealDays)));
    };
    // Meets all the conditions for item-level fees: meal days above 0, kind 1 and the file's flag.
    const int ownFees = item("D01", 1, "21.5");
    // With 0 meal days it fails the condition for own fees and uses the file's.
    const int filesFees = item("D02", 1, "0");
    // It has meal days but the kind 19, so it falls back to the file's fees for another reason
    // than the item before.
    const int otherKind = item("D03", 19, "22");
    // NULL meal days count as 0. It has no timesheet row either: the sum of days is then 0, and
    // the difference is 0 even where both fees exist.
    const int noTimesheet = item("D04", 1, "NULL");
    // Never passed to the routines. It has timesheet days and a stored row, so a set form that
    // worked on the whole payment instead of the list would be noticed.
    const int notListed = item("D05", 1, "0");
    // The item's own meal fee has no M3 value in 2025, and its own transport fee has no 2024 row:
    // where the lookup gives nothing on one side, the body skips that kind. The file has two
    // transport rows for 2025, between which both forms must choose alike. A meal fee going from
    // 100.12345678 to 120.5 over 19 days gives 387.15432118, returned as 387.15 but inserted
    // without rounding.
    sql(QStringLiteral(
            "INSERT INTO DONEMSEL_YEMEK_YOL (DOSYA_ID, EKRAN_TIP, YARDIM_TIP, YIL, M2, M3, M4, "
            "DOSYA_POZ_ID) VALUES (:f, 1, 1, 2024, 90, 95, 100.12345678, NULL), (:f, 1, 2, "
            "2024, 40, 41, 45.5, NULL), (:f, 1, 1, 2025, 120.5, 121, 122, NULL), (:f, 1, 2, 2025, "
            "44.75, 38, 52, NULL), (:f, 1, 2, 2025, 99, 99, 99, NULL), (:f, 3, 1, 2024, 140.25, "
            "141, 142.87654321, :p), (:f, 3, 1, 2025, 150.75, NULL, 152, :p), (:f, 3, 2, 2025, "
            "55.5, 56, 57, :p)"),
        {{QStringLiteral(":f"), file}, {QStringLiteral(":p"), ownFees}});
    for (int payment : {open, locked}) {
        // The first item's two rows must be added before multiplying: 21.83333333 meal days and
        // 20.25 transport days. The null transport days of the second item count as 0, so its
        // transport difference is 0.
        sql(QStringLiteral("INSERT INTO PUANTAJ_1 (HAKEDIS_ID, DOSYA_POZ_ID, YEMEK, YOL) VALUES "
                           "(:h, :a, 20.5, 18), (:h, :a, 1.33333333, 2.25), (:h, :b, 19, NULL), "
                           "(:h, :c, 7.12345678, 6), (:h, :d, 5, 5)"),
            {{QStringLiteral(":h"), payment},
             {QStringLiteral(":a"), ownFees},
             {QStringLiteral(":b"), filesFees},
             {QStringLiteral(":c"), otherKind},
             {QStringLiteral(":d"), notListed}});
    }
    // A locked payment still returns the difference; only the delete and the insert are skipped.
    sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET KILITLI = 1 WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), locked}});
    // The first item appears twice. Item by item, its second pass deletes the rows of the first
    // and writes them again, so one set of rows remains, and the set form must not store it twice
    // either. The 0 at the end stands for a missing item, which gives 0 and stores nothing.
    const QVariantList items{ownFees, filesFees, otherKind, noTimesheet, ownFees, 0};

    // concat_ws leaves nulls out, so the rows put in by hand, which have no fees or days, come out
    // shorter than those the routines write. TOPLAM_TUTAR is in the order as a tie-breaker, to
    // keep the text stable should an item have two rows of one kind.
    const QString stored = QStringLiteral(
        "SELECT coalesce(string_agg(concat_ws('|', DOSYA_ID, HAKEDIS_ID, DOSYA_POZ_ID, "
        "YARDIM_TIP, GUNCELBF, TEMELBF, FIYAT_FARKI, MIKTAR, TOPLAM_TUTAR), ';' ORDER BY "
        "HAKEDIS_ID, DOSYA_POZ_ID, YARDIM_TIP, TOPLAM_TUTAR), '') FROM DONEMSELYEMEKYOLFF "
        "WHERE DOSYA_ID = :f");
    // Reads both payments at once, so each round also shows whether the payment not being worked
    // on was left alone.
    const auto storedRows = [&] { return text(stored, {{QStringLiteral(":f"), file}}); };
    // Rows of earlier passes: the listed item's go on an open payment, the
    // other item's stay, and a locked payment keeps both.
    const auto earlierRows = [&] {
        // Each pass has to start from the same table, otherwise rows written by the one before
        // would count for the next.
        sql(QStringLiteral("DELETE FROM DONEMSELYEMEKYOLFF WHERE DOSYA_ID = :f"),
            {{QStringLiteral(":f"), file}});
        // Each payment gets 1.11 for a listed item and 2.22 for the one not listed. After a pass
        // on the open payment 1.11 must be gone and 2.22 still there; on the locked payment both
        // must remain.
        for (int payment : {open, locked})
            sql(QStringLiteral("INSERT INTO DONEMSELYEMEKYOLFF (DOSYA_ID, HAKEDIS_ID, "
                               "DOSYA_POZ_ID, YARDIM_TIP, TOPLAM_TUTAR) VALUES (:f, :h, :a, 1, "
                               "1.11), (:f, :h, :b, 2, 2.22)"),
                {{QStringLiteral(":f"), file},
                 {QStringLiteral(":h"), payment},
                 {QStringLiteral(":a"), filesFees},
                 {QStringLiteral(":b"), notListed}});
    };
    // The function stands in the select list, so every id gives one value, even the missing one.
    // That is unlike the row-returning routines, where such an id simply disappears.
    const QString perItem =
        QStringLiteral("SELECT string_agg(CAST(%1(:h, k.p) AS text), ';' ORDER BY k.n) FROM "
                       "unnest(CAST(:ids AS integer[])) WITH ORDINALITY AS k (p, n)");
    // Three passes per payment, each from the same starting rows: the former body, the item
    // routine and the set form. Both the returned differences and the table are compared after
    // each.
    for (int payment : {open, locked}) {
        // Puts the hand-made rows in place before the former body runs, so that its treatment of
        // them becomes part of the expected table.
        earlierRows();
        const std::string former =
            rows(perItem.arg(QStringLiteral("pg_temp.former_donemsel")), payment, items);
        // Taken now because the next pass resets the table.
        const std::string formerStored = storedRows();
        // A negative value follows a separator as a minus sign, so this text proves that a falling
        // fee is stored and not cut off at 0. It is asked of the open payment only, since a locked
        // one writes no such row.
        if (payment == open)
            EXPECT_NE(formerStored.find("|-"), std::string::npos) << "a fee that fell";

        // Back to the starting rows, so that the item routine cannot profit from what the former
        // body stored.
        earlierRows();
        // The values are compared as text, so the number of decimals has to agree as well as the
        // amount.
        EXPECT_EQ(
            rows(perItem.arg(QStringLiteral("SP_FFMADDE6_DONEMSELYEMEKYOLFF")), payment, items),
            former)
            << "item routine, payment " << payment;
        // On the locked payment this means that the table still equals the hand-made rows.
        EXPECT_EQ(storedRows(), formerStored) << "item routine, payment " << payment;

        // The third reset, for the same reason: the set form must do its own deleting and
        // inserting.
        earlierRows();
        // The set form returns rows keyed by item, which the left join puts back into list order.
        // A missing item has no row and is shown as '0', the text the former body gives for it.
        // For the item listed twice the function must return one row, since two would be joined to
        // both positions and give four values.
        EXPECT_EQ(rows(QStringLiteral(
                           "SELECT string_agg(coalesce(CAST(d.FARK AS text), '0'), ';' ORDER BY "
                           "k.n) FROM unnest(CAST(:ids AS integer[])) WITH ORDINALITY AS k (p, "
                           "n) LEFT JOIN FN_MADDE6_DONEMSEL_FARKLARI(:h, CAST(:ids AS "
                           "integer[])) d ON d.DOSYA_POZ_ID = k.p"),
                       payment, items),
                  former)
            << "set form, payment " << payment;
        // The stored rows are where a doubled insert for the repeated item, or a delete that
        // reaches the unlisted item, would be seen.
        EXPECT_EQ(storedRows(), formerStored) << "set form, payment " << payment;
    }
}

// The set form computes the figures of items alike in every input of them
// once: an item unlike the first in one input alone keeps its own figures,
// and items alike in all keep their own counts and deductions.
TEST_F(SchemaRoutinesLabourSetForm, MonthlyItemsAlikeButForOneInputKeepTheirOwnFigures)
{
    // Read as UTF-8 for the sake of the label in ACIKLAMA, which is part of every compared row.
    call(QString::fromUtf8(kFormerMonthlyBody));
    // April 2026 needs a wage of its own, because one of the items below differs from the rest in
    // that month alone.
    setIndex(4, 2026, QStringLiteral("M3 = 28075.55"));
    sql(QStringLiteral("INSERT INTO BORDRO_SG_PRIM_ORANLARI (SGKSTATUSU, TUR, ISCI, ISVEREN, "
                       "TARIH_BASLANGIC, TARIH_BITIS) VALUES (1, 6, 7.75, 0, '2026-01-01', "
                       "'2026-12-31')"));
    // The flag is needed for the item with its own periodic fees further down; without it that
    // item would be priced like the first one and test nothing.
    sql(QStringLiteral("UPDATE DOSYA SET YEMEK_GUN_SAYISI = 22, YEMYOLPOZBAZVARMI = 1 WHERE "
                       "DOSYA_ID = :f"),
        {{QStringLiteral(":f"), file}});
    // Like the other payments it is made before the items, whose quantities for it are set in the
    // loop below.
    const int april = newPayment(file, QStringLiteral("3"), QStringLiteral("2026-04-01"),
                                 QStringLiteral("2026-04-30"));
    // The common rates. Two items use a list that differs from it in one place, the first value or
    // the last.
    const char *rates = "12.5, 13.75, 2.25, 2, 11, 7.5, 2, 2, 11, 7.5";
    // One item of the list, written out so that its single departure from the first can be seen by
    // comparing lines.
    struct Variant
    {
        const char *code;
        int staff;
        const char *fees;
        const char *quantity;
        const char *rates;
    };
    // A02 to A08 each change one input: staff kind, meal fee, meal days, transport fee, transport
    // days, the last premium and the first wage raise. The steps are small: a meal fee of 150.01
    // over 21.5 days gives 3225.215 instead of 3225. A01 keeps the price but has other workers and
    // deduction days. A09 to A11 begin as copies of A00 and are changed by the statements after
    // the loop.
    const Variant variants[] = {
        {"A00", 0, ", 150, 21.5, 60, 22", "MIKTAR = 3", rates},
        {"A01", 0, ", 150, 21.5, 60, 22",
         "MIKTAR = 5, FFKESINTI_GUN_FLG = 1, FFKESINTI_GUN = 2, YEMEK_GUN = 4", rates},
        {"A02", 2, ", 150, 21.5, 60, 22", "MIKTAR = 3", rates},
        {"A03", 0, ", 150.01, 21.5, 60, 22", "MIKTAR = 3", rates},
        {"A04", 0, ", 150, 21, 60, 22", "MIKTAR = 3", rates},
        {"A05", 0, ", 150, 21.5, 60.01, 22", "MIKTAR = 3", rates},
        {"A06", 0, ", 150, 21.5, 60, 21", "MIKTAR = 3", rates},
        {"A07", 0, ", 150, 21.5, 60, 22", "MIKTAR = 3",
         "12.5, 13.75, 2.25, 2, 11, 7.5, 2, 2, 11, 7.6"},
        {"A08", 0, ", 150, 21.5, 60, 22", "MIKTAR = 3",
         "12.6, 13.75, 2.25, 2, 11, 7.5, 2, 2, 11, 7.5"},
        {"A09", 0, ", 150, 21.5, 60, 22", "MIKTAR = 3", rates},
        {"A10", 0, ", 150, 21.5, 60, 22", "MIKTAR = 3", rates},
        {"A11", 0, ", 150, 21.5, 60, 22", "MIKTAR = 3", rates},
    };
    QVariantList items;
    for (const Variant &v : variants) {
        // The ids are collected in the order of the table above, so items[9] is A09, items[10] is
        // A10 and items[11] is A11. Inserting a variant in the middle would shift these positions.
        const int id =
            labourItem(QString::fromLatin1(v.code), "Ay", v.staff,
                       QStringLiteral(", YEMBEDEL, YEMEK_GUN_SAYISI, YOLBEDEL, "
                                      "YOL_GUN_SAYISI"),
                       QString::fromLatin1(v.fees), QString::fromLatin1(v.quantity), v.rates);
        // labourItem does not know this payment, so the quantity is repeated here.
        setQuantity(april, id, QString::fromLatin1(v.quantity));
        items << id;
    }
    // The first item comes once more at the end, after all the others. It must give its row again
    // at that place and not be merged with the first one.
    items << items.first();
    // The day count of the month for a deduction, and a second row priced by it.
    sql(QStringLiteral("UPDATE DOSYA_POZ SET PUANTAJ_CETVEL_ID = 19, GUNLUK_UCRET_KESINTI_YONTEMI "
                       "= 1 WHERE DOSYA_POZ_ID = :p"),
        {{QStringLiteral(":p"), items[9]}});
    // Only A10 gets periodic fees of its own, and the file has none here. On the screen's side
    // they replace its meal fee of 150; on the pensioner tab they do not enter the wage, and only
    // the periodic difference can tell the item apart.
    sql(QStringLiteral("INSERT INTO DONEMSEL_YEMEK_YOL (DOSYA_ID, EKRAN_TIP, YARDIM_TIP, YIL, M2, "
                       "M4, DOSYA_POZ_ID) VALUES (:f, 3, 1, 2024, 140, 140.5, :p), (:f, 3, 1, "
                       "2025, 150, 150, :p), (:f, 3, 1, 2026, 160, 161, :p)"),
        {{QStringLiteral(":f"), file}, {QStringLiteral(":p"), items[10]}});
    // Only A11 has split exemptions, one for each side. In the February payment the body does not
    // read this table, so there A11 is priced just like A00.
    sql(QStringLiteral("INSERT INTO NISAN2026YI (HAKEDIS_ID, POZ_ID, EMEKLI, ISTISNA1, ISTISNA2, "
                       "GUN1, GUN2) VALUES (:h, :p, 0, 300.5, 320.25, 10, 12), (:h, :p, 1, 310, "
                       "330, 9, 13)"),
        {{QStringLiteral(":h"), april}, {QStringLiteral(":p"), items[11]}});

    // February and April are enough: the first shows items that differ in their own data, the
    // second adds the one that differs by the split exemption.
    for (int payment : {open, april}) {
        for (const char *pensioner : {"false", "true"}) {
            const QString tab = QLatin1String(pensioner);
            // Each item is priced on its own by the former body, so no figures can be shared
            // between items on the expected side.
            const std::string former =
                rows(QStringLiteral("SELECT string_agg(CAST(r AS text), ';' ORDER BY k.n, "
                                    "r.SATIR) FROM unnest(CAST(:ids AS integer[])) WITH "
                                    "ORDINALITY AS k (p, n) CROSS JOIN LATERAL "
                                    "pg_temp.former_aylik(:h, k.p, %1) r")
                         .arg(tab),
                     payment, items);
            // Thirteen entries, all with quantities, give 14 rows, because A09 has a second one.
            EXPECT_EQ(std::count(former.begin(), former.end(), ';') + 1, 14) << former;
            // If the set form left one input out of the key by which it treats items as alike, the
            // variant that differs in that input would show A00's figures here. A01 tests the
            // opposite: 5 workers and 2 deduction days must be applied to the shared price.
            EXPECT_EQ(rows(QStringLiteral("SELECT string_agg(CAST(r AS text), ';') FROM "
                                          "FN_MADDE6_AYLIK_FARKLARI(:h, CAST(:ids AS "
                                          "integer[]), %1) r")
                               .arg(tab),
                           payment, items),
                      former)
                << "payment " << payment << ", pensioner tab " << pensioner;
        }
    }
}

// The retired workers' counts of a page's items at once equal each item's:
// a typed count, the retired persons' days or hours of the parent's timesheet
// by the item's kind (week-end day work, days, overtime, holiday overtime,
// official-holiday hours, another hour kind), the item's quantity where a row
// names no person or the parent has no timesheet, an item twice, a missing
// one and one without a quantity row.
TEST_F(SchemaRoutinesLabourSetForm, RetiredCountsAtOnceEqualEachItemsCount)
{
    // The items to be counted hang under this parent, and the timesheet rows are stored on it, not
    // on them.
    const int parent =
        newItem(file, QStringLiteral("E00"), 1, QStringLiteral("BIRIM"), QStringLiteral("'Ay'"));
    // Its timesheet will contain a row without a person, which makes the count fall back to the
    // item's quantity.
    const int unnamed =
        newItem(file, QStringLiteral("E90"), 1, QStringLiteral("BIRIM"), QStringLiteral("'Ay'"));
    // It gets no timesheet rows at all, the other way to fall back to the quantity.
    const int bare =
        newItem(file, QStringLiteral("E91"), 1, QStringLiteral("BIRIM"), QStringLiteral("'Ay'"));
    // Takes both status values as SQL text, so that NULL can be given, and returns the new
    // person's id for use in the timesheet.
    const auto person = [](const char *status, const char *retired) {
        return scalar(QStringLiteral("INSERT INTO BORDRO_KISI_BILGILERI (SGKSTATUSU, "
                                     "EMEKLISGKSTATUSU) VALUES (%1, %2) RETURNING ID")
                          .arg(QLatin1String(status), QLatin1String(retired)))
            .toInt();
    };
    // The three persons are told apart by the two status columns. Only the first pair, 1 and 0,
    // counts as retired in the expected figures; the other two have timesheet rows that must be
    // left out.
    const int retired = person("1", "0");
    const int other = person("1", "1");
    const int worker = person("0", "NULL");
    // The retired person's rows add up to 6.5 days, 4.5 plus 2. For overtime the expected figure
    // is 7.125, so the -1 in the second row is not subtracted, which would give 6.125. The columns
    // hold different values so that reading the wrong one shows. The second parent has a row for
    // the retired person as well as the nameless one, and the nameless one decides.
    for (int payment : {open, locked})
        sql(QStringLiteral(
                "INSERT INTO PUANTAJ_1 (HAKEDIS_ID, DOSYA_POZ_ID, BORDRO_KISI_ID, TOPLAM, "
                "HT_CALISMASI, FAZLA, FAZLA_M_TATIL, RT_SAAT_CALISMA) VALUES "
                "(:h, :a, :r, 4.5, 2.25, 7.125, 3, 1.5), (:h, :a, :r, 2, 0, -1, NULL, 2), "
                "(:h, :a, :o, 5, 3, 4, 4, 4), (:h, :a, :w, 6, 6, 6, 6, 6), "
                "(:h, :u, :r, 9, 9, 9, 9, 9), (:h, :u, NULL, 1, 1, 1, 1, 1)"),
            {{QStringLiteral(":h"), payment},
             {QStringLiteral(":a"), parent},
             {QStringLiteral(":u"), unnamed},
             {QStringLiteral(":r"), retired},
             {QStringLiteral(":o"), other},
             {QStringLiteral(":w"), worker}});
    // `columns` is a piece of an UPDATE, name and value together, because the items differ in
    // which column is set and not just in its value.
    struct Item
    {
        const char *code;
        const char *columns;
        const char *quantity;
    };
    // The first six lead to different timesheet columns or kinds of hour. E07 repeats E03 with a
    // typed count of 3.25, which has to win over the timesheet, and E08 repeats it without a
    // quantity row.
    const Item kinds[] = {
        {"E01", "ALT_KALEM_TIP = 7", "MIKTAR = 6"},
        {"E02", "ALT_KALEM_TIP = 6", "MIKTAR = 6"},
        {"E03", "SIRA_NO = 9", "MIKTAR = 6"},
        {"E04", "SIRA_NO = 10", "MIKTAR = 6"},
        {"E05", "SIRA_NO = 17", "MIKTAR = 6"},
        {"E06", "SIRA_NO = 3", "MIKTAR = 6"},
        {"E07", "SIRA_NO = 9", "MIKTAR = 6, EMEKLI_KESINTI_SAYI = 3.25"},
        {"E08", "SIRA_NO = 9", ""},
    };
    QVariantList items;
    for (const Item &k : kinds) {
        // All are of staff kind 2 and under the same parent, so the differences in their counts
        // come from the columns set next and the quantity row alone.
        const int id = newItem(file, QString::fromLatin1(k.code), 1,
                               QStringLiteral("BIRIM, PERSONELTIP, POZ_ID"),
                               QStringLiteral("'Gün', 2, %1").arg(parent));
        // The piece of SQL is put into the text of the statement, since column names cannot be
        // bound; the id is bound as usual.
        sql(QStringLiteral("UPDATE DOSYA_POZ SET %1 WHERE DOSYA_POZ_ID = :p")
                .arg(QLatin1String(k.columns)),
            {{QStringLiteral(":p"), id}});
        // Leaves E08 without a quantity row in both payments.
        if (*k.quantity)
            for (int payment : {open, locked})
                setQuantity(payment, id, QString::fromLatin1(k.quantity));
        items << id;
    }
    // One item under each of the two parents that give no usable timesheet. Both are expected to
    // return their own quantity, 2.5, and not the 9 that the second parent's retired person has in
    // each column.
    for (int under : {unnamed, bare}) {
        // The parent's id is part of the code, which keeps the two codes different.
        const int id = newItem(file, QStringLiteral("E1%1").arg(under), 1,
                               QStringLiteral("BIRIM, PERSONELTIP, POZ_ID"),
                               QStringLiteral("'Gün', 2, %1").arg(under));
        for (int payment : {open, locked})
            setQuantity(payment, id, QStringLiteral("MIKTAR = 2.5"));
        items << id;
    }
    // The first item again and a missing one, so the list has twelve entries and every one of them
    // must keep its place.
    items << items.first() << 0;

    // The same items are counted as days and then as hours, since the flag can change which
    // timesheet column is read. The value is put into the SQL as text and also tested by its first
    // letter below.
    for (const char *hourly : {"false", "true"}) {
        // A null count is written as '-', because string_agg would skip a null and the values
        // after it would move up by one place.
        const QString eachItem =
            QStringLiteral("SELECT string_agg(coalesce(CAST(FN_MADDE6_EMEKLI_SAYI(:h, k.p, %1) AS "
                           "text), '-'), ';' ORDER BY k.n) FROM unnest(CAST(:ids AS integer[])) "
                           "WITH ORDINALITY AS k (p, n)")
                .arg(QLatin1String(hourly));
        // The expected side is the current item function, not a former body. The search for a
        // known figure next, 7.125 for hours or 6.5 for days, ties it to the timesheet entered
        // above.
        const std::string former = rows(eachItem, open, items);
        // The retired persons' overtime hours, or days, of the parent.
        EXPECT_NE(former.find(*hourly == 't' ? "7.125" : "6.5"), std::string::npos) << former;
        // The set form's rows are joined back to the list by item id and ordered by position. It
        // must return one row for the item listed twice, or the join would repeat it. An item
        // without a row in the result shows as '-', like a null count on the other side.
        EXPECT_EQ(rows(QStringLiteral("SELECT string_agg(CASE WHEN k.p = 0 THEN '-' ELSE "
                                      "coalesce(CAST(e.SAYI AS text), '-') END, ';' ORDER BY "
                                      "k.n) FROM unnest(CAST(:ids AS integer[])) WITH "
                                      "ORDINALITY AS k (p, n) LEFT JOIN "
                                      "FN_MADDE6_EMEKLI_SAYILARI(:h, CAST(:ids AS integer[]), "
                                      "%1) e ON e.DOSYA_POZ_ID = k.p")
                           .arg(QLatin1String(hourly)),
                       open, items),
                  former)
            << "hourly " << hourly;
    }
}

} // namespace
