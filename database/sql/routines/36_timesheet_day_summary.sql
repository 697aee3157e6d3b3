-- The day-by-day summary printed from the sweeping sheet P06 and the garbage
-- collection chart P07: one row per date of the period, also across a month
-- end, each day's cells summed over every item of the payment that keeps its
-- rows in the table: the passes weighted by their row's area, the tonnes of
-- the chart as they are. Days beyond the sheet's 31 day cells and days
-- nobody worked are 0. The table name comes from the kind table; a name that
-- is neither the chart nor a day-cell table with an area is refused.
CREATE OR REPLACE FUNCTION FN_PUANTAJ_ICMAL(
    PTarih1 date,
    PTarih2 date,
    PHAKEDIS_ID integer,
    PPuantaj varchar(20))
RETURNS TABLE (TARIH varchar(10), DEGER numeric)
LANGUAGE plpgsql STABLE ROWS 31 AS $$
DECLARE
    cells text;
    weight text := 'p.ALAN::numeric';
BEGIN
    IF lower(PPuantaj) = 'puantaj_7' THEN
        weight := '1';
    ELSIF (SELECT count(*) FROM information_schema.columns c
        WHERE c.table_schema = current_schema()
          AND c.table_name = lower(PPuantaj)
          AND c.column_name IN ('alan', 'g_1', 'g_31')) <> 3 THEN
        RAISE EXCEPTION 'Puantaj icmali bu tablo için hazırlanamaz: %', PPuantaj;
    END IF;
    SELECT string_agg(format('(%s, p.G_%s)', k, k), ', ' ORDER BY k) INTO cells
    FROM generate_series(1, 31) AS k;
    RETURN QUERY EXECUTE format(
        'SELECT to_char(d.gun, ''DD.MM.YYYY'')::varchar(10), coalesce(s.deger, 0)
         FROM generate_series($1::timestamp, $2::timestamp, interval ''1 day'') AS d(gun)
         LEFT JOIN (SELECT g.k, sum(g.v::numeric * %s) AS deger
                    FROM %I p CROSS JOIN LATERAL (VALUES %s) AS g(k, v)
                    WHERE p.HAKEDIS_ID = $3
                    GROUP BY g.k) s ON s.k = d.gun::date - $1 + 1
         ORDER BY d.gun', weight, lower(PPuantaj), cells)
    USING PTarih1, PTarih2, PHAKEDIS_ID;
END;
$$;
