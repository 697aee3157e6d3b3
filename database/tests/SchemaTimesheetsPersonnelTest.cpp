/*
 * Checks the triggers, functions and procedures behind the staff timesheets by changing rows
 * through plain SQL and reading back what the database did to the dependent rows. The main fixture
 * opens a transaction, adds three attendance codes, one DOSYA and one DOSYA_HAKEDIS, and keeps
 * their ids for the statements the tests build; TearDown rolls all of it back. Results are mostly
 * folded into one text with string_agg, so a single comparison covers order, content and missing
 * rows. Statements that must fail go through a savepoint, because the shared transaction has to
 * survive them. The last test uses a second fixture and runs the whole base schema again on the
 * suite's database.
 */
#include "AppError.h"
#include "DatabaseTest.h"
#include "SchemaBuilder.h"

#include <QSqlError>

namespace {

// Attendance codes of the tests' own, so the shipped codes never collide.
const char *const kCodes = "INSERT INTO MESAI_TUR (KOD, ACIKLAMA) VALUES "
                           "('Q1', 'Deneme Bir'), ('Q2', 'Deneme İki'), ('QI', 'Deneme Izin')";

// The attendance rows of the staff sheet as one comparable text: sheet row
// order, day, code and overtime hours (ids of the rows themselves vary).
const char *const kMesaiSnapshot =
    "SELECT coalesce(string_agg(concat_ws('|', p.SIRA_NO, m.G_NO, t.KOD, m.G_FM, m.BORDRO_KISI_ID, "
    "m.HAKEDIS_ID, m.DOSYA_POZ_ID), ';' ORDER BY p.SIRA_NO, m.G_NO), '') "
    "FROM PUANTAJ_1_MESAI m JOIN PUANTAJ_1 p ON p.ID = m.PUANTAJ_ID "
    "LEFT JOIN MESAI_TUR t ON t.MESAI_ID = m.G_MESAI";

// Gives each test one payment of February 2024 to hang its rows on. Triggers fire inside the open
// transaction, so their effects are visible to the selects that follow and vanish with the
// rollback.
class SchemaTimesheetsPersonnel : public DatabaseTest
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, as the default connection is used right after it. A fatal
        // failure on the next line ends SetUp and the test body is skipped, so no test writes
        // outside a transaction.
        DatabaseTest::SetUp();
        ASSERT_TRUE(QSqlDatabase::database().transaction());
        sql(QString::fromLatin1(kCodes));
        sql(QStringLiteral("INSERT INTO DOSYA (DOSYA_NO) VALUES ('TP-1')"));
        // The id is read back as the highest one, which is the row just inserted as long as ids
        // ascend. A row added between the insert and this select would break that; the same holds
        // for the payment below.
        dosyaId = scalar(QStringLiteral("SELECT max(DOSYA_ID) FROM DOSYA")).toInt();
        sql(QStringLiteral("INSERT INTO DOSYA_HAKEDIS (DOSYA_ID, HAKEDIS_NO, BAS_TARIHI, BIT_TARIHI) "
                           "VALUES (:d, '1', '2024-02-01', '2024-02-29')"),
            {{QStringLiteral(":d"), dosyaId}});
        hakedisId = scalar(QStringLiteral("SELECT max(HAKEDIS_ID) FROM DOSYA_HAKEDIS")).toInt();
    }

    // Every test works inside one transaction that is rolled back, so the
    // suite's database stays as the schema left it.
    void TearDown() override { QSqlDatabase::database().rollback(); }

    // NULL and an empty string both end up as empty text here, so statements that must tell them
    // apart use coalesce to a visible mark such as '-'.
    QString text(const QString &statement) { return scalar(statement).toString(); }

    // Savepoints and procedure calls cannot be prepared on the server.
    static void run(const QString &statement)
    {
        // Executes the text directly, without binding. A failure is recorded but does not stop the
        // test, so later checks in the same test may fail as a consequence.
        QSqlQuery q(QSqlDatabase::database());
        if (!q.exec(statement))
            ADD_FAILURE() << statement.toStdString() << "\n" << q.lastError().text().toStdString();
    }

    // Runs a statement that is allowed to fail and reports whether it succeeded. PostgreSQL
    // refuses further commands in a transaction after an error until it is rolled back, so without
    // the savepoint one expected failure would spoil the later selects of the test.
    bool tryExec(const QString &statement, QString *error = nullptr)
    {
        QSqlQuery q(QSqlDatabase::database());
        q.exec(QStringLiteral("SAVEPOINT deneme"));
        const bool ok = q.exec(statement);
        // Must be read before the next exec on the same query object, which replaces the last
        // error. After a success the text is empty.
        if (error)
            *error = q.lastError().databaseText();
        // Releasing keeps the statement's work; rolling back undoes it and makes the transaction
        // usable again. The savepoint itself outlives the rollback, and the next call simply sets
        // a newer one of the same name.
        q.exec(ok ? QStringLiteral("RELEASE SAVEPOINT deneme")
                  : QStringLiteral("ROLLBACK TO SAVEPOINT deneme"));
        return ok;
    }

    // Ids of the rows SetUp inserts, set anew for each test since googletest builds a fresh
    // fixture object every time.
    int dosyaId = 0;
    int hakedisId = 0;
};

// Pairs the text typed in a day cell with the attendance row it must produce.
struct CellCase
{
    // UTF-8, because some cells hold Turkish letters; it is therefore converted with fromUtf8 and
    // not fromLatin1.
    const char *cell;
    const char *expected; // "code|hours", or "" for no attendance row
};

