/*
 * Holds the database side of storing a contract-file item: the defaults of a new row, the number
 * check, the holiday choice, the audit entry and the copy into the pool. For a save, beginSave
 * first decides whether it may go on and leaves the answer in the shared form state. store then
 * writes the row and all that hangs on it in one transaction, but does not look at that answer
 * itself. Failures travel as AppError, except in the audit, where they are swallowed.
 */
#include "ItemRecord.h"

#include "AppError.h"
#include "DbHelpers.h"
#include "ItemFormState.h"
#include "MemTable.h"
#include "Permissions.h"
#include "SqlDataSet.h"
#include "TransactionGuard.h"

namespace {

const QString kDosyaPozId = QStringLiteral("DOSYA_POZ_ID");

// LoadItemHolidays gives the memory table these columns, and SaveItemHolidays and the grid's model
// find them by the same names.
const QStringList &holidayColumns()
{
    static const QStringList columns = {QStringLiteral("ID"),          kDosyaPozId,
                                        QStringLiteral("TATIL_TIP_ID"), QStringLiteral("TATIL_TIPI"),
                                        QStringLiteral("SECILI"),       QStringLiteral("YARIM_GUN_SEC")};
    return columns;
}

QVariantMap dataValues(const SqlDataSet &item)
{
    QVariantMap values;
    const QStringList names = item.fieldNames();
    // Only the first dataFieldCount names are taken, so fields listed after them are not part of
    // the snapshot.
    for (int field = 0; field < item.dataFieldCount(); ++field)
        values.insert(names.at(field), item.value(names.at(field)));
    return values;
}

// A save that failed after the row was posted: the transaction took the row
// back, so the dataset is read again and the row is put back into the state
// the user left it in.
void restoreRow(SqlDataSet &item, const QVariantMap &values, bool ekleme)
{
    ReopenDataSet(item);
    if (ekleme)
        item.append();
    else if (item.locate(item.keyField(), values.value(item.keyField())))
        item.edit();
    else
        return;
    // This point is reached only with a row open for adding or editing. If an edited row can no
    // longer be found, the function has already returned and the dataset stays as it was reopened.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const int field = item.fieldIndex(it.key());
        // Only values that differ are written back, so fields that already match after the
        // reopening are not set again.
        if (!item.isReadOnlyField(field) && item.value(it.key()) != it.value())
            item.setValue(field, it.value());
    }
}

} // namespace

void ApplyNewItemDefaults(SqlDataSet &item, const ItemFileContext &file, bool ekSozlesmeKalemi)
{
    item.setValue(QStringLiteral("DOSYA_ID"), file.dosyaId);
    // The counter runs within the file, so the condition on DOSYA_ID must stay, or numbering would
    // follow the items of other files.
    item.setValue(QStringLiteral("SIRA_NO"),
                  NextId(QStringLiteral("DOSYA_POZ"), QStringLiteral("SIRA_NO"),
                         QStringLiteral("DOSYA_ID = :PrmDosyaID"),
                         {{QStringLiteral(":PrmDosyaID"), file.dosyaId}}));
    item.setValue(QStringLiteral("FAZLA_MESAI_VAR"), 0);
    item.setValue(QStringLiteral("TEMIN_TURU"), file.teminTuru);
    // A value of 0 or 1 leaves PUANTAJ_CETVEL_ID unset, so the user starts without a preset
    // timesheet.
    if (file.puantajCetvelTipi > 1)
        item.setValue(QStringLiteral("PUANTAJ_CETVEL_ID"), file.puantajCetvelTipi);
    item.setValue(QStringLiteral("DOSYA_IS_GRUP_ID"), -1);
    // An invalid date is stored as null. A valid one becomes midnight at the start of that day.
    item.setValue(QStringLiteral("BASLANGIC_TARIH"),
                  file.iseBaslama.isValid() ? QVariant(file.iseBaslama.startOfDay()) : QVariant());
    item.setValue(QStringLiteral("BITIS_TARIH"),
                  file.isBitis.isValid() ? QVariant(file.isBitis.startOfDay()) : QVariant());
    if (file.cokluKdv)
        item.setValue(QStringLiteral("KDV"), 20);
    // ApplyOriginalQuantity reads this flag later, so it has to be set before the original
    // quantity is derived.
    item.setValue(QStringLiteral("EK_POZ"), ekSozlesmeKalemi ? 1 : 0);
}

