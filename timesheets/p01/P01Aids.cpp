/*
 * Works out the bonus and extra payment of a staff sheet row, and stores the choices and counts
 * that go with them. P01AidStep returns a function that the row calculation calls for each row; it
 * runs one query and puts both amounts into the row's figures. The remaining functions stand apart
 * from that step: they write the payment method to rows, record the month's day counts, and keep
 * the sheet's lock in the settings store.
 */
#include "P01Aids.h"

#include "AppError.h"
#include "DbHelpers.h"
#include "SettingsStore.h"
#include "SqlRunner.h"

#include <QSqlQuery>

namespace {

// A row's two amounts in one statement. The "left" test of the row is strict
// at both ends of the payment; the amount functions count both ends.
const QString kAmounts = QStringLiteral(
    "WITH dosya AS ("
    "  SELECT coalesce(y.S_FLG_IKRAMIYE, 0) = 1 AS IKRAMIYE_FLG, "
    "         coalesce(y.S_FLG_TEDIYE, 0) = 1 AS TEDIYE_FLG, "
    "         coalesce((SELECT h.TEDIYE FROM DOSYA_HAKEDIS h WHERE h.HAKEDIS_ID = :h), 0) = 1 "
    "           AS TEDIYE_HAKEDISI "
    "  FROM (SELECT 1) bir LEFT JOIN LATERAL (SELECT s.S_FLG_IKRAMIYE, s.S_FLG_TEDIYE "
    "    FROM SOSYAL_YARDIMLAR s WHERE s.DOSYA_ID = :f ORDER BY s.ID LIMIT 1) y ON true), "
    "taksit AS ("
    "  SELECT t.TIP, coalesce((SELECT (ARRAY[y.M1, y.M2, y.M3, y.M4, y.M5, y.M6, y.M7, y.M8, "
    "           y.M9, y.M10, y.M11, y.M12])[:ay] FROM DOSYA_SOSYAL_YARDIMLAR y "
    "           WHERE y.DOSYA_ID = :f AND y.YARDIM_TIP = t.TIP AND y.YIL = :yil "
    "           ORDER BY y.ID LIMIT 1), 0) AS B "
    "  FROM (VALUES (21), (26)) t (TIP)), "
    "ayrilan AS ("
    "  SELECT EXISTS (SELECT 1 FROM BORDRO_KISI_ISE_GIRIS_CIKIS g WHERE g.BORDRO_KISI_ID = :k "
    "    AND g.ISTENAYRILMATARIHI > :bas AND g.ISTENAYRILMATARIHI < :bit) AS AYRILDI) "
    "SELECT CASE WHEN d.IKRAMIYE_FLG AND ((SELECT B FROM taksit WHERE TIP = 21) > 0 "
    "              OR a.AYRILDI) "
    "            THEN coalesce(FN_IKRAMIYEMIKTAR(:f, :h, :bit, :k), 0) ELSE 0 END, "
    "       CASE WHEN d.TEDIYE_HAKEDISI OR (d.TEDIYE_FLG AND ((SELECT B FROM taksit "
    "              WHERE TIP = 26) > 0 OR a.AYRILDI)) "
    "            THEN coalesce(FN_TEDIYEMIKTAR(:f, :h, :bit, :k), 0) ELSE 0 END "
    "FROM dosya d, ayrilan a");

// A column name cannot be bound as a parameter, so it is picked from two fixed names.
QString methodColumn(P01Aid aid)
{
    return aid == P01Aid::Ikramiye ? QStringLiteral("IKRAMIYE_YONTEM")
                                   : QStringLiteral("TEDIYE_YONTEM");
}

// Reader and writer share this key; a new name would make the locks already stored read as
// unlocked.
const QString kLockSetting = QStringLiteral("P1KILITLI");

} // namespace

