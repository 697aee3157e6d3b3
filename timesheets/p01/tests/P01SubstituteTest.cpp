/*
 * Checks against a database how a substitute stands in for a principal on a June 2024 timesheet:
 * which entries are refused, which day codes both rows get, and what a save, a change or a removal
 * leaves in the tables. The fixture opens a transaction before it inserts its file, payment and
 * item, so the rows of a test hang on those ids and go when the guard is dropped. Tests add
 * principals and persons, save through one helper, then read rows back as text joined with "|" and
 * compare whole lines. The cell rules are also tried alone, without a save.
 */
#include "P01Substitute.h"
#include "AppError.h"
#include "P01Fixture.h"
#include "TransactionGuard.h"

#include <QSqlQuery>

namespace {

// Days count from 1 and the array from 0, so day 10 is read from cells[9]. A range may run to 31,
// past June's last day, to see that the spare cell is left alone.
QString span(const P01DayCells &cells, int from, int to)
{
    QStringList out;
    for (int day = from; day <= to; ++day)
        out << cells[size_t(day - 1)];
    return out.join(u'|');
}

QString repeated(const char *text, int count)
{
    QStringList out;
    for (int k = 0; k < count; ++k)
        out << QString::fromUtf8(text);
    return out.join(u'|');
}

// A June 2024 sheet (every day worked, the 23rd a listed holiday) of a file
// and payment; rows are never committed.
class P01SubstituteTest : public P01Test
{
protected:
    void SetUp() override
    {
        P01Test::SetUp();
        // The guard has to be open before the first insert below; a row written ahead of it would
        // outlast the test.
        outer.emplace();
        P01PersonsSheet &p = sheet.persons;
        p.dosyaId = file(QStringLiteral("2024/9"), 0);
        p.hakedisId = scalar(QStringLiteral("INSERT INTO DOSYA_HAKEDIS (DOSYA_ID, HAKEDIS_NO, "
                                            "BAS_TARIHI, BIT_TARIHI) VALUES (:d, '6', "
                                            "'2024-06-01', '2024-06-30') RETURNING HAKEDIS_ID"),
                             {{QStringLiteral(":d"), p.dosyaId}})
                          .toInt();
        p.dosyaPozId = scalar(QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, BIRIM) "
                                             "VALUES (:d, 'TP', 'Ay') RETURNING DOSYA_POZ_ID"),
                              {{QStringLiteral(":d"), p.dosyaId}})
                           .toInt();
        p.dosyaNo = QStringLiteral("2024/9");
        p.isinAdi = QStringLiteral("Temizlik");
        // The same period is held in several fields, as dates and as day counts. They must agree:
        // June 1 to June 30 is 30 days, and the calendar gets 30 entries to match.
        p.basTarihi = p.hakedisBasTarihi = QDate(2024, 6, 1);
        p.bitTarihi = sheet.hakedisBitTarihi = QDate(2024, 6, 30);
        p.ayGunSayisi = sheet.periodDays = 30;
        sheet.birim = QStringLiteral("Ay");
        sheet.newRow.basTarihi = p.basTarihi;
        sheet.newRow.periodDays = 30;
        sheet.calendar = QList<P01RestoreDay>(30);
        // Index 22 is the 23rd. A day given back there becomes "T" instead of "x", which the
        // restoring tests rely on.
        sheet.calendar[22].listedHoliday = true;
        // Only the address is kept, so the code table behind shipped() has to live at least as
        // long as the sheet.
        sheet.codes = &shipped();
    }
    // Dropping the guard without a commit takes back what the test wrote. That includes a changed
    // table, since PostgreSQL rolls back ALTER TABLE like any other statement.
    void TearDown() override { outer.reset(); }

    int file(const QString &no, int arsiv)
    {
        return scalar(QStringLiteral("INSERT INTO DOSYA (DOSYA_NO, ARSIV) VALUES (:n, :a) "
                                     "RETURNING DOSYA_ID"),
                      {{QStringLiteral(":n"), no}, {QStringLiteral(":a"), arsiv}})
            .toInt();
    }
    // A principal row, every day worked.
    int principal(const QString &tc)
    {
        // Both lists grow in the same loop, so the n-th column always meets the n-th value. The
        // two-argument arg() then fills %1 and %2 in one pass.
        QString columns, values;
        for (int day = 1; day <= 30; ++day) {
            columns += QStringLiteral(", G_%1").arg(day);
            values += QStringLiteral(", 'x'");
        }
        return scalar(QStringLiteral("INSERT INTO PUANTAJ_1 (HAKEDIS_ID, DOSYA_POZ_ID, SIRA_NO, "
                                     "TCKIMLIKNO, AD_SOYAD%1) VALUES (:h, :p, 1, :tc, 'ASIL "
                                     "KİŞİ'%2) RETURNING ID")
                          .arg(columns, values),
                      {{QStringLiteral(":h"), sheet.persons.hakedisId},
                       {QStringLiteral(":p"), sheet.persons.dosyaPozId},
                       {QStringLiteral(":tc"), tc}})
            .toInt();
    }
    int person(const QString &tc)
    {
        return scalar(QStringLiteral("INSERT INTO BORDRO_KISI_BILGILERI (TCKIMLIKNO, ADISOYADI) "
                                     "VALUES (:tc, 'JOKER KİŞİ') RETURNING ID"),
                      {{QStringLiteral(":tc"), tc}})
            .toInt();
    }
    // Both days fall in June 2024. Cases with a missing date or one in another month have to write
    // the entry out in full.
    static P01SubstituteEntry entry(int from, int to, const QString &tc = QStringLiteral("22222222222"))
    {
        return {tc, QStringLiteral("JOKER KİŞİ"), QDate(2024, 6, from), QDate(2024, 6, to),
                QStringLiteral("yıllık izin")};
    }
    // asil and joker are ids of sheet rows. A joker of 0 asks for a new substitute; the id of an
    // existing one has that row replaced. The callback returns true on each call, so no save in
    // these tests ends on its answer.
    P01SubstituteSaved save(int asil, int joker, const P01SubstituteEntry &e)
    {
        return JokerKaydet(sheet, asil, joker, e, [](int, const QString &) { return true; });
    }
    QString days(int rowId, int from, int to)
    {
        // An empty cell is read as '' so that it still takes its place between the bars and the
        // later days don't shift.
        QStringList fields;
        for (int day = from; day <= to; ++day)
            fields << QStringLiteral("coalesce(G_%1, '')").arg(day);
        return rowsOf(QStringLiteral("SELECT %1 FROM PUANTAJ_1 WHERE ID = :id")
                          .arg(fields.join(QStringLiteral(", "))),
                      {{QStringLiteral(":id"), rowId}})
            .value(0);
    }
    QString link(int rowId)
    {
        // Nulls are spelled out to keep a column nobody wrote apart from the -1 that saving and
        // removing put there. A row that no longer exists gives an empty string through value(0),
        // which is how the removal test sees it gone.
        return rowsOf(QStringLiteral("SELECT ASIL, JOKER, JOKER_BASLAMA_TARIHI::date, "
                                     "JOKER_BITIS_TARIHI::date, JOKER_ACIKLAMA, CIKTI, "
                                     "BORDRO_KISI_ID IS NOT NULL FROM PUANTAJ_1 WHERE ID = :id"),
                      {{QStringLiteral(":id"), rowId}}, QStringLiteral("null"))
            .value(0);
    }
    QString employments(const QString &tc)
    {
        // One entry for each employment in the order they were made. The third field compares the
        // file with the fixture's own, so the expected text needs no file id.
        return rowsOf(QStringLiteral("SELECT g.ISEGIRISTARIHI::date, g.ISTENAYRILMATARIHI::date, "
                                     "g.DOSYA_ID = :own, g.PUANTAJ_ID FROM "
                                     "BORDRO_KISI_ISE_GIRIS_CIKIS g JOIN BORDRO_KISI_BILGILERI b "
                                     "ON b.ID = g.BORDRO_KISI_ID WHERE b.TCKIMLIKNO = :tc ORDER BY "
                                     "g.ID"),
                      {{QStringLiteral(":tc"), tc}, {QStringLiteral(":own"), sheet.persons.dosyaId}},
                      QStringLiteral("null"))
            .join(u';');
    }

    // Rows of the sheet, persons and employments.
    QString counts()
    {
        // Three counts in one line: comparing it before and after a save shows an added or lost
        // row in these tables without knowing its id.
        return rowsOf(QStringLiteral("SELECT (SELECT count(*) FROM PUANTAJ_1), (SELECT count(*) "
                                     "FROM BORDRO_KISI_BILGILERI), (SELECT count(*) FROM "
                                     "BORDRO_KISI_ISE_GIRIS_CIKIS)"))
            .value(0);
    }

    std::optional<TransactionGuard> outer;
    P01SubstituteSheet sheet;
};

