-- The own columns of the timesheet kinds 8 to 17 (the garbage chart of kind
-- 7 has only its day bands), copied to each new item of those kinds. The
-- passage fee sheet (PUANTAJ_18) and the electronic-communications sheet
-- (PUANTAJ_24) have the columns of the dated purchase sheet PUANTAJ_15, so
-- they are copied from it after it is filled.
INSERT INTO PUANTAJ_BASLIK (PUANTAJ_TABLO, F_ADI, F_BASLIK, F_BASLIK_ORJ, GORUNSUN)
SELECT v.PUANTAJ_TABLO, v.F_ADI, v.F_BASLIK, v.F_BASLIK, 1
FROM (VALUES
    (1, 'PUANTAJ_8', 'PLAKA', 'Plaka'),
    (2, 'PUANTAJ_8', 'ACIKLAMA', 'Açıklama'),
    (3, 'PUANTAJ_8', 'GUN_TOPLAM', 'Gün Toplam'),
    (4, 'PUANTAJ_8', 'ORT_KM', 'Asgari KM'),
    (5, 'PUANTAJ_8', 'TOPLAM', 'Toplam KM'),
    (6, 'PUANTAJ_9', 'BIRIM', 'Birimi'),
    (7, 'PUANTAJ_9', 'TOPLAM', 'Toplam'),
    (8, 'PUANTAJ_10', 'TARIH', 'Tarih'),
    (9, 'PUANTAJ_10', 'BELGE_NO', 'Belge No'),
    (10, 'PUANTAJ_10', 'PLAKA', 'Plaka'),
    (11, 'PUANTAJ_11', 'TARIH', 'Tarih'),
    (12, 'PUANTAJ_11', 'BELGE_NO', 'Belge No'),
    (13, 'PUANTAJ_11', 'ACIKLAMA', 'Açıklama'),
    (14, 'PUANTAJ_11', 'MIKTAR', 'Miktar'),
    (15, 'PUANTAJ_12', 'PLAKA', 'Plaka'),
    (16, 'PUANTAJ_12', 'BIRIM', 'Birimi'),
    (17, 'PUANTAJ_12', 'TOPLAM', 'Toplam'),
    (18, 'PUANTAJ_12', 'ACIKLAMA', 'Açıklama'),
    (19, 'PUANTAJ_13', 'PLAKA', 'Plaka'),
    (20, 'PUANTAJ_13', 'TOPLAM', 'Toplam'),
    (21, 'PUANTAJ_13', 'N_M_SAAT', 'N.M. Saat'),
    (22, 'PUANTAJ_13', 'FAZLA', 'Fazla'),
    (23, 'PUANTAJ_14', 'TARIH', 'Tarih'),
    (24, 'PUANTAJ_14', 'PLAKA', 'Plaka'),
    (25, 'PUANTAJ_14', 'IRSALIYE_NO', 'İrsaliye No'),
    (26, 'PUANTAJ_14', 'GIRIS_SAATI', 'Giriş Saati'),
    (27, 'PUANTAJ_14', 'GIRIS_TONAJI', 'Giriş Tonajı'),
    (28, 'PUANTAJ_14', 'CIKIS_TONAJI', 'Çıkış Tonajı'),
    (29, 'PUANTAJ_14', 'P14MIKTAR', 'Miktar'),
    (30, 'PUANTAJ_15', 'TARIH', 'Tarih'),
    (31, 'PUANTAJ_15', 'BELGE_NO', 'Belge No'),
    (32, 'PUANTAJ_15', 'ACIKLAMA', 'Açıklama'),
    (33, 'PUANTAJ_15', 'MIKTAR', 'Miktar'),
    (34, 'PUANTAJ_16', 'ACIKLAMA', 'Açıklama'),
    (35, 'PUANTAJ_16', 'MIKTAR', 'Miktar'),
    (36, 'PUANTAJ_16', 'KAT_SAYI', 'Katsayı'),
    (37, 'PUANTAJ_16', 'ALAN', 'Alan'),
    (38, 'PUANTAJ_16', 'SUPURME_SAYISI', 'Süpürme Sayısı'),
    (39, 'PUANTAJ_16', 'TOPLAM', 'Toplam'),
    (40, 'PUANTAJ_17', 'ACIKLAMA', 'Açıklama'),
    (41, 'PUANTAJ_17', 'ADET', 'Adet'),
    (42, 'PUANTAJ_17', 'EN', 'En'),
    (43, 'PUANTAJ_17', 'BOY', 'Boy'),
    (44, 'PUANTAJ_17', 'YUKSEKLIK', 'Yükseklik'),
    (45, 'PUANTAJ_17', 'AZI_', 'Toplam')
) AS v (ORDER_NO, PUANTAJ_TABLO, F_ADI, F_BASLIK)
WHERE NOT EXISTS (
    SELECT 1 FROM PUANTAJ_BASLIK b WHERE b.PUANTAJ_TABLO = v.PUANTAJ_TABLO AND b.F_ADI = v.F_ADI)
ORDER BY v.ORDER_NO;

INSERT INTO PUANTAJ_BASLIK (PUANTAJ_TABLO, F_ADI, F_BASLIK, F_BASLIK_ORJ, GORUNSUN)
SELECT t.PUANTAJ_TABLO, b.F_ADI, b.F_BASLIK, b.F_BASLIK_ORJ, b.GORUNSUN
FROM PUANTAJ_BASLIK b
CROSS JOIN (VALUES (1, 'PUANTAJ_18'), (2, 'PUANTAJ_24')) AS t (ORDER_NO, PUANTAJ_TABLO)
WHERE b.PUANTAJ_TABLO = 'PUANTAJ_15'
  AND NOT EXISTS (
      SELECT 1 FROM PUANTAJ_BASLIK x WHERE x.PUANTAJ_TABLO = t.PUANTAJ_TABLO AND x.F_ADI = b.F_ADI)
ORDER BY t.ORDER_NO, b.ID;
