-- The maker's templates (set 1) of the plain quantity take-off and the
-- passage fees, in the syntax of reports/TEMPLATES.md and under the rules of
-- 99_report_templates.sql: one row per tender and contract type, none once a
-- report-set file has been imported.

INSERT INTO RAPOR (SABLON_ID, TEMIN_TURU, SOZLESME_TIPI, DATASET_LIST, ILGILI_FORM, RAPOR_TIPI,
                   RAPOR_NO, RAPOR_ADI, RAPOR_OPT, RAPOR, RAPOR_SIRA_NO, VERSIYON, SEC, YATAY_RAPOR)
SELECT 1, k.TEMIN_TURU, k.SOZLESME_TIPI, '1,2,38,29,12,23,24', 'FrmPuantajCetveli', 1, 'PUANTAJ_17', 'P17 Düz Metraj', NULL,
       convert_to($rtf${\rtf1\ansi\ansicpg1254\deff0{\fonttbl{\f0\fswiss\fcharset162 Arial;}}
\landscape\paperw16838\paperh11906\margl850\margr850\margt1134\margb1134\f0\fs20
\pard\qc\sa0 \b T.C.\b0 \par
\pard\qc\sa0 \b [[38.KURUM]]\b0 \par
\pard\qc\sa120\brdrb\brdrs\brdrw15\brsp40 \b [[29.BIRIM]]\b0 \par
\pard\qc\sa200 \fs28 \b P17 - D\'dcZ METRAJ\b0 \fs20 \par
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
\trowd\trgaph40\trleft0\trhdr\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx500\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx5500\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx7000\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx8500\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx10000\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx11500\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx13500
\pard\intbl\fs16 \b S\'fdra\b0\cell \b A\'e7\'fdklama\b0\cell \b Adet\b0\cell \b En\b0\cell \b Boy\b0\cell \b Y\'fckseklik\b0\cell \b Toplam\b0\cell \row\pard\fs20
\trowd\trgaph40\trleft0\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx500\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx5500\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx7000\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx8500\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx10000\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx11500\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx13500
\pard\intbl\fs16 [[ROW 23]][[FNSiraNo(GSiraNo1)]]\cell [[23.ACIKLAMA]]\cell [[23.ADET]]\cell [[23.EN]]\cell [[23.BOY]]\cell [[23.YUKSEKLIK]]\cell \qr [[FNRound(23.AZI_)]]\ql\cell \row\pard\fs20
\pard\ql\sa200 \par
\trowd\trgaph60\trleft0\cellx3500\cellx7000\cellx10500\cellx14000
\pard\intbl\qc [[ROW 12]]\b [[12.GOREV1]]\b0\line [[12.AD_SOYAD1]]\line [[12.UNVAN1]]\cell \b [[12.GOREV2]]\b0\line [[12.AD_SOYAD2]]\line [[12.UNVAN2]]\cell \b [[12.GOREV3]]\b0\line [[12.AD_SOYAD3]]\line [[12.UNVAN3]]\cell \b [[12.GOREV4]]\b0\line [[12.AD_SOYAD4]]\line [[12.UNVAN4]]\cell \row\pard
\pard\ql\sa240 \par
\pard\qc\sa0 \b ONAY\b0 \par
\pard\qc\sa360 [[FNTarihSaat(2.BIT_TARIHI, "T")]]\par
\pard\qc\sa0 [[YETKILI1]]\par
\pard\qc\sa0 [[UNVAN_Y1]]\par
}$rtf$, 'UTF8'), 14, 1, 0, 1
FROM (VALUES (1, 1), (1, 2), (2, 1), (2, 2)) AS k (TEMIN_TURU, SOZLESME_TIPI)
WHERE NOT EXISTS (SELECT 1 FROM RAPOR r WHERE r.SABLON_ID = 1 AND r.RAPOR_NO = 'PUANTAJ_17'
                  AND r.TEMIN_TURU = k.TEMIN_TURU AND r.SOZLESME_TIPI = k.SOZLESME_TIPI)
  AND NOT EXISTS (SELECT 1 FROM ZVARGENEL WHERE DEGADI = 'JEVRAPVERSION');

