#pragma once

#include <QDate>
#include <QString>

class SqlDataSet;

// The wage raises of a labour item (KALEM_SOSYAL_YARDIMLAR, aid kind 17)
// and the union period they must lie in.

// The validity dates of the file's union (S_BAS_TAR, S_BIT_TAR).
struct UnionPeriod
{
    QDate bas;
    QDate bit;
    bool complete() const { return bas.isValid() && bit.isValid(); }
};
UnionPeriod FileUnionPeriod(int dosyaId);

const QString &RaiseOutsideUnionText();
const QString &RaiseOverlapText();
// The refusal of a start or end date typed on the raises' current row:
// outside a complete union period, or inside another row's period; empty
// when the date is taken.
QString RaiseDateRefusal(const SqlDataSet &raises, const QDate &value, const UnionPeriod &period);
// "Zamma Esas Ücret Tarihi" belongs to the rate-by-date method only.
bool RaiseBaseDateEditable(const SqlDataSet &raises);
// The union dates changed: the raises that start before the period or end
// after it go; with none left the item gets the two default raises, a rate
// of 4 at the payment date for period 1 and at a typed date for period 2.
void TrimRaisesToUnionPeriod(SqlDataSet &raises, const UnionPeriod &period);
// The name of the file's union; empty without one.
QString FileUnionName(int dosyaId);
// A union picked on the raises page belongs to the file at once.
void StoreFileUnion(int dosyaId, int sendikaId);