// Keeps the contract's own quantity apart from later additions. An ordinary item with MIKTAR 250
// gets ORJ_MIKTAR 250, while a supplementary one gets 0 whatever its quantity.
void ApplyOriginalQuantity(SqlDataSet &item)
{
    const bool ekPoz = item.asInt(QStringLiteral("EK_POZ")) != 0;
    item.setValue(QStringLiteral("ORJ_MIKTAR"),
                  ekPoz ? QVariant(0) : item.value(QStringLiteral("MIKTAR")));
}

// An empty number is never taken, so asking for a missing one is left to the required-field check.
// Only the number passed in is trimmed, not the stored ones.
bool ItemNumberTaken(int dosyaId, const QString &kodu)
{
    const QString number = kodu.trimmed();
    if (number.isEmpty())
        return false;
    return CountRecords(QStringLiteral("DOSYA_POZ WHERE DOSYA_ID = :PrmDosyaID AND POZ_ID IS NULL "
                                       "AND upper(KODU COLLATE \"tr-TR-x-icu\") = "
                                       "upper(CAST(:PrmKodu AS varchar) COLLATE \"tr-TR-x-icu\")"),
                        {{QStringLiteral(":PrmDosyaID"), dosyaId},
                         {QStringLiteral(":PrmKodu"), number}}) > 0;
}

bool ItemHasQuantities(int dosyaPozId)
{
    return CountRecords(QStringLiteral("HAKEDIS_METRAJ WHERE DOSYA_POZ_ID = :PrmDosyaPozID"),
                        {{QStringLiteral(":PrmDosyaPozID"), dosyaPozId}}) > 0;
}

QString ItemAuditText(bool ekleme, const QString &kodu, const QString &tanimi)
{
    return (ekleme ? QStringLiteral("Dosya Kalem Ekleme:") : QStringLiteral("Dosya Kalem Düzeltme:")) +
           kodu + QStringLiteral(" - ") + tanimi;
}

void WriteItemAuditRow(int operation, int dosyaPozId, const QString &text,
                       const ItemSave::Audit &audit)
{
    try {
        // In PostgreSQL a failed statement blocks the rest of its transaction, so catching the
        // error would not be enough inside store. The log row gets a guard of its own, which
        // confines the failure to it.
        TransactionGuard savepoint;
        AddLogTakip(operation, dosyaPozId, audit.dosyaNo, audit.formName,
                    QStringLiteral("DOSYA_POZ"), text);
        savepoint.commit();
    } catch (const AppError &) {
        // The audit trail never costs the user a stored item.
    }
}

void WriteItemAudit(bool ekleme, const SqlDataSet &item, const ItemSave::Audit &audit)
{
    // The entry carries the item's id, so a new item must have been posted before this is called.
    WriteItemAuditRow(ekleme ? LogAdd : LogEdit, item.asInt(kDosyaPozId),
                      ItemAuditText(ekleme, item.asString(QStringLiteral("KODU")),
                                    item.asString(QStringLiteral("TANIMI"))),
                      audit);
}

QString FileItemsQuery()
{
    return QStringLiteral("SELECT * FROM DOSYA_POZ WHERE DOSYA_ID = :PrmDosyaID ORDER BY KODU");
}

QString TevkifatQuery()
{
    // The subquery picks, for each TEVKIFAT_ID, the latest rate not after :pTarih. With rates from
    // January and March, a day in February gets January's. A kind whose rates all start later is
    // left out. ORAN is text for display, so 4 and 10 become "4/10".
    return QStringLiteral(
        "SELECT o.ID, o.TEVKIFAT_ID, o.TARIH, "
        "CAST(o.ORAN1 AS varchar) || '/' || CAST(o.ORAN2 AS varchar) AS ORAN, t.TANIM "
        "FROM TEVKIFAT_ORANLARI o JOIN TEVKIFAT_MAL_HIZMET_TANIMLARI t ON t.ID = o.TEVKIFAT_ID "
        "WHERE o.TARIH = (SELECT max(x.TARIH) FROM TEVKIFAT_ORANLARI x "
        "WHERE x.TEVKIFAT_ID = o.TEVKIFAT_ID AND x.TARIH <= :pTarih) "
        "ORDER BY o.TEVKIFAT_ID");
}

// Falls back to the start of work when there is no valid start of the payment period. That date
// may be invalid as well, so the result needs checking before use.
QDate TevkifatDate(const ItemFileContext &file)
{
    return file.hakedisBaslangic.isValid() ? file.hakedisBaslangic : file.iseBaslama;
}

