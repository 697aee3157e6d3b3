-- The legal figures of the payroll from 2024 on: a new period is new rows,
-- earlier rows stay. Every insert is keyed by its period, so a second run adds
-- nothing. Where each figure was published: database/README.md.

-- Premium rates in sets that follow one another without a gap or an overlap:
-- each set ends the day before the next one starts, the newest runs to the end
-- of the century. Within a set the total follows the premiums it sums, and the
-- treasury's share comes after it, as it is taken off the employer's total.
WITH setler (BAS, BIT) AS (
    VALUES (date '2008-10-01', date '2024-08-31'),
           (date '2024-09-01', date '2024-12-31'),
           (date '2025-01-01', date '2025-12-31'),
           (date '2026-01-01', date '2099-12-31')
),
oranlar (BAS, SIRA, SGKSTATUSU, TUR, ALTTUR, ACIKLAMA, ISCI, ISVEREN) AS (
    VALUES
    (date '2008-10-01', 1, 0, 1, 'M', 'Malüllük Yaşlılık ve Ölüm Sigorta Primi', 9.0, 11.0),
    (date '2008-10-01', 2, 0, 1, 'G', 'Genel Sağlık Sigorta Primi', 5.0, 7.5),
    (date '2008-10-01', 3, 0, 2, NULL, 'Kısa Vadeli Sigorta Kolları Prim Oranı', 0.0, 2.0),
    (date '2008-10-01', 4, 0, 4, NULL, 'İşsizlik Primi', 1.0, 2.0),
    (date '2008-10-01', 5, 0, 5, NULL, 'Toplam', 15.0, 22.5),
    (date '2008-10-01', 6, 0, 3, NULL, 'Hazine Yardımı', 0.0, 5.0),
    (date '2008-10-01', 7, 1, 1, NULL, 'SGDP', 7.5, 22.5),
    (date '2008-10-01', 8, 1, 2, NULL, 'Kısa Vadeli Sigorta Kolları Prim Oranı', 0.0, 2.0),
    (date '2008-10-01', 9, 1, 5, NULL, 'Toplam', 7.5, 24.5),
    (date '2008-10-01', 10, 1, 3, NULL, 'Hazine Yardımı', 0.0, 5.0),

    (date '2024-09-01', 1, 0, 1, 'M', 'Malüllük Yaşlılık ve Ölüm Sigorta Primi', 9.0, 11.0),
    (date '2024-09-01', 2, 0, 1, 'G', 'Genel Sağlık Sigorta Primi', 5.0, 7.5),
    (date '2024-09-01', 3, 0, 2, NULL, 'Kısa Vadeli Sigorta Kolları Prim Oranı', 0.0, 2.25),
    (date '2024-09-01', 4, 0, 4, NULL, 'İşsizlik Primi', 1.0, 2.0),
    (date '2024-09-01', 5, 0, 5, NULL, 'Toplam', 15.0, 22.75),
    (date '2024-09-01', 6, 0, 3, NULL, 'Hazine Yardımı', 0.0, 5.0),
    (date '2024-09-01', 7, 1, 1, NULL, 'SGDP', 7.5, 22.5),
    (date '2024-09-01', 8, 1, 2, NULL, 'Kısa Vadeli Sigorta Kolları Prim Oranı', 0.0, 2.25),
    (date '2024-09-01', 9, 1, 5, NULL, 'Toplam', 7.5, 24.75),
    (date '2024-09-01', 10, 1, 3, NULL, 'Hazine Yardımı', 0.0, 5.0),
    (date '2024-09-01', 11, 1, 6, NULL, 'Emekli Prim Kesintisi', 5.5, NULL),

    (date '2025-01-01', 1, 0, 1, 'M', 'Malüllük Yaşlılık ve Ölüm Sigorta Primi', 9.0, 11.0),
    (date '2025-01-01', 2, 0, 1, 'G', 'Genel Sağlık Sigorta Primi', 5.0, 7.5),
    (date '2025-01-01', 3, 0, 2, NULL, 'Kısa Vadeli Sigorta Kolları Prim Oranı', 0.0, 2.25),
    (date '2025-01-01', 4, 0, 4, NULL, 'İşsizlik Primi', 1.0, 2.0),
    (date '2025-01-01', 5, 0, 5, NULL, 'Toplam', 15.0, 22.75),
    (date '2025-01-01', 6, 0, 3, NULL, 'Hazine Yardımı', 0.0, 4.0),
    (date '2025-01-01', 7, 1, 1, NULL, 'SGDP', 7.5, 22.5),
    (date '2025-01-01', 8, 1, 2, NULL, 'Kısa Vadeli Sigorta Kolları Prim Oranı', 0.0, 2.25),
    (date '2025-01-01', 9, 1, 5, NULL, 'Toplam', 7.5, 24.75),
    (date '2025-01-01', 10, 1, 3, NULL, 'Hazine Yardımı', 0.0, 4.0),
    (date '2025-01-01', 11, 1, 6, NULL, 'Emekli Prim Kesintisi', 5.5, NULL),

    (date '2026-01-01', 1, 0, 1, 'M', 'Malüllük Yaşlılık ve Ölüm Sigorta Primi', 9.0, 12.0),
    (date '2026-01-01', 2, 0, 1, 'G', 'Genel Sağlık Sigorta Primi', 5.0, 7.5),
    (date '2026-01-01', 3, 0, 2, NULL, 'Kısa Vadeli Sigorta Kolları Prim Oranı', 0.0, 2.25),
    (date '2026-01-01', 4, 0, 4, NULL, 'İşsizlik Primi', 1.0, 2.0),
    (date '2026-01-01', 5, 0, 5, NULL, 'Toplam', 15.0, 23.75),
    (date '2026-01-01', 6, 0, 3, NULL, 'Hazine Yardımı', 0.0, 5.0),
    (date '2026-01-01', 7, 1, 1, NULL, 'SGDP', 7.5, 23.5),
    (date '2026-01-01', 8, 1, 2, NULL, 'Kısa Vadeli Sigorta Kolları Prim Oranı', 0.0, 2.25),
    (date '2026-01-01', 9, 1, 5, NULL, 'Toplam', 7.5, 25.75),
    (date '2026-01-01', 10, 1, 3, NULL, 'Hazine Yardımı', 0.0, 5.0),
    (date '2026-01-01', 11, 1, 6, NULL, 'Emekli Prim Kesintisi', 5.5, NULL)
)
INSERT INTO BORDRO_SG_PRIM_ORANLARI
    (SGKSTATUSU, TUR, ACIKLAMA, ISCI, ISVEREN, TARIH, TARIH_BASLANGIC, TARIH_BITIS, ALTTUR)
