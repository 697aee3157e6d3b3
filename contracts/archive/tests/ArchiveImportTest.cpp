/*
 * Exports service files, imports them again and checks by SQL that rows arrive complete, that
 * references follow the copies, that shared records are reused and that a failure leaves nothing
 * behind. ArchiveFixture::Add builds a file, Export writes it and Import reads it back.
 * OtherDatabase moves the default connection to a cloned database between the two, and the SQL
 * helpers follow that connection, so the order is export, enter(), import and checks, leave(). The
 * last test needs no database and works on rows built by hand.
 */
#include "ArchiveImport.h"
#include "AppError.h"
#include "ArchiveExport.h"
#include "DatabaseTest.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "SqlRunner.h"
#include "ZipReader.h"
#include "ZipWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QTemporaryDir>
#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

// A service file with everything that hangs on it, written by SQL as the
// screens would leave it: two items, two payments with quantities, a staff
// timesheet of two persons with their payroll, entry rows and a document, an
// increase with its item detail, an extension, carried penalties, guarantees
// and a setting of the file.
struct ArchiveFixture
{
    // Firm, person, union, agreement and vehicle are looked up by a natural key and inserted when
    // missing; the file and the rows that hang on it are inserted on each call. Two calls with the
    // same firm code and identity number therefore give two files sharing one firm and one person,
    // which the reuse test depends on. Returns the DOSYA_ID of the new file.
    static int Add(const QString &number, const QString &firmCode, const QString &personId)
    {
        const QVariant firm = ScalarOr(
            QStringLiteral("SELECT FIRMAID FROM FIRMA WHERE KOD = :k"),
            QStringLiteral("INSERT INTO FIRMA (KOD, AD) VALUES (:k, 'Çınar Temizlik') RETURNING "
                           "FIRMAID"),
            {{QStringLiteral(":k"), firmCode}});
        const QVariant person = ScalarOr(
            QStringLiteral("SELECT ID FROM BORDRO_KISI_BILGILERI WHERE TCKIMLIKNO = :t"),
            QStringLiteral("INSERT INTO BORDRO_KISI_BILGILERI (TCKIMLIKNO, ADISOYADI, DOGUMTARIHI) "
                           "VALUES (:t, 'Ayşe Işık', '1980-02-03') RETURNING ID"),
            {{QStringLiteral(":t"), personId}});
        ScalarOr(QStringLiteral("SELECT ID FROM FIRMA_SGK_MUAFIYETI WHERE FIRMAID = :f"),
                 QStringLiteral("INSERT INTO FIRMA_SGK_MUAFIYETI (FIRMAID, SIRA_NO, "
                                "HAZINE_INDIRIM_ORANI) VALUES (:f, 1, 5) RETURNING ID"),
                 {{QStringLiteral(":f"), firm}});
        // The file refers to a union by KAYIT_NO and not by a row id, so that number is returned
        // and stored in SENDIKA_ID below. An import has to translate it like any other reference.
        const QVariant unionNo = ScalarOr(
            QStringLiteral("SELECT KAYIT_NO FROM SENDIKA_TANIMLARI WHERE SENDIKA = 'Temiz-İş'"),
            QStringLiteral("INSERT INTO SENDIKA_TANIMLARI (KAYIT_NO, SIRA_NO, SENDIKA, USER_ID) "
                           "VALUES (41, 41, 'Temiz-İş', 1) RETURNING KAYIT_NO"),
            {});
        const QVariant agreement = ScalarOr(
            QStringLiteral("SELECT TISID FROM TISTANIM WHERE TISTANIM = 'TİS 2024'"),
            QStringLiteral("INSERT INTO TISTANIM (TISTANIM, TISDONEM) VALUES ('TİS 2024', 1) "
                           "RETURNING TISID"),
            {});
        const QVariant vehicleGroup = ScalarOr(
            QStringLiteral("SELECT ID FROM ARAC_GRUP_TANIMLARI WHERE GRUP_ADI = 'Binek'"),
            QStringLiteral(
                "INSERT INTO ARAC_GRUP_TANIMLARI (GRUP_ADI) VALUES ('Binek') RETURNING ID"),
            {});
        ScalarOr(QStringLiteral("SELECT ID FROM ARAC_HAVUZU WHERE PLAKA = '06 ABC 1'"),
                 QStringLiteral("INSERT INTO ARAC_HAVUZU (ARAC_GRUP_ID, PLAKA, MARKA) VALUES (:g, "
                                "'06 ABC 1', 'Doğan') RETURNING ID"),
                 {{QStringLiteral(":g"), vehicleGroup}});
        // The name holds a line break and the amount has decimals, so a copy that flattens the
        // text or rounds the number differs from its source in the column comparison.
        const int file = Scalar(
            "INSERT INTO DOSYA (USER_ID, BIRIM_ID, DOSYA_NO, ISIN_ADI, TEMIN_TURU, SOZLESME_TIPI, "
            "ISE_BASLAMA_TARIHI, IS_BITIS_TARIHI, SOZLESME_BEDELI, FIRMAID, ELEKTRONIK_HABERLESME, "
            "SENDIKA_ID) VALUES (1, 1, :n, 'Temizlik\nHizmeti', 3, 2, '2024-01-01', '2024-12-31', "
            "1234567.89, :f, 1, :s) RETURNING DOSYA_ID",
            {{QStringLiteral(":n"), number},
             {QStringLiteral(":f"), firm},
             {QStringLiteral(":s"), unionNo}});
        const SqlParams f{{QStringLiteral(":f"), file}};
        Exec(
            "INSERT INTO SOSYAL_YARDIMLAR_EKLENEN (DOSYAID, TISTANIMID, TISSEC) VALUES (:f, :t, 1)",
            {{QStringLiteral(":f"), file}, {QStringLiteral(":t"), agreement}});
        // Item P1 below gets this work group and M1 gets none, which is why the round trip test
        // expects exactly one item joined to its copied group.
        const int group = Scalar("INSERT INTO DOSYA_IS_GRUP (DOSYA_ID, KODU, GRUP_ADI) VALUES "
                                 "(:f, 'G1', 'Temizlik') RETURNING IS_GRUP_ID",
                                 f);
        // P1 is the item the later rows refer to: the detail of the increase, the quantities, the
        // timesheet and the payroll all carry its id. M1 has nothing hanging on it.
        const int item =
            Scalar("INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, TANIMI, PUANTAJ_CETVEL_ID, "
                   "MIKTAR, ORJ_MIKTAR, BIRIM_FIYATI, DOSYA_IS_GRUP_ID, OIV_TIP_ID) "
                   "VALUES (:f, 'P1', 'Personel', 1, 3, 3, 25000.125, :g, 1) RETURNING "
                   "DOSYA_POZ_ID",
                   {{QStringLiteral(":f"), file}, {QStringLiteral(":g"), group}});
        // An item of an older archive without its original quantity.
        Scalar("INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, TANIMI, PUANTAJ_CETVEL_ID, MIKTAR) VALUES "
               "(:f, 'M1', 'Malzeme', 2, 10) RETURNING DOSYA_POZ_ID",
               f);
        // No payment exists yet, so the increase and the extension start without HAKEDIS_ID; the
        // loop below fills it in. An archive thus holds references from these tables to payments
        // and from payments to the file.
        const int increase = Scalar("INSERT INTO DOSYA_SOZLESME_ARTIS (DOSYA_ID, SOZLESME_BEDELI, "
                                    "ONAY_NO, EK_SOZLESME_BEDELI) VALUES (:f, 1234567.89, 'A-1', "
                                    "100000) RETURNING ID",
                                    f);
        Exec("INSERT INTO DOSYA_SOZLESME_ARTIS_DETAY (DOSYA_SOZLESME_ARTIS_ID, DOSYA_POZ_ID, "
             "MIKTAR_ARTAN) VALUES (:a, :p, 1)",
             {{QStringLiteral(":a"), increase}, {QStringLiteral(":p"), item}});
        Exec("INSERT INTO DOSYA_SURE_UZATIM (DOSYA_ID, SAYI, SURE, BITIS_TARIHI) VALUES (:f, "
             "'U-1', 30, '2025-01-30')",
             f);
        // This guarantee belongs to the file and has no payment. The loop adds one row per payment
        // to the same table, each naming this one in TEMINAT_ID, so the table refers to itself.
        const int guarantee = Scalar("INSERT INTO DOSYA_TEMINAT (DOSYA_ID, TEMINAT_ORANI, "
                                     "TEMINAT_TUTARI) VALUES (:f, 6, 74074.07) RETURNING ID",
                                     f);
        // The setting names its file in PROJEID and not in a column called DOSYA_ID, so a copy
        // that looks for the usual column name would miss it.
        Exec("INSERT INTO ZVARGENEL (DEGADI, DEGSCOPE, PROJEID, VALSTR1) VALUES ('DosyaAyari', 3, "
             ":f, 'açık')",
             f);
        // Makes payments 01 and 02 for January and February 2024. Day 28 exists in both months, so
        // one statement serves for both.
        for (int month = 1; month <= 2; ++month) {
            const int payment = Scalar(
                "INSERT INTO DOSYA_HAKEDIS (DOSYA_ID, HAKEDIS_NO, BAS_TARIHI, BIT_TARIHI, USER_ID, "
                "OIV_TOPLAM) VALUES (:f, :n, make_date(2024, :m, 1), make_date(2024, :m, 28), 1, "
                "12.5) RETURNING HAKEDIS_ID",
                {{QStringLiteral(":f"), file},
                 {QStringLiteral(":n"), QStringLiteral("0%1").arg(month)},
                 {QStringLiteral(":m"), month}});
            const SqlParams h{{QStringLiteral(":h"), payment},
                              {QStringLiteral(":p"), item},
                              {QStringLiteral(":k"), person},
                              {QStringLiteral(":f"), file},
                              {QStringLiteral(":t"), guarantee}};
            // The payment prepares a quantity row per item itself.
            const int quantity =
                ScalarOr(QStringLiteral("SELECT METRAJ_ID FROM HAKEDIS_METRAJ WHERE HAKEDIS_ID = "
                                        ":h AND DOSYA_POZ_ID = :p"),
                         QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID) "
                                        "VALUES (:h, :p) RETURNING METRAJ_ID"),
                         {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), item}})
                    .toInt();
            // The quantity row may have been there already or may be new; setting the amount by
            // UPDATE gives 3 in either case.
            Exec("UPDATE HAKEDIS_METRAJ SET MIKTAR = 3 WHERE METRAJ_ID = :m",
                 {{QStringLiteral(":m"), quantity}});
            Exec("INSERT INTO HAKEDIS_METRAJ_DETAY (METRAJ_ID, SIRA_NO, ACIKLAMA, MIKTAR) VALUES "
                 "(:m, 1, 'Ocak', 3)",
                 {{QStringLiteral(":m"), quantity}});
            // The id of this staff row is needed again: the payroll row names it in PUANTAJ_ID,
            // and so does the person's entry row in the first month.
            const int staff =
                Scalar("INSERT INTO PUANTAJ_1 (HAKEDIS_ID, DOSYA_POZ_ID, SIRA_NO, "
                       "AD_SOYAD, BORDRO_KISI_ID, G_1) VALUES (:h, :p, 1, 'Ayşe Işık', "
                       ":k, 'X') RETURNING ID",
                       {{QStringLiteral(":h"), payment},
                        {QStringLiteral(":p"), item},
                        {QStringLiteral(":k"), person}});
            Exec("INSERT INTO BORDRO (DOSYA_ID, HAKEDIS_ID, PUANTAJ_ID, DOSYA_POZ_ID, "
                 "BORDRO_KISI_ID, BRUT_MAAS, NET_UCRET) VALUES (:f, :h, :s, :p, :k, 25000.5, "
                 "19876.54)",
                 {{QStringLiteral(":f"), file},
                  {QStringLiteral(":h"), payment},
                  {QStringLiteral(":s"), staff},
                  {QStringLiteral(":p"), item},
                  {QStringLiteral(":k"), person}});
            Exec("INSERT INTO DOSYA_CEZA_KESINTISI (DOSYA_ID, HAKEDIS_ID, CEZA_GEREKCESI, "
                 "CEZATUTAR) VALUES (:f, :h, 'Devreden ceza', 150)",
                 {{QStringLiteral(":f"), file}, {QStringLiteral(":h"), payment}});
            Exec("INSERT INTO DOSYA_TEMINAT (DOSYA_ID, HAKEDIS_ID, TEMINAT_ID, TEMINAT_TUTARI) "
                 "VALUES (:f, :h, :t, 500)",
                 {{QStringLiteral(":f"), file},
                  {QStringLiteral(":h"), payment},
                  {QStringLiteral(":t"), guarantee}});
            const int ride = Scalar("INSERT INTO PUANTAJ_23 (HAKEDIS_ID, S_NO, TOPLAM) VALUES "
                                    "(:h, 1, 42.5) RETURNING ID",
                                    {{QStringLiteral(":h"), payment}});
            // The vehicle is taken from the pool by its plate, so the row points at the pool with
            // ARAC_ID and at its ride with PUANTAJ_ID; both must be translated on import.
            Exec("INSERT INTO PUANTAJ_23_ARAC (PUANTAJ_ID, ARAC_ID, PLAKA, MIKTAR) SELECT :r, ID, "
                 "PLAKA, 2 FROM ARAC_HAVUZU WHERE PLAKA = '06 ABC 1'",
                 {{QStringLiteral(":r"), ride}});
            // Two rows of one table in one payment, the second naming the first in
            // ONCEKI_ARAC_PUANTAJ_ID. The id of the first has to be known before the second can be
            // written, in the fixture as in a copy.
            const int earlier = Scalar("INSERT INTO PUANTAJ_12 (HAKEDIS_ID, SIRA_NO, PLAKA) VALUES "
                                       "(:h, 1, '06 ABC 1') RETURNING ID",
                                       {{QStringLiteral(":h"), payment}});
            Exec("INSERT INTO PUANTAJ_12 (HAKEDIS_ID, SIRA_NO, PLAKA, ONCEKI_ARAC_PUANTAJ_ID) "
                 "VALUES (:h, 2, '06 ABC 1', :e)",
                 {{QStringLiteral(":h"), payment}, {QStringLiteral(":e"), earlier}});
            // The increase goes to payment 01 and the extension to payment 02. Because they
            // differ, a copy that mixes up the payments shows in the round trip test, which
            // expects 01 and then 02.
            Exec(month == 1 ? "UPDATE DOSYA_SOZLESME_ARTIS SET HAKEDIS_ID = :h WHERE DOSYA_ID = :f"
                            : "UPDATE DOSYA_SURE_UZATIM SET HAKEDIS_ID = :h WHERE DOSYA_ID = :f",
                 {{QStringLiteral(":h"), payment}, {QStringLiteral(":f"), file}});
            // The entry date belongs to the person and the file, not to a payment, so it is
            // written once although the loop runs twice.
            if (month == 1)
                Exec("INSERT INTO BORDRO_KISI_ISE_GIRIS_CIKIS (BORDRO_KISI_ID, DOSYA_ID, "
                     "PUANTAJ_ID, ISEGIRISTARIHI) VALUES (:k, :f, :s, '2024-01-01')",
                     {{QStringLiteral(":k"), person},
                      {QStringLiteral(":f"), file},
                      {QStringLiteral(":s"), staff}});
        }
        // The document hangs on the person alone. The file number in its name makes two calls for
        // one person leave two documents, and the first byte is zero, so content treated as a C
        // string would come back empty.
        Exec("INSERT INTO BORDRO_KISI_DOKUMANLAR (BORDRO_KISI_ID, TARIH, DOKUMAN_ADI, DOKUMAN) "
             "VALUES (:k, '2024-01-05', :d, decode('00ff10ab', 'hex'))",
             {{QStringLiteral(":k"), person},
              {QStringLiteral(":d"), QStringLiteral("sözleşme %1.pdf").arg(number)}});
        return file;
    }

    // Returns the value the first statement finds, or else runs the insert and returns what its
    // RETURNING clause gives. The caller passes the parameters of the insert, and the search gets
    // just those it names.
    static QVariant ScalarOr(const QString &find, const QString &insert, const SqlParams &params)
    {
        // The two statements may need different parameters: the search for plate 06 ABC 1 has no
        // placeholder, while its insert needs :g. Handing :g to the search would bind a value it
        // has no place for.
        SqlParams used;
        for (const QString &name : sqlPlaceholders(find))
            used.insert(name, params.value(name));
        const QVariant found = QueryScalar(find, used);
        // An absent value and a null both count as not found and lead to the insert.
        return found.isValid() && !found.isNull() ? found : QueryScalar(insert, params);
    }
    // The literals hold Turkish letters, hence fromUtf8. Without a returned value toInt() gives 0,
    // which is then used as an id by the rows that follow.
    static int Scalar(const char *statement, const SqlParams &params)
    {
        return QueryScalar(QString::fromUtf8(statement), params).toInt();
    }
    static void Exec(const char *statement, const SqlParams &params)
    {
        ExecSql(QString::fromUtf8(statement), params);
    }
};

