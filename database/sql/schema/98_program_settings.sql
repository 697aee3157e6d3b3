-- The program-wide settings a new database starts with, so every screen has
-- its decimal places before anyone opens the settings screen. Unit prices,
-- price-difference coefficients and percentages start at the two decimals
-- the settings screen allows at least; everything else at the value the
-- session assumes when the row is missing. A value already set stays.
INSERT INTO ZVARGENEL (DEGADI, DEGTIPI, DEGSCOPE, USERID, PROJEID, VALINT2)
VALUES ('DECIMALONBAS', 2, 1, 0, 0, 0),
       ('DECIMALBIRIMFIYAT', 2, 1, 0, 0, 2),
       ('DECIMALFFKAT', 2, 1, 0, 0, 2),
       ('DECIMALPURSANTAJ', 2, 1, 0, 0, 2),
       ('YARIM_MESAI', 2, 1, 0, 0, 0),
       ('AZAMI_MESAI', 2, 1, 0, 0, 0),
       ('AYLIK_CALISMA_SAATI', 2, 1, 0, 0, 0),
       ('HAFTALIK_CALISMA_SAATI', 2, 1, 0, 0, 0),
       ('NORMAL_FAZLA_MESAI', 2, 1, 0, 0, 0),
       ('FAZLA_SURELERDE_CALISMA', 2, 1, 0, 0, 0),
       ('TATIL_FAZLA_MESAI', 2, 1, 0, 0, 0),
       ('APPTERMINATEWAITTIME', 2, 1, 0, 0, 0),
       ('PUANTAJHESAPYONTEMI', 2, 1, 0, 0, 0),
       ('EKSIKGUNKESINTIHESAPYONTEMI', 2, 1, 0, 0, 0),
       ('YEMEKYOLISTISNALARIDIKKATEAL', 2, 1, 0, 0, 0)
ON CONFLICT (DEGADI, DEGSCOPE, USERID, PROJEID) DO NOTHING;

INSERT INTO ZVARGENEL (DEGADI, DEGTIPI, DEGSCOPE, USERID, PROJEID, VALDOUBLE3)
VALUES ('NORMAL_MESAI', 3, 1, 0, 0, 0)
ON CONFLICT (DEGADI, DEGSCOPE, USERID, PROJEID) DO NOTHING;

INSERT INTO ZVARGENEL (DEGADI, DEGTIPI, DEGSCOPE, USERID, PROJEID, VALBOOLEAN6)
VALUES ('AKARYAKITVERGIORANIVAR', 6, 1, 0, 0, 1),
       ('PUANTAJYEMEKYOLKESINTIYONTEMI', 6, 1, 0, 0, 0),
       ('YOLCALISILANGUNEGOREHESAPYAP', 6, 1, 0, 0, 0),
       ('YEMEKCALISILANGUNEGOREHESAPYAP', 6, 1, 0, 0, 0),
       ('YUKLENICIKARIEKLE', 6, 1, 0, 0, 0)
ON CONFLICT (DEGADI, DEGSCOPE, USERID, PROJEID) DO NOTHING;

INSERT INTO ZVARGENEL (DEGADI, DEGTIPI, DEGSCOPE, USERID, PROJEID, VALSTR1)
VALUES ('LKURUM', 1, 1, 0, 0, '')
ON CONFLICT (DEGADI, DEGSCOPE, USERID, PROJEID) DO NOTHING;
