#pragma once

#include "SqlDataSet.h"

#include <QPointer>
#include <QString>

class SpreadsheetSheet;

// The person query (qKisiler, rows of BORDRO_KISI_BILGILERI) of the personnel
// files screen, set by that screen while it is open. While it is set the
// job-title list runs in pick mode and writes the picked title into it.
extern QPointer<SqlDataSet> gPersonelOzlukKisiler;

// A reference list that rows of another table point to by id.
struct ReferenceList
{
    QString table;
    QString usingTable;
    QString usingField;
    QString usedQuestion;  // asked when rows point to the one being deleted
    QString plainQuestion; // asked otherwise
};

const ReferenceList &JobTitleList();     // GOREV_TANIMLARI, used by personnel records
const ReferenceList &VehicleGroupList(); // ARAC_GRUP_TANIMLARI, used by the vehicle pool

// The question to ask before the row with that id goes.
QString DeleteQuestion(const ReferenceList &list, int id);
// Clears the references to the current row and deletes it, in one
// transaction, so that a failing delete leaves the references in place.
void DeleteReferenceRow(const ReferenceList &list, SqlDataSet &rows);

// Why the vehicle group of the current row may not be posted; empty when it
// may.
QString CheckVehicleGroup(const SqlDataSet &groups);

// The search of the list screens: rows whose field holds the trimmed text
// anywhere, without letter case the Turkish way. The text is compared as it
// stands, so "%", "_" and quotes match only themselves. No filter at all for
// blank text.
SqlDataSet::RowFilter ContainsFilter(const QString &field, const QString &text);

// Adds the occupations of the sheet to the job titles through the dataset
// (over GOREV_TANIMLARI): row 1 names the columns, column 1 holds the code
// and column 2 the name. Rows without code or name and rows whose code is
// already listed are skipped; every other non-empty cell goes to the column
// its header names and the row is stored as a built-in one (SAHIBI 0).
// Returns the number of rows added, or -1 when a cell could not be read (the
// reader has told the user; the rows before it stay). A header that names no
// column raises AppError with the appended row left unposted.
int ImportJobTitles(const SpreadsheetSheet &sheet, SqlDataSet &titles);
