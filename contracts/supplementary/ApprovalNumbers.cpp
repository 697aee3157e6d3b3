/*
 * Picks the code whose trailing digits form the greatest number and hands it to NextCode to be
 * raised.
 */
#include "ApprovalNumbers.h"

#include "TextHelpers.h"

namespace {

// The trailing digits without leading zeros, compared by length first so no
// number is too long to compare.
QString trailingNumber(const QString &code)
{
    int start = int(code.size());
    while (start > 0 && code.at(start - 1).isDigit())
        --start;
    QString digits = code.mid(start);
    // The last digit is kept, so "000" becomes "0" and still counts as a number.
    while (digits.size() > 1 && digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    return digits;
}

bool numberLess(const QString &a, const QString &b)
{
    if (a.size() != b.size())
        return a.size() < b.size();
    return a < b;
}

} // namespace

QString NextApprovalNumber(const QStringList &numbers)
{
    QString best;
    QString bestNumber;
    bool found = false;
    for (const QString &code : numbers) {
        const QString number = trailingNumber(code.trimmed());
        if (number.isEmpty())
            continue;
        // On equal numbers the later code in text order wins, whatever the list order: of "A-7"
        // and "B-07", "B-07" is raised.
        if (!found || numberLess(bestNumber, number) ||
            (number == bestNumber && best < code.trimmed())) {
            best = code.trimmed();
            bestNumber = number;
            found = true;
        }
    }
    return found ? NextCode(best) : QString();
}
