-- Actual days of each person of a staff timesheet item: working-day codes,
-- half-day and partial-time codes (3, 11, 15, 19), and an official holiday
-- only when it carries overtime hours.
CREATE OR REPLACE VIEW V_PUANTAJ_1_MESAI AS
SELECT m.HAKEDIS_ID, m.DOSYA_POZ_ID, m.BORDRO_KISI_ID, count(*) AS FIILI_GUN
FROM PUANTAJ_1_MESAI m
JOIN MESAI_TUR t ON t.MESAI_ID = m.G_MESAI
WHERE t.MESAI_GRUP_ID = 10
   OR t.JEVID IN (3, 11, 15, 19)
   OR (t.JEVID = 22 AND m.G_FM > 0)
GROUP BY m.HAKEDIS_ID, m.DOSYA_POZ_ID, m.BORDRO_KISI_ID;
