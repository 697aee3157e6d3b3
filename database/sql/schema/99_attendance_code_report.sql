-- The print of the attendance-code list ("Yazdır" on FrmMesaiTurTanim), in
-- the maker's set unless a report-set file has replaced it. The list offers
-- its flags as "Evet"/"Hayır" texts (ETKI_METNI, YEMEK_METNI, YOL_METNI).
INSERT INTO RAPOR (SABLON_ID, TEMIN_TURU, SOZLESME_TIPI, DATASET_LIST, ILGILI_FORM, RAPOR_TIPI,
                   RAPOR_NO, RAPOR_ADI, RAPOR_OPT, RAPOR, RAPOR_SIRA_NO, VERSIYON, SEC, YATAY_RAPOR)
SELECT 1, 3, 3, '34,38', 'FrmMesaiTurTanim', 1, 'PuantajMesaiTurTanimlari',
       'Puantaj Cetveli Mesai Tür Tanımları', NULL,
       convert_to($rtf${\rtf1\ansi\ansicpg1254\deff0{\fonttbl{\f0\fswiss\fcharset162 Arial;}}
\paperw11906\paperh16838\margl1134\margr1134\margt1134\margb1134\f0\fs20
\pard\qc\sa120 \b [[38.KURUM]]\b0 \par
\pard\qc\sa200 \fs28 \b PUANTAJ CETVEL\'dd MESA\'dd T\'dcR TANIMLARI\b0 \fs20 \par
\trowd\trgaph60\trleft0\trhdr\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx2200\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx3000\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx7000\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx8000\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx8800\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx9600
\pard\intbl\fs18 \b Grubu\b0\cell \b Kodu\b0\cell \b A\'e7\'fdklama\b0\cell \b \'c7al\'fd\'fe\'fdlan G\'fcn\b0\cell \b Yemek\b0\cell \b Yol\b0\cell \row\pard\fs20
\trowd\trgaph60\trleft0\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx2200\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx3000\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx7000\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx8000\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx8800\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx9600
\pard\intbl\fs18 [[ROW 34]][[34.MESAI_GRUP]]\cell [[34.KOD]]\cell [[34.ACIKLAMA]]\cell [[34.ETKI_METNI]]\cell [[34.YEMEK_METNI]]\cell [[34.YOL_METNI]]\cell \row\pard\fs20
\pard\ql\sa120 Kay\'fdt say\'fds\'fd: [[FNKayitSay(34.KOD)]]\par
}$rtf$, 'UTF8'), 1, 1, 0, 0
WHERE NOT EXISTS (SELECT 1 FROM RAPOR r WHERE r.SABLON_ID = 1
                  AND r.RAPOR_NO = 'PuantajMesaiTurTanimlari')
  AND NOT EXISTS (SELECT 1 FROM ZVARGENEL WHERE DEGADI = 'JEVRAPVERSION');
