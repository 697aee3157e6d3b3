-- The maker's templates (set 1) of the garbage collection chart (its weeks
-- under their dates: slot 26 the week captions, slot 27 each week's rows,
-- linked by M_ID), the weighbridge tickets and the simple street sweeping,
-- in the syntax of reports/TEMPLATES.md and under the rules of
-- 99_report_templates.sql: one row per tender and contract type, none once a
-- report-set file has been imported.

INSERT INTO RAPOR (SABLON_ID, TEMIN_TURU, SOZLESME_TIPI, DATASET_LIST, ILGILI_FORM, RAPOR_TIPI,
                   RAPOR_NO, RAPOR_ADI, RAPOR_OPT, RAPOR, RAPOR_SIRA_NO, VERSIYON, SEC, YATAY_RAPOR)
SELECT 1, k.TEMIN_TURU, k.SOZLESME_TIPI, '1,2,38,29,12,24,26,27', 'FrmPuantajCetveli', 1, 'PUANTAJ_7', 'P07 Çöp Toplama Çizelgesi', NULL,
       convert_to($rtf${\rtf1\ansi\ansicpg1254\deff0{\fonttbl{\f0\fswiss\fcharset162 Arial;}}
\landscape\paperw16838\paperh11906\margl850\margr850\margt1134\margb1134\f0\fs20
\pard\qc\sa0 \b T.C.\b0 \par
\pard\qc\sa0 \b [[38.KURUM]]\b0 \par
\pard\qc\sa120\brdrb\brdrs\brdrw15\brsp40 \b [[29.BIRIM]]\b0 \par
\pard\qc\sa200 \fs28 \b P07 - \'c7\'d6P TOPLAMA \'c7\'ddZELGES\'dd\b0 \fs20 \par
\trowd\trgaph60\cellx3200\cellx9600
\pard\intbl \b \'dd\'fein Ad\'fd\b0\cell : [[1.ISIN_ADI]]\cell \row
\trowd\trgaph60\cellx3200\cellx9600
\pard\intbl \b Y\'fcklenici\b0\cell : [[1.YUKLENICI_UNVANI]]\cell \row
\trowd\trgaph60\cellx3200\cellx9600
\pard\intbl \b Hakedi\'fe No\b0\cell : [[2.HAKEDIS_NO]]\cell \row
\trowd\trgaph60\cellx3200\cellx9600
\pard\intbl \b Hakedi\'fe D\'f6nemi\b0\cell : [[2.BAS_TARIHI]] - [[2.BIT_TARIHI]]\cell \row
\trowd\trgaph60\cellx3200\cellx9600
\pard\intbl \b Kalem\b0\cell : [[24.POZSTR]]\cell \row
\pard\sa120\par
[[BAND 26]]\trowd\trgaph40\trleft0\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx500\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\clmgf\cellx1650\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\clmrg\cellx2300\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\clmgf\cellx3450\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\clmrg\cellx4100\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\clmgf\cellx5250\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\clmrg\cellx5900\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\clmgf\cellx7050\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\clmrg\cellx7700\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\clmgf\cellx8850\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\clmrg\cellx9500\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\clmgf\cellx10650\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\clmrg\cellx11300\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\clmgf\cellx12450\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\clmrg\cellx13100
\pard\intbl\fs16 \b \b0\cell \b [[26.G_1]]\b0\cell \b \b0\cell \b [[26.G_2]]\b0\cell \b \b0\cell \b [[26.G_3]]\b0\cell \b \b0\cell \b [[26.G_4]]\b0\cell \b \b0\cell \b [[26.G_5]]\b0\cell \b \b0\cell \b [[26.G_6]]\b0\cell \b \b0\cell \b [[26.G_7]]\b0\cell \b \b0\cell \row\pard\fs20
\trowd\trgaph40\trleft0\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx500\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx1650\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx2300\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx3450\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx4100\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx5250\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx5900\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx7050\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx7700\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx8850\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx9500\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx10650\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx11300\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx12450\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx13100
\pard\intbl\fs16 \b S\'fdra\b0\cell \b Plaka\b0\cell \b Ton\b0\cell \b Plaka\b0\cell \b Ton\b0\cell \b Plaka\b0\cell \b Ton\b0\cell \b Plaka\b0\cell \b Ton\b0\cell \b Plaka\b0\cell \b Ton\b0\cell \b Plaka\b0\cell \b Ton\b0\cell \b Plaka\b0\cell \b Ton\b0\cell \row\pard\fs20
\trowd\trgaph40\trleft0\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx500\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx1650\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx2300\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx3450\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx4100\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx5250\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx5900\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx7050\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx7700\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx8850\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx9500\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx10650\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx11300\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx12450\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx13100
\pard\intbl\fs16 [[ROW 27]][[27.SATIR_NO]]\cell [[27.B_1]]\cell \qr [[FNRound(27.G_1)]]\ql\cell [[27.B_2]]\cell \qr [[FNRound(27.G_2)]]\ql\cell [[27.B_3]]\cell \qr [[FNRound(27.G_3)]]\ql\cell [[27.B_4]]\cell \qr [[FNRound(27.G_4)]]\ql\cell [[27.B_5]]\cell \qr [[FNRound(27.G_5)]]\ql\cell [[27.B_6]]\cell \qr [[FNRound(27.G_6)]]\ql\cell [[27.B_7]]\cell \qr [[FNRound(27.G_7)]]\ql\cell \row\pard\fs20
\pard\sa120\par [[END 26]]
\pard\ql\sa60 \b Puantaj Toplam\b0 : [[FNRound(Puantaj7Toplam)]]\par
\pard\ql\sa60 \b Azami Miktar\'fd A\'fean Ton Toplam\'fd\b0 : [[FNRound(AzamiMiktar)]]\par
\pard\ql\sa60 \b Sonu\'e7\b0 : [[FNRound(Puantaj7Sonuc)]]\par
\pard\ql\sa200 \par
\trowd\trgaph60\trleft0\cellx3500\cellx7000\cellx10500\cellx14000
\pard\intbl\qc [[ROW 12]]\b [[12.GOREV1]]\b0\line [[12.AD_SOYAD1]]\line [[12.UNVAN1]]\cell \b [[12.GOREV2]]\b0\line [[12.AD_SOYAD2]]\line [[12.UNVAN2]]\cell \b [[12.GOREV3]]\b0\line [[12.AD_SOYAD3]]\line [[12.UNVAN3]]\cell \b [[12.GOREV4]]\b0\line [[12.AD_SOYAD4]]\line [[12.UNVAN4]]\cell \row\pard
\pard\ql\sa240 \par
\pard\qc\sa0 \b ONAY\b0 \par
\pard\qc\sa360 [[FNTarihSaat(2.BIT_TARIHI, "T")]]\par
\pard\qc\sa0 [[YETKILI1]]\par
\pard\qc\sa0 [[UNVAN_Y1]]\par
}$rtf$, 'UTF8'), 11, 1, 0, 1
FROM (VALUES (1, 1), (1, 2), (2, 1), (2, 2)) AS k (TEMIN_TURU, SOZLESME_TIPI)
WHERE NOT EXISTS (SELECT 1 FROM RAPOR r WHERE r.SABLON_ID = 1 AND r.RAPOR_NO = 'PUANTAJ_7'
                  AND r.TEMIN_TURU = k.TEMIN_TURU AND r.SOZLESME_TIPI = k.SOZLESME_TIPI)
  AND NOT EXISTS (SELECT 1 FROM ZVARGENEL WHERE DEGADI = 'JEVRAPVERSION');

