/*
 * Collects members in memory and writes them as one archive: add() only stores, and write() hands
 * the buffers to libzip, which reads them when the archive is closed.
 */
#include "ZipWriter.h"

#include <QFile>

#include <zip.h>

void ZipWriter::add(const QString &name, const QByteArray &bytes)
{
    // Both lists grow together; write() pairs them by index.
    names_ << name;
    contents_ << bytes;
}

bool ZipWriter::write(const QString &path)
{
    int code = 0;
    zip_t *archive =
        zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        error_ = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        return false;
    }
    // The buffers stay ours until zip_close has written them.
    for (int i = 0; i < names_.size(); ++i) {
        // The last argument 0 leaves the buffer's memory with contents_, so libzip does not free
        // it.
        zip_source_t *source =
            zip_source_buffer(archive, contents_[i].constData(), contents_[i].size(), 0);
        const zip_int64_t index =
            source ? zip_file_add(archive, names_[i].toUtf8().constData(), source,
                                  ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8)
                   : -1;
        if (index < 0) {
            // The archive takes over the source only when adding succeeds.
            if (source)
                zip_source_free(source);
            error_ = QString::fromUtf8(zip_strerror(archive));
            zip_discard(archive);
            return false;
        }
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 1);
    }
    if (zip_close(archive) != 0) {
        error_ = QString::fromUtf8(zip_strerror(archive));
        // A failed zip_close leaves the archive open, so it still has to be released.
        zip_discard(archive);
        return false;
    }
    return true;
}