// Hands the path back so that the call can stand inside another, as where a reader opens the fresh
// export directly.
QString Export(const QList<int> &files, const QString &path)
{
    ExportArchive({files,
                   path,
                   {QStringLiteral("Yedek"), QStringLiteral("Ocak"), QStringLiteral("2026.06")},
                   QStringLiteral("FrmDosyaGonder")});
    return path;
}

// Takes every file in the archive's own list and returns the id of the first copy. For an archive
// of two files that is the lower of the two new ids; if no row was added the result is 0.
int Import(const QString &path, int userId = 1, int unitId = 1)
{
    const ArchiveImportSource source(path);
    QList<int> ids;
    for (const QVariantMap &file : source.files().rows)
        ids << file.value(QStringLiteral("DOSYA_ID")).toInt();
    // Has to be read before the import, since new files are recognised by a higher id. In an empty
    // database max() is null and coalesce turns it into 0, so any positive id counts as new.
    const int before =
        QueryScalar(QStringLiteral("SELECT coalesce(max(DOSYA_ID), 0) FROM DOSYA")).toInt();
    ImportArchive(source, ids, userId, unitId);
    return QueryScalar(QStringLiteral("SELECT min(DOSYA_ID) FROM DOSYA WHERE DOSYA_ID > :m"),
                       {{QStringLiteral(":m"), before}})
        .toInt();
}

