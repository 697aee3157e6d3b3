#include "UpdateSignature.h"

#include <QFile>
#include <QSaveFile>

#include <sodium.h>

namespace {

bool sodiumReady()
{
    return sodium_init() >= 0;
}

bool readAll(const QString &path, QByteArray &data)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    data = file.readAll();
    return file.error() == QFileDevice::NoError;
}

QByteArray decode(const QByteArray &base64)
{
    const auto result =
        QByteArray::fromBase64Encoding(base64.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    return result ? result.decoded : QByteArray();
}

} // namespace

QString SignatureFileOf(const QString &file)
{
    return file + QStringLiteral(".sig");
}

bool VerifyFileSignature(const QString &file, const QString &publicKeyBase64)
{
    const QByteArray key = decode(publicKeyBase64.toLatin1());
    QByteArray signatureText;
    QByteArray data;
    if (!sodiumReady() || key.size() != crypto_sign_PUBLICKEYBYTES ||
        !readAll(SignatureFileOf(file), signatureText) || !readAll(file, data))
        return false;
    const QByteArray signature = decode(signatureText);
    if (signature.size() != crypto_sign_BYTES)
        return false;
    return crypto_sign_verify_detached(
               reinterpret_cast<const unsigned char *>(signature.constData()),
               reinterpret_cast<const unsigned char *>(data.constData()),
               static_cast<unsigned long long>(data.size()),
               reinterpret_cast<const unsigned char *>(key.constData())) == 0;
}

SigningKeys GenerateSigningKeys()
{
    if (!sodiumReady())
        return {};
    QByteArray publicKey(crypto_sign_PUBLICKEYBYTES, '\0');
    QByteArray secretKey(crypto_sign_SECRETKEYBYTES, '\0');
    crypto_sign_keypair(reinterpret_cast<unsigned char *>(publicKey.data()),
                        reinterpret_cast<unsigned char *>(secretKey.data()));
    SigningKeys keys{publicKey.toBase64(), secretKey.toBase64()};
    sodium_memzero(secretKey.data(), size_t(secretKey.size()));
    return keys;
}

bool SignFile(const QString &file, const QByteArray &secretKeyBase64, QString &error)
{
    QByteArray secretKey = decode(secretKeyBase64);
    QByteArray data;
    if (!sodiumReady() || secretKey.size() != crypto_sign_SECRETKEYBYTES) {
        error = QStringLiteral("İmza anahtarı geçersiz.");
        return false;
    }
    if (!readAll(file, data)) {
        error = QStringLiteral("Dosya okunamadı: ") + file;
        return false;
    }
    QByteArray signature(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char *>(signature.data()), nullptr,
                         reinterpret_cast<const unsigned char *>(data.constData()),
                         static_cast<unsigned long long>(data.size()),
                         reinterpret_cast<const unsigned char *>(secretKey.constData()));
    sodium_memzero(secretKey.data(), size_t(secretKey.size()));
    QSaveFile out(SignatureFileOf(file));
    if (!out.open(QIODevice::WriteOnly) || out.write(signature.toBase64() + '\n') < 0 ||
        !out.commit()) {
        error = QStringLiteral("İmza dosyası yazılamadı: ") + SignatureFileOf(file);
        return false;
    }
    return true;
}
