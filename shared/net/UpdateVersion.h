#pragma once

#include <QString>

// Version numbers of the programs and update descriptions travel as the
// version times 10000, read with "." whatever the workstation's format; a
// text that does not read so counts as 0.
qint64 VersionTimes10000(const QString &text);
