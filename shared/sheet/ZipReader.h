#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <QByteArrayView>

#include <functional>
#include <limits>
#include <optional>

struct zip;

// Reads members of a zip archive (an .xlsx package) through libzip. Member
// names are matched without regard to case, as the package format requires.
// A few hundred kilobytes of zip can inflate to gigabytes: what one member
// and all members read together may inflate to is capped, whatever sizes the
// archive declares.
class ZipReader
{
public:
    enum class Failure
    {
        Damaged,
        TooLarge, // beyond a cap of setLimits
    };

    ZipReader() = default;
    ~ZipReader();
    ZipReader(const ZipReader &) = delete;
    ZipReader &operator=(const ZipReader &) = delete;

    // False with errorText() when the file is no zip or its directory is
    // damaged.
    bool open(const QString &path);
    bool contains(const QString &name) const;
    // Every member's name as the archive stores it.
    QStringList names() const;

    struct Entry
    {
        QString name;         // as stored, folders ending with "/"
        qint64 size = 0;      // declared inflated size
        bool symlink = false; // stored as a symbolic link (Unix attributes)
    };
    // Every member with its size, in the archive's order.
    QList<Entry> entries() const;
    // Inflated bytes one member may hold and all members read may hold
    // together; no cap until set.
    void setLimits(qint64 memberBytes, qint64 totalBytes);
    // nullopt with errorText() and failure() when the member is missing, its
    // data is damaged (checksum, truncation) or it inflates beyond a cap.
    std::optional<QByteArray> read(const QString &name);
    // The member inflated chunk by chunk into `sink`, so a large member is
    // never held whole; false as read(). What the sink throws passes through.
    bool stream(const QString &name, const std::function<void(QByteArrayView)> &sink);
    const QString &errorText() const { return error_; }
    Failure failure() const { return failure_; }

private:
    bool tooLarge(const QString &text);

    struct zip *archive_ = nullptr;
    QString error_;
    Failure failure_ = Failure::Damaged;
    qint64 memberLimit_ = std::numeric_limits<int>::max();
    qint64 totalLimit_ = std::numeric_limits<qint64>::max();
    qint64 inflated_ = 0;
};