TEST_F(SchemaTimesheetsPersonnel, DayCellBecomesAttendanceRowOfItsCodeAndOvertime)
{
    // Hours may use a comma or a dot, and a plus with nothing behind it counts as zero hours. An
    // unknown code such as ZZ gives no row and no error, so a typing mistake in the code does not
    // block saving the sheet.
    const CellCase cases[] = {
        {"Q1", "Q1|0.00"},
        {"Q1+2,5", "Q1|2.50"},
        {"Q2+1.25", "Q2|1.25"},
        {"Q1+", "Q1|0.00"},
        {"q1+12,75", "Q1|12.75"},
        {"qı", "QI|0.00"}, // Turkish fold: dotless ı pairs with I
        {"qi", ""},        // and dotted i with İ, which is no code
        {"ZZ", ""},
        {"", ""},
    };
    for (const CellCase &c : cases) {
        SCOPED_TRACE(c.cell);
        // Starts each case from an empty sheet. It also relies on the attendance rows going away
        // with their sheet row, otherwise the row of the previous cell would show up in the
        // result.
        sql(QStringLiteral("DELETE FROM PUANTAJ_1"));
        sql(QStringLiteral("INSERT INTO PUANTAJ_1 (HAKEDIS_ID, DOSYA_POZ_ID, SIRA_NO, BORDRO_KISI_ID, G_7) "
                           "VALUES (:h, 900, 1, 5, :c)"),
            {{QStringLiteral(":h"), hakedisId}, {QStringLiteral(":c"), QString::fromUtf8(c.cell)}});
        // The day number is part of the text, and the cell is G_7, so "Q1+2,5" must read back as
        // "Q1|2.50|7". Cases without attendance expect empty text with no day behind it, which
        // matches the coalesced ''.
        EXPECT_EQ(text(QStringLiteral("SELECT coalesce(string_agg(t.KOD || '|' || m.G_FM || '|' || m.G_NO, ';'), '') "
                                      "FROM PUANTAJ_1_MESAI m JOIN MESAI_TUR t ON t.MESAI_ID = m.G_MESAI")),
                  *c.expected ? QString::fromUtf8(c.expected) + QStringLiteral("|7") : QString());
    }
}

TEST_F(SchemaTimesheetsPersonnel, UnreadableOvertimeFailsTheWholeStatement)
{
    // Three ways to be unreadable: no number at all, a number with three digits before the decimal
    // point, and more than one comma. The last case uses ZZ, so bad hours are an error even where
    // the code before the plus is unknown.
    for (const char *cell : {"Q1+abc", "Q1+123", "ZZ+1,2,3"}) {
        SCOPED_TRACE(cell);
        QString error;
        // Three of the four cells are valid and the bad one comes last, in the second row. The
        // valid row must not be stored either: a sheet is saved whole or not at all.
        EXPECT_FALSE(tryExec(QStringLiteral("INSERT INTO PUANTAJ_1 (HAKEDIS_ID, BORDRO_KISI_ID, G_1, G_2) "
                                            "VALUES (%1, 5, 'Q1', 'Q2'), (%1, 6, 'Q1', '%2')")
                                 .arg(hakedisId)
                                 .arg(QString::fromUtf8(cell)),
                             &error));
        EXPECT_FALSE(error.isEmpty());
        // These selects can run because tryExec has gone back to its savepoint. Both the sheet and
        // its attendance rows must be empty.
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM PUANTAJ_1")).toInt(), 0);
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM PUANTAJ_1_MESAI")).toInt(), 0);
    }
}

