/*
 * Deletes one person or every unused person after asking the user, and keeps anyone a timesheet
 * names. That condition is part of the DELETE itself, so the check made before the question only
 * spares the user a pointless one.
 */
#include "PersonDelete.h"

#include "DbHelpers.h"
#include "Dialogs.h"
#include "TransactionGuard.h"

bool PersonInTimesheet(int personId)
{
    return CountRecords(QStringLiteral("PUANTAJ_1 WHERE BORDRO_KISI_ID = :k"),
                        {{QStringLiteral(":k"), personId}}) > 0;
}

bool DeletePersonAsked(int personId)
{
    if (PersonInTimesheet(personId)) {
        InfoBox(PersonInTimesheetText);
        return false;
    }
    if (!AskYesNo(DeletePersonQuestion))
        return false;
    TransactionGuard tx;
    const int deleted = ExecSqlRowsAffected(
        QStringLiteral("DELETE FROM BORDRO_KISI_BILGILERI WHERE ID = :k AND NOT EXISTS "
                       "(SELECT 1 FROM PUANTAJ_1 WHERE BORDRO_KISI_ID = :k)"),
        {{QStringLiteral(":k"), personId}});
    tx.commit();
    // Zero rows can also mean the person was already gone; the refusal is shown only when a
    // timesheet is the reason.
    if (deleted == 0 && PersonInTimesheet(personId))
        InfoBox(PersonInTimesheetText);
    return deleted > 0;
}

int DeleteUnusedPersonsAsked()
{
    if (!AskYesNo(DeleteUnusedPersonsQuestion))
        return 0;
    TransactionGuard tx;
    const int deleted = ExecSqlRowsAffected(
        QStringLiteral("DELETE FROM BORDRO_KISI_BILGILERI k WHERE NOT EXISTS (SELECT 1 FROM "
                       "PUANTAJ_1 p WHERE p.BORDRO_KISI_ID = k.ID)"));
    tx.commit();
    return deleted;
}
