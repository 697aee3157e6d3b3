/*
 * Checks the hourly machine analysis without a screen, by driving MachineAnalysis and reading its
 * memory tables back. The tests follow the path of a user: a machine is chosen, calculate() fills
 * memHesap2, goForward() builds memHesap4 from that result, and the totals follow from its
 * amounts. The variables in memHesap3 feed the formulas in memHesap4, so a change in one table is
 * checked in the other. The order of calls matters: calculate(), goForward() and
 * fillReportHeader() answer with a message when an earlier step is absent, and with an empty
 * string on success.
 */
#include "MachineAnalysis.h"
#include "FieldValue.h"
#include "MemTable.h"

#include <gtest/gtest.h>

namespace {

// Parses text with a decimal point, so the expected amounts are exact decimals and never pass
// through a double. The result is dereferenced at once, so the text must be a readable number.
Decimal Dec(const char *text)
{
    return *Decimal::parse(QString::fromLatin1(text));
}

// 2000 hours a year for 6 years give the 12000 hours in tSaatN1. The expected figures below rest
// on these numbers: with A at 1, the first component is 1 / 12000, shown as 0,000083.
TAmortisman Ekskavator()
{
    TAmortisman machine;
    machine.tMakineAdi = QStringLiteral("Ekskavatör");
    machine.tSaatn = 2000;
    machine.tYil = 6;
    machine.tSaatN1 = 12000;
    return machine;
}

// The first match wins. setInput() and setVariable() pass the row straight on, so they need a name
// that is in the table.
int RowOf(const MemTable &table, const QString &column, const QString &value)
{
    for (int row = 0; row < table.rowCount(); ++row)
        if (table.value(row, column).toString() == value)
            return row;
    return -1;
}

class MachineAnalysisTest : public ::testing::Test
{
protected:
    MachineAnalysis analysis;

