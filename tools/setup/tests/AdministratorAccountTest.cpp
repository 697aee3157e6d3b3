/*
 * Tests SetAdministratorPassword on a real database. The tests call it, then read USERS back with
 * plain SQL and check the stored hash with VerifyPassword, so they depend on what is in the table
 * and not on a return value.
 */
#include "AdministratorAccount.h"
#include "AppError.h"
#include "DatabaseTest.h"
#include "PasswordHash.h"

namespace {

class AdministratorAccountTest : public DatabaseTest
{
protected:
    static QString storedHash(const QString &name)
    {
        return scalar(QStringLiteral("SELECT USER_PASS FROM USERS WHERE USER_NAME = :n"),
                      {{QStringLiteral(":n"), name}})
            .toString();
    }
};

TEST_F(AdministratorAccountTest, ShippedAccountHasNoPasswordUntilOneIsChosen)
{
    EXPECT_TRUE(scalar(QStringLiteral("SELECT USER_PASS FROM USERS WHERE USER_NAME = 'SISTEM'"))
                    .isNull());
    SetAdministratorPassword(QStringLiteral("SISTEM"), QStringLiteral("İlk-Parola.1"));
    const QString hash = storedHash(QStringLiteral("SISTEM"));
    EXPECT_TRUE(VerifyPassword(QStringLiteral("İlk-Parola.1"), hash));
    // Still one row: the password went into the shipped account, not into a second one of the same
    // name.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM USERS WHERE USER_NAME = 'SISTEM'")).toInt(),
              1);
}

TEST_F(AdministratorAccountTest, NewNameBecomesAnActiveAdministrator)
{
    SetAdministratorPassword(QStringLiteral("ışıl"), QStringLiteral("gizli"));
    EXPECT_TRUE(VerifyPassword(QStringLiteral("gizli"), storedHash(QStringLiteral("ışıl"))));
    // Reads two columns as one number: YETKI_TIPI 1 and AKTIF 1 give 1 * 10 + 1 = 11.
    EXPECT_EQ(scalar(QStringLiteral("SELECT YETKI_TIPI * 10 + AKTIF FROM USERS WHERE USER_NAME = 'ışıl'"))
                  .toInt(),
              11);
    // The Turkish letter pairs name the same account: ISIL is ışıl in upper case.
    SetAdministratorPassword(QStringLiteral("IŞIL"), QStringLiteral("yeni"));
    EXPECT_TRUE(VerifyPassword(QStringLiteral("yeni"), storedHash(QStringLiteral("ışıl"))));
}

TEST_F(AdministratorAccountTest, EmptyNameOrPasswordIsRefused)
{
    EXPECT_THROW(SetAdministratorPassword(QStringLiteral("yonetici"), QString()), AppError);
    // A name of blanks counts as empty, although the string itself has two characters.
    EXPECT_THROW(SetAdministratorPassword(QStringLiteral("  "), QStringLiteral("x")), AppError);
    // The refusal has to come before the insert, so no account without a password stays behind.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM USERS WHERE USER_NAME = 'yonetici'")).toInt(),
              0);
}

} // namespace