class ArchiveImport : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // Firms, persons, unions, agreements and vehicles do not hang on a file, so deleting DOSYA
        // alone would leave them behind. Tests that expect a single firm or person, or compare the
        // log, count whole tables and need them empty at the start.
        for (const char *table :
             {"DOSYA", "FIRMA", "FIRMA_SGK_MUAFIYETI", "SENDIKA_TANIMLARI", "TISTANIM",
              "BORDRO_KISI_BILGILERI", "ARAC_GRUP_TANIMLARI", "ARAC_HAVUZU", "LOGTAKIP",
              "BORDRO_KISI_DOKUMANLAR", "BORDRO_KISI_ISE_GIRIS_CIKIS", "BORDRO_KISI_YI", "BORDRO"})
            sql(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
    }
    QTemporaryDir dir;
};

// A second database of the same schema, cloned from the template, that the
// main connection is pointed at while a test imports into it.
class OtherDatabase
{
public:
    // Works over a connection of its own to the postgres database, because PostgreSQL does not
    // drop a database from a session that is connected to it. The default connection stays on the
    // first database until enter() is called.
    explicit OtherDatabase(const PgCluster &cluster, const QString &first) : first_(first)
    {
        name_ = first + QStringLiteral("_b");
        QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), kAdmin);
        admin.setHostName(cluster.host);
        admin.setPort(cluster.port);
        admin.setUserName(cluster.user);
        admin.setDatabaseName(QStringLiteral("postgres"));
        EXPECT_TRUE(admin.open());
        // Clears a database of this name left by a run that ended before its destructor; CREATE
        // DATABASE would fail on it.
        QSqlQuery(admin).exec(QStringLiteral("DROP DATABASE IF EXISTS ") + name_);
        QSqlQuery create(admin);
        EXPECT_TRUE(create.exec(
            QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(name_, cluster.templateDatabase)))
            << create.lastError().text().toStdString();
    }
    // Runs as well when a test stops early at an assertion. The order matters: the default
    // connection goes back first, then the clone is dropped, and the administrative connection is
    // removed last.
    ~OtherDatabase()
    {
        // Closes the default connection's session in the clone and opens the first database, so
        // that later SQL does not run against a database about to vanish.
        use(first_);
        {
            // The braces end the query and the connection handle before removeDatabase(), which Qt
            // wants called when nothing uses the connection any more. FORCE ends sessions still
            // open in the clone.
            QSqlQuery(QSqlDatabase::database(kAdmin))
                .exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name_));
        }
        QSqlDatabase::database(kAdmin).close();
        QSqlDatabase::removeDatabase(kAdmin);
    }
    void enter() { use(name_); }
    void leave() { use(first_); }

private:
    // Points the default connection at another database. The session is a new one afterwards, so
    // temporary tables, open transactions and settings of the old session are gone.
    static void use(const QString &name)
    {
        // QSqlDatabase is a handle to a shared connection, so changing this copy changes what
        // every user of the default connection sees. A new database name takes effect on opening,
        // hence close, rename, open.
        QSqlDatabase main = QSqlDatabase::database();
        main.close();
        main.setDatabaseName(name);
        EXPECT_TRUE(main.open());
    }
    static inline const QString kAdmin = QStringLiteral("archive-admin");
    QString first_;
    QString name_;
};

