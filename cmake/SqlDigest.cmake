# Writes OUTPUT, a header naming one digest of every .sql file under
# SOURCE_DIR/sql (names and contents), so a program knows which scripts it
# ships without reading them. The header changes only when the digest does.
file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/sql/*.sql)
list(SORT files)
set(listing "")
foreach(file IN LISTS files)
  file(SHA256 ${SOURCE_DIR}/${file} sum)
  string(APPEND listing "${file} ${sum}\n")
endforeach()
string(SHA256 digest "${listing}")
file(WRITE ${OUTPUT}.new
  "#pragma once\n// Generated from the .sql files by cmake/SqlDigest.cmake.\n"
  "inline constexpr char kShippedSqlDigest[] = \"${digest}\";\n")
configure_file(${OUTPUT}.new ${OUTPUT} COPYONLY)
