#pragma once

#include <QString>
#include <QStringList>

// Pieces of a report-list filter (ReportFilter) over the report number, the
// option tags and the title. Values come from the program's own rules and
// stored report rows; they are quoted here, never pasted.
namespace FilterText {

QString Quoted(const QString &value);

// RAPOR_NO LIKE 'pattern'
QString Matches(const QString &pattern);
QString NotMatches(const QString &pattern);
// RAPOR_NO = 'number'
QString Is(const QString &number);
QString IsNot(const QString &number);
QString OptionMatches(const QString &pattern);
QString OptionNotMatches(const QString &pattern);
QString TitleMatches(const QString &pattern);
QString TitleNotMatches(const QString &pattern);

// The conditions joined with OR, in parentheses when there are several.
QString AnyOf(const QStringList &conditions);
QString AllOf(const QStringList &conditions);

} // namespace FilterText

// A filter grown rule by rule: each rule is joined to what stands with AND
// (or OR), or stands alone while the filter is still empty.
class FilterBuilder
{
public:
    FilterBuilder() = default;
    explicit FilterBuilder(QString start) : text_(std::move(start)) {}

    FilterBuilder &andWith(const QString &condition);
    FilterBuilder &orWith(const QString &condition);
    bool isEmpty() const { return text_.isEmpty(); }
    const QString &text() const { return text_; }

private:
    QString text_;
};
