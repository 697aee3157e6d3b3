/*
 * Routes each file or folder question through one replaceable FileChooser. The Choose functions
 * pack their arguments into a FileChoiceRequest, and fileChooser hands it to the installed chooser
 * or else to the one built on QFileDialog. An empty path means the user cancelled and travels back
 * unchanged.
 */
#include "FileDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>

namespace {

class WidgetFileChooser : public FileChooser
{
public:
    QString choose(const FileChoiceRequest &request) override
    {
        QFileDialog dialog(QApplication::activeWindow(), request.title, request.start,
                           request.filter);
        switch (request.kind) {
        case FileChoiceKind::Open:
            dialog.setFileMode(QFileDialog::ExistingFile);
            break;
        case FileChoiceKind::Save:
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setDefaultSuffix(request.defaultSuffix);
            // The option is worded negatively, hence the inversion; the dialog would otherwise ask
            // by default.
            dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
            break;
        case FileChoiceKind::Folder:
            dialog.setFileMode(QFileDialog::Directory);
            dialog.setOption(QFileDialog::ShowDirsOnly);
            break;
        }
        if (dialog.exec() != QDialog::Accepted)
            return {};
        return dialog.selectedFiles().value(0);
    }
};

// Not owned: whoever installs a chooser keeps it alive until another, or nullptr, is set.
FileChooser *installed = nullptr;

} // namespace

FileChooser *fileChooser()
{
    static WidgetFileChooser widgetChooser;
    return installed ? installed : &widgetChooser;
}

void setFileChooser(FileChooser *chooser)
{
    installed = chooser;
}

QString ChooseOpenFile(const QString &title, const QString &filter, const QString &start)
{
    // The closing true is confirmOverwrite, which the widget chooser reads for Save requests
    // alone.
    return fileChooser()->choose({FileChoiceKind::Open, title, filter, start, {}, true});
}

QString ChooseSaveFile(const QString &title, const QString &filter, const QString &defaultSuffix,
                       bool confirmOverwrite, const QString &start)
{
    const QString path = fileChooser()->choose(
        {FileChoiceKind::Save, title, filter, start, defaultSuffix, confirmOverwrite});
    // Completes the name whatever chooser answered. With "xlsx", "list" becomes "list.xlsx", while
    // "list.v2" already has a suffix and stays as it is.
    if (path.isEmpty() || defaultSuffix.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + QLatin1Char('.') + defaultSuffix;
}

QString ChooseFolder(const QString &title, const QString &start)
{
    return fileChooser()->choose({FileChoiceKind::Folder, title, {}, start, {}, true});
}

QString ChooseSpreadsheetToImport(const QString &title)
{
    return ChooseOpenFile(title, QStringLiteral("Excel Dosyaları (*.xls *.xlsx)"));
}
