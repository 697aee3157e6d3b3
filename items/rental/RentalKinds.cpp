/*
 * Ties each rental and fuel kind number to its code, a function that creates its form and the
 * opener that shows it.
 */
#include "RentalKinds.h"

#include "RentalItemForms.h"
#include "TFrmDosyaPozKaydiP03.h"
#include "TFrmDosyaPozKaydiP10.h"
#include "TfrmDosyaPozKaydiP20.h"

const QList<StandardKind> &RentalKinds()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Kind 22 goes with P20, so the code cannot be derived from the number.
    static const QList<StandardKind> kinds = {
        {3, QStringLiteral("P03"), [] { return new TFrmDosyaPozKaydiP03; }, &ShowDosyaPozKaydiP03},
        {8, QStringLiteral("P08"), [] { return new TfrmDosyaPozKaydiP08; }, &ShowDosyaPozKaydiP08},
        {10, QStringLiteral("P10"), [] { return new TFrmDosyaPozKaydiP10; }, &ShowDosyaPozKaydiP10},
        {12, QStringLiteral("P12"), [] { return new TFrmDosyaPozKaydiP12; }, &ShowDosyaPozKaydiP12},
        {13, QStringLiteral("P13"), [] { return new TfrmDosyaPozKaydiP13; }, &ShowDosyaPozKaydiP13},
        {22, QStringLiteral("P20"), [] { return new TfrmDosyaPozKaydiP20; }, &ShowDosyaPozKaydiP20},
    };
    return kinds;
}
