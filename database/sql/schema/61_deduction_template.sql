-- The deduction lines a file's first payment copies onto its cover. Lines 1
-- to 3 carry the texts and rates the settings screen writes (income tax of
-- E, stamp duty of E, the withheld share of the VAT F); lines 4 to 8 are the
-- slots other screens fill: 6 the delay penalty, 7 the advance set-off, 8 the
-- price-difference guarantee. A line a site already has is never touched, so
-- rates and texts set on the settings screen or typed on the cover stay.
INSERT INTO KESINTI_LISTESI (SIRA_NO, ACIKLAMA, DEGISKEN_ADI, SILINMEZ, SAHIBI, ORAN1, ORAN2)
SELECT V.SIRA_NO, V.ACIKLAMA, V.DEGISKEN_ADI, 1, 0, V.ORAN1, V.ORAN2
  FROM (VALUES (1, 'a) Gelir / Kurumlar Vergisi (E x %5)  ', 'a', 5::double precision,
                NULL::double precision),
               (2, 'b) Damga Vergisi (E x %0,948)  ', 'b', 0.948, NULL),
               (3, 'c) KDV Tevkifatı (F x 9/10)  ', 'c', 9, 10),
               (4, 'd) Sosyal Güvenlik Kurumu Kesintisi', 'd', NULL, NULL),
               (5, 'e) Diğer Kesintiler', 'e', NULL, NULL),
               (6, 'f) Gecikme Cezası', 'f', NULL, NULL),
               (7, 'g) Avans Mahsubu', 'g', NULL, NULL),
               (8, 'h) Fiyat Farkı Teminat Kesintisi', 'h', NULL, NULL)
       ) AS V (SIRA_NO, ACIKLAMA, DEGISKEN_ADI, ORAN1, ORAN2)
 WHERE NOT EXISTS (SELECT 1 FROM KESINTI_LISTESI K WHERE K.SIRA_NO = V.SIRA_NO)
 ORDER BY V.SIRA_NO;
