#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

// The one signed file of an update: the product, the version and the SHA-256
// of every file that belongs to it (the description, the package, a new
// installer). Signing the set as one binds its files together: a package
// or description of another update, or an older list replayed, does not
// pass. Its text, made by veldan-sign-update:
//
//   [MANIFEST]
//   Product=veldan
//   Version=2026.02
//   [SHA256]
//   veldan.inf=<64 hex digits>
//   veldan.zip=<64 hex digits>
//
// The signature is "<manifest>.sig" (UpdateSignature.h).
struct UpdateManifest
{
    QString product;
    qint64 version = 0;               // times 10000
    QMap<QString, QByteArray> sha256; // file name as published → lower-case hex

    // Whether `file` holds exactly the bytes the list names for `name`.
    bool lists(const QString &name, const QString &file) const;
};

QString UpdateManifestName(const QString &productCode);
// The list of the last installed update, which the installer leaves in the
// program folder with its signature: it names the bytes of a new installer
// that the package brought.
QString InstalledUpdateManifestPath(const QString &programFolder);
// The SHA-256 of a file in lower-case hex; empty when it cannot be read.
QByteArray FileSha256(const QString &file);

// The list of the files under their own names, written to `path` and signed;
// false with the reason in error.
bool WriteSignedManifest(const QString &path, const QString &product, const QString &versionText,
                         const QStringList &files, const QByteArray &secretKeyBase64,
                         QString &error);
// The list at `path` when its signature verifies with the key and it reads
// as a list; nullopt otherwise.
std::optional<UpdateManifest> ReadSignedManifest(const QString &path,
                                                 const QString &publicKeyBase64);
