/*
 * Follows the persons of a monthly timesheet from typed rows to payroll persons and employment
 * records. Rows with an identity number and a name are linked to a person, and the start and leave
 * markers in their day cells decide the dates of the employment. The fixture opens an outer
 * transaction before it inserts a file, a period and an item, and keeps their ids in the sheet
 * that is passed to the functions under test. Other tests cover the identity number check, the day
 * cells rewritten for a start or a leave, and the name search.
 */
#include "P01Persons.h"
#include "P01Fixture.h"
#include "SqlRunner.h"
#include "TransactionGuard.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

// Days 1 to 30 start as "x", then the runs are laid over them in the order given, so a later run
// wins where two overlap. Both ends of a run are included and days count from 1, hence the day - 1
// index.
P01DayCells cellsOf(std::initializer_list<std::tuple<int, int, const char *>> runs)
{
    P01DayCells cells;
    for (int day = 1; day <= 30; ++day)
        cells[size_t(day - 1)] = QStringLiteral("x");
    for (const auto &[from, to, text] : runs)
        for (int day = from; day <= to; ++day)
            cells[size_t(day - 1)] = QString::fromUtf8(text);
    return cells;
}

// Takes 1-based days with both ends included, like cellsOf, so joined(cells, 30, 30) returns a
// single cell.
QString joined(const P01DayCells &cells, int from, int to)
{
    QStringList out;
    for (int day = from; day <= to; ++day)
        out << cells[size_t(day - 1)];
    return out.join(u'|');
}

