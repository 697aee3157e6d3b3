-- Meals and transport given in kind on the staff sheet. A day given in kind
-- counts as a missing meal (transport) day of the row; when the allowance is
-- paid through the agreement's aid, or per item with no item days, the
-- person's payroll rows lose those days as well. Both procedures share one
-- body; YEMEK picks the meal columns, anything else the transport columns.

CREATE OR REPLACE FUNCTION FN_PUANTAJ_AYNI_GUN_HESAPLA(pTur text, pDosya integer,
                                                       pHakedis integer, pPoz integer,
                                                       pKisi integer)
RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    tur_yemek constant boolean := pTur = 'YEMEK';
    p PUANTAJ_1%ROWTYPE;
    odenen smallint;
    poz_bazli smallint;
    kalem_gun numeric;
    yardim numeric;
    ayni integer;
    calisilmayan integer := 0;
    eksik integer;
BEGIN
    SELECT * INTO p FROM PUANTAJ_1 t
    WHERE t.HAKEDIS_ID = pHakedis AND t.DOSYA_POZ_ID = pPoz AND t.BORDRO_KISI_ID = pKisi
    ORDER BY t.ID LIMIT 1;
    IF NOT FOUND OR COALESCE(p.ELLE_GIRIS_FLG, 0) = 1 THEN
        RETURN;
    END IF;

    SELECT COALESCE(CASE WHEN tur_yemek THEN d.YEMBEDELVARMI ELSE d.YOLBEDELVARMI END, 0),
           COALESCE(d.YEMYOLPOZBAZVARMI, 0)
    INTO odenen, poz_bazli
    FROM DOSYA d WHERE d.DOSYA_ID = pDosya;
    SELECT COALESCE(CASE WHEN tur_yemek THEN k.YEMEK_GUN_SAYISI ELSE k.YOL_GUN_SAYISI END, 0)
    INTO kalem_gun
    FROM DOSYA_POZ k WHERE k.DOSYA_POZ_ID = pPoz;
    SELECT CASE WHEN tur_yemek THEN s.YEMEK_YARDIMI ELSE s.YOL_YARDIMI END
    INTO yardim
    FROM DOSYA_SOSYAL_YARDIMLAR s
    WHERE s.DOSYA_ID = pDosya AND s.YARDIM_TIP = CASE WHEN tur_yemek THEN 2 ELSE 3 END
    ORDER BY s.ID LIMIT 1;
    odenen := COALESCE(odenen, 0);
    poz_bazli := COALESCE(poz_bazli, 0);
    kalem_gun := COALESCE(kalem_gun, 0);
    yardim := COALESCE(yardim, 0);

    SELECT COALESCE(sum(COALESCE(CASE WHEN tur_yemek THEN a.bayrak_yemek ELSE a.bayrak_yol END, 0)), 0)
    INTO ayni
    FROM unnest(ARRAY[p.AYEMEK_1, p.AYEMEK_2, p.AYEMEK_3, p.AYEMEK_4, p.AYEMEK_5, p.AYEMEK_6,
                      p.AYEMEK_7, p.AYEMEK_8, p.AYEMEK_9, p.AYEMEK_10, p.AYEMEK_11, p.AYEMEK_12,
                      p.AYEMEK_13, p.AYEMEK_14, p.AYEMEK_15, p.AYEMEK_16, p.AYEMEK_17, p.AYEMEK_18,
                      p.AYEMEK_19, p.AYEMEK_20, p.AYEMEK_21, p.AYEMEK_22, p.AYEMEK_23, p.AYEMEK_24,
                      p.AYEMEK_25, p.AYEMEK_26, p.AYEMEK_27, p.AYEMEK_28, p.AYEMEK_29, p.AYEMEK_30,
                      p.AYEMEK_31],
                ARRAY[p.AYOL_1, p.AYOL_2, p.AYOL_3, p.AYOL_4, p.AYOL_5, p.AYOL_6,
                      p.AYOL_7, p.AYOL_8, p.AYOL_9, p.AYOL_10, p.AYOL_11, p.AYOL_12,
                      p.AYOL_13, p.AYOL_14, p.AYOL_15, p.AYOL_16, p.AYOL_17, p.AYOL_18,
                      p.AYOL_19, p.AYOL_20, p.AYOL_21, p.AYOL_22, p.AYOL_23, p.AYOL_24,
                      p.AYOL_25, p.AYOL_26, p.AYOL_27, p.AYOL_28, p.AYOL_29, p.AYOL_30,
                      p.AYOL_31]) AS a(bayrak_yemek, bayrak_yol);

    IF kalem_gun > 0 THEN
        SELECT count(*) INTO calisilmayan
        FROM unnest(ARRAY[p.G_1, p.G_2, p.G_3, p.G_4, p.G_5, p.G_6, p.G_7, p.G_8, p.G_9, p.G_10,
                          p.G_11, p.G_12, p.G_13, p.G_14, p.G_15, p.G_16, p.G_17, p.G_18, p.G_19,
                          p.G_20, p.G_21, p.G_22, p.G_23, p.G_24, p.G_25, p.G_26, p.G_27, p.G_28,
                          p.G_29, p.G_30, p.G_31]) AS g(kod)
        WHERE EXISTS (SELECT 1 FROM MESAI_TUR m
                      WHERE m.KOD = g.kod
                        AND CASE WHEN tur_yemek THEN m.YEMEK_ETKI_SEKLI
                                 ELSE m.YOL_ETKI_SEKLI END = 1);
    END IF;

    IF (odenen = 0 AND yardim > 0) OR (odenen = 1 AND poz_bazli = 1 AND kalem_gun = 0) THEN
        eksik := ayni + calisilmayan;
        -- The days are taken from what the payroll wrote, before any earlier
        -- deduction of this procedure, and never go below nothing.
        UPDATE BORDRO b SET
            YEMEK_GUN_SAYISI = CASE WHEN tur_yemek THEN v.kalan ELSE b.YEMEK_GUN_SAYISI END,
            TIS_YEMEK_GUN_SAYISI = CASE WHEN tur_yemek THEN v.kalan ELSE b.TIS_YEMEK_GUN_SAYISI END,
            AYNI_YEMEK_DUSULEN = CASE WHEN tur_yemek THEN v.onceki - v.kalan ELSE b.AYNI_YEMEK_DUSULEN END,
            YOL_GUN_SAYISI = CASE WHEN tur_yemek THEN b.YOL_GUN_SAYISI ELSE v.kalan END,
            TIS_YOL_GUN_SAYISI = CASE WHEN tur_yemek THEN b.TIS_YOL_GUN_SAYISI ELSE v.kalan END,
            AYNI_YOL_DUSULEN = CASE WHEN tur_yemek THEN b.AYNI_YOL_DUSULEN ELSE v.onceki - v.kalan END
        FROM (SELECT o.ID, o.onceki, greatest(o.onceki - eksik, 0) AS kalan
              FROM (SELECT r.ID,
                           CASE WHEN tur_yemek
                                THEN COALESCE(r.YEMEK_GUN_SAYISI, 0) + COALESCE(r.AYNI_YEMEK_DUSULEN, 0)
                                ELSE COALESCE(r.YOL_GUN_SAYISI, 0) + COALESCE(r.AYNI_YOL_DUSULEN, 0)
                           END AS onceki
                    FROM BORDRO r
                    WHERE r.DOSYA_ID = pDosya AND r.HAKEDIS_ID = pHakedis
                      AND r.BORDRO_KISI_ID = pKisi) o) v
        WHERE b.ID = v.ID;
        UPDATE PUANTAJ_1 t SET
            YEMEK_GUN = CASE WHEN tur_yemek THEN COALESCE(t.YEMEK_GUN, 0) + eksik ELSE t.YEMEK_GUN END,
            YOL_GUN = CASE WHEN tur_yemek THEN t.YOL_GUN ELSE COALESCE(t.YOL_GUN, 0) + eksik END
        WHERE t.ID = p.ID;
    ELSIF odenen = 1 AND kalem_gun > 0 THEN
        UPDATE PUANTAJ_1 t SET
            YEMEK_GUN = CASE WHEN tur_yemek THEN COALESCE(t.YEMEK_GUN, 0) + ayni ELSE t.YEMEK_GUN END,
            YOL_GUN = CASE WHEN tur_yemek THEN t.YOL_GUN ELSE COALESCE(t.YOL_GUN, 0) + ayni END
        WHERE t.ID = p.ID;
    END IF;
END;
$$;

CREATE OR REPLACE FUNCTION SP_AYNIYEMEKHESAPLA(DOSYA_ID integer, HAKEDIS_ID integer,
                                               DOSYA_POZ_ID integer, KISI_ID integer)
RETURNS void
LANGUAGE sql AS $$
    SELECT FN_PUANTAJ_AYNI_GUN_HESAPLA('YEMEK', $1, $2, $3, $4);
$$;

CREATE OR REPLACE FUNCTION SP_AYNIYOLHESAPLA(DOSYA_ID integer, HAKEDIS_ID integer,
                                             DOSYA_POZ_ID integer, KISI_ID integer)
RETURNS void
LANGUAGE sql AS $$
    SELECT FN_PUANTAJ_AYNI_GUN_HESAPLA('YOL', $1, $2, $3, $4);
$$;