TEST_F(P01SubstituteTest, EntriesAreCheckedInTheirOrder)
{
    const QDate bas(2024, 6, 1), bit(2024, 6, 30);
    // Each refused case spoils one field and keeps those checked before it valid, so the text
    // tells which check stopped it. The last case ends on July 20, after the payment's June 30,
    // and still passes: the start must lie within the payment, the end may run past it.
    const struct
    {
        P01SubstituteEntry entry;
        const char *text;
    } cases[] = {
        {entry(5, 6, QStringLiteral("1234567890")),
         "TC Kimlik No bilgisi (doğru) girilmeden kayıt yapılamaz !"},
        {entry(5, 6, QStringLiteral("123456789012")),
         "TC Kimlik No bilgisi (doğru) girilmeden kayıt yapılamaz !"},
        {{QStringLiteral("22222222222"), QStringLiteral("  "), bas, bit, {}},
         "Adı Soyadı bilgisi girilmeden kayıt yapılamaz !"},
        {{QStringLiteral("22222222222"), QStringLiteral("A"), {}, bit, {}},
         "Başlama Tarihi bilgisi girilmeden kayıt yapılamaz !"},
        {{QStringLiteral("22222222222"), QStringLiteral("A"), QDate(2024, 5, 31), bit, {}},
         "Başlama Tarihi, Hakediş Başlangıç Tarihinden küçük olamaz !"},
        {{QStringLiteral("22222222222"), QStringLiteral("A"), QDate(2024, 7, 1), QDate(2024, 7, 2), {}},
         "Başlama Tarihi, Hakediş Bitiş Tarihinden büyük olamaz !"},
        {{QStringLiteral("22222222222"), QStringLiteral("A"), bas, {}, {}},
         "Bitiş Tarihi bilgisi girilmeden kayıt yapılamaz !"},
        {entry(10, 9), "Bitiş Tarihi, Başlama Tarihinden küçük olamaz !"},
        {{QStringLiteral("22222222222"), QStringLiteral("A"), bas, QDate(2024, 7, 20), {}}, nullptr},
    };
    for (const auto &c : cases) {
        const std::optional<QString> refusal = P01SubstituteRefusal(c.entry, bas, bit);
        // What follows << is evaluated only when the expectation fails, that is when there is a
        // refusal to dereference.
        if (c.text)
            EXPECT_EQ(refusal.value_or(QString()), QString::fromUtf8(c.text));
        else
            EXPECT_FALSE(refusal.has_value()) << refusal->toStdString();
    }
    // A refused save writes nothing, not even the person.
    const int asil = principal(QStringLiteral("11111111111"));
    const QString before = counts();
    // The number has ten digits again, this time through the save itself: the check has to come
    // before the person is inserted.
    EXPECT_TRUE(save(asil, 0, entry(5, 6, QStringLiteral("2222222222"))).refusal);
    EXPECT_EQ(counts(), before);
}

