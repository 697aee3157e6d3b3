-- The legal parameters of the payroll in force at a date and the facts about
-- a person that the payroll and the labour price difference ask for. Every
-- function here only reads.

-- Full years of a person born on DOGUM at TARIH. A birthday of 29 February
-- falls on 28 February in the other years.
CREATE OR REPLACE FUNCTION FN_BORDRO_TAM_YAS(
    DOGUM timestamp(3),
    TARIH timestamp(3))
RETURNS integer
LANGUAGE sql IMMUTABLE AS $$
    SELECT yil - CASE WHEN DOGUM::date + make_interval(years => yil) > TARIH::date THEN 1 ELSE 0 END
    FROM (SELECT (extract(year FROM TARIH) - extract(year FROM DOGUM))::integer AS yil) y;
$$;

-- The date whose minimum wage and premium rates the gross wages of a payment
-- follow: the period the payroll screen recorded, else the tender date.
CREATE OR REPLACE FUNCTION FN_BORDRO_UCRET_DONEMI(
    HAKEDIS_ID integer)
RETURNS timestamp(3)
LANGUAGE sql STABLE AS $$
    SELECT coalesce(
        (SELECT b.DONEM FROM BRUT_UCRET_DONEMI b
         WHERE b.HAKEDISID = FN_BORDRO_UCRET_DONEMI.HAKEDIS_ID
         ORDER BY b.ID DESC LIMIT 1),
        (SELECT d.IHALE_TARIHI FROM DOSYA_HAKEDIS h JOIN DOSYA d ON d.DOSYA_ID = h.DOSYA_ID
         WHERE h.HAKEDIS_ID = FN_BORDRO_UCRET_DONEMI.HAKEDIS_ID));
$$;

-- The gross monthly minimum wage that applies in the month of a date (the
-- index keeps it under the month before), to the kuruş; 0 when none is kept.
CREATE OR REPLACE FUNCTION FN_BORDRO_BRUT_ASGARI_UCRET(
    TARIH timestamp(3))
RETURNS numeric(24,8)
LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN coalesce(round(FN_GETENDEKS(extract(year FROM TARIH)::smallint,
                                       extract(month FROM TARIH)::smallint, 4)::numeric, 2), 0);
END;
$$;

-- The monthly disability allowance of a degree: the row of the year of the
-- period start announced last on or before it; 0 when none.
CREATE OR REPLACE FUNCTION FN_BORDRO_SAKATLIK_TUTARI(
    DERECE smallint,
    BAS_TARIHI timestamp(3))
RETURNS numeric(24,8)
LANGUAGE sql STABLE AS $$
    SELECT coalesce((
        SELECT s.TUTAR FROM BORDRO_SAKATLIK_INDIRIMLERI s
        WHERE s.YIL = extract(year FROM FN_BORDRO_SAKATLIK_TUTARI.BAS_TARIHI)
          AND s.DERECE = FN_BORDRO_SAKATLIK_TUTARI.DERECE
          AND s.TARIH <= FN_BORDRO_SAKATLIK_TUTARI.BAS_TARIHI
        ORDER BY s.TARIH DESC, s.ID DESC LIMIT 1), 0);
$$;

-- The premium base ceiling of the month of a date; NULL for a month without
-- a row, so that no ceiling applies rather than one of 0.
CREATE OR REPLACE FUNCTION FN_BORDRO_SG_TAVAN(
    TARIH timestamp(3))
RETURNS numeric(24,8)
LANGUAGE sql STABLE AS $$
    SELECT u.TAVAN FROM BORDRO_SG_UCRETLER u
    WHERE u.YIL = extract(year FROM FN_BORDRO_SG_TAVAN.TARIH)
      AND u.AY = extract(month FROM FN_BORDRO_SG_TAVAN.TARIH)
    ORDER BY u.ID DESC LIMIT 1;
$$;

