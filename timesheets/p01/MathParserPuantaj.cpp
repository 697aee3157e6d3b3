/*
 * Values a day cell by running it through the arithmetic parser with attendance codes as
 * variables. evaluate tries the whole text as a code first and parses only when that fails, with
 * valueOf giving each name its worth. MathParser2 uses the same parser but counts names as 0, and
 * both turn a failed parse into an empty value through exactValue.
 */
#include "MathParserPuantaj.h"

#include "AppError.h"
#include "MathParser.h"
#include "P01Codes.h"

namespace {

std::optional<Decimal> exactValue(const TMathParser &parser)
{
    if (parser.ParseError())
        return std::nullopt;
    try {
        return parser.ParseValue().toDecimal();
    } catch (const AppError &) {
        return std::nullopt;
    }
}

} // namespace

Decimal MathParserPuantaj::valueOf(const P01Code *code)
{
    if (!code || !code->worked)
        return 0;
    if (code->jevid == 11 || code->jevid == 15)
        return *Decimal::parse(u"0.5");
    return 1;
}

P01CellValue MathParserPuantaj::evaluate(const QString &text) const
{
    P01CellValue cell;
    if (const P01Code *whole = codes_.find(text)) {
        cell.result = cell.dayValue = valueOf(whole);
        cell.metCode = true;
        cell.lastCode = whole;
        return cell;
    }
    TMathParser parser;
    parser.ParseString = text;
    // An unknown name is reported as found with value 0, so it does not fail the parse. It also
    // sets dayValue to 0 but leaves lastCode at the code before it.
    parser.OnGetVar = [&](TMathParser &, const QString &name, MathNumber &value, bool &found) {
        const P01Code *code = codes_.find(name);
        found = true;
        value = valueOf(code);
        cell.dayValue = valueOf(code);
        if (code) {
            cell.metCode = true;
            cell.lastCode = code;
        }
    };
    parser.Parse();
    if (const auto value = exactValue(parser))
        cell.result = *value;
    else
        cell.malformed = true;
    return cell;
}

std::optional<Decimal> MathParser2(const QString &text)
{
    TMathParser parser;
    parser.ParseString = text;
    parser.OnGetVar = [](TMathParser &, const QString &, MathNumber &value, bool &found) {
        value = 0;
        found = true;
    };
    parser.Parse();
    return exactValue(parser);
}