INSERT INTO RAPOR (SABLON_ID, TEMIN_TURU, SOZLESME_TIPI, DATASET_LIST, ILGILI_FORM, RAPOR_TIPI,
                   RAPOR_NO, RAPOR_ADI, RAPOR_OPT, RAPOR, RAPOR_SIRA_NO, VERSIYON, SEC, YATAY_RAPOR)
SELECT 1, k.TEMIN_TURU, k.SOZLESME_TIPI, '1,2,38,29,12,23,24', 'FrmPuantajCetveli', 1, 'PUANTAJ_14', 'P14 Çöp Toplama Çizelgesi Detaylı', NULL,
       convert_to($rtf${\rtf1\ansi\ansicpg1254\deff0{\fonttbl{\f0\fswiss\fcharset162 Arial;}}
\landscape\paperw16838\paperh11906\margl850\margr850\margt1134\margb1134\f0\fs20
\pard\qc\sa0 \b T.C.\b0 \par
\pard\qc\sa0 \b [[38.KURUM]]\b0 \par
\pard\qc\sa120\brdrb\brdrs\brdrw15\brsp40 \b [[29.BIRIM]]\b0 \par
\pard\qc\sa200 \fs28 \b P14 - \'c7\'d6P TOPLAMA \'c7\'ddZELGES\'dd DETAYLI\b0 \fs20 \par
\trowd\trgaph60\cellx3200\cellx9600
\pard\intbl \b \'dd\'fein Ad\'fd\b0\cell : [[1.ISIN_ADI]]\cell \row
\trowd\trgaph60\cellx3200\cellx9600
\pard\intbl \b Y\'fcklenici\b0\cell : [[1.YUKLENICI_UNVANI]]\cell \row
\trowd\trgaph60\cellx3200\cellx9600
\pard\intbl \b Hakedi\'fe No\b0\cell : [[2.HAKEDIS_NO]]\cell \row
\trowd\trgaph60\cellx3200\cellx9600
\pard\intbl \b Hakedi\'fe D\'f6nemi\b0\cell : [[2.BAS_TARIHI]] - [[2.BIT_TARIHI]]\cell \row
\trowd\trgaph60\cellx3200\cellx9600
\pard\intbl \b Kalem\b0\cell : [[24.POZSTR]]\cell \row
\pard\sa120\par
\trowd\trgaph40\trleft0\trhdr\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx500\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx2000\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx3800\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx5700\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx7100\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx9000\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx10900\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx12800
\pard\intbl\fs16 \b S\'fdra\b0\cell \b Tarih\b0\cell \b Plaka\b0\cell \b \'ddrsaliye No\b0\cell \b Giri\'fe Saati\b0\cell \b Giri\'fe Tonaj\'fd\b0\cell \b \'c7\'fdk\'fd\'fe Tonaj\'fd\b0\cell \b Miktar\b0\cell \row\pard\fs20
\trowd\trgaph40\trleft0\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx500\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx2000\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx3800\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx5700\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx7100\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx9000\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx10900\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx12800
\pard\intbl\fs16 [[ROW 23]][[FNSiraNo(GSiraNo1)]]\cell [[FNTarihSaat(23.TARIH, "T")]]\cell [[23.PLAKA]]\cell [[23.IRSALIYE_NO]]\cell [[FNTarihSaat(23.GIRIS_SAATI, "S")]]\cell \qr [[FNRound(23.GIRIS_TONAJI)]]\cell \qr [[FNRound(23.CIKIS_TONAJI)]]\cell \qr [[FNRound(23.P14MIKTAR)]]\ql\cell \row\pard\fs20
\pard\ql\sa200 \par
\trowd\trgaph60\trleft0\cellx3500\cellx7000\cellx10500\cellx14000
\pard\intbl\qc [[ROW 12]]\b [[12.GOREV1]]\b0\line [[12.AD_SOYAD1]]\line [[12.UNVAN1]]\cell \b [[12.GOREV2]]\b0\line [[12.AD_SOYAD2]]\line [[12.UNVAN2]]\cell \b [[12.GOREV3]]\b0\line [[12.AD_SOYAD3]]\line [[12.UNVAN3]]\cell \b [[12.GOREV4]]\b0\line [[12.AD_SOYAD4]]\line [[12.UNVAN4]]\cell \row\pard
\pard\ql\sa240 \par
\pard\qc\sa0 \b ONAY\b0 \par
\pard\qc\sa360 [[FNTarihSaat(2.BIT_TARIHI, "T")]]\par
\pard\qc\sa0 [[YETKILI1]]\par
\pard\qc\sa0 [[UNVAN_Y1]]\par
}$rtf$, 'UTF8'), 12, 1, 0, 1
FROM (VALUES (1, 1), (1, 2), (2, 1), (2, 2)) AS k (TEMIN_TURU, SOZLESME_TIPI)
WHERE NOT EXISTS (SELECT 1 FROM RAPOR r WHERE r.SABLON_ID = 1 AND r.RAPOR_NO = 'PUANTAJ_14'
                  AND r.TEMIN_TURU = k.TEMIN_TURU AND r.SOZLESME_TIPI = k.SOZLESME_TIPI)
  AND NOT EXISTS (SELECT 1 FROM ZVARGENEL WHERE DEGADI = 'JEVRAPVERSION');