-- Income tax of one month whose base brings the year's cumulative base
-- (negative counts as 0) to KUMULATIF_GV_MATRAHI. The month is split at every
-- bracket bound it crosses, each part taxed at its own bracket and rounded to
-- the kuruş. The bracket from 0 takes all of the rest (a base above the
-- cumulative one included); below a lowest bound above 0 nothing is taxed.
-- A month that crosses no bound is taxed whole at the rate of its bracket.
-- Two rows of one year with the same bound: the one announced last counts.
-- A year without brackets has no tax (NULL).
CREATE OR REPLACE FUNCTION FN_GET_BORDRO_GV(
    YIL smallint,
    KUMULATIF_GV_MATRAHI numeric(24,8),
    GV_MATRAHI numeric(24,8))
RETURNS numeric(24,8)
LANGUAGE plpgsql STABLE AS $$
DECLARE
    k numeric(24,8) := greatest(KUMULATIF_GV_MATRAHI, 0);
    alt numeric(24,8) := greatest(KUMULATIF_GV_MATRAHI, 0) - GV_MATRAHI;
    ust numeric(24,8);
    vergi numeric(24,8) := 0;
    dilim record;
    ilk boolean := true;
BEGIN
    FOR dilim IN
        SELECT DISTINCT ON (d.TUTAR) d.TUTAR, d.ORAN
        FROM BORDRO_GV_DILIM_VE_ORANLARI d
        WHERE d.YIL = FN_GET_BORDRO_GV.YIL AND d.TUTAR <= k
        ORDER BY d.TUTAR DESC, d.TARIH DESC, d.ID DESC
    LOOP
        IF ilk THEN
            IF NOT (dilim.TUTAR > 0 AND alt < dilim.TUTAR) THEN
                RETURN round(GV_MATRAHI / 100 * dilim.ORAN, 2);
            END IF;
            vergi := round((k - dilim.TUTAR) / 100 * dilim.ORAN, 2);
            ilk := false;
        ELSIF alt >= dilim.TUTAR OR dilim.TUTAR <= 0 THEN
            RETURN vergi + round((ust - alt) / 100 * dilim.ORAN, 2);
        ELSE
            vergi := vergi + round((ust - dilim.TUTAR) / 100 * dilim.ORAN, 2);
        END IF;
        ust := dilim.TUTAR;
    END LOOP;
    IF ilk THEN
        RETURN NULL;
    END IF;
    RETURN vergi;
END;
$$;

-- The bracket rate of a base on a date. The earliest announcement of the year
-- that is already in force wins over a later one.
CREATE OR REPLACE FUNCTION FN_GET_BORDRO_GV_DILIM_ORANLARI(
    HAKEDIS_TARIHI timestamp(3),
    GELIR_VERGISI_MATRAHI numeric(24,8))
RETURNS numeric(24,8)
LANGUAGE sql STABLE AS $$
    SELECT coalesce((
        SELECT d.ORAN FROM BORDRO_GV_DILIM_VE_ORANLARI d
        WHERE d.YIL = extract(year FROM FN_GET_BORDRO_GV_DILIM_ORANLARI.HAKEDIS_TARIHI)
          AND d.TARIH <= FN_GET_BORDRO_GV_DILIM_ORANLARI.HAKEDIS_TARIHI
          AND d.TUTAR <= FN_GET_BORDRO_GV_DILIM_ORANLARI.GELIR_VERGISI_MATRAHI
        ORDER BY d.TARIH ASC, d.TUTAR DESC, d.ID DESC LIMIT 1), 0);
$$;

-- Stamp-duty rate of a year; a year without its own row keeps the rate of the
-- latest earlier year.
CREATE OR REPLACE FUNCTION FN_GET_BORDRO_DV_ORANLARI(
    YIL smallint)
RETURNS numeric(24,8)
LANGUAGE sql STABLE AS $$
    SELECT coalesce((
        SELECT d.ORAN FROM BORDRO_DV_ORANLARI d
        WHERE d.YIL <= FN_GET_BORDRO_DV_ORANLARI.YIL
        ORDER BY d.YIL DESC, d.TARIH DESC, d.ID DESC LIMIT 1), 0);
$$;

