#pragma once

#include "Decimal.h"

#include <QString>

#include <optional>

class P01CodeTable;
struct P01Code;

// What a day cell evaluates to: the cell read as arithmetic over codes
// ("x+2" is 3), the day value of the last code in it (TY and DIc count half
// a day), whether any code was met, and the last code met.
struct P01CellValue
{
    Decimal result;
    Decimal dayValue;
    bool metCode = false;
    const P01Code *lastCode = nullptr;
    bool malformed = false; // not arithmetic: the result is 0
};

// The day cells' parser: identifiers are attendance codes, worth 0 when not a
// code or not a worked one, 0.5 for TY (11) and DIc (15), 1 otherwise. A cell
// that is a code by its whole text ("--", ".") is that code, arithmetic or
// not.
class MathParserPuantaj
{
public:
    explicit MathParserPuantaj(const P01CodeTable &codes) : codes_(codes) {}
    P01CellValue evaluate(const QString &text) const;

    static Decimal valueOf(const P01Code *code);

private:
    const P01CodeTable &codes_;
};

// A plain ratio such as "2/3"; names count 0. Nothing for a text that is not
// arithmetic or whose value the exact type cannot hold.
std::optional<Decimal> MathParser2(const QString &text);
