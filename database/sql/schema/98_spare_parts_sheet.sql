-- A material row of the spare-parts sheet leaves the item's quantity row of
-- its payment: the line the sheet transferred (TIP 1) is emptied and the
-- quantity row is summed again; lines typed in the green book for the item
-- keep their quantities. The vehicle quantities go with the row through the
-- key.
CREATE OR REPLACE FUNCTION TG_DELETE_PUANTAJ_23() RETURNS trigger
LANGUAGE plpgsql SET jit = off AS $$
DECLARE
    kalem record;
BEGIN
    UPDATE HAKEDIS_METRAJ_DETAY md
    SET MIKTAR = NULL
    FROM HAKEDIS_METRAJ m
    WHERE md.METRAJ_ID = m.METRAJ_ID
      AND md.TIP = 1
      AND EXISTS (SELECT 1 FROM deleted d
                  WHERE d.HAKEDIS_ID = m.HAKEDIS_ID AND d.DOSYA_POZ_ID = m.DOSYA_POZ_ID);

    FOR kalem IN SELECT DISTINCT d.HAKEDIS_ID, d.DOSYA_POZ_ID FROM deleted d LOOP
        CALL SP_HAKEDIS_METRAJ_GUNCELLE(kalem.HAKEDIS_ID, kalem.DOSYA_POZ_ID, 'PUANTAJ_23');
    END LOOP;
    RETURN NULL;
END;
$$;

CREATE OR REPLACE TRIGGER TG_DELETE_PUANTAJ_23
    AFTER DELETE ON PUANTAJ_23
    REFERENCING OLD TABLE AS deleted
    FOR EACH STATEMENT EXECUTE FUNCTION TG_DELETE_PUANTAJ_23();

-- One quantity per material row and vehicle: the sheet writes a typed
-- quantity over the row's earlier one for the same plate.
CREATE UNIQUE INDEX IF NOT EXISTS UX_PUANTAJ_23_ARAC ON PUANTAJ_23_ARAC (PUANTAJ_ID, PLAKA);
