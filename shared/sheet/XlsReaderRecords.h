#pragma once

// What the .xls reader program prints on its standard output, read back by
// XlsReaderProcess. Every record is a header line "<tag> <row> <column>
// <length>\n" followed by <length> bytes of payload and "\n": texts travel
// as UTF-8 bytes untouched, numbers as their decimal text (a double with 17
// significant digits, so it comes back bit for bit). Rows and columns count
// from 0. A complete answer ends with the End record; output without it came
// from a reader that did not finish.
namespace XlsReaderRecords {

constexpr char SheetName = 'N'; // payload: the name; one per sheet, in order
constexpr char Integer = 'I';
constexpr char Double = 'D';
constexpr char Text = 'T';
constexpr char Date = 'A';     // payload: freexl's "YYYY-MM-DD"
constexpr char DateTime = 'M'; // payload: freexl's "YYYY-MM-DD HH:MM:SS"
constexpr char Time = 'H';     // payload: freexl's "HH:MM:SS"
constexpr char Password = 'P'; // the workbook is password protected
constexpr char Failure = 'E';  // payload: freexl's error code
constexpr char End = 'Z';

} // namespace XlsReaderRecords