INSERT INTO RAPOR (SABLON_ID, TEMIN_TURU, SOZLESME_TIPI, DATASET_LIST, ILGILI_FORM, RAPOR_TIPI,
                   RAPOR_NO, RAPOR_ADI, RAPOR_OPT, RAPOR, RAPOR_SIRA_NO, VERSIYON, SEC, YATAY_RAPOR)
SELECT 1, k.TEMIN_TURU, k.SOZLESME_TIPI, '1,2,38,29,12,23,24', 'FrmPuantajCetveli', 1, 'PUANTAJ_18', 'P18 OGS, HGS, Köprü Geçiş, Feribot vb. Geçiş Ücreti', NULL,
       convert_to($rtf${\rtf1\ansi\ansicpg1254\deff0{\fonttbl{\f0\fswiss\fcharset162 Arial;}}
\landscape\paperw16838\paperh11906\margl850\margr850\margt1134\margb1134\f0\fs20
\pard\qc\sa0 \b T.C.\b0 \par
\pard\qc\sa0 \b [[38.KURUM]]\b0 \par
\pard\qc\sa120\brdrb\brdrs\brdrw15\brsp40 \b [[29.BIRIM]]\b0 \par
\pard\qc\sa200 \fs28 \b P18 - OGS, HGS, K\'d6PR\'dc GE\'c7\'dd\'de, FER\'ddBOT VB. GE\'c7\'dd\'de \'dcCRET\'dd\b0 \fs20 \par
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
\trowd\trgaph40\trleft0\trhdr\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx500\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx2500\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx5000\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx11000\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx13500
\pard\intbl\fs16 \b S\'fdra\b0\cell \b Tarih\b0\cell \b Belge No\b0\cell \b A\'e7\'fdklama\b0\cell \b Miktar\b0\cell \row\pard\fs20
\trowd\trgaph40\trleft0\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx500\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx2500\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx5000\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx11000\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx13500
\pard\intbl\fs16 [[ROW 23]][[FNSiraNo(GSiraNo1)]]\cell [[FNTarihSaat(23.TARIH, "T")]]\cell [[23.BELGE_NO]]\cell [[23.ACIKLAMA]]\cell \qr [[FNRound(23.MIKTAR)]]\ql\cell \row\pard\fs20
\pard\ql\sa200 \par
\trowd\trgaph60\trleft0\cellx3500\cellx7000\cellx10500\cellx14000
\pard\intbl\qc [[ROW 12]]\b [[12.GOREV1]]\b0\line [[12.AD_SOYAD1]]\line [[12.UNVAN1]]\cell \b [[12.GOREV2]]\b0\line [[12.AD_SOYAD2]]\line [[12.UNVAN2]]\cell \b [[12.GOREV3]]\b0\line [[12.AD_SOYAD3]]\line [[12.UNVAN3]]\cell \b [[12.GOREV4]]\b0\line [[12.AD_SOYAD4]]\line [[12.UNVAN4]]\cell \row\pard
\pard\ql\sa240 \par
\pard\qc\sa0 \b ONAY\b0 \par
\pard\qc\sa360 [[FNTarihSaat(2.BIT_TARIHI, "T")]]\par
\pard\qc\sa0 [[YETKILI1]]\par
\pard\qc\sa0 [[UNVAN_Y1]]\par
}$rtf$, 'UTF8'), 15, 1, 0, 1
FROM (VALUES (1, 1), (1, 2), (2, 1), (2, 2)) AS k (TEMIN_TURU, SOZLESME_TIPI)
WHERE NOT EXISTS (SELECT 1 FROM RAPOR r WHERE r.SABLON_ID = 1 AND r.RAPOR_NO = 'PUANTAJ_18'
                  AND r.TEMIN_TURU = k.TEMIN_TURU AND r.SOZLESME_TIPI = k.SOZLESME_TIPI)
  AND NOT EXISTS (SELECT 1 FROM ZVARGENEL WHERE DEGADI = 'JEVRAPVERSION');