P01RowSteps::AidStep P01AidStep(const P01AidPayment &payment)
{
    // The payment is captured by value, so the step stays usable after the caller's object is
    // gone.
    return [payment](const P01RowInput &row, P01RowFigures &figures) {
        // A row without a person leaves the figures as they came in; they are not reset to zero.
        if (row.bordroKisiId < 1)
            return;
        // The month of the payment's end picks the instalment. A payment from 15 February to 14
        // March 2025 reads M3 of 2025, not M2.
        QSqlQuery q = runSql(kAmounts, {{QStringLiteral(":f"), payment.dosyaId},
                                        {QStringLiteral(":h"), payment.hakedisId},
                                        {QStringLiteral(":k"), row.bordroKisiId},
                                        {QStringLiteral(":ay"), payment.bitTarihi.month()},
                                        {QStringLiteral(":yil"), payment.bitTarihi.year()},
                                        {QStringLiteral(":bas"), payment.basTarihi},
                                        {QStringLiteral(":bit"), payment.bitTarihi}});
        if (!q.next())
            return;
        // A null or non-numeric amount counts as zero, so the figures hold a number in every case
        // once a record is read.
        figures.ikramiye = Decimal::fromVariant(fieldValue(q, 0)).value_or(Decimal());
        figures.tediye = Decimal::fromVariant(fieldValue(q, 1)).value_or(Decimal());
    };
}

// The ids travel as one array text, so 4 and 7 become {4,7}. An empty list becomes {}, which
// matches no row, and the statement changes nothing. The method is written as given, with no check
// against P01AidMethod.
void SetP01AidMethod(P01Aid aid, int hakedisId, int dosyaPozId, const QList<int> &rowIds,
                     int method)
{
    QStringList ids;
    for (int id : rowIds)
        ids << QString::number(id);
    // Payment and item are tested along with the ids, so an id from another sheet is not touched.
    ExecSql(QStringLiteral("UPDATE PUANTAJ_1 SET %1 = :m WHERE HAKEDIS_ID = :h "
                           "AND DOSYA_POZ_ID = :p AND ID = ANY (CAST(:ids AS integer[]))")
                .arg(methodColumn(aid)),
            {{QStringLiteral(":m"), method},
             {QStringLiteral(":h"), hakedisId},
             {QStringLiteral(":p"), dosyaPozId},
             {QStringLiteral(":ids"), QString(u'{' + ids.join(u',') + u'}')}});
}

// Year and month come from the payment's end alone, so a payment ending on 14 March 2025 is
// recorded under 2025 and 3 even if it began in February.
void RecordP01AidDays(int dosyaPozId, int hakedisId, const QDate &hakedisBitTarihi)
{
    // The body of ZQS_PERSONEL_TEDIYE_PURSANTAJ and its bonus twin, in their
    // order, with the values bound.
    for (const char *table : {"personel_tediye", "personel_ikramiye"})
        ExecSql(QStringLiteral("SELECT PERSONEL_PURSANTAJ_YAZ(:t, :p, :h, :y, :m, 0, 0)"),
                {{QStringLiteral(":t"), QLatin1String(table)},
                 {QStringLiteral(":p"), dosyaPozId},
                 {QStringLiteral(":h"), hakedisId},
                 {QStringLiteral(":y"), hakedisBitTarihi.year()},
                 {QStringLiteral(":m"), hakedisBitTarihi.month()}});
}

// A sheet whose lock was never stored reads as unlocked.
bool P01SheetLockStored(int dosyaPozId, int hakedisId)
{
    return ReadSettingBool(kLockSetting, false, ScopeUserFile, dosyaPozId, hakedisId);
}

void StoreP01SheetLock(int dosyaPozId, int hakedisId, bool locked)
{
    // The store reports failure by a nonzero result. It is turned into an exception so that a
    // caller cannot go on as if the lock had been saved.
    if (WriteSettingBool(kLockSetting, locked, ScopeUserFile, dosyaPozId, hakedisId) != 0)
        throw AppError(QStringLiteral("Cetvel kilidi kaydedilemedi."));
}
