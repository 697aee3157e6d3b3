/*
 * Holds the rules for receipts that need a date: moving a date into the payment period, locking
 * the quantity until a date is there, and deciding what becomes of an undated last row on close.
 * The functions only return a result or a text; showing the warning, asking the question and
 * deleting the row are left to the caller.
 */
#include "PuantajDatedRows.h"

#include "DateHelpers.h"
#include "SqlDataSet.h"

#include <QLocale>

namespace {

QString shortDate(const QDate &date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

// The keys every row gets without the user: they say nothing of what was typed.
bool isKey(const QString &field)
{
    // New rows already hold values such as group -1 and an order number, so counting these columns
    // would make each blank row look typed.
    static const QStringList keys{QStringLiteral("ID"),           QStringLiteral("HAKEDIS_ID"),
                                  QStringLiteral("DOSYA_POZ_ID"), QStringLiteral("GRUP_ID"),
                                  QStringLiteral("SIRA_NO"),      QStringLiteral("USER_ID")};
    return keys.contains(field, Qt::CaseInsensitive);
}

// Blank text and a numeric zero count as untyped, so "  " and 0 give false while 12.5 gives true.
// Text is tested first, because a string can also be converted to a number.
bool typed(const QVariant &value)
{
    if (value.isNull())
        return false;
    if (value.typeId() == QMetaType::QString)
        return !value.toString().trimmed().isEmpty();
    if (value.canConvert<double>() && value.typeId() != QMetaType::QDate &&
        value.typeId() != QMetaType::QDateTime)
        return value.toDouble() != 0;
    return true;
}

} // namespace

PuantajDateCheck CheckPuantajDate(const QDate &typedDate, const QDate &start, const QDate &end)
{
    if (typedDate >= start && typedDate <= end)
        return {typedDate, {}};
    const QString warning = QStringLiteral("İşlem Tarihi Hakediş Başlangıç (") + shortDate(start) +
                            QStringLiteral(") ve Bitiş (") + shortDate(end) +
                            QStringLiteral(") Tarihlerine Eşit veya Arasında Olmalıdır.");
    // For March 2025, 28.02.2025 becomes 01.03.2025 and 02.04.2025 becomes 31.03.2025.
    return {typedDate < start ? start : end, warning};
}

bool PuantajQuantityEditable(const QVariant &date)
{
    return !date.isNull() && IsDateInRange(date.toDate());
}

UndatedLastRow UndatedLastRowOf(const SqlDataSet &rows, const QString &dateColumn)
{
    // An empty sheet gives -1, which the next test turns into None before any value is read.
    const int last = rows.recordCount() - 1;
    if (last < 0 || !rows.valueAt(last, rows.fieldIndex(dateColumn)).toString().isEmpty())
        return UndatedLastRow::None;
    const QStringList fields = rows.fieldNames();
    for (int column = 0; column < fields.size(); ++column) {
        // One typed value is enough: a row with just a quantity of 3 gives Ask, one with only its
        // keys gives Drop.
        if (!isKey(fields[column]) && typed(rows.valueAt(last, column)))
            return UndatedLastRow::Ask;
    }
    return UndatedLastRow::Drop;
}

QString UndatedLastRowQuestion()
{
    return QStringLiteral("Son satırın tarihi girilmemiştir.\nTarihi olmayan satır "
                          "Yeşil Deftere aktarılmadan önce silinecektir, ONAYLIYOR MUSUNUZ ?");
}
