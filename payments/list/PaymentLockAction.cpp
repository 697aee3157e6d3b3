/*
 * Changes the lock of a listed payment and brings the session in line with it. The right is
 * checked first, then the row is found, unlocking is confirmed, the change is stored, and the list
 * and lock marks are read again. It works on the shared payment list, so the call moves that
 * list's current row.
 */
#include "PaymentLockAction.h"

#include "Dialogs.h"
#include "DmDosya.h"
#include "PaymentList.h"
#include "Permissions.h"
#include "Session.h"
#include "SqlDataSet.h"

namespace {

constexpr int kPermissionEditPayment = 9;

SqlDataSet &list()
{
    return *TdmDosya::instance()->QHakedisListesi;
}

} // namespace

bool ListedPaymentLocked()
{
    return list().isActive() && !list().isEmpty() && list().asBool(QStringLiteral("KILITLI"));
}

bool SetListedPaymentLock(int hakedisId, bool lock, const QString &formName)
{
    // Locking decides which computations may still change: it needs the
    // right to edit payments.
    CheckPermission(kPermissionEditPayment, true);
    // The order matters: locate makes the payment the current row, and only then does
    // ListedPaymentLocked read the lock of the right one.
    if (!list().isActive() || gArsivde || !list().locate(QStringLiteral("HAKEDIS_ID"), hakedisId) ||
        lock == ListedPaymentLocked())
        return false;
    if (!lock && DlgAsk(QStringLiteral("Hakediş Kilit Açma İşlemi"),
                        QStringLiteral("Hakedişe Ait Geçmişteki Hesaplar Değişebilir. Bunu Yapmak "
                                       "İstediğinize Emin Misiniz?")) == mrNo)
        return false;
    SetPaymentLocked(hakedisId, lock,
                     {gDosyaNo, list().asString(QStringLiteral("HAKEDIS_NO")), formName});
    TdmDosya *dm = TdmDosya::instance();
    list().refresh();
    // Finds the payment again after the refresh, so that the current row does not depend on what
    // the refresh left.
    list().locate(QStringLiteral("HAKEDIS_ID"), hakedisId);
    // The session globals describe the active payment only, so a lock on another one leaves them
    // alone.
    if (hakedisId == gHakedisID)
        dm->LoadHakedisGlobals();
    dm->RefreshKilitliHakedisVar();
    return true;
}