TEST_F(SchemaTimesheetsPersonnel, ChangedOrClearedDayTouchesExactlyItsRow)
{
    // Fills all 31 day columns, 'Q1' on odd days and 'Q2+1' on even ones, so a later change of a
    // few days can be checked against many neighbours that must stay as they are.
    QStringList columns, values;
    for (int day = 1; day <= 31; ++day) {
        columns << QStringLiteral("G_%1").arg(day);
        values << (day % 2 ? QStringLiteral("'Q1'") : QStringLiteral("'Q2+1'"));
    }
    sql(QStringLiteral("INSERT INTO PUANTAJ_1 (HAKEDIS_ID, DOSYA_POZ_ID, SIRA_NO, BORDRO_KISI_ID, %1) "
                       "VALUES (%2, 900, 1, 5, %3)")
            .arg(columns.join(QStringLiteral(", ")), QString::number(hakedisId),
                 values.join(QStringLiteral(", "))));
    // Fatal on a mismatch, because the comparison further down cuts the snapshot by position and
    // needs exactly one entry per day.
    ASSERT_EQ(scalar(QStringLiteral("SELECT count(*) FROM PUANTAJ_1_MESAI")).toInt(), 31);
    // Includes the row id, so deleting a row and inserting an identical one would count as a
    // change. That is how the test tells an untouched row from a rewritten one.
    const QString rows = QStringLiteral(
        "SELECT string_agg(m.ID || ':' || m.G_NO || ':' || m.G_MESAI || ':' || m.G_FM, ',' ORDER BY m.G_NO) "
        "FROM PUANTAJ_1_MESAI m");
    const QString before = text(rows);

    // None of these columns feeds attendance, so even the ids must be the same afterwards.
    sql(QStringLiteral("UPDATE PUANTAJ_1 SET AD_SOYAD = 'Yeni Ad', BIRIM = 'Gün'"));
    EXPECT_EQ(text(rows), before);

    // Covers the ways a day can lose its row, by NULL, by empty text and by an unknown code, plus
    // one day that gets another code and other hours. Day 8 goes from 'Q2+1' to 'Q1+3,5', so of
    // days 4 to 9 the rows 4, 8 and 9 remain.
    sql(QStringLiteral("UPDATE PUANTAJ_1 SET G_5 = NULL, G_6 = '', G_7 = 'ZZ', G_8 = 'Q1+3,5'"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT string_agg(G_NO::text, ',' ORDER BY G_NO) FROM PUANTAJ_1_MESAI "
                                    "WHERE G_NO BETWEEN 4 AND 9")).toString(),
              QStringLiteral("4,8,9"));
    EXPECT_EQ(text(QStringLiteral("SELECT t.KOD || '|' || m.G_FM FROM PUANTAJ_1_MESAI m "
                                  "JOIN MESAI_TUR t ON t.MESAI_ID = m.G_MESAI WHERE m.G_NO = 8")),
              QStringLiteral("Q1|3.50"));
    const QString untouched = QStringLiteral(
        "SELECT string_agg(m.ID || ':' || m.G_NO || ':' || m.G_MESAI || ':' || m.G_FM, ',' ORDER BY m.G_NO) "
        "FROM PUANTAJ_1_MESAI m WHERE m.G_NO NOT BETWEEN 5 AND 8");
    // Entries 0 to 3 of the snapshot are days 1 to 4 and entries from 8 on are days 9 to 31; days
    // 5 to 8 were changed and are cut out. Splitting at commas works because the hours are printed
    // with a dot.
    EXPECT_EQ(text(untouched), before.split(QLatin1Char(',')).mid(0, 4).join(QLatin1Char(',')) +
                                   QLatin1Char(',') +
                                   before.split(QLatin1Char(',')).mid(8).join(QLatin1Char(',')));

    // A new person on the sheet row is carried to its attendance rows: 31 days less the three
    // emptied ones makes 28.
    sql(QStringLiteral("UPDATE PUANTAJ_1 SET BORDRO_KISI_ID = 6"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM PUANTAJ_1_MESAI WHERE BORDRO_KISI_ID = 6")).toInt(), 28);

    // Attendance belongs to a person, so a sheet row that loses its person loses all its
    // attendance rows, although the day cells are still filled.
    sql(QStringLiteral("UPDATE PUANTAJ_1 SET BORDRO_KISI_ID = NULL"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM PUANTAJ_1_MESAI")).toInt(), 0);
}

TEST_F(SchemaTimesheetsPersonnel, RenamingAPersonRenamesOnlyThatPersonsSheetRows)
{
    sql(QStringLiteral("INSERT INTO BORDRO_KISI_BILGILERI (ID, TCKIMLIKNO, ADISOYADI, GSM) VALUES "
                       "(701, '11111111111', 'Ayşe Yılmaz', '1'), (702, '22222222222', 'Işık Öz', '2')"));
    // Person 701 has two sheet rows, the second with outdated texts. It serves as a marker: those
    // texts survive unless the person's data is copied to the sheet again.
    sql(QStringLiteral("INSERT INTO PUANTAJ_1 (HAKEDIS_ID, SIRA_NO, BORDRO_KISI_ID, AD_SOYAD, TCKIMLIKNO) VALUES "
                       "(%1, 1, 701, 'Ayşe Yılmaz', '11111111111'), (%1, 2, 701, 'eski', 'eski'), "
                       "(%1, 3, 702, 'Işık Öz', '22222222222')")
            .arg(hakedisId));
    const QString sheet =
        QStringLiteral("SELECT string_agg(AD_SOYAD || '/' || TCKIMLIKNO, ',' ORDER BY SIRA_NO) FROM PUANTAJ_1");

    // Touches both persons but neither name nor identity number. 'eski/eski' must still be there,
    // which shows that such an update does not copy anything to the sheet.
    sql(QStringLiteral("UPDATE BORDRO_KISI_BILGILERI SET GSM = '9'"));
    EXPECT_EQ(text(sheet), QStringLiteral("Ayşe Yılmaz/11111111111,eski/eski,Işık Öz/22222222222"));

    // Only the name changes, yet the outdated row receives the number as well, so name and number
    // are written together. The row of person 702 stays as it was.
    sql(QStringLiteral("UPDATE BORDRO_KISI_BILGILERI SET ADISOYADI = 'Ayşe Kaya' WHERE ID = 701"));
    EXPECT_EQ(text(sheet),
              QStringLiteral("Ayşe Kaya/11111111111,Ayşe Kaya/11111111111,Işık Öz/22222222222"));
}

TEST_F(SchemaTimesheetsPersonnel, DeletingAPersonRemovesThePersonsOwnRows)
{
    sql(QStringLiteral("INSERT INTO BORDRO_KISI_BILGILERI (ID, ADISOYADI) VALUES (711, 'A'), (712, 'B')"));
    // The tables holding a person's own records. A further table of this kind is covered by adding
    // its name here, provided BORDRO_KISI_ID alone is enough to insert a row.
    const QStringList tables = {
        QStringLiteral("BORDRO_KISI_ENGEL_DURUMU"), QStringLiteral("BORDRO_KISI_ISE_GIRIS_CIKIS"),
        QStringLiteral("BORDRO_KISI_DOKUMANLAR"),   QStringLiteral("BORDRO_KISI_BES"),
        QStringLiteral("BORDRO_KISI_SENDIKALAR"),   QStringLiteral("BORDRO_KISI_YI"),
        QStringLiteral("BORDRO_KISI_COCUK"),        QStringLiteral("BORDRO_KISI_YI_DILEKCE")};
    for (const QString &table : tables)
        sql(QStringLiteral("INSERT INTO %1 (BORDRO_KISI_ID) VALUES (711), (712)").arg(table));

    sql(QStringLiteral("DELETE FROM BORDRO_KISI_BILGILERI WHERE ID = 711"));
    for (const QString &table : tables) {
        SCOPED_TRACE(table.toStdString());
        // Person 712 has a row in each table to catch a delete that reaches too far. One row is
        // expected, so the aggregate needs no ordering.
        EXPECT_EQ(text(QStringLiteral("SELECT string_agg(BORDRO_KISI_ID::text, ',') FROM %1").arg(table)),
                  QStringLiteral("712"));
    }
}

TEST_F(SchemaTimesheetsPersonnel, DeletingASheetRowReopensTheExitItSet)
{
    sql(QStringLiteral("INSERT INTO PUANTAJ_1 (HAKEDIS_ID, SIRA_NO, BORDRO_KISI_ID) VALUES (%1, 1, 721)")
            .arg(hakedisId));
    const int puantajId = scalar(QStringLiteral("SELECT max(ID) FROM PUANTAJ_1")).toInt();
    // Both exits refer to the same sheet row, but that row belongs to person 721. The exit of 722
    // is there to show that the reference alone is not enough: the person has to match too.
    sql(QStringLiteral("INSERT INTO BORDRO_KISI_ISE_GIRIS_CIKIS (BORDRO_KISI_ID, PUANTAJ_ID, ISEGIRISTARIHI, "
                       "ISTENAYRILMATARIHI) VALUES (721, %1, '2024-01-01', '2024-02-10'), "
                       "(722, %1, '2024-01-01', '2024-02-11')")
            .arg(puantajId));
    sql(QStringLiteral("DELETE FROM PUANTAJ_1"));
    // The record of 721 is kept and just loses its exit date, shown as '-', which makes the person
    // employed again. 722 keeps 2024-02-11.
    EXPECT_EQ(text(QStringLiteral("SELECT string_agg(BORDRO_KISI_ID || '=' || coalesce(ISTENAYRILMATARIHI::date::text, '-'), "
                                  "',' ORDER BY BORDRO_KISI_ID) FROM BORDRO_KISI_ISE_GIRIS_CIKIS")),
              QStringLiteral("721=-,722=2024-02-11"));
}

TEST_F(SchemaTimesheetsPersonnel, DeletingAPaymentRemovesItsRowsOfEveryTimesheet)
{
    QStringList tables;
    // Builds the names PUANTAJ_1 to PUANTAJ_24; PUANTAJ_5_1 does not fit the pattern and is
    // appended by hand.
    for (int kind = 1; kind <= 24; ++kind)
        tables << QStringLiteral("PUANTAJ_%1").arg(kind);
    tables << QStringLiteral("PUANTAJ_5_1");
    // PUANTAJ_10 is filled without DOSYA_POZ_ID, so its column and value are left out through %3
    // and %4. For the others the statement becomes, with payment 12, "(HAKEDIS_ID, DOSYA_POZ_ID)
    // VALUES (12, 900)". Each arg call fills the lowest marker left, so the order of the calls
    // matters.
    for (const QString &table : tables)
        sql(QStringLiteral("INSERT INTO %1 (HAKEDIS_ID%3) VALUES (%2%4)")
                .arg(table)
                .arg(hakedisId)
                .arg(table == QLatin1String("PUANTAJ_10") ? QString() : QStringLiteral(", DOSYA_POZ_ID"),
                     table == QLatin1String("PUANTAJ_10") ? QString() : QStringLiteral(", 900")));
    sql(QStringLiteral("DELETE FROM DOSYA_HAKEDIS WHERE HAKEDIS_ID = %1").arg(hakedisId));
    for (const QString &table : tables) {
        SCOPED_TRACE(table.toStdString());
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt(), 0);
    }
}

// The sheet's own line (TIP 1) is emptied; a line typed in the green book
// for the item keeps its quantity and the quantity row is summed from it.
TEST_F(SchemaTimesheetsPersonnel, DeletingASparePartRowEmptiesOnlyTheTransferredLine)
{
    sql(QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, PUANTAJ_CETVEL_ID) VALUES (%1, 'P23-1', 25)")
            .arg(dosyaId));
    const int pozId = scalar(QStringLiteral("SELECT max(DOSYA_POZ_ID) FROM DOSYA_POZ")).toInt();
    // Removes any quantity rows the payment already has, so the one inserted next is the single
    // row whose numbers the test knows.
    sql(QStringLiteral("DELETE FROM HAKEDIS_METRAJ WHERE HAKEDIS_ID = %1").arg(hakedisId));
    // The figures agree with each other at the start: the two lines below add up to 7, and 10 from
    // before plus 7 makes 17.
    sql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, MIKTAR, ONCEKI_MIKTAR, TOPLAM_MIKTAR) "
                       "VALUES (%1, %2, 7, 10, 17)")
            .arg(hakedisId)
            .arg(pozId));
    const int metrajId = scalar(QStringLiteral("SELECT max(METRAJ_ID) FROM HAKEDIS_METRAJ")).toInt();
    sql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ_DETAY (METRAJ_ID, SIRA_NO, MIKTAR, TIP, KILITLI) "
                       "VALUES (%1, 1, 3, 1, 1), (%1, 2, 4, 0, 0)")
            .arg(metrajId));
    sql(QStringLiteral("INSERT INTO PUANTAJ_23 (HAKEDIS_ID, DOSYA_POZ_ID, TOPLAM) VALUES (%1, %2, 7)")
            .arg(hakedisId)
            .arg(pozId));
    // Takes the parent id from the table itself, which works because the test has put a single row
    // into PUANTAJ_23.
    sql(QStringLiteral("INSERT INTO PUANTAJ_23_ARAC (PUANTAJ_ID, MIKTAR) SELECT ID, 7 FROM PUANTAJ_23"));

    sql(QStringLiteral("DELETE FROM PUANTAJ_23"));
    // The dependent rows go together with their parent.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM PUANTAJ_23_ARAC")).toInt(), 0);
    // The transferred line stays in place with its quantity set to NULL, shown as '-', while the
    // typed line keeps 4.
    EXPECT_EQ(text(QStringLiteral("SELECT string_agg(SIRA_NO || '=' || coalesce(MIKTAR::text, '-'), ',' "
                                  "ORDER BY SIRA_NO) FROM HAKEDIS_METRAJ_DETAY WHERE METRAJ_ID = %1")
                       .arg(metrajId)),
              QStringLiteral("1=-,2=4"));
    // The quantity is summed again from what is left, 4, and the total follows from the earlier 10
    // plus 4.
    EXPECT_EQ(text(QStringLiteral("SELECT MIKTAR || '/' || TOPLAM_MIKTAR FROM HAKEDIS_METRAJ WHERE METRAJ_ID = %1")
                       .arg(metrajId)),
              QStringLiteral("4/14"));
}

