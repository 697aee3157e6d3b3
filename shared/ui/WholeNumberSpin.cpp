/*
 * Catches the comma and the point before QSpinBox sees them: the key is accepted, a warning is
 * shown and the base handler is skipped.
 */
#include "WholeNumberSpin.h"

#include "Dialogs.h"
#include "FormRows.h"

#include <QKeyEvent>

WholeNumberSpin::WholeNumberSpin(QWidget *parent) : QSpinBox(parent)
{
    setGroupSeparatorShown(false);
}

void WholeNumberSpin::keyPressEvent(QKeyEvent *event)
{
    if (event->text() == QLatin1String(",") || event->text() == QLatin1String(".")) {
        event->accept();
        DlgWarning(QStringLiteral("\"%1\" Alanına Yalnızca Tam Sayı Girilebilir..!")
                       .arg(FieldCaption(this, fieldName_)));
        return;
    }
    QSpinBox::keyPressEvent(event);
}