TEST_F(ArchiveImport, ARoundTripIntoAnotherDatabaseRepointsReferencesAndNumbersCopiesApart)
{
    const int file = ArchiveFixture::Add(QStringLiteral("2024/7"), QStringLiteral("F1"),
                                         QStringLiteral("10000000146"));
    const QString archive = Export({file}, dir.filePath(QStringLiteral("a.iydk")));
    OtherDatabase other(cluster(), databaseName());
    other.enter();
    const int copy = Import(archive, 1, 1);
    // The fixture leaves ORJ_MIKTAR of item M1 empty; the import fills it from MIKTAR, which is
    // 10.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ORJ_MIKTAR FROM DOSYA_POZ WHERE DOSYA_ID = :f AND "
                                    "KODU = 'M1'"),
                     {{QStringLiteral(":f"), copy}})
                  .toDouble(),
              10.0);
    // The copy has a single rights row, active and for the importing user 1.
    EXPECT_THAT(rowsOf(QStringLiteral("SELECT USER_ID, AKTIF FROM DOSYA_YETKI WHERE DOSYA_ID = :f"),
                       {{QStringLiteral(":f"), copy}}),
                ElementsAre(QStringLiteral("1|1")));
    // References follow the rows the import made or found.
    EXPECT_THAT(
        rowsOf(QStringLiteral(
                   "SELECT F.KOD, S.SENDIKA, (SELECT count(*) FROM FIRMA_SGK_MUAFIYETI M WHERE "
                   "M.FIRMAID = F.FIRMAID) FROM DOSYA D JOIN FIRMA F ON F.FIRMAID = D.FIRMAID JOIN "
                   "SENDIKA_TANIMLARI S ON S.KAYIT_NO = D.SENDIKA_ID WHERE D.DOSYA_ID = :f"),
               {{QStringLiteral(":f"), copy}}),
        ElementsAre(QStringLiteral("F1|Temiz-İş|1")));
    // The join matches a row when its predecessor lies in the same copied payment. Each of the two
    // payments has one such pair, so 2 is expected; a reference still holding its old id would
    // drop out or break the match.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT count(*) FROM PUANTAJ_12 L JOIN PUANTAJ_12 E ON "
                              "E.ID = L.ONCEKI_ARAC_PUANTAJ_ID AND E.HAKEDIS_ID = L.HAKEDIS_ID "
                              "JOIN DOSYA_HAKEDIS H ON H.HAKEDIS_ID = L.HAKEDIS_ID WHERE "
                              "H.DOSYA_ID = :f"),
               {{QStringLiteral(":f"), copy}})
            .toInt(),
        2);
    // One vehicle row per payment, so two in all, each reaching both the vehicle pool and a ride
    // of the copied file.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT count(*) FROM PUANTAJ_23_ARAC A JOIN ARAC_HAVUZU V ON "
                              "V.ID = A.ARAC_ID JOIN PUANTAJ_23 P ON P.ID = A.PUANTAJ_ID JOIN "
                              "DOSYA_HAKEDIS H ON H.HAKEDIS_ID = P.HAKEDIS_ID WHERE "
                              "H.DOSYA_ID = :f"),
               {{QStringLiteral(":f"), copy}})
            .toInt(),
        2);
    // The agreement is compared by its name, since its id may differ between the two databases.
    EXPECT_EQ(scalar(QStringLiteral("SELECT T.TISTANIM FROM SOSYAL_YARDIMLAR_EKLENEN E JOIN "
                                    "TISTANIM T ON T.TISID = E.TISTANIMID WHERE E.DOSYAID = :f"),
                     {{QStringLiteral(":f"), copy}})
                  .toString(),
              QStringLiteral("TİS 2024"));
    // Increases and extensions name the copied payments they were made in.
    EXPECT_THAT(
        rowsOf(
            QStringLiteral(
                "SELECT H.HAKEDIS_NO FROM DOSYA_SOZLESME_ARTIS A JOIN DOSYA_HAKEDIS H ON "
                "H.HAKEDIS_ID = A.HAKEDIS_ID AND H.DOSYA_ID = A.DOSYA_ID WHERE A.DOSYA_ID = :f "
                "UNION ALL SELECT H.HAKEDIS_NO FROM DOSYA_SURE_UZATIM U JOIN DOSYA_HAKEDIS H "
                "ON H.HAKEDIS_ID = U.HAKEDIS_ID AND H.DOSYA_ID = U.DOSYA_ID WHERE U.DOSYA_ID = :f"),
            {{QStringLiteral(":f"), copy}}),
        ElementsAre(QStringLiteral("01"), QStringLiteral("02")));
    // Items keep their work group, now the copied one.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM DOSYA_POZ P JOIN DOSYA_IS_GRUP G ON "
                                    "G.IS_GRUP_ID = P.DOSYA_IS_GRUP_ID AND G.DOSYA_ID = P.DOSYA_ID "
                                    "WHERE P.DOSYA_ID = :f"),
                     {{QStringLiteral(":f"), copy}})
                  .toInt(),
              1);
    // The import writes one log entry per copy, with the id the copy got here and not the one it
    // had in the archive.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM LOGTAKIP WHERE ACIKLAMA = 'Dosya Yedek "
                                    "Açma İşlemi' AND TABLOID = :f AND FORMADI = 'FrmDosyaYukle'"),
                     {{QStringLiteral(":f"), copy}})
                  .toInt(),
              1);

    // The same archive again, twice: the unit's numbers stay apart.
    Import(archive);
    Import(archive);
    // The clone held no such number at first, so the first import keeps 2024/7. The second finds
    // it taken and becomes 2024/7_KOPYA_1, the third 2024/7_KOPYA_2.
    EXPECT_THAT(rowsOf(QStringLiteral("SELECT DOSYA_NO FROM DOSYA ORDER BY DOSYA_ID")),
                ElementsAre(QStringLiteral("2024/7"), QStringLiteral("2024/7_KOPYA_1"),
                            QStringLiteral("2024/7_KOPYA_2")));
    // Three imports later there is still one person and one firm, found again by identity number
    // and by code.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM BORDRO_KISI_BILGILERI")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM FIRMA")).toInt(), 1);
    other.leave();
}

// An archive of an older database may name one identity number twice: the
// copy makes one person and both staff rows name him.
TEST_F(ArchiveImport, TwoArchivedPersonsOfOneNumberBecomeOne)
{
    const int file = ArchiveFixture::Add(QStringLiteral("2024/9"), QStringLiteral("F1"),
                                         QStringLiteral("10000000148"));
    // The unique index forbids a second person with this number; without it the table can hold
    // what an older database may have held.
    ExecSql(QStringLiteral("DROP INDEX UX_BORDRO_KISI_BILGILERI_TCKIMLIKNO"));
    const QVariant twin = scalar(QStringLiteral(
        "INSERT INTO BORDRO_KISI_BILGILERI (TCKIMLIKNO, ADISOYADI) VALUES ('10000000148', "
        "'Ayşe Işık') RETURNING ID"));
    // Copies an existing staff row of the file but names the twin, so that both persons are
    // referred to from the timesheet and both travel in the archive.
    sql(QStringLiteral("INSERT INTO PUANTAJ_1 (HAKEDIS_ID, DOSYA_POZ_ID, SIRA_NO, AD_SOYAD, "
                       "BORDRO_KISI_ID) SELECT P.HAKEDIS_ID, P.DOSYA_POZ_ID, 2, P.AD_SOYAD, :k "
                       "FROM PUANTAJ_1 P JOIN DOSYA_HAKEDIS H ON H.HAKEDIS_ID = P.HAKEDIS_ID "
                       "WHERE H.DOSYA_ID = :f LIMIT 1"),
        {{QStringLiteral(":k"), twin}, {QStringLiteral(":f"), file}});
    // Counted before the export: the fixture's two rows, one per payment, and the one for the twin
    // make 3.
    const QString staffRows =
        scalar(QStringLiteral("SELECT count(*) FROM PUANTAJ_1 P JOIN DOSYA_HAKEDIS H ON "
                              "H.HAKEDIS_ID = P.HAKEDIS_ID WHERE H.DOSYA_ID = :f"),
               {{QStringLiteral(":f"), file}})
            .toString();
    const QString archive = Export({file}, dir.filePath(QStringLiteral("ikiz.iydk")));
    // The twin has to go before the unique index can be built again, and the staff row naming him
    // goes before he does.
    sql(QStringLiteral("DELETE FROM PUANTAJ_1 WHERE BORDRO_KISI_ID = :k"),
        {{QStringLiteral(":k"), twin}});
    sql(QStringLiteral("DELETE FROM BORDRO_KISI_BILGILERI WHERE ID = :k"),
        {{QStringLiteral(":k"), twin}});
    ExecSql(QStringLiteral("CREATE UNIQUE INDEX UX_BORDRO_KISI_BILGILERI_TCKIMLIKNO ON "
                           "BORDRO_KISI_BILGILERI (TCKIMLIKNO) WHERE TCKIMLIKNO <> ''"));
    OtherDatabase other(cluster(), databaseName());
    other.enter();
    const int copy = Import(archive, 1, 1);
    // Expects 1|3: one person behind all three staff rows. The join with the persons drops a row
    // whose reference leads nowhere, so the second number also catches a link that was lost on the
    // way.
    EXPECT_THAT(rowsOf(QStringLiteral("SELECT count(DISTINCT P.BORDRO_KISI_ID), count(*) FROM "
                                      "PUANTAJ_1 P JOIN DOSYA_HAKEDIS H ON H.HAKEDIS_ID = "
                                      "P.HAKEDIS_ID JOIN BORDRO_KISI_BILGILERI K ON K.ID = "
                                      "P.BORDRO_KISI_ID WHERE H.DOSYA_ID = :f"),
                       {{QStringLiteral(":f"), copy}}),
                ElementsAre(QStringLiteral("1|") + staffRows));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM BORDRO_KISI_BILGILERI WHERE "
                                    "TCKIMLIKNO = '10000000148'"))
                  .toInt(),
              1);
    other.leave();
}

