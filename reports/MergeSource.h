#pragma once

#include <QString>
#include <QVariant>

// A dataset as the merge reads it: rows, the row the cursor stands on, and
// field values. Fields outside a band read the current row.
class MergeSource
{
public:
    virtual ~MergeSource() = default;
    virtual int rowCount() const = 0;
    virtual int currentRow() const = 0;
    virtual bool hasField(const QString &field) const = 0;
    virtual QVariant value(int row, const QString &field) const = 0;
    // For a detail of another dataset, the field linking each row to its
    // master's row; empty otherwise.
    virtual QString masterField() const { return {}; }
};

// One argument of a template function as the template wrote it: a dataset
// field (with its dataset and row), a report variable or a literal.
struct MergeArgument
{
    enum class Kind
    {
        Field,
        Variable,
        Literal
    };
    Kind kind = Kind::Literal;
    QString name;  // field or variable name
    QVariant value; // the value it had when the function was called
    const MergeSource *source = nullptr; // the field's dataset; nullptr for an empty slot
    int row = -1;
};
