-- The final account of a contract file: for each payment in HAKEDIS_ID order,
-- its cumulative and monthly work amount, its price difference, its total
-- from the cover record and the deductions of its cover sheet. The column
-- names are the texts the grid and the report template show. Goods files take
-- the price difference each payment stores; service files compute it from
-- the payment's indices, premium rows and agreement share.
CREATE OR REPLACE FUNCTION FN_KESIN_HESAP(DOSYAID integer)
RETURNS TABLE (
    HAKEDIS_ID integer,
    "Hakediş No" varchar(10),
    "Hakediş Tarihi" timestamp(3),
    "Hakediş Tutarı (Kümülatif)" numeric(24,8),
    "Önceki Hakediş Tutarı (Kümülatif)" numeric(24,8),
    "Uygulama Ayı Hakediş Tutarı" numeric(24,8),
    "Fiyat Farkı Tutarı (Kümülatif)" numeric(24,8),
    "Önceki Hakediş Fiyat Farkı Tutarı" numeric(24,8),
    "Uygulama Ayı Fiyat Farkı Tutarı" numeric(24,8),
    "Toplam Tutar" numeric(19,4),
    "Bir Önceki Hakedişin Toplam Tutarı" numeric(19,4),
    "Bu Hakediş Tutarı" numeric(24,8),
    "KDV Tutarı" numeric(24,8),
    "Damga Vergisi" numeric(24,8),
    "KDV Tevkifatı" numeric(24,8),
    "Avans Mahsubu" numeric(24,8),
    "Fiyat Farkı Teminat Kesintisi" numeric(24,8),
    "Yükleniciye Ödenecek Tutar" numeric(24,8),
    AddedByUser smallint)
LANGUAGE plpgsql VOLATILE AS $$
#variable_conflict use_column
DECLARE
    d record;
    h record;
    k record;
    mal boolean;
    onceki_kumulatif numeric(24,8) := 0;
    w numeric;
    r_i numeric;
    r_ay numeric;
    r_19 numeric;
    r_g numeric;
    r_28 numeric;
    pn numeric;
    esas numeric;
    f5 numeric;
    f6 numeric;
    fe numeric;
    tis numeric;
    bu_ff numeric;
    onceki_ff numeric;
    kdv numeric;
    damga numeric;
    tevkifat numeric;
    avans numeric;
    teminat numeric;
