#pragma once

#include "MemTable.h"

#include <QMap>
#include <QString>

#include <optional>

// The file form of a memory table, as the report-set file "Rapor.xml" uses it:
//
//   <?xml version="1.0" encoding="UTF-8"?>
//   <DATAPACKET Version="1">
//     <FIELDS>
//       <FIELD Name="RAPOR_ADI" Type="string"/>
//       <FIELD Name="RAPOR" Type="blob"/>
//     </FIELDS>
//     <ROWDATA>
//       <ROW RAPOR_ADI="Hakediş Kapağı" RAPOR="e1xydGYx..."/>
//     </ROWDATA>
//     <JEVVersion>2026.05</JEVVersion>
//   </DATAPACKET>
//
// A row holds one attribute per non-NULL value; a missing attribute is NULL.
// Types: integer, decimal ("." separator, exact), string, boolean (1 / 0),
// datetime (ISO 8601) and blob (base64). Further elements under the root
// carry values that belong to the whole file.
namespace MemTableXml {

// Columns and rows of the file into the table, which is emptied first.
// AppError when the file cannot be read or is not such a file.
void load(const QString &path, MemTable &table);

// Each column's type is taken from its first non-NULL value.
void save(const MemTable &table, const QString &path,
          const QMap<QString, QString> &rootValues = {});

// The text of the element of that name directly under the root; nullopt when
// there is none. AppError when the file cannot be read.
std::optional<QString> rootValue(const QString &path, const QString &element);

} // namespace MemTableXml
