-- The report rows as the report lists read them: every column but the
-- template body, which is fetched by ID only when a report prints.
CREATE OR REPLACE VIEW V_RAPOR AS
SELECT ID, SABLON_ID, TEMIN_TURU, SOZLESME_TIPI, DATASET_LIST, ILGILI_FORM, RAPOR_TIPI,
       RAPOR_NO, RAPOR_ADI, RAPOR_OPT, RAPOR_SIRA_NO, VERSIYON, SEC, YATAY_RAPOR
FROM RAPOR;
