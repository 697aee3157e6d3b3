#pragma once

#include "DatabaseTest.h"
#include "Decimal.h"
#include "P01RowCalculation.h"

#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const Decimal &value, std::ostream *os)
{
    *os << value.toString().toStdString();
}

inline Decimal dec(const char *text)
{
    return *Decimal::parse(QString::fromLatin1(text));
}

// The codes as the schema ships them, and a monthly sheet of a 30-day month
// with the first method and no options.
class P01Test : public DatabaseTest
{
protected:
    static void SetUpTestSuite()
    {
        DatabaseTest::SetUpTestSuite();
        shipped() = P01CodeTable::load();
    }
    static P01CodeTable &shipped()
    {
        static P01CodeTable codes;
        return codes;
    }
    static P01SheetContext monthly()
    {
        P01SheetContext c;
        c.birim = QStringLiteral("Ay");
        c.ayGunSayisi = 30;
        c.periodDays = 30;
        c.normalMesai = dec("7.5");
        c.haftalikCalismaAyar = 45;
        c.codes = shipped();
        return c;
    }
    // Every day of the period holds the text.
    static void fill(P01RowInput &row, int days, const QString &text)
    {
        for (int day = 1; day <= days; ++day)
            row.cells[day - 1] = text;
    }
};
