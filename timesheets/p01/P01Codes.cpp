#include "P01Codes.h"

#include "SqlRunner.h"
#include "TurkishText.h"

#include <QSqlQuery>

P01CodeTable::P01CodeTable(QList<P01Code> codes) : codes_(std::move(codes)) {}

P01CodeTable P01CodeTable::load()
{
    QList<P01Code> codes;
    QSqlQuery q = runSql(QStringLiteral(
        "SELECT coalesce(JEVID, 0), KOD, coalesce(MESAI_GRUP_ID, 0), coalesce(ETKI_SEKLI, 0), "
        "coalesce(YEMEK_ETKI_SEKLI, 0), coalesce(YOL_ETKI_SEKLI, 0), "
        "coalesce(FFKESINTI_ETKI_SEKLI, 0) FROM MESAI_TUR WHERE KOD IS NOT NULL ORDER BY MESAI_ID"));
    while (q.next()) {
        P01Code code;
        code.jevid = q.value(0).toInt();
        code.kod = q.value(1).toString();
        code.grup = q.value(2).toInt();
        code.worked = q.value(3).toInt() == 1;
        code.mealDeducted = q.value(4).toInt() == 1;
        code.transportDeducted = q.value(5).toInt() == 1;
        code.deducts = q.value(6).toInt() == 1;
        codes.append(code);
    }
    return P01CodeTable(std::move(codes));
}

const P01Code *P01CodeTable::find(const QString &text) const
{
    if (text.isEmpty())
        return nullptr;
    const QString folded = TrUpperCase(text);
    for (const P01Code &code : codes_)
        if (TrUpperCase(code.kod) == folded)
            return &code;
    return nullptr;
}

const P01Code *P01CodeTable::builtIn(int jevid) const
{
    for (const P01Code &code : codes_)
        if (code.jevid == jevid)
            return &code;
    return nullptr;
}
