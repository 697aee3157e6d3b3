-- Run after every start whose upgrade steps all succeeded. The server keeps
-- its write-ahead log small by itself (checkpoints) and autovacuum reclaims
-- dead rows, so there is nothing to shrink; a database-wide VACUUM cannot run
-- inside a procedure and would slow every start. The procedure stays as the
-- one place for such work should a site need it.
CREATE OR REPLACE PROCEDURE ZQS_DBLOGTEMIZLE()
LANGUAGE plpgsql AS $$
BEGIN
    NULL;
END;
$$;

-- A part of a full name: 1 the first names (every word but the last, joined
-- by one blank), 2 the surname (the last word); NULL for any other part. Two
-- adjacent delimiters give an empty word, trailing blanks count for nothing,
-- a single word is a first name with an empty surname. At most 50 characters.
-- A NULL name gives NULL. The delimiter is varchar, not char: PostgreSQL drops the trailing blanks of
-- a char value, which would turn the usual blank delimiter into nothing.
CREATE OR REPLACE FUNCTION FN_SPLITSTRING(
    string text,
    delimiter varchar(1),
    AdSoyad smallint)
RETURNS varchar(50)
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    words text[];
    n integer;
BEGIN
    IF string IS NULL OR AdSoyad NOT IN (1, 2) THEN
        RETURN NULL;
    END IF;
    words := string_to_array(rtrim(string, ' '), delimiter);
    n := coalesce(array_length(words, 1), 0);
    IF n = 0 THEN
        RETURN '';
    ELSIF n = 1 THEN
        RETURN CASE AdSoyad WHEN 1 THEN left(words[1], 50) ELSE '' END;
    ELSIF AdSoyad = 1 THEN
        RETURN left(array_to_string(words[1:n - 1], ' '), 50);
    ELSE
        RETURN left(words[n], 50);
    END IF;
END;
$$;

-- Persons added or imported without their first names or surname get both
-- from the full name; the social-security declaration needs them apart.
CREATE OR REPLACE PROCEDURE ZQS_ADSOYAD_DUZENLEMELERI()
LANGUAGE plpgsql AS $$
BEGIN
    UPDATE BORDRO_KISI_BILGILERI
    SET ADI = FN_SPLITSTRING(ADISOYADI, ' ', 1::smallint),
        SOYADI = FN_SPLITSTRING(ADISOYADI, ' ', 2::smallint)
    WHERE ADI IS NULL OR SOYADI IS NULL;
END;
$$;
