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

-- The gross wage of a worker on a unit-price item. The caller's minimum wage
-- gives way to the index value of the wage period when the item pays meals,
-- so that the meal exemption and the premium split rest on the same wage.
-- The meal exemption is a rate of the daily minimum wage up to 2024 (6 %
-- without a row) and a daily amount from 2025 (158 without a row).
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
LANGUAGE plpgsql STABLE AS $$
DECLARE
    aylik boolean := upper(rtrim(coalesce(BIRIM, 'Ay')) COLLATE "tr-TR-x-icu") = 'AY';
    donem timestamp(3) := FN_BORDRO_UCRET_DONEMI(HAKEDIS_ID);
    yil integer := extract(year FROM donem);
    istisna_orani numeric(24,5);
    gunluk_istisna numeric(24,2);
    poz record;
    yemek_gun numeric(36,12);
    yol_gun numeric(36,12);
    yemek numeric(24,2) := 0;
    yol numeric(24,2) := 0;
    asgari numeric(36,12) := coalesce(ASGARI_UCRET, 0);
    istisna numeric(36,12) := 0;
    u numeric(36,12) := 0;
    k numeric(36,12) := 0;
    mm numeric(36,12) := 0;
    n numeric(36,12) := 0;
    muaf_kendi smallint;
    muaf_yakin smallint;
    muafiyet boolean;
BEGIN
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

    SELECT p.YEMEK_GUN_SAYISI, p.YOL_GUN_SAYISI, p.YEMBEDEL, p.YOLBEDEL, p.PERSONELTIP INTO poz
    FROM DOSYA_POZ p WHERE p.DOSYA_POZ_ID = FN_BORDRO_4D_BRUT_MAAS_HESAPLAMA.DOSYA_POZ_ID;
    yemek_gun := coalesce(poz.YEMEK_GUN_SAYISI, 0);
    yol_gun := coalesce(poz.YOL_GUN_SAYISI, 0);

    IF yemek_gun > 0 THEN
        yemek := CASE WHEN aylik THEN coalesce(poz.YEMBEDEL, 0) * yemek_gun
                      ELSE coalesce(poz.YEMBEDEL, 0) * yemek_gun / 30 END;
        asgari := FN_BORDRO_BRUT_ASGARI_UCRET(donem);
        IF yil <= 2024 THEN
            istisna := CASE WHEN aylik THEN round(round(round(asgari / 30, 2) * istisna_orani, 2) * yemek_gun, 2)
                            ELSE round(round(asgari / 30, 2) * istisna_orani, 2) * (yemek_gun / 30) END;
        ELSE
            istisna := CASE WHEN aylik THEN round(gunluk_istisna * yemek_gun, 2)
                            ELSE round(gunluk_istisna * yemek_gun / 30, 2) END;
        END IF;
        istisna := least(istisna, yemek);
    END IF;
    IF yol_gun > 0 THEN
        yol := CASE WHEN aylik THEN coalesce(poz.YOLBEDEL, 0) * yol_gun
                    ELSE coalesce(poz.YOLBEDEL, 0) * yol_gun / 30 END;
    END IF;

    IF poz.PERSONELTIP IN (0, 1) THEN
        u := FN_GET_BORDRO_SG_PRIM_ORANLARI(donem, 0::smallint, 4::smallint, 1::smallint);
        k := FN_GET_BORDRO_SG_PRIM_ORANLARI(donem, 0::smallint, 2::smallint, 1::smallint);
        mm := FN_GET_BORDRO_SG_PRIM_ORANLARI(donem, 0::smallint, 1::smallint, 1::smallint, 'M');
        n := FN_GET_BORDRO_SG_PRIM_ORANLARI(donem, 0::smallint, 1::smallint, 1::smallint, 'G');
    ELSIF poz.PERSONELTIP = 2 THEN
        k := FN_GET_BORDRO_SG_PRIM_ORANLARI(donem, 1::smallint, 2::smallint, 1::smallint);
        n := FN_GET_BORDRO_SG_PRIM_ORANLARI(donem, 1::smallint, 1::smallint, 1::smallint);
    END IF;

    muaf_kendi := FN_BORDRO_ENGELLILIKMUAFIYET(BORDRO_KISI_ID, BIT_TARIHI, 0::smallint);
    muaf_yakin := FN_BORDRO_ENGELLILIKMUAFIYET(BORDRO_KISI_ID, BIT_TARIHI, 1::smallint);
    IF (coalesce(ENGELLILIKDERECESI, 0) = 0 AND coalesce(YAKINENGELLILIKDERECESI, 0) = 0)
       OR (muaf_kendi = 0 AND muaf_yakin = 0) THEN
        muafiyet := false;
    ELSIF muaf_kendi = 1 OR muaf_yakin = 1 THEN
        muafiyet := true;
    END IF;

    RETURN FN_BORDRO_4D_BRUT_MAAS_AYIR(coalesce(BIRIMFIYAT, 0), coalesce(YUKLENICI_KAR_ORANI, 0),
                                       coalesce(SOZLESME_GIDERI, 0), yemek, yol, istisna, asgari,
                                       u, k, mm, n, aylik, muafiyet);
