-- Links the union benefits that a file pays to all of its staff with every
-- person of the payment's staff timesheet: a granted benefit gets the
-- person's link once, a benefit no longer granted loses it.
-- A function rather than a procedure, so the program can call it with bound
-- arguments (a CALL cannot be prepared).
CREATE OR REPLACE FUNCTION SP_PERSONELTISTANIM(DOSYA_ID integer, HAKEDIS_ID integer)
RETURNS void
LANGUAGE plpgsql
AS $$
BEGIN
    INSERT INTO SOSYAL_YARDIMLAR_EKLENEN_PERSONEL (PERSONELID, TISTANIMID, TISSEC)
    SELECT DISTINCT p.BORDRO_KISI_ID, e.TISTANIMID, 1
    FROM SOSYAL_YARDIMLAR_EKLENEN e
    JOIN TISTANIM t ON t.TISID = e.TISTANIMID AND t.TISODEME = 2
    JOIN PUANTAJ_1 p ON p.HAKEDIS_ID = SP_PERSONELTISTANIM.HAKEDIS_ID
                    AND p.BORDRO_KISI_ID IS NOT NULL
    WHERE e.DOSYAID = SP_PERSONELTISTANIM.DOSYA_ID
      AND e.TISSEC = 1
      AND NOT EXISTS (SELECT 1 FROM SOSYAL_YARDIMLAR_EKLENEN_PERSONEL x
                      WHERE x.PERSONELID = p.BORDRO_KISI_ID
                        AND x.TISTANIMID = e.TISTANIMID);

    DELETE FROM SOSYAL_YARDIMLAR_EKLENEN_PERSONEL x
    USING SOSYAL_YARDIMLAR_EKLENEN e, TISTANIM t, PUANTAJ_1 p
    WHERE e.DOSYAID = SP_PERSONELTISTANIM.DOSYA_ID
      AND COALESCE(e.TISSEC, 0) <> 1
      AND t.TISID = e.TISTANIMID AND t.TISODEME = 2
      AND p.HAKEDIS_ID = SP_PERSONELTISTANIM.HAKEDIS_ID
      AND x.PERSONELID = p.BORDRO_KISI_ID
      AND x.TISTANIMID = e.TISTANIMID;
END;
$$;
