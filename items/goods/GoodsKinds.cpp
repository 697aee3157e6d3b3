/*
 * Lists the goods and electricity kinds with their form factories and openers; number and name
 * part ways from kind 23 on, which is P21.
 */
#include "GoodsKinds.h"

#include "GoodsKindForms.h"
#include "TfrmDosyaPozKaydiP21.h"

const QList<StandardKind> &GoodsKinds()
{
    // Built on the first call and kept, so the returned reference stays valid.
    static const QList<StandardKind> kinds = {
        {11, QStringLiteral("P11"), [] { return new TFrmDosyaPozKaydiP11; }, &ShowDosyaPozKaydiP11},
        {15, QStringLiteral("P15"), [] { return new TFrmDosyaPozKaydiP15; }, &ShowDosyaPozKaydiP15},
        {23, QStringLiteral("P21"), [] { return new TfrmDosyaPozKaydiP21; }, &ShowDosyaPozKaydiP21},
        {25, QStringLiteral("P23"), [] { return new TFrmDosyaPozKaydiP23; }, &ShowDosyaPozKaydiP23},
        {26, QStringLiteral("P24"), [] { return new TFrmDosyaPozKaydiP24; }, &ShowDosyaPozKaydiP24},
    };
    return kinds;
}
