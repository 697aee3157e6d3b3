#pragma once

#include <QSqlDatabase>
#include <QString>

#include <functional>

// The maker's report templates arrive as "Rapor.xml" beside the program: the
// rows of template set 1 of RAPOR in the memory-table file form (MemTableXml)
// with the set's version in the root element "JEVVersion". A newer file
// replaces set 1, gives every other set the reports it lacks, pushes changed
// maker reports into the other sets and records its version under
// "JEVRAPVERSION"; then the file is deleted. A file that is not newer is
// deleted unread.
namespace ReportSetImport {

inline const QString FileName = QStringLiteral("Rapor.xml");
inline const QString VersionKey = QStringLiteral("JEVRAPVERSION");
inline const QString NoVersionWarning =
    QStringLiteral("Rapor.xml versiyon bilgisi içermediği için kullanılmadı");

// True when a file was imported. The set is replaced in one transaction: when
// a row cannot be stored the old set stays whole, the version is not recorded
// and the file stays for the next start. Other failures (an unreadable file,
// the database) reach the caller as AppError, with nothing changed.
bool ImportReportSet(const QString &folder, const std::function<void(const QString &)> &warn,
                     const QSqlDatabase &db = QSqlDatabase::database());

// Every set other than 1 gets a copy of each set-1 report whose name it does
// not hold yet, with all its columns; one copy per name.
void CopyMissingReportsToSets(const QSqlDatabase &db = QSqlDatabase::database());

} // namespace ReportSetImport
