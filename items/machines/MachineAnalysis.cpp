/*
 * Works out a machine's hourly cost and builds a priced analysis from it, held in five in-memory
 * tables. chooseMachine fills the inputs in memHesap1, calculate turns them into components and
 * their sum f in memHesap2, and goForward carries f into memHesap4 as the quantity of the first
 * line. The quantity formulas in memHesap4 read the variables in memHesap3, so accepted edits to
 * either table end in recomputeTotals, and fillReportHeader copies the totals into memHesap5.
 * Appended rows stay pending, outside lookups and totals, until they are posted. Methods that can
 * refuse return a message, empty on success.
 */
#include "MachineAnalysis.h"

#include "AppError.h"
#include "FieldValue.h"
#include "MathParser.h"
#include "MemTable.h"
#include "NumberFormat.h"
#include "TurkishText.h"

namespace {

MemTable *NamedTable(const char *name, const QStringList &columns, QObject *parent)
{
    auto *table = new MemTable(columns, parent);
    table->setObjectName(QLatin1String(name));
    return table;
}

// The parse result is dereferenced unchecked, so this is for valid literals only. Starting from
// text keeps values such as 0.53 from passing through binary floating point.
Decimal Dec(const char *text)
{
    return *Decimal::parse(QString::fromLatin1(text));
}

QVariant Value(const Decimal &value)
{
    return QVariant::fromValue(value);
}

// A result as the page shows it: grouped or plain, "," before the decimals.
std::optional<Decimal> ShownNumber(const QString &text)
{
    // The dots must go before the comma becomes one, or the decimal point would be removed too:
    // "1.234,50" becomes "1234,50" and then "1234.50".
    QString plain = text.trimmed();
    plain.remove(QLatin1Char('.'));
    plain.replace(QLatin1Char(','), QLatin1Char('.'));
    return Decimal::parse(plain);
}

QString Grouped(const Decimal &value, int decimals)
{
    return FormatNumber(NumberFormatMask(decimals), value);
}

QString Plain(const Decimal &value)
{
    // The optional digits leave out trailing zeros, so f appears as 0,000171 without padding.
    return FormatNumber(QStringLiteral("0.##################"), value);
}

// The profit rate as the label and the print write it: "7", "7,5".
QString Rate(const Decimal &value)
{
    return FormatNumber(QStringLiteral("0.##"), value);
}

// Serves twice: as the starting value of variable g, and as the fallback in recomputeTotals when
// no posted variable is called g.
const Decimal kDefaultProfitRate(7);
const Decimal kMachinePrice(2200000);
const Decimal kFuelPrice = Dec("5.62");

} // namespace

// Does not report errors to the caller: a formula that cannot be parsed, or whose result is too
// large for a Decimal, gives zero.
Decimal
EvaluateQuantityFormula(const QString &formula,
                        const std::function<std::optional<Decimal>(const QString &)> &variable)
{
    TMathParser parser;
    // Formulas write multiplication as a small x, so "bxcxd" is parsed as "b*c*d"; with the
    // starting variables that is 200 * 0.57 * 0.15 = 17.1. It follows that no variable name can
    // contain a small x.
    parser.ParseString = QString(formula).replace(QLatin1Char('x'), QLatin1Char('*'));
    parser.OnGetVar = [&variable](TMathParser &, const QString &name, MathNumber &value,
                                  bool &found) {
        // An unknown name is reported as found with the value zero, so it zeroes its product
        // instead of making the formula unreadable.
        value = MathNumber(variable(name).value_or(Decimal()));
        found = true;
    };
    parser.Parse();
    if (parser.ParseError())
        return {};
    try {
        return parser.ParseValue().toDecimal();
    } catch (const AppError &) {
        // Beyond what an amount can hold counts as unreadable too.
        return {};
    }
}