// One trigger family: the same change made by one statement over many rows
// and by one statement per row must leave the same dependent rows.
struct BatchCase
{
    // Shown in the failure message through SCOPED_TRACE, to tell which case failed.
    const char *name;
    // Run before both variants. One entry may hold several statements separated by "; ", so that
    // sequence must not occur inside a text value.
    QStringList setup;
    // The change split into one statement per row; together must describe exactly the same change,
    // so the two have to be edited as a pair.
    QStringList oneByOne;
    QString together;
    // May return several rows, but must order its content and leave out generated ids: sequences
    // do not go back on a rollback, so ids differ between the two runs.
    QString snapshot;
};

TEST_F(SchemaTimesheetsPersonnel, ManyRowsAtOnceEqualTheSameRowsOneAtATime)
{
    const QString h = QString::number(hakedisId);
    const QString sheetRows = QStringLiteral(
        "INSERT INTO PUANTAJ_1 (HAKEDIS_ID, DOSYA_POZ_ID, SIRA_NO, BORDRO_KISI_ID, G_1, G_2, G_3) VALUES ");
    // The rows differ on purpose: one with overtime and an empty day, one with a lower-case code
    // and an unknown one, and one without a person, which has no attendance until a person is set.
    const QStringList rows = {QStringLiteral("(%1, 900, 1, 731, 'Q1', 'Q2+1,5', NULL)").arg(h),
                              QStringLiteral("(%1, 900, 2, 732, 'q1+2', 'ZZ', 'QI')").arg(h),
                              QStringLiteral("(%1, 901, 3, NULL, 'Q1', 'Q1', 'Q1')").arg(h)};
    const QString people = QStringLiteral(
        "INSERT INTO BORDRO_KISI_BILGILERI (ID, TCKIMLIKNO, ADISOYADI) VALUES "
        "(731, '1', 'Bir'), (732, '2', 'İki'), (733, '3', 'Üç')");
    // NULL is turned into '-' because joining with NULL yields NULL and string_agg would silently
    // drop that row.
    const QString sheetNames = QStringLiteral(
        "SELECT string_agg(SIRA_NO || '=' || coalesce(AD_SOYAD, '-') || '/' || coalesce(TCKIMLIKNO, '-'), ',' "
        "ORDER BY SIRA_NO) FROM PUANTAJ_1");
    // Item 950 has two rows and item 951 one. The case deletes rows 1 and 3, so one item keeps a
    // row while the other loses its last.
    const QString p23 = QStringLiteral("INSERT INTO PUANTAJ_23 (HAKEDIS_ID, DOSYA_POZ_ID, S_NO) VALUES "
                                       "(%1, 950, 1), (%1, 950, 2), (%1, 951, 3)")
                            .arg(h);
    const QString metraj = QStringLiteral(
        "INSERT INTO DOSYA_POZ (DOSYA_POZ_ID, DOSYA_ID, KODU, PUANTAJ_CETVEL_ID) VALUES "
        "(950, %2, 'P23-A', 25), (951, %2, 'P23-B', 25); "
        "DELETE FROM HAKEDIS_METRAJ WHERE HAKEDIS_ID = %1; "
        "INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, ONCEKI_MIKTAR) VALUES (%1, 950, 1), (%1, 951, 2); "
        "INSERT INTO HAKEDIS_METRAJ_DETAY (METRAJ_ID, SIRA_NO, MIKTAR, TIP) "
        "SELECT METRAJ_ID, 1, 5, 1 FROM HAKEDIS_METRAJ WHERE HAKEDIS_ID = %1")
                               .arg(h)
                               .arg(dosyaId);
    const QString metrajSnapshot = QStringLiteral(
        "SELECT string_agg(m.DOSYA_POZ_ID || '=' || coalesce(m.MIKTAR::text, '-') || '/' || "
        "coalesce(m.TOPLAM_MIKTAR::text, '-') || '/' || coalesce(d.MIKTAR::text, '-'), ',' ORDER BY m.DOSYA_POZ_ID) "
        "FROM HAKEDIS_METRAJ m JOIN HAKEDIS_METRAJ_DETAY d ON d.METRAJ_ID = m.METRAJ_ID "
        "WHERE m.HAKEDIS_ID = %1").arg(h);

    // In the updates that act on many rows, CASE gives each row its own value and ELSE writes back
    // the old one, so rows not meant to change are still part of the statement. "sheet delete"
    // stores person 0 for the row without a person and checks two results at once: attendance, and
    // the exits, where the dates of 731 and 732 are cleared and the one of 0 stays.
    const BatchCase cases[] = {
        {"sheet insert", {}, {sheetRows + rows[0], sheetRows + rows[1], sheetRows + rows[2]},
         sheetRows + rows.join(QStringLiteral(", ")), QString::fromLatin1(kMesaiSnapshot)},
        {"sheet update",
         {sheetRows + rows.join(QStringLiteral(", "))},
         {QStringLiteral("UPDATE PUANTAJ_1 SET G_1 = 'Q2+3', G_3 = 'Q1' WHERE SIRA_NO = 1"),
          QStringLiteral("UPDATE PUANTAJ_1 SET G_1 = NULL, BORDRO_KISI_ID = 739 WHERE SIRA_NO = 2"),
          QStringLiteral("UPDATE PUANTAJ_1 SET BORDRO_KISI_ID = 738 WHERE SIRA_NO = 3")},
         QStringLiteral("UPDATE PUANTAJ_1 SET "
                        "G_1 = CASE SIRA_NO WHEN 1 THEN 'Q2+3' WHEN 2 THEN NULL ELSE G_1 END, "
                        "G_3 = CASE SIRA_NO WHEN 1 THEN 'Q1' ELSE G_3 END, "
                        "BORDRO_KISI_ID = CASE SIRA_NO WHEN 2 THEN 739 WHEN 3 THEN 738 ELSE BORDRO_KISI_ID END"),
         QString::fromLatin1(kMesaiSnapshot)},
        {"sheet delete",
         {sheetRows + rows.join(QStringLiteral(", ")),
          QStringLiteral("INSERT INTO BORDRO_KISI_ISE_GIRIS_CIKIS (BORDRO_KISI_ID, PUANTAJ_ID, ISTENAYRILMATARIHI) "
                         "SELECT coalesce(BORDRO_KISI_ID, 0), ID, '2024-02-20' FROM PUANTAJ_1")},
         {QStringLiteral("DELETE FROM PUANTAJ_1 WHERE SIRA_NO = 1"),
          QStringLiteral("DELETE FROM PUANTAJ_1 WHERE SIRA_NO = 2")},
         QStringLiteral("DELETE FROM PUANTAJ_1 WHERE SIRA_NO IN (1, 2)"),
         QString::fromLatin1(kMesaiSnapshot) +
             QStringLiteral(" UNION ALL SELECT string_agg(BORDRO_KISI_ID || '=' || "
                            "coalesce(ISTENAYRILMATARIHI::date::text, '-'), ',' ORDER BY BORDRO_KISI_ID) "
                            "FROM BORDRO_KISI_ISE_GIRIS_CIKIS")},
        {"person update",
         {people, sheetRows + rows.join(QStringLiteral(", ")),
          QStringLiteral("UPDATE PUANTAJ_1 SET BORDRO_KISI_ID = 733 WHERE SIRA_NO = 3")},
         {QStringLiteral("UPDATE BORDRO_KISI_BILGILERI SET ADISOYADI = 'Bir Yeni' WHERE ID = 731"),
          QStringLiteral("UPDATE BORDRO_KISI_BILGILERI SET TCKIMLIKNO = '22' WHERE ID = 732"),
          QStringLiteral("UPDATE BORDRO_KISI_BILGILERI SET GSM = '5' WHERE ID = 733")},
         QStringLiteral("UPDATE BORDRO_KISI_BILGILERI SET "
                        "ADISOYADI = CASE ID WHEN 731 THEN 'Bir Yeni' ELSE ADISOYADI END, "
                        "TCKIMLIKNO = CASE ID WHEN 732 THEN '22' ELSE TCKIMLIKNO END, "
                        "GSM = CASE ID WHEN 733 THEN '5' ELSE GSM END"),
         sheetNames},
        {"person delete",
         {people, QStringLiteral("INSERT INTO BORDRO_KISI_COCUK (BORDRO_KISI_ID) VALUES (731), (732), (733)"),
          QStringLiteral("INSERT INTO BORDRO_KISI_SENDIKALAR (BORDRO_KISI_ID) VALUES (731), (733)")},
         {QStringLiteral("DELETE FROM BORDRO_KISI_BILGILERI WHERE ID = 731"),
          QStringLiteral("DELETE FROM BORDRO_KISI_BILGILERI WHERE ID = 733")},
         QStringLiteral("DELETE FROM BORDRO_KISI_BILGILERI WHERE ID IN (731, 733)"),
         QStringLiteral("SELECT string_agg(BORDRO_KISI_ID::text, ',' ORDER BY BORDRO_KISI_ID) FROM "
                        "(SELECT BORDRO_KISI_ID FROM BORDRO_KISI_COCUK UNION ALL "
                        "SELECT BORDRO_KISI_ID FROM BORDRO_KISI_SENDIKALAR) k")},
        {"spare-part delete", {metraj, p23},
         {QStringLiteral("DELETE FROM PUANTAJ_23 WHERE S_NO = 1"),
          QStringLiteral("DELETE FROM PUANTAJ_23 WHERE S_NO = 3")},
         QStringLiteral("DELETE FROM PUANTAJ_23 WHERE S_NO IN (1, 3)"), metrajSnapshot},
    };

    for (const BatchCase &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList results;
        // The order fixes the meaning of the results: index 0 is one statement per row, index 1 is
        // the single statement.
        for (const bool together : {false, true}) {
            // Both variants and all cases start from the same data, because each run is undone at
            // the end of this loop.
            run(QStringLiteral("SAVEPOINT toplu"));
            for (const QString &statement : c.setup)
                for (const QString &part : statement.split(QStringLiteral("; ")))
                    sql(part);
            if (together) {
                sql(c.together);
            } else {
                for (const QString &statement : c.oneByOne)
                    sql(statement);
            }
            QStringList snapshot;
            // The result is read completely before the rollback below, as the rows it describes
            // are gone afterwards.
            QSqlQuery q = sql(c.snapshot);
            while (q.next())
                snapshot << q.value(0).toString();
            results << snapshot.join(QLatin1Char('\n'));
            run(QStringLiteral("ROLLBACK TO SAVEPOINT toplu"));
        }
        // Two empty texts would be equal and prove nothing, so a case that leaves no dependent
        // rows to compare fails here.
        EXPECT_FALSE(results[0].isEmpty());
        EXPECT_EQ(results[0], results[1]);
    }
}