-- Children that count for the minimum living allowance: sons (and children of
-- unknown sex) without disability up to 18, or born within the period, or up
-- to 26 while in education; daughters without disability and disabled
-- children at any age. A married person whose spouse does not work counts at
-- most three.
CREATE OR REPLACE FUNCTION FN_GET_AGI_COCUK_SAYISI(
    BORDRO_KISI_ID integer,
    BAS_TARIHI timestamp(3),
    BIT_TARIHI timestamp(3),
    ESDURUM smallint,
    MEDENIDURUM smallint)
RETURNS smallint
LANGUAGE sql STABLE AS $$
    SELECT (CASE WHEN FN_GET_AGI_COCUK_SAYISI.ESDURUM = 1 AND FN_GET_AGI_COCUK_SAYISI.MEDENIDURUM = 0
                 THEN least(n, 3) ELSE n END)::smallint
    FROM (
        SELECT count(*) FILTER (
                   WHERE (c.CINSIYET = 1 OR c.CINSIYET IS NULL) AND c.ENGEL_DURUMU = 0
                     AND (FN_BORDRO_TAM_YAS(c.DOGUMTARIHI, FN_GET_AGI_COCUK_SAYISI.BAS_TARIHI) BETWEEN 0 AND 18
                          OR c.DOGUMTARIHI BETWEEN FN_GET_AGI_COCUK_SAYISI.BAS_TARIHI
                                               AND FN_GET_AGI_COCUK_SAYISI.BIT_TARIHI
                          OR (FN_BORDRO_TAM_YAS(c.DOGUMTARIHI, FN_GET_AGI_COCUK_SAYISI.BAS_TARIHI) BETWEEN 18 AND 26
                              AND c.EGITIM_DURUMU NOT IN (0, 5))))
             + count(*) FILTER (
                   WHERE (c.CINSIYET = 2 AND c.ENGEL_DURUMU = 0) OR c.ENGEL_DURUMU > 0) AS n
        FROM BORDRO_KISI_COCUK c
        WHERE c.BORDRO_KISI_ID = FN_GET_AGI_COCUK_SAYISI.BORDRO_KISI_ID
          AND c.AGI_HESAPLANSIN = 1) k;
$$;

-- The allowance equalisation of a month, with the extra amounts of November
-- and December 2017, capped at the possible maximum.
CREATE OR REPLACE FUNCTION FN_GET_AGI_EK(
    AGI_DENGELEMEDEN_GELEN numeric(24,8),
    AGI_EK_OLASILIK numeric(24,8),
    YIL integer,
    AY integer,
    DOSYA_ID integer,
    BORDRO_KISI_ID integer,
    DOSYA_POZ_ID integer)
RETURNS numeric(24,8)
LANGUAGE plpgsql STABLE AS $$
DECLARE
    tutar numeric(24,8) := coalesce(AGI_DENGELEMEDEN_GELEN, 0);
BEGIN
    IF YIL = 2017 AND AY = 11 THEN
        tutar := tutar + coalesce((
            SELECT sum(v.AGI_EK_GELEN) FROM V_AGI_KASIM v
            WHERE v.DOSYA_ID = FN_GET_AGI_EK.DOSYA_ID
              AND v.BORDRO_KISI_ID = FN_GET_AGI_EK.BORDRO_KISI_ID
              AND v.DOSYA_POZ_ID = FN_GET_AGI_EK.DOSYA_POZ_ID), 0);
    ELSIF YIL = 2017 AND AY = 12 THEN
        tutar := tutar + coalesce((
            SELECT sum(v.AGI_EK_GELEN) FROM V_AGI_ARALIK v
            WHERE v.DOSYA_ID = FN_GET_AGI_EK.DOSYA_ID
              AND v.BORDRO_KISI_ID = FN_GET_AGI_EK.BORDRO_KISI_ID
              AND v.DOSYA_POZ_ID = FN_GET_AGI_EK.DOSYA_POZ_ID), 0);
    END IF;
    IF tutar > AGI_EK_OLASILIK THEN
        tutar := AGI_EK_OLASILIK;
    END IF;
    RETURN round(tutar, 2);
END;
$$;

