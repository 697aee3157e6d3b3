-- Whether a timesheet uses the code: an attendance row refers to it, or a
-- day cell of a staff sheet holds its text (before any "+" overtime part),
-- folded the way the cells are matched to codes.
CREATE OR REPLACE FUNCTION FN_MESAI_KODU_KULLANIMDA(MESAI_ID integer)
RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT EXISTS (SELECT 1 FROM PUANTAJ_1_MESAI m
                    WHERE m.G_MESAI = FN_MESAI_KODU_KULLANIMDA.MESAI_ID)
        OR EXISTS (SELECT 1
                     FROM MESAI_TUR t
                     JOIN PUANTAJ_1 p ON TRUE
                     CROSS JOIN LATERAL unnest(ARRAY[
                         p.G_1, p.G_2, p.G_3, p.G_4, p.G_5, p.G_6, p.G_7, p.G_8,
                         p.G_9, p.G_10, p.G_11, p.G_12, p.G_13, p.G_14, p.G_15, p.G_16,
                         p.G_17, p.G_18, p.G_19, p.G_20, p.G_21, p.G_22, p.G_23, p.G_24,
                         p.G_25, p.G_26, p.G_27, p.G_28, p.G_29, p.G_30, p.G_31]::text[])
                          AS c (HUCRE)
                    WHERE t.MESAI_ID = FN_MESAI_KODU_KULLANIMDA.MESAI_ID
                      AND upper(split_part(c.HUCRE, '+', 1) COLLATE "tr-TR-x-icu")
                          = upper(t.KOD COLLATE "tr-TR-x-icu"));
$$;