TEST_F(P01SubstituteTest, CellsOfBothRowsFollowThePeriod)
{
    P01DayCells worked;
    worked.fill(QStringLiteral("x"));
    // From the first day to past the payment: no marks on the substitute,
    // the principal away to the payment's last day.
    const P01SubstituteCells whole =
        P01SubstituteRowCells(sheet, {{}, {}, QDate(2024, 6, 1), QDate(2024, 7, 10), {}}, {});
    // These are the codes a new row gets with no period given. A substitute for the whole payment
    // must come out the same, and "leaves" stays false because the period doesn't end before the
    // payment.
    const P01DayCells defaults = P01NewRowDays(sheet.newRow, shipped());
    EXPECT_FALSE(whole.leaves);
    EXPECT_EQ(whole.cells, defaults);
    // The period runs to July 10, but marking stops with the payment: 30 cells turn to "G" and the
    // 31st keeps its "x".
    EXPECT_EQ(span(P01PrincipalMarked(sheet, worked, QDate(2024, 6, 1), QDate(2024, 7, 10)), 1, 31),
              repeated("G", 30) + QStringLiteral("|x"));
    // One day inside the payment.
    const P01SubstituteCells one = P01SubstituteRowCells(sheet, entry(10, 10), {});
    // The period ends on the 10th, inside the payment, so the substitute leaves. The 30 cells
    // split into 9 of "-" before it, the day itself with its default code, and 20 of "--" after
    // it.
    EXPECT_TRUE(one.leaves);
    EXPECT_EQ(span(one.cells, 1, 9), repeated("-", 9));
    EXPECT_EQ(one.cells[9], defaults[9]);
    EXPECT_EQ(span(one.cells, 11, 30), repeated("--", 20));
    EXPECT_EQ(span(P01PrincipalMarked(sheet, worked, QDate(2024, 6, 10), QDate(2024, 6, 10)), 9, 11),
              QStringLiteral("x|G|x"));
    // A task start on the 4th goes before the period's "-".
    EXPECT_EQ(span(P01SubstituteRowCells(sheet, entry(6, 30), QDate(2024, 6, 4)).cells, 1, 7),
              QStringLiteral(".|.|.|-|-|x|x"));
    // A payment from the 15th: the 20th is its sixth column.
    P01SubstituteSheet mid = sheet;
    // Columns count from the payment's first day: June 20 is 20 - 15 + 1 = 6 and June 22 is 8, so
    // columns 5 and 9 keep their "x". June 15 to July 14 is 30 days again, so the copied day count
    // still fits.
    mid.persons.basTarihi = mid.persons.hakedisBasTarihi = QDate(2024, 6, 15);
    mid.hakedisBitTarihi = QDate(2024, 7, 14);
    EXPECT_EQ(span(P01PrincipalMarked(mid, worked, QDate(2024, 6, 20), QDate(2024, 6, 22)), 5, 9),
              QStringLiteral("x|G|G|G|x"));
    // Restoring gives the calendar's code only to the days still "G".
    P01DayCells away = P01PrincipalMarked(sheet, worked, QDate(2024, 6, 21), QDate(2024, 6, 24));
    // Index 21 is the 22nd, changed by hand after the marking. Restoring must not overwrite it,
    // while the 23rd comes back as the listed holiday's "T" and its neighbours as "x".
    away[21] = QStringLiteral("YI");
    EXPECT_EQ(span(P01PrincipalRestored(sheet, away, QDate(2024, 6, 21), QDate(2024, 6, 24)), 21, 24),
              QStringLiteral("x|YI|T|x"));
}

