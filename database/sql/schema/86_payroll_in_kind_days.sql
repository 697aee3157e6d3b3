-- What the in-kind meal and transport procedures took off a payroll row's
-- meal and transport days, so that they always start again from the days the
-- payroll wrote and running them twice takes the days off once.
ALTER TABLE BORDRO ADD COLUMN IF NOT EXISTS AYNI_YEMEK_DUSULEN numeric(24,8) DEFAULT 0;
ALTER TABLE BORDRO ADD COLUMN IF NOT EXISTS AYNI_YOL_DUSULEN numeric(24,8) DEFAULT 0;
