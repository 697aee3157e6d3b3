/*
 * Fetches a stored workbook from the database, writes it into a new private folder and produces a
 * filled copy beside it. Both runners differ only in the query that finds the workbook and in what
 * happens to the result; the steps between are shared in runSheet. A missing template or a failed
 * template write is shown to the user and gives an empty path, while other failures leave as an
 * AppError.
 */
#include "SheetRunners.h"

#include "AppError.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "FormHelpers.h"
#include "RaporHazirlaContext.h"
#include "ReportOutput.h"
#include "Session.h"
#include "SheetTemplateFiller.h"
#include "TextHelpers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

QString LastSheetFolder;

namespace {

// A new folder only the user can read, made in one step so that no other
// user can take its name first.
QString newPrivateFolder()
{
    QTemporaryDir folder(QDir(QDir::tempPath()).filePath(QStringLiteral("veldan-tablo-XXXXXX")));
    if (!folder.isValid())
        throw AppError(QStringLiteral("Geçici klasör oluşturulamadı: ") + folder.errorString());
    // It outlives the run: the spreadsheet program opens the file afterwards.
    folder.setAutoRemove(false);
    return folder.path();
}

// Steps shared by both runners: write the stored workbook beside the output
// and fill it. Empty when there is nothing to fill.
QString runSheet(const SheetInputs &inputs, const QByteArray &stored, bool found,
                 const QString &title)
{
    // A row whose workbook is empty is treated like no row at all. This also guarantees a size
    // above zero for the check after writing.
    if (!found || stored.isEmpty()) {
        DlgError(QStringLiteral("Rapor Şablonu Bulunamadı."));
        return {};
    }
    const QString folder = newPrivateFolder();
    LastSheetFolder = folder;
    // A ZIP archive, and so an .xlsx package, starts with these four bytes; other content is taken
    // for an .xls.
    const bool xlsx = stored.startsWith("PK\x03\x04");
    const QString suffix = xlsx ? QStringLiteral(".xlsx") : QStringLiteral(".xls");
    const QString name = QDir(folder).filePath(StripPunctuation(title).trimmed());
    const QString templatePath = name + suffix;
    // Template and output need different names, as they share a folder: a cleaned title "Teminat"
    // gives "Teminat.xlsx" and "Teminat1.xlsx".
    const QString outputPath = name + QStringLiteral("1") + suffix;
    QFile file(templatePath);
    if (file.open(QIODevice::WriteOnly))
        file.write(stored);
    file.close();
    // One test covers a file that could not be opened and one written only in part, since the size
    // on disk differs in both cases.
    if (file.size() != stored.size()) {
        DlgWarning(templatePath + QStringLiteral(" Dosyası bulunamadı."));
        return {};
    }
    if (xlsx) {
        SheetTemplateFiller filler;
        // A null source is left out here, so it matters only if a tag of the template names it.
        for (const auto &[dataSetName, source] : inputs.dataSets)
            if (source)
                filler.addDataSet(dataSetName, source);
        for (const auto &[valueName, value] : inputs.values)
            filler.setValue(valueName, value);
        filler.fill(templatePath, outputPath);
    } else if (!QFile::copy(templatePath, outputPath)) {
        throw AppError(QStringLiteral("\"%1\" dosyası yazılamadı.").arg(outputPath));
    }
    QFile::setPermissions(outputPath, QFile::ReadOwner | QFile::WriteOwner);
    return outputPath;
}

} // namespace

QString RunReportSheet(const SheetInputs &inputs, int teminTuru, const QString &title)
{
    const SqlWaitCursorScope cursor;
    const QVariantMap params = {{QStringLiteral(":PrmTeminTuru"), teminTuru},
                                {QStringLiteral(":PrmBaslik"), title},
                                {QStringLiteral(":PrmSablonID"), TemplateSetOfUnit(gBirimID)}};
    // The unit's own set first, the maker's set when the unit's lacks it.
    auto row = CreateParamQuery(
        QStringLiteral("SELECT RAPOR FROM RAPOR WHERE TEMIN_TURU = :PrmTeminTuru AND RAPOR_ADI = "
                       ":PrmBaslik AND SABLON_ID IN (:PrmSablonID, 1) "
                       "ORDER BY (SABLON_ID = :PrmSablonID) DESC, ID LIMIT 1"),
        params, true);
    const QString path = runSheet(
        inputs, row->isEmpty() ? QByteArray() : row->value(QStringLiteral("RAPOR")).toByteArray(),
        !row->isEmpty(), title);
    if (!path.isEmpty())
        OpenReportDocument(path);
    return path;
}

QString RunTemplateSheet(const SheetInputs &inputs, const QString &type, const QString &title)
{
    const SqlWaitCursorScope cursor;
    auto row = CreateParamQuery(
        QStringLiteral("SELECT DOSYA FROM TEMPLATE WHERE TUR = :PrmTur AND "
                       "BASLIK = :PrmBaslik ORDER BY ID LIMIT 1"),
        {{QStringLiteral(":PrmTur"), type}, {QStringLiteral(":PrmBaslik"), title}}, true);
    // The file is not opened here; the caller receives the path and decides what to do with it.
    return runSheet(
        inputs, row->isEmpty() ? QByteArray() : row->value(QStringLiteral("DOSYA")).toByteArray(),
        !row->isEmpty(), title);
}
