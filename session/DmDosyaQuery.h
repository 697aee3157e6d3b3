#pragma once

#include "SqlDataSet.h"

// A query component, named as the screens and report templates find it.
inline SqlDataSet *MakeDmQuery(QObject *parent, const char *name, const QString &sql)
{
    auto *q = new SqlDataSet(sql, parent);
    q->setObjectName(QString::fromLatin1(name));
    return q;
}
