#pragma once

#include <QByteArrayList>
#include <QString>
#include <QStringList>

// A flat zip archive written in one go: members added by name with their
// bytes, deflated at the fastest level, written when the writer is closed.
class ZipWriter
{
public:
    void add(const QString &name, const QByteArray &bytes);
    // Writes the archive, replacing a file of that name; false with
    // errorText() when it cannot be written.
    bool write(const QString &path);
    const QString &errorText() const { return error_; }

private:
    QStringList names_;
    QByteArrayList contents_;
    QString error_;
};