SELECT o.SGKSTATUSU, o.TUR, o.ACIKLAMA, o.ISCI, o.ISVEREN, s.BAS, s.BAS, s.BIT, o.ALTTUR
FROM oranlar o
JOIN setler s ON s.BAS = o.BAS
WHERE NOT EXISTS (SELECT 1 FROM BORDRO_SG_PRIM_ORANLARI p
                  WHERE p.SGKSTATUSU = o.SGKSTATUSU AND p.TUR = o.TUR
                    AND p.ALTTUR IS NOT DISTINCT FROM o.ALTTUR
                    AND p.TARIH_BASLANGIC = s.BAS)
ORDER BY s.BAS, o.SIRA;

-- Gross minimum wage (premium base floor) and premium base ceiling at 7.5
-- times it, month by month.
INSERT INTO BORDRO_SG_UCRETLER (YIL, AY, TABAN, TAVAN)
SELECT v.YIL, m.AY, v.TABAN, v.TAVAN
FROM (VALUES (2024, 1, 12, 20002.50, 150018.90),
             (2025, 1, 12, 26005.50, 195041.40)) AS v (YIL, ILK_AY, SON_AY, TABAN, TAVAN)
CROSS JOIN LATERAL generate_series(v.ILK_AY, v.SON_AY) AS m (AY)
WHERE NOT EXISTS (SELECT 1 FROM BORDRO_SG_UCRETLER u WHERE u.YIL = v.YIL AND u.AY = m.AY)
ORDER BY v.YIL, m.AY;

-- Income-tax brackets of wages, each year from its 1 January.
INSERT INTO BORDRO_GV_DILIM_VE_ORANLARI (YIL, DILIM, ACIKLAMA, TUTAR, ORAN, TARIH)
SELECT v.YIL, v.DILIM, v.DILIM || '.Dilim', v.TUTAR, v.ORAN, make_date(v.YIL, 1, 1)
FROM (VALUES
    (2024, 1, 0.00, 15), (2024, 2, 110000.00, 20), (2024, 3, 230000.00, 27),
    (2024, 4, 870000.00, 35), (2024, 5, 3000000.00, 40),
    (2025, 1, 0.00, 15), (2025, 2, 158000.00, 20), (2025, 3, 330000.00, 27),
    (2025, 4, 1200000.00, 35), (2025, 5, 4300000.00, 40),
    (2026, 1, 0.00, 15), (2026, 2, 190000.00, 20), (2026, 3, 400000.00, 27),
    (2026, 4, 1500000.00, 35), (2026, 5, 5300000.00, 40)
) AS v (YIL, DILIM, TUTAR, ORAN)
WHERE NOT EXISTS (SELECT 1 FROM BORDRO_GV_DILIM_VE_ORANLARI g
                  WHERE g.YIL = v.YIL AND g.DILIM = v.DILIM)
ORDER BY v.YIL, v.DILIM;

INSERT INTO BORDRO_DV_ORANLARI (YIL, ORAN, TARIH)
SELECT 2026, 0.759, date '2026-01-01'
WHERE NOT EXISTS (SELECT 1 FROM BORDRO_DV_ORANLARI d WHERE d.YIL = 2026);