TEST_F(SchemaTimesheetsPersonnel, PremiumRateSumsTheSharesOfThePeriodThatHoldsTheDate)
{
    // Clears the rates already in the table, so the sums depend on the four rows below alone.
    sql(QStringLiteral("DELETE FROM BORDRO_SG_PRIM_ORANLARI"));
    sql(QStringLiteral(
        "INSERT INTO BORDRO_SG_PRIM_ORANLARI (SGKSTATUSU, TUR, ALTTUR, ISCI, ISVEREN, TARIH_BASLANGIC, TARIH_BITIS) VALUES "
        "(0, 1, 'M', 9, 11, '2020-01-01', '2024-12-31'), (0, 1, 'G', 5, 7.5, '2020-01-01', '2024-12-31'), "
        "(0, 1, 'M', 9, 12, '2025-01-01', '2099-12-31'), (1, 1, NULL, 7.5, 24.5, '1900-01-01', '2099-12-31')"));
    // One function call and its result, both as text.
    struct RateCase
    {
        // The whole argument list is pasted into the statement, which allows a case to leave out
        // the last argument.
        const char *call;
        const char *expected;
    };
    // The fourth argument picks the share: 1 gives ISVEREN, 0 gives ISCI, and 2 gives 0. Without a
    // subtype the shares of M and G are added, 11 + 7.5 = 18.5 and 9 + 5 = 14. The first day of a
    // period belongs to it, so 2025-01-01 already gives 12, and a kind with no row gives 0 and not
    // NULL.
    const RateCase cases[] = {
        {"'2024-06-01', 0::smallint, 1::smallint, 1::smallint, 'M'", "11.000"},
        {"'2024-06-01', 0::smallint, 1::smallint, 1::smallint, 'G'", "7.500"},
        {"'2024-06-01', 0::smallint, 1::smallint, 1::smallint", "18.500"},
        {"'2024-06-01', 0::smallint, 1::smallint, 0::smallint", "14.000"},
        {"'2025-01-01', 0::smallint, 1::smallint, 1::smallint, 'M'", "12.000"},
        {"'2024-06-01', 1::smallint, 1::smallint, 1::smallint", "24.500"},
        {"'2024-06-01', 0::smallint, 2::smallint, 1::smallint", "0"},
        {"'2024-06-01', 0::smallint, 1::smallint, 2::smallint", "0"},
    };
    for (const RateCase &c : cases) {
        SCOPED_TRACE(c.call);
        // Compared as numbers, so "0" and "0.000" are equal. Both sides are parsed from short
        // decimal text, hence the exact comparison.
        EXPECT_EQ(text(QStringLiteral("SELECT FN_GET_BORDRO_SG_PRIM_ORANLARI(%1)::numeric(24,3)::text")
                           .arg(QString::fromLatin1(c.call)))
                      .toDouble(),
                  QString::fromLatin1(c.expected).toDouble());
    }
}

