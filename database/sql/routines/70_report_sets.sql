-- Pushes the maker's changed reports (set 1) into the other template sets: a
-- report of another set with the same report number (a missing number counts
-- as "Boş Rapor"), purchase kind and contract type takes over the maker row's
-- template and settings when their versions differ (a missing version counts
-- as 0). The set, purchase kind and contract type of the updated rows stay.
-- Maker rows are visited in the order they were stored, so of two maker rows
-- with the same key the later one wins.
CREATE OR REPLACE PROCEDURE SP_SABLONLARI_GUNCELLE()
LANGUAGE plpgsql AS $$
DECLARE
    m record;
BEGIN
    FOR m IN
        SELECT TEMIN_TURU, SOZLESME_TIPI, DATASET_LIST, ILGILI_FORM, RAPOR_TIPI,
               coalesce(RAPOR_NO, 'Boş Rapor') AS RAPOR_NO, RAPOR_ADI, RAPOR_OPT, RAPOR,
               RAPOR_SIRA_NO, VERSIYON, SEC, YATAY_RAPOR
        FROM RAPOR
        WHERE SABLON_ID = 1
        ORDER BY ID
    LOOP
        UPDATE RAPOR
        SET DATASET_LIST = m.DATASET_LIST,
            ILGILI_FORM = m.ILGILI_FORM,
            RAPOR_TIPI = m.RAPOR_TIPI,
            RAPOR_NO = m.RAPOR_NO,
            RAPOR_ADI = m.RAPOR_ADI,
            RAPOR_OPT = m.RAPOR_OPT,
            RAPOR = m.RAPOR,
            RAPOR_SIRA_NO = m.RAPOR_SIRA_NO,
            VERSIYON = m.VERSIYON,
            SEC = m.SEC,
            YATAY_RAPOR = m.YATAY_RAPOR
        WHERE SABLON_ID <> 1
          AND coalesce(RAPOR_NO, 'Boş Rapor') = m.RAPOR_NO
          AND TEMIN_TURU = m.TEMIN_TURU
          AND SOZLESME_TIPI = m.SOZLESME_TIPI
          AND coalesce(VERSIYON, 0) <> m.VERSIYON;
    END LOOP;
END;
$$;
