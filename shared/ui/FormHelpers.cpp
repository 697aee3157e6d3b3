/*
 * Keeps the wait cursor to a single level, moves focus where it can land and normalises line
 * breaks.
 */
#include "FormHelpers.h"

#include <QApplication>
#include <QWidget>

void SetSqlWaitCursor()
{
    if (QApplication::overrideCursor())
        QApplication::changeOverrideCursor(Qt::WaitCursor);
    else
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

void SetDefaultCursor()
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void FocusIfCan(QWidget *widget)
{
    if (widget && widget->isVisible() && widget->isEnabled() &&
        widget->focusPolicy() != Qt::NoFocus)
        widget->setFocus();
}

QString LineFeedText(QString text)
{
    // The pairs go first; otherwise each "\r\n" would end up as two line feeds.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}
