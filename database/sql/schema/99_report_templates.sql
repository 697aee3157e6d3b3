-- The maker's templates (set 1) of the print actions: plain A4 documents
-- with letterhead and signatures, written in the template syntax of
-- reports/TEMPLATES.md. A row is added for each tender type and contract
-- type the report lists by, unless the set has it already. Once a report-set
-- file has been imported (JEVRAPVERSION recorded) the file's set is the
-- maker's set and nothing is added to it here.

INSERT INTO RAPOR (SABLON_ID, TEMIN_TURU, SOZLESME_TIPI, DATASET_LIST, ILGILI_FORM, RAPOR_TIPI,
                   RAPOR_NO, RAPOR_ADI, RAPOR_OPT, RAPOR, RAPOR_SIRA_NO, VERSIYON, SEC, YATAY_RAPOR)
SELECT 1, k.TEMIN_TURU, k.SOZLESME_TIPI, '1,2,38,29,12,5', 'FrmDosyaSozlesmePozlari', 1, 'Sozlesme_Kalemleri_Listesi', 'Sözleşme Kalemleri Listesi', NULL,
       convert_to($rtf${\rtf1\ansi\ansicpg1254\deff0{\fonttbl{\f0\fswiss\fcharset162 Arial;}}
\paperw11906\paperh16838\margl1134\margr1134\margt1134\margb1134\f0\fs20
\pard\qc\sa0 \b T.C.\b0 \par
\pard\qc\sa0 \b [[38.KURUM]]\b0 \par
\pard\qc\sa120\brdrb\brdrs\brdrw15\brsp40 \b [[29.BIRIM]]\b0 \par
\pard\qc\sa200 \fs28 \b S\'d6ZLE\'deME KALEMLER\'dd L\'ddSTES\'dd\b0 \fs20 \par
\trowd\trgaph60\cellx3200\cellx9600
\pard\intbl \b \'dd\'fein Ad\'fd\b0\cell : [[1.ISIN_ADI]]\cell \row
\trowd\trgaph60\cellx3200\cellx9600
\pard\intbl \b Dosya No\b0\cell : [[1.DOSYA_NO]]\cell \row
\trowd\trgaph60\cellx3200\cellx9600
\pard\intbl \b Y\'fcklenici\b0\cell : [[1.YUKLENICI_UNVANI]]\cell \row
\trowd\trgaph60\cellx3200\cellx9600
\pard\intbl \b S\'f6zle\'feme Tarihi\b0\cell : [[1.SOZLESME_TARIHI]]\cell \row
\trowd\trgaph60\cellx3200\cellx9600
\pard\intbl \b S\'f6zle\'feme Bedeli\b0\cell : [[FNRoundFinancial(1.SOZLESME_BEDELI)]]\cell \row
\pard\sa120\par
\trowd\trgaph60\trleft0\trhdr\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx600\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx2000\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx6000\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx7000\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx8200\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx9600
\pard\intbl\fs20 \b S\'fdra\b0\cell \b Kodu\b0\cell \b Tan\'fdm\'fd\b0\cell \b Birimi\b0\cell \b Miktar\'fd\b0\cell \b Birim Fiyat\'fd\b0\cell \row\pard\fs20
\trowd\trgaph60\trleft0\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx600\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx2000\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx6000\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx7000\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx8200\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx9600
\pard\intbl\fs20 [[ROW 5]][[FNSiraNo(GSiraNo1)]]\cell [[5.KODU]]\cell [[5.TANIMI]]\cell [[5.BIRIM]]\cell [[FNRound(5.MIKTAR)]]\cell [[FNRoundBF2(5.BIRIM_FIYATI)]]\cell \row\pard\fs20
\pard\ql\sa120 Kalem say\'fds\'fd: [[FNKayitSay(5.KODU)]]\par
\pard\ql\sa200 \par
\trowd\trgaph60\trleft0\cellx2400\cellx4800\cellx7200\cellx9600
\pard\intbl\qc [[ROW 12]]\b [[12.GOREV1]]\b0\line [[12.AD_SOYAD1]]\line [[12.UNVAN1]]\cell \b [[12.GOREV2]]\b0\line [[12.AD_SOYAD2]]\line [[12.UNVAN2]]\cell \b [[12.GOREV3]]\b0\line [[12.AD_SOYAD3]]\line [[12.UNVAN3]]\cell \b [[12.GOREV4]]\b0\line [[12.AD_SOYAD4]]\line [[12.UNVAN4]]\cell \row\pard
\pard\ql\sa240 \par
\pard\qc\sa0 \b ONAY\b0 \par
\pard\qc\sa360 [[FNTarihSaat(2.BIT_TARIHI, "T")]]\par
\pard\qc\sa0 [[YETKILI1]]\par
\pard\qc\sa0 [[UNVAN_Y1]]\par
}$rtf$, 'UTF8'), 1, 1, 0, 0
FROM (VALUES (1, 1), (1, 2), (2, 1), (2, 2)) AS k (TEMIN_TURU, SOZLESME_TIPI)
WHERE NOT EXISTS (SELECT 1 FROM RAPOR r WHERE r.SABLON_ID = 1 AND r.RAPOR_NO = 'Sozlesme_Kalemleri_Listesi'
                  AND r.TEMIN_TURU = k.TEMIN_TURU AND r.SOZLESME_TIPI = k.SOZLESME_TIPI)
  AND NOT EXISTS (SELECT 1 FROM ZVARGENEL WHERE DEGADI = 'JEVRAPVERSION');

