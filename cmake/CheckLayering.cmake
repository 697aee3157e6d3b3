# Fails when a file includes a header of a floor above its own (see
# ARCHITECTURE.md). Run as a script: cmake -DROOT=<source root> -DSTAMP=<file> -P
#
# A header is known by its file name, as the include lines name it; a name
# that stands on several floors counts as the lowest of them, so the check
# never refuses an include that could be meant downwards.

set(floors
  "shared=0" "testsupport=0"
  "database=1"
  "session=2"
  "contracts=3" "items=3" "payments=3" "pricediff=3" "timesheets=3" "payroll=3" "reports=3"
  "app=4" "tools=4"
  "roads=5" "gallery=5" "bench=5")
set(floor_names shared database session subsystems "app and tools" "road tests")

function(floor_of path out)
  string(REGEX MATCH "^[^/]+" top "${path}")
  set(result "")
  foreach(entry IN LISTS floors)
    if(entry MATCHES "^${top}=([0-9]+)$")
      set(result ${CMAKE_MATCH_1})
    endif()
  endforeach()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files RELATIVE "${ROOT}"
  "${ROOT}/*.h" "${ROOT}/*.cpp")
list(FILTER files EXCLUDE REGEX "^(build[^/]*)/")

# Lowest floor of every header name.
foreach(file IN LISTS files)
  if(NOT file MATCHES "\\.h$")
    continue()
  endif()
  floor_of("${file}" floor)
  if(floor STREQUAL "")
    continue()
  endif()
  get_filename_component(name "${file}" NAME)
  string(MAKE_C_IDENTIFIER "${name}" key)
  if(NOT DEFINED header_${key} OR floor LESS header_${key})
    set(header_${key} ${floor})
    set(where_${key} "${file}")
  endif()
endforeach()

set(faults "")
foreach(file IN LISTS files)
  floor_of("${file}" floor)
  if(floor STREQUAL "")
    continue()
  endif()
  file(STRINGS "${ROOT}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([^\"]+)\".*$" "\\1" header "${line}")
    get_filename_component(name "${header}" NAME)
    string(MAKE_C_IDENTIFIER "${name}" key)
    if(DEFINED header_${key} AND header_${key} GREATER floor)
      list(GET floor_names ${floor} from)
      list(GET floor_names ${header_${key}} to)
      string(APPEND faults "  ${file} (${from}) includes ${where_${key}} (${to})\n")
    endif()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "Includes must point down the floors (ARCHITECTURE.md):\n${faults}")
endif()
file(WRITE "${STAMP}" "")
