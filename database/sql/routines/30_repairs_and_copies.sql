-- Repairs a support person runs on a database that went wrong, and the copy
-- of a goods payment's timesheet rows. Nothing in the program calls them;
-- each runs as one statement block (one transaction) and a second run
-- changes nothing.

-- Sub-items find their main item again by code ("P1/4" belongs to "P1" of
-- the same file) when their link points nowhere; sub-items whose main item
-- is gone, and quantity rows and quantity details whose item, payment or
-- quantity row is gone, are deleted.
CREATE OR REPLACE PROCEDURE SP_DOSYA_POZ_TEMIZLE()
LANGUAGE plpgsql AS $$
BEGIN
    UPDATE DOSYA_POZ s
    SET POZ_ID = m.DOSYA_POZ_ID
    FROM DOSYA_POZ m
    WHERE s.ALT_KALEM_TIP IS NOT NULL
      AND strpos(s.KODU, '/') > 0
      AND m.DOSYA_ID = s.DOSYA_ID
      AND m.POZ_ID IS NULL
      AND m.KODU = left(s.KODU, length(s.KODU) - strpos(reverse(s.KODU), '/'))
      AND NOT EXISTS (SELECT 1 FROM DOSYA_POZ p
                      WHERE p.DOSYA_POZ_ID = s.POZ_ID AND p.DOSYA_ID = s.DOSYA_ID);

    DELETE FROM HAKEDIS_METRAJ q
    WHERE q.DOSYA_POZ_ID IN (SELECT s.DOSYA_POZ_ID FROM DOSYA_POZ s
                             WHERE s.POZ_ID IS NOT NULL
                               AND NOT EXISTS (SELECT 1 FROM DOSYA_POZ p
                                               WHERE p.DOSYA_POZ_ID = s.POZ_ID
                                                 AND p.DOSYA_ID = s.DOSYA_ID));
    DELETE FROM DOSYA_POZ s
    WHERE s.POZ_ID IS NOT NULL
      AND NOT EXISTS (SELECT 1 FROM DOSYA_POZ p
                      WHERE p.DOSYA_POZ_ID = s.POZ_ID AND p.DOSYA_ID = s.DOSYA_ID);

    DELETE FROM HAKEDIS_METRAJ q
    WHERE q.DOSYA_POZ_ID IS NULL OR q.HAKEDIS_ID IS NULL
       OR NOT EXISTS (SELECT 1 FROM DOSYA_POZ p WHERE p.DOSYA_POZ_ID = q.DOSYA_POZ_ID)
       OR NOT EXISTS (SELECT 1 FROM DOSYA_HAKEDIS h WHERE h.HAKEDIS_ID = q.HAKEDIS_ID);

    DELETE FROM HAKEDIS_METRAJ_DETAY d
    WHERE d.METRAJ_ID IS NULL
       OR NOT EXISTS (SELECT 1 FROM HAKEDIS_METRAJ q WHERE q.METRAJ_ID = d.METRAJ_ID);
END;
$$;

-- Every employer-rate row rebuilt: for each payment and each labour item of
-- its file that carries premiums (kinds 1, 2 and 19, main items and the
-- overtime and rest-day sub-items), the employer rates at the tender date
-- and at the payment's start by staff type. Disabled staff pay no
-- unemployment premium, retired staff neither unemployment nor the
-- disability-old-age-death share; the totals start at 0.
CREATE OR REPLACE PROCEDURE SP_POZ_GUNCEL_ISVEREN_ORANI_EKSIK_TAMAMLA()
LANGUAGE plpgsql AS $$
BEGIN
    DELETE FROM POZ_GUNCEL_ISVEREN_ORANI;
    INSERT INTO POZ_GUNCEL_ISVEREN_ORANI (
        G_ASGARI_UCRET_F_ORAN, T_ASGARI_UCRET_F_ORAN, DOSYA_POZ_ID, DOSYA_ID, HAKEDIS_ID,
        T_SSK_ISVEREN_ORANI, TOPLAMFF, T_MAL_YAS_OLUM_PRIM, T_GENEL_SAGLIK_S_PRIM,
        T_KISA_VADELI_S_PRIM, T_ISVEREN_ISSIZLIK_PRIM, G_MAL_YAS_OLUM_PRIM,
        G_GENEL_SAGLIK_S_PRIM, G_KISA_VADELI_S_PRIM, G_ISVEREN_ISSIZLIK_PRIM,
        G_SSK_ISVEREN_ORANI, TOPLAM_EMEKLI_KESINTI, FF_TIS)
    SELECT i.ASGARI_UCRET_F_ORAN, i.ASGARI_UCRET_F_ORAN, i.DOSYA_POZ_ID, i.DOSYA_ID, h.HAKEDIS_ID,
           t.SSK, 0, t.MYO, t.GSS, t.KISA, CASE WHEN s.ENGELLI THEN 0 ELSE t.ISSIZLIK END,
           g.MYO, g.GSS, g.KISA, CASE WHEN s.ENGELLI THEN 0 ELSE g.ISSIZLIK END, g.SSK, 0, 0
    FROM DOSYA_POZ i
    JOIN DOSYA f ON f.DOSYA_ID = i.DOSYA_ID
    JOIN DOSYA_HAKEDIS h ON h.DOSYA_ID = i.DOSYA_ID
    CROSS JOIN LATERAL (SELECT coalesce(i.PERSONELTIP, 0) IN (0, 1) AS CALISAN,
                               coalesce(i.PERSONELTIP, 0) = 1 AS ENGELLI) s
    CROSS JOIN LATERAL ISVEREN_SG_PRIM_ORANLARI(f.IHALE_TARIHI, s.CALISAN) t
    CROSS JOIN LATERAL ISVEREN_SG_PRIM_ORANLARI(h.BAS_TARIHI, s.CALISAN) g
    WHERE PRIMLI_ANA_POZ(i.PUANTAJ_CETVEL_ID, i.POZ_ID, i.KODU)
    ORDER BY i.DOSYA_ID, h.HAKEDIS_ID, i.DOSYA_POZ_ID;
