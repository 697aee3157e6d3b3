/*
 * Opens a workbook of either Excel format and hands out its sheets. The constructor picks a
 * WorkbookSource by the file's first bytes and takes the sheet names from it; sheet() then asks
 * that source for one sheet at a time and keeps the result. sheets_ gets one slot per name and is
 * not resized afterwards, so a reference from sheet() stays valid as long as the reader lives.
 */
#include "SpreadsheetReader.h"

#include "AppError.h"
#include "XlsWorkbook.h"
#include "XlsxWorkbook.h"

#include <QFile>
#include <QFileInfo>

namespace {

enum class FileKind
{
    Xlsx,
    Xls,
};

FileKind detectKind(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        throw AppError(QStringLiteral("Excel dosyası bulunamadı: ") + path);
    if (!info.isFile())
        throw AppError(QStringLiteral("Seçilen yol bir dosya değil: ") + path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("Excel dosyası açılamadı: ") + path + QStringLiteral("\n") +
                       file.errorString());
    const QByteArray head = file.read(8);
    // The content is looked at before the name: a package saved as "liste.xls" is still read as
    // Xlsx. Other ZIP files pass here too.
    if (head.startsWith(QByteArrayLiteral("PK\x03\x04")))
        return FileKind::Xlsx;
    // The compound-document signature of Excel 97-2003 workbooks; older
    // BIFF files have none and are known by their extension.
    if (head == QByteArrayLiteral("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1") ||
        info.suffix().compare(u"xls", Qt::CaseInsensitive) == 0)
        return FileKind::Xls;
    throw AppError(QStringLiteral("Seçilen dosya bir Excel dosyası değil: ") + path);
}

} // namespace

SpreadsheetReader::SpreadsheetReader(const QString &path) : path_(path)
{
    if (detectKind(path) == FileKind::Xlsx)
        source_ = std::make_unique<XlsxWorkbook>(path);
    else
        source_ = std::make_unique<XlsWorkbook>(path);
    names_ = source_->sheetNames();
    sheets_.resize(names_.size());
}

// Defined here because the header only declares WorkbookSource, and unique_ptr needs the whole
// type to delete it.
SpreadsheetReader::~SpreadsheetReader() = default;

const SpreadsheetSheet &SpreadsheetReader::sheet(int index)
{
    if (index < 0 || index >= sheetCount())
        throw AppError(QStringLiteral("Excel dosyasında %1. sayfa yok: ").arg(index + 1) + path_);
    std::optional<SpreadsheetSheet> &slot = sheets_[size_t(index)];
    // When readSheet() throws, the slot stays empty and the next call tries again.
    if (!slot)
        slot = source_->readSheet(index);
    return *slot;
}

const SpreadsheetSheet &SpreadsheetReader::sheet(const QString &name)
{
    // An exact match: upper and lower case are distinct.
    const qsizetype index = names_.indexOf(name);
    if (index < 0)
        throw AppError(QStringLiteral("Excel dosyasında \"") + name +
                       QStringLiteral("\" sayfası yok: ") + path_);
    return sheet(int(index));
}