// A June 2024 sheet of a file, its item's personnel type as each test sets
// it; rows are never committed.
class P01PersonsTest : public P01Test
{
protected:
    // The guard must open before the first insert so that the rows below belong to its
    // transaction. The file comes first because the period and the item carry its id. The sheet
    // repeats the values written to the tables, so a change to one must be made in the other as
    // well.
    void SetUp() override
    {
        P01Test::SetUp();
        outer.emplace();
        sheet.dosyaId = file(QStringLiteral("2024/9"), 0);
        sheet.hakedisId = scalar(QStringLiteral("INSERT INTO DOSYA_HAKEDIS (DOSYA_ID, HAKEDIS_NO, "
                                                "BAS_TARIHI, BIT_TARIHI) VALUES (:d, '6', "
                                                "'2024-06-01', '2024-06-30') RETURNING HAKEDIS_ID"),
                                 {{QStringLiteral(":d"), sheet.dosyaId}})
                              .toInt();
        sheet.dosyaPozId = scalar(QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, BIRIM) "
                                                 "VALUES (:d, 'TP', 'Ay') RETURNING DOSYA_POZ_ID"),
                                  {{QStringLiteral(":d"), sheet.dosyaId}})
                               .toInt();
        sheet.dosyaNo = QStringLiteral("2024/9");
        sheet.isinAdi = QStringLiteral("Temizlik");
        sheet.basTarihi = sheet.hakedisBasTarihi = QDate(2024, 6, 1);
        sheet.bitTarihi = QDate(2024, 6, 30);
        sheet.ayGunSayisi = 30;
    }
    void TearDown() override { outer.reset(); }

    int file(const QString &no, int arsiv)
    {
        return scalar(QStringLiteral("INSERT INTO DOSYA (DOSYA_NO, ARSIV) VALUES (:n, :a) "
                                     "RETURNING DOSYA_ID"),
                      {{QStringLiteral(":n"), no}, {QStringLiteral(":a"), arsiv}})
            .toInt();
    }
    // The type is stored on the item, so it applies to every row of the sheet. In the tests below,
    // type 1 gives new persons an SGKSTATUSU of 0 and type 2 gives them 1.
    void personnelType(int type)
    {
        sql(QStringLiteral("UPDATE DOSYA_POZ SET PERSONELTIP = :t WHERE DOSYA_POZ_ID = :p"),
            {{QStringLiteral(":t"), type}, {QStringLiteral(":p"), sheet.dosyaPozId}});
    }
    // Inserts a row without naming a payroll person, so linking it is left to the function under
    // test. The default cells are thirty days of "x", and marked sets ISEBASLAMABITISVAR, without
    // which the start and leave markers do not count.
    int row(const QString &tc, const QString &name, const P01DayCells &cells = cellsOf({}),
            bool marked = false)
    {
        QString columns, values;
        SqlParams params{{QStringLiteral(":h"), sheet.hakedisId},
                         {QStringLiteral(":p"), sheet.dosyaPozId},
                         {QStringLiteral(":tc"), tc},
                         {QStringLiteral(":n"), name},
                         {QStringLiteral(":m"), marked ? 1 : 0}};
        for (int day = 1; day <= 30; ++day) {
            columns += QStringLiteral(", G_%1").arg(day);
            values += QStringLiteral(", :g%1").arg(day);
            params.insert(QStringLiteral(":g%1").arg(day), cells[size_t(day - 1)]);
        }
        // The two-argument arg() fills both places in one pass, so the inserted text is not
        // searched again for place markers. The cell values themselves are bound as parameters.
        return scalar(QStringLiteral("INSERT INTO PUANTAJ_1 (HAKEDIS_ID, DOSYA_POZ_ID, TCKIMLIKNO, "
                                     "AD_SOYAD, ISEBASLAMABITISVAR%1) VALUES (:h, :p, :tc, :n, "
                                     ":m%2) RETURNING ID")
                          .arg(columns, values),
                      params)
            .toInt();
    }
    int person(const QString &tc, const QString &name)
    {
        return scalar(QStringLiteral("INSERT INTO BORDRO_KISI_BILGILERI (TCKIMLIKNO, ADISOYADI) "
                                     "VALUES (:tc, :n) RETURNING ID"),
                      {{QStringLiteral(":tc"), tc}, {QStringLiteral(":n"), name}})
            .toInt();
    }
    // Returns one line per employment, joined with semicolons and sorted by identity number and
    // then by record id, so an older record of a person comes before a newer one. The true or
    // false column tells whether the employment belongs to this sheet's file, and an open leave
    // date shows as "-". The condition goes in as SQL text, so its values belong in params.
    QString employments(const QString &where, const SqlParams &params = {})
    {
        return rowsOf(QStringLiteral("SELECT b.TCKIMLIKNO, g.ISEGIRISTARIHI::date, "
                                     "g.ISTENAYRILMATARIHI::date, g.DOSYA_ID = :own, g.DOSYA_NO "
                                     "FROM BORDRO_KISI_ISE_GIRIS_CIKIS g JOIN "
                                     "BORDRO_KISI_BILGILERI b ON b.ID = g.BORDRO_KISI_ID WHERE ") +
                          where + QStringLiteral(" ORDER BY b.TCKIMLIKNO, g.ID"),
                      [&] {
                          // The file id is added to a copy because params is const and may be the
                          // shared empty default.
                          SqlParams all = params;
                          all.insert(QStringLiteral(":own"), sheet.dosyaId);
                          return all;
                      }())
            .join(u';');
    }

    // Optional because a plain member would be constructed before SetUp, and so before the base
    // set-up has run.
    std::optional<TransactionGuard> outer;
    P01PersonsSheet sheet;
};

