#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

class QProcess;
class SpreadsheetSheet;

// ",0." with the thousands separator, else "0."; then as many "0" as the
// decimals when useDecimals is above 0, else three; "#" when that count is 0
// or less.
QString BuildFloatMask(int decimals, int useDecimals, bool thousandsSeparator);

// The refusal of a screen this version does not have yet.
QString UnavailableScreenText(const QString &screen);

// The active file's unit name as the main window's status bar shows it:
// empty without an active file or when the file has no unit.
QString DosyaBirimText();
// Asks the main window to show DosyaBirimText() in its unit panel.
void ShowDosyaBirimOnStatusBar();

// A document open for editing in the office program. closed() follows when
// the user closes its window, so the caller can read the edited file back.
class OfficeDocument : public QObject
{
    Q_OBJECT
public:
    OfficeDocument(const QString &fileName, QProcess *process, QObject *parent = nullptr);

    const QString &fileName() const { return fileName_; }
    bool isOpen() const;

signals:
    void closed();

private:
    QString fileName_;
    QProcess *process_;
};

// The document the last OpenWordDocument opened, while it is open.
extern QPointer<OfficeDocument> gWordDocument;

// Opens the file for editing in the office program, in a profile of its own
// so that its window's end is the document's end, and keeps it in
// gWordDocument. nullptr when the office program cannot start.
OfficeDocument *OpenWordDocument(const QString &fileName);

// Reads one cell (row and column from 0) of an imported sheet into value (an
// invalid QVariant for an empty cell). A cell holding an error result shows
// errorText, or the standard reading error when that is empty, and returns
// false; a failing read shows its message and returns false.
bool ReadSpreadSheetCell(const SpreadsheetSheet &sheet, int row, int column,
                         const QString &errorText, QVariant &value);

// Starts the command line (the program, then its arguments, split as a shell
// would split them but never run through one) without waiting, with the
// program's folder as working folder. True when it started.
bool RunHidden(const QString &commandLine);