END;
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

-- Days of a payment on which a person received the meal (YOL_MU: the journey) in
-- kind and which must not be paid in cash: counted only when the contract
-- pays no meal allowance but the collective agreement grants one, or when the
-- allowance goes by item and this item has no meal days. A timesheet entered
-- by hand carries no day marks. When the person has rows on several items of
-- the payment, the row of this item counts, else the row entered first. Of
-- several meal aids of the file the one entered last counts.
CREATE OR REPLACE FUNCTION FN_BORDRO_AYNI_GUN_SAYISI(
    DOSYA_ID integer,
    HAKEDIS_ID integer,
    DOSYA_POZ_ID integer,
    BORDRO_KISI_ID integer,
    YOL_MU boolean)
RETURNS integer
LANGUAGE plpgsql STABLE AS $$
DECLARE
    bedel_var smallint;
    poz_bazli smallint;
    gun_sayisi numeric;
    tis_yardimi numeric;
    gun integer;
BEGIN
    IF EXISTS (SELECT 1 FROM PUANTAJ_1 p
               WHERE p.HAKEDIS_ID = FN_BORDRO_AYNI_GUN_SAYISI.HAKEDIS_ID
                 AND p.DOSYA_POZ_ID = FN_BORDRO_AYNI_GUN_SAYISI.DOSYA_POZ_ID
                 AND p.BORDRO_KISI_ID = FN_BORDRO_AYNI_GUN_SAYISI.BORDRO_KISI_ID
                 AND p.ELLE_GIRIS_FLG = 1) THEN
        RETURN 0;
    END IF;

    SELECT coalesce(CASE WHEN YOL_MU THEN d.YOLBEDELVARMI ELSE d.YEMBEDELVARMI END, 0),
           coalesce(d.YEMYOLPOZBAZVARMI, 0)
    INTO bedel_var, poz_bazli
    FROM DOSYA d WHERE d.DOSYA_ID = FN_BORDRO_AYNI_GUN_SAYISI.DOSYA_ID;
    gun_sayisi := coalesce((SELECT CASE WHEN YOL_MU THEN p.YOL_GUN_SAYISI ELSE p.YEMEK_GUN_SAYISI END
                            FROM DOSYA_POZ p WHERE p.DOSYA_POZ_ID = FN_BORDRO_AYNI_GUN_SAYISI.DOSYA_POZ_ID), 0);
    tis_yardimi := coalesce((SELECT CASE WHEN YOL_MU THEN y.YOL_YARDIMI ELSE y.YEMEK_YARDIMI END
                             FROM DOSYA_SOSYAL_YARDIMLAR y
                             WHERE y.DOSYA_ID = FN_BORDRO_AYNI_GUN_SAYISI.DOSYA_ID
                               AND y.YARDIM_TIP = CASE WHEN YOL_MU THEN 3 ELSE 2 END
                             ORDER BY y.ID DESC LIMIT 1), 0);

    SELECT (SELECT sum(c.value::integer)
            FROM jsonb_each_text(to_jsonb(p)) c
            WHERE c.key ~ CASE WHEN YOL_MU THEN '^ayol_[0-9]+$' ELSE '^ayemek_[0-9]+$' END)
    INTO gun
    FROM PUANTAJ_1 p
    WHERE p.HAKEDIS_ID = FN_BORDRO_AYNI_GUN_SAYISI.HAKEDIS_ID
      AND p.BORDRO_KISI_ID = FN_BORDRO_AYNI_GUN_SAYISI.BORDRO_KISI_ID
    ORDER BY (p.DOSYA_POZ_ID = FN_BORDRO_AYNI_GUN_SAYISI.DOSYA_POZ_ID) DESC, p.ID
    LIMIT 1;

    IF (bedel_var = 0 AND tis_yardimi > 0) OR (bedel_var = 1 AND poz_bazli = 1 AND gun_sayisi = 0) THEN
        RETURN coalesce(gun, 0);
    END IF;
    RETURN 0;
END;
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
