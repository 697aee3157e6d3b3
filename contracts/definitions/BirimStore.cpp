/*
 * Reads, checks, saves and deletes rows of BIRIM, along with the BIRIM_KASE rows that belong to
 * them. A record goes from ReadUnit through CheckUnit to SaveUnit and carries the row version by
 * which the update notices a concurrent change. Child rows entered before a new unit has an id are
 * stored under a temporary owner; PendingRowTracker notes their ids, then SaveUnit moves them to
 * the unit or DeletePendingRows removes them. SaveUnit and DeleteUnit run neither CheckUnit nor
 * the refusal functions, so the caller has to ask those first.
 */
#include "BirimStore.h"

#include "DbHelpers.h"
#include "DmDosya.h"
#include "RowVersion.h"
#include "Session.h"
#include "SqlDataSet.h"
#include "TransactionGuard.h"

#include <memory>

namespace {

// Codes compare without letter case the Turkish way, as they did under the
// case-insensitive collation the units came from.
const QString kSameCode =
    QStringLiteral("upper(KOD COLLATE \"tr-TR-x-icu\") = upper(:PrmKod COLLATE \"tr-TR-x-icu\")");

QVariant TextOrNull(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// Packs the ids into one text parameter that kPendingRows splits again. The ids 4 and 9 may come
// out as "4,9" or "9,4", since a QSet has no fixed order; ANY gives the same answer for both.
QString PendingIds(const QSet<int> &ids)
{
    QStringList list;
    for (const int id : ids)
        list.append(QString::number(id));
    return list.join(QLatin1Char(','));
}

// The id list limits a statement to one form's rows, and the owner test leaves out a listed row
// that already belongs to a real unit.
const QString kPendingRows =
    QStringLiteral("BIRIM_ID = :PrmPending AND ID = ANY (string_to_array(:PrmIds, ',')::int[])");

// The one rule behind both refusals: with gYetkiTipi 1 each unit passes, otherwise only the one
// equal to gBirimID.
bool MayTouch(int birimId)
{
    return gYetkiTipi == 1 || birimId == gBirimID;
}

} // namespace

// Each name is at once a map key, a column name and a parameter name, so an entry added here is
// read, inserted and updated without further change. The names go into the SQL text as they are
// and must be columns of BIRIM.
const QStringList &UnitTextFields()
{
    static const QStringList fields = {QStringLiteral("KOD"),     QStringLiteral("BIRIM"),
                                       QStringLiteral("YETKILI"), QStringLiteral("TELEFON"),
                                       QStringLiteral("FAKS"),    QStringLiteral("MAIL"),
                                       QStringLiteral("ADRES")};
    return fields;
}

UnitRecord ReadUnit(int birimId)
{
    UnitRecord record;
    // xmin is PostgreSQL's system column for the transaction that wrote the row version. It
    // differs after another transaction's update, which is what SaveUnit relies on.
    const auto query =
        CreateParamQuery(QStringLiteral("SELECT *, xmin::text AS VELDAN_ROW_VERSION FROM BIRIM "
                                        "WHERE BIRIM_ID = :PrmBirimID"),
                         {{QStringLiteral(":PrmBirimID"), birimId}}, true);
    // A missing row gives a record with birimId 0, which SaveUnit would take for a new unit.
    if (query->isEmpty())
        return record;
    record.birimId = birimId;
    record.rowVersion = query->value(QStringLiteral("VELDAN_ROW_VERSION")).toString();
    for (const QString &field : UnitTextFields())
        record.texts.insert(field, query->value(field).toString());
    record.antet = query->value(QStringLiteral("ANTET"));
    return record;
}

UnitProblem CheckUnit(const UnitRecord &record)
{
    const QString code = record.text(QStringLiteral("KOD")).trimmed();
    if (code.isEmpty())
        return {QStringLiteral("Birim Kodunu Girmelisiniz!"), true};
    if (record.text(QStringLiteral("BIRIM")).trimmed().isEmpty())
        return {QStringLiteral("Birim Adını Girmelisiniz!"), false};
    // Leaving out the record's own id lets a unit keep its code: unit 7 with "a1" clashes with
    // unit 9 holding "A1", but not with itself.
    if (CountRecords(QStringLiteral("BIRIM WHERE ") + kSameCode +
                         QStringLiteral(" AND BIRIM_ID <> :PrmBirimID"),
                     {{QStringLiteral(":PrmKod"), code},
                      {QStringLiteral(":PrmBirimID"), record.birimId}}) > 0)
        return {code + QStringLiteral(" Birim Kodu ile bir kayıt mevcuttur.\r"
                                      "Lütfen Yeni Bir Kod Giriniz..!"),
                true};
    return {};
}

int PendingUnitOwner()
{
    // User 12 gets owner -12, so users do not share pending rows and the value stays apart from
    // positive unit ids.
    return -gUserID;
}

int SaveUnit(const UnitRecord &record, const QSet<int> &pendingRows)
{
    SqlParams params{{QStringLiteral(":ANTET"), record.antet.isNull()
                                                    ? QVariant(QMetaType(QMetaType::QString))
                                                    : record.antet}};
    QStringList assignments;
    for (const QString &field : UnitTextFields()) {
        // The code is stored trimmed because CheckUnit compared it trimmed; the other texts keep
        // their blanks.
        const QString text = record.text(field);
        params.insert(QLatin1Char(':') + field,
                      TextOrNull(field == u"KOD" ? text.trimmed() : text));
        assignments.append(field + QStringLiteral(" = :") + field);
    }
    TransactionGuard tx;
    int birimId = record.birimId;
    if (birimId == 0) {
        // The leading colon and the ", :" separator turn the field names into ":KOD, :BIRIM, ..."
        // in the same order as the column list.
        birimId =
            QueryScalar(QStringLiteral("INSERT INTO BIRIM (ANTET, ") +
                            UnitTextFields().join(u", ") + QStringLiteral(") VALUES (:ANTET, :") +
                            UnitTextFields().join(QStringLiteral(", :")) +
                            QStringLiteral(") RETURNING BIRIM_ID"),
                        params)
                .toInt();
    } else {
        params.insert(QStringLiteral(":PrmBirimID"), birimId);
        params.insert(kRowVersionParam, RowVersionsParam({record.rowVersion}));
        // If the stored version has moved on, the condition matches no row; the affected-row count
        // is how the conflict is noticed.
        CheckVersionedWrite(
            ExecSqlRowsAffected(
                QStringLiteral("UPDATE BIRIM SET ANTET = :ANTET, ") + assignments.join(u", ") +
                    QStringLiteral(" WHERE BIRIM_ID = :PrmBirimID AND ") + kRowVersionCondition,
                params),
            QStringLiteral("BIRIM"), QStringLiteral("BIRIM_ID"), birimId);
    }
    // Has to follow the insert, which is what supplies the id of a new unit.
    if (!pendingRows.isEmpty())
        ExecSql(QStringLiteral("UPDATE BIRIM_KASE SET BIRIM_ID = :PrmBirimID WHERE ") +
                    kPendingRows,
                {{QStringLiteral(":PrmBirimID"), birimId},
                 {QStringLiteral(":PrmPending"), PendingUnitOwner()},
                 {QStringLiteral(":PrmIds"), PendingIds(pendingRows)}});
    tx.commit();
    return birimId;
}

void DeletePendingRows(const QSet<int> &pendingRows)
{
    if (pendingRows.isEmpty())
        return;
    ExecSql(QStringLiteral("DELETE FROM BIRIM_KASE WHERE ") + kPendingRows,
            {{QStringLiteral(":PrmPending"), PendingUnitOwner()},
             {QStringLiteral(":PrmIds"), PendingIds(pendingRows)}});
}

QString UnitEditRefusal(int birimId)
{
    return MayTouch(birimId)
               ? QString()
               : QStringLiteral(" Biriminiz Dışında Bir Birim Üzerinde Değişiklik Yapamazsınız..!");
}

QString UnitDeleteRefusal(int birimId)
{
    return MayTouch(birimId) ? QString()
                             : QStringLiteral(" Biriminiz Dışında Bir Birimi Silemezsiniz..!");
}

bool IsBuiltInUnit(const QVariant &sahibi)
{
    // toInt() gives 0 for NULL too, so NULL has to be ruled out first.
    return !sahibi.isNull() && sahibi.toInt() == 0;
}

void DeleteUnit(int birimId)
{
    ExecSql(QStringLiteral("DELETE FROM BIRIM WHERE BIRIM_ID = :PrmBirimID"),
            {{QStringLiteral(":PrmBirimID"), birimId}});
}

void RefreshUnitLookup()
{
    TdmDosya *dm = TdmDosya::instance();
    if (dm && dm->QBirim->isActive())
        dm->QBirim->refresh();
}

QByteArray EmptyReportTemplate()
{
    return QueryScalar(QStringLiteral("SELECT RAPOR FROM RAPOR WHERE TEMIN_TURU = -1 "
                                      "ORDER BY ID LIMIT 1"))
        .toByteArray();
}

void PendingRowTracker::watch(SqlDataSet &list)
{
    // A posted insert changes the state back to browse and then reports its
    // row, read back with the key the server gave it.
    struct Watch
    {
        bool inserting = false;
        bool justPosted = false;
    };
    // The three handlers share this state, one per watched list, and it lives as long as their
    // connections do.
    auto watch = std::make_shared<Watch>();
    connect(&list, &SqlDataSet::stateChanged, this, [watch, &list] {
        const bool browsing = list.state() == SqlDataSet::State::Browse;
        // Must be worked out before inserting is overwritten, as it needs the previous state.
        // Insert sets inserting; Browse then raises justPosted; the next state change lowers it
        // again if no row was reported.
        watch->justPosted = browsing && watch->inserting;
        watch->inserting = list.state() == SqlDataSet::State::Insert;
    });
    connect(&list, &SqlDataSet::reset, this, [watch] { *watch = Watch(); });
    connect(&list, &SqlDataSet::rowChanged, this, [this, watch, &list](int row) {
        if (!watch->justPosted)
            return;
        // Used up by one report, so later changes to other rows are not taken for inserts.
        watch->justPosted = false;
        // Rows inserted for a unit that already exists carry its own id and need no hand-over.
        if (list.valueAt(row, list.fieldIndex(QStringLiteral("BIRIM_ID"))).toInt() !=
            PendingUnitOwner())
            return;
        const QVariant id = list.valueAt(row, list.fieldIndex(QStringLiteral("ID")));
        if (!id.isNull())
            ids_.insert(id.toInt());
    });
}
