/*
 * Keeps a principal row and its substitute row in PUANTAJ_1 consistent when a substitute is
 * entered, changed or removed. The two rows point at each other: the substitute carries the
 * principal's ID in ASIL, the principal the substitute's ID in JOKER, and -1 fills the opposite
 * field on both. Plain functions turn the period's dates into day columns and cell codes, and the
 * helpers above them read and write those cells. JokerKaydet drives a save: the new row must be
 * inserted before the employment and the link, since both need its ID. JokerKaydiSil undoes the
 * same steps, and a change runs it first, inside the same save.
 */
#include "P01Substitute.h"

#include "DbHelpers.h"
#include "SqlRunner.h"
#include "TransactionGuard.h"

#include <QSqlQuery>

#include <algorithm>

namespace {

// Marking and restoring share "G": P01PrincipalRestored gives back only cells that still hold
// exactly this code, so both sides must use the one constant.
const QString BeforeEntry = QStringLiteral("-"), AfterExit = QStringLiteral("--"),
              BeforeTask = QStringLiteral("."), Away = QStringLiteral("G");

// Days count from 1 here while P01DayCells counts from 0, so G_1 pairs with cells[0] and G_31 with
// cells[30].
QString dayField(int day)
{
    return QStringLiteral("G_%1").arg(day);
}

// Caps the loops at the 31 cells of the array. A period of zero or fewer days gives 0, so a loop
// from day 1 does nothing.
int lastColumn(const P01SubstituteSheet &sheet)
{
    return qBound(0, sheet.periodDays, 31);
}

// G_1 holds basTarihi itself: with basTarihi on 15 March, 20 March is 5 days on and lands in
// column 6. Earlier dates give 0 or less and later ones may pass 31, so callers clamp the result.
// An invalid date would count as column 1, which is why validity is tested before.
int columnOf(const P01SubstituteSheet &sheet, const QDate &date)
{
    return int(sheet.persons.basTarihi.daysTo(date)) + 1;
}

// Both ends belong to the payment. The lower bound is the payment's start, held apart from the
// date of G_1, so a date inside the payment need not have a column of 1 or more.
bool withinPayment(const P01SubstituteSheet &sheet, const QDate &date)
{
    return date >= sheet.persons.hakedisBasTarihi && date <= sheet.hakedisBitTarihi;
}

// The order G_1 to G_31 matters: cellsOf reads the result by position, and the insert pairs this
// list with its placeholders in the same order.
QString dayColumns()
{
    QStringList fields;
    for (int day = 1; day <= 31; ++day)
        fields << dayField(day);
    return fields.join(QStringLiteral(", "));
}

// A row that is gone yields 31 empty cells, and a NULL column reads as empty as well.
P01DayCells cellsOf(int rowId)
{
    QSqlQuery q = runSql(QStringLiteral("SELECT %1 FROM PUANTAJ_1 WHERE ID = :id").arg(dayColumns()),
                         {{QStringLiteral(":id"), rowId}});
    P01DayCells cells;
    if (q.next())
        for (int day = 1; day <= 31; ++day)
            cells[size_t(day - 1)] = q.value(day - 1).toString();
    return cells;
}

// Writes the cells that differ from the stored ones.
void writeCells(int rowId, const P01DayCells &before, const P01DayCells &after)
{
    QStringList sets;
    SqlParams params{{QStringLiteral(":id"), rowId}};
    for (int day = 1; day <= 31; ++day) {
        // A NULL cell and an empty one compare equal here, so an untouched empty day is not
        // written back as text. With only days 3 and 4 changed, the statement sets G_3 and G_4;
        // with none changed, no statement is sent.
        if (before[size_t(day - 1)] == after[size_t(day - 1)])
            continue;
        sets << QStringLiteral("%1 = :g%2").arg(dayField(day)).arg(day);
        params.insert(QStringLiteral(":g%1").arg(day), after[size_t(day - 1)]);
    }
    if (!sets.isEmpty())
        runSql(QStringLiteral("UPDATE PUANTAJ_1 SET %1 WHERE ID = :id").arg(sets.join(u',')),
               params);
}

// An empty day is stored as NULL, sent as a typed null so that the binding keeps its text type.
QVariant nullIfEmpty(const QString &cell)
{
    return cell.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(cell);
}

// Finds the person by the trimmed identity number and creates him only when that finds nobody. A
// known person's stored name stays as it is, even when the entry spells it differently; the
// entered name goes to the sheet row alone.
int personOf(const P01SubstituteEntry &entry)
{
    const QString tc = entry.tcKimlikNo.trimmed();
    if (const std::optional<P01Person> known = P01PersonOfIdentity(tc))
        return known->id;
    return QueryScalar(QStringLiteral("INSERT INTO BORDRO_KISI_BILGILERI (TCKIMLIKNO, ADISOYADI) "
                                      "VALUES (:tc, :ad) RETURNING ID"),
                       {{QStringLiteral(":tc"), tc},
                        {QStringLiteral(":ad"), entry.adiSoyadi.trimmed()}})
        .toInt();
}

// Any other substitute period of the person touching this one: two periods
// sharing a day would pay that day on both rows.
bool doubleBooked(int person, int jokerId, const P01SubstituteEntry &entry)
{
    // Two inclusive periods meet when each starts no later than the other ends. Against a stored
    // 1–10, an entry of 10–15 clashes on day 10, while 11–15 does not. The substitute being
    // changed is still stored at this point, so its own ID is left out; an ID of 0 leaves out
    // nothing. The search covers all payments and files, not just this sheet.
    return CountRecords(QStringLiteral("PUANTAJ_1 WHERE ASIL > 0 AND BORDRO_KISI_ID = :k AND "
                                       "ID <> :j AND JOKER_BASLAMA_TARIHI::date <= :bit AND "
                                       "JOKER_BITIS_TARIHI::date >= :bas"),
                        {{QStringLiteral(":k"), person},
                         {QStringLiteral(":j"), jokerId},
                         {QStringLiteral(":bas"), entry.baslama},
                         {QStringLiteral(":bit"), entry.bitis}}) > 0;
}

int JokerKaydiEkle(const P01SubstituteSheet &sheet, int asilId, int person,
                   const P01SubstituteEntry &entry)
{
    // The task start comes from the person's earlier task. When there is none the date is invalid,
    // GOREVBASLAMA is stored as NULL and no day gets the "." mark.
    const QDate taskStart = P01TaskStart(sheet.hakedisBitTarihi, person);
    const P01SubstituteCells marked = P01SubstituteRowCells(sheet, entry, taskStart);
    QStringList values;
    SqlParams params{
        {QStringLiteral(":h"), sheet.persons.hakedisId},
        {QStringLiteral(":p"), sheet.persons.dosyaPozId},
        {QStringLiteral(":b"), sheet.birim},
        {QStringLiteral(":k"), person},
        {QStringLiteral(":tc"), entry.tcKimlikNo.trimmed()},
        {QStringLiteral(":ad"), entry.adiSoyadi.trimmed()},
        {QStringLiteral(":gb"), taskStart.isValid() ? QVariant(taskStart.startOfDay())
                                                    : QVariant(QMetaType(QMetaType::QDateTime))},
        {QStringLiteral(":c"), marked.leaves ? 1 : 0},
        {QStringLiteral(":asil"), asilId},
        {QStringLiteral(":jb"), entry.baslama.startOfDay()},
        {QStringLiteral(":je"), entry.bitis.startOfDay()},
        {QStringLiteral(":ja"), entry.aciklama}};
    // Builds the placeholder list in step with dayColumns(): :g5 must stand fifth, because the
    // insert matches columns to values by position.
    for (int day = 1; day <= 31; ++day) {
        values << QStringLiteral(":g%1").arg(day);
        params.insert(values.last(), nullIfEmpty(marked.cells[size_t(day - 1)]));
    }
    // The SELECT has an aggregate and no GROUP BY, so it returns exactly one row even when the
    // item has no rows yet. SIRA_NO then becomes 0 + 1 = 1, and otherwise one more than the
    // highest, which puts the substitute last.
    return QueryScalar(
               QStringLiteral(
                   "INSERT INTO PUANTAJ_1 (HAKEDIS_ID, DOSYA_POZ_ID, GRUP_ID, SIRA_NO, BIRIM, "
                   "BORDRO_KISI_ID, TCKIMLIKNO, AD_SOYAD, GOREVBASLAMA, CIKTI, "
                   "ISEBASLAMABITISVAR, GERCEK_GUN_HESABI, SABIT_GUN_HESABI, ASIL, JOKER, "
                   "JOKER_BASLAMA_TARIHI, JOKER_BITIS_TARIHI, JOKER_ACIKLAMA, %1) "
                   "SELECT :h, :p, -1, coalesce(max(SIRA_NO), 0) + 1, :b, :k, :tc, :ad, :gb, :c, "
                   "0, 0, 0, :asil, -1, :jb, :je, :ja, %2 FROM PUANTAJ_1 "
                   "WHERE HAKEDIS_ID = :h AND DOSYA_POZ_ID = :p RETURNING ID")
                   .arg(dayColumns(), values.join(QStringLiteral(", "))),
               params)
        .toInt();
}

void AsilGunleriIsaretle(const P01SubstituteSheet &sheet, int asilId,
                         const P01SubstituteEntry &entry)
{
    // The cells are read from the table at this moment, so after a change they already include the
    // days that removing the old substitute gave back.
    const P01DayCells before = cellsOf(asilId);
    writeCells(asilId, before, P01PrincipalMarked(sheet, before, entry.baslama, entry.bitis));
}

// The person's employment here from the substitute row, unless one is open
// here already; his open one elsewhere closes the day before the payment's
// start, when that file may be written.
std::optional<P01UnclosedEmployment>
JokerIseGirisCikisYaz(const P01SubstituteSheet &sheet, int person, int jokerId,
                      const P01SubstituteEntry &entry,
                      const std::function<bool(int, const QString &)> &mayClose)
{
    const int dosyaId = sheet.persons.dosyaId;
    // An employment counts as open while its leaving date is NULL. If the person has one in this
    // file, nothing is recorded and his employment elsewhere is not touched either. NULL and 0
    // both stand for no file.
    if (CountRecords(QStringLiteral("BORDRO_KISI_ISE_GIRIS_CIKIS WHERE BORDRO_KISI_ID = :k AND "
                                    "coalesce(DOSYA_ID, 0) = :d AND ISTENAYRILMATARIHI IS NULL"),
                     {{QStringLiteral(":k"), person}, {QStringLiteral(":d"), dosyaId}}) > 0)
        return std::nullopt;
    std::optional<P01UnclosedEmployment> unclosed;
    // Takes only the newest open employment outside this file, by highest ID; older open ones stay
    // as they are.
    QSqlQuery other = runSql(
        QStringLiteral("SELECT g.ID, coalesce(g.DOSYA_ID, 0), coalesce(d.DOSYA_NO, g.DOSYA_NO, ''), "
                       "coalesce(d.ARSIV, 0) FROM BORDRO_KISI_ISE_GIRIS_CIKIS g "
                       "LEFT JOIN DOSYA d ON d.DOSYA_ID = g.DOSYA_ID "
                       "WHERE g.BORDRO_KISI_ID = :k AND coalesce(g.DOSYA_ID, 0) <> :d "
                       "AND g.ISTENAYRILMATARIHI IS NULL ORDER BY g.ID DESC LIMIT 1"),
        {{QStringLiteral(":k"), person}, {QStringLiteral(":d"), dosyaId}});
    if (other.next()) {
        const int fileId = other.value(1).toInt();
        const QString fileNo = other.value(2).toString();
        // An employment tied to no file is closed without asking. An archived file is never
        // offered to mayClose, because the test stops before the call. For the rest the callback
        // decides, and a refusal leaves the record open and hands it back to be reported.
        if (fileId == 0 || (other.value(3).toInt() != 1 && mayClose(fileId, fileNo)))
            runSql(QStringLiteral("UPDATE BORDRO_KISI_ISE_GIRIS_CIKIS SET ISTENAYRILMATARIHI = :c "
                                  "WHERE ID = :id"),
                   {{QStringLiteral(":c"), sheet.persons.hakedisBasTarihi.addDays(-1)},
                    {QStringLiteral(":id"), other.value(0)}});
        else
            unclosed = P01UnclosedEmployment{entry.tcKimlikNo.trimmed(), entry.adiSoyadi.trimmed(),
                                             fileNo};
    }
    // PUANTAJ_ID ties the employment to the substitute row, which is how JokerKaydiSil finds it
    // again. The leaving date is filled from the start, so this record does not count as open when
    // the person is entered again.
    runSql(QStringLiteral("INSERT INTO BORDRO_KISI_ISE_GIRIS_CIKIS (BORDRO_KISI_ID, DOSYA_ID, "
                          "PUANTAJ_ID, ISEGIRISTARIHI, ISTENAYRILMATARIHI, DOSYA_NO, ISIN_ADI) "
                          "VALUES (:k, :d, :r, :g, :c, :no, :ad)"),
           {{QStringLiteral(":k"), person},
            {QStringLiteral(":d"), dosyaId},
            {QStringLiteral(":r"), jokerId},
            {QStringLiteral(":g"), entry.baslama},
            {QStringLiteral(":c"), entry.bitis},
            {QStringLiteral(":no"), sheet.persons.dosyaNo},
            {QStringLiteral(":ad"), sheet.persons.isinAdi}});
    return unclosed;
}

// The substitute row carries its side of the link from its insert.
void JokerAsilBagla(int asilId, int jokerId)
{
    // The principal gets -1 in ASIL, not a positive ID, so neither doubleBooked nor
    // P01PrincipalOfRow takes it for a substitute row.
    runSql(QStringLiteral("UPDATE PUANTAJ_1 SET ASIL = -1, JOKER = :j WHERE ID = :a"),
           {{QStringLiteral(":j"), jokerId}, {QStringLiteral(":a"), asilId}});
}

} // namespace