TEST_F(P01SubstituteTest, SaveAddsLinksMarksAndEmploysTheSubstitute)
{
    const int asil = principal(QStringLiteral("11111111111"));
    const int elsewhere = file(QStringLiteral("2023/4"), 0);
    const int archived = file(QStringLiteral("2022/1"), 1);
    const int known = person(QStringLiteral("33333333333"));
    // No leaving date is given, so this employment is still open when the save for the same person
    // meets it.
    sql(QStringLiteral("INSERT INTO BORDRO_KISI_ISE_GIRIS_CIKIS (BORDRO_KISI_ID, DOSYA_ID, "
                       "ISEGIRISTARIHI) VALUES (:k, :d, '2023-01-01')"),
        {{QStringLiteral(":k"), known}, {QStringLiteral(":d"), elsewhere}});

    // An unknown number: the person is made and employed for the period here.
    const P01SubstituteSaved saved = save(asil, 0, entry(20, 22));
    ASSERT_FALSE(saved.refusal) << saved.refusal->toStdString();
    EXPECT_EQ(days(asil, 19, 23), QStringLiteral("x|G|G|G|x"));
    // The two rows point at each other: the principal holds -1 and the substitute's id, the
    // substitute the principal's id and -1. Period, remark and person are written on the
    // substitute's row only.
    EXPECT_EQ(link(asil), QStringLiteral("-1|%1|null|null|null|null|false").arg(saved.jokerId));
    EXPECT_EQ(link(saved.jokerId),
              QStringLiteral("%1|-1|2024-06-20|2024-06-22|yıllık izin|1|true").arg(asil));
    EXPECT_EQ(days(saved.jokerId, 18, 21), QStringLiteral("-|-|x|x"));
    EXPECT_EQ(days(saved.jokerId, 23, 24), QStringLiteral("--|--"));
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT ADISOYADI FROM BORDRO_KISI_BILGILERI WHERE "
                                    "TCKIMLIKNO = '22222222222'")),
              QStringList{QStringLiteral("JOKER KİŞİ")});
    EXPECT_EQ(employments(QStringLiteral("22222222222")),
              QStringLiteral("2024-06-20|2024-06-22|true|%1").arg(saved.jokerId));

    // A known person open in another file is closed there the day before;
    // one open in an archived file stays open and is reported.
    const int second = principal(QStringLiteral("44444444444"));
    // The new employment starts on June 1, so the open one is closed on May 31 and the two share
    // no day.
    const P01SubstituteSaved moved = save(second, 0, entry(1, 5, QStringLiteral("33333333333")));
    ASSERT_FALSE(moved.refusal);
    EXPECT_FALSE(moved.unclosed);
    EXPECT_EQ(employments(QStringLiteral("33333333333")),
              QStringLiteral("2023-01-01|2024-05-31|false|null;2024-06-01|2024-06-05|true|%1")
                  .arg(moved.jokerId));
    const int third = principal(QStringLiteral("55555555555"));
    const int kept = person(QStringLiteral("66666666666"));
    // The file number is stored on the employment too, because the report of what could not be
    // closed is checked by that number.
    sql(QStringLiteral("INSERT INTO BORDRO_KISI_ISE_GIRIS_CIKIS (BORDRO_KISI_ID, DOSYA_ID, "
                       "ISEGIRISTARIHI, DOSYA_NO) VALUES (:k, :d, '2022-01-01', '2022/1')"),
        {{QStringLiteral(":k"), kept}, {QStringLiteral(":d"), archived}});
    const P01SubstituteSaved left = save(third, 0, entry(1, 5, QStringLiteral("66666666666")));
    ASSERT_TRUE(left.unclosed);
    EXPECT_EQ(left.unclosed->dosyaNo, QStringLiteral("2022/1"));
    EXPECT_TRUE(employments(QStringLiteral("66666666666")).startsWith(QStringLiteral("2022-01-01|null|")));
}

