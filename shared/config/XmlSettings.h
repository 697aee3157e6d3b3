#pragma once

#include <QString>

// Single values kept as child elements of an XML file's root element
// (<Root><JEVVersion>3.12</JEVVersion>...</Root>). Parser and file errors
// reach the caller as AppError.

// Sets the text of the root's child element of that name, adding the element
// as the root's last child when it is missing; the rest of the file is
// written back as it was.
void WriteXmlSetting(const QString &path, const QString &value, const QString &elementName);
// The text of the root's child element of that name; empty when there is none.
QString ReadXmlSetting(const QString &path, const QString &elementName);
