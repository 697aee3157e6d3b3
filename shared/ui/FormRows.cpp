/*
 * Builds the rows of a form on a QGridLayout and finds a field's caption again for messages.
 * AddFormRow ties each label to its editor as buddy, and FieldCaption later searches by that tie.
 * An editor's Fixed horizontal policy is the mark of a short one, so MakeShortEditor must run
 * before AddFormRow, and CloseFormLayout after the last row.
 */
#include "FormRows.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>

QLabel *AddFormRow(QGridLayout *grid, int row, const QString &caption, QWidget *editor, int span)
{
    auto *label = new QLabel(caption, grid->parentWidget());
    label->setBuddy(editor);
    // A drop-down keeps the width of its longest entry.
    if (qobject_cast<QComboBox *>(editor))
        MakeShortEditor(editor);
    // The label's text sits level with the editor's first line.
    static const int lineHeight = QLineEdit().sizeHint().height();
    // A memo 90 high beside a line height of 24 gets a label of at least 24, so the caption stays
    // at the first line instead of halfway down.
    label->setMinimumHeight(qMin(editor->sizeHint().height(), lineHeight));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(label, row, 0, Qt::AlignTop);
    const bool isShort = editor->sizePolicy().horizontalPolicy() == QSizePolicy::Fixed;
    grid->addWidget(editor, row, 1, 1, span, Qt::AlignTop | (isShort ? Qt::AlignLeft : Qt::Alignment()));
    return label;
}

void MakeShortEditor(QWidget *editor, int characters)
{
    if (characters > 0) {
        // Ten characters at 7 pixels per zero give 70, and with the 24 added the editor is 94
        // wide.
        const int width = editor->fontMetrics().horizontalAdvance(QString(characters, QLatin1Char('0')));
        editor->setFixedWidth(width + 24);
    }
    editor->setSizePolicy(QSizePolicy::Fixed, editor->sizePolicy().verticalPolicy());
}

void SetMemoLines(QPlainTextEdit *memo, int lines)
{
    const int frame = 2 * memo->frameWidth() + 2 * int(memo->document()->documentMargin());
    memo->setFixedHeight(memo->fontMetrics().lineSpacing() * lines + frame);
}

void CloseFormLayout(QGridLayout *grid)
{
    // rowCount() is one past the last row, so the stretch lands on an empty row; rows added later
    // would land on it.
    grid->setRowStretch(grid->rowCount(), 1);
    for (int column = 0; column < grid->columnCount(); ++column)
        if (grid->columnStretch(column) > 0)
            return;
    grid->setColumnStretch(qMin(1, grid->columnCount() - 1), 1);
}

QString FieldCaption(const QWidget *editor, const QString &givenName)
{
    if (!givenName.isEmpty())
        return givenName;
    // The whole window is searched, as the label need not share the editor's parent. A label
    // "&Tarih :" yields "Tarih".
    for (const QLabel *label : editor->window()->findChildren<QLabel *>())
        if (label->buddy() == editor)
            return label->text().remove(QLatin1Char('&')).trimmed().remove(
                QRegularExpression(QStringLiteral("\\s*:$")));
    return editor->toolTip().isEmpty() ? editor->objectName() : editor->toolTip();
}
