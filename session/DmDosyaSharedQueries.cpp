/*
 * Builds the shared query objects in one constructor, with no call here that opens them. The
 * minimum-wage query fills its own file parameter just before it opens, while the user, sub-item
 * and detail queries need their parameters bound by the caller first. Queries over editable tables
 * are given that table and its key column, and the lookup ones are marked read-only.
 */
#include "DmDosyaSharedQueries.h"

#include "DmDosyaQuery.h"
#include "Session.h"

namespace {

// The meal and transport queries share this SQL and differ only in object name and in the code the
// caller binds.
SqlDataSet *makeSubItemQuery(QObject *parent, const char *name)
{
    SqlDataSet *q = MakeDmQuery(
        parent, name,
        QStringLiteral(
            "SELECT * FROM DOSYA_POZ WHERE POZ_ID = :PrmPOZ_ID AND KODU = :PrmPOZ_KODU"));
    // POZ_ID points at the parent item and is shared by its sub-items, so writes go by the row's
    // own key, DOSYA_POZ_ID.
    q->setUpdateTable(QStringLiteral("DOSYA_POZ"), QStringLiteral("DOSYA_POZ_ID"));
    return q;
}

} // namespace

DmDosyaSharedQueries::DmDosyaSharedQueries(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("dmDosyaSharedQueries"));
    qUserBirimList = MakeDmQuery(
        this, "qUserBirimList", QStringLiteral("SELECT * FROM D_USERBIRIM WHERE USERID = :USERID"));
    qUserBirimList->setUpdateTable(QStringLiteral("D_USERBIRIM"), QStringLiteral("SATIRID"));

    QMesaiTurHesap = MakeDmQuery(
        this, "QMesaiTurHesap",
        QStringLiteral("SELECT JEVID, KOD, ETKI_SEKLI, YEMEK_ETKI_SEKLI, YOL_ETKI_SEKLI, "
                       "FFKESINTI_ETKI_SEKLI, COLORID, MESAI_GRUP_ID FROM MESAI_TUR"));
    QMesaiTurHesap->setReadOnly(true);

    // The index function hands back a double: the minimum wage is turned into
    // an exact amount at the server before it reaches any arithmetic.
    qBazAsgariTutar = MakeDmQuery(
        this, "qBazAsgariTutar",
        QStringLiteral(
            "SELECT coalesce(FN_GETENDEKS(EXTRACT(YEAR FROM DOSYA.IHALE_TARIHI)::integer, "
            "EXTRACT(MONTH FROM DOSYA.IHALE_TARIHI)::integer, 4)::numeric, 0) "
            "AS BAZ_ASGARI_TUTAR FROM DOSYA WHERE DOSYA_ID = :PrmDosyaID"));
    qBazAsgariTutar->setReadOnly(true);
    // gDosyaID is read at each open and not captured here, so a reopen after the active file
    // changes follows the new file.
    qBazAsgariTutar->on.beforeOpen = [](SqlDataSet &q) {
        q.setParam(QStringLiteral("PrmDosyaID"), gDosyaID);
    };

    QDosyaYem = makeSubItemQuery(this, "QDosyaYem");
    QDosyaYol = makeSubItemQuery(this, "QDosyaYol");
    // DOSYA_POZ_ID breaks ties between rows of equal SIRA_NO, which keeps their order the same
    // from one open to the next.
    QDosyaPozDetay =
        MakeDmQuery(this, "QDosyaPozDetay",
                    QStringLiteral("SELECT * FROM DOSYA_POZ WHERE POZ_ID = :PrmDosyaPozID "
                                   "ORDER BY SIRA_NO, DOSYA_POZ_ID"));
    QDosyaPozDetay->setUpdateTable(QStringLiteral("DOSYA_POZ"), QStringLiteral("DOSYA_POZ_ID"));

    QTemplate = MakeDmQuery(this, "QTemplate", QStringLiteral("SELECT * FROM TEMPLATE"));
    QTemplate->setUpdateTable(QStringLiteral("TEMPLATE"), QStringLiteral("ID"));

    qEx = MakeDmQuery(this, "qEx", QString());
}
