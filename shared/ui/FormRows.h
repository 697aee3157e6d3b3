#pragma once

#include <QString>

class QGridLayout;
class QLabel;
class QPlainTextEdit;
class QWidget;

// How every form lays out its fields: the label beside its editor, both at
// the top of their row; an editor of a short value (date, amount, code,
// number) keeps its own width instead of stretching over the form; memos are
// a few lines high; the form's spare room collects below and to the right of
// the fields instead of spreading them apart.

// Puts caption and editor into the row (editor over `span` columns from
// column 1) and makes the label the editor's buddy, so messages about the
// field can name it. A drop-down is sized to its entries.
QLabel *AddFormRow(QGridLayout *grid, int row, const QString &caption, QWidget *editor,
                   int span = 1);
// Marks an editor as short: it keeps its size hint (or `characters` wide).
void MakeShortEditor(QWidget *editor, int characters = 0);
void SetMemoLines(QPlainTextEdit *memo, int lines);
// Gives the spare height to a last empty row and, unless a column already
// takes it, the spare width to the editors' column.
void CloseFormLayout(QGridLayout *grid);

// What a message calls the field of an editor: the given name, else the text
// of the label whose buddy the editor is, else its tool tip or object name.
QString FieldCaption(const QWidget *editor, const QString &givenName = {});
