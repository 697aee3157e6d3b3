#pragma once

#include <QString>

// Passwords are kept only as salted Argon2id hashes in the text form that
// carries its own parameters, so the cost can grow without breaking old rows.
QString HashPassword(const QString &password);
bool VerifyPassword(const QString &password, const QString &hash);
