-- The monthly result the pensioner tab shows: the monthly body with the
-- item's own meal and transport fees, the retired staff's April 2026
-- exemption and the disabled staff's premiums on the meal above the
-- exemption. It is called by name, not routed by date.
CREATE OR REPLACE FUNCTION SP_FIYAT_FARKI_MADDE6_AYLIK_2(HAKEDIS_ID integer, DOSYA_POZ_ID integer)
RETURNS SETOF MADDE6_AYLIK_SONUC
LANGUAGE sql AS $$
    SELECT * FROM FN_MADDE6_AYLIK_GOVDE(HAKEDIS_ID, DOSYA_POZ_ID, true)
$$;