// Reads the item's stored choice, or the default one if it has none. An empty keepKinds keeps
// every kind.
void LoadItemHolidays(MemTable &holidays, int dosyaPozId, const QList<int> &keepKinds)
{
    holidays.setColumns(holidayColumns());
    std::unique_ptr<SqlDataSet> rows;
    if (dosyaPozId > 0)
        rows = CreateParamQuery(
            QStringLiteral("SELECT s.ID, s.DOSYA_POZ_ID, s.TATIL_TIP_ID, t.TATIL_TIPI, s.SECILI, "
                           "s.YARIM_GUN_SEC FROM DOSYA_POZ_TATIL_SEC s "
                           "LEFT JOIN TATIL_TIP t ON t.TIP_ID = s.TATIL_TIP_ID "
                           "WHERE s.DOSYA_POZ_ID = :PrmDosyaPozID ORDER BY s.TATIL_TIP_ID"),
            {{QStringLiteral(":PrmDosyaPozID"), dosyaPozId}}, true);
    // Applies to a new item and to one stored without a choice. By default each holiday kind is
    // selected except Cumartesi, and no half day is set. This query supplies no ID, by which
    // SaveItemHolidays knows that the rows must be inserted.
    if (!rows || rows->isEmpty())
        rows = CreateParamQuery(
            QStringLiteral("SELECT TIP_ID AS TATIL_TIP_ID, TATIL_TIPI, "
                           "CASE WHEN TATIL_TIPI = 'Cumartesi' THEN 0 ELSE 1 END AS SECILI, "
                           "0 AS YARIM_GUN_SEC FROM TATIL_TIP ORDER BY TIP_ID"),
            {}, true);
    holidays.loadFrom(*rows);
    // Runs from the last row to the first, because removing a row moves up those behind it. The
    // rows go only from memory, so a later save leaves their stored counterparts untouched.
    for (int row = holidays.rowCount() - 1; row >= 0; --row)
        if (!keepKinds.isEmpty() &&
            !keepKinds.contains(holidays.value(row, QStringLiteral("TATIL_TIP_ID")).toInt()))
            holidays.removeRow(row);
}

void SaveItemHolidays(const MemTable &holidays, int dosyaPozId)
{
    for (int row = 0; row < holidays.rowCount(); ++row) {
        // A row with an ID is updated and one without is inserted. The table is const and does not
        // learn the new IDs, so it has to be loaded again before another save.
        const QVariant id = holidays.value(row, QStringLiteral("ID"));
        SqlParams params = {
            {QStringLiteral(":PrmSecili"), holidays.value(row, QStringLiteral("SECILI")).toInt()},
            {QStringLiteral(":PrmYarim"), holidays.value(row, QStringLiteral("YARIM_GUN_SEC")).toInt()}};
        if (!id.isNull()) {
            params.insert(QStringLiteral(":PrmID"), id);
            ExecSql(QStringLiteral("UPDATE DOSYA_POZ_TATIL_SEC SET SECILI = :PrmSecili, "
                                   "YARIM_GUN_SEC = :PrmYarim WHERE ID = :PrmID"),
                    params);
            continue;
        }
        params.insert(QStringLiteral(":PrmDosyaPozID"), dosyaPozId);
        params.insert(QStringLiteral(":PrmTip"), holidays.value(row, QStringLiteral("TATIL_TIP_ID")));
        ExecSql(QStringLiteral("INSERT INTO DOSYA_POZ_TATIL_SEC (DOSYA_POZ_ID, TATIL_TIP_ID, SECILI, "
                               "YARIM_GUN_SEC) VALUES (:PrmDosyaPozID, :PrmTip, :PrmSecili, :PrmYarim)"),
                params);
    }
}

QString PoolNumberTakenText(const QString &kodu)
{
    return QStringLiteral("Mal/Hizmet Kalem Havuzunda \"") + kodu +
           QStringLiteral("\" Nolu Kayıt Mevcuttur.") + QLatin1Char('\r') +
           QStringLiteral("Aynı Kalem No İle Kayıt Yapamazsınız!");
}

