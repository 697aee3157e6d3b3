-- The rows of a payment's works-done list in no order, each with its
-- quantity row's key: one row per quantity row, kind-19 items left out. A
-- lump-sum contract (type 1) is valued by the items' shares of the contract
-- amount, every other contract by unit prices. Columns a contract type does
-- not use come back NULL. Every amount is rounded to the financial places.
CREATE OR REPLACE FUNCTION FN_YAPILAN_ISLER_SATIRLARI(
    HAKEDIS_ID integer,
    DECIMALFINANCIAL integer,
    DECIMALBIRIMFIYAT integer,
    DECIMALONBAS integer,
    DECIMALPURSANTAJ integer)
RETURNS TABLE (
    SIRA_NO smallint,
    DPSIRA_NO smallint,
    RESMITATILCALISMA smallint,
    DOSYA_POZ_ID integer,
    KODU varchar(50),
    FAZLA_MESAI_VAR smallint,
    POZ_ID integer,
    TANIMI text,
    BIRIM text,
    KDV numeric(5,2),
    BIRIM_FIYATI numeric,
    PUANTAJ_CETVEL_ID integer,
    FFHESAPLA smallint,
    PURSANTAJ numeric,
    SOZLESME_BEDELI numeric,
    SOZLESME_YUZDE numeric,
    SOZLESME_MIKTARI numeric,
    TOPLAM_YUZDE numeric,
    ONCEKI_YUZDE numeric,
    HAKEDIS_YUZDE numeric,
    TOPLAM_MIKTAR numeric,
    ONCEKI_MIKTAR numeric,
    HAKEDIS_MIKTARI numeric,
    TOPLAM_TUTAR numeric,
    ONCEKI_TUTAR numeric,
    TUTAR numeric,
    GERCEKLESME_ORANI numeric,
    DOSYA_IS_GRUP_ID integer,
    HAKEDIS_ID integer,
    METRAJ_ID integer)
