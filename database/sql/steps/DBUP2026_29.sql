-- DBUP2026_29: whether the service price difference adds the contractor's
-- profit and overhead is kept with the payment, so every workstation and
-- every recompute of that payment adds the same.
ALTER TABLE DOSYA_HAKEDIS ADD COLUMN IF NOT EXISTS FF_KAR_EKLE smallint DEFAULT 0;
ALTER TABLE DOSYA_HAKEDIS ADD COLUMN IF NOT EXISTS FF_GENEL_GIDER_EKLE smallint DEFAULT 0;