// A person's enforcement case names its garnishment by id: in the other
// database it names the garnishment copied there.
TEST_F(ArchiveImport, AnEnforcementCaseFollowsItsGarnishmentIntoAnotherDatabase)
{
    const int file = ArchiveFixture::Add(QStringLiteral("2024/8"), QStringLiteral("F1"),
                                         QStringLiteral("10000000147"));
    // Add returns just the file, so the person is found through the staff rows of its payments.
    const QVariant person = scalar(QStringLiteral(
        "SELECT min(P.BORDRO_KISI_ID) FROM PUANTAJ_1 P JOIN DOSYA_HAKEDIS H ON H.HAKEDIS_ID = "
        "P.HAKEDIS_ID WHERE H.DOSYA_ID = :f"), {{QStringLiteral(":f"), file}});
    const QVariant garnishment = scalar(
        QStringLiteral("INSERT INTO BORDRO_ICRA_KESINTISI (BORDRO_KISI_ID, BASLANGIC_TARIHI, "
                       "KESINTI_YONTEMI, KESINTI_ORANI) VALUES (:k, '2024-03-01', 2, '1/4') "
                       "RETURNING ID"),
        {{QStringLiteral(":k"), person}});
    // ICRAID holds the id of the garnishment as text, hence toString() here and the cast in the
    // join below. A translation that handles numeric columns alone would leave it unchanged.
    sql(QStringLiteral("INSERT INTO BORDRO_ICRA_DOSYA_DETAY (BORDRO_KISI_ID, ICRAID, ICRADAIRESI, "
                       "DOSYANO, DOSYAYIL) VALUES (:k, :i, 'Ankara 3. İcra', '2024/155', 2024)"),
        {{QStringLiteral(":k"), person}, {QStringLiteral(":i"), garnishment.toString()}});
    sql(QStringLiteral("INSERT INTO BORDRO_OZEL_KESINTI (BORDRO_KISI_ID, KESINTI_TUTARI, ACIKLAMA) "
                       "VALUES (:k, 150, 'Kooperatif')"),
        {{QStringLiteral(":k"), person}});
    const QString archive = Export({file}, dir.filePath(QStringLiteral("icra.iydk")));
    OtherDatabase other(cluster(), databaseName());
    other.enter();
    // Two rows without a person use up ids first, so the copied garnishment is unlikely to get its
    // old number again. Without them an ICRAID that was never translated could still match by
    // chance.
    sql(QStringLiteral("INSERT INTO BORDRO_ICRA_KESINTISI (BORDRO_KISI_ID) VALUES (NULL), (NULL)"));
    Import(archive, 1, 1);
    // The third column compares the person on both rows, so the case must follow the right
    // garnishment and both must name the same copied person.
    EXPECT_THAT(rowsOf(QStringLiteral(
                    "SELECT D.ICRADAIRESI, K.KESINTI_ORANI, D.BORDRO_KISI_ID = K.BORDRO_KISI_ID "
                    "FROM BORDRO_ICRA_DOSYA_DETAY D JOIN BORDRO_ICRA_KESINTISI K ON "
                    "K.ID::text = D.ICRAID")),
                ElementsAre(QStringLiteral("Ankara 3. İcra|1/4|true")));
    EXPECT_THAT(rowsOf(QStringLiteral("SELECT ACIKLAMA, KESINTI_TUTARI FROM BORDRO_OZEL_KESINTI")),
                ElementsAre(QStringLiteral("Kooperatif|150")));
    other.leave();
}