// The tables are created once and live as long as the analysis. reset only empties them, so a grid
// model holding a table pointer stays valid. The column names given here are the keys the other
// methods use.
MachineAnalysis::MachineAnalysis(QObject *parent)
    : QObject(parent), memHesap1(NamedTable("memHesap1",
                                            {QStringLiteral("Id"), QStringLiteral("Bilgi"),
                                             QStringLiteral("Degisken"), QStringLiteral("Aciklama"),
                                             QStringLiteral("Deger")},
                                            this)),
      memHesap2(
          NamedTable("memHesap2",
                     {QStringLiteral("Id"), QStringLiteral("Degisken"), QStringLiteral("Aciklama"),
                      QStringLiteral("Formul"), QStringLiteral("Deger")},
                     this)),
      memHesap3(
          NamedTable("memHesap3",
                     {QStringLiteral("Id"), QStringLiteral("Degisken"), QStringLiteral("Aciklama"),
                      QStringLiteral("Deger"), QStringLiteral("Sahibi")},
                     this)),
      memHesap4(
          NamedTable("memHesap4",
                     {QStringLiteral("Id"), QStringLiteral("PozNo"), QStringLiteral("Tanim"),
                      QStringLiteral("Formul"), QStringLiteral("Birim"), QStringLiteral("Miktar"),
                      QStringLiteral("BirimFiyat"), QStringLiteral("Tutar")},
                     this)),
      memHesap5(NamedTable("memHesap5",
                           {QStringLiteral("Id"), QStringLiteral("AnalizAdi"),
                            QStringLiteral("OlcuBirimi"), QStringLiteral("HesapYili"),
                            QStringLiteral("Karsiz"), QStringLiteral("Kar"),
                            QStringLiteral("Karli"), QStringLiteral("KarOrani")},
                           this))
{
    reset();
}

