/*
 * Checks that a password hashes to a differently salted Argon2id text each time and verifies
 * against each of them.
 */
#include "PasswordHash.h"

#include <gtest/gtest.h>

TEST(PasswordHash, StoresASaltedArgon2idHashThatVerifies)
{
    const QString password = QStringLiteral("Güçlü-Şifre ğİı 123");
    const QString first = HashPassword(password);
    const QString second = HashPassword(password);
    EXPECT_TRUE(first.startsWith(QStringLiteral("$argon2id$")));
    EXPECT_FALSE(first.contains(password));
    EXPECT_NE(first, second); // each hash has its own salt
    EXPECT_TRUE(VerifyPassword(password, first));
    EXPECT_TRUE(VerifyPassword(password, second));
    // Differs from the password only in the case of two letters.
    EXPECT_FALSE(VerifyPassword(QStringLiteral("güçlü-şifre ğİı 123"), first));
    EXPECT_FALSE(VerifyPassword(QString(), first));
    EXPECT_FALSE(VerifyPassword(password, QString()));
    // A stored text that is not a hash gives false, not an exception.
    EXPECT_FALSE(VerifyPassword(password, QStringLiteral("düz metin")));
}
