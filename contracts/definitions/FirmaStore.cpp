/*
 * Reads, checks, saves, deletes, finds and imports firms of the table FIRMA, together with their
 * exemption rows in FIRMA_SGK_MUAFIYETI. ReadFirm fills a record with both, CheckFirm judges it,
 * and SaveFirm writes it in one transaction, inserting when firmaId is 0 and otherwise updating
 * under a row version check. Saving an existing firm also renews the copies of its details in
 * DOSYA and, for the firm of the active file, a session value. ImportFirms does not use that path:
 * it writes the columns directly, with a transaction for each sheet row.
 */
#include "FirmaStore.h"

#include "DbHelpers.h"
#include "RowVersion.h"
#include "Session.h"
#include "SpreadsheetSheet.h"
#include "SqlDataSet.h"
#include "TransactionGuard.h"
#include "TurkishText.h"

int gSecilenFirmaID = 0;

namespace {

// Codes are unique without regard to letter case, as the table's index holds
// them.
const QString kSameCode = QStringLiteral(
    "upper(KOD COLLATE \"tr-TR-x-icu\") = upper(:PrmKod COLLATE \"tr-TR-x-icu\")");

} // namespace

// SaveFirm builds its column list, parameters and assignments from these names, and ReadFirm its
// map keys. A new text column therefore needs only an entry here, spelled exactly as in FIRMA.
const QStringList &FirmTextFields()
{
    static const QStringList fields = {
        QStringLiteral("KOD"),          QStringLiteral("AD"),
        QStringLiteral("YETKILI"),      QStringLiteral("TEL1"),
        QStringLiteral("TEL2"),         QStringLiteral("FAX"),
        QStringLiteral("GSM"),          QStringLiteral("MAIL"),
        QStringLiteral("WEB_ADRESI"),   QStringLiteral("SEMT"),
        QStringLiteral("POSTA_KODU"),   QStringLiteral("ADRES"),
        QStringLiteral("SIGORTA_SICIL_NO"), QStringLiteral("TICARET_ESNAF_ODASI"),
        QStringLiteral("TICARET_ESNAF_SICIL_NO"), QStringLiteral("VERGI_DAIRESI"),
        QStringLiteral("VERGI_NO"),     QStringLiteral("TC_KIMLIK_NO"),
        QStringLiteral("BANKA_ADI"),    QStringLiteral("SUBE_ADI"),
        QStringLiteral("HESAP_NO"),     QStringLiteral("ACIKLAMA")};
    return fields;
}

FirmRecord ReadFirm(int firmaId)
{
    FirmRecord record;
    const auto query =
        CreateParamQuery(QStringLiteral("SELECT *, xmin::text AS VELDAN_ROW_VERSION FROM FIRMA "
                                        "WHERE FIRMAID = :PrmFirmaID"),
                         {{QStringLiteral(":PrmFirmaID"), firmaId}}, true);
    // An unknown id returns a record with firmaId 0, which CheckFirm and SaveFirm treat as a new
    // firm.
    if (query->isEmpty())
        return record;
    record.firmaId = firmaId;
    record.rowVersion = query->value(QStringLiteral("VELDAN_ROW_VERSION")).toString();
    record.turu = query->value(QStringLiteral("TURU")).toInt();
    // NULL becomes 0 in these three ids, and IdOrNull turns 0 back into NULL on saving.
    record.sehirId = query->value(QStringLiteral("SEHIRID")).toInt();
    record.ilceId = query->value(QStringLiteral("ILCEID")).toInt();
    record.besId = query->value(QStringLiteral("BES_ID")).toInt();
    for (const QString &field : FirmTextFields())
        record.texts.insert(field, query->value(field).toString());
    const auto rows = CreateParamQuery(
        QStringLiteral("SELECT * FROM FIRMA_SGK_MUAFIYETI WHERE FIRMAID = :PrmFirmaID "
                       "ORDER BY SIRA_NO, ID"),
        {{QStringLiteral(":PrmFirmaID"), firmaId}}, true);
    for (int row = 0; row < rows->recordCount(); ++row) {
        rows->moveTo(row);
        // The row's ID is kept because SaveExemptions decides by it whether to update, insert or
        // delete.
        record.exemptions.append({rows->asInt(QStringLiteral("ID")),
                                  rows->asInt(QStringLiteral("SIRA_NO")),
                                  rows->value(QStringLiteral("BAS_TARIH")).toDate(),
                                  rows->value(QStringLiteral("BIT_TARIH")).toDate(),
                                  rows->asDecimal(QStringLiteral("HAZINE_INDIRIM_ORANI"))});
    }
    return record;
}