-- The disability allowance of the person's own degree plus that of every
-- supported relative on record by the period end.
CREATE OR REPLACE FUNCTION FN_BORDRO_SAKATLIK_INDIRIMLERI(
    ENGELLILIKDERECESI smallint,
    YAKINENGELLILIKDERECESI smallint,
    BAS_TARIHI timestamp(3),
    BIT_TARIHI timestamp(3),
    BORDRO_KISI_ID integer)
RETURNS numeric(24,8)
LANGUAGE sql STABLE AS $$
    SELECT FN_BORDRO_SAKATLIK_TUTARI(FN_BORDRO_SAKATLIK_INDIRIMLERI.ENGELLILIKDERECESI,
                                     FN_BORDRO_SAKATLIK_INDIRIMLERI.BAS_TARIHI)
         + coalesce((
               SELECT sum(FN_BORDRO_SAKATLIK_TUTARI(e.ENGELLILIKDERECESI, FN_BORDRO_SAKATLIK_INDIRIMLERI.BAS_TARIHI))
               FROM BORDRO_KISI_ENGEL_DURUMU e
               WHERE e.BORDRO_KISI_ID = FN_BORDRO_SAKATLIK_INDIRIMLERI.BORDRO_KISI_ID
                 AND e.TIP = 1
                 AND e.TARIH <= FN_BORDRO_SAKATLIK_INDIRIMLERI.BIT_TARIHI), 0);
$$;

-- The disability degree (ENGELLILIKMUAFIYET: the premium exemption flag) of
-- the person (TIP 0) or of a supported relative (TIP 1) on record at a date.
-- Of two records of the same day the one entered last counts.
CREATE OR REPLACE FUNCTION FN_BORDRO_ENGELLILIKDERECESI(
    BORDRO_KISI_ID integer,
    BITTAR timestamp(3),
    TIP smallint)
RETURNS smallint
LANGUAGE sql STABLE AS $$
    SELECT coalesce((
        SELECT e.ENGELLILIKDERECESI FROM BORDRO_KISI_ENGEL_DURUMU e
        WHERE e.BORDRO_KISI_ID = FN_BORDRO_ENGELLILIKDERECESI.BORDRO_KISI_ID
          AND e.TIP = FN_BORDRO_ENGELLILIKDERECESI.TIP
          AND e.TARIH <= FN_BORDRO_ENGELLILIKDERECESI.BITTAR
        ORDER BY e.TARIH DESC, e.ID DESC LIMIT 1), 0)::smallint;
$$;

CREATE OR REPLACE FUNCTION FN_BORDRO_ENGELLILIKMUAFIYET(
    BORDRO_KISI_ID integer,
    BITTAR timestamp(3),
    TIP smallint)
RETURNS smallint
LANGUAGE sql STABLE AS $$
    SELECT coalesce((
        SELECT e.PRIM_MUAFIYETI FROM BORDRO_KISI_ENGEL_DURUMU e
        WHERE e.BORDRO_KISI_ID = FN_BORDRO_ENGELLILIKMUAFIYET.BORDRO_KISI_ID
          AND e.TIP = FN_BORDRO_ENGELLILIKMUAFIYET.TIP
          AND e.TARIH <= FN_BORDRO_ENGELLILIKMUAFIYET.BITTAR
        ORDER BY e.TARIH DESC, e.ID DESC LIMIT 1), 0)::smallint;
$$;

-- Garnishment of a month over every order running in the period, without
-- regard to what was collected before. The alimony is already out of the net
-- wage the caller passes.
CREATE OR REPLACE FUNCTION FN_GET_BORDRO_ICRA_KESINTISI(
    NET_UCRET numeric(24,8),
    NAFAKA_KESINTISI numeric(24,8),
    BORDRO_KISI_ID numeric,
    HAK_BAS_TARIHI timestamp(3),
    HAK_BIT_TARIHI timestamp(3))
