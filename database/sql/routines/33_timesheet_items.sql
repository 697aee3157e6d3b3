-- The items of a payment as the timesheets read them: one row per quantity
-- row of the payment, with the item's settings, the payment's period and the
-- row table of the item's timesheet kind.
DROP FUNCTION IF EXISTS SP_HAKEDIS_SOZLESME_POZLARI(integer, integer);
CREATE OR REPLACE FUNCTION SP_HAKEDIS_SOZLESME_POZLARI(PrmDosyaID integer, PrmHakedisID integer)
RETURNS TABLE (
    METRAJ_ID integer, SIRA_NO smallint, DOSYA_POZ_ID integer, POZ_ID integer,
    AKARYAKIT_ID smallint, AKARYAKIT varchar, KODU varchar, POZSTR text, TANIMI varchar,
    BIRIM varchar, MIKTAR double precision, MIN_KM double precision,
    ASGARI_MIKTAR double precision, TAM_MESAI double precision, YARIM_MESAI double precision,
    YARIM_GUN smallint, FAZLA_MESAI_VAR smallint, TATIL_FAZLA_MESAI_VAR smallint,
    HAFTA_TATILI_CALISMA_VAR smallint, RT_GUN_CALISMA_VAR smallint,
    RT_SAAT_CALISMA_VAR smallint, ARTIK_GUN_CALISMA_VAR smallint, YEMBEDELVARMI smallint,
    YOLBEDELVARMI smallint, YEMEK_GUN_SAYISI numeric, YOL_GUN_SAYISI numeric,
    GUN_SAYISI integer, PUANTAJ_CETVEL_ID integer, PUANTAJ_TABLO varchar,
    METRAJ_GRUPLU smallint, ISIN_ADI varchar, ISCISAY smallint, RESMITATILCALISMA smallint,
    BIRIM_FIYATI double precision, HAFTALIK_CALISMA_SAATI numeric,
    BAS_TARIHI timestamp(3), BIT_TARIHI timestamp(3),
    GUNLUK_UCRET_KESINTI_YONTEMI smallint, PERSONELTIP smallint,
    AKARYAKIT_KESINTI_VAR smallint, YEMEK_KESINTI_TUTARI numeric, YOL_KESINTI_TUTARI numeric)
LANGUAGE sql STABLE AS $$
    SELECT m.METRAJ_ID, m.SIRA_NO, p.DOSYA_POZ_ID, p.POZ_ID, p.AKARYAKIT_ID,
           a.TANIMI, p.KODU, concat(p.KODU, '-', p.TANIMI), p.TANIMI, p.BIRIM,
           p.MIKTAR, p.MIN_KM, p.ASGARI_MIKTAR, p.TAM_MESAI, p.YARIM_MESAI, p.YARIM_GUN,
           p.FAZLA_MESAI_VAR, p.TATIL_FAZLA_MESAI_VAR, p.HAFTA_TATILI_CALISMA_VAR,
           p.RT_GUN_CALISMA_VAR, p.RT_SAAT_CALISMA_VAR, p.ARTIK_GUN_CALISMA_VAR,
           p.YEMBEDELVARMI, p.YOLBEDELVARMI, p.YEMEK_GUN_SAYISI, p.YOL_GUN_SAYISI,
           p.GUN_SAYISI, p.PUANTAJ_CETVEL_ID, c.PUANTAJ_TABLO, m.METRAJ_GRUPLU, d.ISIN_ADI,
           p.ISCISAY, p.RESMITATILCALISMA, p.BIRIM_FIYATI, p.HAFTALIK_CALISMA_SAATI,
           h.BAS_TARIHI, h.BIT_TARIHI, p.GUNLUK_UCRET_KESINTI_YONTEMI, p.PERSONELTIP,
           p.AKARYAKIT_KESINTI_VAR, p.YEMEK_KESINTI_TUTARI, p.YOL_KESINTI_TUTARI
    FROM HAKEDIS_METRAJ m
    JOIN DOSYA_HAKEDIS h ON h.HAKEDIS_ID = m.HAKEDIS_ID
    JOIN DOSYA_POZ p ON p.DOSYA_POZ_ID = m.DOSYA_POZ_ID
    JOIN DOSYA d ON d.DOSYA_ID = p.DOSYA_ID
    LEFT JOIN PUANTAJ_CETVEL c ON c.PUANTAJ_CETVEL_ID = p.PUANTAJ_CETVEL_ID
    LEFT JOIN AKARYAKIT_TIPI a ON a.AKARYAKIT_ID = p.AKARYAKIT_ID
    WHERE m.HAKEDIS_ID = PrmHakedisID AND p.DOSYA_ID = PrmDosyaID
    ORDER BY m.SIRA_NO, p.KODU
$$;