INSERT INTO RAPOR (SABLON_ID, TEMIN_TURU, SOZLESME_TIPI, DATASET_LIST, ILGILI_FORM, RAPOR_TIPI,
                   RAPOR_NO, RAPOR_ADI, RAPOR_OPT, RAPOR, RAPOR_SIRA_NO, VERSIYON, SEC, YATAY_RAPOR)
SELECT 1, k.TEMIN_TURU, k.SOZLESME_TIPI, '1,2,38,29', 'FrmHakedisKaydi', 1, 'Hakedis_Talebi', 'Hakediş Talep Dilekçesi', NULL,
       convert_to($rtf${\rtf1\ansi\ansicpg1254\deff0{\fonttbl{\f0\fswiss\fcharset162 Arial;}}
\paperw11906\paperh16838\margl1134\margr1134\margt1134\margb1134\f0\fs20
\pard\qc\sa0 \b [[38.KURUM]]\b0 \par
\pard\qc\sa0 \b [[29.BIRIM]]\b0 \par
\pard\qc\sa360 Ba\'fekanl\'fd\'f0\'fdna / M\'fcd\'fcrl\'fc\'f0\'fcne\par
\pard\ql\sa240 Konu : [[2.HAKEDIS_NO]] Nolu Hakedi\'fe Talebi\par
\pard\qj\sa480 \'dddareniz ile aram\'fdzda imzalanan [[1.SOZLESME_TARIHI]] tarihli s\'f6zle\'feme kapsam\'fdnda y\'fcr\'fct\'fclen "[[1.ISIN_ADI]]" i\'feine ait, [[2.BAS_TARIHI]] - [[2.BIT_TARIHI]] d\'f6nemini kapsayan [[2.HAKEDIS_NO]] nolu hakedi\'fein d\'fczenlenerek \'f6demesinin yap\'fdlmas\'fd hususunda gere\'f0ini bilgilerinize arz ederim.\par
\pard\ql\sa480 Hakedi\'fe Tutar\'fd : [[FNRoundFinancial(2.HAKEDIS_TUTARI)]]\par
\pard\qr\sa0 [[FNTarihSaat(2.BIT_TARIHI, "T")]]\par
\pard\qr\sa0 \b Y\'fcklenici\b0 \par
\pard\qr\sa0 [[1.YUKLENICI_UNVANI]]\par
\pard\qr\sa0 [[1.YUKLENICI_YETKILI]]\par
\pard\qr\sa240 \'ddmza / Ka\'fee\par
}$rtf$, 'UTF8'), 2, 1, 0, 0
FROM (VALUES (3, 1)) AS k (TEMIN_TURU, SOZLESME_TIPI)
WHERE NOT EXISTS (SELECT 1 FROM RAPOR r WHERE r.SABLON_ID = 1 AND r.RAPOR_NO = 'Hakedis_Talebi'
                  AND r.TEMIN_TURU = k.TEMIN_TURU AND r.SOZLESME_TIPI = k.SOZLESME_TIPI)
  AND NOT EXISTS (SELECT 1 FROM ZVARGENEL WHERE DEGADI = 'JEVRAPVERSION');

