/*
 * Builds the column set of a period table and narrows what the base model allows: flags() and
 * data() both ask marked() about the row before they open a cell for typing or tint it.
 */
#include "CeilingPeriodTable.h"

#include <QBrush>
#include <QColor>

namespace {

const QString kTavan = QStringLiteral("ELK_TAVAN_FIYAT");
const QString kMark = QStringLiteral("TAVANFIYAT");

} // namespace

CeilingPeriodTable::CeilingPeriodTable(QObject *parent)
    : MemTable({QStringLiteral("TARIH"), QStringLiteral("ZAMLI_FIYAT"), QStringLiteral("MIKTAR"),
                QStringLiteral("BIRIM_FIYAT"), QStringLiteral("A1"), kTavan,
                QStringLiteral("FFDAHIL_BIRIM_FIYAT"), QStringLiteral("F_F_Tutari"),
                QStringLiteral("ODEMEYE_ESAS_FF"), kMark, QStringLiteral("SIRA_NO"),
                QStringLiteral("DOSYA_POZ_ID")},
               parent)
{
    setObjectName(QStringLiteral("MPuantajDetay"));
    setColumnKind(kTavan, CellKind::Number);
}

// An empty mark converts to false, so such a row counts as unmarked.
bool CeilingPeriodTable::marked(int row) const
{
    return value(row, kMark).toBool();
}

Qt::ItemFlags CeilingPeriodTable::flags(const QModelIndex &index) const
{
    // The editable flag is first taken from whatever the base class grants, then given back to the
    // one ceiling cell that qualifies.
    Qt::ItemFlags flags = MemTable::flags(index) & ~Qt::ItemIsEditable;
    if (index.isValid() && editable_ && index.column() == columnIndex(kTavan) &&
        marked(index.row()))
        flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant CeilingPeriodTable::data(const QModelIndex &index, int role) const
{
    if (role == Qt::BackgroundRole && index.isValid() && marked(index.row()))
        return QBrush(QColor(255, 244, 200));
    return MemTable::data(index, role);
}
