/*
 * Runs a modal file dialog for one existing file, filtered to .xls and .xlsx names, and returns
 * the chosen path or an empty string.
 */
#include "SpreadsheetFileDialog.h"

#include <QFileDialog>

QString ChooseSpreadsheetToImport(QWidget *parent, const QString &title)
{
    QFileDialog dialog(parent, title);
    dialog.setObjectName(QStringLiteral("OpenDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(QStringLiteral("Excel Dosyaları (*.xls *.xlsx)"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}