INSERT INTO RAPOR (SABLON_ID, TEMIN_TURU, SOZLESME_TIPI, DATASET_LIST, ILGILI_FORM, RAPOR_TIPI,
                   RAPOR_NO, RAPOR_ADI, RAPOR_OPT, RAPOR, RAPOR_SIRA_NO, VERSIYON, SEC, YATAY_RAPOR)
SELECT 1, k.TEMIN_TURU, k.SOZLESME_TIPI, '1,2,38,29,12,6', 'FrmYesilDefter', 1, 'Yesil_Defter', 'Yeşil Defter', NULL,
       convert_to($rtf${\rtf1\ansi\ansicpg1254\deff0{\fonttbl{\f0\fswiss\fcharset162 Arial;}}
\paperw11906\paperh16838\margl1134\margr1134\margt1134\margb1134\f0\fs20
\pard\qc\sa0 \b T.C.\b0 \par
\pard\qc\sa0 \b [[38.KURUM]]\b0 \par
\pard\qc\sa120\brdrb\brdrs\brdrw15\brsp40 \b [[29.BIRIM]]\b0 \par
\pard\qc\sa200 \fs28 \b YE\'de\'ddL DEFTER (METRAJ CETVEL\'dd)\b0 \fs20 \par
\trowd\trgaph60\cellx3200\cellx9600
\pard\intbl \b \'dd\'fein Ad\'fd\b0\cell : [[1.ISIN_ADI]]\cell \row
\trowd\trgaph60\cellx3200\cellx9600
\pard\intbl \b Y\'fcklenici\b0\cell : [[1.YUKLENICI_UNVANI]]\cell \row
\trowd\trgaph60\cellx3200\cellx9600
\pard\intbl \b Hakedi\'fe No\b0\cell : [[2.HAKEDIS_NO]]\cell \row
\trowd\trgaph60\cellx3200\cellx9600
\pard\intbl \b Hakedi\'fe D\'f6nemi\b0\cell : [[2.BAS_TARIHI]] - [[2.BIT_TARIHI]]\cell \row
\pard\sa120\par
\trowd\trgaph60\trleft0\trhdr\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx600\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx1800\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx5000\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx5900\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx7200\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx8500\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx9800
\pard\intbl\fs20 \b S\'fdra\b0\cell \b Kodu\b0\cell \b Tan\'fdm\'fd\b0\cell \b Birimi\b0\cell \b \'d6nceki Miktar\b0\cell \b Bu Hakedi\'fe\b0\cell \b Toplam Miktar\b0\cell \row\pard\fs20
\trowd\trgaph60\trleft0\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx600\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx1800\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx5000\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx5900\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx7200\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx8500\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx9800
\pard\intbl\fs20 [[ROW 6]][[FNSiraNo(GSiraNo1)]]\cell [[6.KODU]]\cell [[6.TANIMI]]\cell [[6.BIRIM]]\cell [[FNRound(6.ONCEKI_MIKTAR)]]\cell [[FNRound(6.MIKTAR)]]\cell [[FNRound(6.TOPLAM_MIKTAR)]]\cell \row\pard\fs20
\pard\ql\sa200 \par
\trowd\trgaph60\trleft0\cellx2400\cellx4800\cellx7200\cellx9600
\pard\intbl\qc [[ROW 12]]\b [[12.GOREV1]]\b0\line [[12.AD_SOYAD1]]\line [[12.UNVAN1]]\cell \b [[12.GOREV2]]\b0\line [[12.AD_SOYAD2]]\line [[12.UNVAN2]]\cell \b [[12.GOREV3]]\b0\line [[12.AD_SOYAD3]]\line [[12.UNVAN3]]\cell \b [[12.GOREV4]]\b0\line [[12.AD_SOYAD4]]\line [[12.UNVAN4]]\cell \row\pard
\pard\ql\sa240 \par
\pard\qc\sa0 \b ONAY\b0 \par
\pard\qc\sa360 [[FNTarihSaat(2.BIT_TARIHI, "T")]]\par
\pard\qc\sa0 [[YETKILI1]]\par
\pard\qc\sa0 [[UNVAN_Y1]]\par
}$rtf$, 'UTF8'), 3, 1, 0, 0
FROM (VALUES (1, 1), (1, 2), (2, 1), (2, 2)) AS k (TEMIN_TURU, SOZLESME_TIPI)
WHERE NOT EXISTS (SELECT 1 FROM RAPOR r WHERE r.SABLON_ID = 1 AND r.RAPOR_NO = 'Yesil_Defter'
                  AND r.TEMIN_TURU = k.TEMIN_TURU AND r.SOZLESME_TIPI = k.SOZLESME_TIPI)
  AND NOT EXISTS (SELECT 1 FROM ZVARGENEL WHERE DEGADI = 'JEVRAPVERSION');

