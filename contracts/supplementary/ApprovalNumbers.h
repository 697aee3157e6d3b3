#pragma once

#include <QString>
#include <QStringList>

// The number proposed after the given ones (approval numbers of increases,
// extension numbers): the one with the greatest trailing number, raised by
// one with its prefix and leading zeros kept. Text order would put "9" after
// "10" and propose "10" again. Empty when no number ends in digits.
QString NextApprovalNumber(const QStringList &numbers);