INSERT INTO RAPOR (SABLON_ID, TEMIN_TURU, SOZLESME_TIPI, DATASET_LIST, ILGILI_FORM, RAPOR_TIPI,
                   RAPOR_NO, RAPOR_ADI, RAPOR_OPT, RAPOR, RAPOR_SIRA_NO, VERSIYON, SEC, YATAY_RAPOR)
SELECT 1, k.TEMIN_TURU, k.SOZLESME_TIPI, '1,2,38,29,12,23,24', 'FrmPuantajCetveli', 1, 'PUANTAJ_16', 'P16 Basit Cadde, Sokak Süpürme ve Yıkama Puantaj Cetveli', NULL,
       convert_to($rtf${\rtf1\ansi\ansicpg1254\deff0{\fonttbl{\f0\fswiss\fcharset162 Arial;}}
\landscape\paperw16838\paperh11906\margl850\margr850\margt1134\margb1134\f0\fs20
\pard\qc\sa0 \b T.C.\b0 \par
\pard\qc\sa0 \b [[38.KURUM]]\b0 \par
\pard\qc\sa120\brdrb\brdrs\brdrw15\brsp40 \b [[29.BIRIM]]\b0 \par
\pard\qc\sa200 \fs28 \b P16 - BAS\'ddT CADDE, SOKAK S\'dcP\'dcRME VE YIKAMA PUANTAJ CETVEL\'dd\b0 \fs20 \par
\trowd\trgaph60\cellx3200\cellx9600
\pard\intbl \b \'dd\'fein Ad\'fd\b0\cell : [[1.ISIN_ADI]]\cell \row
\trowd\trgaph60\cellx3200\cellx9600
\pard\intbl \b Y\'fcklenici\b0\cell : [[1.YUKLENICI_UNVANI]]\cell \row
\trowd\trgaph60\cellx3200\cellx9600
\pard\intbl \b Hakedi\'fe No\b0\cell : [[2.HAKEDIS_NO]]\cell \row
\trowd\trgaph60\cellx3200\cellx9600
\pard\intbl \b Hakedi\'fe D\'f6nemi\b0\cell : [[2.BAS_TARIHI]] - [[2.BIT_TARIHI]]\cell \row
\trowd\trgaph60\cellx3200\cellx9600
\pard\intbl \b Kalem\b0\cell : [[24.POZSTR]]\cell \row
\pard\sa120\par
\trowd\trgaph40\trleft0\trhdr\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx500\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx5000\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx6700\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx8100\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx9800\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx11500\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx13500
\pard\intbl\fs16 \b S\'fdra\b0\cell \b A\'e7\'fdklama\b0\cell \b Miktar\b0\cell \b Katsay\'fd\b0\cell \b Alan\b0\cell \b S\'fcp\'fcrme Say\'fds\'fd\b0\cell \b Toplam\b0\cell \row\pard\fs20
\trowd\trgaph40\trleft0\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx500\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx5000\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx6700\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx8100\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx9800\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx11500\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx13500
\pard\intbl\fs16 [[ROW 23]][[FNSiraNo(GSiraNo1)]]\cell [[23.ACIKLAMA]]\cell \qr [[FNRound(23.MIKTAR)]]\cell \qr [[FNRound(23.KAT_SAYI)]]\cell \qr [[FNRound(23.ALAN)]]\cell \qr [[FNRound(23.SUPURME_SAYISI)]]\cell \qr [[FNRound(23.TOPLAM)]]\ql\cell \row\pard\fs20
\pard\ql\sa200 \par
\trowd\trgaph60\trleft0\cellx3500\cellx7000\cellx10500\cellx14000
\pard\intbl\qc [[ROW 12]]\b [[12.GOREV1]]\b0\line [[12.AD_SOYAD1]]\line [[12.UNVAN1]]\cell \b [[12.GOREV2]]\b0\line [[12.AD_SOYAD2]]\line [[12.UNVAN2]]\cell \b [[12.GOREV3]]\b0\line [[12.AD_SOYAD3]]\line [[12.UNVAN3]]\cell \b [[12.GOREV4]]\b0\line [[12.AD_SOYAD4]]\line [[12.UNVAN4]]\cell \row\pard
\pard\ql\sa240 \par
\pard\qc\sa0 \b ONAY\b0 \par
\pard\qc\sa360 [[FNTarihSaat(2.BIT_TARIHI, "T")]]\par
\pard\qc\sa0 [[YETKILI1]]\par
\pard\qc\sa0 [[UNVAN_Y1]]\par
}$rtf$, 'UTF8'), 13, 1, 0, 1
FROM (VALUES (1, 1), (1, 2), (2, 1), (2, 2)) AS k (TEMIN_TURU, SOZLESME_TIPI)
WHERE NOT EXISTS (SELECT 1 FROM RAPOR r WHERE r.SABLON_ID = 1 AND r.RAPOR_NO = 'PUANTAJ_16'
                  AND r.TEMIN_TURU = k.TEMIN_TURU AND r.SOZLESME_TIPI = k.SOZLESME_TIPI)
  AND NOT EXISTS (SELECT 1 FROM ZVARGENEL WHERE DEGADI = 'JEVRAPVERSION');
