/*
 * Fixes the order of the registration number's parts, joins their texts and tests whether a
 * workplace row is filled in.
 */
#include "IsyeriStore.h"

#include "SqlDataSet.h"

const QStringList &IsyeriSicilNoParts()
{
    static const QStringList parts = {QStringLiteral("M"),           QStringLiteral("ISKOLUKODU"),
                                      QStringLiteral("UNITEKODUYENI"), QStringLiteral("UNITEKODUESKI"),
                                      QStringLiteral("ISYERISIRANO"), QStringLiteral("ILKODU"),
                                      QStringLiteral("ILCEKODU")};
    return parts;
}

QString BuildIsyeriSicilNo(const QStringList &parts)
{
    // No separator or padding is added, so "2" and "4511" give "24511" and an empty part only
    // shortens the number.
    return parts.join(QString());
}

bool IsyeriComplete(const SqlDataSet &isyeri)
{
    for (const char *field : {"ISYERIKODU", "ISYERIADI", "ISYERISICILNO"})
        if (isyeri.value(QString::fromLatin1(field)).toString().trimmed().isEmpty())
            return false;
    return true;
}