TEST_F(SchemaTimesheetsPersonnel, EarlierPriceDifferenceStartsFromAHandEnteredTotal)
{
    // Removes the payment made by SetUp, which would otherwise count among the earlier ones.
    sql(QStringLiteral("DELETE FROM DOSYA_HAKEDIS WHERE DOSYA_ID = %1").arg(dosyaId));
    // Payment 9104 has the same period as 9103 but TEDIYE 1, to see how two payments with equal
    // dates count towards each other.
    sql(QStringLiteral("INSERT INTO DOSYA_HAKEDIS (HAKEDIS_ID, DOSYA_ID, HAKEDIS_NO, BAS_TARIHI, BIT_TARIHI, "
                       "FIYAT_FARKI_TUTARI, O_FIYAT_FARKI_TUTARI, TEDIYE) VALUES "
                       "(9101, %1, '1', '2024-01-01', '2024-01-31', 100, NULL, 0), "
                       "(9102, %1, '2', '2024-02-01', '2024-02-29', 200, NULL, 0), "
                       "(9103, %1, '3', '2024-03-01', '2024-03-31', 300, NULL, 0), "
                       "(9104, %1, 'T', '2024-03-01', '2024-03-31', 40, NULL, 1)")
            .arg(dosyaId));
    // Fills %1 only; the date and the payment id are set at each call, in that order.
    const QString call = QStringLiteral("SELECT FN_ONCEKI_FIYAT_FARKI_TUTARI(%1, '%2', %3)::numeric(19,2)::text")
                             .arg(dosyaId);
    // For 9103 the sum is 100 + 200 + 40 = 340, so the TEDIYE payment of the same period counts as
    // earlier. The reverse does not hold: 9104 gets 100 + 200 = 300. The first payment has nothing
    // before it and gets 0.
    EXPECT_EQ(text(call.arg(QStringLiteral("2024-03-01")).arg(9103)), QStringLiteral("340.00"));
    EXPECT_EQ(text(call.arg(QStringLiteral("2024-03-01")).arg(9104)), QStringLiteral("300.00"));
    EXPECT_EQ(text(call.arg(QStringLiteral("2024-01-01")).arg(9101)), QStringLiteral("0.00"));

    // The entered 1000 replaces everything before 9102. For 9103 that makes 1000 + 200 + 40 =
    // 1240, without the 100 of 9101, and 9102 itself gets the plain 1000.
    sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET O_FIYAT_FARKI_TUTARI = 1000 WHERE HAKEDIS_ID = 9102"));
    EXPECT_EQ(text(call.arg(QStringLiteral("2024-03-01")).arg(9103)), QStringLiteral("1240.00"));
    EXPECT_EQ(text(call.arg(QStringLiteral("2024-02-01")).arg(9102)), QStringLiteral("1000.00"));
}

