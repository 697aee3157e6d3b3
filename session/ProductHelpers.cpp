/*
 * Collects helpers shared by the screens: number masks, the active file's unit name, editing a
 * document in the office program, reading imported cells and starting programs. An opened document
 * is represented by an OfficeDocument that owns the office process and passes its end on as
 * closed(); gWordDocument tracks the latest one.
 */
#include "ProductHelpers.h"

#include "AppError.h"
#include "CellError.h"
#include "Dialogs.h"
#include "DmDosya.h"
#include "PdfConverter.h"
#include "Session.h"
#include "SessionHost.h"
#include "SpreadsheetSheet.h"
#include "SqlDataSet.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

QPointer<OfficeDocument> gWordDocument;

QString BuildFloatMask(int decimals, int useDecimals, bool thousandsSeparator)
{
    // For example, (2, 1, true) gives ",0.00", (2, 0, false) gives "0.000" and (0, 1, false) gives
    // "0.#".
    const int count = useDecimals > 0 ? decimals : 3;
    QString mask = thousandsSeparator ? QStringLiteral(",0.") : QStringLiteral("0.");
    return mask + (count > 0 ? QString(count, u'0') : QStringLiteral("#"));
}

QString UnavailableScreenText(const QString &screen)
{
    return QStringLiteral("Bu ekran bu sürümde henüz kullanılamıyor: ") + screen;
}

QString DosyaBirimText()
{
    TdmDosya *dm = TdmDosya::instance();
    if (!dm || gDosyaID <= 0 || gDosyaBirimID == 0)
        return {};
    SqlDataSet &birim = *dm->QBirim;
    // The unit list is reloaded on each call, so a unit renamed since the last call shows its
    // current name.
    if (birim.isActive())
        birim.refresh();
    else
        birim.open();
    if (!birim.locate(QStringLiteral("BIRIM_ID"), gDosyaBirimID))
        return {};
    return birim.value(QStringLiteral("BIRIM")).toString();
}

void ShowDosyaBirimOnStatusBar()
{
    if (TdmDosya *dm = TdmDosya::instance())
        dm->host().showDosyaBirimOnStatusBar();
}

OfficeDocument::OfficeDocument(const QString &fileName, QProcess *process, QObject *parent)
    : QObject(parent), fileName_(fileName), process_(process)
{
    // Takes ownership: the process is destroyed together with this object.
    process_->setParent(this);
    connect(process_, &QProcess::finished, this, &OfficeDocument::closed);
}

bool OfficeDocument::isOpen() const
{
    return process_->state() != QProcess::NotRunning;
}

OfficeDocument *OpenWordDocument(const QString &fileName)
{
    const QString office = PdfConverter::officeProgram();
    if (office.isEmpty())
        return nullptr;
    // Without a user folder the profile goes to the system's temporary folder.
    const QString base = gUserFolder.isEmpty() ? QDir::tempPath() : gUserFolder;
    const QString profile = QDir(base).filePath(QStringLiteral("office-profile"));
    auto *process = new QProcess;
    process->setProgram(office);
    process->setArguments(
        {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile).toString(),
         QStringLiteral("--nologo"), QStringLiteral("--norestore"),
         QFileInfo(fileName).absoluteFilePath()});
    process->start();
    // Blocks until the program has started or failed. The process has no parent yet, so the
    // failure path must delete it itself.
    if (!process->waitForStarted()) {
        delete process;
        return nullptr;
    }
    // Reached only after a successful start, so a failed one leaves the earlier document in place.
    // Deleting that document also destroys its QProcess, which ends a program still running.
    delete gWordDocument.data();
    gWordDocument = new OfficeDocument(fileName, process);
    return gWordDocument;
}

bool ReadSpreadSheetCell(const SpreadsheetSheet &sheet, int row, int column,
                         const QString &errorText, QVariant &value)
{
    try {
        // Callers count from 0 and the sheet from 1, so (0, 0) reads the first cell. The caller's
        // value is assigned only on success and keeps its old content on both failures.
        const QVariant cell = sheet.value(row + 1, column + 1);
        if (cell.metaType() == QMetaType::fromType<CellError>()) {
            DlgInfo(errorText.isEmpty()
                        ? QStringLiteral("Excel Dosyasından Okuma Hatası. Lütfen kontrol ediniz!")
                        : errorText);
            return false;
        }
        value = cell;
        return true;
    } catch (const AppError &e) {
        DlgError(QStringLiteral("Excelden Okuma İşlemi Başarısız Oldu.\rBildirilen Hata : ") +
                 e.message());
        return false;
    }
}

bool RunHidden(const QString &commandLine)
{
    // Quotes keep a path with spaces together: "C:/a b/x.exe" 1, quoted like that, gives the
    // program C:/a b/x.exe, the argument 1 and the working folder C:/a b.
    QStringList parts = QProcess::splitCommand(commandLine);
    if (parts.isEmpty())
        return false;
    const QString program = parts.takeFirst();
    return QProcess::startDetached(program, parts, QFileInfo(program).absolutePath());
}