std::optional<QString> P01SubstituteRefusal(const P01SubstituteEntry &entry,
                                            const QDate &hakedisBas, const QDate &hakedisBit)
{
    // Each test relies on the ones before it: the dates are compared only once they are known to
    // be valid. An end after the payment's end passes; P01SubstituteRowCells then leaves the row
    // without "--".
    const QString tc = entry.tcKimlikNo.trimmed();
    if (tc.isEmpty() || tc.size() != 11)
        return QString::fromUtf8("TC Kimlik No bilgisi (doğru) girilmeden kayıt yapılamaz !");
    if (entry.adiSoyadi.trimmed().isEmpty())
        return QString::fromUtf8("Adı Soyadı bilgisi girilmeden kayıt yapılamaz !");
    if (!entry.baslama.isValid())
        return QString::fromUtf8("Başlama Tarihi bilgisi girilmeden kayıt yapılamaz !");
    if (entry.baslama < hakedisBas)
        return QString::fromUtf8("Başlama Tarihi, Hakediş Başlangıç Tarihinden küçük olamaz !");
    if (entry.baslama > hakedisBit)
        return QString::fromUtf8("Başlama Tarihi, Hakediş Bitiş Tarihinden büyük olamaz !");
    if (!entry.bitis.isValid())
        return QString::fromUtf8("Bitiş Tarihi bilgisi girilmeden kayıt yapılamaz !");
    // The start is already known to lie on or after the payment's start, so an end caught here
    // would fail the next test too. This one only gives the user the more exact reason.
    if (entry.bitis < hakedisBas)
        return QString::fromUtf8("Bitiş Tarihi, Hakediş Başlangıç Tarihinden küçük olamaz !");
    if (entry.bitis < entry.baslama)
        return QString::fromUtf8("Bitiş Tarihi, Başlama Tarihinden küçük olamaz !");
    return std::nullopt;
}