// Brings the analysis back to its starting state: no machine, default inputs and variables, zero
// results and no analysis lines.
void MachineAnalysis::reset()
{
    for (MemTable *table : {memHesap1, memHesap2, memHesap3, memHesap4, memHesap5})
        table->clear();
    // The pending markers are row numbers in the tables just cleared. Left set, one could hide a
    // freshly seeded variable from lookup or a new line from the totals.
    pending3_.reset();
    pending4_.reset();
    gelenAmortisman_.clear();

    const auto input = [this](int id, const char *degisken, const QString &aciklama,
                              const QVariant &deger) {
        memHesap1->appendRow({{QStringLiteral("Id"), id},
                              {QStringLiteral("Bilgi"), id == 1 ? 1 : 0},
                              {QStringLiteral("Degisken"), QLatin1String(degisken)},
                              {QStringLiteral("Aciklama"), aciklama},
                              {QStringLiteral("Deger"), deger}});
    };
    input(1, "A", QStringLiteral("Yeni Makinenin (Ekipmanıyla Birlikte) Satınalma Bedeli"),
          Value(Decimal(1)));
    // N, N1 and n start without a value and are filled by chooseMachine; calculate refuses to run
    // before a machine is chosen.
    input(2, "N", QStringLiteral("Amortisman Süresi (Yıl)"), {});
    input(3, "N1", QStringLiteral("Amortisman Süresi (Saat)"), {});
    input(4, "n", QStringLiteral("Makinenin 1 Yılda Çalıştığı Kabul Edilen Süre (Saat)"), {});
    input(5, "K1", QStringLiteral("Yedek Parça"), Value(Dec("0.53")));
    input(6, "K2", QStringLiteral("Tamir Bakım"), Value(Dec("0.13")));
    input(7, "K3", QStringLiteral("Sermaye Faizi, Sigorta, Depoalama ve Diğer Resmi Giderler"),
          Value(Dec("0.08")));
    input(8, "K4", QStringLiteral("Nakil, Montaj, Demontaj"), Value(Dec("0.02")));

    // The formula text is for display only. calculate has its own expressions, so a change to one
    // needs the same change in the other. A row without a description gets an empty value instead
    // of "0".
    const auto result = [this](int id, const char *degisken, const QString &aciklama,
                               const QString &formul) {
        memHesap2->appendRow(
            {{QStringLiteral("Id"), id},
             {QStringLiteral("Degisken"), QLatin1String(degisken)},
             {QStringLiteral("Aciklama"), aciklama},
             {QStringLiteral("Formul"), formul},
             {QStringLiteral("Deger"), aciklama.isEmpty() ? QString() : QStringLiteral("0")}});
    };
    result(1, "a", QStringLiteral("Amortisman"), QStringLiteral(" A / N1 "));
    result(2, "b", QStringLiteral("Yedek Parça"), QStringLiteral(" K1 * A / N1 "));
    result(3, "c", QStringLiteral("Tamir Bakım"), QStringLiteral(" K2 * A / N1 "));
    result(4, "d", QStringLiteral("Sermaye Faizi, Sigorta, Depolama ve Diğer Resmi Giderler"),
           QStringLiteral(" ( K3 * ( N + 1 ) * A ) / ( 2 * N1 ) "));
    result(5, "e", QStringLiteral("Nakil, Montaj, Demontaj"), QStringLiteral(" K4 * A / n "));
    result(7, "", QString(), QString());
    // This row must stay last, because goForward takes f from the last row of the table.
    result(8, "f", QStringLiteral("Makinenin 1 Saatlik Çalışma Miktarı - Tutarı"),
           QStringLiteral(" f: a + b + c + d + e "));

    // Sahibi 0 marks these as standard variables, which variableDeleteProblem refuses to delete.
    const auto variable = [this](int id, const char *degisken, const QString &aciklama,
                                 const Decimal &deger) {
        memHesap3->appendRow({{QStringLiteral("Id"), id},
                              {QStringLiteral("Degisken"), QLatin1String(degisken)},
                              {QStringLiteral("Aciklama"), aciklama},
                              {QStringLiteral("Deger"), Value(deger)},
                              {QStringLiteral("Sahibi"), 0}});
    };
    variable(1, "a", QStringLiteral("Makinenin Birim Fiyatı"), kMachinePrice);
    variable(2, "b", QStringLiteral("Makinenin Gücü (Hp)"), Decimal(200));
    variable(3, "c", QStringLiteral("Mazot Katsayısı (1)"), Dec("0.57"));
    variable(4, "d", QStringLiteral("Mazot Katsayısı (2)"), Dec("0.15"));
    variable(5, "e", QStringLiteral("Makine Yağı, Benzin Üstübü Karşılığı"), Dec("0.03"));
    variable(6, "f", QStringLiteral("Mazot Birim Fiyatı"), kFuelPrice);
    variable(7, "g", QStringLiteral("Kar Oranı (%)"), kDefaultProfitRate);
    // No analysis lines exist at this point, so this sets zero totals and the default rate, and
    // tells listeners about them.
    recomputeTotals();
}

// Replaces only the three inputs that belong to the machine; the purchase price and K1 to K4 stay
// as typed.
void MachineAnalysis::chooseMachine(const TAmortisman &machine)
{
    gelenAmortisman_ = machine;
    setInput(QStringLiteral("n"), machine.tSaatn);
    setInput(QStringLiteral("N"), machine.tYil);
    setInput(QStringLiteral("N1"), machine.tSaatN1);
}

// Stores whole numbers only. A value that does not convert becomes 0, which calculate then refuses
// for N1 and n.
void MachineAnalysis::setInput(const QString &degisken, const QVariant &value)
{
    for (int row = 0; row < memHesap1->rowCount(); ++row)
        if (memHesap1->value(row, QStringLiteral("Degisken")).toString() == degisken)
            memHesap1->setValue(row, QStringLiteral("Deger"), Value(Decimal(value.toInt())));
}

// N and n are different inputs: the names compare with their case.
Decimal MachineAnalysis::input(const QString &degisken) const
{
    for (int row = 0; row < memHesap1->rowCount(); ++row)
        if (memHesap1->value(row, QStringLiteral("Degisken")).toString() == degisken)
            return fieldToDecimal(memHesap1->value(row, QStringLiteral("Deger")));
    return {};
}