BEGIN
    SELECT x.FIYAT_FARKI_MADDE, x.MADDE5_ABC, x.TIS_VAR, x.TEMIN_TURU,
           coalesce(x.FIYAT_FARKI_A1, 0)::numeric AS A1, coalesce(x.FIYAT_FARKI_A2, 0)::numeric AS A2,
           coalesce(x.FIYAT_FARKI_B1, 0)::numeric AS B1, coalesce(x.FIYAT_FARKI_B2, 0)::numeric AS B2,
           coalesce(x.FIYAT_FARKI_B3, 0)::numeric AS B3, coalesce(x.FIYAT_FARKI_C, 0)::numeric AS C
    INTO d FROM DOSYA x WHERE x.DOSYA_ID = DOSYAID;
    IF NOT FOUND THEN
        RETURN;
    END IF;
    mal := d.TEMIN_TURU = 2;

    FOR h IN SELECT x.* FROM DOSYA_HAKEDIS x WHERE x.DOSYA_ID = DOSYAID ORDER BY x.HAKEDIS_ID LOOP
        IF mal THEN
            bu_ff := coalesce(h.FIYAT_FARKI_TUTARI, 0);
            onceki_ff := coalesce((SELECT sum(coalesce(x.FIYAT_FARKI_TUTARI, 0)) FROM DOSYA_HAKEDIS x
                                   WHERE x.DOSYA_ID = DOSYAID AND x.HAKEDIS_ID < h.HAKEDIS_ID), 0);
        ELSE
            w := round(coalesce(h.HAKEDIS_TUTARI, 0), 2) - round(coalesce(h.KESINTI_TUTARI, 0), 2);
            -- A code missing from the payment's list, or with a base of 0, weighs nothing.
            -- The fuel row carries its fuel type's id as code, which may read "19" or
            -- "28": it counts only as the fuel.
            SELECT coalesce(max(CASE WHEN e.ENDEKS_KODU = 'I' AND NOT e.YAKIT THEN e.ORAN END), 0),
                   coalesce(max(CASE WHEN e.YAKIT THEN e.ORAN END), 0),
                   coalesce(max(CASE WHEN e.ENDEKS_KODU = '19' AND NOT e.YAKIT THEN e.ORAN END), 0),
                   coalesce(max(CASE WHEN e.ENDEKS_KODU = 'G' AND NOT e.YAKIT THEN e.ORAN END), 0),
                   coalesce(max(CASE WHEN e.ENDEKS_KODU = '28' AND NOT e.YAKIT THEN e.ORAN END), 0)
            INTO r_i, r_ay, r_19, r_g, r_28
            FROM (SELECT x.ENDEKS_KODU,
                         x.ENDEKS = 'AY: Akaryakıt Ürünleri Satış Fiyatı (İhale Tarihi - Ortalama)' AS YAKIT,
                         CASE WHEN coalesce(x.BAZ_ENDEKS, 0) = 0 THEN 0
                              ELSE coalesce(x.GUN_ENDEKS, 0) / x.BAZ_ENDEKS END AS ORAN
                  FROM SP_HAKEDESI_FIYAT_FARKI_ENDEKSLERI2(h.HAKEDIS_ID) x) e;
            pn := (d.A1 + d.A2 * r_i) + d.B1 * r_ay + d.B3 * r_19 + d.B2 * r_g + d.C * r_28;
            esas := CASE WHEN pn >= 1 THEN w - coalesce(h.MAHSUP_AVANS, 0) ELSE w END;
            f5 := CASE WHEN d.FIYAT_FARKI_MADDE IN (1, 3) AND d.MADDE5_ABC = 1
                       THEN esas * 0.90 * (pn - 1) ELSE 0 END;

            SELECT coalesce(sum(p.TOPLAMFF::numeric), 0), coalesce(sum(p.TOPLAM_EMEKLI_KESINTI::numeric), 0)
            INTO f6, fe
            FROM POZ_GUNCEL_ISVEREN_ORANI p
            WHERE p.DOSYA_ID = DOSYAID AND p.HAKEDIS_ID = h.HAKEDIS_ID;

            tis := coalesce(h.TIS, 0);
            IF d.TIS_VAR = 1 AND h.TIS_ELLE_GIRIS IS NOT NULL AND h.TIS_ELLE_GIRIS <> 1 THEN
                tis := coalesce((SELECT sum(b.FIRMAYA_ODENECEK_TUTAR) FROM BORDRO b
                                 WHERE b.HAKEDIS_ID = h.HAKEDIS_ID
                                   AND (b.EKRANTIP IS NULL OR b.EKRANTIP = 1)), 0);
            END IF;

            bu_ff := CASE d.FIYAT_FARKI_MADDE
                         WHEN 1 THEN f5
                         WHEN 2 THEN f6 - fe + CASE WHEN d.TIS_VAR = 1 THEN tis ELSE 0 END
                         WHEN 3 THEN f5 + f6 - fe + CASE WHEN d.TIS_VAR = 1 THEN tis ELSE 0 END
                         ELSE tis END;
            onceki_ff := coalesce(FN_ONCEKI_FIYAT_FARKI_TUTARI(DOSYAID, h.BAS_TARIHI, h.HAKEDIS_ID), 0);
        END IF;
        -- The index ratios never end; the columns keep eight decimals.
        bu_ff := round(coalesce(bu_ff, 0), 8);

        SELECT sum(v.KDV_TUTAR) INTO kdv FROM HAKEDIS_KDV v WHERE v.HAKEDIS_ID = h.HAKEDIS_ID;
        SELECT sum(c.TUTAR) FILTER (WHERE c.ACIKLAMA COLLATE "tr-TR-x-icu" ILIKE 'b) Damga Vergisi%'),
               sum(c.TUTAR) FILTER (WHERE c.SIRA_NO = 3
                                      AND c.ACIKLAMA COLLATE "tr-TR-x-icu" ILIKE '%KDV Tevkifatı%'),
               coalesce(sum(c.TUTAR) FILTER (WHERE c.ACIKLAMA COLLATE "tr-TR-x-icu" ILIKE '%Avans Mahsubu'), 0),
               coalesce(sum(c.TUTAR) FILTER (
                   WHERE c.ACIKLAMA COLLATE "tr-TR-x-icu" ILIKE '%Fiyat Farkı Teminat Kesintisi%'), 0)
        INTO damga, tevkifat, avans, teminat
        FROM HAKEDIS_KESINTI c
        WHERE c.HAKEDIS_ID = h.HAKEDIS_ID;

        FOR k IN SELECT * FROM SP_HAKEDIS_KAPAK(DOSYAID, h.HAKEDIS_ID, 2, 2) x
                 WHERE x.HAKEDIS_ID = h.HAKEDIS_ID LOOP
            HAKEDIS_ID := h.HAKEDIS_ID;
            "Hakediş No" := h.HAKEDIS_NO;
            "Hakediş Tarihi" := h.BIT_TARIHI;
            "Hakediş Tutarı (Kümülatif)" := k.ICMAL_TOPLAM;
            "Önceki Hakediş Tutarı (Kümülatif)" := onceki_kumulatif;
            "Uygulama Ayı Hakediş Tutarı" := k.ICMAL_TOPLAM - onceki_kumulatif;
            "Fiyat Farkı Tutarı (Kümülatif)" := bu_ff + onceki_ff;
            "Önceki Hakediş Fiyat Farkı Tutarı" := onceki_ff;
            "Uygulama Ayı Fiyat Farkı Tutarı" := bu_ff;
            "Toplam Tutar" := k.TOPLAM_TUTAR;
            "Bir Önceki Hakedişin Toplam Tutarı" := k.ONCEKI_HAKEDIS_TOPLAMI;
            "Bu Hakediş Tutarı" := k.BU_HAKEDIS_TUTARI;
            "KDV Tutarı" := coalesce(kdv, 0);
            "Damga Vergisi" := damga;
            "KDV Tevkifatı" := tevkifat;
            "Avans Mahsubu" := avans;
            "Fiyat Farkı Teminat Kesintisi" := teminat;
            "Yükleniciye Ödenecek Tutar" := 0;
            AddedByUser := 0;
            RETURN NEXT;
            onceki_kumulatif := k.ICMAL_TOPLAM;
        END LOOP;
    END LOOP;
END;
$$;
