/*
 * Grants any permission number, but only while gYetkiTipi is 1.
 */
#include "SessionHost.h"

#include "Session.h"

bool SessionHost::hasPermission(int) const
{
    return gYetkiTipi == 1;
}
