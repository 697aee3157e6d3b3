/*
 * Loads the attendance codes into one list and finds them by text or built-in number through
 * hashes that hold positions in that list. A text lookup tries the exact spelling first and folds
 * letters only when that misses; both routes lead to the same code.
 */
#include "P01Codes.h"

#include "SqlRunner.h"
#include "TurkishText.h"

#include <QSqlQuery>

P01CodeTable::P01CodeTable(QList<P01Code> codes) : codes_(std::move(codes))
{
    // Has to finish before the next loop, which looks up each code's folded text here. If two
    // codes fold alike, both spellings end at the earlier one.
    for (qsizetype i = 0; i < codes_.size(); ++i) {
        const QString folded = TrUpperCase(codes_[i].kod);
        if (!byFoldedText_.contains(folded))
            byFoldedText_.insert(folded, i);
    }
    // A text as entered finds the code its folded text finds.
    for (qsizetype i = 0; i < codes_.size(); ++i) {
        if (!byText_.contains(codes_[i].kod))
            byText_.insert(codes_[i].kod, byFoldedText_.value(TrUpperCase(codes_[i].kod)));
        // 0 marks a user's own code and is shared by many, so it gets no entry.
        if (codes_[i].jevid != 0 && !byBuiltIn_.contains(codes_[i].jevid))
            byBuiltIn_.insert(codes_[i].jevid, i);
    }
}

P01CodeTable P01CodeTable::load()
{
    QList<P01Code> codes;
    // The order by MESAI_ID decides which of several codes that fold alike wins.
    QSqlQuery q = runSql(QStringLiteral(
        "SELECT coalesce(JEVID, 0), KOD, coalesce(MESAI_GRUP_ID, 0), coalesce(ETKI_SEKLI, 0), "
        "coalesce(YEMEK_ETKI_SEKLI, 0), coalesce(YOL_ETKI_SEKLI, 0), "
        "coalesce(FFKESINTI_ETKI_SEKLI, 0), coalesce(COLORID, 0) FROM MESAI_TUR WHERE KOD IS NOT NULL ORDER BY "
        "MESAI_ID"));
    while (q.next()) {
        P01Code code;
        code.jevid = q.value(0).toInt();
        code.kod = q.value(1).toString();
        code.grup = q.value(2).toInt();
        code.worked = q.value(3).toInt() == 1;
        code.mealDeducted = q.value(4).toInt() == 1;
        code.transportDeducted = q.value(5).toInt() == 1;
        code.deducts = q.value(6).toInt() == 1;
        code.colorId = q.value(7).toInt();
        codes.append(code);
    }
    return P01CodeTable(std::move(codes));
}

// The pointer leads into the table's own list, so it must not outlive the table.
const P01Code *P01CodeTable::find(const QString &text) const
{
    if (text.isEmpty())
        return nullptr;
    if (const auto exact = byText_.constFind(text); exact != byText_.cend())
        return &codes_[*exact];
    const auto it = byFoldedText_.constFind(TrUpperCase(text));
    return it == byFoldedText_.cend() ? nullptr : &codes_[*it];
}

const P01Code *P01CodeTable::builtIn(int jevid) const
{
    const auto it = byBuiltIn_.constFind(jevid);
    return it == byBuiltIn_.cend() ? nullptr : &codes_[*it];
}