// The entry is the first day after the leading "-" cells and the exit is the first "--" day, so
// runs of 1 to 9 and 21 to 30 give 10 and 21 June. Without "--" the exit stays a null date. An
// unmarked row ignores its markers and starts on the sheet's first day.
TEST_F(P01PersonsTest, EmploymentFollowsTheRowsMarkers)
{
    P01PersonsSheet shifted = sheet;
    // Column 1 now stands for 15 June. Three "-" cells put the entry in column 4, which is 18
    // June, and the first "--" in column 20 falls 19 days after the start, on 4 July.
    shifted.basTarihi = shifted.hakedisBasTarihi = QDate(2024, 6, 15);
    shifted.ayGunSayisi = 30;
    const struct
    {
        const P01PersonsSheet *sheet;
        P01DayCells cells;
        bool marked;
        QDate entry, exit;
    } cases[] = {
        {&sheet, cellsOf({{1, 9, "-"}, {21, 30, "--"}}), true, {2024, 6, 10}, {2024, 6, 21}},
        {&sheet, cellsOf({{26, 30, "--"}}), true, {2024, 6, 1}, {2024, 6, 26}},
        {&sheet, cellsOf({{1, 4, "-"}}), true, {2024, 6, 5}, {}},
        {&sheet, cellsOf({{1, 4, "-"}}), false, {2024, 6, 1}, {}},
        // A period across two months dates the columns from its own start.
        {&shifted, cellsOf({{1, 3, "-"}, {20, 30, "--"}}), true, {2024, 6, 18}, {2024, 7, 4}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(P01EmploymentOfMarkers(c.cells, c.marked, shipped(), *c.sheet),
                  (P01MarkedEmployment{c.entry, c.exit}))
            << c.entry.toString().toStdString();
}

// The two refusals differ in their effect: a duplicate number also clears the name and comes as
// information, while a malformed one leaves the name and comes as a warning.
TEST_F(P01PersonsTest, IdentityNumberOfAnotherRowOrNotElevenDigitsIsRefused)
{
    const int own = row(QStringLiteral("12345678901"), QStringLiteral("Ali Veli"));
    const int other = row({}, QStringLiteral("Boş"));
    const QString duplicate = QStringLiteral(
        "12345678901 TC Kimlik Numaralı Kişi Bu Puantajda Yer Almaktadır.\rBirden Fazla "
        "Ekleyemezsiniz..!");
    const QString malformed =
        QStringLiteral("TC kimlik numarası hatalıdır..! Lütfen kontrol ediniz.");

    P01IdentityVerdict v = TcKimlikKontrol(sheet, other, QStringLiteral("12345678901"), 0);
    EXPECT_TRUE(v.refused && v.clearsName);
    EXPECT_THAT(v.messages, ElementsAre(P01Message{P01MessageKind::Information, duplicate}));
    // The row's own number is no duplicate.
    EXPECT_FALSE(TcKimlikKontrol(sheet, own, QStringLiteral("12345678901"), 0).refused);

    // Ten digits, one short, and found on no other row, so only the length can cause this refusal.
    v = TcKimlikKontrol(sheet, other, QStringLiteral("1234567890"), 0);
    EXPECT_TRUE(v.refused);
    EXPECT_FALSE(v.clearsName);
    EXPECT_THAT(v.messages, ElementsAre(P01Message{P01MessageKind::Warning, malformed}));
}

// Four rows cover the cases: a new person with markers, a known person under another spelling, a
// row without a number and a row without a name. Only the first two are taken, so the count is 2
// and the row ids come back in the order the rows were inserted.
TEST_F(P01PersonsTest, AddingToThePersonnelListMakesPersonsByTypeAndRecordsEmployments)
{
    const int known = person(QStringLiteral("11111111111"), QStringLiteral("KAYITLI KİŞİ"));
    const int marked = row(QStringLiteral("22222222222"), QStringLiteral("Yeni Kişi"),
                           cellsOf({{1, 9, "-"}, {21, 30, "--"}}), true);
    const int existing = row(QStringLiteral("11111111111"), QStringLiteral("eski yazım"));
    row({}, QStringLiteral("Numarasız"));
    row(QStringLiteral("33333333333"), {});
    personnelType(1);

    const P01AddedPersons added = KisileriBordroListesineEkle(sheet, shipped(), false);
    EXPECT_EQ(added.count, 2);
    EXPECT_THAT(added.rowIds, ElementsAre(marked, existing));
    EXPECT_EQ(P01AddedPersonsText(added.count),
              QStringLiteral("Yeni Kişiler Bordro Kişi Listesine Kaydedilmiştir.\rDetay "
                             "Bilgilerini Lütfen Kontrol Etmeyi Unutmayınız..!"));
    // The known person's name replaces the typed one; the new one is made
    // with a disability row at the sheet's first day.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT p.AD_SOYAD, b.ADISOYADI, b.SGKSTATUSU FROM PUANTAJ_1 "
                                    "p JOIN BORDRO_KISI_BILGILERI b ON b.ID = p.BORDRO_KISI_ID "
                                    "ORDER BY p.ID")),
              (QStringList{QStringLiteral("Yeni Kişi|Yeni Kişi|0"),
                           QStringLiteral("KAYITLI KİŞİ|KAYITLI KİŞİ|0")}));
    // The known person gets no disability row, so the result holds a single line, the one for the
    // new person.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT b.TCKIMLIKNO, e.TARIH::date, e.ENGELLILIKDERECESI, "
                                    "e.TIP FROM BORDRO_KISI_ENGEL_DURUMU e JOIN "
                                    "BORDRO_KISI_BILGILERI b ON b.ID = e.BORDRO_KISI_ID")),
              QStringList{QStringLiteral("22222222222|2024-06-01|3|0")});
    // The leave date recorded is the day before the first "--" cell: the markers start on the 21st
    // and the employment ends on the 20th. The known person's row has no markers, so that
    // employment starts on 1 June and stays open.
    EXPECT_EQ(employments(QStringLiteral("true")),
              QStringLiteral("11111111111|2024-06-01|-|true|2024/9;"
                             "22222222222|2024-06-10|2024-06-20|true|2024/9"));
    // The same id as before shows that the known person was found by number and not created a
    // second time.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ID FROM BORDRO_KISI_BILGILERI WHERE TCKIMLIKNO = "
                                    "'11111111111'"))
                  .toInt(),
              known);

    // Every row with a number and a name is linked now.
    EXPECT_EQ(KisileriBordroListesineEkle(sheet, shipped(), false).count, 0);
    EXPECT_EQ(
        P01AddedPersonsText(0),
        QStringLiteral("Kayıt Yapılamadı.\rKayıt Etmek İstenilen Kişiler Zaten Kayıtlı "
                       "Olabilir veya \rTC Kimlik Numaraları,Ad ve Soyadları Hatalı Olabilir. "
                       "Lütfen Kontrol Ediniz..!"));
}