// Finds a result row by its description, so the texts seeded in reset and those used in calculate
// must agree. With prefix set, the beginning is compared without letter case; otherwise the whole
// text must be identical. Gives -1 when no row fits.
int MachineAnalysis::resultRow(const QString &aciklama, bool prefix) const
{
    for (int row = 0; row < memHesap2->rowCount(); ++row) {
        const QString text = memHesap2->value(row, QStringLiteral("Aciklama")).toString();
        if (prefix ? TrUpperCase(text).startsWith(TrUpperCase(aciklama)) : text == aciklama)
            return row;
    }
    return -1;
}

QString MachineAnalysis::calculate()
{
    if (!gelenAmortisman_.chosen())
        return QStringLiteral("Hesaplama için öncelikle tanım seçimi yapınız !");
    const Decimal A = input(QStringLiteral("A"));
    const Decimal N = input(QStringLiteral("N"));
    const Decimal N1 = input(QStringLiteral("N1"));
    const Decimal n = input(QStringLiteral("n"));
    // N1 and n are the divisors below, so this has to come before the components are built. N may
    // be zero, since it appears only as N + 1.
    if (N1 <= Decimal() || n <= Decimal())
        return QStringLiteral("Amortisman süresi (N1) ve yıllık çalışma süresi (n) sıfırdan "
                              "büyük olmalıdır !");
    const Decimal K1 = input(QStringLiteral("K1"));
    const Decimal K2 = input(QStringLiteral("K2"));
    const Decimal K3 = input(QStringLiteral("K3"));
    const Decimal K4 = input(QStringLiteral("K4"));

    const struct
    {
        QString aciklama;
        bool prefix;
        Decimal value;
    } components[] = {
        {QStringLiteral("Amortisman"), false, A / N1},
        {QStringLiteral("Yedek Parça"), false, K1 * A / N1},
        {QStringLiteral("Tamir Bakım"), false, K2 * A / N1},
        {QStringLiteral("Sermaye Faizi"), true, K3 * (N + Decimal(1)) * A / (Decimal(2) * N1)},
        {QStringLiteral("Nakil, Montaj"), true, K4 * A / n},
    };
    // f adds the components as they are shown, six decimals each.
    Decimal f;
    for (const auto &component : components) {
        const int row = resultRow(component.aciklama, component.prefix);
        // A component without a row is left out of f as well, so f stays the sum of what the table
        // shows.
        if (row < 0)
            continue;
        // With A = 1, N = 6, N1 = 12000, n = 2000 and the default K values, the rows show
        // 0.000083, 0.000044, 0.000011, 0.000023 and 0.000010, and f is 0.000171. Adding first and
        // rounding afterwards would give 0.000172, which does not match the rows.
        const Decimal shown = component.value.rounded(6);
        memHesap2->setValue(row, QStringLiteral("Deger"), Grouped(shown, 6));
        f += shown;
    }
    const int fRow = resultRow(QStringLiteral("Makinenin 1 Saatlik"), true);
    if (fRow >= 0)
        memHesap2->setValue(fRow, QStringLiteral("Deger"), Plain(f));
    return {};
}

// Judges by the shown texts: the "0" each row starts with does not count, and neither does the
// blank row. A calculation in which every component rounds to zero therefore counts as no result.
bool MachineAnalysis::hasResult() const
{
    for (int row = 0; row < memHesap2->rowCount(); ++row) {
        const auto value = ShownNumber(memHesap2->value(row, QStringLiteral("Deger")).toString());
        if (value && *value > Decimal())
            return true;
    }
    return false;
}

