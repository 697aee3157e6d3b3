#pragma once

#include <QMetaType>
#include <QString>

// A cell whose value is one of the spreadsheet's error results ("#DIV/0!",
// "#N/A", "#REF!" ...). Imports tell it apart from text so that a broken
// formula in a workbook never reads as the text of its error.
struct CellError
{
    QString code;

    bool operator==(const CellError &other) const = default;
};

Q_DECLARE_METATYPE(CellError)