LANGUAGE sql STABLE AS $$
    WITH satir AS (
        SELECT m.*, p.SIRA_NO AS POZ_SIRA_NO, p.RESMITATILCALISMA AS POZ_RESMI, p.KODU AS POZ_KODU,
               p.FAZLA_MESAI_VAR AS POZ_FAZLA_MESAI, p.POZ_ID AS UST_ID, p.TANIMI AS POZ_TANIMI,
               p.BIRIM AS POZ_BIRIM, p.KDV AS POZ_KDV, p.BIRIM_FIYATI::numeric AS FIYAT,
               p.PUANTAJ_CETVEL_ID AS TUR, p.FFHESAPLA AS POZ_FFHESAPLA, p.ALT_KALEM_TIP,
               p.PURSANTAJ::numeric AS PAY, p.MIKTAR::numeric AS SOZ_MIKTAR,
               d.SOZLESME_TIPI = 1 AS GOTURU, d.SOZLESME_BEDELI AS BEDEL,
               coalesce(p.POZ_ID, 0) <> 0 AS ALT,
               FN_SURELI_MIKTAR(p.PUANTAJ_CETVEL_ID, p.RESMITATILCALISMA) AS SURELI
        FROM HAKEDIS_METRAJ m
        JOIN DOSYA_POZ p ON p.DOSYA_POZ_ID = m.DOSYA_POZ_ID
        JOIN DOSYA_HAKEDIS h ON h.HAKEDIS_ID = m.HAKEDIS_ID
        JOIN DOSYA d ON d.DOSYA_ID = h.DOSYA_ID
        WHERE m.HAKEDIS_ID = FN_YAPILAN_ISLER_SATIRLARI.HAKEDIS_ID
          -- The payment's items are its file's: saying so lets the planner
          -- read that file's items instead of every item of the database.
          AND p.DOSYA_ID = h.DOSYA_ID
          AND p.PUANTAJ_CETVEL_ID IS DISTINCT FROM 19),
    -- OFFSET 0 keeps each row's two values computed once: pulled up, every
    -- column that reads them would compute them again (and cast the double
    -- precision quantities and price to numeric again).
    deger AS (
        SELECT s.*,
               FN_MIKTAR_TUTARI(s.TOPLAM_MIKTAR::numeric, s.FIYAT, s.SURELI, DECIMALFINANCIAL) AS BF_TOPLAM,
               FN_MIKTAR_TUTARI(s.ONCEKI_MIKTAR::numeric, s.FIYAT, s.SURELI, DECIMALFINANCIAL) AS BF_ONCEKI,
               s.TUR = 22 AND s.ALT AS KESINTI,
               s.TUR = 21 AND NOT s.ALT AS ANA_GRUP
        FROM satir s
        OFFSET 0)
    SELECT v.SIRA_NO,
           CASE WHEN v.GOTURU THEN 0::smallint ELSE v.POZ_SIRA_NO END,
           CASE WHEN v.GOTURU THEN 0::smallint ELSE v.POZ_RESMI END,
           v.DOSYA_POZ_ID, v.POZ_KODU, v.POZ_FAZLA_MESAI, v.UST_ID, v.POZ_TANIMI::text,
           CASE WHEN NOT v.GOTURU AND v.ANA_GRUP THEN NULL ELSE v.POZ_BIRIM::text END,
           v.POZ_KDV, v.FIYAT, v.TUR, v.POZ_FFHESAPLA,
           CASE WHEN v.GOTURU THEN v.PAY END,
           CASE WHEN v.GOTURU THEN v.BEDEL END,
           CASE WHEN v.GOTURU THEN v.PAY END,
           CASE WHEN v.GOTURU THEN v.SOZ_MIKTAR
                WHEN v.ANA_GRUP THEN NULL
                WHEN v.TUR = 21 THEN coalesce(v.SOZ_MIKTAR, 0)
                WHEN v.ALT AND v.TUR IS DISTINCT FROM 1 THEN 0
                ELSE v.SOZ_MIKTAR END,
           CASE WHEN v.GOTURU THEN v.TOPLAM_YUZDE::numeric END,
           CASE WHEN v.GOTURU THEN v.ONCEKI_YUZDE::numeric END,
           CASE WHEN v.GOTURU THEN v.YUZDE::numeric END,
           v.TOPLAM_MIKTAR::numeric,
           CASE WHEN NOT v.GOTURU THEN v.ONCEKI_MIKTAR::numeric END,
           CASE WHEN NOT v.GOTURU THEN v.MIKTAR::numeric END,
           CASE WHEN v.GOTURU THEN round(v.TOPLAM_YUZDE::numeric * v.BEDEL * v.PAY / 100 / 100, DECIMALFINANCIAL)
                WHEN v.KESINTI THEN round(-(coalesce(v.TUTAR, 0) + coalesce(v.ONCEKI_TUTAR, 0)), DECIMALFINANCIAL)
                ELSE v.BF_TOPLAM END,
           CASE WHEN v.GOTURU THEN round(v.ONCEKI_YUZDE::numeric * v.BEDEL * v.PAY / 100 / 100, DECIMALFINANCIAL)
                WHEN v.KESINTI THEN round(-coalesce(v.ONCEKI_TUTAR, 0), DECIMALFINANCIAL)
                ELSE v.BF_ONCEKI END,
           CASE WHEN v.GOTURU THEN round(v.YUZDE::numeric * v.BEDEL * v.PAY / 100 / 100, DECIMALFINANCIAL)
                WHEN v.ANA_GRUP THEN NULL
                WHEN v.KESINTI THEN round(-coalesce(v.TUTAR, 0), DECIMALFINANCIAL)
                ELSE v.BF_TOPLAM - v.BF_ONCEKI END,
           CASE WHEN v.GOTURU OR v.ANA_GRUP THEN NULL
                WHEN coalesce(v.SOZ_MIKTAR, 0) <= 0 THEN 0
                -- Generated labour sub-items (missing days, meals, transport)
                -- and sub-items of other kinds realise nothing of the contract.
                WHEN v.ALT AND v.TUR = 1 AND v.ALT_KALEM_TIP IN (1, 4, 5) THEN 0
                WHEN v.ALT AND v.TUR NOT IN (1, 21) THEN 0
                ELSE round(v.TOPLAM_MIKTAR::numeric / v.SOZ_MIKTAR * 100, 2) END,
           v.DOSYA_IS_GRUP_ID, v.HAKEDIS_ID, v.METRAJ_ID
    FROM deger v
$$;