QString MachineAnalysis::goForward()
{
    if (!gelenAmortisman_.chosen())
        return QStringLiteral("Devam edebilmeniz için tanım seçimi ve Hesapla işlemi yapınız !");
    if (!hasResult())
        return QStringLiteral("Devam edebilmeniz için öncelikle hesaplama işlemi yapınız !");

    const int last = memHesap2->rowCount() - 1;
    const Decimal f =
        ShownNumber(memHesap2->value(last, QStringLiteral("Deger")).toString()).value_or(Decimal());
    // The lines are rebuilt from scratch, which drops rows the user added earlier. The pending
    // marker goes too, as its row no longer exists.
    memHesap4->clear();
    pending4_.reset();
    const auto line = [this](int id, const char *pozNo, const QString &tanim, const char *formul,
                             const QString &birim, const QVariant &miktar,
                             const Decimal &birimFiyat) {
        const int row = memHesap4->appendRow({{QStringLiteral("Id"), id},
                                              {QStringLiteral("PozNo"), QLatin1String(pozNo)},
                                              {QStringLiteral("Tanim"), tanim},
                                              {QStringLiteral("Formul"), QLatin1String(formul)},
                                              {QStringLiteral("Birim"), birim},
                                              {QStringLiteral("Miktar"), miktar},
                                              {QStringLiteral("BirimFiyat"), Value(birimFiyat)}});
        // Saving right after the append fills in what the call left out: the quantity where there
        // is a formula, then the amount.
        saveAnalysisRow(row);
    };
    // Carrying on the example with f = 0.000171, this line comes to 0.000171 * 2200000 = 376.20.
    line(1, "001", gelenAmortisman_.tMakineAdi, "", QStringLiteral("Ad"), Value(f), kMachinePrice);
    // The quantity is left empty because the formula supplies it: 17.1 Kg at 5.62 is 96.102,
    // stored as 96.10. The next line gives 200 * 0.57 * 0.03 = 3.42 Kg and 19.22.
    line(2, "002", QStringLiteral("Mazot Motorin (Yakıt Karşılığı)"), "bxcxd", QStringLiteral("Kg"),
         {}, kFuelPrice);
    line(3, "003", QStringLiteral("Mazot Motorin (Makine Yağı, Mazot Üstübü vb. Karşılığı)"),
         "bxcxe", QStringLiteral("Kg"), {}, kFuelPrice);
    recomputeTotals();
    return {};
}

// The first posted row with the name wins if there are duplicates. An empty result leaves the
// fallback to the caller: zero in a formula, the default rate for g.
std::optional<Decimal> MachineAnalysis::variable(const QString &degisken) const
{
    for (int row = 0; row < memHesap3->rowCount(); ++row) {
        // An empty pending3_ equals no row number, so nothing is skipped when no row is pending.
        if (row == pending3_)
            continue;
        if (memHesap3->value(row, QStringLiteral("Degisken")).toString() == degisken)
            return fieldToDecimal(memHesap3->value(row, QStringLiteral("Deger")));
    }
    return std::nullopt;
}

// Checks the row, then derives quantity and amount from what is already in the table, so cell
// changes must be written before the call. It does not refresh the totals.
QString MachineAnalysis::saveAnalysisRow(int row)
{
    const MemTable &t = *memHesap4;
    if (t.value(row, QStringLiteral("Tanim")).toString().trimmed().isEmpty())
        return QStringLiteral("Poz Tanımı girilmeden kayıt yapılamaz !");
    const QString formula = t.value(row, QStringLiteral("Formul")).toString();
    // A formula overrules any quantity typed by hand; without one, the typed quantity stands.
    if (!formula.trimmed().isEmpty())
        memHesap4->setValue(row, QStringLiteral("Miktar"),
                            Value(EvaluateQuantityFormula(
                                formula, [this](const QString &name) { return variable(name); })));
    // t refers to the same table, so this reads the quantity just computed. Empty values pass the
    // check below and go on to the multiplication; only a value that is present and not positive
    // stops it.
    const QVariant miktar = t.value(row, QStringLiteral("Miktar"));
    const QVariant birimFiyat = t.value(row, QStringLiteral("BirimFiyat"));
    // A row without a positive quantity or price keeps the amount it had.
    if ((!miktar.isNull() && fieldToDecimal(miktar) <= Decimal()) ||
        (!birimFiyat.isNull() && fieldToDecimal(birimFiyat) <= Decimal()))
        return {};
    memHesap4->setValue(row, QStringLiteral("Tutar"),
                        Value((fieldToDecimal(miktar) * fieldToDecimal(birimFiyat)).rounded(2)));
    return {};
}

