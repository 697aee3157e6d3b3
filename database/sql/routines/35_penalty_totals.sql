-- A penalty deduction's total as its list shows it: its amount (or its rate
-- of the contract price, to kuruş) times its coefficient, once when it has
-- none, to kuruş.
CREATE OR REPLACE FUNCTION FN_CEZA_KESINTISI_TOPLAMI(CEZABIRIMI smallint, CEZATUTAR numeric,
                                                     CEZAYUZDE numeric, KATSAYI integer,
                                                     SOZLESME_BEDELI numeric)
RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$
    SELECT round(CASE WHEN CEZABIRIMI = 1 THEN coalesce(CEZATUTAR, 0)
                      ELSE round(coalesce(SOZLESME_BEDELI, 0) * coalesce(CEZAYUZDE, 0) / 100, 2)
                 END
                 * CASE WHEN coalesce(KATSAYI, 0) <= 0 THEN 1 ELSE KATSAYI END, 2);
$$;

-- The penalties a payment's printouts state: its penalty deductions plus its
-- delay penalty, the days of its delay rows times the file's daily penalty
-- (the fixed amount for "Tutar", else the rate of the contract price), as
-- the cover sheet's delay line carries it.
CREATE OR REPLACE FUNCTION FN_CEZALARTOPLAMI(DOSYAID integer, HAKEDISID integer)
RETURNS numeric
LANGUAGE sql STABLE AS $$
    WITH F AS (
        SELECT SOZLESME_BEDELI AS BEDEL,
               round(CASE WHEN CEZA_BIRIMI = 'Tutar'
                          THEN coalesce(GECIKME_CEZASI_TUTARI, 0)::numeric
                          ELSE coalesce(GECIKME_CEZASI_ORANI, 0)::numeric / 100
                               * coalesce(SOZLESME_BEDELI, 0) END, 4) AS GUNLUK
        FROM DOSYA WHERE DOSYA_ID = DOSYAID
    )
    SELECT coalesce((SELECT coalesce((
               SELECT sum(FN_CEZA_KESINTISI_TOPLAMI(K.CEZABIRIMI, K.CEZATUTAR, K.CEZAYUZDE,
                                                    K.KATSAYI, F.BEDEL))
               FROM DOSYA_CEZA_KESINTISI K
               WHERE K.DOSYA_ID = DOSYAID AND K.HAKEDIS_ID = HAKEDISID), 0)
         + coalesce((
               SELECT round(F.GUNLUK * sum(G.CEZALI_GUN_SAYISI), 4)
               FROM GECIKME_CEZASI G
               WHERE G.DOSYA_ID = DOSYAID AND G.HAKEDIS_ID = HAKEDISID), 0)
    FROM F), 0);
$$;