INSERT INTO RAPOR (SABLON_ID, TEMIN_TURU, SOZLESME_TIPI, DATASET_LIST, ILGILI_FORM, RAPOR_TIPI,
                   RAPOR_NO, RAPOR_ADI, RAPOR_OPT, RAPOR, RAPOR_SIRA_NO, VERSIYON, SEC, YATAY_RAPOR)
SELECT 1, k.TEMIN_TURU, k.SOZLESME_TIPI, '1,2,38,29,12,9', 'FrmYapilanIslerListesi', 1, 'YapilanIslerListesi', 'Yapılan İşler Listesi', NULL,
       convert_to($rtf${\rtf1\ansi\ansicpg1254\deff0{\fonttbl{\f0\fswiss\fcharset162 Arial;}}
\paperw11906\paperh16838\margl1134\margr1134\margt1134\margb1134\f0\fs20
\pard\qc\sa0 \b T.C.\b0 \par
\pard\qc\sa0 \b [[38.KURUM]]\b0 \par
\pard\qc\sa120\brdrb\brdrs\brdrw15\brsp40 \b [[29.BIRIM]]\b0 \par
\pard\qc\sa200 \fs28 \b YAPILAN \'dd\'deLER L\'ddSTES\'dd\b0 \fs20 \par
\trowd\trgaph60\cellx3200\cellx9600
\pard\intbl \b \'dd\'fein Ad\'fd\b0\cell : [[1.ISIN_ADI]]\cell \row
\trowd\trgaph60\cellx3200\cellx9600
\pard\intbl \b Y\'fcklenici\b0\cell : [[1.YUKLENICI_UNVANI]]\cell \row
\trowd\trgaph60\cellx3200\cellx9600
\pard\intbl \b Hakedi\'fe No\b0\cell : [[2.HAKEDIS_NO]]\cell \row
\trowd\trgaph60\cellx3200\cellx9600
\pard\intbl \b Hakedi\'fe D\'f6nemi\b0\cell : [[2.BAS_TARIHI]] - [[2.BIT_TARIHI]]\cell \row
\pard\sa120\par
\trowd\trgaph60\trleft0\trhdr\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx600\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx1800\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx4900\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx5800\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx7200\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx8600\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx10000
\pard\intbl\fs20 \b S\'fdra\b0\cell \b Kodu\b0\cell \b Tan\'fdm\'fd\b0\cell \b Birimi\b0\cell \b \'d6nceki Tutar\b0\cell \b Bu Hakedi\'fe Tutar\'fd\b0\cell \b Toplam Tutar\b0\cell \row\pard\fs20
\trowd\trgaph60\trleft0\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx600\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx1800\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx4900\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx5800\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx7200\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx8600\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx10000
\pard\intbl\fs20 [[ROW 9]][[FNSiraNo(GSiraNo1)]]\cell [[9.KODU]]\cell [[9.TANIMI]]\cell [[9.BIRIM]]\cell [[FNRoundFinancial2(9.ONCEKI_TUTAR)]]\cell [[FNRoundFinancial2(9.TUTAR)]]\cell [[FNRoundFinancial2(9.TOPLAM_TUTAR)]]\cell \row\pard\fs20
\pard\ql\sa120 \par
\trowd\trgaph60\cellx3600\cellx9600
\pard\intbl \b Bu Hakedi\'fe Tutar\'fd Toplam\'fd\b0\cell : [[FNRoundFinancial(Rap_BuHakToplam)]]\cell \row
\trowd\trgaph60\cellx3600\cellx9600
\pard\intbl \b Yaz\'fdyla\b0\cell : [[FNCurrYaziyla(Rap_BuHakToplam)]]\cell \row
\pard\sa120\par
\pard\ql\sa0 \b [[YI_KalanSozlesmeBedeli]]\b0 \par
\pard\ql\sa120 [[YI_KalanSozlesmeBedeliEk]]\par
\pard\ql\sa200 \par
\trowd\trgaph60\trleft0\cellx2400\cellx4800\cellx7200\cellx9600
\pard\intbl\qc [[ROW 12]]\b [[12.GOREV1]]\b0\line [[12.AD_SOYAD1]]\line [[12.UNVAN1]]\cell \b [[12.GOREV2]]\b0\line [[12.AD_SOYAD2]]\line [[12.UNVAN2]]\cell \b [[12.GOREV3]]\b0\line [[12.AD_SOYAD3]]\line [[12.UNVAN3]]\cell \b [[12.GOREV4]]\b0\line [[12.AD_SOYAD4]]\line [[12.UNVAN4]]\cell \row\pard
\pard\ql\sa240 \par
\pard\qc\sa0 \b ONAY\b0 \par
\pard\qc\sa360 [[FNTarihSaat(2.BIT_TARIHI, "T")]]\par
\pard\qc\sa0 [[YETKILI1]]\par
\pard\qc\sa0 [[UNVAN_Y1]]\par
}$rtf$, 'UTF8'), 4, 1, 0, 0
FROM (VALUES (1, 1), (1, 2), (2, 1), (2, 2)) AS k (TEMIN_TURU, SOZLESME_TIPI)
WHERE NOT EXISTS (SELECT 1 FROM RAPOR r WHERE r.SABLON_ID = 1 AND r.RAPOR_NO = 'YapilanIslerListesi'
                  AND r.TEMIN_TURU = k.TEMIN_TURU AND r.SOZLESME_TIPI = k.SOZLESME_TIPI)
  AND NOT EXISTS (SELECT 1 FROM ZVARGENEL WHERE DEGADI = 'JEVRAPVERSION');

