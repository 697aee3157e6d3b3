/*
 * Turns values into SQL literal text or into QVariants for binding. CurrToSqlParam takes its text
 * from CurrToDotText, so an amount rounds the same way in both forms.
 */
#include "SqlText.h"

#include "DateHelpers.h"

QString SqlQuote(const QString &text)
{
    if (text.isEmpty())
        return QStringLiteral("' '");
    QString quoted = text;
    // Doubling keeps an apostrophe inside the literal instead of ending it.
    quoted.replace(u'\'', QStringLiteral("''"));
    return u'\'' + quoted + u'\'';
}

QString FloatToDotText(double value)
{
    // Also catches negative zero, which would otherwise be written with a minus sign.
    if (value == 0)
        return QStringLiteral("0");
    // QString::number writes the C form 1e+15 / 1e-05; the exponent is
    // written the short way: 1E15 / 1E-5.
    QString text = QString::number(value, 'g', 15);
    const qsizetype e = text.indexOf(u'e');
    if (e < 0)
        return text;
    // toInt drops the plus sign and leading zeros: "+15" becomes 15 and "-05" becomes -5.
    const int exponent = QStringView(text).mid(e + 1).toInt();
    return text.left(e) + u'E' + QString::number(exponent);
}

QString CurrToDotText(const Decimal &amount)
{
    return amount.rounded(4).toString();
}

QString BoolToBitText(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

QString DateToSqlLiteral(bool quoted, const QDate &date)
{
    const QString text = DateToYmdText(date);
    return quoted ? u'\'' + text + u'\'' : text;
}

QVariant CurrToSqlParam(const Decimal &amount)
{
    return CurrToDotText(amount);
}

QVariant BoolToBitParam(bool value)
{
    return value ? 1 : 0;
}

QVariant DateToSqlParam(const QDate &date)
{
    // The null variant still carries the QDate type, so the driver knows what kind of NULL it
    // binds.
    return date.isValid() ? QVariant(date) : QVariant(QMetaType::fromType<QDate>());
}
