#include "ZipReader.h"

#include <QFile>

#include <zip.h>

#include <limits>
#include <memory>

ZipReader::~ZipReader()
{
    if (archive_)
        zip_discard(archive_);
}

bool ZipReader::open(const QString &path)
{
    int code = 0;
    archive_ = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (archive_)
        return true;
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    error_ = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return false;
}

bool ZipReader::contains(const QString &name) const
{
    return zip_name_locate(archive_, name.toUtf8().constData(), ZIP_FL_NOCASE) >= 0;
}

std::optional<QByteArray> ZipReader::read(const QString &name)
{
    zip_stat_t stat;
    zip_stat_init(&stat);
    const zip_int64_t index = zip_name_locate(archive_, name.toUtf8().constData(), ZIP_FL_NOCASE);
    if (index < 0 || zip_stat_index(archive_, zip_uint64_t(index), 0, &stat) != 0 ||
        !(stat.valid & ZIP_STAT_SIZE)) {
        error_ = name + QStringLiteral(" bulunamadı");
        return std::nullopt;
    }
    const std::unique_ptr<zip_file_t, int (*)(zip_file_t *)> file(
        zip_fopen_index(archive_, zip_uint64_t(index), 0), zip_fclose);
    if (!file || stat.size > zip_uint64_t(std::numeric_limits<int>::max())) {
        error_ = name + QStringLiteral(" açılamadı: ") + QString::fromUtf8(zip_strerror(archive_));
        return std::nullopt;
    }
    QByteArray data(qsizetype(stat.size), Qt::Uninitialized);
    qsizetype done = 0;
    while (done < data.size()) {
        const zip_int64_t n =
            zip_fread(file.get(), data.data() + done, zip_uint64_t(data.size() - done));
        if (n <= 0) {
            error_ = name + QStringLiteral(" okunamadı: ") +
                     QString::fromUtf8(zip_file_strerror(file.get()));
            return std::nullopt;
        }
        done += n;
    }
    // The checksum is checked once the end of the member has been read.
    char probe;
    if (zip_fread(file.get(), &probe, 1) != 0) {
        error_ = name + QStringLiteral(" okunamadı: ") +
                 QString::fromUtf8(zip_file_strerror(file.get()));
        return std::nullopt;
    }
    return data;
}
