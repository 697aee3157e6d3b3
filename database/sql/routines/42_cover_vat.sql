-- The VAT, withholding and special communication tax tables of a payment,
-- rebuilt each time its cover opens and kept for the reports.
--
-- Every amount is rounded to kuruş per item, and the VAT of a rate is worked
-- out once on the group's rounded base: three items of 333.33 at 20 % owe
-- 200.00, not three times 66.67.

DO $do$
BEGIN
    IF to_regtype('kdv_ff_satiri') IS NULL THEN
        CREATE TYPE KDV_FF_SATIRI AS (POZID integer, KDV numeric, KODU varchar(50), TANIMI varchar(250),
                                      BIRIM varchar(50), HAKEDIS_ID integer, PUANTAJ_CETVEL_ID integer,
                                      MADDE7 numeric, MADDE8 numeric, TUTAR numeric, FF_TIS numeric,
                                      MADDE numeric, ADET integer);
    END IF;
END;
$do$;

-- The rows of FN_KDVORANLARI_VE_KESINTILER_2 with the price difference given
-- to each item (less the pensioners' deductions of its personnel) and, for
-- the personnel items, the collective-agreement amount.
CREATE OR REPLACE FUNCTION FN_KDVORANLARI_VE_KESINTILER_3(
    HAKEDIS_ID integer,
    DECIMALFINANCIAL integer,
    TIP integer,
    TIS_VAR integer)
RETURNS SETOF KDV_FF_SATIRI
LANGUAGE plpgsql STABLE AS $$
DECLARE
    hakedis integer := FN_KDVORANLARI_VE_KESINTILER_3.HAKEDIS_ID;
    tis_var_ integer := FN_KDVORANLARI_VE_KESINTILER_3.TIS_VAR;
    tip_ integer := FN_KDVORANLARI_VE_KESINTILER_3.TIP;
BEGIN
    RETURN QUERY
    WITH h AS (
        SELECT x.MADDE7::numeric AS MADDE7, x.MADDE8::numeric AS MADDE8, x.TIS::numeric AS TIS,
               coalesce(x.TIS_ELLE_GIRIS, 0) AS ELLE
        FROM DOSYA_HAKEDIS x WHERE x.HAKEDIS_ID = hakedis
    ), r AS (
        SELECT k.KDV, k.POZID, k.PUANTAJ_CETVEL_ID, k.TUR, k.TUTAR, p.KODU, p.TANIMI, p.BIRIM, p.DOSYA_ID,
               row_number() OVER (ORDER BY p.KODU, p.DOSYA_POZ_ID) AS SIRA
        FROM FN_KDVORANLARI_VE_KESINTILER_2(hakedis, DECIMALFINANCIAL, tip_) k
        JOIN DOSYA_POZ p ON p.DOSYA_POZ_ID = k.POZID
    )
    SELECT r.POZID, r.KDV, r.KODU, r.TANIMI::varchar(250), r.BIRIM, hakedis, r.PUANTAJ_CETVEL_ID,
           h.MADDE7, h.MADDE8, r.TUTAR,
           CASE WHEN r.TUR <> 6 THEN 0
                WHEN h.ELLE = 1 THEN CASE WHEN r.SIRA = 1 THEN coalesce(h.TIS, 0) ELSE 0 END
                WHEN tis_var_ = 1 THEN coalesce((SELECT sum(b.FIRMAYA_ODENECEK_TUTAR) FROM BORDRO b
                                                 WHERE b.HAKEDIS_ID = hakedis AND b.DOSYA_POZ_ID = r.POZID), 0)
                ELSE 0 END,
           round(FN_FIYAT_FARKI_DAGIT(r.PUANTAJ_CETVEL_ID, r.POZID, r.BIRIM, hakedis, r.TUTAR::double precision)
                 - coalesce(round((SELECT sum(o.TOPLAM_EMEKLI_KESINTI::numeric) FROM POZ_GUNCEL_ISVEREN_ORANI o
                                   WHERE o.HAKEDIS_ID = hakedis AND o.DOSYA_POZ_ID = r.POZID), 2), 0)
                 - coalesce((SELECT sum(o.TOPLAM_EMEKLI_KESINTI::numeric) FROM POZ_GUNCEL_ISVEREN_ORANI o
                             JOIN DOSYA_POZ s ON s.DOSYA_POZ_ID = o.DOSYA_POZ_ID
                             WHERE o.HAKEDIS_ID = hakedis AND s.POZ_ID = r.POZID), 0), 2),
           (SELECT count(*)::integer FROM DOSYA_POZ a
            WHERE a.DOSYA_ID = r.DOSYA_ID AND a.PUANTAJ_CETVEL_ID IS NOT DISTINCT FROM r.PUANTAJ_CETVEL_ID)
    FROM r CROSS JOIN h
    ORDER BY r.SIRA;
END;
$$;

-- The VAT of each rate group: round(round(rate × round(Σ base)) / 100).
CREATE OR REPLACE FUNCTION FN_KDV_GRUP_TUTARI(ORAN numeric, ESAS numeric)
RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$
    SELECT round(round(ORAN * round(ESAS, 2), 2) / 100, 2);
$$;

-- The report rows of one article (5 or 6) of a payment; the withholding
-- table leaves out the vehicle-hire items, which it splits itself.
CREATE OR REPLACE FUNCTION FN_KDV_TABLOSU_SATIRLARI(A_HAKEDIS_ID integer, A_TIP integer, ARACSIZ boolean)
RETURNS TABLE (POZID integer, KODU varchar(50), TANIMI varchar(250), TANIMI2 varchar(250), KDV numeric,
               TUTAR numeric, MADDE numeric, FF_TIS numeric, ESASTUTAR numeric, KDVLITUTAR numeric)
LANGUAGE plpgsql STABLE AS $$
DECLARE
    tis_var_ integer := 0;
BEGIN
    IF A_TIP = 6 THEN
        SELECT coalesce(d.TIS_VAR, 0) INTO tis_var_
        FROM DOSYA_HAKEDIS h JOIN DOSYA d ON d.DOSYA_ID = h.DOSYA_ID WHERE h.HAKEDIS_ID = A_HAKEDIS_ID;
    END IF;
    RETURN QUERY
    WITH s AS (
        SELECT f.POZID, f.KODU, f.TANIMI, f.KDV, round(f.TUTAR, 2) AS TUTAR, round(f.MADDE, 2) AS MADDE,
               CASE WHEN A_TIP = 6 THEN coalesce(f.FF_TIS, 0) ELSE 0 END AS FF_TIS
        FROM FN_KDVORANLARI_VE_KESINTILER_3(A_HAKEDIS_ID, 2, A_TIP, coalesce(tis_var_, 0)) f
        WHERE NOT ARACSIZ OR f.PUANTAJ_CETVEL_ID IS NULL OR f.PUANTAJ_CETVEL_ID NOT IN (12, 13)
    )
    SELECT s.POZID, s.KODU, s.TANIMI,
           CASE WHEN strpos(s.TANIMI, '(') > 0 THEN substr(s.TANIMI, strpos(s.TANIMI, '(')) END::varchar(250),
           s.KDV, s.TUTAR, s.MADDE, s.FF_TIS, round(s.TUTAR + s.MADDE + s.FF_TIS, 2),
           FN_KDV_GRUP_TUTARI(s.KDV, s.TUTAR + s.MADDE + s.FF_TIS)
    FROM s;
END;
$$;

-- The VAT table of a payment and its VAT per rate (HAKEDIS_KDV). The delete
-- and the rebuild are one statement's work: a failure leaves the earlier
-- rows whole.
CREATE OR REPLACE PROCEDURE ZQS_HAKEDISKAPAK_COKLUKDVHESAPLA(DOSYA_ID integer, HAKEDIS_ID integer)
LANGUAGE plpgsql AS $$
DECLARE
    dosya integer := ZQS_HAKEDISKAPAK_COKLUKDVHESAPLA.DOSYA_ID;
    hakedis integer := ZQS_HAKEDISKAPAK_COKLUKDVHESAPLA.HAKEDIS_ID;
BEGIN
    DELETE FROM KDV_HESAP_TABLOSU_RAPOR r WHERE r.HAK_ID = hakedis AND r.TIP IN (5, 6);
    INSERT INTO KDV_HESAP_TABLOSU_RAPOR (DOSYA_ID, HAK_ID, TIP, KODU, TANIMI, TANIMI2, KDV, TUTAR, MADDE,
                                         FF_TIS, ESASTUTAR, KDVLITUTAR)
    SELECT dosya, hakedis, t.TIP, s.KODU, s.TANIMI, s.TANIMI2, s.KDV, s.TUTAR, s.MADDE, s.FF_TIS,
           s.ESASTUTAR, s.KDVLITUTAR
    FROM (VALUES (5), (6)) t (TIP)
    CROSS JOIN LATERAL FN_KDV_TABLOSU_SATIRLARI(hakedis, t.TIP, false) s
    ORDER BY t.TIP, s.POZID;

    UPDATE KDV_HESAP_TABLOSU_RAPOR r SET KDVLITUTAR = g.GRUP
    FROM (SELECT x.TIP, x.KDV, FN_KDV_GRUP_TUTARI(x.KDV, sum(x.ESASTUTAR)) AS GRUP
          FROM KDV_HESAP_TABLOSU_RAPOR x WHERE x.HAK_ID = hakedis GROUP BY x.TIP, x.KDV) g
    WHERE r.HAK_ID = hakedis AND r.TIP = g.TIP AND r.KDV = g.KDV;

    DELETE FROM HAKEDIS_KDV k WHERE k.HAKEDIS_ID = hakedis;
    -- The rates in descending order, so the cover numbers its highest rate first.
    INSERT INTO HAKEDIS_KDV (DOSYA_ID, HAKEDIS_ID, KDV_ORAN, KDV_TUTAR)
    SELECT dosya, hakedis, g.KDV, sum(g.GRUP)
    FROM (SELECT DISTINCT x.TIP, x.KDV, x.KDVLITUTAR AS GRUP
          FROM KDV_HESAP_TABLOSU_RAPOR x WHERE x.HAK_ID = hakedis) g
    GROUP BY g.KDV
    ORDER BY g.KDV DESC;

    -- The group's VAT stands once, on its last row.
    UPDATE KDV_HESAP_TABLOSU_RAPOR r SET KDVLITUTAR = NULL
    FROM (SELECT x.ID, row_number() OVER (PARTITION BY x.TIP, x.KDV ORDER BY x.TANIMI DESC, x.ID DESC) AS N
          FROM KDV_HESAP_TABLOSU_RAPOR x WHERE x.HAK_ID = hakedis) o
    WHERE r.ID = o.ID AND o.N > 1;
END;
$$;

-- The withholding ratio of a ratio key in force on a date, as "n/d".
CREATE OR REPLACE FUNCTION FN_TEVKIFAT_ORANI_METNI(TEVKIFAT_ID integer, TARIH timestamp(3))
RETURNS varchar(20)
LANGUAGE sql STABLE AS $$
    SELECT (o.ORAN1 || '/' || o.ORAN2)::varchar(20)
    FROM TEVKIFAT_ORANLARI o
    WHERE o.TEVKIFAT_ID = FN_TEVKIFAT_ORANI_METNI.TEVKIFAT_ID AND o.TARIH <= FN_TEVKIFAT_ORANI_METNI.TARIH
    ORDER BY o.TARIH DESC, o.ID DESC
    LIMIT 1;
$$;

-- The total K that the vehicle rows share the price difference by: the
-- payment's amounts of the items that take the index-formula difference.
CREATE OR REPLACE FUNCTION FN_TEVKIFAT_KALEMLER_TOPLAMI(A_HAKEDIS_ID integer)
RETURNS numeric
LANGUAGE sql STABLE AS $$
    WITH kalem AS (
        SELECT p.DOSYA_POZ_ID,
               CASE WHEN d.SOZLESME_TIPI = 2 THEN
                        coalesce(FN_MIKTAR_TUTARI(m.TOPLAM_MIKTAR::numeric, p.BIRIM_FIYATI::numeric,
                                                  FN_SURELI_MIKTAR(p.PUANTAJ_CETVEL_ID, p.RESMITATILCALISMA), 2), 0)
                        - coalesce(FN_MIKTAR_TUTARI(m.ONCEKI_MIKTAR::numeric, p.BIRIM_FIYATI::numeric,
                                                    FN_SURELI_MIKTAR(p.PUANTAJ_CETVEL_ID, p.RESMITATILCALISMA), 2), 0)
                    ELSE round(m.YUZDE::numeric * d.SOZLESME_BEDELI * p.PURSANTAJ::numeric / 100 / 100, 2) END
                   AS TUTAR
        FROM HAKEDIS_METRAJ m
        JOIN DOSYA_POZ p ON p.DOSYA_POZ_ID = m.DOSYA_POZ_ID
        JOIN DOSYA_HAKEDIS h ON h.HAKEDIS_ID = m.HAKEDIS_ID
        JOIN DOSYA d ON d.DOSYA_ID = h.DOSYA_ID
        WHERE m.HAKEDIS_ID = A_HAKEDIS_ID AND p.DOSYA_ID = h.DOSYA_ID
          AND coalesce(p.FFHESAPLA, 1) = 1
          AND coalesce(p.PUANTAJ_CETVEL_ID, 0) NOT IN (2, 19)
          AND (p.PUANTAJ_CETVEL_ID IS DISTINCT FROM 1
               OR (upper(rtrim(p.BIRIM) COLLATE "tr-TR-x-icu") = 'SAAT' AND coalesce(p.POZ_ID, 0) = 0))
    ), pay AS (
        SELECT k.DOSYA_POZ_ID, sum(k.TUTAR) AS TUTAR FROM kalem k GROUP BY k.DOSYA_POZ_ID
    )
    SELECT greatest(coalesce((SELECT max(x.TUTAR) FROM pay x), 0), coalesce((SELECT sum(x.TUTAR) FROM pay x), 0));
$$;

-- The withholding table of a payment: one row per item with its ratio in
-- force, the vehicle-hire items split into their vehicle and driver parts,
-- and per rate and ratio the group's VAT and its withheld part.
CREATE OR REPLACE PROCEDURE ZQS_HAKEDISKAPAK_COKLUTEVKIFATHESAPLA(DOSYA_ID integer, HAKEDIS_ID integer)
LANGUAGE plpgsql AS $$
DECLARE
    dosya integer := ZQS_HAKEDISKAPAK_COKLUTEVKIFATHESAPLA.DOSYA_ID;
    hakedis integer := ZQS_HAKEDISKAPAK_COKLUTEVKIFATHESAPLA.HAKEDIS_ID;
    baslangic timestamp(3);
BEGIN
    SELECT h.BAS_TARIHI INTO baslangic FROM DOSYA_HAKEDIS h WHERE h.HAKEDIS_ID = hakedis;
    DELETE FROM TEVKIFAT_HESAP_TABLOSU_RAPOR r WHERE r.HAK_ID = hakedis;

    INSERT INTO TEVKIFAT_HESAP_TABLOSU_RAPOR (DOSYA_ID, HAK_ID, TIP, KODU, TANIMI, TANIMI2, KDV, TUTAR, MADDE,
                                              FF_TIS, ESASTUTAR, KDVLITUTAR, KDV_TEVKIFATI, TEVKIFAT_TUTARI)
    SELECT dosya, hakedis, t.TIP, s.KODU, s.TANIMI, s.TANIMI2, s.KDV, s.TUTAR, s.MADDE, s.FF_TIS,
           s.ESASTUTAR, s.KDVLITUTAR, FN_TEVKIFAT_ORANI_METNI(p.TEVKIFAT_ORAN_ID, baslangic), 0
    FROM (VALUES (5), (6)) t (TIP)
    CROSS JOIN LATERAL FN_KDV_TABLOSU_SATIRLARI(hakedis, t.TIP, true) s
    JOIN DOSYA_POZ p ON p.DOSYA_POZ_ID = s.POZID
    ORDER BY t.TIP, s.POZID;

    INSERT INTO TEVKIFAT_HESAP_TABLOSU_RAPOR (DOSYA_ID, HAK_ID, TIP, KODU, TANIMI, KDV, TUTAR, MADDE, FF_TIS,
                                              ESASTUTAR, KDVLITUTAR, KDV_TEVKIFATI, TEVKIFAT_TUTARI, SIRA_NO)
    SELECT dosya, hakedis, 6, a.KODU, a.TANIMI, a.KDV, a.HAKEDIS_TUTARI, a.FF_TUTARI, 0,
           round(a.HAKEDIS_TUTARI + a.FF_TUTARI, 2), FN_KDV_GRUP_TUTARI(a.KDV, a.HAKEDIS_TUTARI + a.FF_TUTARI),
           (a.ORAN1 || '/' || a.ORAN2), 0, a.SIRA_NO
    FROM FN_TEVKIFAT_ICIN_ARAC_SOFOR(hakedis, FN_TEVKIFAT_KALEMLER_TOPLAMI(hakedis)) a
    WHERE a.HAKEDIS_TUTARI > 0 OR a.FF_TUTARI > 0
    ORDER BY a.DOSYA_POZ_ID, a.SIRA_NO;

    UPDATE TEVKIFAT_HESAP_TABLOSU_RAPOR r SET KDVLITUTAR = g.GRUP
    FROM (SELECT x.KDV, x.KDV_TEVKIFATI, FN_KDV_GRUP_TUTARI(x.KDV, sum(x.ESASTUTAR)) AS GRUP
          FROM TEVKIFAT_HESAP_TABLOSU_RAPOR x WHERE x.HAK_ID = hakedis GROUP BY x.KDV, x.KDV_TEVKIFATI) g
    WHERE r.HAK_ID = hakedis AND r.KDV = g.KDV AND r.KDV_TEVKIFATI IS NOT DISTINCT FROM g.KDV_TEVKIFATI;

    UPDATE TEVKIFAT_HESAP_TABLOSU_RAPOR r SET KDVLITUTAR = NULL
    FROM (SELECT x.ID, row_number() OVER (PARTITION BY x.KDV, x.KDV_TEVKIFATI
                                          ORDER BY x.TANIMI DESC, x.ID DESC) AS N
          FROM TEVKIFAT_HESAP_TABLOSU_RAPOR x WHERE x.HAK_ID = hakedis) o
    WHERE r.ID = o.ID AND o.N > 1;

    UPDATE TEVKIFAT_HESAP_TABLOSU_RAPOR r
    SET TEVKIFAT_TUTARI = CASE WHEN r.KDV_TEVKIFATI = '0/0' THEN 0
                               ELSE r.KDVLITUTAR * split_part(r.KDV_TEVKIFATI, '/', 1)::numeric
                                    / nullif(split_part(r.KDV_TEVKIFATI, '/', 2)::numeric, 0) END
    WHERE r.HAK_ID = hakedis AND r.KDV_TEVKIFATI IS NOT NULL AND r.ESASTUTAR IS NOT NULL AND r.KDVLITUTAR > 0;

    UPDATE TEVKIFAT_HESAP_TABLOSU_RAPOR r
    SET DURUM = CASE WHEN r.KDVLITUTAR > 0 THEN 'SON' END,
        TEVKIFAT_TUTARI = coalesce(r.TEVKIFAT_TUTARI, 0),
        HAKEDIS_TUTARI = r.TUTAR, FF_TUTARI = r.MADDE, KDV_ESAS_TUTAR = r.ESASTUTAR, KDV_TUTARI = r.KDVLITUTAR
    WHERE r.HAK_ID = hakedis;
END;
$$;

-- The special communication tax of a payment per tax type. A file that is
-- not an electronic-communications file, or has no kind-26 item, keeps its
-- stored total.
CREATE OR REPLACE PROCEDURE SP_HAKEDIS_OIV_HESAPLA(DOSYA_ID integer, HAKEDIS_ID integer)
LANGUAGE plpgsql AS $$
DECLARE
    dosya integer := SP_HAKEDIS_OIV_HESAPLA.DOSYA_ID;
    hakedis integer := SP_HAKEDIS_OIV_HESAPLA.HAKEDIS_ID;
BEGIN
    DELETE FROM HAKEDIS_OIV_DETAY o WHERE o.HAKEDIS_ID = hakedis;
    IF NOT EXISTS (SELECT 1 FROM DOSYA d WHERE d.DOSYA_ID = dosya AND d.ELEKTRONIK_HABERLESME = 1)
       OR NOT EXISTS (SELECT 1 FROM DOSYA_POZ p WHERE p.DOSYA_ID = dosya AND p.PUANTAJ_CETVEL_ID = 26) THEN
        RETURN;
    END IF;
    INSERT INTO HAKEDIS_OIV_DETAY (HAKEDIS_ID, OIV_TIP_ID, ESAS_TUTAR, ORAN, OIV_TUTAR)
    SELECT hakedis, g.TIP, g.ESAS, g.ORAN, round(g.ESAS * g.ORAN, 2)
    FROM (SELECT coalesce(p.OIV_TIP_ID, 1) AS TIP, FN_GET_OIV_ORAN(coalesce(p.OIV_TIP_ID, 1), h.BIT_TARIHI) AS ORAN,
                 sum(coalesce(FN_MIKTAR_TUTARI(m.TOPLAM_MIKTAR::numeric, p.BIRIM_FIYATI::numeric,
                                               FN_SURELI_MIKTAR(p.PUANTAJ_CETVEL_ID, p.RESMITATILCALISMA), 2), 0)
                     - coalesce(FN_MIKTAR_TUTARI(m.ONCEKI_MIKTAR::numeric, p.BIRIM_FIYATI::numeric,
                                                 FN_SURELI_MIKTAR(p.PUANTAJ_CETVEL_ID, p.RESMITATILCALISMA), 2), 0))
                     AS ESAS
          FROM HAKEDIS_METRAJ m
          JOIN DOSYA_POZ p ON p.DOSYA_POZ_ID = m.DOSYA_POZ_ID
          JOIN DOSYA_HAKEDIS h ON h.HAKEDIS_ID = m.HAKEDIS_ID
          WHERE m.HAKEDIS_ID = hakedis AND p.DOSYA_ID = dosya AND p.PUANTAJ_CETVEL_ID = 26
          GROUP BY 1, 2) g
    WHERE g.ESAS <> 0
    ORDER BY g.TIP;
    UPDATE DOSYA_HAKEDIS h
    SET OIV_TOPLAM = coalesce((SELECT sum(o.OIV_TUTAR) FROM HAKEDIS_OIV_DETAY o WHERE o.HAKEDIS_ID = hakedis), 0)
    WHERE h.HAKEDIS_ID = hakedis;
END;
$$;