INSERT INTO RAPOR (SABLON_ID, TEMIN_TURU, SOZLESME_TIPI, DATASET_LIST, ILGILI_FORM, RAPOR_TIPI,
                   RAPOR_NO, RAPOR_ADI, RAPOR_OPT, RAPOR, RAPOR_SIRA_NO, VERSIYON, SEC, YATAY_RAPOR)
SELECT 1, k.TEMIN_TURU, k.SOZLESME_TIPI, '1,2,38,29,12,23', 'FrmPuantajCetveli', 1, 'PUANTAJ_3', 'P03 Araç Kiralama Puantaj Cetveli', '.P03N.',
       convert_to($rtf${\rtf1\ansi\ansicpg1254\deff0{\fonttbl{\f0\fswiss\fcharset162 Arial;}}
\landscape\paperw16838\paperh11906\margl1134\margr1134\margt1134\margb1134\f0\fs20
\pard\qc\sa0 \b T.C.\b0 \par
\pard\qc\sa0 \b [[38.KURUM]]\b0 \par
\pard\qc\sa120\brdrb\brdrs\brdrw15\brsp40 \b [[29.BIRIM]]\b0 \par
\pard\qc\sa200 \fs28 \b P03 - ARA\'c7 K\'ddRALAMA PUANTAJ CETVEL\'dd\b0 \fs20 \par
\trowd\trgaph60\cellx3200\cellx9600
\pard\intbl \b \'dd\'fein Ad\'fd\b0\cell : [[1.ISIN_ADI]]\cell \row
\trowd\trgaph60\cellx3200\cellx9600
\pard\intbl \b Y\'fcklenici\b0\cell : [[1.YUKLENICI_UNVANI]]\cell \row
\trowd\trgaph60\cellx3200\cellx9600
\pard\intbl \b Hakedi\'fe No\b0\cell : [[2.HAKEDIS_NO]]\cell \row
\trowd\trgaph60\cellx3200\cellx9600
\pard\intbl \b Hakedi\'fe D\'f6nemi\b0\cell : [[2.BAS_TARIHI]] - [[2.BIT_TARIHI]]\cell \row
\pard\sa120\par
\trowd\trgaph60\trleft0\trhdr\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx450\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx1700\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx2080\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx2460\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx2840\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx3220\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx3600\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx3980\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx4360\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx4740\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx5120\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx5500\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx5880\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx6260\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx6640\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx7020\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx7400\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx7780\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx8160\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx8540\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx8920\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx9300\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx9680\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx10060\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx10440\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx10820\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx11200\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx11580\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx11960\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx12340\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx12720\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx13100\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx13480\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx14280
\pard\intbl\fs12 \b S\'fdra\b0\cell \b Plaka\b0\cell \b 1\b0\cell \b 2\b0\cell \b 3\b0\cell \b 4\b0\cell \b 5\b0\cell \b 6\b0\cell \b 7\b0\cell \b 8\b0\cell \b 9\b0\cell \b 10\b0\cell \b 11\b0\cell \b 12\b0\cell \b 13\b0\cell \b 14\b0\cell \b 15\b0\cell \b 16\b0\cell \b 17\b0\cell \b 18\b0\cell \b 19\b0\cell \b 20\b0\cell \b 21\b0\cell \b 22\b0\cell \b 23\b0\cell \b 24\b0\cell \b 25\b0\cell \b 26\b0\cell \b 27\b0\cell \b 28\b0\cell \b 29\b0\cell \b 30\b0\cell \b 31\b0\cell \b Toplam\b0\cell \row\pard\fs20
\trowd\trgaph60\trleft0\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx450\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx1700\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx2080\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx2460\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx2840\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx3220\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx3600\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx3980\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx4360\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx4740\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx5120\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx5500\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx5880\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx6260\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx6640\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx7020\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx7400\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx7780\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx8160\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx8540\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx8920\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx9300\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx9680\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx10060\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx10440\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx10820\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx11200\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx11580\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx11960\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx12340\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx12720\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx13100\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx13480\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx14280
\pard\intbl\fs12 [[ROW 23]][[FNSiraNo(GSiraNo1)]]\cell [[23.PLAKA]]\cell [[FNNumber(23.G_1)]]\cell [[FNNumber(23.G_2)]]\cell [[FNNumber(23.G_3)]]\cell [[FNNumber(23.G_4)]]\cell [[FNNumber(23.G_5)]]\cell [[FNNumber(23.G_6)]]\cell [[FNNumber(23.G_7)]]\cell [[FNNumber(23.G_8)]]\cell [[FNNumber(23.G_9)]]\cell [[FNNumber(23.G_10)]]\cell [[FNNumber(23.G_11)]]\cell [[FNNumber(23.G_12)]]\cell [[FNNumber(23.G_13)]]\cell [[FNNumber(23.G_14)]]\cell [[FNNumber(23.G_15)]]\cell [[FNNumber(23.G_16)]]\cell [[FNNumber(23.G_17)]]\cell [[FNNumber(23.G_18)]]\cell [[FNNumber(23.G_19)]]\cell [[FNNumber(23.G_20)]]\cell [[FNNumber(23.G_21)]]\cell [[FNNumber(23.G_22)]]\cell [[FNNumber(23.G_23)]]\cell [[FNNumber(23.G_24)]]\cell [[FNNumber(23.G_25)]]\cell [[FNNumber(23.G_26)]]\cell [[FNNumber(23.G_27)]]\cell [[FNNumber(23.G_28)]]\cell [[FNNumber(23.G_29)]]\cell [[FNNumber(23.G_30)]]\cell [[FNNumber(23.G_31)]]\cell [[FNNumber(23.TOPLAM)]]\cell \row\pard\fs20
\pard\ql\sa60 D\'f6nem ba\'fe\'fd: [[FNPuantajTarih(23.G_1)]]\par
\pard\ql\sa200 \par
\trowd\trgaph60\trleft0\cellx3500\cellx7000\cellx10500\cellx14000
\pard\intbl\qc [[ROW 12]]\b [[12.GOREV1]]\b0\line [[12.AD_SOYAD1]]\line [[12.UNVAN1]]\cell \b [[12.GOREV2]]\b0\line [[12.AD_SOYAD2]]\line [[12.UNVAN2]]\cell \b [[12.GOREV3]]\b0\line [[12.AD_SOYAD3]]\line [[12.UNVAN3]]\cell \b [[12.GOREV4]]\b0\line [[12.AD_SOYAD4]]\line [[12.UNVAN4]]\cell \row\pard
\pard\ql\sa240 \par
\pard\qc\sa0 \b ONAY\b0 \par
\pard\qc\sa360 [[FNTarihSaat(2.BIT_TARIHI, "T")]]\par
\pard\qc\sa0 [[YETKILI1]]\par
\pard\qc\sa0 [[UNVAN_Y1]]\par
}$rtf$, 'UTF8'), 5, 1, 0, 1
FROM (VALUES (1, 1), (1, 2), (2, 1), (2, 2)) AS k (TEMIN_TURU, SOZLESME_TIPI)
WHERE NOT EXISTS (SELECT 1 FROM RAPOR r WHERE r.SABLON_ID = 1 AND r.RAPOR_NO = 'PUANTAJ_3'
                  AND r.TEMIN_TURU = k.TEMIN_TURU AND r.SOZLESME_TIPI = k.SOZLESME_TIPI)
  AND NOT EXISTS (SELECT 1 FROM ZVARGENEL WHERE DEGADI = 'JEVRAPVERSION');