FirmProblem CheckFirm(const FirmRecord &record)
{
    const QString code = record.text(QStringLiteral("KOD")).trimmed();
    if (code.isEmpty())
        return {QStringLiteral("Lütfen Firma Kodu Bilgisini Giriniz..!"), true};
    if (record.text(QStringLiteral("AD")).trimmed().isEmpty())
        return {QStringLiteral("Lütfen Firma Adı Bilgisini Giriniz..!"), false};
    // Asked only for a new firm: the count does not leave out the record's own row, so an existing
    // firm would clash with itself.
    if (record.firmaId == 0
        && CountRecords(QStringLiteral("FIRMA WHERE ") + kSameCode, {{QStringLiteral(":PrmKod"), code}})
               > 0)
        return {QStringLiteral(
                    "Aynı Firma Koduna Ait Kayıt Mevcuttur! Lütfen Yeni Bir Firma Kodu Giriniz."),
                true};
    return {};
}

namespace {

QVariant TextOrNull(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// Zero and negative ids mean that nothing is chosen and are stored as NULL.
QVariant IdOrNull(int id)
{
    return id > 0 ? QVariant(id) : QVariant();
}

QVariant DateOrNull(const QDate &date)
{
    return date.isValid() ? QVariant(date) : QVariant();
}

// Makes the stored exemptions equal to the list. With rows 4, 5 and 6 stored and a list of 4, 6
// and one row with id 0, kept is "4,6": row 5 is deleted, 4 and 6 are updated, and the last is
// inserted. It opens no transaction of its own and relies on the one in SaveFirm.
void SaveExemptions(int firmaId, const QList<FirmExemption> &exemptions)
{
    QStringList kept;
    for (const FirmExemption &row : exemptions)
        if (row.id > 0)
            kept.append(QString::number(row.id));
    ExecSql(QStringLiteral("DELETE FROM FIRMA_SGK_MUAFIYETI WHERE FIRMAID = :PrmFirmaID "
                           "AND NOT (ID = ANY (string_to_array(:PrmKept, ',')::int[]))"),
            {{QStringLiteral(":PrmFirmaID"), firmaId},
             {QStringLiteral(":PrmKept"), kept.join(QLatin1Char(','))}});
    for (const FirmExemption &row : exemptions) {
        SqlParams params{{QStringLiteral(":PrmFirmaID"), firmaId},
                               {QStringLiteral(":PrmSiraNo"), row.siraNo},
                               {QStringLiteral(":PrmBas"), DateOrNull(row.basTarih)},
                               {QStringLiteral(":PrmBit"), DateOrNull(row.bitTarih)},
                               {QStringLiteral(":PrmOran"), QVariant::fromValue(row.hazineIndirimOrani)}};
        if (row.id > 0) {
            params.insert(QStringLiteral(":PrmID"), row.id);
            // The casts tell the server the type even when the bound date is NULL. Testing FIRMAID
            // as well keeps an id of another firm from being changed.
            ExecSql(QStringLiteral("UPDATE FIRMA_SGK_MUAFIYETI SET SIRA_NO = :PrmSiraNo, "
                                   "BAS_TARIH = :PrmBas::date, BIT_TARIH = :PrmBit::date, "
                                   "HAZINE_INDIRIM_ORANI = :PrmOran::numeric "
                                   "WHERE ID = :PrmID AND FIRMAID = :PrmFirmaID"),
                    params);
        } else {
            ExecSql(QStringLiteral("INSERT INTO FIRMA_SGK_MUAFIYETI (FIRMAID, SIRA_NO, BAS_TARIH, "
                                   "BIT_TARIH, HAZINE_INDIRIM_ORANI) VALUES (:PrmFirmaID, "
                                   ":PrmSiraNo, :PrmBas::date, :PrmBit::date, :PrmOran::numeric)"),
                    params);
        }
    }
}

} // namespace

int SaveFirm(const FirmRecord &record)
{
    SqlParams params{{QStringLiteral(":TURU"), record.turu},
                     {QStringLiteral(":SEHIRID"), IdOrNull(record.sehirId)},
                     {QStringLiteral(":ILCEID"), IdOrNull(record.ilceId)},
                     {QStringLiteral(":BES_ID"), IdOrNull(record.besId)}};
    QStringList assignments;
    // Builds ":KOD" style parameters for both branches, and "KOD = :KOD" assignments that only the
    // update uses.
    for (const QString &field : FirmTextFields()) {
        params.insert(QLatin1Char(':') + field, TextOrNull(record.text(field)));
        assignments.append(field + QStringLiteral(" = :") + field);
    }
    // An exception in any statement below skips the commit, so the firm, its copies in DOSYA and
    // its exemptions are stored together or not at all.
    TransactionGuard tx;
    int firmaId = record.firmaId;
    if (firmaId == 0) {
        // The joined names must stand in the same order as the joined parameters; both come from
        // FirmTextFields, with the four id and type columns in front.
        firmaId = QueryScalar(QStringLiteral("INSERT INTO FIRMA (TURU, SEHIRID, ILCEID, BES_ID, ")
                                  + FirmTextFields().join(u", ")
                                  + QStringLiteral(") VALUES (:TURU, :SEHIRID::int, :ILCEID::int, "
                                                   ":BES_ID::smallint, :")
                                  + FirmTextFields().join(QStringLiteral(", :"))
                                  + QStringLiteral(") RETURNING FIRMAID"),
                              params)
                      .toInt();
    } else {
        params.insert(QStringLiteral(":PrmFirmaID"), firmaId);
        params.insert(kRowVersionParam, RowVersionsParam({record.rowVersion}));
        // The version condition makes the update match no row if the firm was changed or deleted
        // since ReadFirm. The check comes before the writes to DOSYA and the exemptions, so a
        // conflict stops those too.
        CheckVersionedWrite(
            ExecSqlRowsAffected(QStringLiteral("UPDATE FIRMA SET TURU = :TURU, SEHIRID = "
                                               ":SEHIRID::int, ILCEID = :ILCEID::int, BES_ID = "
                                               ":BES_ID::smallint, ") +
                                    assignments.join(u", ") +
                                    QStringLiteral(" WHERE FIRMAID = :PrmFirmaID AND ") +
                                    kRowVersionCondition,
                                params),
            QStringLiteral("FIRMA"), QStringLiteral("FIRMAID"), firmaId);
        // DOSYA holds its own copies of the firm's name, authorised person and insurance number,
        // and this overwrites them in each file of the firm. A firm just inserted needs no such
        // step, as no file can refer to its new id yet.
        ExecSql(QStringLiteral("UPDATE DOSYA SET YUKLENICI_UNVANI = :PrmAd, "
                               "YUKLENICI_YETKILI = :PrmYetkili, SIGORTA_SICIL_NO = :PrmSicil "
                               "WHERE FIRMAID = :PrmFirmaID"),
                {{QStringLiteral(":PrmAd"), TextOrNull(record.text(QStringLiteral("AD")))},
                 {QStringLiteral(":PrmYetkili"), TextOrNull(record.text(QStringLiteral("YETKILI")))},
                 {QStringLiteral(":PrmSicil"),
                  TextOrNull(record.text(QStringLiteral("SIGORTA_SICIL_NO")))},
                 {QStringLiteral(":PrmFirmaID"), firmaId}});
    }
    // Needs the final id, so it comes after the insert but still before the commit.
    SaveExemptions(firmaId, record.exemptions);
    tx.commit();
    // Done after the commit, so the session value follows only what was really stored. The LEFT
    // JOIN still returns a row when the firm has no plan; its date is then NULL and the session
    // value becomes invalid.
    if (record.firmaId != 0 && firmaId == gDosyaFirmaID)
        gFirmaBesBaslamaTarihi =
            QueryScalar(QStringLiteral("SELECT b.BASLAMA_TARIHI FROM FIRMA f LEFT JOIN BES b "
                                       "ON b.ID = f.BES_ID WHERE f.FIRMAID = :PrmFirmaID"),
                        {{QStringLiteral(":PrmFirmaID"), firmaId}})
                .toDateTime();
    return firmaId;
}

int FirmFileCount(int firmaId)
{
    return CountRecords(QStringLiteral("DOSYA WHERE FIRMAID = :PrmFirmaID"),
                        {{QStringLiteral(":PrmFirmaID"), firmaId}});
}

// Does not look for files itself; FirmFileCount tells beforehand how many DOSYA rows refer to the
// firm.
void DeleteFirm(int firmaId)
{
    ExecSql(QStringLiteral("DELETE FROM FIRMA WHERE FIRMAID = :PrmFirmaID"),
            {{QStringLiteral(":PrmFirmaID"), firmaId}});
}

// Returns the first row, in dataset order, whose name begins with the text, and tries focusedField
// only when no name does. With "ab" and KOD focused, a firm named "Abc Yapı" wins over an earlier
// row whose code is "AB1". The result is -1 when nothing matches.
int FindFirmRow(const SqlDataSet &firms, const QString &text, const QString &focusedField)
{
    const QString wanted = TrUpperCase(text.trimmed());
    // An empty text is a prefix of any value and would otherwise match the first row.
    if (wanted.isEmpty())
        return -1;
    const auto firstMatch = [&](const QString &field) {
        const int column = firms.fieldIndex(field);
        for (int row = 0; row < firms.recordCount(); ++row)
            if (TrUpperCase(firms.valueAt(row, column).toString()).startsWith(wanted))
                return row;
        return -1;
    };
    const int byName = firstMatch(QStringLiteral("AD"));
    if (byName >= 0 || focusedField.isEmpty())
        return byName;
    return firstMatch(focusedField);
}

// Takes the code from column 1 and the name, address and authorised person from columns 2 to 4,
// beginning at row 2. A known code updates that firm and an unknown one creates it. The result
// counts the rows handled, not the firms created: a code that appears twice counts twice, the
// second row updating the firm of the first.
int ImportFirms(const SpreadsheetSheet &sheet)
{
    static const QStringList columns = {QStringLiteral("AD"), QStringLiteral("ADRES"),
                                        QStringLiteral("YETKILI")};
    int written = 0;
    for (int row = 2; row <= sheet.usedRange().last.row; ++row) {
        const QString code = sheet.text(row, 1).trimmed();
        if (code.isEmpty())
            continue;
        // One transaction per row: an exception at row 5 leaves rows 2 to 4 stored.
        TransactionGuard tx;
        QVariant firmaId = QueryScalar(QStringLiteral("SELECT FIRMAID FROM FIRMA WHERE ") + kSameCode,
                                       {{QStringLiteral(":PrmKod"), code}});
        if (firmaId.isNull())
            firmaId = QueryScalar(
                QStringLiteral("INSERT INTO FIRMA (KOD) VALUES (:PrmKod) RETURNING FIRMAID"),
                {{QStringLiteral(":PrmKod"), code}});
        for (int i = 0; i < columns.size(); ++i) {
            // i + 2 skips the code column, so i = 0 reads column 2 into AD. An empty cell leaves
            // the stored value as it is instead of clearing it.
            const QString value = sheet.text(row, i + 2).trimmed();
            if (value.isEmpty())
                continue;
            // A column name cannot be a bound parameter, so it is joined into the SQL from the
            // fixed list above; the cell's text is bound.
            ExecSql(QStringLiteral("UPDATE FIRMA SET ") + columns[i]
                        + QStringLiteral(" = :PrmValue WHERE FIRMAID = :PrmFirmaID"),
                    {{QStringLiteral(":PrmValue"), value}, {QStringLiteral(":PrmFirmaID"), firmaId}});
        }
        tx.commit();
        ++written;
    }
    return written;
}
