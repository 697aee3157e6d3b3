-- Placeholder with the final signature: the entries-and-exits trigger calls
-- it for every person whose employment rows change. The annual-leave ledger
-- rebuild replaces it together with the views and benefit tables it reads.
CREATE OR REPLACE PROCEDURE SP_BORDRO_KISI_YI_UPDATE(
    BORDRO_KISI_ID integer,
    SIL smallint)
LANGUAGE plpgsql AS $$
BEGIN
END;
$$;