INSERT INTO RAPOR (SABLON_ID, TEMIN_TURU, SOZLESME_TIPI, DATASET_LIST, ILGILI_FORM, RAPOR_TIPI,
                   RAPOR_NO, RAPOR_ADI, RAPOR_OPT, RAPOR, RAPOR_SIRA_NO, VERSIYON, SEC, YATAY_RAPOR)
SELECT 1, k.TEMIN_TURU, k.SOZLESME_TIPI, '1,2,38,29,12,23', 'FrmPuantajCetveli', 1, 'PUANTAJ_3_FM', 'P03 Araç Kiralama Puantaj Cetveli (Fazla Km)', '.P03FM.',
       convert_to($rtf${\rtf1\ansi\ansicpg1254\deff0{\fonttbl{\f0\fswiss\fcharset162 Arial;}}
\landscape\paperw16838\paperh11906\margl1134\margr1134\margt1134\margb1134\f0\fs20
\pard\qc\sa0 \b T.C.\b0 \par
\pard\qc\sa0 \b [[38.KURUM]]\b0 \par
\pard\qc\sa120\brdrb\brdrs\brdrw15\brsp40 \b [[29.BIRIM]]\b0 \par
\pard\qc\sa200 \fs28 \b P03 - ARA\'c7 K\'ddRALAMA PUANTAJ CETVEL\'dd (FAZLA KM)\b0 \fs20 \par
\trowd\trgaph60\cellx3200\cellx9600
\pard\intbl \b \'dd\'fein Ad\'fd\b0\cell : [[1.ISIN_ADI]]\cell \row
\trowd\trgaph60\cellx3200\cellx9600
\pard\intbl \b Y\'fcklenici\b0\cell : [[1.YUKLENICI_UNVANI]]\cell \row
\trowd\trgaph60\cellx3200\cellx9600
\pard\intbl \b Hakedi\'fe No\b0\cell : [[2.HAKEDIS_NO]]\cell \row
\trowd\trgaph60\cellx3200\cellx9600
\pard\intbl \b Hakedi\'fe D\'f6nemi\b0\cell : [[2.BAS_TARIHI]] - [[2.BIT_TARIHI]]\cell \row
\pard\sa120\par
\trowd\trgaph60\trleft0\trhdr\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx450\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx1700\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx2080\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx2460\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx2840\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx3220\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx3600\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx3980\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx4360\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx4740\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx5120\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx5500\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx5880\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx6260\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx6640\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx7020\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx7400\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx7780\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx8160\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx8540\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx8920\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx9300\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx9680\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx10060\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx10440\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx10820\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx11200\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx11580\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx11960\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx12340\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx12720\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx13100\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx13480\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx14280\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx15080
\pard\intbl\fs12 \b S\'fdra\b0\cell \b Plaka\b0\cell \b 1\b0\cell \b 2\b0\cell \b 3\b0\cell \b 4\b0\cell \b 5\b0\cell \b 6\b0\cell \b 7\b0\cell \b 8\b0\cell \b 9\b0\cell \b 10\b0\cell \b 11\b0\cell \b 12\b0\cell \b 13\b0\cell \b 14\b0\cell \b 15\b0\cell \b 16\b0\cell \b 17\b0\cell \b 18\b0\cell \b 19\b0\cell \b 20\b0\cell \b 21\b0\cell \b 22\b0\cell \b 23\b0\cell \b 24\b0\cell \b 25\b0\cell \b 26\b0\cell \b 27\b0\cell \b 28\b0\cell \b 29\b0\cell \b 30\b0\cell \b 31\b0\cell \b Toplam\b0\cell \b Fazla Km\b0\cell \row\pard\fs20
\trowd\trgaph60\trleft0\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx450\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx1700\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx2080\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx2460\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx2840\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx3220\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx3600\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx3980\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx4360\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx4740\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx5120\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx5500\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx5880\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx6260\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx6640\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx7020\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx7400\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx7780\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx8160\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx8540\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx8920\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx9300\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx9680\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx10060\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx10440\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx10820\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx11200\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx11580\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx11960\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx12340\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx12720\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx13100\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx13480\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx14280\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx15080
\pard\intbl\fs12 [[ROW 23]][[FNSiraNo(GSiraNo1)]]\cell [[23.PLAKA]]\cell [[FNNumber(23.G_1)]]\cell [[FNNumber(23.G_2)]]\cell [[FNNumber(23.G_3)]]\cell [[FNNumber(23.G_4)]]\cell [[FNNumber(23.G_5)]]\cell [[FNNumber(23.G_6)]]\cell [[FNNumber(23.G_7)]]\cell [[FNNumber(23.G_8)]]\cell [[FNNumber(23.G_9)]]\cell [[FNNumber(23.G_10)]]\cell [[FNNumber(23.G_11)]]\cell [[FNNumber(23.G_12)]]\cell [[FNNumber(23.G_13)]]\cell [[FNNumber(23.G_14)]]\cell [[FNNumber(23.G_15)]]\cell [[FNNumber(23.G_16)]]\cell [[FNNumber(23.G_17)]]\cell [[FNNumber(23.G_18)]]\cell [[FNNumber(23.G_19)]]\cell [[FNNumber(23.G_20)]]\cell [[FNNumber(23.G_21)]]\cell [[FNNumber(23.G_22)]]\cell [[FNNumber(23.G_23)]]\cell [[FNNumber(23.G_24)]]\cell [[FNNumber(23.G_25)]]\cell [[FNNumber(23.G_26)]]\cell [[FNNumber(23.G_27)]]\cell [[FNNumber(23.G_28)]]\cell [[FNNumber(23.G_29)]]\cell [[FNNumber(23.G_30)]]\cell [[FNNumber(23.G_31)]]\cell [[FNNumber(23.TOPLAM)]]\cell [[FNNumber(23.FAZLA_KM)]]\cell \row\pard\fs20
\pard\ql\sa60 D\'f6nem ba\'fe\'fd: [[FNPuantajTarih(23.G_1)]]\par
\pard\ql\sa200 \par
\trowd\trgaph60\trleft0\cellx3500\cellx7000\cellx10500\cellx14000
\pard\intbl\qc [[ROW 12]]\b [[12.GOREV1]]\b0\line [[12.AD_SOYAD1]]\line [[12.UNVAN1]]\cell \b [[12.GOREV2]]\b0\line [[12.AD_SOYAD2]]\line [[12.UNVAN2]]\cell \b [[12.GOREV3]]\b0\line [[12.AD_SOYAD3]]\line [[12.UNVAN3]]\cell \b [[12.GOREV4]]\b0\line [[12.AD_SOYAD4]]\line [[12.UNVAN4]]\cell \row\pard
\pard\ql\sa240 \par
\pard\qc\sa0 \b ONAY\b0 \par
\pard\qc\sa360 [[FNTarihSaat(2.BIT_TARIHI, "T")]]\par
\pard\qc\sa0 [[YETKILI1]]\par
\pard\qc\sa0 [[UNVAN_Y1]]\par
}$rtf$, 'UTF8'), 6, 1, 0, 1
FROM (VALUES (1, 1), (1, 2), (2, 1), (2, 2)) AS k (TEMIN_TURU, SOZLESME_TIPI)
WHERE NOT EXISTS (SELECT 1 FROM RAPOR r WHERE r.SABLON_ID = 1 AND r.RAPOR_NO = 'PUANTAJ_3_FM'
                  AND r.TEMIN_TURU = k.TEMIN_TURU AND r.SOZLESME_TIPI = k.SOZLESME_TIPI)
  AND NOT EXISTS (SELECT 1 FROM ZVARGENEL WHERE DEGADI = 'JEVRAPVERSION');
