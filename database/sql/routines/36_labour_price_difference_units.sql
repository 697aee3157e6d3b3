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

DROP FUNCTION IF EXISTS SP_FIYAT_FARKI_MADDE6_GUNLUK(integer, integer);
DROP FUNCTION IF EXISTS SP_FIYAT_FARKI_MADDE6_GUNLUK_2(integer, integer);
DROP FUNCTION IF EXISTS SP_FIYAT_FARKI_MADDE6_SAATLIK(integer, integer, boolean);
DROP FUNCTION IF EXISTS SP_FIYAT_FARKI_MADDE6_SAATLIK_2(integer, integer, boolean);
DROP FUNCTION IF EXISTS FN_MADDE6_BIRIM_FARKI(integer, integer, integer, numeric, boolean);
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

-- The difference of one day (BOLEN 30) or hour (225) of an item, the wage
-- raised by ZAM percent when given; no row without a quantity row.
CREATE OR REPLACE FUNCTION FN_MADDE6_BIRIM_FARKI(HAKEDIS_ID integer, DOSYA_POZ_ID integer,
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
    SELECT hh.* INTO h FROM DOSYA_HAKEDIS hh WHERE hh.HAKEDIS_ID = FN_MADDE6_BIRIM_FARKI.HAKEDIS_ID;
    SELECT pp.* INTO p FROM DOSYA_POZ pp WHERE pp.DOSYA_POZ_ID = FN_MADDE6_BIRIM_FARKI.DOSYA_POZ_ID;
    SELECT m.MIKTAR::numeric INTO r.MIKTAR FROM HAKEDIS_METRAJ m
    WHERE m.HAKEDIS_ID = FN_MADDE6_BIRIM_FARKI.HAKEDIS_ID
      AND m.DOSYA_POZ_ID = FN_MADDE6_BIRIM_FARKI.DOSYA_POZ_ID;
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

-- Days: week-end work (sub-item kind 7) is paid with the overtime surcharge
-- in force at the payment's end, 50 % when none is recorded.
CREATE OR REPLACE FUNCTION SP_FIYAT_FARKI_MADDE6_GUNLUK_2(HAKEDIS_ID integer, DOSYA_POZ_ID integer)
RETURNS SETOF MADDE6_BIRIM_SONUC
LANGUAGE plpgsql STABLE AS $$
DECLARE
    zam numeric(24,8) := coalesce((
        SELECT z.ORAN_FF FROM BORDRO_FM_ZAM_ORANLARI z
        JOIN DOSYA_HAKEDIS h ON h.HAKEDIS_ID = SP_FIYAT_FARKI_MADDE6_GUNLUK_2.HAKEDIS_ID
        WHERE z.TUR = 1 AND z.TARIH <= h.BIT_TARIHI
        ORDER BY z.TARIH DESC, z.ID DESC LIMIT 1), 50);
    hafta_tatili boolean := coalesce((SELECT p.ALT_KALEM_TIP = 7 FROM DOSYA_POZ p
                                      WHERE p.DOSYA_POZ_ID = SP_FIYAT_FARKI_MADDE6_GUNLUK_2.DOSYA_POZ_ID),
                                     false);
    r MADDE6_BIRIM_SONUC;
BEGIN
    FOR r IN SELECT * FROM FN_MADDE6_BIRIM_FARKI(HAKEDIS_ID, DOSYA_POZ_ID, 30,
                                                 CASE WHEN hafta_tatili THEN zam END, false) LOOP
        r.FM_ZAM_ORAN := zam;
        RETURN NEXT r;
    END LOOP;
END;
$$;

-- Hours: official-holiday hours (SIRA_NO 17) at the plain hour wage, other
-- overtime raised by the longer-hours or the normal overtime setting.
CREATE OR REPLACE FUNCTION SP_FIYAT_FARKI_MADDE6_SAATLIK_2(HAKEDIS_ID integer, DOSYA_POZ_ID integer,
                                                           FAZLA_SURELER boolean DEFAULT false)
RETURNS SETOF MADDE6_BIRIM_SONUC
LANGUAGE sql STABLE AS $$
    SELECT * FROM FN_MADDE6_BIRIM_FARKI(
        $1, $2, 225,
        CASE WHEN (SELECT p.SIRA_NO FROM DOSYA_POZ p WHERE p.DOSYA_POZ_ID = $2) = 17 THEN NULL
             WHEN coalesce($3, false) THEN FN_GENEL_AYAR_SAYI('FAZLA_SURELERDE_CALISMA', 25)
             ELSE FN_GENEL_AYAR_SAYI('NORMAL_FAZLA_MESAI', 50) END,
        true)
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
