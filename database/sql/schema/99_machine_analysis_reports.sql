-- "Yazdır" of the machine analysis: the hourly amount while page 1 is shown,
-- the unit-price analysis on page 2. Both read the screen's memory tables
-- (slots 119 to 123).
INSERT INTO RAPOR (SABLON_ID, TEMIN_TURU, SOZLESME_TIPI, DATASET_LIST, ILGILI_FORM, RAPOR_TIPI,
                   RAPOR_NO, RAPOR_ADI, RAPOR_OPT, RAPOR, RAPOR_SIRA_NO, VERSIYON, SEC, YATAY_RAPOR)
SELECT 1, 1, 1, V.DATASET_LIST, 'frmMakineAnalizi', 1, V.RAPOR_NO, V.RAPOR_ADI, NULL,
       convert_to(V.RAPOR, 'UTF8'), 1, 1, 0, 0
  FROM (VALUES
    ('119,120,123', 'Makine_Analizi2', 'Makine Analizi - 1 Saatlik Çalışma Miktarı',
     $rtf${\rtf1\ansi\ansicpg1254\deff0{\fonttbl{\f0\fswiss\fcharset162 Arial;}}
\paperw11906\paperh16838\margl1134\margr1134\margt1134\margb1134\f0\fs20
\pard\qc\sa200 \fs28 \b MAK\'ddNEN\'ddN 1 SAATL\'ddK \'c7ALI\'deMA M\'ddKTARI HESABI\b0 \fs20 \par
\pard\ql\sa120 \b Makine :\b0  [[123.AnalizAdi]]\par
\trowd\trgaph60\trleft0\trhdr\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx800\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx7200\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx9600
\pard\intbl\fs18 \b D.\b0\cell \b A\'e7\'fdklama\b0\cell \b De\'f0er\b0\cell \row\pard\fs20
\trowd\trgaph60\trleft0\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx800\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx7200\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx9600
\pard\intbl\fs18 [[ROW 119]][[119.Degisken]]\cell [[119.Aciklama]]\cell \qr [[FNRound2Bas(119.Deger)]]\cell \row\pard\fs20
\pard\sa120\par
\trowd\trgaph60\trleft0\trhdr\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx800\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx5000\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx7600\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx9600
\pard\intbl\fs18 \b D.\b0\cell \b A\'e7\'fdklama\b0\cell \b Form\'fcl\b0\cell \b De\'f0er\b0\cell \row\pard\fs20
\trowd\trgaph60\trleft0\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx800\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx5000\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx7600\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx9600
\pard\intbl\fs18 [[ROW 120]][[120.Degisken]]\cell [[120.Aciklama]]\cell [[120.Formul]]\cell \qr [[120.Deger]]\cell \row\pard\fs20
}$rtf$),
    ('121,122,123', 'Makine_Analizi', 'Makine Analizi - 1 Saatlik Birim Fiyat',
     $rtf${\rtf1\ansi\ansicpg1254\deff0{\fonttbl{\f0\fswiss\fcharset162 Arial;}}
\paperw11906\paperh16838\margl1134\margr1134\margt1134\margb1134\f0\fs20
\pard\qc\sa200 \fs28 \b 1 SAATL\'ddK B\'ddR\'ddM F\'ddYAT ANAL\'ddZ\'dd\b0 \fs20 \par
\trowd\trgaph60\trleft0\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx2400\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx9600
\pard\intbl \b Analizin Ad\'fd\b0\cell : [[123.AnalizAdi]]\cell \row
\trowd\trgaph60\trleft0\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx2400\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx9600
\pard\intbl \b \'d6l\'e7\'fc Birimi\b0\cell : [[123.OlcuBirimi]]\cell \row
\trowd\trgaph60\trleft0\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx2400\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx9600
\pard\intbl \b Hesap Y\'fdl\'fd\b0\cell : [[FNNumber(123.HesapYili)]]\cell \row
\pard\sa120\par
\trowd\trgaph60\trleft0\trhdr\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx800\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx6400\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx9600
\pard\intbl\fs18 \b D.\b0\cell \b A\'e7\'fdklama\b0\cell \b De\'f0er\b0\cell \row\pard\fs20
\trowd\trgaph60\trleft0\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx800\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx6400\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx9600
\pard\intbl\fs18 [[ROW 121]][[121.Degisken]]\cell [[121.Aciklama]]\cell \qr [[FNRound2Bas(121.Deger)]]\cell \row\pard\fs20
\pard\sa120\par
\trowd\trgaph60\trleft0\trhdr\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx900\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx4300\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx5500\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx6200\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx7300\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx8400\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx9600
\pard\intbl\fs18 \b Poz No\b0\cell \b Tan\'fdm\'fd\b0\cell \b Form\'fcl\b0\cell \b Birim\b0\cell \b Miktar\'fd\b0\cell \b Birim Fiyat\'fd\b0\cell \b Tutar\'fd\b0\cell \row\pard\fs20
\trowd\trgaph60\trleft0\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx900\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx4300\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx5500\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx6200\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx7300\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx8400\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx9600
\pard\intbl\fs18 [[ROW 122]][[122.PozNo]]\cell [[122.Tanim]]\cell [[122.Formul]]\cell [[122.Birim]]\cell \qr [[FNRound6Bas(122.Miktar)]]\cell \qr [[FNRound2Bas(122.BirimFiyat)]]\cell \qr [[FNRound2Bas(122.Tutar)]]\cell \row\pard\fs20
\trowd\trgaph60\trleft0\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx7300\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx9600
\pard\intbl\qr \b Kars\'fdz Toplam\b0\cell [[123.Karsiz]]\cell \row
\trowd\trgaph60\trleft0\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx7300\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx9600
\pard\intbl\qr \b Kar [[123.KarOrani]]\b0\cell [[123.Kar]]\cell \row
\trowd\trgaph60\trleft0\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx7300\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx9600
\pard\intbl\qr \b Kar Dahil Birim Fiyat\b0\cell [[123.Karli]]\cell \row
\pard\par}$rtf$)
       ) AS V (DATASET_LIST, RAPOR_NO, RAPOR_ADI, RAPOR)
 WHERE NOT EXISTS (SELECT 1 FROM RAPOR r WHERE r.SABLON_ID = 1 AND r.RAPOR_NO = V.RAPOR_NO)
   AND NOT EXISTS (SELECT 1 FROM ZVARGENEL WHERE DEGADI = 'JEVRAPVERSION');
