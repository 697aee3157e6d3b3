/*
 * Opens the two street sweeping sheets, each through its own static pointer, which turns null when
 * the form is destroyed.
 */
#include "TfrmPuantajCetveliP05.h"

#include <QPointer>

void ShowPuantajCetveliP05(int dosyaPozId, int mode)
{
    static QPointer<TfrmPuantajCetveliP05> form;
    OpenPuantajSheet(form, dosyaPozId, mode);
}

void ShowPuantajCetveliP05_1(int dosyaPozId, int mode)
{
    static QPointer<TfrmPuantajCetveliP05_1> form;
    OpenPuantajSheet(form, dosyaPozId, mode);
}
