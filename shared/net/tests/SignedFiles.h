#pragma once

#include "UpdateSignature.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

// Files of update tests: written, read back and signed by a test-made key.
namespace SignedFiles {

inline void write(const QString &file, const QByteArray &data)
{
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly)) << file.toStdString();
    out.write(data);
}

inline QByteArray read(const QString &file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<missing>");
}

inline void sign(const QString &file, const SigningKeys &keys)
{
    QString error;
    ASSERT_TRUE(SignFile(file, keys.secretKeyBase64, error)) << error.toStdString();
}

} // namespace SignedFiles