    // Reads the values as text, so the tests pin the decimal comma and the number of decimals as
    // well as the amount.
    QStringList results() const
    {
        QStringList values;
        for (int row = 0; row < analysis.memHesap2->rowCount(); ++row)
            values.append(analysis.memHesap2->value(row, QStringLiteral("Deger")).toString());
        return values;
    }
    // Writes straight into the input table, so calculate() has to run again before the results are
    // compared.
    void setInput(const QString &degisken, const Decimal &value)
    {
        const int row = RowOf(*analysis.memHesap1, QStringLiteral("Degisken"), degisken);
        analysis.memHesap1->setValue(row, QStringLiteral("Deger"), QVariant::fromValue(value));
    }
    // Goes through setVariableCell(), which also brings the analysis lines up to date; the tests
    // read the new amounts right after it. ASSERT_EQ leaves with a plain return, so the helper
    // must be void.
    void setVariable(const QString &degisken, const Decimal &value)
    {
        const int row = RowOf(*analysis.memHesap3, QStringLiteral("Degisken"), degisken);
        ASSERT_EQ(
            analysis.setVariableCell(row, QStringLiteral("Deger"), QVariant::fromValue(value)),
            QString());
    }
    Decimal cell(int row, const char *column) const
    {
        return fieldToDecimal(analysis.memHesap4->value(row, QLatin1String(column)));
    }
    // The figures the totals show: without profit, the label, profit, with profit.
    QStringList totals() const
    {
        return {analysis.karsizText(), analysis.karOraniText(), analysis.karText(),
                analysis.karliText()};
    }
    // Both answers are asserted because goForward() refuses to build the lines without a result.
    // Afterwards memHesap4 holds its three standard lines.
    void toSecondPage()
    {
        analysis.chooseMachine(Ekskavator());
        ASSERT_EQ(analysis.calculate(), QString());
        ASSERT_EQ(analysis.goForward(), QString());
    }
};

TEST_F(MachineAnalysisTest, HesaplaTakesEachComponentOnAtSixDecimalsAndSumsThoseForF)
{
    analysis.chooseMachine(Ekskavator());
    // chooseMachine() puts tYil, tSaatN1 and tSaatn into rows 1, 2 and 3 of the inputs; row 0 is
    // the price A.
    EXPECT_EQ(fieldToDecimal(analysis.memHesap1->value(1, QStringLiteral("Deger"))), Decimal(6));
    EXPECT_EQ(fieldToDecimal(analysis.memHesap1->value(2, QStringLiteral("Deger"))),
              Decimal(12000));
    EXPECT_EQ(fieldToDecimal(analysis.memHesap1->value(3, QStringLiteral("Deger"))), Decimal(2000));

    EXPECT_EQ(analysis.calculate(), QString());
    // The total adds the rounded components: 83 + 44 + 11 + 23 + 10 = 171 millionths. Adding the
    // unrounded ones would give 0,000172. Row 5 carries no value and stays empty.
    EXPECT_EQ(results(), (QStringList{"0,000083", "0,000044", "0,000011", "0,000023", "0,000010",
                                      "", "0,000171"}));

    setInput(QStringLiteral("A"), Decimal(2200000));
    EXPECT_EQ(analysis.calculate(), QString());
    // 183.333333 + 97.166667 + 23.833333 + 51.333333 + 22: the shown values'
    // sum, one millionth below the exact 377.666667.
    EXPECT_EQ(results(), (QStringList{"183,333333", "97,166667", "23,833333", "51,333333",
                                      "22,000000", "", "377,666666"}));
}

TEST_F(MachineAnalysisTest, HesaplaWithoutMachineOrWithZeroPeriodsComputesNothing)
{
    EXPECT_EQ(analysis.calculate(),
              QStringLiteral("Hesaplama için öncelikle tanım seçimi yapınız !"));
    const QString zeroPeriods = QStringLiteral("Amortisman süresi (N1) ve yıllık çalışma süresi "
                                               "(n) sıfırdan büyük olmalıdır !");
    // One figure is zero while the other is valid, so a check of only N1 or only n would not pass.
    // The results stay at zero after the refusal.
    for (auto [saatN1, saatn] : {std::pair{0, 2000}, std::pair{12000, 0}}) {
        TAmortisman machine = Ekskavator();
        machine.tSaatN1 = qint16(saatN1);
        machine.tSaatn = qint16(saatn);
        analysis.chooseMachine(machine);
        EXPECT_EQ(analysis.calculate(), zeroPeriods);
        EXPECT_EQ(results(), (QStringList{"0", "0", "0", "0", "0", "", "0"}));
    }
    // An empty n must be refused like a zero one. N1 is set to a valid 12000, so n alone causes
    // the message.
    analysis.memHesap1->setValue(3, QStringLiteral("Deger"), QVariant()); // n emptied
    analysis.memHesap1->setValue(2, QStringLiteral("Deger"), QVariant::fromValue(Decimal(12000)));
    EXPECT_EQ(analysis.calculate(), zeroPeriods);
}

// The message tells how far the user has come: first no machine, then a machine without a result.
// A refused step must leave memHesap4 empty.
TEST_F(MachineAnalysisTest, IleriNeedsAMachineThenAResult)
{
    EXPECT_EQ(analysis.goForward(),
              QStringLiteral("Devam edebilmeniz için tanım seçimi ve Hesapla işlemi yapınız !"));
    analysis.chooseMachine(Ekskavator());
    EXPECT_EQ(analysis.goForward(),
              QStringLiteral("Devam edebilmeniz için öncelikle hesaplama işlemi yapınız !"));
    EXPECT_EQ(analysis.memHesap4->rowCount(), 0);
}

TEST_F(MachineAnalysisTest, TheAnalysisLinesFollowTheVariablesAndTheProfitRate)
{
    toSecondPage();
    MemTable &rows = *analysis.memHesap4;
    ASSERT_EQ(rows.rowCount(), 3);
    EXPECT_EQ(rows.value(0, QStringLiteral("Tanim")).toString(), QStringLiteral("Ekskavatör"));
    EXPECT_EQ(cell(0, "Miktar"), Dec("0.000171"));
    // 0.000171 x 2200000 = 376.20.
    EXPECT_EQ(cell(0, "Tutar"), Dec("376.20"));
    EXPECT_EQ(cell(1, "Miktar"), Dec("17.1"));
    // A unit price of 5.62 gives 17.1 x 5.62 = 96.102, kept as 96.10. The third line takes a fifth
    // of this quantity: 3.42 x 5.62 = 19.2204, kept as 19.22.
    EXPECT_EQ(cell(1, "Tutar"), Dec("96.10"));
    EXPECT_EQ(cell(2, "Miktar"), Dec("3.42"));
    EXPECT_EQ(cell(2, "Tutar"), Dec("19.22"));
    // The rounded amounts are summed: 376.20 + 96.10 + 19.22 = 491.52. Profit is 7 percent of
    // that, 34.4064, shown as 34,41, and the last figure adds the two.
    EXPECT_EQ(totals(), (QStringList{"491,52", "%7", "34,41", "525,93"}));

    // Raising c from 0.57 to 0.60 lifts the second quantity from 17.1 to 18 and the third to 3.6,
    // because both formulas depend on c.
    setVariable(QStringLiteral("c"), Dec("0.60"));
    EXPECT_EQ(cell(1, "Tutar"), Dec("101.16"));
    EXPECT_EQ(cell(2, "Tutar"), Dec("20.23"));
    // Puts c back so that the profit checks below start again from 491,52.
    setVariable(QStringLiteral("c"), Dec("0.57"));

    // The variable g is the profit rate: 10 percent of 491.52 is 49.152, shown as 49,15. The sum
    // without profit does not move.
    setVariable(QStringLiteral("g"), Decimal(10));
    EXPECT_EQ(totals(), (QStringList{"491,52", "%10", "49,15", "540,67"}));

    // Standard rows stay; a user's g row goes after the question.
    const int g = RowOf(*analysis.memHesap3, QStringLiteral("Degisken"), QStringLiteral("g"));
    EXPECT_EQ(analysis.variableDeleteProblem(g),
              QStringLiteral("Standart açılan kayıtlar silinemez !"));
    // The owner number 99 marks a user's row, and that alone makes the same row deletable.
    analysis.memHesap3->setValue(g, QStringLiteral("Sahibi"), 99);
    EXPECT_EQ(analysis.variableDeleteProblem(g), QString());
    // With no g left the rate falls back to 7, not to zero.
    analysis.removeVariable(g);
    EXPECT_EQ(totals(), (QStringList{"491,52", "%7", "34,41", "525,93"}));
}

// The three formulas fail in different ways: an unknown name, a bracket broken off and a division
// by zero. The cell still accepts them, and the amount is left as it was beside the zero quantity.
// In the direct call the lookup answers 2 for whatever name it gets, so 2 rather than 4 shows that
// bXc was looked up as one name.
TEST_F(MachineAnalysisTest, AnUnreadableFormulaGivesQuantityZeroAndKeepsTheAmount)
{
    toSecondPage();
    for (const char *formula : {"bxz", "bx(", "b/(c-c)"}) {
        EXPECT_EQ(analysis.setAnalysisCell(1, QStringLiteral("Formul"), QLatin1String(formula)),
                  QString());
        EXPECT_EQ(cell(1, "Miktar"), Decimal()) << formula;
        EXPECT_EQ(cell(1, "Tutar"), Dec("96.10")) << formula;
    }
    // An upper-case X is no multiplication: "BXC" is one unknown name.
    EXPECT_EQ(EvaluateQuantityFormula(QStringLiteral("bXc"),
                                      [](const QString &) { return std::optional(Decimal(2)); }),
              Decimal(2));
    // An empty Tanim is refused as the cell is set, and the previous text stays in the row.
    EXPECT_EQ(analysis.setAnalysisCell(1, QStringLiteral("Tanim"), QString()),
              QStringLiteral("Poz Tanımı girilmeden kayıt yapılamaz !"));
    EXPECT_EQ(analysis.memHesap4->value(1, QStringLiteral("Tanim")).toString(),
              QStringLiteral("Mazot Motorin (Yakıt Karşılığı)"));
}

TEST_F(MachineAnalysisTest, AddedRowsArePostedThroughTheirChecks)
{
    toSecondPage();
    const int v = analysis.appendVariable();
    // The new Id follows the seven standard variables, and the owner is 99, so the row can be
    // deleted later.
    EXPECT_EQ(analysis.memHesap3->value(v, QStringLiteral("Id")).toInt(), 8);
    EXPECT_EQ(analysis.memHesap3->value(v, QStringLiteral("Sahibi")).toInt(), 99);
    // The checks run in a fixed order, Degisken before Aciklama, and report one problem at a time.
    // The row stays pending until they pass.
    EXPECT_EQ(analysis.postVariable(),
              QStringLiteral("Değişken (D.) girilmeden kayıt yapılamaz !"));
    analysis.setVariableCell(v, QStringLiteral("Degisken"), QStringLiteral("h"));
    EXPECT_EQ(analysis.postVariable(), QStringLiteral("Açıklama girilmeden kayıt yapılamaz !"));
    analysis.setVariableCell(v, QStringLiteral("Aciklama"), QStringLiteral("Saat"));
    analysis.setVariableCell(v, QStringLiteral("Deger"), QVariant::fromValue(Decimal(3)));
    EXPECT_EQ(analysis.postVariable(), QString());

    const int r = analysis.appendAnalysisRow();
    EXPECT_EQ(analysis.memHesap4->value(r, QStringLiteral("Id")).toInt(), 4);
    analysis.setAnalysisCell(r, QStringLiteral("Formul"), QStringLiteral("hx2"));
    // With h at 3 the formula hx2 gives 6, and 6 x 10.005 = 60.03. The third decimal of the price
    // must survive until the product is rounded.
    analysis.setAnalysisCell(r, QStringLiteral("BirimFiyat"), QVariant::fromValue(Dec("10.005")));
    EXPECT_EQ(analysis.postAnalysisRow(),
              QStringLiteral("Poz Tanımı girilmeden kayıt yapılamaz !"));
    EXPECT_EQ(analysis.karsizText(), QStringLiteral("491,52")); // a pending row counts nothing
    analysis.setAnalysisCell(r, QStringLiteral("Tanim"), QStringLiteral("Operatör"));
    EXPECT_EQ(analysis.postAnalysisRow(), QString());
    EXPECT_EQ(cell(r, "Miktar"), Decimal(6));
    EXPECT_EQ(cell(r, "Tutar"), Dec("60.03")); // 60.03 exactly, no binary neighbour
    // Posting the row is what brings it into the totals: 491.52 + 60.03 = 551.55.
    EXPECT_EQ(analysis.karsizText(), QStringLiteral("551,55"));
    analysis.removeAnalysisRow(r);
    EXPECT_EQ(analysis.karsizText(), QStringLiteral("491,52"));
}

// Going forward does not merge with the earlier lines: the edited text and the row still pending
// are both dropped, and the three standard lines come back.
TEST_F(MachineAnalysisTest, GoingForwardAgainRebuildsTheAnalysisFromTheNewResult)
{
    toSecondPage();
    analysis.setAnalysisCell(1, QStringLiteral("Tanim"), QStringLiteral("Elle değişti"));
    analysis.appendAnalysisRow();
    setInput(QStringLiteral("A"), Decimal(2200000));
    ASSERT_EQ(analysis.calculate(), QString());
    ASSERT_EQ(analysis.goForward(), QString());
    ASSERT_EQ(analysis.memHesap4->rowCount(), 3);
    EXPECT_FALSE(analysis.pendingAnalysisRow());
    EXPECT_EQ(analysis.memHesap4->value(1, QStringLiteral("Tanim")).toString(),
              QStringLiteral("Mazot Motorin (Yakıt Karşılığı)"));
    EXPECT_EQ(cell(0, "Miktar"), Dec("377.666666"));
    EXPECT_EQ(cell(0, "BirimFiyat"), Decimal(2200000));
    // 377.666666 x 2200000 = 830866665.20, so the line uses the rounded total of page one, not the
    // exact quotient.
    EXPECT_EQ(cell(0, "Tutar"), Dec("830866665.20"));
}

TEST_F(MachineAnalysisTest, ThePrintHeaderOfEachPage)
{
    EXPECT_EQ(analysis.fillReportHeader(1, 2026),
              QStringLiteral("Yazdırma işlemi için tanım seçimi ve Hesapla işlemi yapınız !"));
    analysis.chooseMachine(Ekskavator());
    EXPECT_EQ(analysis.fillReportHeader(1, 2026),
              QStringLiteral("Yazdırma işlemi için öncelikle hesaplama işlemi yapınız !"));
    ASSERT_EQ(analysis.calculate(), QString());
    EXPECT_EQ(analysis.fillReportHeader(1, 2026), QString());
    ASSERT_EQ(analysis.memHesap5->rowCount(), 1);
    EXPECT_EQ(analysis.memHesap5->value(0, QStringLiteral("AnalizAdi")).toString(),
              QStringLiteral("Ekskavatör"));
    // Page one has no profit figures, so its header leaves Karsiz null instead of showing a zero.
    EXPECT_TRUE(analysis.memHesap5->value(0, QStringLiteral("Karsiz")).isNull());

    ASSERT_EQ(analysis.goForward(), QString());
    EXPECT_EQ(analysis.fillReportHeader(2, 2026), QString());
    // Filling the header again replaces the row; a second one would print the header data twice.
    ASSERT_EQ(analysis.memHesap5->rowCount(), 1);
    QStringList header;
    for (const QString &column : analysis.memHesap5->columns())
        header.append(analysis.memHesap5->value(0, column).toString());
    EXPECT_EQ(header,
              (QStringList{"1", "Ekskavatör", "SA", "2026", "491,52", "34,41", "525,93", "%7"}));
}

} // namespace
