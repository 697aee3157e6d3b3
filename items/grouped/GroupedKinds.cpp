/*
 * Ties kGroupedKind to the factory and show function of its form in a one-entry table built on the
 * first call.
 */
#include "GroupedKinds.h"

#include "TFrmDosyaPozKaydiP19.h"

const QList<StandardKind> &GroupedKinds()
{
    static const QList<StandardKind> kinds = {
        {kGroupedKind, QStringLiteral("P19"), [] { return new TFrmDosyaPozKaydiP19; },
         &ShowDosyaPozKaydiP19},
    };
    return kinds;
}