END;
$$;

-- The electricity, spare-part and per-vehicle timesheet rows of a goods
-- file's previous payment (O) carried into its new payment (A), for each
-- item that has rows in O and none yet in A.
CREATE OR REPLACE PROCEDURE SP_PUANTAJ_KAYIT_EKLE_MAL(A_HAKEDIS_ID integer, O_HAKEDIS_ID integer)
LANGUAGE plpgsql AS $$
DECLARE
    satir PUANTAJ_23%ROWTYPE;
    yeni_id integer;
BEGIN
    IF NOT EXISTS (SELECT 1 FROM DOSYA_HAKEDIS a
                   JOIN DOSYA_HAKEDIS o ON o.DOSYA_ID = a.DOSYA_ID
                   JOIN DOSYA f ON f.DOSYA_ID = a.DOSYA_ID
                   WHERE a.HAKEDIS_ID = A_HAKEDIS_ID AND o.HAKEDIS_ID = O_HAKEDIS_ID
                     AND a.HAKEDIS_ID <> o.HAKEDIS_ID AND f.TEMIN_TURU = 2) THEN
        RETURN;
    END IF;

    INSERT INTO PUANTAJ_21 (HAKEDIS_ID, DOSYA_POZ_ID, ELK_FON_ID, SIRA_NO, DONEM, SAYAC_TARIHI,
                            ABONE_NO, ACIKLAMA, AYLIK_TUKETIM, ENDUKTIF, KAPASITIF, USER_ID,
                            TMP_ID, ILK_ENDEKS, SON_ENDEKS, CARPAN, TRAFO_KAYBI, FFDAHILTBF,
                            TAVANFIYAT, FFTUTAR, GRUP_ID)
    SELECT A_HAKEDIS_ID, p.DOSYA_POZ_ID, p.ELK_FON_ID, p.SIRA_NO, p.DONEM, p.SAYAC_TARIHI,
           p.ABONE_NO, p.ACIKLAMA, p.AYLIK_TUKETIM, p.ENDUKTIF, p.KAPASITIF, p.USER_ID,
           p.TMP_ID, p.ILK_ENDEKS, p.SON_ENDEKS, p.CARPAN, p.TRAFO_KAYBI, p.FFDAHILTBF,
           p.TAVANFIYAT, p.FFTUTAR, p.GRUP_ID
    FROM PUANTAJ_21 p
    WHERE p.HAKEDIS_ID = O_HAKEDIS_ID
      AND NOT EXISTS (SELECT 1 FROM PUANTAJ_21 a
                      WHERE a.HAKEDIS_ID = A_HAKEDIS_ID AND a.DOSYA_POZ_ID = p.DOSYA_POZ_ID)
    ORDER BY p.ID;

    -- Each copied spare-part row takes its per-vehicle quantities along.
    FOR satir IN
        SELECT p.*
        FROM PUANTAJ_23 p
        WHERE p.HAKEDIS_ID = O_HAKEDIS_ID
          AND NOT EXISTS (SELECT 1 FROM PUANTAJ_23 a
                          WHERE a.HAKEDIS_ID = A_HAKEDIS_ID AND a.DOSYA_POZ_ID = p.DOSYA_POZ_ID)
        ORDER BY p.ID
    LOOP
        INSERT INTO PUANTAJ_23 (HAKEDIS_ID, DOSYA_POZ_ID, GRUP_ID, S_NO, TOPLAM, USER_ID, TMP_ID)
        VALUES (A_HAKEDIS_ID, satir.DOSYA_POZ_ID, satir.GRUP_ID, satir.S_NO, satir.TOPLAM,
                satir.USER_ID, satir.TMP_ID)
        RETURNING ID INTO yeni_id;
        INSERT INTO PUANTAJ_23_ARAC (PUANTAJ_ID, ARAC_ID, PLAKA, MIKTAR)
        SELECT yeni_id, v.ARAC_ID, v.PLAKA, v.MIKTAR
        FROM PUANTAJ_23_ARAC v
        WHERE v.PUANTAJ_ID = satir.ID
        ORDER BY v.ID;
    END LOOP;
END;
$$;
