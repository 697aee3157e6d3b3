#pragma once

#include "Decimal.h"

#include <QString>

#include <functional>
#include <optional>

// A value of a formula: exact while every step of its computation was exact
// (literals, + − × ÷, whole powers, ABS, ROUND, TRUNC, SQR of exact values),
// else an extended float. Amounts taken from a formula come out through
// toDecimal() and so never pass through binary floating point when the
// formula did not need it. An exact step whose result the exact type cannot
// hold does not go on in floating point, which would round the amount: the
// value then carries the range error, and so does every step after it.
class MathNumber
{
public:
    MathNumber() = default;
    MathNumber(const Decimal &value) : exact_(value), approx_(0) {} // NOLINT
    MathNumber(int value) : MathNumber(Decimal(value)) {}           // NOLINT
    MathNumber(long double value) : approx_(value) {}               // NOLINT
    MathNumber(double value) : approx_(value) {}                    // NOLINT

    // A value an exact step could not hold; `message` is the range error.
    static MathNumber outOfRange(const QString &message, long double approx);

    bool isExact() const { return exact_.has_value(); }
    bool isOutOfRange() const { return !rangeError_.isEmpty(); }
    long double toLongDouble() const;
    double toDouble() const { return double(toLongDouble()); }
    // The exact value, or the extended float of an inexact step (a function
    // such as SQRT, a fractional power) cut to the 15 significant digits the
    // workstation shows; AppError with the range error when the value, or an
    // exact step on its way, is beyond what Decimal holds.
    Decimal toDecimal() const;
    const std::optional<Decimal> &exact() const { return exact_; }

private:
    std::optional<Decimal> exact_;
    long double approx_ = 0;
    QString rangeError_;
};

// Evaluates a formula that a user or a template wrote as text: + - * / ^,
// unary minus, parentheses, the functions ABS ATAN COS EXP LN ROUND SIN SQRT
// SQR TRUNC, numbers and variables whose values the owning screen supplies.
// Errors never raise: they are reported through ParseError, TokenError and
// Position, and syntax errors also through OnParseError.
//
//     TMathParser p;
//     p.OnGetVar = [](TMathParser &, const QString &name, MathNumber &v, bool &found) {...};
//     p.ParseString = QStringLiteral("2*(A+1)");
//     p.Parse();
//     if (!p.ParseError()) tutar = p.ParseValue().toDecimal();
class TMathParser
{
public:
    using TGetVarEvent = std::function<void(TMathParser &sender, const QString &varName,
                                            MathNumber &value, bool &found)>;
    using TParseErrorEvent = std::function<void(TMathParser &sender, int errorCode)>;

    enum ErrorCode
    {
        NoError = 0,
        StackFull = 1,
        OperandExpected = 3,
        OperatorOrEndExpected = 4,
        OpenParenExpected = 5,
        OperatorOrCloseExpected = 6,
    };

    static constexpr int StackSize = 15;

    QString ParseString;
    TGetVarEvent OnGetVar;
    TParseErrorEvent OnParseError;

    void Parse();

    const MathNumber &ParseValue() const { return value_; }
    bool ParseError() const { return parseError_; }
    // 1-based character position where parsing stopped.
    int Position() const { return position_; }
    int TokenError() const { return tokenError_; }

private:
    enum TokenType
    {
        TkPlus,
        TkMinus,
        TkTimes,
        TkDivide,
        TkPower,
        TkOpen,
        TkClose,
        TkNumber,
        TkFunction,
        TkEnd,
        TkBad,
        TkError,
    };

    struct Entry
    {
        int state = 0;
        int token = TkEnd;
        MathNumber value;
        QString function;
    };

    void nextToken();
    void readNumber();
    void readName();
    bool push(Entry entry);
    void reduce(int rule);
    MathNumber binary(int rule, const MathNumber &left, const MathNumber &right);
    MathNumber power(const MathNumber &base, const MathNumber &exponent);
    MathNumber function(const QString &name, const MathNumber &argument);
    MathNumber checked(long double value);
    void fail(int code);

    Entry stack_[StackSize];
    int top_ = 0;
    Entry current_;
    int tokenLength_ = 0;
    bool mathError_ = false;

    MathNumber value_;
    bool parseError_ = false;
    int position_ = 1;
    int tokenError_ = 0;
};
