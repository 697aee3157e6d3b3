-- A vehicle linked to a spare-parts row keeps a copy of its pool plate; the
-- copy takes every plate the pool holds, or picking a long one would fail.
ALTER TABLE PUANTAJ_23_ARAC ALTER COLUMN PLAKA TYPE varchar(50);

-- The pool asks by vehicle whether a spare-parts row uses it, and lists the
-- vehicles no row of a payment uses yet.
CREATE INDEX IF NOT EXISTS IX_PUANTAJ_23_ARAC_ARAC_ID ON PUANTAJ_23_ARAC (ARAC_ID);
