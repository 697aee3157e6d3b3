/*
 * Looks up, checks and stores one row of KURUMPERS. A caller reads a record by name with
 * FindStaff, has CheckStaff name a missing required field, and passes the record to SaveStaff,
 * which does not run that check itself. The personelId decides between update and insert, and the
 * row version read from PostgreSQL's xmin guards the update against a change made in between.
 */
#include "StaffDetail.h"

#include "DbHelpers.h"
#include "RowVersion.h"
#include "SqlRunner.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// An empty text is bound as NULL, so a cleared field leaves no empty string in the table.
QVariant text(const QString &value) { return value.isEmpty() ? QVariant() : QVariant(value); }

SqlParams paramsOf(const StaffRecord &r)
{
    // Name and title are bound trimmed, as CheckStaff judges them, and never become NULL; the
    // other fields keep their spaces. Update and insert share these names, so a new column needs
    // an entry here and in both statements.
    return {{QStringLiteral(":tc"), text(r.tcKimlikNo)},   {QStringLiteral(":ad"), r.persAdi.trimmed()},
            {QStringLiteral(":unvan"), r.unvan.trimmed()}, {QStringLiteral(":adres"), text(r.adres)},
            {QStringLiteral(":tis"), text(r.telefonIs)},   {QStringLiteral(":notlar"), text(r.notlar)},
            {QStringLiteral(":tev"), text(r.telefonEv)},   {QStringLiteral(":tcep"), text(r.telefonCep)},
            {QStringLiteral(":faks"), text(r.faks)},       {QStringLiteral(":email"), text(r.email)},
            {QStringLiteral(":web"), text(r.web)}};
}

} // namespace

std::optional<StaffRecord> FindStaff(const QString &persAdi)
{
    // Several rows may carry the same name; the lowest PERSONELID wins, so repeated lookups agree.
    QSqlQuery query = runSql(QStringLiteral("SELECT *, xmin::text AS veldan_row_version FROM "
                                            "KURUMPERS WHERE lower(PERSADI) = lower(:ad) "
                                            "ORDER BY PERSONELID LIMIT 1"),
                             {{QStringLiteral(":ad"), persAdi}});
    if (!query.next())
        return std::nullopt;
    const QSqlRecord row = query.record();
    auto value = [&row](const char *name) { return row.value(QLatin1String(name)).toString(); };
    StaffRecord r;
    r.personelId = row.value(QStringLiteral("personelid")).toInt();
    r.rowVersion = value("veldan_row_version");
    r.tcKimlikNo = value("tckimlikno");
    r.persAdi = value("persadi");
    r.unvan = value("unvan");
    r.adres = value("adres");
    r.telefonIs = value("telefon_is");
    r.notlar = value("notlar");
    r.telefonEv = value("telefon_ev");
    r.telefonCep = value("telefon_cep");
    r.faks = value("faks");
    r.email = value("email");
    r.web = value("web");
    return r;
}

QString CheckStaff(const StaffRecord &record)
{
    // Spaces alone count as missing. Only the first gap is reported, the name before the title.
    if (record.persAdi.trimmed().isEmpty())
        return QStringLiteral("Ad Soyad Alanını Girmelisiniz..!");
    if (record.unvan.trimmed().isEmpty())
        return QStringLiteral("Ünvan Alanını Girmelisiniz..!");
    return {};
}

int SaveStaff(StaffRecord &record)
{
    SqlParams params = paramsOf(record);
    if (record.personelId > 0) {
        params.insert(QStringLiteral(":id"), record.personelId);
        params.insert(kRowVersionParam, RowVersionsParam({record.rowVersion}));
        QSqlQuery query =
            runSql(QStringLiteral(
                       "UPDATE KURUMPERS SET TCKIMLIKNO = :tc, PERSADI = :ad, UNVAN = :unvan, "
                       "ADRES = :adres, TELEFON_IS = :tis, NOTLAR = :notlar, TELEFON_EV = :tev, "
                       "TELEFON_CEP = :tcep, FAKS = :faks, EMAIL = :email, WEB = :web "
                       "WHERE PERSONELID = :id AND ") +
                       kRowVersionCondition + QStringLiteral(" RETURNING xmin::text"),
                   params);
        // No updated row means the version no longer fits or the row is gone, so this check comes
        // before the returned row is read.
        CheckVersionedWrite(query.numRowsAffected(), QStringLiteral("KURUMPERS"),
                            QStringLiteral("PERSONELID"), record.personelId);
        query.next();
        // The update gave the row a new xmin; keeping it lets the same record be saved again.
        record.rowVersion = query.value(0).toString();
        return record.personelId;
    }
    record.personelId =
        QueryScalar(QStringLiteral("INSERT INTO KURUMPERS (TCKIMLIKNO, PERSADI, UNVAN, ADRES, "
                                   "TELEFON_IS, NOTLAR, TELEFON_EV, TELEFON_CEP, FAKS, EMAIL, WEB) "
                                   "VALUES (:tc, :ad, :unvan, :adres, :tis, :notlar, :tev, :tcep, "
                                   ":faks, :email, :web) RETURNING PERSONELID"),
                    params)
            .toInt();
    return record.personelId;
}
