#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

class MergeSource;

// Fills a stored .xlsx template from named datasets and named values (the
// tags are described in reports/TEMPLATES.md). Only the cells that hold tags
// change: the sheet XML is rewritten in place, so fonts, borders, number
// formats, merges and column widths of the template stay as they were. A band
// row is repeated once per row of its dataset and the rows below it move down
// with their merges. Numbers, dates and booleans are written as such, so
// the template's number format shows them; aggregates are written as values.
//
// A tag naming an unknown dataset, field or value, or a template that is no
// readable .xlsx, raises AppError with a text that names it; nothing is
// written to the output then.
class SheetTemplateFiller
{
public:
    // name as the tags write it ("qKesinHesap"), case ignored. The source
    // must outlive fill().
    void addDataSet(const QString &name, const MergeSource *source);
    void setValue(const QString &name, const QVariant &value);

    void fill(const QString &templatePath, const QString &outputPath) const;

private:
    friend class SheetFill;
    QHash<QString, const MergeSource *> dataSets_; // by lower-case name
    QHash<QString, QVariant> values_;              // by lower-case name
};
