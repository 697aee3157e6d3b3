#include "UpdateVersion.h"

#include <QLocale>

#include <cmath>

qint64 VersionTimes10000(const QString &text)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok ? std::llround(value * 10000) : 0;
}
