/*
 * Reads, checks, saves and deletes the attendance codes kept in MESAI_TUR. A code comes in through
 * fromRow or read together with its row version, is edited by the caller, and goes back through
 * save, which checks it and then inserts or updates. The version carried in the code lets an
 * update notice that someone else changed the row in between. Both save and remove work in a
 * transaction and reload the session's overtime codes once it is committed. Refusals reach the
 * caller as AppError with one of the texts below.
 */
#include "AttendanceCodes.h"

#include "AppError.h"
#include "DbHelpers.h"
#include "SessionSettings.h"
#include "SqlDataSet.h"
#include "SqlRunner.h"
#include "TransactionGuard.h"

#include <QSqlQuery>

#include <algorithm>

namespace AttendanceCodes {

const QString NoGroupText = QStringLiteral("Tanımsız");
// The LEFT JOIN keeps codes without a matching group, shown as "Tanımsız". SURUM is PostgreSQL's
// xmin, the transaction that wrote this row version, so it changes when another transaction
// updates the row. fromRow relies on these column names and aliases.
const QString ListSql = QStringLiteral(
    "SELECT T.KOD, T.ACIKLAMA, T.ETKI_SEKLI, T.YEMEK_ETKI_SEKLI, T.YOL_ETKI_SEKLI, "
    "T.FFKESINTI_ETKI_SEKLI, T.COLORID, T.MESAI_ID, T.MESAI_GRUP_ID, T.JEVID, T.SAHIBI, "
    "T.SILINMEZ, coalesce(G.ACIKLAMA, 'Tanımsız') AS MESAI_GRUP, T.xmin::text AS SURUM "
    "FROM MESAI_TUR T LEFT JOIN MESAI_GRUP G ON G.ID = T.MESAI_GRUP_ID");

const QString GroupMissingText = QStringLiteral("Mesai Grubunu Seçmelisiniz.");
const QString CodeMissingText = QStringLiteral("Mesai Kodunu Girmelisiniz.");
const QString DescriptionMissingText = QStringLiteral("Mesai Türünü Girmelisiniz.");
const QString MathCharacterText =
    QStringLiteral("Kod Oluştururken Matematiksel Karakterler Kullanmayınız ..!");
const QString SaveFailedText = QStringLiteral("Mesai Kodu Kaydı Sırasında Hata Oluştu..!");
const QString BuiltInDeleteText = QStringLiteral(
    "Bu kalem programın orjinal verisi olarak tanımlanmıştır.Silme işlemi yapamazsınız..");
const QString InUseDeleteText = QStringLiteral(
    "Bu mesai kodu puantaj cetvellerinde kullanılmaktadır. Silme işlemi yapamazsınız..");
const QString ChangedMeanwhileText =
    QStringLiteral("Bu mesai türü siz düzenlerken başka bir kullanıcı tarafından değiştirildi. "
                   "Listeyi yenileyip değişikliğinizi yeniden yapınız.");
const QString DeletedMeanwhileText =
    QStringLiteral("Bu mesai türü başka bir kullanıcı tarafından silinmiş.");

namespace {

const QString kId = QStringLiteral(":PrmMesaiID");

// Both bounds are included. Null is ruled out first because toInt would turn it into 0, which a
// range could contain.
bool jevidIn(const QVariant &jevid, int from, int to)
{
    if (jevid.isNull())
        return false;
    const int number = jevid.toInt();
    return number >= from && number <= to;
}

QVariant flag(bool on)
{
    return on ? 1 : 0;
}

// The parameters insert and update share; each adds its own on top. A missing group or colour
// stays null instead of becoming 0, and the SQL casts those two to integer so that a null still
// has a type.
SqlParams valuesOf(const AttendanceCode &code)
{
    return {{QStringLiteral(":PrmGrup"), code.grupId.isNull() ? QVariant() : code.grupId.toInt()},
            {QStringLiteral(":PrmKod"), code.kod},
            {QStringLiteral(":PrmAciklama"), code.aciklama},
            {QStringLiteral(":PrmEtki"), flag(code.calisilanGun)},
            {QStringLiteral(":PrmYemek"), flag(code.yemekDusulur)},
            {QStringLiteral(":PrmYol"), flag(code.yolDusulur)},
            {QStringLiteral(":PrmFF"), flag(code.ffKesinti)},
            {QStringLiteral(":PrmRenk"),
             code.colorId.isNull() ? QVariant() : QVariant(code.colorId.toInt())}};
}

// A new code takes no built-in number and no owner, whatever the copy says.
int insert(AttendanceCode &code)
{
    SqlParams params = valuesOf(code);
    params.insert(QStringLiteral(":PrmSilinmez"), code.silinmez);
    QSqlQuery query =
        runSql(QStringLiteral("INSERT INTO MESAI_TUR (MESAI_GRUP_ID, KOD, ACIKLAMA, ETKI_SEKLI, "
                              "YEMEK_ETKI_SEKLI, YOL_ETKI_SEKLI, FFKESINTI_ETKI_SEKLI, COLORID, "
                              "SILINMEZ) VALUES (CAST(:PrmGrup AS integer), :PrmKod, :PrmAciklama, "
                              ":PrmEtki, :PrmYemek, :PrmYol, :PrmFF, CAST(:PrmRenk AS integer), "
                              ":PrmSilinmez) RETURNING MESAI_ID, xmin::text"),
               params);
    // RETURNING hands back the new key and row version, so the same object can be updated later
    // without being read again.
    query.next();
    code.mesaiId = query.value(0).toInt();
    code.version = query.value(1).toString();
    return code.mesaiId.toInt();
}

// The locked flags of the built-in rows keep their stored values here too,
// whatever a screen let through.
int update(AttendanceCode &code)
{
    SqlParams params = valuesOf(code);
    params.insert(kId, code.mesaiId.toInt());
    params.insert(QStringLiteral(":PrmSurum"), code.version);
    // The WHERE matches the key and the version read earlier. If two users load the same version,
    // the first save changes xmin, and the second then matches no row instead of overwriting the
    // first. The CASE ranges must agree with effectsLocked and workedDayLocked.
    QSqlQuery query = runSql(
        QStringLiteral(
            "UPDATE MESAI_TUR SET MESAI_GRUP_ID = CAST(:PrmGrup AS integer), KOD = :PrmKod, "
            "ACIKLAMA = :PrmAciklama, "
            "ETKI_SEKLI = CASE WHEN JEVID IN (9, 10) OR JEVID BETWEEN 35 AND 38 "
            "  THEN ETKI_SEKLI ELSE :PrmEtki END, "
            "YEMEK_ETKI_SEKLI = CASE WHEN JEVID IN (9, 10) THEN YEMEK_ETKI_SEKLI ELSE :PrmYemek "
            "END, "
            "YOL_ETKI_SEKLI = CASE WHEN JEVID IN (9, 10) THEN YOL_ETKI_SEKLI ELSE :PrmYol END, "
            "FFKESINTI_ETKI_SEKLI = CASE WHEN JEVID IN (9, 10) OR JEVID BETWEEN 35 AND 38 "
            "  THEN FFKESINTI_ETKI_SEKLI ELSE :PrmFF END, "
            "COLORID = CAST(:PrmRenk AS integer) "
            "WHERE MESAI_ID = :PrmMesaiID AND xmin::text = :PrmSurum RETURNING xmin::text"),
        params);
    // No row back means either a newer version or a deleted row; the count tells which of the two
    // texts applies.
    if (!query.next()) {
        const bool exists = QueryScalar(QStringLiteral("SELECT count(*) FROM MESAI_TUR "
                                                       "WHERE MESAI_ID = :PrmMesaiID"),
                                        {{kId, code.mesaiId.toInt()}})
                                .toInt() > 0;
        throw AppError(exists ? ChangedMeanwhileText : DeletedMeanwhileText);
    }
    // Without the new version, a second save of the same object would be refused as changed by
    // another user.
    code.version = query.value(0).toString();
    return code.mesaiId.toInt();
}

} // namespace

AttendanceCode newCode()
{
    return AttendanceCode{};
}

// Returns the first refusal only, in the order group, code, description, along with the field it
// concerns. save calls it too, so a caller that skips it still cannot store an incomplete code.
std::optional<Refusal> check(const AttendanceCode &code)
{
    if (code.grupAciklama.trimmed().isEmpty() || code.grupId.isNull())
        return Refusal{Field::Group, GroupMissingText};
    if (code.kod.trimmed().isEmpty())
        return Refusal{Field::Code, CodeMissingText};
    if (code.aciklama.trimmed().isEmpty())
        return Refusal{Field::Description, DescriptionMissingText};
    // Only a changed code is tested: a stored "A+" can still get a new description, but changing
    // it to "B+" is refused.
    if (code.kod != code.kodAsRead && hasMathCharacter(code.kod))
        return Refusal{Field::Code, MathCharacterText};
    return std::nullopt;
}

bool isMathCharacter(QChar ch)
{
    return ch == QLatin1Char('+') || ch == QLatin1Char('-') || ch == QLatin1Char('/') ||
           ch == QLatin1Char('*');
}

bool hasMathCharacter(const QString &text)
{
    return std::any_of(text.begin(), text.end(), isMathCharacter);
}

// For numbers 9 and 10, update keeps all four effect flags as stored.
bool effectsLocked(const QVariant &jevid)
{
    return jevidIn(jevid, 9, 10);
}

// For numbers 35 to 38, update keeps ETKI_SEKLI and FFKESINTI_ETKI_SEKLI, while the meal and road
// flags can still change.
bool workedDayLocked(const QVariant &jevid)
{
    return jevidIn(jevid, 35, 38);
}

// Owner 0 marks a built-in row. A null owner must be tested apart, since toInt would also give 0
// for it.
bool isBuiltIn(const AttendanceCode &code)
{
    return !code.sahibi.isNull() && code.sahibi.toInt() == 0;
}

AttendanceCode fromRow(const SqlDataSet &rows)
{
    AttendanceCode code;
    code.mesaiId = rows.value(QStringLiteral("MESAI_ID"));
    code.version = rows.asString(QStringLiteral("SURUM"));
    code.grupId = rows.value(QStringLiteral("MESAI_GRUP_ID"));
    // The list shows "Tanımsız" for a null group; blanking it here keeps that text from passing as
    // a chosen group's name.
    code.grupAciklama =
        code.grupId.isNull() ? QString() : rows.asString(QStringLiteral("MESAI_GRUP"));
    code.kod = rows.asString(QStringLiteral("KOD"));
    // Keeps the code as stored, so check can tell whether it was edited.
    code.kodAsRead = code.kod;
    code.aciklama = rows.asString(QStringLiteral("ACIKLAMA"));
    code.calisilanGun = rows.asBool(QStringLiteral("ETKI_SEKLI"));
    code.yemekDusulur = rows.asBool(QStringLiteral("YEMEK_ETKI_SEKLI"));
    code.yolDusulur = rows.asBool(QStringLiteral("YOL_ETKI_SEKLI"));
    code.ffKesinti = rows.asBool(QStringLiteral("FFKESINTI_ETKI_SEKLI"));
    code.colorId = rows.value(QStringLiteral("COLORID"));
    code.jevid = rows.value(QStringLiteral("JEVID"));
    code.sahibi = rows.value(QStringLiteral("SAHIBI"));
    code.silinmez = rows.asInt(QStringLiteral("SILINMEZ"));
    return code;
}

AttendanceCode read(int mesaiId)
{
    // ListSql is wrapped as a subquery so the filter can be added without touching its text, and a
    // single code has the same columns as the list.
    const auto rows =
        CreateParamQuery(QStringLiteral("SELECT * FROM (") + ListSql +
                             QStringLiteral(") AS KOD_SATIRI WHERE MESAI_ID = :PrmMesaiID"),
                         {{kId, mesaiId}}, true);
    if (rows->isEmpty())
        throw AppError(DeletedMeanwhileText);
    return fromRow(*rows);
}

QList<AttendanceGroup> groups()
{
    const auto rows = CreateParamQuery(
        QStringLiteral("SELECT JEVID, ACIKLAMA FROM MESAI_GRUP ORDER BY JEVID"), {}, true);
    QList<AttendanceGroup> list;
    for (int row = 0; row < rows->recordCount(); ++row) {
        rows->moveTo(row);
        list.append(
            {rows->asInt(QStringLiteral("JEVID")), rows->asString(QStringLiteral("ACIKLAMA"))});
    }
    return list;
}

// Works on a copy, so when the check, the SQL or the commit throws, the caller's code keeps its
// old key and version and can be corrected and saved again.
int save(AttendanceCode &code)
{
    if (const auto refusal = check(code))
        throw AppError(refusal->text);
    AttendanceCode saved = code;
    TransactionGuard tx;
    const int id = saved.isNew() ? insert(saved) : update(saved);
    tx.commit();
    // The stored text becomes the new baseline for the next check.
    saved.kodAsRead = saved.kod;
    code = saved;
    // Runs after the commit, so the session's codes are reloaded from stored data; if it throws,
    // the row is already saved.
    LoadOvertimeCodes();
    return id;
}

// An empty string means the code may be deleted. The built-in test comes first and needs no query;
// a new code has no key to look up, so the usage function is not asked.
QString deleteRefusal(const AttendanceCode &code)
{
    if (isBuiltIn(code))
        return BuiltInDeleteText;
    if (!code.isNew() && QueryScalar(QStringLiteral("SELECT FN_MESAI_KODU_KULLANIMDA(:PrmMesaiID)"),
                                     {{kId, code.mesaiId.toInt()}})
                             .toBool())
        return InUseDeleteText;
    return {};
}

void remove(const AttendanceCode &code)
{
    if (code.isNew())
        return;
    TransactionGuard tx;
    // Read again under a row lock: what decides is the row as it stands.
    ExecSql(QStringLiteral("SELECT 1 FROM MESAI_TUR WHERE MESAI_ID = :PrmMesaiID FOR UPDATE"),
            {{kId, code.mesaiId.toInt()}});
    // The lock holds until the transaction ends, so the row cannot change between this check and
    // the delete. If the row is already gone, nothing is locked and read throws
    // DeletedMeanwhileText.
    const QString refusal = deleteRefusal(read(code.mesaiId.toInt()));
    if (!refusal.isEmpty())
        throw AppError(refusal);
    ExecSql(QStringLiteral("DELETE FROM MESAI_TUR WHERE MESAI_ID = :PrmMesaiID"),
            {{kId, code.mesaiId.toInt()}});
    tx.commit();
    LoadOvertimeCodes();
}

} // namespace AttendanceCodes
