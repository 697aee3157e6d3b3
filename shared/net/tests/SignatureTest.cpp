#include "UpdateManifest.h"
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

TEST(UpdateManifest, NamesTheVersionAndTheBytesOfEachFileUnderItsSignature)
{
    QTemporaryDir dir;
    const QString package = dir.filePath(QStringLiteral("veldan.zip"));
    const QString description = dir.filePath(QStringLiteral("veldan.inf"));
    const QString manifest = dir.filePath(QStringLiteral("veldan.manifest"));
    write(package, "package bytes");
    write(description, "[WEBUPDATE]\nVersion=2026.02\n");
    const SigningKeys keys = GenerateSigningKeys();
    const QString publicKey = QString::fromLatin1(keys.publicKeyBase64);
    QString error;
    ASSERT_TRUE(WriteSignedManifest(manifest, QStringLiteral("veldan"), QStringLiteral("2026.02"),
                                    {description, package}, keys.secretKeyBase64, error))
        << error.toStdString();
    const std::optional<UpdateManifest> read = ReadSignedManifest(manifest, publicKey);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->product, QStringLiteral("veldan"));
    EXPECT_EQ(read->version, 20260200);
    EXPECT_TRUE(read->lists(QStringLiteral("veldan.zip"), package));
    EXPECT_TRUE(read->lists(QStringLiteral("veldan.inf"), description));
    EXPECT_FALSE(read->lists(QStringLiteral("veldan.inf"), package)) << "another file's bytes";
    EXPECT_FALSE(read->lists(QStringLiteral("pimvaryeni"), package)) << "a file it does not name";
    write(package, "package bytes!");
    EXPECT_FALSE(read->lists(QStringLiteral("veldan.zip"), package)) << "one byte more";

    EXPECT_FALSE(
        ReadSignedManifest(manifest, QString::fromLatin1(GenerateSigningKeys().publicKeyBase64)));
    // Signed but not a list: an unknown line, or no version.
    for (const QByteArray &text :
         {QByteArray("[MANIFEST]\nProduct=veldan\nVersion=2027\nExtra=1\n"),
          QByteArray("[MANIFEST]\nProduct=veldan\n[SHA256]\n")}) {
        write(manifest, text);
        ASSERT_TRUE(SignFile(manifest, keys.secretKeyBase64, error));
        EXPECT_FALSE(ReadSignedManifest(manifest, publicKey)) << text.constData();
    }
    EXPECT_FALSE(WriteSignedManifest(manifest, QStringLiteral("veldan"), QStringLiteral("yeni"),
                                     {package}, keys.secretKeyBase64, error));
    EXPECT_EQ(error, QStringLiteral("Sürüm okunamadı: yeni"));
}

} // namespace
