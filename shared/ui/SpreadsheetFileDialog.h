#pragma once

#include <QString>

class QWidget;

// Asks for an existing .xls or .xlsx file to import from. The dialog is Qt's
// own, named "OpenDialog", so tests can drive it; cancelling gives an empty
// path.
QString ChooseSpreadsheetToImport(QWidget *parent, const QString &title);
