#pragma once

#include "Decimal.h"
#include "MachineChoice.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class MemTable;

// The machine cost analysis without its screen: the inputs of the hourly
// amount (memHesap1), its results (memHesap2), the variables (memHesap3) and
// rows (memHesap4) of the unit-price analysis and the print header
// (memHesap5). The tables are named children, so the reports find them under
// the screen that owns the analysis. Every figure is exact: components are
// taken on at six decimals, amounts at two.
//
// The variable and analysis tables edit like a dataset: a row the user adds
// stays pending (its cells take anything) until it is posted; a change to a
// posted row is posted at once. A refused post leaves the row as it was and
// returns the message to show.
class MachineAnalysis : public QObject
{
    Q_OBJECT
public:
    explicit MachineAnalysis(QObject *parent = nullptr);

    MemTable *memHesap1;
    MemTable *memHesap2;
    MemTable *memHesap3;
    MemTable *memHesap4;
    MemTable *memHesap5;

    // The start values of the inputs, results and variables; no analysis rows.
    void reset();

    const TAmortisman &machine() const { return gelenAmortisman_; }
    // Takes on the machine and its n, N and N1 as inputs.
    void chooseMachine(const TAmortisman &machine);

    // "Hesapla": the components and f into memHesap2, or the reason nothing
    // was computed.
    QString calculate();
    // Whether a result row holds a value above 0.
    bool hasResult() const;
    // "İleri": the reason page 2 may not be shown; otherwise the analysis
    // rows are built again from f and the standard lines.
    QString goForward();

    // Analysis rows (memHesap4).
    int appendAnalysisRow();
    QString setAnalysisCell(int row, const QString &column, const QVariant &value);
    QString postAnalysisRow();
    void removeAnalysisRow(int row);
    std::optional<int> pendingAnalysisRow() const { return pending4_; }

    // Variables (memHesap3).
    int appendVariable();
    QString setVariableCell(int row, const QString &column, const QVariant &value);
    QString postVariable();
    // "Standart açılan kayıtlar silinemez !" for a standard row; else empty,
    // and the caller asks before removeVariable.
    QString variableDeleteProblem(int row) const;
    void removeVariable(int row);
    std::optional<int> pendingVariable() const { return pending3_; }
    bool isStandardVariable(int row) const;

    // The totals as page 2 shows them.
    const QString &karsizText() const { return karsiz_; }
    const QString &karText() const { return kar_; }
    const QString &karliText() const { return karli_; }
    const QString &karOraniText() const { return karOrani_; } // "%7"

    // "Yazdır": fills memHesap5 for the page shown (1 or 2) and the year of
    // the print, or says why it may not print.
    QString fillReportHeader(int page, int year);

signals:
    void totalsChanged();

private:
    Decimal input(const QString &degisken) const;
    void setInput(const QString &degisken, const QVariant &value);
    int resultRow(const QString &aciklama, bool prefix) const;
    std::optional<Decimal> variable(const QString &degisken) const;
    QString saveAnalysisRow(int row);
    QString variableProblem(int row) const;
    void recomputeTotals();

    TAmortisman gelenAmortisman_;
    std::optional<int> pending3_;
    std::optional<int> pending4_;
    QString karsiz_, kar_, karli_, karOrani_;
};

// The formula of an analysis row evaluated with the variables: a lower-case
// "x" multiplies, an unknown name counts 0, and a formula that cannot be
// evaluated gives 0.
Decimal
EvaluateQuantityFormula(const QString &formula,
                        const std::function<std::optional<Decimal>(const QString &)> &variable);
