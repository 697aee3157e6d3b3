/*
 * Checks how Excel number formats are told apart as date, time or number, by code and by built-in
 * id, and how the program's own display masks turn into Excel format codes.
 */
#include "ExcelNumberFormat.h"
#include "SampleWorkbook.h"

#include <gtest/gtest.h>

namespace {

// Letters count only where they are format symbols: the d and y in the quoted " days", the escaped
// d and the d in [Red] make no date. An m beside hours or seconds means minutes. Elapsed times
// such as [h]:mm:ss stay numbers.
TEST(ExcelNumberFormatTest, FormatCodesTellDatesFromNumbers)
{
    const std::pair<const char *, CellFormatKind> cases[] = {
        {"dd.mm.yyyy", CellFormatKind::Date},
        {"mmm yy", CellFormatKind::Date},
        {"[$-41F]d mmmm yyyy dddd", CellFormatKind::Date},
        {"dd/mm/yyyy;@", CellFormatKind::Date},
        {"hh:mm", CellFormatKind::Time},
        {"mm:ss", CellFormatKind::Time},
        {"h:mm AM/PM", CellFormatKind::Time},
        {"dd.mm.yyyy hh:mm:ss", CellFormatKind::DateTime},
        {"[h]:mm:ss", CellFormatKind::Number},
        {"[mm]:ss", CellFormatKind::Number},
        {"General", CellFormatKind::Number},
        {"#,##0.00", CellFormatKind::Number},
        {"0.00\" days\"", CellFormatKind::Number},
        {"#,##0.00 \"TL\";[Red]-#,##0.00 \"TL\"", CellFormatKind::Number},
        {"[$₺-41F]#,##0.00", CellFormatKind::Number},
        {"0.00E+00", CellFormatKind::Number},
        {"\\d0", CellFormatKind::Number},
        {"_-* #,##0_-", CellFormatKind::Number},
        {"@", CellFormatKind::Number},
    };
    for (const auto &[code, kind] : cases)
        EXPECT_EQ(ClassifyFormatCode(QString::fromUtf8(code)), kind) << code;
}

TEST(ExcelNumberFormatTest, BuiltInFormats)
{
    EXPECT_EQ(ClassifyBuiltinFormat(0), CellFormatKind::Number);
    EXPECT_EQ(ClassifyBuiltinFormat(4), CellFormatKind::Number);
    EXPECT_EQ(ClassifyBuiltinFormat(14), CellFormatKind::Date);
    EXPECT_EQ(ClassifyBuiltinFormat(17), CellFormatKind::Date);
    EXPECT_EQ(ClassifyBuiltinFormat(20), CellFormatKind::Time);
    EXPECT_EQ(ClassifyBuiltinFormat(22), CellFormatKind::DateTime);
    EXPECT_EQ(ClassifyBuiltinFormat(46), CellFormatKind::Number);
    EXPECT_EQ(ClassifyBuiltinFormat(49), CellFormatKind::Number);
}

// A comma anywhere among the digits asks for grouping, and the count of zeros is kept: ",00000.00"
// becomes "00,000.00". The percent sign is quoted because Excel would otherwise multiply the value
// by 100. An empty negative section is filled with the positive format and a minus when a zero
// section follows; empty sections at the end are dropped.
TEST(ExcelNumberFormatTest, OurMasksBecomeExcelFormats)
{
    const std::pair<const char *, const char *> cases[] = {
        {"0,.00 TL", "#,##0.00 \"TL\""},
        {",0.000", "#,##0.000"},
        {",0.", "#,##0"},
        {",0.#", "#,##0.#"},
        {"0.00", "0.00"},
        {"0", "0"},
        {"00000", "00000"},
        {",00000.00", "00,000.00"},
        {"0.00%", "0.00\"%\""},
        {"0 Kayıt", "0 \"Kayıt\""},
        {"'TL' 0.00", "\"TL\" 0.00"},
        {"\"%\"0", "\"%\"0"},
        {",0.00;(,0.00)", "#,##0.00;\"(\"#,##0.00\")\""},
        {"0.00;", "0.00"},
        {"0.00;;\"Yok\"", "0.00;-0.00;\"Yok\""},
        {"0.00;-0.0;", "0.00;\"-\"0.0"},
        {"0.00 E", "0.00 \"E\""},
    };
    for (const auto &[mask, excel] : cases)
        EXPECT_EQ(ExcelFormatFromMask(QString::fromUtf8(mask)), QString::fromUtf8(excel)) << mask;
}

} // namespace
