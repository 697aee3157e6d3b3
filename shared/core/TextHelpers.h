#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// Small text operations shared by the screens, imports and reports. Positions
// count from 1, as the callers' rules are written.

// Removes . , : / \ # * $ and the blank; with extended also ( ) < >.
QString StripPunctuation(const QString &text, bool extended = false);

// Replaces until no occurrence is left, each time searching from the start, so
// deleting "ab" from "aabb" leaves nothing. When the replacement itself holds
// the searched text that would never end; it is then one left-to-right pass.
QString ReplaceAllText(const QString &text, const QString &searched, const QString &replacement);

// Deletes every occurrence of part, matching without regard to Turkish case.
QString RemoveAllText(const QString &part, const QString &text);

// Empty when start lies beyond the end; a count below 1 means to the end.
QString SafeCopy(const QString &text, int start, int count);
// The first n characters; n below 1 gives the whole text.
QString LeftText(const QString &text, int n);
// The last n characters; empty when the text is shorter than n.
QString RightText(const QString &text, int n);

// The characters from position up to the next separator; position then
// points past that separator (past the end when there is none).
QString NextToken(const QString &text, int &position, QChar separator);
// The tokens between separators, trimmed; a separator at the very end adds no
// empty last item, one between two separators does.
QStringList SplitToList(const QString &text, QChar separator);

// Joins a text pasted from a document into one tidy line: line-break debris
// (" ı" before a line break) and the breaks themselves removed, runs of blanks
// collapsed, trimmed.
QString NormalizeText(const QString &text);
QString LineBreaksToBlanks(const QString &text);

// The code with its trailing number raised by one, leading zeros kept:
// X009 → X0010, A12 → A13; empty when the code ends in no digit.
QString NextCode(const QString &code);
