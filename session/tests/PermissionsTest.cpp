/*
 * Checks permission lookups, default grants and audit logging against a test database. The fixture
 * makes sure users 501 and 502 exist and clears their grants. CheckPermission and AddLogTakip take
 * no user argument, so their tests first put one in the session globals; the default grants are
 * given a user id and type instead.
 */
#include "AppError.h"
#include "DatabaseTest.h"
#include "Permissions.h"
#include "Session.h"

namespace {

class PermissionsTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // Old grants must go because the tests insert their own and one counts the rows of user
        // 501. The users themselves may stay, hence ON CONFLICT DO NOTHING below.
        sql(QStringLiteral("DELETE FROM ZUSERYETKI WHERE USERID IN (501, 502)"));
        sql(QStringLiteral("INSERT INTO USERS (USER_ID, AKTIF, BIRIM_ID, YETKI_TIPI, USER_NAME) VALUES "
                           "(501, 1, 1, 3, 'standart'), (502, 1, 1, 2, 'müdür') ON CONFLICT DO NOTHING"));
    }
    void TearDown() override
    {
        gUserID = 0;
        gYetkiTipi = 0;
    }
    static void logInAs(int userId, int type)
    {
        gUserID = userId;
        gYetkiTipi = type;
    }
};

TEST_F(PermissionsTest, AdministratorPassesEveryIdWithoutAGrantRow)
{
    logInAs(1, 1);
    EXPECT_TRUE(CheckPermission(20));
    EXPECT_TRUE(CheckPermission(9999));
}

TEST_F(PermissionsTest, StandardUserNeedsAGrantOfOne)
{
    logInAs(501, 3);
    // A YETKILI of 1 grants and 2 refuses, so id 3 is refused although it has a row.
    sql(QStringLiteral("INSERT INTO ZUSERYETKI (USERID, YETKIID, YETKILI) VALUES (501, 1, 1), (501, 3, 2)"));
    EXPECT_TRUE(CheckPermission(1));
    EXPECT_FALSE(CheckPermission(3, false));
    EXPECT_FALSE(CheckPermission(12, false)); // no row at all
    // Without the second argument a refusal is thrown rather than returned as false.
    try {
        CheckPermission(12);
        FAIL() << "a refused check must raise";
    } catch (const AppError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("\n       İZİN YOK.....!!!\n\n       Bu işlemi yapabilmek "
                                              "için izniniz yoktur           \n"));
    }
}

TEST_F(PermissionsTest, DefaultGrantsFollowTheUserType)
{
    InsertDefaultPermissions(501, 3);
    InsertDefaultPermissions(502, 2);
    const QString grant = QStringLiteral("SELECT YETKILI FROM ZUSERYETKI WHERE USERID = :u AND YETKIID = 40");
    EXPECT_EQ(scalar(grant, {{QStringLiteral(":u"), 501}}).toInt(), 2);
    EXPECT_EQ(scalar(grant, {{QStringLiteral(":u"), 502}}).toInt(), 1);
    // Refusals are stored as rows too, so the user gets one row for each entry of ZYETKI.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM ZUSERYETKI WHERE USERID = 501")).toInt(),
              scalar(QStringLiteral("SELECT count(*) FROM ZYETKI")).toInt());
}

TEST_F(PermissionsTest, AuditLogKeepsApostrophesAndTheSessionUser)
{
    gUserID = 501;
    gUserName = QStringLiteral("standart");
    AddLogTakip(LogDelete, 77, QStringLiteral("2024/01"), QStringLiteral("FrmDosyaListesi"),
                QStringLiteral("DOSYA"), QStringLiteral("O'Brien'ın dosyası silindi"));
    // LogDelete is stored as 3, and USERADI comes from gUserName, which is not passed in the call.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ISLEMTIPI || '|' || TABLOID || '|' || USERADI || '|' || ACIKLAMA "
                                    "FROM LOGTAKIP WHERE DOSYANO = '2024/01'"))
                  .toString(),
              QStringLiteral("3|77|standart|O'Brien'ın dosyası silindi"));
    EXPECT_TRUE(scalar(QStringLiteral("SELECT TARIH IS NOT NULL FROM LOGTAKIP WHERE DOSYANO = '2024/01'")).toBool());
}

} // namespace