QString P01SubstituteOverlapText()
{
    return QString::fromUtf8("Bu personelin aynı tarihler arasında başka bir çalışması vardır, "
                             "\r\nJoker Personel olarak kaydedilemez !");
}

// The marks are laid over the defaults in turn, and a later one wins. With G_1 on 1 March, a
// period of 10–20 March and a task start on 12 March, "-" goes to days 1–9 and "--" to 21–31, then
// "." covers 1–11. The row ends as "." on 1–11, the default codes on 12–20 and "--" on 21–31.
P01SubstituteCells P01SubstituteRowCells(const P01SubstituteSheet &sheet,
                                         const P01SubstituteEntry &entry, const QDate &taskStart)
{
    P01SubstituteCells result;
    result.cells = P01NewRowDays(sheet.newRow, *sheet.codes, taskStart);
    const int last = lastColumn(sheet);
    if (withinPayment(sheet, entry.baslama))
        for (int day = 1; day < columnOf(sheet, entry.baslama) && day <= last; ++day)
            result.cells[size_t(day - 1)] = BeforeEntry;
    if (withinPayment(sheet, entry.bitis)) {
        result.leaves = true;
        // Marking begins the day after the end, so the last day worked keeps its code. An end in
        // the last column marks nothing, yet `leaves` is still set. The lower limit of 1 keeps the
        // index inside the array when the end lies before G_1.
        for (int day = qMax(columnOf(sheet, entry.bitis) + 1, 1); day <= last; ++day)
            result.cells[size_t(day - 1)] = AfterExit;
    }
    if (taskStart.isValid() && withinPayment(sheet, taskStart))
        for (int day = 1; day < columnOf(sheet, taskStart) && day <= last; ++day)
            result.cells[size_t(day - 1)] = BeforeTask;
    return result;
}