RETURNS numeric(24,8)
LANGUAGE sql STABLE AS $$
    SELECT coalesce(sum(CASE WHEN i.KESINTI_YONTEMI = 1 THEN i.KESINTI_TUTARI
                             ELSE round(FN_GET_BORDRO_ICRA_KESINTISI.NET_UCRET * i.KESINTI_TUTARI, 2) END), 0)
    FROM BORDRO_ICRA_KESINTISI i
    WHERE i.BORDRO_KISI_ID = FN_GET_BORDRO_ICRA_KESINTISI.BORDRO_KISI_ID
      AND i.BASLANGIC_TARIHI <= FN_GET_BORDRO_ICRA_KESINTISI.HAK_BIT_TARIHI
      AND (i.BITIS_TARIHI >= FN_GET_BORDRO_ICRA_KESINTISI.HAK_BAS_TARIHI OR i.BITIS_TARIHI IS NULL);
$$;

-- The minimum-wage based amount of a date: HESAPTURU 1 the gross wage raised
-- by AGIORAN percent, any other value only the raise.
CREATE OR REPLACE FUNCTION FN_GET_BORDRO_BIRIM_FIYAT_2(
    HAKEDIS_TARIHI date,
    AGIORAN numeric(24,8),
    HESAPTURU smallint)
RETURNS numeric(24,8)
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN FN_GET_BORDRO_BIRIM_FIYAT_2.HESAPTURU = 1
                THEN round(w + w / 100 * FN_GET_BORDRO_BIRIM_FIYAT_2.AGIORAN, 2)
                ELSE round(w / 100 * FN_GET_BORDRO_BIRIM_FIYAT_2.AGIORAN, 2) END
    FROM (SELECT FN_BORDRO_BRUT_ASGARI_UCRET(FN_GET_BORDRO_BIRIM_FIYAT_2.HAKEDIS_TARIHI) AS w) a;
$$;

-- The same for a payment, at its wage period; a missing rate counts as 1 %.
CREATE OR REPLACE FUNCTION FN_GET_BORDRO_BIRIM_FIYAT(
    HAKEDIS_ID integer,
    AGIORAN numeric(24,8),
    HESAPTURU smallint)
RETURNS numeric(24,8)
LANGUAGE sql STABLE AS $$
    SELECT coalesce(FN_GET_BORDRO_BIRIM_FIYAT_2(FN_BORDRO_UCRET_DONEMI(FN_GET_BORDRO_BIRIM_FIYAT.HAKEDIS_ID)::date,
                                                coalesce(FN_GET_BORDRO_BIRIM_FIYAT.AGIORAN, 1),
                                                FN_GET_BORDRO_BIRIM_FIYAT.HESAPTURU), 0);
$$;

-- 1 when the private-pension deduction applies: the person was at most 45 at
-- the start of the latest enrolment running on the date.
CREATE OR REPLACE FUNCTION FN_BORDRO_BESUYGULA(
    BASTAR timestamp(3),
    BORDRO_KISI_ID integer,
    DOGUMTARIHI timestamp(3))
RETURNS smallint
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN FN_BORDRO_TAM_YAS(FN_BORDRO_BESUYGULA.DOGUMTARIHI, max(b.BASTARIHI)) <= 45
                THEN 1 ELSE 0 END::smallint
    FROM BORDRO_KISI_BES b
    WHERE b.BORDRO_KISI_ID = FN_BORDRO_BESUYGULA.BORDRO_KISI_ID
      AND b.BASTARIHI <= FN_BORDRO_BESUYGULA.BASTAR
      AND (b.BITISTARIHI >= FN_BORDRO_BESUYGULA.BASTAR OR b.BITISTARIHI IS NULL);
$$;

-- The factor (100 + legal base rate) / 100 of a file's agreement aid in force
-- at a date; 0 when there is none. Of two rows in force the one entered last
-- counts.
CREATE OR REPLACE FUNCTION FN_HTTISTEMELORANTESPIT_2019(
    DOSYA_ID integer,
    HAK_TARIH timestamp(3),
    YARDIM_TIP smallint)
RETURNS numeric(24,8)
LANGUAGE sql STABLE AS $$
    SELECT coalesce((
        SELECT ((100 + y.DEFAULT_ORAN) / 100)::numeric(24,8)
        FROM DOSYA_SOSYAL_YARDIMLAR y
        WHERE y.DOSYA_ID = FN_HTTISTEMELORANTESPIT_2019.DOSYA_ID
          AND y.YARDIM_TIP = FN_HTTISTEMELORANTESPIT_2019.YARDIM_TIP
          AND FN_HTTISTEMELORANTESPIT_2019.HAK_TARIH BETWEEN y.BAS_TARIH AND y.BIT_TARIH
        ORDER BY y.ID DESC LIMIT 1), 0);
