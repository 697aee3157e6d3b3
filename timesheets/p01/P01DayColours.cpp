#include "P01DayColours.h"

#include "AttendanceColours.h"

namespace {

// What the code list stores for "the grid's default colour".
constexpr int DefaultColour = 0x1FFFFFFF;

} // namespace

QColor P01DayCellColour(const P01CodeTable &codes, const QString &cell)
{
    const P01Code *code = codes.find(cell);
    if (!code || code->colorId == 0 || code->colorId == DefaultColour)
        return {};
    return ColourOfWindowsValue(code->colorId);
}
