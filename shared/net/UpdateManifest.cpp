#include "UpdateManifest.h"

#include "UpdateSignature.h"
#include "UpdateVersion.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

const QString kManifestSection = QStringLiteral("[MANIFEST]");
const QString kHashSection = QStringLiteral("[SHA256]");

} // namespace

bool UpdateManifest::lists(const QString &name, const QString &file) const
{
    const QByteArray expected = sha256.value(name);
    return !expected.isEmpty() && FileSha256(file) == expected;
}

QString UpdateManifestName(const QString &productCode)
{
    return productCode + QStringLiteral(".manifest");
}

QString InstalledUpdateManifestPath(const QString &programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("pimvar.manifest"));
}

QByteArray FileSha256(const QString &file)
{
    QFile in(file);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!in.open(QIODevice::ReadOnly) || !hash.addData(&in))
        return {};
    return hash.result().toHex();
}

bool WriteSignedManifest(const QString &path, const QString &product, const QString &versionText,
                         const QStringList &files, const QByteArray &secretKeyBase64,
                         QString &error)
{
    if (VersionTimes10000(versionText) <= 0) {
        error = QStringLiteral("Sürüm okunamadı: ") + versionText;
        return false;
    }
    QByteArray text =
        (kManifestSection + QStringLiteral("\nProduct=") + product + QStringLiteral("\nVersion=") +
         versionText.trimmed() + u'\n' + kHashSection + u'\n')
            .toUtf8();
    for (const QString &file : files) {
        const QByteArray hash = FileSha256(file);
        if (hash.isEmpty()) {
            error = QStringLiteral("Dosya okunamadı: ") + file;
            return false;
        }
        text += QFileInfo(file).fileName().toUtf8() + '=' + hash + '\n';
    }
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(text) < 0 || !out.commit()) {
        error = QStringLiteral("Dosya yazılamadı: ") + path;
        return false;
    }
    return SignFile(path, secretKeyBase64, error);
}

std::optional<UpdateManifest> ReadSignedManifest(const QString &path,
                                                 const QString &publicKeyBase64)
{
    if (!VerifyFileSignature(path, publicKeyBase64))
        return std::nullopt;
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return std::nullopt;
    static const QRegularExpression hexHash(QStringLiteral("^[0-9a-f]{64}$"));
    UpdateManifest manifest;
    QString section;
    for (const QString &line : QString::fromUtf8(in.readAll()).split(u'\n')) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty())
            continue;
        if (trimmed == kManifestSection || trimmed == kHashSection) {
            section = trimmed;
            continue;
        }
        const qsizetype equals = trimmed.indexOf(u'=');
        if (equals <= 0)
            return std::nullopt;
        const QString key = trimmed.left(equals);
        const QString value = trimmed.mid(equals + 1);
        if (section == kHashSection && hexHash.match(value).hasMatch())
            manifest.sha256.insert(key, value.toLatin1());
        else if (section == kManifestSection && key == QLatin1String("Product"))
            manifest.product = value;
        else if (section == kManifestSection && key == QLatin1String("Version"))
            manifest.version = VersionTimes10000(value);
        else
            return std::nullopt;
    }
    if (manifest.product.isEmpty() || manifest.version <= 0)
        return std::nullopt;
    return manifest;
}
