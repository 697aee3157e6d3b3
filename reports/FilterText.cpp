/*
 * Builds SQL condition text for the report list. The small functions each return one comparison,
 * AnyOf and AllOf join several into one, and FilterBuilder adds further conditions to a text it
 * keeps. Throughout, an empty string means no condition and drops out of the result.
 */
#include "FilterText.h"

namespace FilterText {

namespace {

QString compare(const char *field, const char *op, const QString &value)
{
    return QLatin1String(field) + u' ' + QLatin1String(op) + u' ' + Quoted(value);
}

QString joined(const QStringList &conditions, const QString &op)
{
    // Empty entries are dropped before counting, so {"", "A"} gives plain A and {"A", "B"} gives
    // (A OR B). A list with nothing left gives an empty string, which does not mean "match
    // nothing".
    QStringList present;
    for (const QString &c : conditions) {
        if (!c.isEmpty())
            present.append(c);
    }
    if (present.size() <= 1)
        return present.value(0);
    return u'(' + present.join(u' ' + op + u' ') + u')';
}

} // namespace

QString Quoted(const QString &value)
{
    QString text = value;
    // Doubling the quote keeps it inside the literal: a'b becomes 'a''b'. The LIKE wildcards % and
    // _ pass through unchanged.
    text.replace(u'\'', QStringLiteral("''"));
    return u'\'' + text + u'\'';
}

QString Matches(const QString &pattern)
{
    return compare("RAPOR_NO", "LIKE", pattern);
}

QString NotMatches(const QString &pattern)
{
    return compare("RAPOR_NO", "NOT LIKE", pattern);
}

QString Is(const QString &number)
{
    return compare("RAPOR_NO", "=", number);
}

QString IsNot(const QString &number)
{
    return compare("RAPOR_NO", "<>", number);
}

QString OptionMatches(const QString &pattern)
{
    return compare("RAPOR_OPT", "LIKE", pattern);
}

QString OptionNotMatches(const QString &pattern)
{
    return compare("RAPOR_OPT", "NOT LIKE", pattern);
}

QString TitleMatches(const QString &pattern)
{
    return compare("RAPOR_ADI", "LIKE", pattern);
}

QString TitleNotMatches(const QString &pattern)
{
    return compare("RAPOR_ADI", "NOT LIKE", pattern);
}

QString AnyOf(const QStringList &conditions)
{
    return joined(conditions, QStringLiteral("OR"));
}

QString AllOf(const QStringList &conditions)
{
    return joined(conditions, QStringLiteral("AND"));
}

} // namespace FilterText

namespace {

// Both sides get parentheses, so rules apply in the order they were added: A, andWith(B),
// orWith(C) gives ((A) AND (B)) OR (C).
QString combine(const QString &left, const QString &op, const QString &right)
{
    if (right.isEmpty())
        return left;
    if (left.isEmpty())
        return right;
    return u'(' + left + QStringLiteral(") ") + op + QStringLiteral(" (") + right + u')';
}

} // namespace

FilterBuilder &FilterBuilder::andWith(const QString &condition)
{
    text_ = combine(text_, QStringLiteral("AND"), condition);
    return *this;
}

FilterBuilder &FilterBuilder::orWith(const QString &condition)
{
    text_ = combine(text_, QStringLiteral("OR"), condition);
    return *this;
}
