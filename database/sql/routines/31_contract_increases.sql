-- Contract increases: the item rows every increase lists, and an item's
-- quantity as the earlier carried-over increases left it.

-- Completes the detail of every increase of the file: each item gets a row,
-- except the generated missing-day, missing-meal and missing-transport
-- sub-items. An item added by an increase starts with its whole quantity as
-- the added amount.
CREATE OR REPLACE PROCEDURE SP_DOSYA_SOZLESME_ARTIS_DETAY(DOSYA_ID integer)
LANGUAGE plpgsql AS $$
BEGIN
    INSERT INTO DOSYA_SOZLESME_ARTIS_DETAY
           (DOSYA_SOZLESME_ARTIS_ID, DOSYA_POZ_ID, MIKTAR_ARTAN, MIKTAR_AZALAN)
    SELECT A.ID, P.DOSYA_POZ_ID,
           CASE WHEN coalesce(P.EK_POZ, 0) <> 0 THEN coalesce(P.MIKTAR, 0) ELSE 0 END, 0
      FROM DOSYA_SOZLESME_ARTIS A
      JOIN DOSYA_POZ P ON P.DOSYA_ID = A.DOSYA_ID
     WHERE A.DOSYA_ID = SP_DOSYA_SOZLESME_ARTIS_DETAY.DOSYA_ID
       AND P.KODU NOT LIKE '%/1'
       AND P.KODU NOT LIKE '%/4'
       AND P.KODU NOT LIKE '%/5'
       AND NOT EXISTS (SELECT 1 FROM DOSYA_SOZLESME_ARTIS_DETAY D
                        WHERE D.DOSYA_SOZLESME_ARTIS_ID = A.ID
                          AND D.DOSYA_POZ_ID = P.DOSYA_POZ_ID)
     ORDER BY A.ID, P.DOSYA_POZ_ID;
END;
$$;

-- TIP 1: the quantity added by the carried-over increases approved before
-- this one; 2: the quantity they removed; otherwise the item's original
-- quantity with both applied. An increase without approval date has no
-- earlier increases. Quantities stay exact.
CREATE OR REPLACE FUNCTION FN_SOZLESME_ARTAN_AZALAN(DOSYA_ID integer, DOSYA_POZ_ID integer,
                                                    ARTIS_ID integer, TIP integer)
RETURNS numeric
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_onay timestamp(3);
    v_orj numeric;
    v_artan numeric := 0;
    v_azalan numeric := 0;
BEGIN
    SELECT A.ONAY_TARIHI INTO v_onay FROM DOSYA_SOZLESME_ARTIS A WHERE A.ID = ARTIS_ID;
    SELECT P.ORJ_MIKTAR INTO v_orj FROM DOSYA_POZ P
     WHERE P.DOSYA_POZ_ID = FN_SOZLESME_ARTAN_AZALAN.DOSYA_POZ_ID;
    IF v_onay IS NOT NULL THEN
        SELECT coalesce(sum(coalesce(D.MIKTAR_ARTAN, 0)), 0),
               coalesce(sum(coalesce(D.MIKTAR_AZALAN, 0)), 0)
          INTO v_artan, v_azalan
          FROM DOSYA_SOZLESME_ARTIS_DETAY D
          JOIN DOSYA_SOZLESME_ARTIS A ON A.ID = D.DOSYA_SOZLESME_ARTIS_ID
         WHERE A.DOSYA_ID = FN_SOZLESME_ARTAN_AZALAN.DOSYA_ID
           AND D.DOSYA_POZ_ID = FN_SOZLESME_ARTAN_AZALAN.DOSYA_POZ_ID
           AND A.ONAY_TARIHI < v_onay
           AND A.AKTARILDI = 1;
    END IF;
    IF TIP = 1 THEN
        RETURN v_artan;
    ELSIF TIP = 2 THEN
        RETURN v_azalan;
    END IF;
    RETURN coalesce(v_orj, 0) + v_artan - v_azalan;
END;
$$;