// One row in every carried table the fixture left empty for the file: its
// links point at the file's own rows, every other column holds a value of its
// type, so a column the copy drops or changes shows.
void FillEveryCarriedTable(int file)
{
    const SqlParams f{{QStringLiteral(":f"), file}};
    const auto first = [&](const char *statement) {
        return QueryScalar(QString::fromUtf8(statement), f);
    };
    // Maps column names to an id of the file's own rows. Different names can mean the same row:
    // HAKEDIS_ID and HAK_ID both take the first payment, BORDRO_KISI_ID and PERSONELID the person
    // of the timesheet. A link to some other file's row would leave the new row outside this
    // file's export.
    const QVariantMap links{
        {QStringLiteral("DOSYA_ID"), file},
        {QStringLiteral("DOSYAID"), file},
        {QStringLiteral("HAKEDIS_ID"),
         first("SELECT min(HAKEDIS_ID) FROM DOSYA_HAKEDIS WHERE DOSYA_ID = :f")},
        {QStringLiteral("HAK_ID"),
         first("SELECT min(HAKEDIS_ID) FROM DOSYA_HAKEDIS WHERE DOSYA_ID = :f")},
        {QStringLiteral("DOSYA_POZ_ID"),
         first("SELECT min(DOSYA_POZ_ID) FROM DOSYA_POZ WHERE DOSYA_ID = :f")},
        {QStringLiteral("POZ_ID"),
         first("SELECT min(DOSYA_POZ_ID) FROM DOSYA_POZ WHERE DOSYA_ID = :f")},
        {QStringLiteral("METRAJ_ID"),
         first("SELECT min(M.METRAJ_ID) FROM HAKEDIS_METRAJ M JOIN DOSYA_HAKEDIS H ON "
               "H.HAKEDIS_ID = M.HAKEDIS_ID WHERE H.DOSYA_ID = :f")},
        {QStringLiteral("BORDRO_KISI_ID"),
         first("SELECT min(P.BORDRO_KISI_ID) FROM PUANTAJ_1 P JOIN DOSYA_HAKEDIS H ON "
               "H.HAKEDIS_ID = P.HAKEDIS_ID WHERE H.DOSYA_ID = :f")},
        {QStringLiteral("PERSONELID"),
         first("SELECT min(P.BORDRO_KISI_ID) FROM PUANTAJ_1 P JOIN DOSYA_HAKEDIS H ON "
               "H.HAKEDIS_ID = P.HAKEDIS_ID WHERE H.DOSYA_ID = :f")},
        {QStringLiteral("PUANTAJ_ID"),
         first("SELECT min(P.ID) FROM PUANTAJ_1 P JOIN DOSYA_HAKEDIS H ON H.HAKEDIS_ID = "
               "P.HAKEDIS_ID WHERE H.DOSYA_ID = :f")},
        {QStringLiteral("DOSYA_SOZLESME_ARTIS_ID"),
         first("SELECT min(ID) FROM DOSYA_SOZLESME_ARTIS WHERE DOSYA_ID = :f")},
    };
    // Goes through the tables in the order of the map, one insert at most for each. A row written
    // in an earlier round can serve as parent in a later one, as with the years and months below.
    for (const ArchiveTable &entry : ArchiveTableMap()) {
        const QStringList columns = LiveTableColumns(entry.table);
        if (columns.isEmpty())
            continue; // a table this database does not have
        // Counts with the archive's own select statement, so a table is full here when that
        // statement returns a row for the file. Tables the fixture has filled already are left
        // alone.
        const QString select = ArchiveSelectStatement(entry, columns);
        const SqlParams ids{
            {QStringLiteral(":PrmDosyaIds"), integerArrayParameter(QList<int>{file})}};
        // Some statements have no placeholder because they do not depend on the file; they are run
        // without parameters.
        if (QueryScalar(QStringLiteral("SELECT count(*) FROM (") + select + QStringLiteral(") R"),
                        sqlPlaceholders(select).isEmpty() ? SqlParams() : ids)
                .toInt() > 0)
            continue;
        QVariantMap linked = links;
        // This id cannot stand in the shared map: the year row may be written by an earlier round
        // of this very loop, so it is looked up when the month's turn comes.
        if (entry.table == QLatin1String("ODENEKDILIMLERI_AYLAR"))
            linked.insert(QStringLiteral("YIL_ID"),
                          first("SELECT min(ID) FROM ODENEKDILIMLERI_YILLAR WHERE DOSYA_ID = :f"));
        QStringList names;
        QStringList values;
        SqlParams params;
        QSqlQuery types = runSql(
            QStringLiteral("SELECT upper(a.attname COLLATE \"C\"), format_type(a.atttypid, NULL), "
                           "a.attidentity <> '' OR a.attgenerated <> '', a.attnotnull AND NOT "
                           "a.atthasdef FROM pg_attribute a "
                           "WHERE a.attrelid = to_regclass(lower(CAST(:t AS text) COLLATE \"C\")) "
                           "AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum"),
            {{QStringLiteral(":t"), entry.table}});
        while (types.next()) {
            const QString column = types.value(0).toString();
            const QString type = types.value(1).toString();
            // The database fills identity and generated columns itself. TMP_ID is left empty too,
            // and the reuse test expects it empty on files after an import.
            if (types.value(2).toBool() || column == QLatin1String("TMP_ID"))
                continue;
            QString value;
            // The order of the branches matters. Known links come first, then other columns ending
            // in ID, and the type decides last; an optional integer reference would otherwise get
            // 1 and point at a row nobody made.
            if (linked.contains(column))
                value = linked.value(column).toString();
            else if (column.endsWith(QLatin1String("ID")) && !types.value(3).toBool())
                continue; // a reference the fixture has no row for
            else if (column.endsWith(QLatin1String("ID")))
                value = QStringLiteral("1"); // the first shipped reference row
            else if (type.contains(QLatin1String("int")))
                value = QStringLiteral("1");
            else if (type == QLatin1String("numeric"))
                value = QStringLiteral("12.5");
            else if (type == QLatin1String("double precision"))
                value = QStringLiteral("1.5");
            else if (type.startsWith(QLatin1String("timestamp")))
                value = QStringLiteral("2024-01-15 10:20:30");
            else if (type == QLatin1String("date"))
                value = QStringLiteral("2024-01-15");
            else if (type.startsWith(QLatin1String("time")))
                value = QStringLiteral("10:20:30");
            else if (type == QLatin1String("bytea"))
                value = QStringLiteral("\\x01ff");
            else if (type == QLatin1String("boolean"))
                value = QStringLiteral("true");
            else
                value = QStringLiteral("x");
            // Numbered before the name is added, so the first column gets :v0 and the placeholders
            // stay in step with both lists. The column name is quoted because one such as
            // 30gunparmakhesap starts with a digit and is no valid plain identifier.
            const QString name = QStringLiteral(":v%1").arg(names.size());
            names << QLatin1Char('"') + column.toLower() + QLatin1Char('"');
            // All values are passed as text; the cast turns 12.5 or 2024-01-15 into the column's
            // own type.
            values << QStringLiteral("CAST(%1 AS %2)").arg(name, type);
            params.insert(name, value);
        }
        ExecSql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(entry.table, names.join(QStringLiteral(", ")),
                         values.join(QStringLiteral(", "))),
                params);
    }
}

// The file's rows of a table, each as the text of its columns, ids and
// re-pointed references left out, read through SQL in the database the main
// connection is on.
QStringList RowsOfFile(const ArchiveTable &entry, int file)
{
    const QStringList columns = LiveTableColumns(entry.table);
    if (columns.isEmpty())
        return {};
    const QString select = ArchiveSelectStatement(entry, columns);
    QStringList compared;
    // Leaves out what may rightly differ between source and copy: ids, references, the table's key
    // and the numbers of a union, which serve as its key. Null is written as a dash, because
    // joining text with a null in SQL makes the whole row null and hides its other columns.
    for (const QString &column : columns)
        if (!column.endsWith(QLatin1String("ID")) && column != entry.key &&
            !(entry.table == QLatin1String("SENDIKA_TANIMLARI") &&
              column.endsWith(QLatin1String("_NO"))))
            compared
                << QStringLiteral("coalesce(CAST(R.\"%1\" AS text), '-')").arg(column.toLower());
    if (compared.isEmpty())
        compared << QStringLiteral("'satır'"); // a table of references only: its rows count
    QSqlQuery rows = runSql(
        QStringLiteral("SELECT %1 FROM (%2) R")
            .arg(compared.join(QStringLiteral(" || '|' || ")), select),
        sqlPlaceholders(select).isEmpty()
            ? SqlParams()
            : SqlParams{{QStringLiteral(":PrmDosyaIds"), integerArrayParameter(QList<int>{file})}});
    QStringList texts;
    while (rows.next())
        texts << rows.value(0).toString();
    // The two databases may return rows in a different order, so the texts are sorted before they
    // are compared.
    texts.sort();
    return texts;
}

TEST_F(ArchiveImport, AFileWithEveryCarriedTableFilledArrivesColumnForColumnInAnotherDatabase)
{
    const int file = ArchiveFixture::Add(QStringLiteral("2024/7"), QStringLiteral("F1"),
                                         QStringLiteral("10000000146"));
    FillEveryCarriedTable(file);
    // The fixture's item of an older archive takes its quantity on the way in.
    ExecSql(QStringLiteral("UPDATE DOSYA_POZ SET ORJ_MIKTAR = MIKTAR WHERE ORJ_MIKTAR IS NULL"));
    // Taken before enter(), since RowsOfFile reads through the default connection and would look
    // into the clone afterwards.
    QMap<QString, QStringList> source;
    for (const ArchiveTable &entry : ArchiveTableMap()) {
        source.insert(entry.table, RowsOfFile(entry, file));
        // Two empty lists would be equal and prove nothing, so each table needs a row in the
        // source unless this database does not have it.
        EXPECT_TRUE(!source.value(entry.table).isEmpty() || LiveTableColumns(entry.table).isEmpty())
            << entry.table.toStdString();
    }
    const QString archive = Export({file}, dir.filePath(QStringLiteral("dolu.iydk")));
    OtherDatabase other(cluster(), databaseName());
    other.enter();
    // The copy has its own id, and the rows are collected again under that id with the same
    // function. Each table is then compared as joined text, so a failure shows the differing rows
    // along with the table's name.
    const int copy = Import(archive, 1, 1);
    for (const ArchiveTable &entry : ArchiveTableMap())
        EXPECT_EQ(RowsOfFile(entry, copy).join(u'\n').toStdString(),
                  source.value(entry.table).join(u'\n').toStdString())
            << entry.table.toStdString();
    other.leave();
}