// The silent pass runs first, while neither row is linked. It links only the row whose number
// already has a person, and the full pass afterwards deals with the one left over.
TEST_F(P01PersonsTest, RetiredStaffAndTheSilentPass)
{
    person(QStringLiteral("11111111111"), QStringLiteral("Kayıtlı"));
    const int known = row(QStringLiteral("11111111111"), QStringLiteral("Kayıtlı"));
    const int unknown = row(QStringLiteral("22222222222"), QStringLiteral("Emekli"));
    personnelType(2);

    // Silent: existing persons linked, nothing made, no employment.
    const P01AddedPersons silent = KisileriBordroListesineEkle(sheet, shipped(), true);
    // The count stays 0 although a row was linked, so a caller of the silent pass has to look at
    // rowIds to learn what changed.
    EXPECT_EQ(silent.count, 0);
    EXPECT_THAT(silent.rowIds, ElementsAre(known));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM BORDRO_KISI_BILGILERI")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM BORDRO_KISI_ISE_GIRIS_CIKIS")).toInt(),
              0);

    // Only the second row is counted, because the silent pass has already linked the first.
    EXPECT_EQ(KisileriBordroListesineEkle(sheet, shipped(), false).count, 1);
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT b.SGKSTATUSU FROM PUANTAJ_1 p JOIN "
                                    "BORDRO_KISI_BILGILERI b ON b.ID = p.BORDRO_KISI_ID WHERE "
                                    "p.ID = :id"),
                     {{QStringLiteral(":id"), unknown}}),
              QStringList{QStringLiteral("1")});
}