$$;

CREATE OR REPLACE FUNCTION FN_HTTISTEMELORANTESPIT(
    DOSYA_ID integer,
    HAK_TARIH timestamp(3))
RETURNS numeric(24,8)
LANGUAGE sql STABLE AS $$
    SELECT FN_HTTISTEMELORANTESPIT_2019(FN_HTTISTEMELORANTESPIT.DOSYA_ID, FN_HTTISTEMELORANTESPIT.HAK_TARIH,
                                        24::smallint);
$$;

-- The income-tax base of the year that the person's payroll rows of earlier
-- payments already carry, in any contract file. Payment ids grow with time,
-- so a lower id is an earlier payment.
CREATE OR REPLACE FUNCTION FN_BORDRO_KUMULATIF_GV_HESAPLA(
    DOSYAID integer,
    HAKID integer,
    BAS_TARIHI timestamp(3),
    BORDRO_KISI_ID integer)
RETURNS numeric(19,4)
LANGUAGE sql STABLE AS $$
    SELECT coalesce(sum(b.GELIR_VERGISI_MATRAHI), 0)::numeric(19,4)
    FROM BORDRO b
    WHERE b.BORDRO_KISI_ID = FN_BORDRO_KUMULATIF_GV_HESAPLA.BORDRO_KISI_ID
      AND b.BAS_TARIHI >= date_trunc('year', FN_BORDRO_KUMULATIF_GV_HESAPLA.BAS_TARIHI)
      AND b.BAS_TARIHI <= FN_BORDRO_KUMULATIF_GV_HESAPLA.BAS_TARIHI
      AND b.HAKEDIS_ID < FN_BORDRO_KUMULATIF_GV_HESAPLA.HAKID
      AND (b.EKRANTIP IS NULL OR b.EKRANTIP = 2);
$$;

-- The minimum-wage part of that base; rows of every screen count.
CREATE OR REPLACE FUNCTION FN_BORDRO_ASGARI_UCRET_KUMULATIF_GV_HESAPLA(
    DOSYAID integer,
    HAKID integer,
    BAS_TARIHI timestamp(3),
    BORDRO_KISI_ID integer)
RETURNS numeric(19,4)
LANGUAGE sql STABLE AS $$
    SELECT coalesce(sum(coalesce(b.ASGARI_GVMATRAHI, 0)), 0)::numeric(19,4)
    FROM BORDRO b
    WHERE b.BORDRO_KISI_ID = FN_BORDRO_ASGARI_UCRET_KUMULATIF_GV_HESAPLA.BORDRO_KISI_ID
      AND b.BAS_TARIHI >= date_trunc('year', FN_BORDRO_ASGARI_UCRET_KUMULATIF_GV_HESAPLA.BAS_TARIHI)
      AND b.BAS_TARIHI <= FN_BORDRO_ASGARI_UCRET_KUMULATIF_GV_HESAPLA.BAS_TARIHI
      AND b.HAKEDIS_ID < FN_BORDRO_ASGARI_UCRET_KUMULATIF_GV_HESAPLA.HAKID;
$$;

-- The military-service debt to deduct in the month of a date. Of several
-- plans for that year the one entered last counts.
CREATE OR REPLACE FUNCTION FN_BORDRO_ASKERLIK_BORCLANMASI(
    BORDRO_KISI_ID integer,
    HAK_TARIH timestamp(3))