// Every table that holds a file's or a payment's rows travels with the file,
// or is named as left out on purpose with the reason.
TEST_F(ArchiveImport, EveryTableOfAFilesDataIsCarriedOrLeftOutOnPurpose)
{
    // Asks the live schema and not a list kept by hand: a new table with a DOSYA_ID or HAKEDIS_ID
    // column fails the test until it is put in the map or among those left out. Views are
    // excluded, as they hold no rows of their own.
    const QStringList tables = rowsOf(QStringLiteral(
        "SELECT DISTINCT upper(c.table_name COLLATE \"C\") FROM information_schema.columns c "
        "JOIN information_schema.tables t ON t.table_schema = c.table_schema AND t.table_name = "
        "c.table_name WHERE c.table_schema = current_schema() AND t.table_type = 'BASE TABLE' "
        "AND upper(c.column_name COLLATE \"C\") IN ('DOSYA_ID', 'HAKEDIS_ID') ORDER BY 1"));
    // An empty result would let the loop below pass without checking a table.
    ASSERT_FALSE(tables.isEmpty());
    for (const QString &table : tables)
        EXPECT_TRUE(FindArchiveTable(table) || ArchiveLeftOutTables().contains(table))
            << table.toStdString() << " is neither carried nor left out on purpose";
    // The other direction: a table may not be both carried and listed as left out.
    for (const QString &table : ArchiveLeftOutTables().keys())
        EXPECT_EQ(FindArchiveTable(table), nullptr) << table.toStdString();
}

TEST_F(ArchiveImport, KnownPersonsFirmsAndVehiclesAreReusedAndTakeTheArchivesData)
{
    const int first = ArchiveFixture::Add(QStringLiteral("2024/1"), QStringLiteral("F1"),
                                          QStringLiteral("10000000146"));
    const int second = ArchiveFixture::Add(QStringLiteral("2024/2"), QStringLiteral("F1"),
                                           QStringLiteral("10000000146"));
    const QString archive = Export({first, second}, dir.filePath(QStringLiteral("a.iydk")));
    // Changes the person after the export. The name expected below is the one in the archive,
    // which shows that a person found by his number is updated and not merely linked.
    sql(QStringLiteral("UPDATE BORDRO_KISI_BILGILERI SET ADISOYADI = 'Eski Ad'"));
    // A table this database lacks is passed over.
    ExecSql(QStringLiteral("ALTER TABLE DOSYA_VARDIYA RENAME TO DOSYA_VARDIYA_YOK"));

    // User 7 and unit 3 differ from the originals, which belong to user 1 and unit 1. Numbers are
    // kept apart within a unit, so the copies stay 2024/1 and 2024/2 although unit 1 has these
    // numbers.
    Import(archive, 7, 3);
    EXPECT_THAT(rowsOf(QStringLiteral("SELECT DOSYA_NO, BIRIM_ID, USER_ID FROM DOSYA WHERE "
                                      "DOSYA_ID > :s ORDER BY DOSYA_ID"),
                       {{QStringLiteral(":s"), second}}),
                ElementsAre(QStringLiteral("2024/1|3|7"), QStringLiteral("2024/2|3|7")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM BORDRO_KISI_BILGILERI")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ADISOYADI FROM BORDRO_KISI_BILGILERI")).toString(),
              QStringLiteral("Ayşe Işık"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM FIRMA")).toInt(), 1);
    // Originals and copies together, four files in all, name a single firm.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(DISTINCT FIRMAID) FROM DOSYA")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM ARAC_HAVUZU")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM ARAC_GRUP_TANIMLARI")).toInt(), 1);
    // The person's document is his own: written once, not per file.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM BORDRO_KISI_DOKUMANLAR")).toInt(), 2);
    // Counts the rights of the importing user on the copies, one for each. The next check counts
    // the rights of all users and expects 2 again, so nobody else received one.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM DOSYA_YETKI Y JOIN DOSYA D ON "
                                    "D.DOSYA_ID = Y.DOSYA_ID WHERE D.DOSYA_ID > :s AND "
                                    "Y.USER_ID = 7"),
                     {{QStringLiteral(":s"), second}})
                  .toInt(),
              2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM DOSYA_YETKI Y WHERE Y.DOSYA_ID > :s"),
                     {{QStringLiteral(":s"), second}})
                  .toInt(),
              2);
    // TMP_ID may not keep a value on a finished file; this covers originals and copies alike.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM DOSYA WHERE TMP_ID IS NOT NULL")).toInt(),
              0);
    // Gives the table its name back, so the schema is left as it was found.
    ExecSql(QStringLiteral("ALTER TABLE DOSYA_VARDIYA_YOK RENAME TO DOSYA_VARDIYA"));
}

TEST_F(ArchiveImport, AFailureInTheLastFileLeavesTheDatabaseAsItWas)
{
    // The two files have different firms and persons, so rows of either would show in the counts
    // if the failure left them behind.
    const int first = ArchiveFixture::Add(QStringLiteral("2024/1"), QStringLiteral("F1"),
                                          QStringLiteral("10000000146"));
    const int second = ArchiveFixture::Add(QStringLiteral("2024/2"), QStringLiteral("F2"),
                                           QStringLiteral("20000000146"));
    // Marks an item of the second file with a code that the constraint below rejects. The first
    // file stays importable, so the failure comes when there is already work to undo.
    sql(QStringLiteral("UPDATE DOSYA_POZ SET KODU = 'BOZUK' WHERE DOSYA_ID = :f AND KODU = 'M1'"),
        {{QStringLiteral(":f"), second}});
    const QString archive = Export({first, second}, dir.filePath(QStringLiteral("a.iydk")));
    // NOT VALID skips the rows already present, one of which has the forbidden code, but new rows
    // are checked. The table can thus keep the source while its copy is refused.
    ExecSql(QStringLiteral("ALTER TABLE DOSYA_POZ ADD CONSTRAINT TEST_BOZUK CHECK (KODU <> "
                           "'BOZUK') NOT VALID"));
    // Covers a file, its items, a shared record, the rights and the log, so a partial rollback
    // shows in at least one of the five numbers if it leaves a row in these tables.
    const QStringList before = rowsOf(QStringLiteral(
        "SELECT (SELECT count(*) FROM DOSYA), (SELECT count(*) FROM DOSYA_POZ), (SELECT count(*) "
        "FROM FIRMA), (SELECT count(*) FROM DOSYA_YETKI), (SELECT count(*) FROM LOGTAKIP)"));
    EXPECT_THROW(Import(archive), AppError);
    EXPECT_EQ(rowsOf(QStringLiteral(
                  "SELECT (SELECT count(*) FROM DOSYA), (SELECT count(*) FROM DOSYA_POZ), (SELECT "
                  "count(*) FROM FIRMA), (SELECT count(*) FROM DOSYA_YETKI), (SELECT count(*) "
                  "FROM LOGTAKIP)")),
              before);
    // The temporary table must be gone too; to_regclass gives null for a name that does not exist.
    EXPECT_TRUE(scalar(QStringLiteral("SELECT to_regclass('pg_temp.tmp_dosya') IS NULL")).toBool());
}