-- The works-done list of a payment, ordered by item code.
CREATE OR REPLACE FUNCTION SP_YAPILAN_ISLER(
    HAKEDIS_ID integer,
    DECIMALFINANCIAL integer,
    DECIMALBIRIMFIYAT integer,
    DECIMALONBAS integer,
    DECIMALPURSANTAJ integer)
RETURNS TABLE (
    SIRA_NO smallint,
    DPSIRA_NO smallint,
    RESMITATILCALISMA smallint,
    DOSYA_POZ_ID integer,
    KODU varchar(50),
    FAZLA_MESAI_VAR smallint,
    POZ_ID integer,
    TANIMI text,
    BIRIM text,
    KDV numeric(5,2),
    BIRIM_FIYATI numeric,
    PUANTAJ_CETVEL_ID integer,
    FFHESAPLA smallint,
    PURSANTAJ numeric,
    SOZLESME_BEDELI numeric,
    SOZLESME_YUZDE numeric,
    SOZLESME_MIKTARI numeric,
    TOPLAM_YUZDE numeric,
    ONCEKI_YUZDE numeric,
    HAKEDIS_YUZDE numeric,
    TOPLAM_MIKTAR numeric,
    ONCEKI_MIKTAR numeric,
    HAKEDIS_MIKTARI numeric,
    TOPLAM_TUTAR numeric,
    ONCEKI_TUTAR numeric,
    TUTAR numeric,
    GERCEKLESME_ORANI numeric,
    DOSYA_IS_GRUP_ID integer,
    HAKEDIS_ID integer)
LANGUAGE sql STABLE AS $$
    SELECT r.SIRA_NO, r.DPSIRA_NO, r.RESMITATILCALISMA, r.DOSYA_POZ_ID, r.KODU,
           r.FAZLA_MESAI_VAR, r.POZ_ID, r.TANIMI, r.BIRIM, r.KDV, r.BIRIM_FIYATI,
           r.PUANTAJ_CETVEL_ID, r.FFHESAPLA, r.PURSANTAJ, r.SOZLESME_BEDELI,
           r.SOZLESME_YUZDE, r.SOZLESME_MIKTARI, r.TOPLAM_YUZDE, r.ONCEKI_YUZDE,
           r.HAKEDIS_YUZDE, r.TOPLAM_MIKTAR, r.ONCEKI_MIKTAR, r.HAKEDIS_MIKTARI,
           r.TOPLAM_TUTAR, r.ONCEKI_TUTAR, r.TUTAR, r.GERCEKLESME_ORANI, r.DOSYA_IS_GRUP_ID,
           r.HAKEDIS_ID
    FROM FN_YAPILAN_ISLER_SATIRLARI(HAKEDIS_ID, DECIMALFINANCIAL, DECIMALBIRIMFIYAT, DECIMALONBAS,
                                    DECIMALPURSANTAJ) r
    ORDER BY r.KODU, r.SIRA_NO, r.METRAJ_ID
$$;

-- What a payment's close stores of its works-done list: the number of rows,
-- the sums of the cumulative and earlier amounts and this payment's amount
-- of the main items (rows without a parent item).
CREATE OR REPLACE FUNCTION FN_YAPILAN_ISLER_TUTARLARI(
    HAKEDIS_ID integer,
    DECIMALFINANCIAL integer,
    DECIMALBIRIMFIYAT integer,
    DECIMALONBAS integer,
    DECIMALPURSANTAJ integer)
RETURNS TABLE (SATIR bigint, TOPLAM numeric, ONCEKI numeric, ANA_KALEMLER numeric)
LANGUAGE plpgsql STABLE
-- A payment's rows are read through the quantity rows' payment index for any
-- payment: a plan kept for the session spares planning the inlined list at
-- every close.
SET plan_cache_mode = force_generic_plan AS $$
BEGIN
    RETURN QUERY
    SELECT count(*), coalesce(sum(r.TOPLAM_TUTAR), 0), coalesce(sum(r.ONCEKI_TUTAR), 0),
           coalesce(sum(r.TUTAR) FILTER (WHERE coalesce(r.POZ_ID, 0) <= 0), 0)
    FROM FN_YAPILAN_ISLER_SATIRLARI(FN_YAPILAN_ISLER_TUTARLARI.HAKEDIS_ID, DECIMALFINANCIAL,
                                    DECIMALBIRIMFIYAT, DECIMALONBAS, DECIMALPURSANTAJ) r;
END;
$$;

