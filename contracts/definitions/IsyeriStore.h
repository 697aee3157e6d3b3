#pragma once

#include <QStringList>

class SqlDataSet;

// The parts of the workplace registration number, in the order they are
// joined (kind, branch of work, new and old unit, sequence, province,
// district).
const QStringList &IsyeriSicilNoParts();
// The registration number made of the parts' texts in the order above.
QString BuildIsyeriSicilNo(const QStringList &parts);

// Code, name and registration number must all be filled in.
bool IsyeriComplete(const SqlDataSet &isyeri);

inline const QString kIsyeriEksikBilgi =
    QStringLiteral("Tüm bilgileri eksiksiz girmelisiniz, eksik bilgi ile kayıt yapılamaz !");