// Three persons each have an open employment at another file: one whose closing is allowed, one
// whose closing is refused and one at an archived file. All three get an employment at this
// sheet's file whatever happens to the older one.
TEST_F(P01PersonsTest, PoolPickRecordsEmploymentsAndClosesOthersOnlyWhereAllowed)
{
    const int open = file(QStringLiteral("2023/1"), 0);
    const int refused = file(QStringLiteral("2023/2"), 0);
    const int archived = file(QStringLiteral("2023/3"), 1);
    struct
    {
        const char *tc;
        int otherFile;
    } persons[] = {{"11111111111", open}, {"22222222222", refused}, {"33333333333", archived}};
    for (const auto &p : persons) {
        const int id = person(QString::fromLatin1(p.tc), QStringLiteral("Kişi %1").arg(p.tc[0]));
        // No leave date is given, so the employment is open. The file number is copied from the
        // file itself, since employments() and the list of unclosed ones both print it.
        sql(QStringLiteral("INSERT INTO BORDRO_KISI_ISE_GIRIS_CIKIS (BORDRO_KISI_ID, DOSYA_ID, "
                           "ISEGIRISTARIHI, DOSYA_NO) VALUES (:k, :d, '2023-01-01', "
                           "(SELECT DOSYA_NO FROM DOSYA WHERE DOSYA_ID = :d))"),
            {{QStringLiteral(":k"), id}, {QStringLiteral(":d"), p.otherFile}});
    }
    row(QStringLiteral("11111111111"), QStringLiteral("A"), cellsOf({{1, 4, "-"}, {26, 30, "--"}}),
        true);
    row(QStringLiteral("22222222222"), QStringLiteral("B"));
    row(QStringLiteral("33333333333"), QStringLiteral("C"));
    // No person exists for this number, so the row must leave no employment behind, and none
    // appears in the expected list.
    row(QStringLiteral("44444444444"), QStringLiteral("Kayıtsız"));
    QList<int> asked;
    // The callback answers whether an employment at another file may be closed. It notes each file
    // id it is asked about, so the test can check who was asked as well as the outcome.
    const QList<P01UnclosedEmployment> unclosed =
        IseGirisCikisKaydet(sheet, shipped(), [&](int dosyaId, const QString &) {
            asked << dosyaId;
            return dosyaId != refused;
        });
    // The archived file is not even asked.
    EXPECT_THAT(asked, ElementsAre(open, refused));
    // The first person's old employment ends on 31 May, the day before the sheet begins, although
    // the new one starts only on 5 June after four "-" cells. Its own end is 25 June, the day
    // before the first "--". The other two old employments stay open beside the new ones.
    EXPECT_EQ(employments(QStringLiteral("true")),
              QStringLiteral("11111111111|2023-01-01|2024-05-31|false|2023/1;"
                             "11111111111|2024-06-05|2024-06-25|true|2024/9;"
                             "22222222222|2023-01-01|-|false|2023/2;"
                             "22222222222|2024-06-01|-|true|2024/9;"
                             "33333333333|2023-01-01|-|false|2023/3;"
                             "33333333333|2024-06-01|-|true|2024/9"));
    // The archived file is listed next to the refused one, so an employment that was never asked
    // about is still reported to the user.
    EXPECT_EQ(P01UnclosedText(unclosed),
              QStringLiteral("Aşağıdaki kişilerin diğer dosyalardaki işe girişleri "
                             "kapatılamadı:\r22222222222 Kişi 2 - 2023/2\r33333333333 Kişi 3 - "
                             "2023/3"));

    // A second pick finds them employed here or recorded from their rows.
    IseGirisCikisKaydet(sheet, shipped(), [](int, const QString &) { return true; });
    // Three older employments and three from the first pick make 6. The second pick adds none,
    // even though its callback now agrees to every closing.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM BORDRO_KISI_ISE_GIRIS_CIKIS")).toInt(),
              6);
}

