// Reads one .xls workbook through libfreexl and prints what it holds as the
// records of XlsReaderRecords.h. The importing program starts it with limits
// on memory and time and reads its output; whatever the file does to the
// library ends here.
//
//     veldan-xls-reader <file>          the sheet names
//     veldan-xls-reader <file> <sheet>  the cells of one sheet (from 0)

#include "XlsReaderRecords.h"

#include <freexl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

namespace R = XlsReaderRecords;

void emit(char tag, unsigned int row, unsigned int column, const std::string &payload)
{
    std::printf("%c %u %u %zu\n", tag, row, column, payload.size());
    std::fwrite(payload.data(), 1, payload.size(), stdout);
    std::fputc('\n', stdout);
}

void emitCell(unsigned int row, unsigned int column, const FreeXL_CellValue &cell)
{
    char number[40];
    switch (cell.type) {
    case FREEXL_CELL_INT:
        std::snprintf(number, sizeof number, "%d", cell.value.int_value);
        emit(R::Integer, row, column, number);
        break;
    case FREEXL_CELL_DOUBLE:
        std::snprintf(number, sizeof number, "%.17g", cell.value.double_value);
        emit(R::Double, row, column, number);
        break;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        emit(R::Text, row, column, cell.value.text_value);
        break;
    case FREEXL_CELL_DATE:
        emit(R::Date, row, column, cell.value.text_value);
        break;
    case FREEXL_CELL_DATETIME:
        emit(R::DateTime, row, column, cell.value.text_value);
        break;
    case FREEXL_CELL_TIME:
        emit(R::Time, row, column, cell.value.text_value);
        break;
    default:
        break;
    }
}

int readNames(const void *handle)
{
    unsigned int count = 0;
    int code = freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count);
    for (unsigned int i = 0; code == FREEXL_OK && i < count; ++i) {
        const char *name = nullptr;
        code = freexl_get_worksheet_name(handle, static_cast<unsigned short>(i), &name);
        if (code == FREEXL_OK)
            emit(R::SheetName, 0, 0, name ? name : "");
    }
    return code;
}

int readSheet(const void *handle, unsigned short index)
{
    int code = freexl_select_active_worksheet(handle, index);
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (code == FREEXL_OK)
        code = freexl_worksheet_dimensions(handle, &rows, &columns);
    for (unsigned int r = 0; code == FREEXL_OK && r < rows; ++r) {
        for (unsigned short c = 0; code == FREEXL_OK && c < columns; ++c) {
            FreeXL_CellValue cell;
            code = freexl_get_cell_value(handle, r, c, &cell);
            if (code == FREEXL_OK)
                emitCell(r, c, cell);
        }
    }
    return code;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s <file.xls> [sheet]\n", argv[0]);
        return 2;
    }
    const void *handle = nullptr;
    int code = freexl_open(argv[1], &handle);
    unsigned int password = 0;
    if (code == FREEXL_OK &&
        freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &password) == FREEXL_OK &&
        password == FREEXL_BIFF_OBFUSCATED) {
        emit(R::Password, 0, 0, {});
    } else if (code == FREEXL_OK) {
        code = argc == 2 ? readNames(handle)
                         : readSheet(handle, static_cast<unsigned short>(std::atoi(argv[2])));
    }
    // freexl wants its handle closed after a failed open and a refused file too.
    if (handle)
        freexl_close(handle);
    if (code != FREEXL_OK)
        emit(R::Failure, 0, 0, std::to_string(code));
    emit(R::End, 0, 0, {});
    return std::fflush(stdout) == 0 ? 0 : 1;
}