P01ColumnRange P01PrincipalColumns(const P01SubstituteSheet &sheet, const QDate &baslama,
                                   const QDate &bitis)
{
    if (!baslama.isValid() || !bitis.isValid())
        return {};
    // The smallest of three limits wins. In a 31-day sheet from 1 March whose payment ends on 31
    // March, a period of 25 March to 5 April gives min(36, 31, 31), so the range is 25 to 31. When
    // the start falls beyond that, `from` exceeds `to` and the callers' loops do nothing.
    const int to = std::min({columnOf(sheet, bitis), columnOf(sheet, sheet.hakedisBitTarihi),
                         lastColumn(sheet)});
    return {qMax(columnOf(sheet, baslama), 1), to};
}

P01DayCells P01PrincipalMarked(const P01SubstituteSheet &sheet, P01DayCells cells,
                               const QDate &baslama, const QDate &bitis)
{
    // Overwrites whatever the days held, including codes typed by hand. The old codes are not
    // kept, which is why restoring has to work from the calendar.
    const P01ColumnRange range = P01PrincipalColumns(sheet, baslama, bitis);
    for (int day = range.from; day <= range.to; ++day)
        cells[size_t(day - 1)] = Away;
    return cells;
}

P01DayCells P01PrincipalRestored(const P01SubstituteSheet &sheet, P01DayCells cells,
                                 const QDate &baslama, const QDate &bitis)
{
    // Moves only the cells that are still "G", so a code entered since then survives. If days
    // 10–12 hold "G", "x", "G", days 10 and 12 get their calendar codes and day 11 stays "x". Days
    // beyond the calendar list are left alone.
    const P01ColumnRange range = P01PrincipalColumns(sheet, baslama, bitis);
    for (int day = range.from; day <= range.to && day <= sheet.calendar.size(); ++day)
        if (cells[size_t(day - 1)] == Away)
            cells[size_t(day - 1)] = P01RestoredCell(sheet.calendar[day - 1], *sheet.codes);
    return cells;
}