TEST_F(SchemaTimesheetsPersonnel, ItemsWithHeadingsGetTheShownHeadingsTheyLack)
{
    // C is marked as not shown, so it must not turn up on any item.
    sql(QStringLiteral("INSERT INTO PUANTAJ_BASLIK (PUANTAJ_TABLO, F_ADI, F_BASLIK, GORUNSUN) VALUES "
                       "('PUANTAJ_TP', 'A', 'Birinci', 1), ('PUANTAJ_TP', 'B', 'İkinci', 1), "
                       "('PUANTAJ_TP', 'C', 'Gizli', 0)"));
    sql(QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_POZ_ID, DOSYA_ID, KODU, PUANTAJ_CETVEL_ID) VALUES "
                       "(961, %1, 'TP-1', 1), (962, %1, 'TP-2', 1)")
            .arg(dosyaId));
    // Each item starts with one heading. The one of 961 has a changed text, which a careless
    // refill would overwrite.
    sql(QStringLiteral("INSERT INTO DOSYA_POZ_PUANTAJ_BASLIK (DOSYA_POZ_ID, PUANTAJ_TABLO, F_ADI, F_BASLIK) VALUES "
                       "(961, 'PUANTAJ_TP', 'A', 'Değiştirilmiş'), (962, 'PUANTAJ_TP', 'B', 'İkinci')"));
    const QString headings = QStringLiteral(
        "SELECT string_agg(DOSYA_POZ_ID || ':' || F_ADI || '=' || F_BASLIK, ',' ORDER BY DOSYA_POZ_ID, F_ADI) "
        "FROM DOSYA_POZ_PUANTAJ_BASLIK WHERE PUANTAJ_TABLO = 'PUANTAJ_TP'");

    // With an item id the call affects that item alone: 961 gains B and keeps its changed A, while
    // 962 still lacks A.
    run(QStringLiteral("CALL SP_DOSYA_POZ_PUANTAJ_BASLIK_EKLE('PUANTAJ_TP', 961)"));
    EXPECT_EQ(text(headings), QStringLiteral("961:A=Değiştirilmiş,961:B=İkinci,962:B=İkinci"));

    // Item 0 widens the call beyond a single item, so 962 now gets its A. The second call must add
    // nothing, which would show as a repeated heading in the text.
    run(QStringLiteral("CALL SP_DOSYA_POZ_PUANTAJ_BASLIK_EKLE('PUANTAJ_TP', 0)"));
    run(QStringLiteral("CALL SP_DOSYA_POZ_PUANTAJ_BASLIK_EKLE('PUANTAJ_TP', 0)"));
    EXPECT_EQ(text(headings), QStringLiteral("961:A=Değiştirilmiş,961:B=İkinci,962:A=Birinci,962:B=İkinci"));
}

