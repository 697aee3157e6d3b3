#pragma once

#include <QByteArray>
#include <QString>

// Update files are signed by their publisher with Ed25519: a detached
// signature, base64 text, in "<file>.sig" beside each file. The programs carry
// only the public key (base64 text).

QString SignatureFileOf(const QString &file);

// True only when the key is a valid public key and the signature file holds a
// valid signature of exactly the file's bytes.
bool VerifyFileSignature(const QString &file, const QString &publicKeyBase64);

struct SigningKeys
{
    QByteArray publicKeyBase64;
    QByteArray secretKeyBase64;
};
SigningKeys GenerateSigningKeys();

// Writes "<file>.sig"; false with the reason in error.
bool SignFile(const QString &file, const QByteArray &secretKeyBase64, QString &error);