P01SubstituteOfRow P01LoadSubstitute(int asilId)
{
    P01SubstituteOfRow result;
    result.asilId = asilId;
    QSqlQuery asil = runSql(QStringLiteral("SELECT coalesce(TCKIMLIKNO, ''), coalesce(AD_SOYAD, ''), "
                                           "coalesce(JOKER, 0) FROM PUANTAJ_1 WHERE ID = :id"),
                            {{QStringLiteral(":id"), asilId}});
    if (!asil.next())
        return result;
    result.asilTc = asil.value(0).toString();
    result.asilAdSoyad = asil.value(1).toString();
    const int joker = asil.value(2).toInt();
    // A principal without a substitute has -1, 0 or NULL in JOKER, depending on whether it ever
    // had one; all three end here with the name and number filled in.
    if (joker < 1)
        return result;
    QSqlQuery sub = runSql(
        QStringLiteral("SELECT coalesce(TCKIMLIKNO, ''), coalesce(AD_SOYAD, ''), "
                       "JOKER_BASLAMA_TARIHI::date, JOKER_BITIS_TARIHI::date, "
                       "coalesce(JOKER_ACIKLAMA, '') FROM PUANTAJ_1 WHERE ID = :id"),
        {{QStringLiteral(":id"), joker}});
    if (!sub.next())
        return result;
    // Set only once the linked row has been found, so a link to a row that no longer exists reads
    // as no substitute.
    result.jokerId = joker;
    result.joker = {sub.value(0).toString(), sub.value(1).toString(), sub.value(2).toDate(),
                    sub.value(3).toDate(), sub.value(4).toString()};
    return result;
}