// Numbers from the highest Id instead of the row count, because removals leave gaps: with Ids 1
// and 3 left, the new row gets 4. The row stays out of the totals until postAnalysisRow accepts
// it.
int MachineAnalysis::appendAnalysisRow()
{
    int id = 0;
    for (int row = 0; row < memHesap4->rowCount(); ++row)
        id = qMax(id, fieldToInt(memHesap4->value(row, QStringLiteral("Id"))));
    pending4_ = memHesap4->appendRow({{QStringLiteral("Id"), id + 1}});
    return *pending4_;
}

namespace {

QVariantList RowValues(const MemTable &table, int row)
{
    QVariantList values;
    for (const QString &column : table.columns())
        values.append(table.value(row, column));
    return values;
}

// Expects the values in the table's column order, as RowValues delivers them.
void RestoreRow(MemTable &table, int row, const QVariantList &values)
{
    for (int c = 0; c < table.columns().size(); ++c)
        table.setValue(row, table.columns()[c], values[c]);
}

} // namespace

// Writes the cell first because saveAnalysisRow checks the row as it stands in the table. If the
// row is refused, for instance because Tanim was blanked, the earlier values are put back.
QString MachineAnalysis::setAnalysisCell(int row, const QString &column, const QVariant &value)
{
    const QVariantList before = RowValues(*memHesap4, row);
    memHesap4->setValue(row, column, value);
    // A pending row takes cells unchecked, so it can be filled in any order; the check waits for
    // postAnalysisRow.
    if (row == pending4_)
        return {};
    const QString problem = saveAnalysisRow(row);
    if (!problem.isEmpty()) {
        RestoreRow(*memHesap4, row, before);
        return problem;
    }
    recomputeTotals();
    return {};
}

// With nothing pending this counts as success. A refused row stays pending, with its cells kept,
// so the user can complete it and post again.
QString MachineAnalysis::postAnalysisRow()
{
    if (!pending4_)
        return {};
    const QString problem = saveAnalysisRow(*pending4_);
    if (!problem.isEmpty())
        return problem;
    // Must come before the totals, since recomputeTotals skips the pending row and would leave the
    // new line out.
    pending4_.reset();
    recomputeTotals();
    return {};
}

void MachineAnalysis::removeAnalysisRow(int row)
{
    // The marker is a row number and has to follow the rows as they move up: with row 4 pending,
    // removing row 2 makes it 3.
    if (pending4_ == row)
        pending4_.reset();
    else if (pending4_ && *pending4_ > row)
        --*pending4_;
    memHesap4->removeRow(row);
    recomputeTotals();
}

bool MachineAnalysis::isStandardVariable(int row) const
{
    return fieldToInt(memHesap3->value(row, QStringLiteral("Sahibi"))) == 0;
}

// Sahibi 99 marks the row as the user's own, so it can be deleted later. Formulas do not see the
// variable until postVariable accepts it.
int MachineAnalysis::appendVariable()
{
    const int row = memHesap3->rowCount();
    pending3_ =
        memHesap3->appendRow({{QStringLiteral("Id"), row + 1}, {QStringLiteral("Sahibi"), 99}});
    return *pending3_;
}

// Only the name and the description are required; an empty value is not refused.
QString MachineAnalysis::variableProblem(int row) const
{
    if (memHesap3->value(row, QStringLiteral("Degisken")).toString().trimmed().isEmpty())
        return QStringLiteral("Değişken (D.) girilmeden kayıt yapılamaz !");
    if (memHesap3->value(row, QStringLiteral("Aciklama")).toString().trimmed().isEmpty())
        return QStringLiteral("Açıklama girilmeden kayıt yapılamaz !");
    return {};
}