TEST_F(P01SubstituteTest, APeriodSharingADayWithAnotherOfThePersonIsRefused)
{
    const int first = principal(QStringLiteral("11111111111"));
    const int joker = save(first, 0, entry(1, 10)).jokerId;
    ASSERT_GT(joker, 0);
    // Against the saved 1 to 10: 3 to 8 lies inside, 5 to 15 shares six days, 10 to 12 shares just
    // the 10th, 11 to 15 shares none. Both end days belong to a period, so one common day is
    // enough to refuse.
    const struct
    {
        int from, to;
        bool refused;
    } cases[] = {{3, 8, true}, {5, 15, true}, {10, 12, true}, {11, 15, false}};
    for (const auto &c : cases) {
        // Each case gets a fresh principal row, so a refused save can be checked to have left its
        // links null.
        const int other = principal(QStringLiteral("44444444444"));
        const P01SubstituteSaved saved = save(other, 0, entry(c.from, c.to));
        EXPECT_EQ(saved.refusal.value_or(QString()),
                  c.refused ? P01SubstituteOverlapText() : QString())
            << c.from << "-" << c.to;
        if (c.refused)
            EXPECT_EQ(link(other), QStringLiteral("null|null|null|null|null|null|false"));
    }
    // The substitute's own dates move freely.
    EXPECT_FALSE(save(first, joker, entry(2, 9)).refusal);
}