int P01PrincipalOfRow(int rowId)
{
    const int asil =
        QueryScalarDefault(QStringLiteral("SELECT coalesce(ASIL, 0) FROM PUANTAJ_1 WHERE ID = :id"),
                           0, {{QStringLiteral(":id"), rowId}})
            .toInt();
    // ASIL is positive only on a substitute row. A principal's -1, an ordinary row's 0 and a row
    // that is gone all give back the ID that came in.
    return asil > 0 ? asil : rowId;
}

P01SubstituteSaved JokerKaydet(const P01SubstituteSheet &sheet, int asilId, int jokerId,
                               const P01SubstituteEntry &entry,
                               const std::function<bool(int, const QString &)> &mayClose)
{
    P01SubstituteSaved saved;
    saved.refusal =
        P01SubstituteRefusal(entry, sheet.persons.hakedisBasTarihi, sheet.hakedisBitTarihi);
    // These checks need no database, so a refusal here returns before a transaction is opened.
    if (saved.refusal)
        return saved;
    TransactionGuard transaction;
    // The double-booking check needs the person's ID, so an unknown person is inserted before it.
    // The refusal below returns without a commit, which drops that insert as well.
    const int person = personOf(entry);
    if (doubleBooked(person, jokerId, entry)) {
        saved.refusal = P01SubstituteOverlapText();
        return saved;
    }
    // The old substitute must go before the new days are marked. When 5–10 becomes 8–15, days 5–10
    // first get their calendar codes back, then 8–15 become "G", leaving 5–7 restored. In the
    // other order the restoring would wipe the new marks on 8–10. The removal also resets the
    // principal's link, which is set again further down.
    if (jokerId > 0)
        JokerKaydiSil(sheet, asilId, jokerId);
    saved.jokerId = JokerKaydiEkle(sheet, asilId, person, entry);
    AsilGunleriIsaretle(sheet, asilId, entry);
    saved.unclosed = JokerIseGirisCikisYaz(sheet, person, saved.jokerId, entry, mayClose);
    JokerAsilBagla(asilId, saved.jokerId);
    transaction.commit();
    return saved;
}

void JokerKaydiSil(const P01SubstituteSheet &sheet, int asilId, int jokerId)
{
    // When a substitute is changed this guard opens inside the one held by JokerKaydet, so the
    // removal stands or falls with the whole save.
    TransactionGuard transaction;
    // The period is stored only on the substitute row, so it is read before that row is deleted.
    // Requiring ASIL to match keeps another principal's substitute from deciding which days are
    // restored here.
    QSqlQuery period = runSql(QStringLiteral("SELECT JOKER_BASLAMA_TARIHI::date, "
                                             "JOKER_BITIS_TARIHI::date FROM PUANTAJ_1 "
                                             "WHERE ID = :j AND ASIL = :a"),
                              {{QStringLiteral(":j"), jokerId}, {QStringLiteral(":a"), asilId}});
    if (period.next()) {
        const P01DayCells before = cellsOf(asilId);
        writeCells(asilId, before,
                   P01PrincipalRestored(sheet, before, period.value(0).toDate(),
                                        period.value(1).toDate()));
    }
    runSql(QStringLiteral("UPDATE PUANTAJ_1 SET JOKER = -1 WHERE ID = :a"),
           {{QStringLiteral(":a"), asilId}});
    // The employment recorded from the row went with it.
    runSql(QStringLiteral("DELETE FROM BORDRO_KISI_ISE_GIRIS_CIKIS WHERE PUANTAJ_ID = :j AND "
                          "coalesce(DOSYA_ID, 0) = :d"),
           {{QStringLiteral(":j"), jokerId}, {QStringLiteral(":d"), sheet.persons.dosyaId}});
    // Comes last, after the days and the employment that depend on the row have been dealt with.
    runSql(QStringLiteral("DELETE FROM PUANTAJ_1 WHERE ID = :j AND ASIL = :a"),
           {{QStringLiteral(":j"), jokerId}, {QStringLiteral(":a"), asilId}});
    transaction.commit();
}
