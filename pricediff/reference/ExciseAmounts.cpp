/*
 * Lists the fuels known to the older excise table and writes hand-typed amounts to OTVFIYAT_YENI.
 * Adding and deleting follow the same path: the matching refusal function checks the input, then
 * the permission is checked, and only then does one SQL statement run. The refusal functions touch
 * no database, so a dialog can ask them before it tries to save.
 */
#include "ExciseAmounts.h"

#include "AppError.h"
#include "DbHelpers.h"
#include "Permissions.h"
#include "SqlDataSet.h"

namespace {

const int kReferencePermission = 18;

} // namespace

QList<QVariantMap> ExciseFuels()
{
    const auto fuels = CreateParamQuery(
        QStringLiteral("SELECT t.AKARYAKIT_ID, t.TANIMI FROM AKARYAKIT_TIPI t "
                       "WHERE EXISTS (SELECT 1 FROM OTVFIYAT o WHERE o.AKARYAKITID = "
                       "t.AKARYAKIT_ID) ORDER BY t.SIRA_NO, t.AKARYAKIT_ID"),
        {}, true);
    QList<QVariantMap> rows;
    for (int row = 0; row < fuels->recordCount(); ++row) {
        fuels->moveTo(row);
        rows.append({{QStringLiteral("AKARYAKIT_ID"), fuels->asInt(QStringLiteral("AKARYAKIT_ID"))},
                     {QStringLiteral("TANIMI"), fuels->asString(QStringLiteral("TANIMI"))}});
    }
    return rows;
}

QString ExciseAmountRefusal(const NewExciseAmount &entry)
{
    // Text that is not a number converts to 0, so it is refused like a missing choice.
    if (entry.fuelId.isNull() || entry.fuelId.toInt() <= 0)
        return QStringLiteral("Akaryakıt seçimi yapmalısınız !");
    if (!entry.date.isValid())
        return QStringLiteral("Tarih girmelisiniz !");
    // The optional is tested before it is dereferenced; AddExciseAmount relies on this when it
    // binds *entry.amount.
    if (!entry.amount || *entry.amount <= Decimal(0))
        return QStringLiteral("Vergi Tutarı girmelisiniz !");
    return {};
}

void AddExciseAmount(const NewExciseAmount &entry)
{
    const QString refusal = ExciseAmountRefusal(entry);
    if (!refusal.isEmpty())
        throw AppError(refusal);
    CheckPermission(kReferencePermission);
    // The tariff number is read from AKARYAKIT_TIPI inside the INSERT, so an id without a fuel row
    // inserts nothing rather than raising an SQL error. The row count is what reveals it.
    const int added = ExecSqlRowsAffected(
        QStringLiteral("INSERT INTO OTVFIYAT_YENI (GTIPNO, AKARYAKITID, ACIKLAMA, TARIH, BIRIM, "
                       "VERGITUTARI, YASALOTV) "
                       "SELECT t.GTIPNO, t.AKARYAKIT_ID, :PrmAciklama, :PrmTarih, 'Litre', "
                       ":PrmTutar, :PrmYasal FROM AKARYAKIT_TIPI t "
                       "WHERE t.AKARYAKIT_ID = :PrmAkaryakit"),
        {{QStringLiteral(":PrmAciklama"), entry.fuelText},
         {QStringLiteral(":PrmTarih"), entry.date.startOfDay()},
         {QStringLiteral(":PrmTutar"), QVariant::fromValue(*entry.amount)},
         {QStringLiteral(":PrmYasal"), entry.legal ? 1 : 0},
         {QStringLiteral(":PrmAkaryakit"), entry.fuelId.toInt()}});
    if (added != 1)
        throw AppError(QStringLiteral("Seçilen akaryakıt bulunamadı; ÖTV tutarı eklenmedi."));
}

QString ExciseDeleteRefusal(const QDate &date)
{
    return date.isValid() ? QString() : QStringLiteral("Silme işlemi için Tarih girmelisiniz !");
}

int DeleteExciseAmountsOn(const QDate &date)
{
    const QString refusal = ExciseDeleteRefusal(date);
    if (!refusal.isEmpty())
        throw AppError(refusal);
    CheckPermission(kReferencePermission);
    // The range runs from midnight of the day up to, but not including, the next midnight, so rows
    // stored with a time of day go too.
    return ExecSqlRowsAffected(
        QStringLiteral("DELETE FROM OTVFIYAT_YENI WHERE TARIH >= :PrmGun AND TARIH < :PrmErtesi"),
        {{QStringLiteral(":PrmGun"), date.startOfDay()},
         {QStringLiteral(":PrmErtesi"), date.addDays(1).startOfDay()}});
}
