-- The street-sweeping sheets' own columns (kinds 5, 17 and 6), copied to
-- every new item of those kinds. P05_1's size and coefficients are typed
-- as expressions.
INSERT INTO PUANTAJ_BASLIK (PUANTAJ_TABLO, F_ADI, F_BASLIK, F_BASLIK_ORJ, GORUNSUN)
SELECT v.PUANTAJ_TABLO, v.F_ADI, v.F_BASLIK, v.F_BASLIK, 1
FROM (VALUES
    (1, 'PUANTAJ_5', 'ADRES', 'Adres'),
    (2, 'PUANTAJ_5', 'MIKTAR', 'Miktar'),
    (3, 'PUANTAJ_5', 'KAT_SAYI', 'Kat Sayı'),
    (4, 'PUANTAJ_5', 'ALAN', 'Alan'),
    (5, 'PUANTAJ_5', 'P5TOPGUNSAYISI', 'Gün Sayısı'),
    (6, 'PUANTAJ_5', 'TOPLAM', 'Toplam'),
    (7, 'PUANTAJ_5_1', 'ADRES', 'Adres'),
    (8, 'PUANTAJ_5_1', 'CMIKTAR', 'Miktar'),
    (9, 'PUANTAJ_5_1', 'CKATSAYI1', 'Kat Sayı 1'),
    (10, 'PUANTAJ_5_1', 'CKATSAYI2', 'Kat Sayı 2'),
    (11, 'PUANTAJ_5_1', 'ARATOPLAM', 'Ara Toplam'),
    (12, 'PUANTAJ_5_1', 'GUNSAYISI', 'Gün Sayısı'),
    (13, 'PUANTAJ_5_1', 'TOPLAM', 'Toplam'),
    (14, 'PUANTAJ_6', 'ACIKLAMA', 'Açıklama'),
    (15, 'PUANTAJ_6', 'MIKTAR', 'MT/M2'),
    (16, 'PUANTAJ_6', 'KAT_SAYI', 'Kat Sayı'),
    (17, 'PUANTAJ_6', 'ALAN', 'Alan'),
    (18, 'PUANTAJ_6', 'GUN_SAYISI', 'Geçiş Sayısı'),
    (19, 'PUANTAJ_6', 'TOPLAM', 'Toplam (MT/M2)')
) AS v (ORDER_NO, PUANTAJ_TABLO, F_ADI, F_BASLIK)
WHERE NOT EXISTS (
    SELECT 1 FROM PUANTAJ_BASLIK b WHERE b.PUANTAJ_TABLO = v.PUANTAJ_TABLO AND b.F_ADI = v.F_ADI)
ORDER BY v.ORDER_NO;
