-- The own columns of the hourly staff sheet (kind 2) and the staff transport
-- sheet (kind 4), copied to each new item of those kinds.
INSERT INTO PUANTAJ_BASLIK (PUANTAJ_TABLO, F_ADI, F_BASLIK, F_BASLIK_ORJ, GORUNSUN)
SELECT v.PUANTAJ_TABLO, v.F_ADI, v.F_BASLIK, v.F_BASLIK, 1
FROM (VALUES
    (1, 'PUANTAJ_2', 'GRUP_ID', 'Grup Adı'),
    (2, 'PUANTAJ_2', 'ACIKLAMA', 'Açıklama'),
    (3, 'PUANTAJ_2', 'BIRIM', 'Birimi'),
    (4, 'PUANTAJ_2', 'TOPLAM', 'Ç. Saat'),
    (5, 'PUANTAJ_2', 'N_M_SAAT', 'N.M. Saat'),
    (6, 'PUANTAJ_2', 'FAZLA', 'F.M.Saat'),
    (7, 'PUANTAJ_2', 'FAZLA_M_TATIL', 'T.F.M.Saat'),
    (8, 'PUANTAJ_2', 'YEMEK_GUN', 'Yemek Gün'),
    (9, 'PUANTAJ_2', 'YOL_GUN', 'Yol Gün'),
    (10, 'PUANTAJ_2', 'FFKESINTI_GUN', 'FF Kesintisi Yapılacak Gün'),
    (11, 'PUANTAJ_4', 'GRUP_ID', 'Grup Adı'),
    (12, 'PUANTAJ_4', 'ACIKLAMA', 'Açıklama'),
    (13, 'PUANTAJ_4', 'KM', 'Km'),
    (14, 'PUANTAJ_4', 'TOPLAMGUNSEFER', 'Toplam Gün/Sefer'),
    (15, 'PUANTAJ_4', 'FAZLA_KM', 'Fazla Km'),
    (16, 'PUANTAJ_4', 'TOPLAM', 'Toplam')
) AS v (ORDER_NO, PUANTAJ_TABLO, F_ADI, F_BASLIK)
WHERE NOT EXISTS (
    SELECT 1 FROM PUANTAJ_BASLIK b WHERE b.PUANTAJ_TABLO = v.PUANTAJ_TABLO AND b.F_ADI = v.F_ADI)
ORDER BY v.ORDER_NO;
