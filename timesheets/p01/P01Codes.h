#pragma once

#include <QHash>
#include <QList>
#include <QString>

// One attendance code as the staff row calculation sees it: its built-in
// number (0 for a code of the user's own) and its effects.
struct P01Code
{
    int jevid = 0;
    QString kod;
    int grup = 0;
    bool worked = false;            // ETKI_SEKLI: counts as a worked day
    bool mealDeducted = false;      // YEMEK_ETKI_SEKLI
    bool transportDeducted = false; // YOL_ETKI_SEKLI
    bool deducts = false;           // FFKESINTI_ETKI_SEKLI: price-difference deduction
    int colorId = 0;                // COLORID, a Windows colour value; 0 when none
};

// The codes a day cell may hold, found by their text the way the sheet's
// triggers find them: the Turkish letter pairs folded, of codes that fold
// alike the first entered.
class P01CodeTable
{
public:
    P01CodeTable() = default;
    explicit P01CodeTable(QList<P01Code> codes);

    // Every code of MESAI_TUR in the order they were entered.
    static P01CodeTable load();

    const P01Code *find(const QString &text) const;
    const P01Code *builtIn(int jevid) const;
    bool is(const P01Code *code, int jevid) const { return code && code->jevid == jevid; }

    const QList<P01Code> &codes() const { return codes_; }

private:
    QList<P01Code> codes_;
    QHash<QString, qsizetype> byText_;       // as entered: most cells match a code exactly
    QHash<QString, qsizetype> byFoldedText_; // the first code of each folded text
    QHash<int, qsizetype> byBuiltIn_;
};
