#include "SampleSheet.h"

#include "AppError.h"
#include "DbHelpers.h"
#include "Dialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// A stored .xlsx is a zip package; anything else is taken for an .xls.
QString suffixOf(const QByteArray &workbook)
{
    return workbook.startsWith("PK\x03\x04") ? QStringLiteral(".xlsx") : QStringLiteral(".xls");
}

} // namespace

QString PrepareSampleSheet(const QString &title)
{
    const QByteArray workbook =
        QueryScalar(QStringLiteral(
                        "SELECT DOSYA FROM TEMPLATE WHERE TUR = 'Şablon' AND BASLIK = :PrmBaslik "
                        "AND DOSYA IS NOT NULL ORDER BY ID LIMIT 1"),
                    {{QStringLiteral(":PrmBaslik"), title}})
            .toByteArray();
    if (workbook.isEmpty()) {
        DlgError(QStringLiteral("Rapor Şablonu Bulunamadı."));
        return {};
    }
    // The folder outlives this call: the spreadsheet program opens the file
    // after we return.
    QTemporaryDir folder(QDir(QDir::tempPath()).filePath(QStringLiteral("veldan-sablon-XXXXXX")));
    if (!folder.isValid())
        throw AppError(QStringLiteral("Geçici klasör oluşturulamadı: ") + folder.errorString());
    folder.setAutoRemove(false);
    const QString path = folder.filePath(title + suffixOf(workbook));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(workbook) != workbook.size())
        throw AppError(QStringLiteral("Şablon dosyası yazılamadı: ") + path + QStringLiteral("\n") +
                       file.errorString());
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return path;
}
