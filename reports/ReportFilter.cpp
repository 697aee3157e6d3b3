/*
 * Turns a filter text into a tree of conditions and tests report rows against it. The text is
 * split into tokens, and a recursive-descent parser with one method per precedence level builds
 * the nodes. Matching walks the tree, asks the caller's reader for field values and compares
 * everything as text. Syntax errors raise AppError during parsing, so matching needs no syntax
 * checks. LIKE uses the wildcard matcher at the end, which can also be called on its own.
 */
#include "ReportFilter.h"

#include "AppError.h"

#include <QList>

// One type serves both groups: logical kinds use left and right, comparisons use a and b. Finished
// nodes are read-only, so copies of a filter can share one tree.
struct ReportFilter::Node
{
    enum class Kind
    {
        And,
        Or,
        Not,
        Equal,
        NotEqual,
        Like,
        NotLike
    };
    Kind kind;
    std::shared_ptr<const Node> left, right; // Not uses left only
    // Comparisons: each side a field name or a literal.
    struct Operand
    {
        bool isField = false;
        QString text;
    } a, b;
};

namespace {

using Node = ReportFilter::Node;
using NodePtr = std::shared_ptr<const Node>;

// A Word is a field name or a keyword, which the parser tells apart. Text holds the content
// without its quotes, so a quoted 'AND' stays a literal.
struct Token
{
    enum class Kind
    {
        Word,
        Text,
        Number,
        Symbol,
        End
    };
    Kind kind;
    QString text;
};

// The closing End token lets the parser look at the current token without a bounds check.
QList<Token> tokenize(const QString &source)
{
    QList<Token> tokens;
    int i = 0;
    const int n = int(source.size());
    // Must not return: the quote loop relies on the throw to stop at the end of the text instead
    // of reading beyond it.
    const auto fail = [&](const QString &what) {
        throw AppError(QStringLiteral("Rapor süzgeci okunamadı (") + what + QStringLiteral("): ") +
                       source);
    };
    while (i < n) {
        const QChar c = source.at(i);
        if (c.isSpace()) {
            ++i;
        } else if (c == u'\'') {
            QString text;
            ++i;
            for (;;) {
                if (i >= n)
                    fail(QStringLiteral("kapanmayan tırnak"));
                if (source.at(i) == u'\'') {
                    // Two quotes in a row stand for one, so 'a''b' yields a'b; a quote on its own
                    // ends the text.
                    if (i + 1 < n && source.at(i + 1) == u'\'') {
                        text += u'\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                text += source.at(i++);
            }
            tokens.append({Token::Kind::Text, text});
        } else if (c == u'(' || c == u')' || c == u'=') {
            tokens.append({Token::Kind::Symbol, QString(c)});
            ++i;
        } else if (c == u'<' && i + 1 < n && source.at(i + 1) == u'>') {
            tokens.append({Token::Kind::Symbol, QStringLiteral("<>")});
            i += 2;
        } else if (c.isDigit() || c == u'-') {
            // The number keeps its spelling and is not converted: a field that reads 1 equals 1
            // but not 1.0.
            const int start = i++;
            while (i < n && (source.at(i).isDigit() || source.at(i) == u'.'))
                ++i;
            tokens.append({Token::Kind::Number, source.mid(start, i - start)});
        } else if (c.isLetter() || c == u'_') {
            const int start = i++;
            while (i < n && (source.at(i).isLetterOrNumber() || source.at(i) == u'_'))
                ++i;
            tokens.append({Token::Kind::Word, source.mid(start, i - start)});
        } else {
            // A lone < or >, or a % outside quotes, ends up here.
            fail(QStringLiteral("beklenmeyen karakter ") + c);
        }
    }
    tokens.append({Token::Kind::End, {}});
    return tokens;
}

// Each parsing method starts at pos_ and leaves it just after what it consumed. OR binds loosest,
// then AND, then NOT, so A = 1 OR B = 2 AND C = 3 groups as A = 1 OR (B = 2 AND C = 3).
class Parser
{
public:
    Parser(const QString &source) : source_(source), tokens_(tokenize(source)) {}

    NodePtr parseAll()
    {
        NodePtr root = orExpr();
        // Leftover tokens, as in A = 1 B = 2, are an error and not silently dropped.
        if (peek().kind != Token::Kind::End)
            fail();
        return root;
    }

private:
    const Token &peek() const { return tokens_.at(pos_); }
    bool isKeyword(const char *word) const
    {
        return peek().kind == Token::Kind::Word &&
               peek().text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    bool isSymbol(const char *symbol) const
    {
        return peek().kind == Token::Kind::Symbol && peek().text == QLatin1String(symbol);
    }
    [[noreturn]] void fail() const
    {
        throw AppError(QStringLiteral("Rapor süzgeci okunamadı: ") + source_);
    }

    static NodePtr join(Node::Kind kind, NodePtr left, NodePtr right)
    {
        auto node = std::make_shared<Node>();
        node->kind = kind;
        node->left = std::move(left);
        node->right = std::move(right);
        return node;
    }

    NodePtr orExpr()
    {
        NodePtr left = andExpr();
        while (isKeyword("OR")) {
            ++pos_;
            left = join(Node::Kind::Or, left, andExpr());
        }
        return left;
    }

    NodePtr andExpr()
    {
        NodePtr left = notExpr();
        while (isKeyword("AND")) {
            ++pos_;
            left = join(Node::Kind::And, left, notExpr());
        }
        return left;
    }

    // NOT takes just the next comparison or parenthesis: NOT A = 1 AND B = 2 means (NOT A = 1) AND
    // B = 2. Calling itself makes NOT NOT valid, and a parenthesis starts again at the loosest
    // level.
    NodePtr notExpr()
    {
        if (isKeyword("NOT")) {
            ++pos_;
            return join(Node::Kind::Not, notExpr(), nullptr);
        }
        if (isSymbol("(")) {
            ++pos_;
            NodePtr inner = orExpr();
            if (!isSymbol(")"))
                fail();
            ++pos_;
            return inner;
        }
        return comparison();
    }

    Node::Operand operand()
    {
        const Token token = peek();
        if (token.kind == Token::Kind::End || token.kind == Token::Kind::Symbol)
            fail();
        // An unquoted keyword cannot be a field name, so a missing operand, as in A = AND B = 1,
        // is reported here.
        if (token.kind == Token::Kind::Word &&
            (isKeyword("AND") || isKeyword("OR") || isKeyword("NOT") || isKeyword("LIKE")))
            fail();
        ++pos_;
        return {token.kind == Token::Kind::Word, token.text};
    }

    NodePtr comparison()
    {
        auto node = std::make_shared<Node>();
        node->a = operand();
        if (isSymbol("=")) {
            node->kind = Node::Kind::Equal;
        } else if (isSymbol("<>")) {
            node->kind = Node::Kind::NotEqual;
        } else if (isKeyword("LIKE")) {
            node->kind = Node::Kind::Like;
        } else if (isKeyword("NOT")) {
            // NOT LIKE spans two tokens: this step passes NOT and the shared one below passes
            // LIKE. A prefix NOT cannot arrive here, because notExpr takes it before an operand is
            // read.
            ++pos_;
            if (!isKeyword("LIKE"))
                fail();
            node->kind = Node::Kind::NotLike;
        } else {
            fail();
        }
        ++pos_;
        node->b = operand();
        return node;
    }

    QString source_;
    QList<Token> tokens_;
    // Advances only past a token already recognised as something other than End, so it stays
    // inside tokens_.
    int pos_ = 0;
};

// A NULL field becomes empty text and therefore equals ''. A name is passed to the reader
// unchecked.
QString operandText(const Node::Operand &operand, const ReportFilter::FieldReader &field)
{
    if (!operand.isField)
        return operand.text;
    const QVariant value = field(operand.text);
    return value.isNull() ? QString() : value.toString();
}

// AND and OR stop at the side that decides, so the reader is not necessarily called for each field
// in the filter.
bool evaluate(const Node &node, const ReportFilter::FieldReader &field)
{
    switch (node.kind) {
    case Node::Kind::And:
        return evaluate(*node.left, field) && evaluate(*node.right, field);
    case Node::Kind::Or:
        return evaluate(*node.left, field) || evaluate(*node.right, field);
    case Node::Kind::Not:
        return !evaluate(*node.left, field);
    case Node::Kind::Equal:
        return operandText(node.a, field) == operandText(node.b, field);
    case Node::Kind::NotEqual:
        return operandText(node.a, field) != operandText(node.b, field);
    case Node::Kind::Like:
        return LikeMatches(operandText(node.a, field), operandText(node.b, field));
    case Node::Kind::NotLike:
        return !LikeMatches(operandText(node.a, field), operandText(node.b, field));
    }
    return false;
}

// Matches text[t..] against pattern[p..]; a `%` tries every split.
bool likeFrom(const QString &text, int t, const QString &pattern, int p)
{
    while (p < pattern.size()) {
        if (pattern.at(p) == u'%') {
            while (p < pattern.size() && pattern.at(p) == u'%')
                ++p;
            // A closing % accepts whatever is left, even nothing.
            if (p == pattern.size())
                return true;
            // Tries the rest of the pattern at each position, the end of the text included. For
            // %ab on aab, start 0 fails at the second letter and start 1 matches.
            for (int start = t; start <= text.size(); ++start) {
                if (likeFrom(text, start, pattern, p))
                    return true;
            }
            return false;
        }
        // Anything but % is literal, the underscore too, unlike in SQL: PUANTAJ_3% fits PUANTAJ_30
        // but not PUANTAJX30.
        if (t >= text.size() || text.at(t) != pattern.at(p))
            return false;
        ++t;
        ++p;
    }
    // The whole text must be used up: AB does not fit ABC.
    return t == text.size();
}

} // namespace

ReportFilter ReportFilter::parse(const QString &text)
{
    ReportFilter filter;
    // The parser would reject a blank text for its missing operand, so it is not called; root_
    // stays null, which matches takes as a pass.
    if (!text.trimmed().isEmpty())
        filter.root_ = Parser(text).parseAll();
    return filter;
}

bool ReportFilter::matches(const FieldReader &field) const
{
    return !root_ || evaluate(*root_, field);
}

bool LikeMatches(const QString &text, const QString &pattern)
{
    return likeFrom(text, 0, pattern, 0);
}
