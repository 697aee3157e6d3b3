/*
 * Cuts SQL scripts into single statements and sends them to the server one at a time. The splitter
 * walks the text once by index; its helpers take the position of an opening mark and return the
 * index past the matching end, so separators inside quotes, comments and bodies are skipped.
 * contentStart_ marks where the pending statement begins, and flush stores it and resets the mark.
 * The runner needs an open transaction, because its message setting is local to one.
 */
#include "SqlScript.h"

#include "SqlRunner.h"

#include <QStringView>

#include <algorithm>
#include <vector>

namespace {

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// Index just past a dollar-quote opening at i ("$$" or "$tag$"), or -1 when
// the dollar starts no quote (a positional parameter such as $1).
qsizetype dollarTagEnd(const QString &s, qsizetype i)
{
    qsizetype j = i + 1;
    if (j < s.size() && s[j].isDigit())
        return -1;
    while (j < s.size() && (s[j].isLetterOrNumber() || s[j] == QLatin1Char('_')))
        ++j;
    return j < s.size() && s[j] == QLatin1Char('$') ? j + 1 : -1;
}

class Splitter
{
public:
    explicit Splitter(const QString &script) : s_(script)
    {
        for (qsizetype i = 0; i < s_.size(); ++i)
            if (s_[i] == QLatin1Char('\n'))
                lineStarts_.push_back(i + 1);
    }

    QList<SqlStatement> run()
    {
        const qsizetype n = s_.size();
        qsizetype i = 0;
        while (i < n) {
            // Tested only where the scan itself stands at a line start, so a GO line inside a
            // quoted body or block comment is passed over. It also ends a statement that has no
            // semicolon.
            if ((i == 0 || s_[i - 1] == QLatin1Char('\n')) && isBatchEnd(i)) {
                flush(i);
                i = lineEnd(i);
                continue;
            }
            const QChar c = s_[i];
            const QChar next = i + 1 < n ? s_[i + 1] : QChar();
            if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
                i = lineEnd(i);
            } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
                i = blockCommentEnd(i);
            } else if (c.isSpace()) {
                ++i;
            } else {
                // Blanks and comments are handled above, so a statement starts at its first real
                // character: leading comments are dropped, while those inside it stay in its text.
                if (contentStart_ < 0)
                    contentStart_ = i;
                if (c == QLatin1Char(';')) {
                    flush(i);
                    ++i;
                } else if (c == QLatin1Char('\'')) {
                    i = quotedEnd(i, escapeString(i));
                } else if (c == QLatin1Char('"')) {
                    // A doubled quote inside a name closes it and at once opens the next, which
                    // leads to the same end.
                    i = closingEnd(QStringLiteral("\""), i + 1);
                } else if (c == QLatin1Char('$') && (i == 0 || !isNameChar(s_[i - 1])) &&
                           dollarTagEnd(s_, i) > 0) {
                    // The closing mark must equal the opening tag: a body opened by $fn$ may hold
                    // $$ as plain text. A dollar right after a name character, as in a$b$, opens
                    // nothing.
                    const qsizetype tagEnd = dollarTagEnd(s_, i);
                    i = closingEnd(s_.mid(i, tagEnd - i), tagEnd);
                } else {
                    ++i;
                }
            }
        }
        flush(n);
        return statements_;
    }

private:
    bool isBatchEnd(qsizetype i) const
    {
        const qsizetype end = s_.indexOf(QLatin1Char('\n'), i);
        const QStringView line =
            QStringView(s_).mid(i, (end < 0 ? s_.size() : end) - i).trimmed();
        return line.compare(QLatin1String("GO"), Qt::CaseInsensitive) == 0;
    }

    qsizetype lineEnd(qsizetype i) const
    {
        const qsizetype end = s_.indexOf(QLatin1Char('\n'), i);
        return end < 0 ? s_.size() : end + 1;
    }

    // Without a closing mark the rest of the script counts as quoted, and the scan ends there.
    qsizetype closingEnd(const QString &closing, qsizetype from) const
    {
        const qsizetype end = s_.indexOf(closing, from);
        return end < 0 ? s_.size() : end + closing.size();
    }

    // Comments of the /* */ kind nest in PostgreSQL.
    qsizetype blockCommentEnd(qsizetype i) const
    {
        // The scan starts on the opening mark, so depth becomes 1 at once; a comment with one
        // nested inside runs 1, 2, 1, 0.
        int depth = 0;
        while (i < s_.size()) {
            if (s_[i] == QLatin1Char('/') && i + 1 < s_.size() && s_[i + 1] == QLatin1Char('*')) {
                ++depth;
                i += 2;
            } else if (s_[i] == QLatin1Char('*') && i + 1 < s_.size() &&
                       s_[i + 1] == QLatin1Char('/')) {
                i += 2;
                if (--depth == 0)
                    return i;
            } else {
                ++i;
            }
        }
        return i;
    }

    // E'...' takes backslash escapes; a standard string only the doubled quote.
    bool escapeString(qsizetype quote) const
    {
        // The E must stand alone: in nameE'x' it ends a longer word, so backslashes stay plain
        // characters.
        return quote > 0 && (s_[quote - 1] == QLatin1Char('E') || s_[quote - 1] == QLatin1Char('e')) &&
               (quote == 1 || !isNameChar(s_[quote - 2]));
    }

    qsizetype quotedEnd(qsizetype quote, bool backslashEscapes) const
    {
        qsizetype j = quote + 1;
        while (j < s_.size()) {
            if (backslashEscapes && s_[j] == QLatin1Char('\\')) {
                j += 2;
            } else if (s_[j] == QLatin1Char('\'')) {
                // In 'it''s' the two middle quotes are skipped as a pair and the last one ends the
                // text.
                if (j + 1 < s_.size() && s_[j + 1] == QLatin1Char('\''))
                    j += 2;
                else
                    return j + 1;
            } else {
                ++j;
            }
        }
        return j;
    }

    int lineOf(qsizetype pos) const
    {
        return int(std::upper_bound(lineStarts_.begin(), lineStarts_.end(), pos) -
                   lineStarts_.begin());
    }

    void flush(qsizetype end)
    {
        // A lone semicolon starts and ends at the same index, so it yields no statement.
        if (contentStart_ >= 0 && end > contentStart_) {
            const QString text = s_.mid(contentStart_, end - contentStart_).trimmed();
            if (!text.isEmpty())
                statements_.append({text, lineOf(contentStart_)});
        }
        contentStart_ = -1;
    }

    // A reference, so the script must outlive the splitter.
    const QString &s_;
    std::vector<qsizetype> lineStarts_{0};
    qsizetype contentStart_ = -1;
    QList<SqlStatement> statements_;
};

} // namespace

QList<SqlStatement> SqlScript::split(const QString &script)
{
    return Splitter(script).run();
}

void SqlScript::run(const QList<SqlScriptPart> &parts, const QSqlDatabase &db)
{
    // The guarded statements ("IF NOT EXISTS") tell of every object they skip.
    runSql(QStringLiteral("SET LOCAL client_min_messages TO warning"), {}, db);
    // Each part is split by itself, so error lines count from the part's own start and a statement
    // cannot continue into the next part.
    for (const SqlScriptPart &part : parts) {
        for (const SqlStatement &statement : split(part.text)) {
            try {
                runSql(statement.text, {}, db);
            } catch (const AppError &e) {
                throw SqlScriptError(e.message(), part.source, statement);
            }
        }
    }
}