// Returns an empty string when the row was added, otherwise the warning to show. Database errors
// are not turned into text here.
QString AddItemToPool(const SqlDataSet &item, int teminTuru)
{
    const QString kodu = item.asString(QStringLiteral("KODU"));
    // The pool finds its rows by code: an item without a stock code goes in
    // under its own number.
    QString stokKodu = item.asString(QStringLiteral("STOKKODU")).trimmed();
    if (stokKodu.isEmpty())
        stokKodu = kodu.trimmed();
    // Compares with the same Turkish capitals as ItemNumberTaken, but over the whole pool and with
    // the code that is about to be stored.
    if (CountRecords(QStringLiteral("POZ WHERE upper(KODU COLLATE \"tr-TR-x-icu\") = "
                                    "upper(CAST(:PrmKodu AS varchar) COLLATE \"tr-TR-x-icu\")"),
                     {{QStringLiteral(":PrmKodu"), stokKodu}}) > 0)
        return PoolNumberTakenText(kodu);
    // Two similar values go in here and must not be swapped: TEMIN_TURU comes from the item, while
    // the teminTuru argument fills TEMIN_TIPI_ID. The VAT rate is rounded to a whole number, so
    // 17.5 is stored as 18.
    ExecSql(QStringLiteral("INSERT INTO POZ (TEMIN_TURU, TEMIN_TIPI_ID, PUANTAJ_CETVEL_ID, KODU, "
                           "TANIMI, BIRIM, AKARYAKIT_ID, KDV_ORANI) VALUES (:PrmTeminTuru, "
                           ":PrmTeminTipi, :PrmCetvel, :PrmKodu, :PrmTanimi, :PrmBirim, "
                           ":PrmAkaryakit, round(CAST(:PrmKdv AS numeric)))"),
            {{QStringLiteral(":PrmTeminTuru"), item.value(QStringLiteral("TEMIN_TURU"))},
             {QStringLiteral(":PrmTeminTipi"), teminTuru},
             {QStringLiteral(":PrmCetvel"), item.value(QStringLiteral("PUANTAJ_CETVEL_ID"))},
             {QStringLiteral(":PrmKodu"), stokKodu},
             {QStringLiteral(":PrmTanimi"), item.value(QStringLiteral("TANIMI"))},
             {QStringLiteral(":PrmBirim"), item.value(QStringLiteral("BIRIM"))},
             {QStringLiteral(":PrmAkaryakit"), item.value(QStringLiteral("AKARYAKIT_ID"))},
             {QStringLiteral(":PrmKdv"), item.value(QStringLiteral("KDV"))}});
    return {};
}

const QString &ItemSave::relatedRecordsQuestion()
{
    static const QString text =
        QStringLiteral("İlişkili Kayıtlar Bulunmaktadır ->(Yeşil Defter, Puantaj Cetvelleri vb..)\r"
                       "Kayıtları Tarayıp Düzenlemek İstiyor musunuz?");
    return text;
}

const QString &ItemSave::lastWarningQuestion()
{
    static const QString text = QStringLiteral(
        "SON UYARI !!! ->(Değişiklik Yapacağınız  Kayıt Yeşildefter,Puantaj Cetveli vb.. İlişkilidir.)\r"
        "Kayıtları Tarayıp Düzenlemek İstiyor musunuz?");
    return text;
}

QString ItemSave::failedText(const QString &error)
{
    return QStringLiteral("Poz Kaydı Yapılamadı..!\rHata Mesajı: ") + error;
}

void ItemSave::beginSave(ItemFormState &state, const SqlDataSet &item, const Ask &ask)
{
    // Permission is the starting point, and each early return below leaves it in place. It also
    // clears a refusal left over from an earlier save.
    state.kaydetIzni = true;
    // A silent re-save from the contract-file form asks nothing.
    if (!state.listOpen() || item.isEmpty())
        return;
    // Questions are asked only for a changed, existing item with quantities. The database lookup
    // comes last and is skipped when the flags have already decided.
    if (state.ekleModu || !state.degisti || !ItemHasQuantities(item.asInt(kDosyaPozId)))
        return;
    // The second question appears only after a yes to the first, and a no to either one stops the
    // save.
    state.kaydetIzni = ask(relatedRecordsQuestion()) && ask(lastWarningQuestion());
}

// Expects the item in its insert or edit state. A null holidays or an empty kindWrites skips that
// part, and kindWrites runs inside the transaction, so an AppError from it undoes the item too.
void ItemSave::store(SqlDataSet &item, const MemTable *holidays, bool ekleme, const Audit &audit,
                     const std::function<void(SqlDataSet &)> &kindWrites)
{
    // Taken before posting, because after a rollback the dataset no longer holds what the user
    // typed.
    const QVariantMap before = dataValues(item);
    try {
        TransactionGuard transaction;
        // The post comes first, since the audit entry and the holiday rows need the id of the
        // stored item.
        PostChecked(item);
        WriteItemAudit(ekleme, item, audit);
        if (holidays)
            SaveItemHolidays(*holidays, item.asInt(kDosyaPozId));
        if (kindWrites)
            kindWrites(item);
        transaction.commit();
    } catch (const AppError &) {
        // A dataset that is still editing was refused by the post itself and keeps the user's
        // entries. Otherwise the row was posted and then rolled back. The guard has already been
        // destroyed when this handler runs, so restoreRow reads the state after the rollback.
        if (!item.isEditing())
            restoreRow(item, before, ekleme);
        // The caller still has to learn of the failure; putting the row back only lets the user
        // try again.
        throw;
    }
}