// Adds no transaction and no sample rows of its own, so what the schema run does is not rolled
// back by this fixture.
class SchemaTimesheetsPersonnelScripts : public DatabaseTest
{
};

TEST_F(SchemaTimesheetsPersonnelScripts, SchemaRunsAgainWithoutErrorOrNewRows)
{
    // Tables whose row counts would grow if a second run inserted its rows again.
    const QStringList tables = {QStringLiteral("GOREV_TANIMLARI"), QStringLiteral("ISVEREN_PRIM_FARKLARI"),
                                QStringLiteral("BORDRO_SG_PRIM_ORANLARI"), QStringLiteral("PUANTAJ_1"),
                                QStringLiteral("PUANTAJ_1_MESAI")};
    QList<int> before;
    for (const QString &table : tables)
        before << scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt();
    QSqlDatabase db = QSqlDatabase::database();
    // An AppError is turned into a test failure with its message, and FAIL leaves the test before
    // the counts are compared.
    try {
        SchemaBuilder::createBaseSchema(db);
    } catch (const AppError &e) {
        FAIL() << e.what();
    }
    // Counts are matched by position, so before must be filled in the order of tables.
    for (int i = 0; i < tables.size(); ++i)
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM %1").arg(tables[i])).toInt(), before[i])
            << tables[i].toStdString();
}

} // namespace
