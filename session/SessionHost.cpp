/*
 * Answers a screen's permission question from the program-wide check unless an override replaces
 * it.
 */
#include "SessionHost.h"

#include "Permissions.h"

bool SessionHost::hasPermission(int permissionId) const
{
    return HasPermission(permissionId);
}
