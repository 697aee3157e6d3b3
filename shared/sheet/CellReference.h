#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// Row and column of a cell, both counted from 1 as the spreadsheet shows them.
struct CellPosition
{
    int row = 0;
    int column = 0;

    bool operator==(const CellPosition &other) const = default;
};

// The largest sheet the .xlsx format holds.
constexpr int MaxSheetRows = 1048576;
constexpr int MaxSheetColumns = 16384;

// "B3", "$AA$10", "c7": letters then digits, case ignored, "$" allowed before
// either part. nullopt for anything else or a cell outside the largest sheet.
std::optional<CellPosition> ParseCellReference(QStringView reference);

// 1 → "A", 27 → "AA".
QString ColumnLetters(int column);
QString CellReferenceText(const CellPosition &position);