TEST_F(ArchiveImport, TheTriggersStandAsideOnlyForTheImportsOwnTransaction)
{
    // A second session with its own transaction, standing for a user who works while an import is
    // running.
    QSqlDatabase other = openConnection(QStringLiteral("archive-other"));
    // Counts the rights rows of a file by its number. A plain insert into DOSYA gets one from a
    // trigger, so 1 means the trigger ran and 0 that it stood aside.
    const auto rights = [](const QString &number) {
        return QueryScalar(QStringLiteral("SELECT count(*) FROM DOSYA_YETKI Y JOIN DOSYA D ON "
                                          "D.DOSYA_ID = Y.DOSYA_ID WHERE D.DOSYA_NO = :n"),
                           {{QStringLiteral(":n"), number}})
            .toInt();
    };
    // SET LOCAL lasts until the end of the transaction and has no effect outside one, so the
    // transaction is opened by hand.
    ExecSql(QStringLiteral("BEGIN"));
    ExecSql(QStringLiteral("SET LOCAL veldan.arsiv_kopya = 'on'"));
    sql(QStringLiteral("INSERT INTO DOSYA (USER_ID, BIRIM_ID, DOSYA_NO) VALUES (1, 1, 'kopya')"));
    QSqlQuery elsewhere(other);
    // Runs while the first transaction is still open. The setting belongs to that session alone,
    // so the trigger works here and the file gets its right.
    ASSERT_SQL(elsewhere, exec(QStringLiteral("INSERT INTO DOSYA (USER_ID, BIRIM_ID, DOSYA_NO) "
                                              "VALUES (1, 1, 'başka')")));
    EXPECT_EQ(rights(QStringLiteral("kopya")), 0);
    ExecSql(QStringLiteral("COMMIT"));
    // The same session as the first insert, but after COMMIT: the setting has lapsed and the
    // trigger is back at work.
    sql(QStringLiteral("INSERT INTO DOSYA (USER_ID, BIRIM_ID, DOSYA_NO) VALUES (1, 1, 'sonra')"));
    EXPECT_EQ(rights(QStringLiteral("başka")), 1);
    EXPECT_EQ(rights(QStringLiteral("sonra")), 1);
    other.close();
}

// Archives that are refused before anything is read from them.
TEST_F(ArchiveImport, RefusesArchivesThatAreNotOursOrReachOutsideTheirFolder)
{
    const int file = ArchiveFixture::Add(QStringLiteral("2024/1"), QStringLiteral("F1"),
                                         QStringLiteral("10000000146"));
    ZipReader good;
    ASSERT_TRUE(good.open(Export({file}, dir.filePath(QStringLiteral("a.iydk")))));
    // A genuine file list from a proper export goes into the cases below, so each archive differs
    // from an acceptable one in just the point under test.
    const QByteArray list = *good.read(ArchiveFileListFile);
    const QString wrong = ArchiveWrongContentText();
    // The name carries the process id, so a file left by another run cannot be mistaken for one
    // written here. One step up from a folder in the temporary directory is where it would land.
    const QString escaped =
        QStringLiteral("veldan_kacak_%1.xml").arg(QCoreApplication::applicationPid());
    struct Case
    {
        QString name;
        QList<std::pair<QString, QByteArray>> members;
        QString error; // empty: taken
    };
    const QByteArray v2014 = "[VERSION]\r\nVERSION=2014\r\n";
    const QByteArray noVersion = "[DOSYA_ADI]\r\nDOSYA_ADI=Yedek\r\n";
    // The texts with %1 and %2 are patterns, filled in during the check. An archive without a
    // version is taken, whereas version 2014 is refused. Any member name that contains a slash or
    // a backslash is refused as wrong content, even when the needed members are present as well.
    const QList<Case> cases{
        {QStringLiteral("old.iydk"),
         {{ArchiveInfoFile, v2014}, {ArchiveFileListFile, list}},
         QStringLiteral(
             "Yedek Yüklenemedi.\r\"%1\" Yükleme Dosyası Eski Versiyona Aittir.\rDosyanın "
             "\"%2\" Mevcut Versiyon Tarafından Oluşturulduğundan Emin Olun.")},
        {QStringLiteral("noversion.iydk"),
         {{ArchiveInfoFile, noVersion}, {ArchiveFileListFile, list}},
         {}},
        {QStringLiteral("noinfo.iydk"), {{ArchiveFileListFile, list}}, wrong},
        {QStringLiteral("nolist.iydk"),
         {{ArchiveInfoFile, noVersion}},
         QStringLiteral(
             "Dosya Listesi Yüklenemedi.\r\"%1\" Yükleme Dosyası Eksik ya da Hatalı.\rDosyanın "
             "\"%2\" Programı Tarafından Oluşturulduğundan Emin Olun.")},
        {QStringLiteral("up.iydk"),
         {{ArchiveInfoFile, noVersion},
          {ArchiveFileListFile, list},
          {QStringLiteral("../") + escaped, "x"}},
         wrong},
        {QStringLiteral("sub.iydk"),
         {{ArchiveInfoFile, noVersion},
          {ArchiveFileListFile, list},
          {QStringLiteral("a/") + ArchiveFileListFile, list}},
         wrong},
        {QStringLiteral("back.iydk"),
         {{ArchiveInfoFile, noVersion},
          {ArchiveFileListFile, list},
          {QStringLiteral("a\\b.xml"), list}},
         wrong},
    };
    for (const Case &c : cases) {
        ZipWriter zip;
        for (const auto &[name, bytes] : c.members)
            zip.add(name, bytes);
        const QString path = dir.filePath(c.name);
        ASSERT_TRUE(zip.write(path));
        // Stays empty when the archive is taken, which is what the case without a version expects.
        QString error;
        try {
            const ArchiveImportSource source(path);
            EXPECT_EQ(source.files().rows.size(), 1);
        } catch (const AppError &e) {
            error = e.message();
        }
        // The empty text and the wrong-content text are compared as they stand; the other patterns
        // first get the path and the program's title.
        EXPECT_EQ(error, c.error.isEmpty() || c.error == wrong
                             ? c.error
                             : c.error.arg(path, applicationTitle()))
            << c.name.toStdString();
    }
    // Refusing is not enough: no file may have been written outside the folder before the error
    // was raised.
    EXPECT_FALSE(QFileInfo::exists(QDir::tempPath() + QLatin1Char('/') + escaped));
}

TEST(ArchiveFileChoice, TakesOwnRightsOwnUnitOrEverythingForAnAdministrator)
{
    RowsetTable files;
    RowsetTable rights;
    // File 2 belongs to unit 4, files 1 and 3 to unit 9. With the rights below, file 1 is open to
    // user 5 and file 3 to user 6.
    for (int id : {1, 2, 3})
        files.rows << QVariantMap{{QStringLiteral("DOSYA_ID"), id},
                                  {QStringLiteral("BIRIM_ID"), id == 2 ? 4 : 9},
                                  {QStringLiteral("DOSYA_NO"), QStringLiteral("D%1").arg(id)},
                                  {QStringLiteral("ISIN_ADI"), QStringLiteral("İş %1").arg(id)}};
    rights.rows << QVariantMap{{QStringLiteral("DOSYA_ID"), 1}, {QStringLiteral("USER_ID"), 5}}
                << QVariantMap{{QStringLiteral("DOSYA_ID"), 3}, {QStringLiteral("USER_ID"), 6}};
    // For user 5 of unit 4, file 1 is taken by his right and file 2 by his unit. File 3 has
    // another unit and another user's right, so it is the one refused, returned as its row for the
    // warning list.
    const ArchiveFileChoice user = ChooseArchiveFiles(files, rights, {1, 2, 3}, 5, 4, false);
    EXPECT_EQ(user.taken, (QList<int>{1, 2}));
    ASSERT_EQ(user.refused.size(), 1);
    EXPECT_EQ(user.refused.first().value(QStringLiteral("DOSYA_NO")).toString(),
              QStringLiteral("D3"));
    // An administrator gets file 3 too, but just the files he marked: file 2 was not asked for and
    // does not appear. With nothing marked, nothing is taken, so an empty choice does not mean
    // everything.
    EXPECT_EQ(ChooseArchiveFiles(files, rights, {1, 3}, 5, 4, true).taken, (QList<int>{1, 3}));
    EXPECT_TRUE(ChooseArchiveFiles(files, rights, {}, 5, 4, true).taken.isEmpty());
}

} // namespace
