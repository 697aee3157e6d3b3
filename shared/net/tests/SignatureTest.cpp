#include "UpdateSignature.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void write(const QString &path, const QByteArray &data)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

TEST(UpdateSignature, OnlyTheExactFileSignedByTheKeyVerifies)
{
    QTemporaryDir dir;
    const QString package = dir.filePath(QStringLiteral("veldan.zip"));
    write(package, "package bytes");
    const SigningKeys keys = GenerateSigningKeys();
    const SigningKeys other = GenerateSigningKeys();
    const QString publicKey = QString::fromLatin1(keys.publicKeyBase64);

    EXPECT_FALSE(VerifyFileSignature(package, publicKey)) << "no signature file yet";
    QString error;
    ASSERT_TRUE(SignFile(package, keys.secretKeyBase64, error)) << error.toStdString();
    EXPECT_TRUE(VerifyFileSignature(package, publicKey));
    EXPECT_FALSE(VerifyFileSignature(package, QString::fromLatin1(other.publicKeyBase64)));
    EXPECT_FALSE(VerifyFileSignature(package, QString()));
    EXPECT_FALSE(VerifyFileSignature(package, QStringLiteral("not base64 !")));

    write(package, "package bytes!");
    EXPECT_FALSE(VerifyFileSignature(package, publicKey)) << "one byte more";

    ASSERT_TRUE(SignFile(package, other.secretKeyBase64, error));
    EXPECT_FALSE(VerifyFileSignature(package, publicKey)) << "signed by another key";
    EXPECT_FALSE(SignFile(package, "short", error));
}

} // namespace
