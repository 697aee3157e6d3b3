/*
 * Gives the file list tests a known starting state and short ways to add users and contract files.
 * SetUp clears what earlier tests left and makes sure that units 1 and 2 exist; a test then calls
 * AddUser and AddFile and picks the session's user with LogInAs. RightRows and AuditRows read the
 * outcome straight from the tables, apart from the code under test. The session lives in globals,
 * so LogInAs replaces the whole choice of user, unit and active file.
 */
#pragma once

#include "DataModuleTest.h"
#include "DmDosya.h"
#include "PasswordHash.h"
#include "Session.h"

// A database with the main data module, units, users and contract files, and
// a session whose user the test chooses.
class FileListFixture : public DataModuleTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // The data module lets go of its open file before the rows below it are deleted.
        dm->CloseDosya();
        sql(QStringLiteral("DELETE FROM DOSYA"));
        sql(QStringLiteral("DELETE FROM LOGTAKIP"));
        sql(QStringLiteral("DELETE FROM ZVARGENEL"));
        // User 1 and his permissions stay, so tests can use him as owner or log in as him without
        // creating him.
        sql(QStringLiteral("DELETE FROM ZUSERYETKI WHERE USERID <> 1"));
        sql(QStringLiteral("DELETE FROM USERS WHERE USER_ID <> 1"));
        sql(QStringLiteral("DELETE FROM BIRIM WHERE BIRIM_ID > 2"));
        // Units that are already there are left as they are, so this works on a fresh database and
        // on a used one.
        sql(QStringLiteral("INSERT INTO BIRIM (BIRIM_ID, KOD, BIRIM) VALUES (1, '01', 'Merkez'), "
                           "(2, '02', 'Şube') ON CONFLICT (BIRIM_ID) DO NOTHING"));
    }

    // Returns the new USER_ID. Unless told otherwise the user is active and belongs to unit 1.
    static int AddUser(const QString &name, int type, int unit = 1, int active = 1)
    {
        const int id = scalar(QStringLiteral("INSERT INTO USERS (AKTIF, BIRIM_ID, YETKI_TIPI, "
                                             "USER_NAME, USER_PASS, AD_SOYAD, SAHIBI) VALUES "
                                             "(:a, :b, :t, :n, :p, :n || ' Adı', 1) "
                                             "RETURNING USER_ID"),
                              {{QStringLiteral(":a"), active},
                               {QStringLiteral(":b"), unit},
                               {QStringLiteral(":t"), type},
                               {QStringLiteral(":n"), name},
                               {QStringLiteral(":p"), HashPassword(QStringLiteral("gizli"))}})
                           .toInt();
        // Copies a row for each entry of ZYETKI: types 1 and 2 take DEFAULTVALUEBY, type 3 takes
        // DEFAULTVALUEST.
        sql(QStringLiteral("INSERT INTO ZUSERYETKI (USERID, YETKIID, YETKILI) SELECT :u, "
                           "YETKI_ID, CASE WHEN :t < 3 THEN DEFAULTVALUEBY ELSE DEFAULTVALUEST END "
                           "FROM ZYETKI"),
            {{QStringLiteral(":u"), id}, {QStringLiteral(":t"), type}});
        return id;
    }

    // Returns the new DOSYA_ID. The file starts outside the archive, and the year goes into
    // IHALE_TARIHI as 1 March. The value is passed as text and cast to numeric, so 1234.56 stays
    // exact, and a null QVariant stores no value.
    static int AddFile(int owner, const QString &no,
                       const QString &name = QStringLiteral("Temizlik"),
                       const QVariant &bedel = QStringLiteral("1234.56"), int unit = 1,
                       int year = 2024)
    {
        return scalar(QStringLiteral("INSERT INTO DOSYA (USER_ID, BIRIM_ID, DOSYA_NO, ISIN_ADI, "
                                     "SOZLESME_BEDELI, IHALE_TARIHI, TEMIN_TURU, SOZLESME_TIPI, "
                                     "ARSIV) VALUES (:u, :b, :no, :ad, CAST(:bedel AS numeric), "
                                     "make_timestamp(:y, 3, 1, 0, 0, 0), 1, 2, 0) "
                                     "RETURNING DOSYA_ID"),
                      {{QStringLiteral(":u"), owner},
                       {QStringLiteral(":b"), unit},
                       {QStringLiteral(":no"), no},
                       {QStringLiteral(":ad"), name},
                       {QStringLiteral(":bedel"), bedel},
                       {QStringLiteral(":y"), year}})
            .toInt();
    }

    // The session as the login leaves it for the user.
    static void LogInAs(int userId, int type, int unit = 1)
    {
        // Sets the globals without checking the account, so the caller must pass the type and unit
        // the user was created with.
        gUserID = userId;
        gYetkiTipi = type;
        gUserBirimID = unit;
        gBirimID = unit;
        gDosyaID = 0;
        gHakedisID = 0;
    }

    // Counts rows whatever their AKTIF flag, so a suspended right counts as well.
    static int RightRows(int dosyaId, int userId)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM DOSYA_YETKI WHERE DOSYA_ID = :d AND "
                                     "USER_ID = :u"),
                      {{QStringLiteral(":d"), dosyaId}, {QStringLiteral(":u"), userId}})
            .toInt();
    }

    // One text per audit row in the order of writing, such as "3|7|D-1|DOSYA|Dosya Silme" for
    // operation type, record, file number, table and description.
    static QStringList AuditRows()
    {
        QStringList rows;
        QSqlQuery q = sql(QStringLiteral("SELECT ISLEMTIPI, TABLOID, DOSYANO, TABLOADI, ACIKLAMA "
                                         "FROM LOGTAKIP ORDER BY ID"));
        while (q.next())
            rows << QStringLiteral("%1|%2|%3|%4|%5")
                        .arg(q.value(0).toInt())
                        .arg(q.value(1).toInt())
                        .arg(q.value(2).toString(), q.value(3).toString(), q.value(4).toString());
        return rows;
    }

};
