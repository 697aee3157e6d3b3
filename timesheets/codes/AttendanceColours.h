#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QVariant>

// The cell colours a code may take. The table keeps them as Windows colour
// values (red in the low byte), as the timesheets and the stored templates
// read them; they become QColor here and nowhere else.
struct AttendanceColour
{
    QString name;
    int windowsValue;
};

const QList<AttendanceColour> &AttendanceColours();

// The colour of a stored value; an invalid colour for NULL.
QColor ColourOfWindowsValue(const QVariant &value);
// The name of a stored value among the offered colours; empty for NULL or a
// value that is none of them.
QString AttendanceColourName(const QVariant &value);