// Day 20 is the last day worked for a leave and day 10 the first one for a start. The cells run in
// steps: a leave is applied to the row first, and the restart then works on the cells that the
// leave produced.
TEST_F(P01PersonsTest, StartAndLeaveCellsFollowTheCalendar)
{
    // June 2024: Saturday the 1st half day, Sunday the 16th a listed feast
    // day of type 3, the 17th of type 2.
    QList<P01RestoreDay> days;
    for (int day = 1; day <= 30; ++day) {
        const QDate date(2024, 6, day);
        P01RestoreDay d;
        // The half-day setting is put on every day, but it takes effect on Saturdays, which the
        // next lines mark as type 1. The 16th and 17th then get their own holiday types.
        d.saturday.halfDay = true;
        if (date.dayOfWeek() == 6)
            d.tatilTipi = 1;
        if (day == 16 || day == 17) {
            d.tatilTipi = day == 16 ? 3 : 2;
            d.listedHoliday = true;
        }
        days << d;
    }
    const P01DayCells row = cellsOf({{1, 1, "G"}, {2, 3, "-"}, {14, 17, "YI"}});
    // Cells up to the 20th are partly rewritten from the calendar. The G on Saturday the 1st and
    // the YI on Saturday the 15th become YM, the 16th becomes RT and the 17th T, while the YI on
    // Friday the 14th and the "-" cells stay. From the 21st on each cell checked is "--".
    const P01DayCells left = P01LeaveCells(row, 20, 30, days, shipped());
    EXPECT_EQ(joined(left, 1, 3), "YM|-|-");
    EXPECT_EQ(joined(left, 14, 22), "YI|YM|RT|T|x|x|x|--|--");
    EXPECT_EQ(joined(left, 30, 30), "--");

    // A first start turns the nine days before the 10th into "-", and the G on the 1st is
    // overwritten too.
    EXPECT_EQ(joined(P01StartCells(row, 10, false, 30, days, shipped()), 1, 10),
              "-|-|-|-|-|-|-|-|-|x");
    // With true, the days before the start are kept, so the 15th still reads YM and not "-". The
    // "--" cells checked at the end become "x" again, on Saturday the 29th as well.
    const P01DayCells restarted = P01StartCells(left, 16, true, 30, days, shipped());
    EXPECT_EQ(joined(restarted, 15, 18), "YM|RT|T|x");
    EXPECT_EQ(joined(restarted, 29, 30), "x|x");
}

// Lower-case "ışık" and "ism" must match IŞIK and İSMAİL, which needs the Turkish pairs ı/I and
// i/İ. A name matches only from its beginning, so "yılmaz" finds nothing although the first name
// contains it, and -1 stands for no match. "423" fits no name and is found among the numbers, in
// row 2.
TEST_F(P01PersonsTest, SearchFindsNamesInTurkishCaseThenNumbers)
{
    const QStringList names{QStringLiteral("AHMET YILMAZ"), QStringLiteral("IŞIK DEMİR"),
                            QStringLiteral("İSMAİL IŞIK")};
    const QStringList numbers{QStringLiteral("52345678901"), QStringLiteral("12345678901"),
                              QStringLiteral("42345678901")};
    EXPECT_EQ(P01SearchRow(names, numbers, QStringLiteral("ışık")), 1);
    EXPECT_EQ(P01SearchRow(names, numbers, QStringLiteral("ism")), 2);
    EXPECT_EQ(P01SearchRow(names, numbers, QStringLiteral("423")), 2);
    EXPECT_EQ(P01SearchRow(names, numbers, QStringLiteral("yılmaz")), -1);
}

} // namespace
