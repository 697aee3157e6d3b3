/*
 * Evaluates a formula in one pass with a table-driven shift-reduce parser, building no tree. Parse
 * shifts tokens from nextToken onto a fixed stack, and reduce computes a value as soon as a
 * grammar rule is complete. Values stay Decimal as long as the step allows it and otherwise
 * continue as long double. A syntax error stops the loop; a math error only sets mathError_, so a
 * later syntax error is still found; a range error travels inside the value itself.
 */
#include "MathParser.h"

#include "AppError.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

// Grammar rules, each reduced by popping its right-hand side.
enum Rule
{
    EPlus,  // E -> E + T
    EMinus, // E -> E - T
    ET,     // E -> T
    TTimes, // T -> T * F
    TDiv,   // T -> T / F
    TF,     // T -> F
    // Right recursion makes 2^3^2 equal 2^9 = 512. The base is a K, so unary minus binds tighter
    // than ^: -2^2 raises -2, not 2.
    FPow,   // F -> K ^ F
    FK,     // F -> K
    KNeg,   // K -> - K
    KS,     // K -> S
    SNum,   // S -> number
    SParen, // S -> ( E )
    SFunc,  // S -> function ( E )
};

enum NonTerminal
{
    NtE,
    NtT,
    NtF,
    NtK,
    NtS,
};

// What a reduction needs to know: how many stack entries to pop, and which nonterminal then
// selects the next state.
struct RuleShape
{
    int length;
    NonTerminal lhs;
};

// Indexed by Rule, so the rows must stay in the order of that enum.
constexpr RuleShape kRules[] = {
    {3, NtE}, {3, NtE}, {1, NtE}, {3, NtT}, {3, NtT}, {1, NtT}, {3, NtF},
    {1, NtF}, {2, NtK}, {1, NtK}, {1, NtS}, {3, NtS}, {4, NtS},
};

// The extended float's exponential range: ln of its largest value.
constexpr long double kExpLimit = 11356;

// Upper case, because readName looks names up in upper case. A name added here also needs its own
// branch in function(), whose last lines treat whatever is left as TRUNC.
const QStringList &functionNames()
{
    static const QStringList names = {
        QStringLiteral("ABS"),   QStringLiteral("ATAN"), QStringLiteral("COS"),
        QStringLiteral("EXP"),   QStringLiteral("LN"),   QStringLiteral("ROUND"),
        QStringLiteral("SIN"),   QStringLiteral("SQRT"), QStringLiteral("SQR"),
        QStringLiteral("TRUNC"),
    };
    return names;
}

bool isDigit(QChar ch)
{
    return ch >= u'0' && ch <= u'9';
}

