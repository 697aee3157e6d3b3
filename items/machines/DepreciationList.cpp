/*
 * Holds the rules for AMORTISMAN rows: list order, which fields may be edited, defaults, checks
 * before saving, and search. The functions keep no state and work on the data set passed in, most
 * of them on its current row.
 */
#include "DepreciationList.h"

#include "TurkishText.h"

namespace DepreciationList {

// ID comes last in the order so that rows with equal name and hours keep a fixed sequence.
const QString ListSql =
    QStringLiteral("SELECT ID, MAKINEADI, SAATN, YIL, SAATN1, MAKINEGUC, SAHIBI "
                   "FROM AMORTISMAN ORDER BY MAKINEADI, SAATN, ID");

bool IsStandard(const SqlDataSet &rows)
{
    // Null is ruled out separately because StandardOwner is 0, and a row without an owner must not
    // pass for a standard one.
    return !rows.isEmpty() && !rows.value(QStringLiteral("SAHIBI")).isNull() &&
           rows.asInt(QStringLiteral("SAHIBI")) == StandardOwner;
}

QStringList EditableFields(const SqlDataSet &rows)
{
    if (IsStandard(rows))
        return {QStringLiteral("MAKINEGUC")};
    return {QStringLiteral("MAKINEADI"), QStringLiteral("SAATN"), QStringLiteral("YIL"),
            QStringLiteral("SAATN1"), QStringLiteral("MAKINEGUC")};
}

void SetNewRowDefaults(SqlDataSet &rows)
{
    // The three defaults agree with each other: 2000 hours a year for 6 years make 12000 hours.
    rows.setValue(QStringLiteral("SAATN"), 2000);
    rows.setValue(QStringLiteral("YIL"), 6);
    rows.setValue(QStringLiteral("SAATN1"), 12000);
    rows.setValue(QStringLiteral("SAHIBI"), UserOwner);
}

QString SaveProblem(const SqlDataSet &rows)
{
    // The name must hold more than blanks, while the numbers need only be present; a zero passes.
    if (rows.asString(QStringLiteral("MAKINEADI")).trimmed().isEmpty())
        return QStringLiteral("Makine İsmi bilgileri girilmeden kayıt yapılamaz !");
    if (rows.value(QStringLiteral("SAATN")).isNull())
        return QStringLiteral("Saat (n) bilgileri girilmeden kayıt yapılamaz !");
    if (rows.value(QStringLiteral("YIL")).isNull())
        return QStringLiteral("Yıl (n) bilgileri girilmeden kayıt yapılamaz !");
    if (rows.value(QStringLiteral("SAATN1")).isNull())
        return QStringLiteral("Saat (N1) bilgileri girilmeden kayıt yapılamaz !");
    return {};
}

namespace {

// Only the row's value is upper-cased here, so the caller must pass text already upper-cased the
// same way.
int FirstBeginningWith(const SqlDataSet &rows, const QString &field, const QString &text)
{
    if (!rows.hasField(field))
        return -1;
    const int column = rows.fieldIndex(field);
    for (int row = 0; row < rows.recordCount(); ++row) {
        const QString value = rows.valueAt(row, column).toString();
        if (TrUpperCase(value).startsWith(text))
            return row;
    }
    return -1;
}

} // namespace

int Find(const SqlDataSet &rows, const QString &focusedField, const QString &text)
{
    const QString wanted = TrUpperCase(text.trimmed());
    // Blank text has to stop here, since every string begins with the empty one and the first row
    // would match.
    if (rows.isEmpty() || wanted.isEmpty())
        return -1;
    // All names are tried before the focused field, so a name match far down beats a focused-field
    // match in the first row.
    const int byName = FirstBeginningWith(rows, QStringLiteral("MAKINEADI"), wanted);
    return byName >= 0 ? byName : FirstBeginningWith(rows, focusedField, wanted);
}

} // namespace DepreciationList
