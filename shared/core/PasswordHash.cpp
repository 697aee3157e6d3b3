/*
 * Hashes and checks passwords with libsodium. Both functions initialise the library first and
 * encode the password as UTF-8; the encoding must stay the same in both, or passwords with Turkish
 * letters would stop matching their stored hashes.
 */
#include "PasswordHash.h"

#include "AppError.h"

#include <sodium.h>

namespace {

void initSodium()
{
    // Repeated calls are harmless: sodium_init returns 1 when already initialised, and only a
    // negative result is a failure.
    if (sodium_init() < 0)
        throw AppError(QStringLiteral("Şifreleme kitaplığı başlatılamadı."));
}

} // namespace

QString HashPassword(const QString &password)
{
    initSodium();
    const QByteArray plain = password.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, plain.constData(), static_cast<unsigned long long>(plain.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw AppError(QStringLiteral("Parola özeti hesaplanamadı: bellek yetersiz."));
    return QString::fromLatin1(hash);
}

bool VerifyPassword(const QString &password, const QString &hash)
{
    // An account without a stored hash matches no password, not even an empty one.
    if (hash.isEmpty())
        return false;
    initSodium();
    const QByteArray plain = password.toUtf8();
    const QByteArray stored = hash.toLatin1();
    return crypto_pwhash_str_verify(stored.constData(), plain.constData(),
                                    static_cast<unsigned long long>(plain.size())) == 0;
}
