#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

struct zip;

// Reads members of a zip archive (an .xlsx package) through libzip. Member
// names are matched without regard to case, as the package format requires.
class ZipReader
{
public:
    ZipReader() = default;
    ~ZipReader();
    ZipReader(const ZipReader &) = delete;
    ZipReader &operator=(const ZipReader &) = delete;

    // False with errorText() when the file is no zip or its directory is
    // damaged.
    bool open(const QString &path);
    bool contains(const QString &name) const;
    // nullopt with errorText() when the member is missing or its data is
    // damaged (checksum, truncation).
    std::optional<QByteArray> read(const QString &name);
    const QString &errorText() const { return error_; }

private:
    struct zip *archive_ = nullptr;
    QString error_;
};
