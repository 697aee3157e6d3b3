/*
 * Wraps a libzip archive opened read-only and inflates its members under two caps. read() is
 * stream() with a sink that collects the chunks, so limits, size check and error reporting live in
 * stream() alone. inflated_ carries the bytes of finished members from one call to the next and is
 * what the total cap is measured against. Call open() first, and setLimits() before the first
 * read.
 */
#include "ZipReader.h"

#include <QFile>

#include <zip.h>

#include <memory>

namespace {

// The file type bits of a Unix mode, kept in the high half of a member's
// external attributes by zip tools on Unix.
constexpr zip_uint32_t kFileType = 0170000;
// A link stored with mode 0120777 leaves 0120000 under the mask; a regular file with 0100644
// leaves 0100000.
constexpr zip_uint32_t kSymlinkType = 0120000;

} // namespace

ZipReader::~ZipReader()
{
    // Discarding closes the archive without writing anything back.
    if (archive_)
        zip_discard(archive_);
}

bool ZipReader::open(const QString &path)
{
    int code = 0;
    // ZIP_CHECKCONS adds stricter consistency checks, so an archive whose directory contradicts
    // its members is refused here and not halfway through reading.
    archive_ = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (archive_)
        return true;
    // There is no archive to ask for the message after a failed open, so the code is turned into
    // text through a temporary error object, which must be released again.
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    error_ = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return false;
}

bool ZipReader::contains(const QString &name) const
{
    // Index 0 is a valid member; only a negative result means not found. The flag is the same as
    // in stream(), so both find the same member.
    return zip_name_locate(archive_, name.toUtf8().constData(), ZIP_FL_NOCASE) >= 0;
}

QStringList ZipReader::names() const
{
    QStringList names;
    for (const Entry &entry : entries())
        names << entry.name;
    return names;
}

QList<ZipReader::Entry> ZipReader::entries() const
{
    QList<Entry> list;
    // Without an open archive the list is empty.
    const zip_int64_t count = archive_ ? zip_get_num_entries(archive_, 0) : 0;
    for (zip_int64_t index = 0; index < count; ++index) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        // A member whose name cannot be had is left out, so a position in the list is not always
        // the index in the archive.
        if (zip_stat_index(archive_, zip_uint64_t(index), 0, &stat) != 0 ||
            !(stat.valid & ZIP_STAT_NAME))
            continue;
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        const bool symlink = zip_file_get_external_attributes(archive_, zip_uint64_t(index), 0,
                                                              &system, &attributes) == 0 &&
                             system == ZIP_OPSYS_UNIX &&
                             ((attributes >> 16) & kFileType) == kSymlinkType;
        list.append({QString::fromUtf8(stat.name),
                     (stat.valid & ZIP_STAT_SIZE) ? qint64(stat.size) : 0, symlink});
    }
    return list;
}

void ZipReader::setLimits(qint64 memberBytes, qint64 totalBytes)
{
    // A larger member cap is lowered to the int maximum, which is also the default.
    memberLimit_ = std::min<qint64>(memberBytes, std::numeric_limits<int>::max());
    totalLimit_ = totalBytes;
}

// Returns false so that stream() can record the failure and leave in one statement.
bool ZipReader::tooLarge(const QString &text)
{
    failure_ = Failure::TooLarge;
    error_ = text;
    return false;
}

std::optional<QByteArray> ZipReader::read(const QString &name)
{
    QByteArray data;
    // Chunks gathered before a failure are dropped with the local buffer, so a caller does not get
    // a partial member.
    if (!stream(name, [&data](QByteArrayView chunk) { data.append(chunk); }))
        return std::nullopt;
    return data;
}

bool ZipReader::stream(const QString &name, const std::function<void(QByteArrayView)> &sink)
{
    // Every failure counts as damage unless tooLarge() says otherwise. Resetting it here keeps an
    // earlier TooLarge from sticking to a later error.
    failure_ = Failure::Damaged;
    zip_stat_t stat;
    zip_stat_init(&stat);
    const zip_int64_t index = zip_name_locate(archive_, name.toUtf8().constData(), ZIP_FL_NOCASE);
    if (index < 0 || zip_stat_index(archive_, zip_uint64_t(index), 0, &stat) != 0 ||
        !(stat.valid & ZIP_STAT_SIZE)) {
        error_ = name + QStringLiteral(" bulunamadı");
        return false;
    }
    const auto memberTooLarge = [&] {
        return tooLarge(
            name +
            QStringLiteral(" bölümü açıldığında %1 MB sınırını aşıyor.").arg(memberLimit_ >> 20));
    };
    const auto totalTooLarge = [&] {
        return tooLarge(QStringLiteral("Dosyanın açılan bölümleri toplam %1 MB sınırını aşıyor.")
                            .arg(totalLimit_ >> 20));
    };
    // The declared size refuses most bombs before any inflating; the count
    // while reading stops one that lies about its size.
    if (stat.size > zip_uint64_t(memberLimit_))
        return memberTooLarge();
    // What is left of the total is compared, so no sum can overflow when no cap is set. With a cap
    // of 400 MB and 300 MB read, a member declaring 150 MB is refused.
    if (stat.size > zip_uint64_t(totalLimit_ - inflated_))
        return totalTooLarge();
    // The deleter closes the member on each return and also when the sink throws.
    const std::unique_ptr<zip_file_t, int (*)(zip_file_t *)> file(
        zip_fopen_index(archive_, zip_uint64_t(index), 0), zip_fclose);
    if (!file) {
        error_ = name + QStringLiteral(" açılamadı: ") + QString::fromUtf8(zip_strerror(archive_));
        return false;
    }
    qint64 size = 0;
    char chunk[65536];
    for (;;) {
        const zip_int64_t n = zip_fread(file.get(), chunk, sizeof chunk);
        if (n < 0) {
            error_ = name + QStringLiteral(" okunamadı: ") +
                     QString::fromUtf8(zip_file_strerror(file.get()));
            return false;
        }
        if (n == 0)
            break;
        // Tested before the chunk is handed on, so the sink gets no byte beyond a cap. It may have
        // received earlier chunks, though, and must treat them as void when the result is false.
        if (size + n > memberLimit_)
            return memberTooLarge();
        if (size + n > totalLimit_ - inflated_)
            return totalTooLarge();
        size += n;
        sink(QByteArrayView(chunk, qsizetype(n)));
    }
    // The checksum was checked once the end of the member was read.
    if (zip_uint64_t(size) != stat.size) {
        error_ = name + QStringLiteral(" okunamadı: eksik veri");
        return false;
    }
    // Counted per read, so reading the same member twice uses up its size twice.
    inflated_ += size;
    return true;
}