RETURNS numeric(24,8)
LANGUAGE sql STABLE AS $$
    SELECT coalesce((
        SELECT (ARRAY[d.M1, d.M2, d.M3, d.M4, d.M5, d.M6, d.M7, d.M8, d.M9, d.M10, d.M11, d.M12])
                   [extract(month FROM FN_BORDRO_ASKERLIK_BORCLANMASI.HAK_TARIH)::integer]
        FROM BORDRO_ASKERLIK_DETAY d
        JOIN BORDRO_ASKERLIK a ON a.ID = d.ASKERLIK_ID
        WHERE a.BORDRO_KISI_ID = FN_BORDRO_ASKERLIK_BORCLANMASI.BORDRO_KISI_ID
          AND d.YIL = extract(year FROM FN_BORDRO_ASKERLIK_BORCLANMASI.HAK_TARIH)
        ORDER BY d.ID DESC LIMIT 1), 0);
$$;

-- The minimum-living-allowance rate of the person (TUR 1), the spouse (2) or
-- the n-th counted child (n + 2) at a date, from the rate rows of the
-- person's spouse status; a child beyond the counted ones takes the row of
-- TUR 0.
CREATE OR REPLACE FUNCTION FN_GET_BORDRO_AGI_ORANLARI(
    HAKEDIS_TARIHI timestamp(3),
    BORDRO_KISI_ID integer,
    TUR smallint)
RETURNS numeric(24,8)
LANGUAGE plpgsql STABLE AS $$
DECLARE
    kisi record;
    cocuk integer;
    satir smallint := TUR;
BEGIN
    SELECT k.MEDENIDURUM, k.ESDURUM INTO kisi
    FROM BORDRO_KISI_BILGILERI k WHERE k.ID = FN_GET_BORDRO_AGI_ORANLARI.BORDRO_KISI_ID;
    IF TUR = 2 AND kisi.MEDENIDURUM = 1 THEN
        RETURN 0;
    END IF;
    IF TUR > 2 THEN
        SELECT count(*) INTO cocuk
        FROM BORDRO_KISI_COCUK c
        WHERE c.BORDRO_KISI_ID = FN_GET_BORDRO_AGI_ORANLARI.BORDRO_KISI_ID
          AND c.AGI_HESAPLANSIN = 1
          AND (FN_BORDRO_TAM_YAS(c.DOGUMTARIHI, HAKEDIS_TARIHI) <= 18
               OR (FN_BORDRO_TAM_YAS(c.DOGUMTARIHI, HAKEDIS_TARIHI) BETWEEN 18 AND 26
                   AND c.EGITIM_DURUMU NOT IN (0, 5)));
        IF kisi.MEDENIDURUM = 0 AND kisi.ESDURUM = 1 THEN
            cocuk := least(cocuk, 3);
        END IF;
        IF TUR - 2 > cocuk THEN
            satir := 0;
        END IF;
    END IF;
    RETURN coalesce((
        SELECT a.ORAN FROM BORDRO_AGI_DETAYLI a
        WHERE a.TUR = satir
          AND a.ESDURUM = kisi.ESDURUM
          AND a.TARIH <= FN_GET_BORDRO_AGI_ORANLARI.HAKEDIS_TARIHI
        ORDER BY a.TARIH DESC, a.ID DESC LIMIT 1), 0);
END;
$$;

-- The disability allowance of the person's own latest degree, or of the
-- supported relative's when the person has none.
CREATE OR REPLACE FUNCTION FN_GET_BORDRO_SAKATLIK_INDIRIMLERI(
    BAS_TARIHI timestamp(3),
    BIT_TARIHI timestamp(3),
    BORDRO_KISI_ID integer)
RETURNS numeric(24,8)
LANGUAGE sql STABLE AS $$
    SELECT FN_BORDRO_SAKATLIK_TUTARI(
        CASE WHEN kendi > 0 THEN kendi ELSE yakin END, FN_GET_BORDRO_SAKATLIK_INDIRIMLERI.BAS_TARIHI)
    FROM (SELECT FN_BORDRO_ENGELLILIKDERECESI(FN_GET_BORDRO_SAKATLIK_INDIRIMLERI.BORDRO_KISI_ID,
                                              FN_GET_BORDRO_SAKATLIK_INDIRIMLERI.BIT_TARIHI, 0::smallint) AS kendi,
                 FN_BORDRO_ENGELLILIKDERECESI(FN_GET_BORDRO_SAKATLIK_INDIRIMLERI.BORDRO_KISI_ID,
                                              FN_GET_BORDRO_SAKATLIK_INDIRIMLERI.BIT_TARIHI, 1::smallint) AS yakin) d;