// Works like setAnalysisCell: write, check, and restore on refusal.
QString MachineAnalysis::setVariableCell(int row, const QString &column, const QVariant &value)
{
    const QVariantList before = RowValues(*memHesap3, row);
    memHesap3->setValue(row, column, value);
    if (row == pending3_)
        return {};
    const QString problem = variableProblem(row);
    if (!problem.isEmpty()) {
        RestoreRow(*memHesap3, row, before);
        return problem;
    }
    // Any formula may use the changed variable, so all the lines are worked out again.
    recomputeTotals();
    return {};
}

QString MachineAnalysis::postVariable()
{
    if (!pending3_)
        return {};
    const QString problem = variableProblem(*pending3_);
    if (!problem.isEmpty())
        return problem;
    // variable() skips the pending row, so the marker has to be cleared before the formulas are
    // evaluated again.
    pending3_.reset();
    recomputeTotals();
    return {};
}

QString MachineAnalysis::variableDeleteProblem(int row) const
{
    // A pending row may be discarded whatever its Sahibi cell holds.
    if (row != pending3_ && isStandardVariable(row))
        return QStringLiteral("Standart açılan kayıtlar silinemez !");
    return {};
}

// Does not check the owner itself; variableDeleteProblem answers that beforehand. Formulas that
// still name a removed variable then take it as zero.
void MachineAnalysis::removeVariable(int row)
{
    if (pending3_ == row)
        pending3_.reset();
    else if (pending3_ && *pending3_ > row)
        --*pending3_;
    memHesap3->removeRow(row);
    recomputeTotals();
}

// Every posted row is saved again first, so that each formula takes the
// variables as they stand now.
void MachineAnalysis::recomputeTotals()
{
    Decimal sum;
    for (int row = 0; row < memHesap4->rowCount(); ++row) {
        // A line still being entered is neither recalculated nor added to the sum.
        if (row == pending4_)
            continue;
        saveAnalysisRow(row);
        sum += fieldToDecimal(memHesap4->value(row, QStringLiteral("Tutar")));
    }
    // Renaming g has the same effect as not having it: the rate falls back to 7.
    const Decimal g = variable(QStringLiteral("g")).value_or(kDefaultProfitRate);
    // The profit is rounded before it is added, so the printed figures add up. In the example,
    // 376.20 + 96.10 + 19.22 = 491.52; 7 percent is 34.4064, kept as 34.41, and the total is
    // 525.93.
    const Decimal profit = (sum * g / Decimal(100)).rounded(2);
    karsiz_ = Grouped(sum, 2);
    kar_ = Grouped(profit, 2);
    karli_ = Grouped(sum + profit, 2);
    karOrani_ = QStringLiteral("%") + Rate(g);
    // Sent last, so listeners find all four texts already updated.
    emit totalsChanged();
}

// Page 1 prints the calculation and therefore needs a machine and a result; other pages are not
// checked here. A refusal comes before the table is cleared, so the previous header survives it.
QString MachineAnalysis::fillReportHeader(int page, int year)
{
    if (page == 1) {
        if (!gelenAmortisman_.chosen())
            return QStringLiteral("Yazdırma işlemi için tanım seçimi ve Hesapla işlemi yapınız !");
        if (!hasResult())
            return QStringLiteral("Yazdırma işlemi için öncelikle hesaplama işlemi yapınız !");
    }
    memHesap5->clear();
    QVariantMap header{{QStringLiteral("Id"), 1},
                       {QStringLiteral("AnalizAdi"), gelenAmortisman_.tMakineAdi}};
    // Only page 2 carries the unit, the year and the totals; for other pages the header row gets
    // just the Id and the machine's name. The totals are the texts from the last recomputeTotals.
    if (page == 2) {
        header.insert(QStringLiteral("OlcuBirimi"), QStringLiteral("SA"));
        header.insert(QStringLiteral("HesapYili"), year);
        header.insert(QStringLiteral("Karsiz"), karsiz_);
        header.insert(QStringLiteral("Kar"), kar_);
        header.insert(QStringLiteral("Karli"), karli_);
        header.insert(QStringLiteral("KarOrani"), karOrani_);
    }
    memHesap5->appendRow(header);
    return {};
}