TEST_F(P01SubstituteTest, ChangingAndRemovingGiveThePrincipalItsDaysBack)
{
    const int asil = principal(QStringLiteral("11111111111"));
    const int old = save(asil, 0, entry(20, 23)).jokerId;
    const P01SubstituteSaved changed = save(asil, old, entry(25, 26));
    ASSERT_FALSE(changed.refusal);
    // The old days 20 to 23 come back as "x" with the holiday's "T" on the 23rd, the 24th was
    // never marked, and the new 25 and 26 are "G".
    EXPECT_EQ(days(asil, 19, 27), QStringLiteral("x|x|x|x|T|x|G|G|x"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM PUANTAJ_1 WHERE ID = :id"),
                     {{QStringLiteral(":id"), old}})
                  .toInt(),
              0);
    EXPECT_EQ(link(asil).section(u'|', 0, 1), QStringLiteral("-1|%1").arg(changed.jokerId));
    // Only the new period is left: the employment made by the first save goes with the row it
    // belonged to.
    EXPECT_EQ(employments(QStringLiteral("22222222222")),
              QStringLiteral("2024-06-25|2024-06-26|true|%1").arg(changed.jokerId));

    JokerKaydiSil(sheet, asil, changed.jokerId);
    EXPECT_EQ(days(asil, 24, 27), QStringLiteral("x|x|x|x"));
    // A removed substitute leaves -1 in both link columns, not the null of a row that never had
    // one.
    EXPECT_EQ(link(asil).section(u'|', 0, 1), QStringLiteral("-1|-1"));
    EXPECT_EQ(link(changed.jokerId), QString());
    EXPECT_EQ(employments(QStringLiteral("22222222222")), QString());
}

TEST_F(P01SubstituteTest, AFailingWriteLeavesEverythingAsItWas)
{
    const int asil = principal(QStringLiteral("11111111111"));
    QSqlQuery ddl(QSqlDatabase::database());
    // The constraint turns down just the remark that entry() gives, so the save fails at the
    // database after its own checks have passed. The principal's null remark satisfies it, or the
    // ALTER itself would fail.
    ASSERT_TRUE(ddl.exec(QStringLiteral("ALTER TABLE PUANTAJ_1 ADD CONSTRAINT test_no_remark "
                                        "CHECK (JOKER_ACIKLAMA IS DISTINCT FROM 'yıllık izin')")));
    const QString before = counts();
    EXPECT_THROW(save(asil, 0, entry(20, 22)), AppError);
    // PostgreSQL refuses further statements in a transaction after an error until it is rolled
    // back, at least to a savepoint. These reads inside the outer transaction therefore work only
    // if the failed save has undone its own part.
    EXPECT_EQ(days(asil, 19, 23), QStringLiteral("x|x|x|x|x"));
    EXPECT_EQ(link(asil), QStringLiteral("null|null|null|null|null|null|false"));
    EXPECT_EQ(counts(), before);
}

} // namespace