// The Turkish letters of the workstation's code page count as letters of a
// name, beside the ASCII ones.
bool isNameLetter(QChar ch)
{
    if ((ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z'))
        return true;
    // Ç Ğ Ö Ü İ Ş, then the same letters in lower case.
    switch (ch.unicode()) {
    case 0x00C7:
    case 0x011E:
    case 0x00D6:
    case 0x00DC:
    case 0x0130:
    case 0x015E:
    case 0x00E7:
    case 0x011F:
    case 0x00F6:
    case 0x00FC:
    case 0x0131:
    case 0x015F:
        return true;
    default:
        return false;
    }
}

bool isNameChar(QChar ch)
{
    return isNameLetter(ch) || isDigit(ch) || ch == u'_';
}

// Succeeds only if the whole text is consumed and the result is finite. "2e" fails because the e
// without digits stays unread.
std::optional<long double> toExtended(const QString &text)
{
    const QByteArray latin = text.toLatin1();
    long double value = 0;
    const auto [end, ec] =
        std::from_chars(latin.constData(), latin.constData() + latin.size(), value);
    if (ec != std::errc() || end != latin.constData() + latin.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// mantissa × 10^exponent, its digits below Decimal::MaxScale decimals
// rounded half away from zero as the type rounds; nullopt when the integer
// digits are more than a Decimal holds. The point is moved in the text, so no
// step on the way can leave the type's range.
std::optional<Decimal> scaledExact(QString digits, int exponent)
{
    // Example: 12.5 with exponent -3 becomes digits 125 and point -1; two zeros go in front,
    // giving 00125 with the point after the first digit, so 0.0125.
    qsizetype point = digits.indexOf(u'.');
    if (point < 0)
        point = digits.size();
    else
        digits.remove(point, 1);
    point += exponent;
    if (point <= 0) {
        digits = QString(-point + 1, u'0') + digits;
        point = 1;
    } else if (point >= digits.size()) {
        digits += QString(point - digits.size(), u'0');
    }
    const QString whole = digits.left(point);
    const QString kept = digits.mid(point, Decimal::MaxScale);
    // The first dropped digit alone decides. The text has no sign, since minus is a token of its
    // own, so adding a unit moves away from zero.
    const bool roundUp =
        digits.size() > point + Decimal::MaxScale && digits[point + Decimal::MaxScale] >= u'5';
    std::optional<Decimal> value =
        Decimal::parse(kept.isEmpty() ? whole : QString(whole + u'.' + kept));
    if (value && roundUp) {
        // One unit in the last place kept, 10^-18. The carry can itself pass the type's limit,
        // hence the catch.
        const QString last =
            QString(QStringLiteral("0.") + QString(Decimal::MaxScale - 1, u'0') + u'1');
        try {
            *value += *Decimal::parse(last);
        } catch (const AppError &) {
            return std::nullopt;
        }
    }
    return value;
}

QString shownExtended(long double value)
{
    char shown[64];
    std::snprintf(shown, sizeof shown, "%.15LG", value);
    return QString::fromLatin1(shown);
}

// Halves to the even neighbour, as the extended float's rounding does.
Decimal roundHalfEven(const Decimal &value)
{
    // Doubling the rest finds a tie without needing the constant 0.5. 2.5 gives 2, 3.5 gives 4 and
    // -3.5 gives -4; without a tie, rounded(0) gives the same result under either rule.
    const Decimal whole = value.truncated(0);
    const Decimal twiceRest = (value - whole).abs() * Decimal(2);
    if (twiceRest != Decimal(1))
        return value.rounded(0);
    if (whole.toInt64() % 2 == 0)
        return whole;
    return value.isNegative() ? whole - Decimal(1) : whole + Decimal(1);
}

bool isWhole(const Decimal &value)
{
    return value.truncated(0) == value;
}

// The extended float of a step, for what the range error shows.
long double approximate(int rule, long double a, long double b)
{
    switch (rule) {
    case EPlus:
        return a + b;
    case EMinus:
        return a - b;
    case TTimes:
        return a * b;
    // TDiv; binary has already turned away a zero divisor.
    default:
        return a / b;
    }
}

} // namespace

long double MathNumber::toLongDouble() const
{
    if (!exact_)
        return approx_;
    return toExtended(exact_->toString()).value_or(0);
}

MathNumber MathNumber::outOfRange(const QString &message, long double approx)
{
    // Built from the float, so the value is not exact and approx serves only for display or
    // further estimates.
    MathNumber value(approx);
    value.rangeError_ = message;
    return value;
}

Decimal MathNumber::toDecimal() const
{
    if (exact_)
        return *exact_;
    // Must come before the float is used: 1E30*1E30 has the perfectly finite approximation 1E60,
    // yet must raise its stored error.
    if (isOutOfRange())
        throw AppError(rangeError_);
    // The cast can overflow where the extended float did not: EXP(1000) is finite as long double
    // but infinite as double. The message shows the extended value.
    if (!std::isfinite(double(approx_)))
        throw AppError(Decimal::outOfRangeText(shownExtended(approx_)));
    return Decimal::fromDouble(double(approx_));
}

void TMathParser::Parse()
{
    top_ = 0;
    position_ = 1;
    tokenError_ = NoError;
    mathError_ = false;
    // The bottom entry carries state 0 and is never popped; reduce relies on finding a state
    // beneath what it pops.
    push(Entry{});
    nextToken();

    bool done = false;
    while (!done && tokenError_ == NoError) {
        const int state = stack_[top_ - 1].state;
        const int token = current_.token;
        int shiftTo = -1;
        switch (state) {
        // States where an operand must start: at the beginning, after unary minus, after an
        // opening parenthesis or after an operator. A minus here is the unary one (state 6); after
        // a complete expression it is subtraction (state 11).
        case 0:
        case 6:
        case 8:
        case 10:
        case 11:
        case 12:
        case 13:
        case 14:
        case 17:
            if (token == TkMinus)
                shiftTo = 6;
            else if (token == TkNumber)
                shiftTo = 7;
            else if (token == TkOpen)
                shiftTo = 8;
            else if (token == TkFunction)
                shiftTo = 9;
            else
                fail(OperandExpected);
            break;
        case 1:
            if (token == TkPlus)
                shiftTo = 10;
            else if (token == TkMinus)
                shiftTo = 11;
            else if (token == TkEnd)
                done = true;
            else
                fail(OperatorOrEndExpected);
            break;
        // A term is complete, but * or / still extends it before the sum is computed: in 2+3*4,
        // state 18 sees * and shifts. Any other token reduces, so 8-3-2 computes 5 first. A wrong
        // token is reported later, by state 1, 16 or 24.
        case 2:
        case 18:
        case 19:
            if (token == TkTimes)
                shiftTo = 12;
            else if (token == TkDivide)
                shiftTo = 13;
            else
                reduce(state == 2 ? ET : state == 18 ? EPlus : EMinus);
            break;
        case 3:
            reduce(TF);
            break;
        // The base waits on the stack while ^ follows, so the exponent is computed first.
        case 4:
            if (token == TkPower)
                shiftTo = 14;
            else
                reduce(FK);
            break;
        case 5:
            reduce(KS);
            break;
        case 7:
            reduce(SNum);
            break;
        case 9:
            if (token == TkOpen)
                shiftTo = 17;
            else
                fail(OpenParenExpected);
            break;
        case 15:
            reduce(KNeg);
            break;
        // An expression inside plain parentheses (16) or as a function argument (24). They differ
        // only in the state after the closing parenthesis, which selects SParen or SFunc.
        case 16:
        case 24:
            if (token == TkClose)
                shiftTo = state == 16 ? 23 : 25;
            else if (token == TkPlus)
                shiftTo = 10;
            else if (token == TkMinus)
                shiftTo = 11;
            else
                fail(OperatorOrCloseExpected);
            break;
        case 20:
            reduce(TTimes);
            break;
        case 21:
            reduce(TDiv);
            break;
        case 22:
            reduce(FPow);
            break;
        case 23:
            reduce(SParen);
            break;
        case 25:
            reduce(SFunc);
            break;
        default:
            throw AppError(QStringLiteral("Bad token state"));
        }
        if (shiftTo >= 0) {
            // The token is read ahead only after a successful push, because fail() needs position_
            // and tokenLength_ to still describe the token that did not fit.
            Entry shifted = current_;
            shifted.state = shiftTo;
            if (push(shifted))
                nextToken();
        }
    }

    // A range error does not count as a parse error: ParseError() stays false and toDecimal() on
    // the result raises it.
    parseError_ = tokenError_ != NoError || mathError_;
    value_ = parseError_ ? MathNumber(Decimal()) : stack_[top_ - 1].value;
    // Called last, so the handler can already read ParseError, TokenError, Position and
    // ParseValue. Math errors do not trigger it.
    if (tokenError_ != NoError && OnParseError)
        OnParseError(*this, tokenError_);
}

void TMathParser::fail(int code)
{
    tokenError_ = code;
    // Steps back from behind the offending token to its first character: "2 3" reports 3. At the
    // end of the text the length is 0, so "2+" reports 3, one past the end.
    position_ -= tokenLength_;
}

bool TMathParser::push(Entry entry)
{
    // The bottom entry takes one of the places, so 13 nested parentheses around a number just fit
    // and a fourteenth gives StackFull. Reductions pop at least one entry first and cannot hit
    // this limit.
    if (top_ == StackSize) {
        fail(StackFull);
        return false;
    }
    stack_[top_++] = std::move(entry);
    return true;
}

void TMathParser::reduce(int rule)
{
    const RuleShape shape = kRules[rule];
    const Entry *rhs = &stack_[top_ - shape.length];
    Entry result;
    const Entry *outOfRange = nullptr;
    // The leftmost range error wins and the rule is not computed, so 1E39*0 stays out of range and
    // 1E39/0 sets no math error.
    for (int i = 0; i < shape.length && !outOfRange; ++i)
        if (rhs[i].value.isOutOfRange())
            outOfRange = &rhs[i];
    if (outOfRange)
        result.value = outOfRange->value;
    else
        switch (rule) {
        case EPlus:
        case EMinus:
        case TTimes:
        case TDiv:
            result.value = binary(rule, rhs[0].value, rhs[2].value);
            break;
        case FPow:
            result.value = power(rhs[0].value, rhs[2].value);
            break;
        case KNeg:
            result.value = rhs[1].value.isExact() ? MathNumber(-*rhs[1].value.exact())
                                                  : MathNumber(-rhs[1].value.toLongDouble());
            break;
        case SParen:
            result.value = rhs[1].value;
            break;
        case SFunc:
            result.value = function(rhs[0].function, rhs[2].value);
            break;
        // Rules with a single symbol on the right only pass the value on.
        default:
            result.value = rhs[0].value;
            break;
        }
    top_ -= shape.length;

    // The state uncovered by the pop tells where the reduced symbol stands, and with the rule's
    // left side it selects the next state. In 0, 8 and 17 a whole expression may begin.
    const int below = stack_[top_ - 1].state;
    const bool operandState = below == 0 || below == 8 || below == 17;
    int next = -1;
    switch (shape.lhs) {
    case NtE:
        next = below == 0 ? 1 : below == 8 ? 16 : below == 17 ? 24 : -1;
        break;
    case NtT:
        next = operandState ? 2 : below == 10 ? 18 : below == 11 ? 19 : -1;
        break;
    case NtF:
        next = operandState || below == 10 || below == 11 ? 3
               : below == 12                              ? 20
               : below == 13                              ? 21
               : below == 14                              ? 22
                                                          : -1;
        break;
    case NtK:
        // After a unary minus the operand goes to state 15, which reduces at once without looking
        // for ^.
        next = below == 6 ? 15 : operandState || (below >= 10 && below <= 14) ? 4 : -1;
        break;
    case NtS:
        next = operandState || below == 6 || (below >= 10 && below <= 14) ? 5 : -1;
        break;
    }
    if (next < 0)
        throw AppError(QStringLiteral("Invalid reduction"));
    result.state = next;
    result.token = TkNumber;
    push(std::move(result));
}

MathNumber TMathParser::checked(long double value)
{
    if (std::isfinite(value))
        return value;
    // Infinity and NaN end here. The zero is a placeholder that lets parsing go on; Parse discards
    // the result when mathError_ is set.
    mathError_ = true;
    return Decimal();
}

MathNumber TMathParser::binary(int rule, const MathNumber &left, const MathNumber &right)
{
    // Tested before dividing, because Decimal's own division by zero throws AppError, which the
    // catch below would turn into a range error.
    if (rule == TDiv && (right.isExact() ? right.exact()->isZero() : right.toLongDouble() == 0)) {
        mathError_ = true;
        return Decimal();
    }
    if (left.isExact() && right.isExact()) {
        const Decimal &a = *left.exact();
        const Decimal &b = *right.exact();
        try {
            switch (rule) {
            case EPlus:
                return a + b;
            case EMinus:
                return a - b;
            case TTimes:
                return a * b;
            default:
                return a / b;
            }
        } catch (const AppError &error) {
            // The exception becomes a value, so Parse does not raise it. The formula is not
            // continued in floating point as if the result were usable.
            return MathNumber::outOfRange(
                error.message(), approximate(rule, left.toLongDouble(), right.toLongDouble()));
        }
    }
    // One inexact operand is enough to make the result inexact.
    return checked(approximate(rule, left.toLongDouble(), right.toLongDouble()));
}

MathNumber TMathParser::power(const MathNumber &base, const MathNumber &exponent)
{
    const long double b = base.toLongDouble();
    // The logarithm needs a positive base, so 0^2 and (-2)^2 are math errors too, even with a
    // whole exponent. The negated test also catches NaN.
    if (!(b > 0)) {
        mathError_ = true;
        return Decimal();
    }
    const long double logarithm = std::log(b) * exponent.toLongDouble();
    // 2^20000 has the logarithm 13863 and is a math error, whereas 10^39 passes here and becomes a
    // range error further down.
    if (!(logarithm >= -kExpLimit && logarithm <= kExpLimit)) {
        mathError_ = true;
        return Decimal();
    }
    // A fractional power such as 2^0.5, or one with an inexact operand, goes through the
    // logarithm.
    if (!base.isExact() || !exponent.isExact() || !isWhole(*exponent.exact()))
        return checked(std::exp(logarithm));
    // A whole power of an exact base is exact, or beyond the type.
    const Decimal &x = *base.exact();
    const Decimal &n = *exponent.exact();
    // Far below the smallest decimal the type keeps: rounds to 0.
    if (logarithm < std::log(1e-20L))
        return Decimal();
    try {
        Decimal result(1);
        Decimal square = x;
        // Square and multiply: for x^5, rest runs 5, 2, 1 and result takes x, then x^4.
        for (qint64 rest = n.abs().toInt64(); rest > 0; rest /= 2) {
            if (rest % 2 == 1)
                result *= square;
            // Without this test the last round would square once more: 10^32 fits, but the
            // unneeded 10^64 would throw.
            if (rest > 1)
                square *= square;
        }
        // Inverting at the end rounds in a single division: 2^-3 is 1/8 = 0.125.
        return n.isNegative() ? Decimal(1) / result : result;
    } catch (const AppError &) {
        return MathNumber::outOfRange(Decimal::outOfRangeText(x.toString() + u'^' + n.toString()),
                                      std::exp(logarithm));
    }
}

MathNumber TMathParser::function(const QString &name, const MathNumber &argument)
{
    const long double x = argument.toLongDouble();
    // Sets mathError_ itself, so callers just return a placeholder. NaN fails both comparisons and
    // is refused.
    const auto within = [&](long double low, long double high) {
        if (x >= low && x <= high)
            return true;
        mathError_ = true;
        return false;
    };
    if (name == QLatin1String("ABS"))
        return argument.isExact() ? MathNumber(argument.exact()->abs()) : MathNumber(std::fabs(x));
    if (name == QLatin1String("ATAN"))
        return checked(std::atan(x));
    if (name == QLatin1String("COS"))
        return within(-9e18L, 9e18L) ? checked(std::cos(x)) : Decimal();
    if (name == QLatin1String("EXP"))
        return within(-kExpLimit, kExpLimit) ? checked(std::exp(x)) : Decimal();
    if (name == QLatin1String("LN")) {
        if (x > 0)
            return checked(std::log(x));
        mathError_ = true;
        return Decimal();
    }
    if (name == QLatin1String("ROUND")) {
        // The limit keeps the conversions to a 64-bit integer below within range.
        if (!within(-1e9L, 1e9L))
            return Decimal();
        // The result is exact even for an inexact argument, so ROUND(SQRT(2)) is the Decimal 1 and
        // later steps can stay exact.
        return argument.isExact() ? roundHalfEven(*argument.exact())
                                  : Decimal(qint64(std::nearbyint(x)));
    }
    if (name == QLatin1String("SIN"))
        return within(-9e18L, 9e18L) ? checked(std::sin(x)) : Decimal();
    if (name == QLatin1String("SQRT")) {
        if (x >= 0)
            return checked(std::sqrt(x));
        mathError_ = true;
        return Decimal();
    }
    if (name == QLatin1String("SQR")) {
        // Keeps the square within the extended float's range. An exact argument goes through
        // Decimal in binary, so SQR(1E30) carries a range error.
        if (!within(-1e2466L, 1e2466L))
            return Decimal();
        return binary(TTimes, argument, argument);
    }
    // Only TRUNC is left here.
    if (!within(-1e9L, 1e9L))
        return Decimal();
    return argument.isExact() ? argument.exact()->truncated(0) : Decimal(qint64(std::trunc(x)));
}

void TMathParser::nextToken()
{
    const QString &s = ParseString;
    // Only the space is skipped; a tab becomes TkBad. Positions are 1-based, hence the -1 at each
    // access.
    while (position_ <= s.size() && s[position_ - 1] == u' ')
        ++position_;
    const int start = position_;
    current_ = Entry{};
    if (position_ > s.size()) {
        current_.token = TkEnd;
    } else {
        const QChar ch = s[position_ - 1];
        if (isDigit(ch) || ch == u'.') {
            readNumber();
        } else if (isNameLetter(ch)) {
            readName();
        } else {
            ++position_;
            switch (ch.unicode()) {
            // No state accepts TkError or TkBad, so both end in the syntax error of the state that
            // meets them.
            case '!':
                current_.token = TkError;
                break;
            case '(':
                current_.token = TkOpen;
                break;
            case ')':
                current_.token = TkClose;
                break;
            case '*':
                current_.token = TkTimes;
                break;
            case '+':
                current_.token = TkPlus;
                break;
            case '-':
                current_.token = TkMinus;
                break;
            case '/':
                current_.token = TkDivide;
                break;
            case '^':
                current_.token = TkPower;
                break;
            default:
                current_.token = TkBad;
                break;
            }
        }
    }
    // Measured without the leading spaces, so fail() lands on the token itself.
    tokenLength_ = position_ - start;
}

void TMathParser::readNumber()
{
    const QString &s = ParseString;
    const int start = position_;
    bool point = false;
    // A second point ends the number: 1.2.3 reads as 1.2 followed by .3, which is a syntax error.
    while (position_ <= s.size() &&
           (isDigit(s[position_ - 1]) || (s[position_ - 1] == u'.' && !point))) {
        point = point || s[position_ - 1] == u'.';
        ++position_;
    }
    QString mantissa = s.mid(start - 1, position_ - start);
    if (mantissa == QLatin1String(".")) {
        current_.token = TkBad;
        return;
    }
    if (mantissa.startsWith(u'.'))
        mantissa.prepend(u'0');

    QString exponentText;
    bool hasExponent = false;
    // An E directly after a number is taken as an exponent, so 2EXP(1) does not read as 2 and EXP.
    if (position_ <= s.size() && (s[position_ - 1] == u'E' || s[position_ - 1] == u'e')) {
        hasExponent = true;
        ++position_;
        if (position_ <= s.size() && (s[position_ - 1] == u'+' || s[position_ - 1] == u'-'))
            exponentText += s[position_++ - 1];
        // Four digits at most, which bounds the zeros scaledExact may add; a fifth digit starts a
        // new token.
        for (int digits = 0; digits < 4 && position_ <= s.size() && isDigit(s[position_ - 1]);
             ++digits)
            exponentText += s[position_++ - 1];
    }

    current_.token = TkNumber;
    const std::optional<long double> approx =
        toExtended(hasExponent ? QString(mantissa + u'e' + exponentText) : mantissa);
    // The token stays a number, so parsing goes on and only mathError_ records the failure.
    if (!approx) {
        mathError_ = true;
        current_.value = Decimal();
        return;
    }
    const std::optional<Decimal> scaled =
        scaledExact(mantissa, hasExponent ? exponentText.toInt() : 0);
    // The literal is taken exactly from its text, so 0.1 is one tenth. The float matters only when
    // Decimal cannot hold it, as with 1E39.
    current_.value =
        scaled ? MathNumber(*scaled)
               : MathNumber::outOfRange(Decimal::outOfRangeText(shownExtended(*approx)), *approx);
}

void TMathParser::readName()
{
    const QString &s = ParseString;
    const int start = position_;
    while (position_ <= s.size() && isNameChar(s[position_ - 1]))
        ++position_;
    const QString name = s.mid(start - 1, position_ - start);
    // QString::toUpper ignores the locale, so "sin" becomes SIN on a Turkish system too.
    const QString upper = name.toUpper();
    // Functions come before variables: a variable named like one is never asked for, and the name
    // without "(" gives OpenParenExpected.
    if (functionNames().contains(upper)) {
        current_.token = TkFunction;
        current_.function = upper;
        return;
    }
    MathNumber value;
    bool found = false;
    // The handler gets the name as written, not in upper case. A Decimal or int stored in value
    // keeps the formula exact, a double does not.
    if (OnGetVar)
        OnGetVar(*this, name, value, found);
    // An unknown name, or no handler at all, becomes a syntax error at the start of the name.
    current_.token = found ? TkNumber : TkBad;
    current_.value = value;
}
