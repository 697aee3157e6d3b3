-- The maker's template (set 1) of the fuel chart, in the syntax of
-- reports/TEMPLATES.md and under the rules of 99_report_templates.sql: one
-- row per tender and contract type, none once a report-set file has been
-- imported. The caption record (slot 28) heads the receipts (slot 25); the
-- litres per plate and fuel kind (slot 54) follow.

INSERT INTO RAPOR (SABLON_ID, TEMIN_TURU, SOZLESME_TIPI, DATASET_LIST, ILGILI_FORM, RAPOR_TIPI,
                   RAPOR_NO, RAPOR_ADI, RAPOR_OPT, RAPOR, RAPOR_SIRA_NO, VERSIYON, SEC, YATAY_RAPOR)
SELECT 1, k.TEMIN_TURU, k.SOZLESME_TIPI, '1,2,38,29,12,25,28,54', 'FrmPuantajCetveli', 1, 'PUANTAJ_10', 'P10 Akaryakıt Puantaj Cetveli', NULL,
       convert_to($rtf${\rtf1\ansi\ansicpg1254\deff0{\fonttbl{\f0\fswiss\fcharset162 Arial;}}
\landscape\paperw16838\paperh11906\margl850\margr850\margt1134\margb1134\f0\fs20
\pard\qc\sa0 \b T.C.\b0 \par
\pard\qc\sa0 \b [[38.KURUM]]\b0 \par
\pard\qc\sa120\brdrb\brdrs\brdrw15\brsp40 \b [[29.BIRIM]]\b0 \par
\pard\qc\sa200 \fs28 \b P10 - AKARYAKIT PUANTAJ CETVEL\'dd\b0 \fs20 \par
\trowd\trgaph60\cellx3200\cellx9600
\pard\intbl \b \'dd\'fein Ad\'fd\b0\cell : [[1.ISIN_ADI]]\cell \row
\trowd\trgaph60\cellx3200\cellx9600
\pard\intbl \b Y\'fcklenici\b0\cell : [[1.YUKLENICI_UNVANI]]\cell \row
\trowd\trgaph60\cellx3200\cellx9600
\pard\intbl \b Hakedi\'fe No\b0\cell : [[2.HAKEDIS_NO]]\cell \row
\trowd\trgaph60\cellx3200\cellx9600
\pard\intbl \b Hakedi\'fe D\'f6nemi\b0\cell : [[2.BAS_TARIHI]] - [[2.BIT_TARIHI]]\cell \row
\pard\sa120\par
\trowd\trgaph60\trleft0\trhdr\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx500\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx1800\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx3200\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx4600\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx5700\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx6800\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx7900\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx9000\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx10100\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx11200\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx12300\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx13400\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx14500
\pard\intbl\qc\fs16 [[ROW 28]]\b S\'fdra\b0\cell \b [[28.TARIH]]\b0\cell \b [[28.BELGE_NO]]\b0\cell \b [[28.PLAKA]]\b0\cell \b [[28.F_5]]\b0\cell \b [[28.F_6]]\b0\cell \b [[28.F_7]]\b0\cell \b [[28.F_8]]\b0\cell \b [[28.F_9]]\b0\cell \b [[28.F_10]]\b0\cell \b [[28.F_11]]\b0\cell \b [[28.F_12]]\b0\cell \b [[28.F_13]]\b0\cell \row\pard\fs20
\trowd\trgaph60\trleft0\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx500\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx1800\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx3200\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx4600\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx5700\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx6800\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx7900\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx9000\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx10100\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx11200\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx12300\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx13400\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx14500
\pard\intbl\qc\fs16 [[ROW 25]][[FNSiraNo(GSiraNo1)]]\cell [[25.TARIH]]\cell [[25.BELGE_NO]]\cell [[25.PLAKA]]\cell [[25.F_5]]\cell [[25.F_6]]\cell [[25.F_7]]\cell [[25.F_8]]\cell [[25.F_9]]\cell [[25.F_10]]\cell [[25.F_11]]\cell [[25.F_12]]\cell [[25.F_13]]\cell \row\pard\fs20
\pard\ql\sa120\par
\pard\ql\sa60 \b Plaka ve Akaryak\'fdt T\'fcr\'fc Toplamlar\'fd\b0 \par
\trowd\trgaph60\trleft0\trhdr\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx3000\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx7000\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx8600
\pard\intbl\fs16 \b Plaka\b0\cell \b Akaryak\'fdt T\'fcr\'fc\b0\cell \b Miktar\b0\cell \row\pard\fs20
\trowd\trgaph60\trleft0\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx3000\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx7000\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx8600
\pard\intbl\fs16 [[ROW 54]][[54.PLAKA]]\cell [[54.TANIMI]]\cell \qr [[FNRound2Bas(54.MIKTAR)]]\cell \row\pard\fs20
\pard\ql\sa200 \par
\trowd\trgaph60\trleft0\cellx3500\cellx7000\cellx10500\cellx14000
\pard\intbl\qc [[ROW 12]]\b [[12.GOREV1]]\b0\line [[12.AD_SOYAD1]]\line [[12.UNVAN1]]\cell \b [[12.GOREV2]]\b0\line [[12.AD_SOYAD2]]\line [[12.UNVAN2]]\cell \b [[12.GOREV3]]\b0\line [[12.AD_SOYAD3]]\line [[12.UNVAN3]]\cell \b [[12.GOREV4]]\b0\line [[12.AD_SOYAD4]]\line [[12.UNVAN4]]\cell \row\pard
\pard\ql\sa240 \par
\pard\qc\sa0 \b ONAY\b0 \par
\pard\qc\sa360 [[FNTarihSaat(2.BIT_TARIHI, "T")]]\par
\pard\qc\sa0 [[YETKILI1]]\par
\pard\qc\sa0 [[UNVAN_Y1]]\par
}$rtf$, 'UTF8'), 9, 1, 0, 1
FROM (VALUES (1, 1), (1, 2), (2, 1), (2, 2)) AS k (TEMIN_TURU, SOZLESME_TIPI)
WHERE NOT EXISTS (SELECT 1 FROM RAPOR r WHERE r.SABLON_ID = 1 AND r.RAPOR_NO = 'PUANTAJ_10'
                  AND r.TEMIN_TURU = k.TEMIN_TURU AND r.SOZLESME_TIPI = k.SOZLESME_TIPI)
  AND NOT EXISTS (SELECT 1 FROM ZVARGENEL WHERE DEGADI = 'JEVRAPVERSION');
