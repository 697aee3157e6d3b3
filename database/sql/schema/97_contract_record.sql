-- An official's title is entered with the contract file's staff and may be
-- as long as the record form allows.
ALTER TABLE KURUMPERS ALTER COLUMN UNVAN TYPE varchar(100);
