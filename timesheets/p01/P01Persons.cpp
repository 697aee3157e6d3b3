/*
 * Links the rows of a staff sheet to personnel records and keeps the employment records in step
 * with the entry and exit codes in the day cells. The two bulk operations read the sheet once
 * through sheetRows, then handle each row in its own transaction, turning its codes into dates
 * with P01EmploymentOfMarkers and storing them with recordEmployment. Single start and leave dates
 * go straight to the employment table, while the matching cell changes are computed in memory and
 * returned to the caller. Nothing is kept here between calls; an employment with an entry and a
 * null exit counts as open throughout.
 */
#include "P01Persons.h"

#include "DbHelpers.h"
#include "SqlRunner.h"
#include "TransactionGuard.h"
#include "TurkishText.h"

#include <QSqlQuery>

namespace {

// Ids of built-in codes in the code table. Cells are tested and filled through these ids, since
// the text shown for a code comes from the table.
constexpr int Worked = 1, Holiday = 2, HalfDay = 3, BeforeEntry = 9, AfterExit = 10,
              OfficialHoliday = 22;

QString textOf(const P01CodeTable &codes, int jevid, const char *fallback)
{
    // The fallback keeps a cell from being left blank when the table has no such built-in code.
    const P01Code *code = codes.builtIn(jevid);
    return code ? code->kod : QString::fromLatin1(fallback);
}

QString dayText(const QDate &date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

QVariant dateOrNull(const QDate &date)
{
    // An invalid date becomes a null that still carries the date type, so the column receives
    // NULL.
    return date.isValid() ? QVariant(date) : QVariant(QMetaType(QMetaType::QDate));
}

// Inserts an employment of the person in this file from the row; the stored
// exit is the day before the first day away.
void recordEmployment(const P01PersonsSheet &sheet, int bordroKisiId, int rowId,
                      const P01MarkedEmployment &employment)
{
    // PUANTAJ_ID ties the employment to its row, which IseGirisCikisKaydet checks so as not to
    // record it twice. With "--" first in G_20 of a period starting on the 1st, employment.exit is
    // the 20th and the 19th is stored. Without an exit the column stays null and the employment is
    // open.
    runSql(QStringLiteral("INSERT INTO BORDRO_KISI_ISE_GIRIS_CIKIS (BORDRO_KISI_ID, DOSYA_ID, "
                          "PUANTAJ_ID, ISEGIRISTARIHI, ISTENAYRILMATARIHI, DOSYA_NO, ISIN_ADI) "
                          "VALUES (:k, :d, :r, CAST(:g AS date), CAST(:c AS date), :no, :ad)"),
           {{QStringLiteral(":k"), bordroKisiId},
            {QStringLiteral(":d"), sheet.dosyaId},
            {QStringLiteral(":r"), rowId},
            {QStringLiteral(":g"), dateOrNull(employment.entry)},
            {QStringLiteral(":c"),
             dateOrNull(employment.exit.isValid() ? employment.exit.addDays(-1) : QDate())},
            {QStringLiteral(":no"), sheet.dosyaNo},
            {QStringLiteral(":ad"), sheet.isinAdi}});
}

// A row as it stood when the sheet was read; later updates in the same run do not show here. A
// bordroKisiId of 0 means no person is linked, and cells[0] holds G_1.
struct SheetRow
{
    int id = 0;
    int bordroKisiId = 0;
    QString tc, adSoyad;
    bool marked = false;
    P01DayCells cells;
};

QList<SheetRow> sheetRows(const P01PersonsSheet &sheet)
{
    // Builds ", G_1, G_2 ... , G_31", appended after the five fixed columns of the select.
    QString days;
    for (int day = 1; day <= 31; ++day)
        days += QStringLiteral(", G_%1").arg(day);
    QSqlQuery q = runSql(
        QStringLiteral("SELECT ID, coalesce(BORDRO_KISI_ID, 0), coalesce(TCKIMLIKNO, ''), "
                       "coalesce(AD_SOYAD, ''), coalesce(ISEBASLAMABITISVAR, 0)%1 FROM PUANTAJ_1 "
                       "WHERE HAKEDIS_ID = :h AND DOSYA_POZ_ID = :p ORDER BY SIRA_NO, ID")
            .arg(days),
        {{QStringLiteral(":h"), sheet.hakedisId}, {QStringLiteral(":p"), sheet.dosyaPozId}});
    // All rows are collected before returning, so callers can update PUANTAJ_1 while they loop
    // over the list.
    QList<SheetRow> rows;
    while (q.next()) {
        SheetRow row;
        row.id = q.value(0).toInt();
        row.bordroKisiId = q.value(1).toInt();
        row.tc = q.value(2).toString().trimmed();
        row.adSoyad = q.value(3).toString().trimmed();
        row.marked = q.value(4).toInt() == 1;
        // The fixed columns take indexes 0 to 4, so day 1 is read from index 5 and stored in
        // cells[0]. A null cell becomes an empty string.
        for (int day = 1; day <= 31; ++day)
            row.cells[size_t(day - 1)] = q.value(4 + day).toString();
        rows.append(row);
    }
    return rows;
}

int personOfIdentity(const QString &tc)
{
    // 0 stands for "no record", and the callers test for exactly that.
    return QueryScalarDefault(
               QStringLiteral("SELECT ID FROM BORDRO_KISI_BILGILERI WHERE TCKIMLIKNO = :tc"), 0,
               {{QStringLiteral(":tc"), tc}})
        .toInt();
}

void addPerson(const P01PersonsSheet &sheet, int personelTip, const QString &tc,
               const QString &name)
{
    // RETURNING hands back the new key, which the disability row below needs. The status is 1 for
    // personnel type 2 and 0 for any other type.
    const int id =
        QueryScalar(QStringLiteral("INSERT INTO BORDRO_KISI_BILGILERI (TCKIMLIKNO, ADISOYADI, "
                                   "SGKSTATUSU) VALUES (:tc, :ad, :s) RETURNING ID"),
                    {{QStringLiteral(":tc"), tc},
                     {QStringLiteral(":ad"), name},
                     {QStringLiteral(":s"), personelTip == 2 ? 1 : 0}})
            .toInt();
    // Type 1 also gets a disability row, dated from the start of the sheet's period. The caller's
    // transaction covers both inserts.
    if (personelTip == 1)
        runSql(QStringLiteral("INSERT INTO BORDRO_KISI_ENGEL_DURUMU (BORDRO_KISI_ID, TARIH, "
                              "ENGELLILIKDERECESI, TIP) VALUES (:k, :t, 3, 0)"),
               {{QStringLiteral(":k"), id}, {QStringLiteral(":t"), sheet.basTarihi}});
}

// The person's open employment of the latest id, in any file.
struct OpenEmployment
{
    // Only the id and entry date are needed: the id to update the record, the date to judge
    // whether it began within the period.
    int id = 0;
    QDate entry;
};
std::optional<OpenEmployment> openEmployment(int bordroKisiId)
{
    // The file is deliberately not part of the condition, so an employment opened from another
    // file is found too. Should several be open, the highest id is taken.
    QSqlQuery q = runSql(QStringLiteral("SELECT ID, ISEGIRISTARIHI::date FROM "
                                        "BORDRO_KISI_ISE_GIRIS_CIKIS WHERE BORDRO_KISI_ID = :k "
                                        "AND ISEGIRISTARIHI IS NOT NULL AND ISTENAYRILMATARIHI "
                                        "IS NULL ORDER BY ID DESC LIMIT 1"),
                         {{QStringLiteral(":k"), bordroKisiId}});
    if (!q.next())
        return std::nullopt;
    return OpenEmployment{q.value(0).toInt(), q.value(1).toDate()};
}

} // namespace

P01IdentityVerdict TcKimlikKontrol(const P01PersonsSheet &sheet, int rowId, const QString &tc,
                                   int bordroKisiId)
{
    P01IdentityVerdict verdict;
    // With neither a number nor a person there is nothing to compare, so the query is skipped.
    // Otherwise the CASE compares by number when one is given and by person id only when it is
    // empty; the row itself is left out through its ID.
    if (!tc.isEmpty() || bordroKisiId > 0) {
        const int others =
            QueryScalar(
                QStringLiteral("SELECT count(*) FROM PUANTAJ_1 WHERE HAKEDIS_ID = :h AND "
                               "DOSYA_POZ_ID = :p AND ID <> :id AND CASE WHEN :tc <> '' THEN "
                               "TCKIMLIKNO = :tc ELSE BORDRO_KISI_ID = :k END"),
                {{QStringLiteral(":h"), sheet.hakedisId},
                 {QStringLiteral(":p"), sheet.dosyaPozId},
                 {QStringLiteral(":id"), rowId},
                 {QStringLiteral(":tc"), tc},
                 {QStringLiteral(":k"), bordroKisiId}})
                .toInt();
        if (others > 0) {
            verdict.messages.append(
                {P01MessageKind::Information,
                 tc + QString::fromUtf8(" TC Kimlik Numaralı Kişi Bu Puantajda Yer Almaktadır.") +
                     QLatin1Char('\r') + QString::fromUtf8("Birden Fazla Ekleyemezsiniz..!")});
            // A duplicate also clears the name, whereas a wrong length below only refuses. Both
            // messages can appear together, for instance for a 10-character number that another
            // row has.
            verdict.refused = verdict.clearsName = true;
        }
    }
    // An empty number has size 0 and is refused here as well.
    if (tc.size() != 11) {
        verdict.messages.append(
            {P01MessageKind::Warning,
             QString::fromUtf8("TC kimlik numarası hatalıdır..! Lütfen kontrol ediniz.")});
        verdict.refused = true;
    }
    return verdict;
}

std::optional<P01Person> P01PersonOfIdentity(const QString &tc)
{
    // Returns the name along with the id, because the caller copies the recorded name into the
    // sheet.
    QSqlQuery q = runSql(QStringLiteral("SELECT ID, coalesce(ADISOYADI, '') FROM "
                                        "BORDRO_KISI_BILGILERI WHERE TCKIMLIKNO = :tc"),
                         {{QStringLiteral(":tc"), tc}});
    if (!q.next())
        return std::nullopt;
    return P01Person{q.value(0).toInt(), q.value(1).toString()};
}

P01MarkedEmployment P01EmploymentOfMarkers(const P01DayCells &cells, bool marked,
                                           const P01CodeTable &codes, const P01PersonsSheet &sheet)
{
    P01MarkedEmployment employment;
    // Without the mark the cells are not looked at: the entry is the payment's start and the exit
    // stays invalid.
    if (!marked) {
        employment.entry = sheet.hakedisBasTarihi;
        return employment;
    }
    // Bounded by 31 as well as by the month's day count, because the cells hold 31 entries.
    for (int day = 1; day <= sheet.ayGunSayisi && day <= 31; ++day) {
        const P01Code *code = codes.find(cells[size_t(day - 1)]);
        // Each "-" overwrites the entry, so the last one counts. G_1 is basTarihi itself, so
        // adding day, not day - 1, gives the day after the mark: "-" in G_1 to G_4 of a period
        // starting on the 1st gives the 5th.
        if (codes.is(code, BeforeEntry)) {
            employment.entry = sheet.basTarihi.addDays(day);
        } else if (codes.is(code, AfterExit) && !employment.exit.isValid()) {
            // An exit with no "-" before it means the person was already there, so the entry falls
            // back to the payment's start.
            if (!employment.entry.isValid())
                employment.entry = sheet.hakedisBasTarihi;
            // Here day - 1 gives the marked day itself: "--" in G_20 gives the 20th. Later "--"
            // cells are ignored because the exit is then valid.
            employment.exit = sheet.basTarihi.addDays(day - 1);
        }
    }
    return employment;
}

P01AddedPersons KisileriBordroListesineEkle(const P01PersonsSheet &sheet, const P01CodeTable &codes,
                                            bool sessiz)
{
    // Read once for the whole sheet, as the type belongs to the item and not to the person; 0 when
    // nothing is found.
    const int personelTip =
        QueryScalarDefault(QStringLiteral("SELECT PERSONELTIP FROM DOSYA_POZ WHERE "
                                          "DOSYA_POZ_ID = :p"),
                           0, {{QStringLiteral(":p"), sheet.dosyaPozId}})
            .toInt();
    P01AddedPersons added;
    for (const SheetRow &row : sheetRows(sheet)) {
        // Rows already linked are passed over, so running this again does not record their
        // employment a second time.
        if (row.bordroKisiId > 0 || row.tc.isEmpty() || row.adSoyad.isEmpty())
            continue;
        // One transaction for each row: rows already committed stay written if a later one fails.
        TransactionGuard transaction;
        if (!sessiz && personOfIdentity(row.tc) == 0)
            addPerson(sheet, personelTip, row.tc, row.adSoyad);
        // Looked up after the possible insert, so a record just made is found the same way as an
        // old one. In silent mode none is made, and a row without a record is skipped before
        // anything is written.
        const std::optional<P01Person> person = P01PersonOfIdentity(row.tc);
        if (!person)
            continue;
        const SqlParams keys{{QStringLiteral(":h"), sheet.hakedisId},
                             {QStringLiteral(":p"), sheet.dosyaPozId},
                             {QStringLiteral(":k"), person->id},
                             {QStringLiteral(":tc"), row.tc}};
        // Matches by number within this sheet and must run before the name update below, which
        // finds its rows by the person id set here.
        runSql(QStringLiteral("UPDATE PUANTAJ_1 SET BORDRO_KISI_ID = :k WHERE HAKEDIS_ID = :h "
                              "AND DOSYA_POZ_ID = :p AND TCKIMLIKNO = :tc"),
               keys);
        // The name in the personnel record replaces the one typed in the sheet, unless the
        // recorded name is blank.
        if (!person->adiSoyadi.trimmed().isEmpty())
            runSql(QStringLiteral("UPDATE PUANTAJ_1 SET AD_SOYAD = :ad WHERE HAKEDIS_ID = :h "
                                  "AND DOSYA_POZ_ID = :p AND BORDRO_KISI_ID = :k"),
                   {{QStringLiteral(":h"), sheet.hakedisId},
                    {QStringLiteral(":p"), sheet.dosyaPozId},
                    {QStringLiteral(":k"), person->id},
                    {QStringLiteral(":ad"), person->adiSoyadi}});
        // Silent mode links the row but records no employment, so rowIds can be filled while count
        // stays 0.
        if (!sessiz) {
            recordEmployment(sheet, person->id, row.id,
                             P01EmploymentOfMarkers(row.cells, row.marked, codes, sheet));
            ++added.count;
        }
        transaction.commit();
        // Added only after the commit, so the list names rows whose link is really stored.
        added.rowIds.append(row.id);
    }
    return added;
}

QString P01AddedPersonsText(int count)
{
    // Any count below 1 gives the "could not be saved" text, which is also what a silent run's
    // count of 0 would produce.
    return count < 1 ? QString::fromUtf8(
                           "Kayıt Yapılamadı.\rKayıt Etmek İstenilen Kişiler Zaten Kayıtlı "
                           "Olabilir veya \rTC Kimlik Numaraları,Ad ve Soyadları Hatalı Olabilir. "
                           "Lütfen Kontrol Ediniz..!")
                     : QString::fromUtf8("Yeni Kişiler Bordro Kişi Listesine Kaydedilmiştir.\r"
                                         "Detay Bilgilerini Lütfen Kontrol Etmeyi Unutmayınız..!");
}

void P01NameCleanUp()
{
    ExecSql(QStringLiteral("CALL ZQS_ADSOYAD_DUZENLEMELERI()"));
}

QList<P01UnclosedEmployment>
IseGirisCikisKaydet(const P01PersonsSheet &sheet, const P01CodeTable &codes,
                    const std::function<bool(int dosyaId, const QString &dosyaNo)> &mayClose)
{
    QList<P01UnclosedEmployment> unclosed;
    for (const SheetRow &row : sheetRows(sheet)) {
        // The person is found by the row's number, not by its stored link, so a row not yet linked
        // is handled too.
        const int person = row.tc.isEmpty() ? 0 : personOfIdentity(row.tc);
        if (person == 0)
            continue;
        // Employed here, or recorded from this row by an earlier pick.
        const bool recorded =
            CountRecords(QStringLiteral("BORDRO_KISI_ISE_GIRIS_CIKIS WHERE BORDRO_KISI_ID = :k "
                                        "AND coalesce(DOSYA_ID, 0) = :d AND ((ISEGIRISTARIHI IS "
                                        "NOT NULL AND ISTENAYRILMATARIHI IS NULL) OR "
                                        "PUANTAJ_ID = :r)"),
                         {{QStringLiteral(":k"), person},
                          {QStringLiteral(":d"), sheet.dosyaId},
                          {QStringLiteral(":r"), row.id}}) > 0;
        // This check is what makes repeated picks harmless: a row that already produced an
        // employment is left alone even if that employment has since been closed.
        if (recorded)
            continue;
        // Closing the old employment and recording the new one belong together, so both happen in
        // this transaction.
        TransactionGuard transaction;
        // Looks for the latest open employment outside this file. A missing file id is read as 0,
        // and the left join keeps employments whose file row does not exist, with the file number
        // then taken from the employment itself.
        QSqlQuery other = runSql(
            QStringLiteral("SELECT g.ID, coalesce(g.DOSYA_ID, 0), coalesce(d.DOSYA_NO, "
                           "g.DOSYA_NO, ''), coalesce(d.ARSIV, 0), coalesce(b.ADISOYADI, '') "
                           "FROM BORDRO_KISI_ISE_GIRIS_CIKIS g "
                           "JOIN BORDRO_KISI_BILGILERI b ON b.ID = g.BORDRO_KISI_ID "
                           "LEFT JOIN DOSYA d ON d.DOSYA_ID = g.DOSYA_ID "
                           "WHERE g.BORDRO_KISI_ID = :k AND coalesce(g.DOSYA_ID, 0) <> :d "
                           "AND g.ISEGIRISTARIHI IS NOT NULL AND g.ISTENAYRILMATARIHI IS NULL "
                           "ORDER BY g.ID DESC LIMIT 1"),
            {{QStringLiteral(":k"), person}, {QStringLiteral(":d"), sheet.dosyaId}});
        if (other.next()) {
            // File id 0 is closed without asking. A file with ARSIV 1 is never put to mayClose,
            // since the test before it already fails, and its employment goes to the unclosed
            // list.
            const int fileId = other.value(1).toInt();
            const QString fileNo = other.value(2).toString();
            // An employment outside any file has no owner to ask.
            if (fileId == 0 || (other.value(3).toInt() != 1 && mayClose(fileId, fileNo)))
                runSql(QStringLiteral("UPDATE BORDRO_KISI_ISE_GIRIS_CIKIS SET "
                                      "ISTENAYRILMATARIHI = :c WHERE ID = :id"),
                       {{QStringLiteral(":c"), sheet.hakedisBasTarihi.addDays(-1)},
                        {QStringLiteral(":id"), other.value(0)}});
            else
                unclosed.append({row.tc, other.value(4).toString(), fileNo});
        }
        // Recorded whether or not the other employment could be closed, so a person in the
        // returned list has an open employment in another file besides the one recorded here.
        recordEmployment(sheet, person, row.id,
                         P01EmploymentOfMarkers(row.cells, row.marked, codes, sheet));
        transaction.commit();
    }
    return unclosed;
}

QString P01UnclosedText(const QList<P01UnclosedEmployment> &unclosed)
{
    // The heading is written even for an empty list; each person then follows on a line of their
    // own, separated by a carriage return.
    QString text =
        QString::fromUtf8("Aşağıdaki kişilerin diğer dosyalardaki işe girişleri kapatılamadı:");
    for (const P01UnclosedEmployment &u : unclosed)
        text += QLatin1Char('\r') + u.tcKimlikNo + QLatin1Char(' ') + u.adiSoyadi +
                QStringLiteral(" - ") + u.dosyaNo;
    return text;
}

QString P01StartOutsideText(const QDate &bas, const QDate &bit)
{
    return QString::fromUtf8("İşe Başlama Tarihi ") + dayText(bas) + QLatin1Char('-') +
           dayText(bit) + QString::fromUtf8(" Tarihleri Arasında Olmalıdır..!");
}

QString P01LeaveOutsideText(const QDate &bas, const QDate &bit)
{
    return QString::fromUtf8("İşten Ayrılış Tarihi ") + dayText(bas) + QLatin1Char('-') +
           dayText(bit) + QString::fromUtf8("  Tarihleri Arasında Olmalıdır..!");
}

std::optional<QString> P01StartEmployment(const P01PersonsSheet &sheet, int bordroKisiId, int rowId,
                                          const QDate &date)
{
    // An open employment that began within the period, both ends included, is treated as this
    // start being corrected. One that began outside is a different employment and must be closed
    // first, so nothing is written.
    const std::optional<OpenEmployment> open = openEmployment(bordroKisiId);
    if (open && (open->entry < sheet.basTarihi || open->entry > sheet.bitTarihi))
        return QString::fromUtf8("İlgili kişi ") + dayText(open->entry) +
               QString::fromUtf8(" tarihinde işe başlamış ama çıkışı yapılmamıştır.") +
               QLatin1Char('\r') +
               QString::fromUtf8(
                   "Öncelikle çıkışı yapılarak daha sonra yeni işe başlama yapılabilir..!");
    // Only the entry date moves; the file and row stored with the employment stay as they were.
    if (open)
        runSql(QStringLiteral("UPDATE BORDRO_KISI_ISE_GIRIS_CIKIS SET ISEGIRISTARIHI = :g "
                              "WHERE ID = :id"),
               {{QStringLiteral(":g"), date}, {QStringLiteral(":id"), open->id}});
    else
        recordEmployment(sheet, bordroKisiId, rowId, {date, {}});
    return std::nullopt;
}

std::optional<QString> P01LeaveEmployment(const P01PersonsSheet &sheet, int bordroKisiId, int rowId,
                                          const QDate &date)
{
    // 0 means no employment was found. A closed one is accepted as second choice, so that an exit
    // already entered can be changed; the latest exit date wins, then the highest id.
    int target = 0;
    if (const std::optional<OpenEmployment> open = openEmployment(bordroKisiId))
        target = open->id;
    else
        target = QueryScalarDefault(
                     QStringLiteral("SELECT ID FROM BORDRO_KISI_ISE_GIRIS_CIKIS WHERE "
                                    "BORDRO_KISI_ID = :k AND ISEGIRISTARIHI IS NOT NULL AND "
                                    "ISTENAYRILMATARIHI IS NOT NULL ORDER BY ISTENAYRILMATARIHI "
                                    "DESC, ID DESC LIMIT 1"),
                     0, {{QStringLiteral(":k"), bordroKisiId}})
                     .toInt();
    if (target == 0)
        return QString::fromUtf8("Kişi bordro bilgilerinde işe başlama tarihi mevcut "
                                 "değildir.\rÖncelikle o kişi için işe başlama tarihinin "
                                 "girilmesi gerekmektedir...!");
    // The date is stored exactly as given, unlike in recordEmployment, which takes a day off the
    // marker's date. The employment is also moved to this file and row, even if it was opened from
    // another one.
    runSql(QStringLiteral("UPDATE BORDRO_KISI_ISE_GIRIS_CIKIS SET ISTENAYRILMATARIHI = :c, "
                          "DOSYA_ID = :d, PUANTAJ_ID = :r, DOSYA_NO = :no, ISIN_ADI = :ad "
                          "WHERE ID = :id"),
           {{QStringLiteral(":c"), date},
            {QStringLiteral(":d"), sheet.dosyaId},
            {QStringLiteral(":r"), rowId},
            {QStringLiteral(":no"), sheet.dosyaNo},
            {QStringLiteral(":ad"), sheet.isinAdi},
            {QStringLiteral(":id"), target}});
    return std::nullopt;
}

QList<int> P01HolidayTypes(const QDate &bas, int days)
{
    // Starts with 0 for each day; a negative day count gives an empty list.
    QList<int> types(qMax(days, 0), 0);
    // The period is inclusive, so 30 days end at bas + 29. When a date is listed more than once,
    // its highest type counts.
    QSqlQuery q =
        runSql(QStringLiteral("SELECT TARIH::date, max(TATIL_TIP_ID) FROM TATIL_GUN "
                              "WHERE TARIH::date BETWEEN :b AND :e GROUP BY 1"),
               {{QStringLiteral(":b"), bas}, {QStringLiteral(":e"), bas.addDays(days - 1)}});
    while (q.next()) {
        // The distance from bas is the list index, so the first day lands at 0. The range check
        // keeps a stray date from writing outside the list.
        const qint64 k = bas.daysTo(q.value(0).toDate());
        if (k >= 0 && k < types.size())
            types[k] = q.value(1).toInt();
    }
    return types;
}

P01DayCells P01StartCells(const P01DayCells &cells, int column, bool restart, int periodDays,
                          const QList<P01RestoreDay> &days, const P01CodeTable &codes)
{
    P01DayCells result = cells;
    // The cells hold 31 entries, so a longer period must not be followed past that.
    const int last = qMin(periodDays, 31);
    if (!restart) {
        // The start day itself keeps its content: a start in column 5 puts "-" in days 1 to 4
        // only.
        for (int day = 1; day < column && day <= last; ++day)
            result[size_t(day - 1)] = textOf(codes, BeforeEntry, "-");
        return result;
    }
    // A restart in column 5 resets day 5 and everything after it, while earlier days keep their
    // cells. Days for which the caller gave no calendar entry are left unchanged.
    for (int day = qMax(column, 1); day <= last && day <= days.size(); ++day) {
        P01CellEntryContext context;
        context.codes = &codes;
        context.listedHoliday = days[day - 1].listedHoliday;
        context.tatilTipi = days[day - 1].tatilTipi;
        result[size_t(day - 1)] = P01ResetCell(context);
    }
    return result;
}

P01DayCells P01LeaveCells(const P01DayCells &cells, int column, int periodDays,
                          const QList<P01RestoreDay> &days, const P01CodeTable &codes)
{
    P01DayCells result = cells;
    const int last = qMin(periodDays, 31);
    for (int day = 1; day <= last && day <= days.size(); ++day) {
        QString &cell = result[size_t(day - 1)];
        // Days before the entry were not worked, so no holiday code may replace their "-".
        if (codes.is(codes.find(cell), BeforeEntry))
            continue;
        const P01RestoreDay &d = days[day - 1];
        // For type 1 a half day is tested before a full holiday and wins if both are set. Type 2
        // gives the holiday code and types 3 to 5 the official one, but only on listed days;
        // otherwise the cell keeps its content.
        if (d.tatilTipi == 1 && d.saturday.halfDay)
            cell = textOf(codes, HalfDay, "YM");
        else if (d.tatilTipi == 1 && d.saturday.holiday)
            cell = textOf(codes, Holiday, "T");
        else if (d.tatilTipi >= 2 && d.tatilTipi <= 5 && d.listedHoliday)
            cell = d.tatilTipi == 2 ? textOf(codes, Holiday, "T")
                                    : textOf(codes, OfficialHoliday, "RT");
    }
    // Runs after the calendar loop so that "--" replaces any holiday code set beyond the leave.
    // With column 20 and 30 days, days 21 to 30 are filled and day 20 stays as it is.
    for (int day = column + 1; day <= last; ++day)
        result[size_t(day - 1)] = textOf(codes, AfterExit, "--");
    return result;
}

void P01RefreshLeaveLedger(int bordroKisiId, const QDate &basTarihi, int dosyaId)
{
    // The database function is called only if a leave year starts no earlier than 365 days before
    // the sheet; otherwise there is nothing to recount.
    if (CountRecords(QStringLiteral("BORDRO_KISI_YI WHERE BORDRO_KISI_ID = :k AND "
                                    "IZIN_BAS_TARIH >= :b"),
                     {{QStringLiteral(":k"), bordroKisiId},
                      {QStringLiteral(":b"), basTarihi.addDays(-365)}}) == 0)
        return;
    runSql(QStringLiteral("SELECT FN_BORDRO_KISI_YI_UPDATE_PUANTAJ(:k, CAST(:d AS timestamp(3)), "
                          ":f)"),
           {{QStringLiteral(":k"), bordroKisiId},
            {QStringLiteral(":d"), basTarihi},
            {QStringLiteral(":f"), dosyaId}});
}

int P01SearchRow(const QStringList &names, const QStringList &numbers, const QString &text)
{
    // Every string starts with an empty one, so without this test the first row would be returned.
    if (text.isEmpty())
        return -1;
    const QString wanted = TrUpperCase(text);
    // All names are tried before any number, so a name match in a late row beats a number match in
    // an early one.
    for (int row = 0; row < names.size(); ++row)
        if (TrUpperCase(names[row]).startsWith(wanted))
            return row;
    for (int row = 0; row < numbers.size(); ++row)
        if (numbers[row].startsWith(text))
            return row;
    return -1;
}