$$;

-- The private-pension rate in force at a date.
CREATE OR REPLACE FUNCTION FN_GET_BES_ORAN(
    HAK_TARIHI timestamp(3))
RETURNS numeric(24,8)
LANGUAGE sql STABLE AS $$
    SELECT coalesce((
        SELECT b.ORAN FROM BES_ORAN b
        WHERE b.BASLAMA_TARIHI <= FN_GET_BES_ORAN.HAK_TARIHI
        ORDER BY b.BASLAMA_TARIHI DESC, b.ID DESC LIMIT 1), 0);
$$;

CREATE OR REPLACE FUNCTION FN_ISSOZLESMESITIPITESPIT(
    DOSYA_POZ_ID integer)
RETURNS smallint
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT p.IS_SOZLESMESI_TIPI FROM DOSYA_POZ p
                     WHERE p.DOSYA_POZ_ID = FN_ISSOZLESMESITIPITESPIT.DOSYA_POZ_ID), 0)::smallint;
$$;

CREATE OR REPLACE FUNCTION FN_TEMINTURUTESPIT(
    DOSYA_ID integer)
RETURNS smallint
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT d.TEMIN_TURU FROM DOSYA d
                     WHERE d.DOSYA_ID = FN_TEMINTURUTESPIT.DOSYA_ID), 0)::smallint;
$$;

-- The employer shares of the premium kinds that an item's rate row keeps, at
-- each of the given dates (each given once, a missing date too) for each
-- given staff status (true for workers, false for retired staff). A kind
-- without a rate in force at the date stays NULL: the row keeps no rate
-- rather than a rate of 0 that nobody set. Each share is what
-- FN_GET_BORDRO_SG_PRIM_ORANLARI gives for its kind (the employer's rates of
-- the periods holding the date's day, summed, kept at 8 decimals), read here
-- in one pass over the rate table for all the dates: an item's save needs
-- the tender date and the start of every payment of its file. One SQL
-- statement, so that a caller passing plain arrays has it inlined.
CREATE OR REPLACE FUNCTION ISVEREN_SG_PRIM_ORANLARI_TARIHLER(TARIHLER timestamp(3)[],
                                                             CALISANLAR boolean[])
RETURNS TABLE (TARIH timestamp(3), CALISAN boolean,
               KISA double precision, ISSIZLIK double precision, GSS double precision,
               MYO double precision, SSK double precision)
LANGUAGE sql
STABLE
ROWS 26
AS $$
    SELECT t.d, s.c,
           (sum(o.ISVEREN) FILTER (WHERE o.TUR = 2))::numeric(24,8)::double precision,
           CASE WHEN s.c
                THEN (sum(o.ISVEREN) FILTER (WHERE o.TUR = 4))::numeric(24,8)::double precision
                ELSE 0 END,
           (CASE WHEN s.c THEN sum(o.ISVEREN) FILTER (WHERE o.TUR = 1 AND o.ALTTUR = 'G')
                 ELSE sum(o.ISVEREN) FILTER (WHERE o.TUR = 1) END)::numeric(24,8)::double precision,
           CASE WHEN s.c
                THEN (sum(o.ISVEREN) FILTER (WHERE o.TUR = 1 AND o.ALTTUR = 'M'))
                         ::numeric(24,8)::double precision
                ELSE 0 END,
           (sum(o.ISVEREN) FILTER (WHERE o.TUR = 5))::numeric(24,8)::double precision
    FROM (SELECT DISTINCT u.d FROM unnest(TARIHLER) u(d)) t
    CROSS JOIN (SELECT DISTINCT v.c FROM unnest(CALISANLAR) v(c) WHERE v.c IS NOT NULL) s
    LEFT JOIN BORDRO_SG_PRIM_ORANLARI o
           ON o.SGKSTATUSU = CASE WHEN s.c THEN 0 ELSE 1 END
          AND t.d::date BETWEEN o.TARIH_BASLANGIC::date AND o.TARIH_BITIS::date
    GROUP BY t.d, s.c;
$$;