INSERT INTO BORDRO_SAKATLIK_INDIRIMLERI (YIL, DERECE, ACIKLAMA, TUTAR, TARIH)
SELECT 2026, v.DERECE, v.DERECE || '. Derece Engelli', v.TUTAR, date '2026-01-01'
FROM (VALUES (1, 12000.00), (2, 7000.00), (3, 3000.00)) AS v (DERECE, TUTAR)
WHERE NOT EXISTS (SELECT 1 FROM BORDRO_SAKATLIK_INDIRIMLERI s
                  WHERE s.YIL = 2026 AND s.DERECE = v.DERECE)
ORDER BY v.DERECE;

INSERT INTO BORDRO_KIDEM_TAZMINATI_TAVAN (BASTARIH, BITTARIH, TAVAN)
SELECT date '2026-01-01', date '2026-06-30', 64948.77
WHERE NOT EXISTS (SELECT 1 FROM BORDRO_KIDEM_TAZMINATI_TAVAN t
                  WHERE t.BASTARIH = date '2026-01-01');

-- Income-tax exemption of the child aid a month, for a small and a large
-- child.
INSERT INTO GV_COCUK_YARDIMI_ISTISNASI (BAS_TARIH, BIT_TARIH, KUCUK_COCUK_TUTAR, BUYUK_COCUK_TUTAR)
SELECT v.BAS, v.BIT, v.KUCUK, v.BUYUK
FROM (VALUES (date '2026-01-01', date '2026-06-30', 693.94, 346.97),
             (date '2026-07-01', date '2026-12-31', 787.76, 393.88)) AS v (BAS, BIT, KUCUK, BUYUK)
WHERE NOT EXISTS (SELECT 1 FROM GV_COCUK_YARDIMI_ISTISNASI g WHERE g.BAS_TARIH = v.BAS)
ORDER BY v.BAS;

-- The premium exemption of meals: a rate of the daily minimum wage up to
-- 2024, a daily amount from 2025.
INSERT INTO BORDRO_YEMEK_ISTISNASI_ORAN (BASTARIH, BITTARIH, ORAN)
SELECT date '2022-12-01', date '2024-12-31', 23.65
WHERE NOT EXISTS (SELECT 1 FROM BORDRO_YEMEK_ISTISNASI_ORAN o
                  WHERE o.BASTARIH = date '2022-12-01');

INSERT INTO BORDRO_YEMEK_ISTISNASI_TUTAR (BASTARIH, BITTARIH, TUTAR)
SELECT v.BAS, v.BIT, v.TUTAR
FROM (VALUES (date '2025-01-01', date '2025-12-31', 158.00),
             (date '2026-01-01', date '2026-04-16', 158.00),
             (date '2026-04-17', date '2026-12-31', 300.00)) AS v (BAS, BIT, TUTAR)
WHERE NOT EXISTS (SELECT 1 FROM BORDRO_YEMEK_ISTISNASI_TUTAR t WHERE t.BASTARIH = v.BAS)
ORDER BY v.BAS;

INSERT INTO BORDRO_YEMEK_ISTISNASI_GV (BASTARIH, BITTARIH, TUTAR)
SELECT date '2026-01-01', date '2026-12-31', 300.00
WHERE NOT EXISTS (SELECT 1 FROM BORDRO_YEMEK_ISTISNASI_GV g WHERE g.BASTARIH = date '2026-01-01');

INSERT INTO BORDRO_AILEYARDIMI_ISTISNASI (BASTARIH, BITTARIH, ACIKLAMA, TUTAR)
SELECT make_date(y.YIL, 1, 1), make_date(y.YIL, 12, 31), 'Brüt Asgari Ücretin %10''u', 10
FROM generate_series(2024, 2026) AS y (YIL)
WHERE NOT EXISTS (SELECT 1 FROM BORDRO_AILEYARDIMI_ISTISNASI a
                  WHERE a.BASTARIH = make_date(y.YIL, 1, 1))
ORDER BY y.YIL;

-- Private health insurance premiums: the share of the premium base that is
-- exempt from social-security premium and from income tax.
INSERT INTO BORDRO_SAGLIKSIG_SGKORAN (BASTARIH, BITTARIH, ORAN)
SELECT date '2000-01-01', date '2099-12-31', 30
WHERE NOT EXISTS (SELECT 1 FROM BORDRO_SAGLIKSIG_SGKORAN s WHERE s.BASTARIH = date '2000-01-01');

INSERT INTO BORDRO_SAGLIKSIG_GVORAN (BASTARIH, BITTARIH, ORAN)
SELECT date '2000-01-01', date '2099-12-31', 15
WHERE NOT EXISTS (SELECT 1 FROM BORDRO_SAGLIKSIG_GVORAN s WHERE s.BASTARIH = date '2000-01-01');

INSERT INTO BORDRO_FM_ZAM_ORANLARI (TUR, TARIH, ACIKLAMA, ORAN_FF, ORAN_BORDRO)
SELECT 2, timestamp '2015-01-01', 'Resmi Tatil Çalışması Zam Oranı', 100, 100
WHERE NOT EXISTS (SELECT 1 FROM BORDRO_FM_ZAM_ORANLARI f
                  WHERE f.TUR = 2 AND f.TARIH = timestamp '2015-01-01');
