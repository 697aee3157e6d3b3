#pragma once

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

// The client-side narrowing of a report list: an expression over the fields
// of a report row, built by the engine's rules (never from what a user
// typed). Comparisons `=`, `<>`, `LIKE`, `NOT LIKE` (with `%` matching any
// run of characters) of a field, a 'quoted' text (quote doubled inside) or a
// number, joined by `AND`, `OR`, `NOT` and parentheses; keywords in any case.
//
//     ReportFilter f = ReportFilter::parse(
//         "(RAPOR_NO LIKE 'PUANTAJ_3%') AND NOT RAPOR_OPT LIKE '%.ELK.%'");
//     bool shown = f.matches([&](const QString &field) { return row.value(field); });
//
// A NULL field compares as an empty text, so a row without option tags
// passes a NOT LIKE. Text compares exactly, letter case included.
class ReportFilter
{
public:
    using FieldReader = std::function<QVariant(const QString &field)>;
    struct Node;

    // An empty text passes every row. AppError on text that is not an
    // expression of this form.
    static ReportFilter parse(const QString &text);

    bool matches(const FieldReader &field) const;
    bool isEmpty() const { return !root_; }

private:
    std::shared_ptr<const Node> root_;
};

// Whether the text fits the pattern, `%` standing for any run of characters.
bool LikeMatches(const QString &text, const QString &pattern);
