/*
 * Runs the firm record dialog and the firm list against a real database and checks what they show,
 * save, export and print. The FirmPages fixture empties the tables, puts rows in through small
 * insert helpers, and hands each record test a step that ModalDriver runs while the dialog is
 * open. Results are then read back with SQL, from the dialogs that ScriptedDialogs recorded, or
 * from the written workbook. Global settings are shared with the application code, so every test
 * relies on SetUp putting them back first.
 */
#include "DatabaseTest.h"
#include "FirmaBesPage.h"
#include "FirmaDetails.h"
#include "FirmaReportHook.h"
#include "FirmaSozlesmePage.h"
#include "FirmaStore.h"
#include "ModalDriver.h"
#include "ScriptedDialogs.h"
#include "Session.h"
#include "SpreadsheetReader.h"
#include "SpreadsheetSheet.h"
#include "SqlDataSet.h"
#include "TfrmFirmaKaydi.h"
#include "TfrmFirmaListesi.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The insert helpers return the new row's key, so a test can build firm, file, payment and person
// in that order and pass each key on to the next helper. They treat a key of 0 as "none" wherever
// the column is optional.
class FirmPages : public DatabaseTest
{
protected:
    // Gives every test the same empty tables and global state. GOREV_TANIMLARI is not emptied, so
    // a test that adds a duty must use the key it gets back instead of expecting a fixed one.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // Referring tables come before the ones they refer to: periods and sheets before persons,
        // payments before files, files before firms, and firms before plans. Another order could
        // fail on a foreign key.
        for (const char *table : {"BORDRO_KISI_BES", "PUANTAJ_1", "BORDRO_KISI_ISE_GIRIS_CIKIS",
                                  "BORDRO_KISI_BILGILERI", "DOSYA_HAKEDIS", "DOSYA", "FIRMA",
                                  "BES", "ZILCE"})
            sql(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
        // These are process-wide values that an earlier test may have changed; the enrolment test
        // sets gDosyaFirmaID, and the test of refused enrolments leaves the last values of its
        // loop in the two flags.
        gUserID = 7;
        gDosyaFirmaID = 0;
        gHakedisKilitli = false;
        gArsivde = false;
        // The contract page test depends on this mask: it expects 1234567.89 to be shown as
        // "1.234.567,89 TL".
        gMaskParaTL = QStringLiteral("0,.00 TL");
        // An empty hook stands for no report module. It also drops a hook left by an earlier test,
        // whose lambda holds references to that test's local variables.
        SetFirmaPrepareReportHook({});
    }

    // Expects a statement ending in RETURNING, whose single value becomes the result. A value that
    // does not convert to a number comes back as 0, which the other helpers would read as "none".
    static int Insert(const QString &statement, const QVariantMap &params)
    {
        return scalar(statement, params).toInt();
    }
    // The code serves as the name too. A besId of 0 is turned into NULL by NULLIF, so the firm
    // starts without a plan.
    static int AddFirm(const QString &code, int besId = 0)
    {
        return Insert(QStringLiteral("INSERT INTO FIRMA (KOD, AD, BES_ID) VALUES (:k, :k, "
                                     "NULLIF(:b, 0)) RETURNING FIRMAID"),
                      {{QStringLiteral(":k"), code}, {QStringLiteral(":b"), besId}});
    }
    // An invalid date is bound as NULL, which is how a test gets a plan without a start date. The
    // staff limits are always 10 and 49.
    static int AddPlan(const QString &text, const QDate &start)
    {
        return Insert(QStringLiteral("INSERT INTO BES (ACIKLAMA, MIN_CALISAN_SAYISI, "
                                     "MAX_CALISAN_SAYISI, BASLAMA_TARIHI) VALUES (:a, 10, 49, "
                                     ":d) RETURNING ID"),
                      {{QStringLiteral(":a"), text},
                       {QStringLiteral(":d"), start.isValid() ? QVariant(start) : QVariant()}});
    }
    // The file's name is derived from its number, so "D1" becomes "D1 işi", and the contract price
    // is the same for every file.
    static int AddFile(int firmaId, const QString &number, const QDate &start)
    {
        return Insert(QStringLiteral("INSERT INTO DOSYA (DOSYA_NO, ISIN_ADI, FIRMAID, "
                                     "SOZLESME_BEDELI, ISE_BASLAMA_TARIHI) VALUES (:n, :n || ' işi', "
                                     ":f, 1234567.89, :d) RETURNING DOSYA_ID"),
                      {{QStringLiteral(":n"), number},
                       {QStringLiteral(":f"), firmaId},
                       {QStringLiteral(":d"), start}});
    }
    // The payment covers one month from its start: 2026-02-01 gives an end of 2026-02-28. The
    // casts to timestamp let PostgreSQL add the intervals to a bound parameter.
    static int AddPayment(int dosyaId, const QDate &start)
    {
        return Insert(QStringLiteral("INSERT INTO DOSYA_HAKEDIS (DOSYA_ID, BAS_TARIHI, BIT_TARIHI) "
                                     "VALUES (:d, :b::timestamp, :b::timestamp + interval '1 month' - interval '1 day') "
                                     "RETURNING HAKEDIS_ID"),
                      {{QStringLiteral(":d"), dosyaId}, {QStringLiteral(":b"), start}});
    }
    // The identity number must differ between persons, so it is built from the highest ID so far:
    // with 4 as the highest, the result is '1' followed by '0000000005', eleven digits in all. An
    // invalid birth date and a duty of 0 are stored as NULL.
    static int AddPerson(const QString &name, const QDate &born, int gorevId = 0)
    {
        return Insert(QStringLiteral("INSERT INTO BORDRO_KISI_BILGILERI (ADISOYADI, TCKIMLIKNO, "
                                     "DOGUMTARIHI, GOREV_ID) VALUES (:a, '1' || lpad((SELECT coalesce(max(ID), 0) + 1 "
                                     "FROM BORDRO_KISI_BILGILERI)::text, 10, '0'), :d, "
                                     "NULLIF(:g, 0)) RETURNING ID"),
                      {{QStringLiteral(":a"), name},
                       {QStringLiteral(":d"), born.isValid() ? QVariant(born) : QVariant()},
                       {QStringLiteral(":g"), gorevId}});
    }
    // Puts a person on the time sheet of one payment. Nothing here stops the same pair from being
    // added twice, which BuildPensionCase uses on purpose.
    static void AddToSheet(int hakedisId, int personId)
    {
        sql(QStringLiteral("INSERT INTO PUANTAJ_1 (HAKEDIS_ID, BORDRO_KISI_ID) VALUES (:h, :p)"),
            {{QStringLiteral(":h"), hakedisId}, {QStringLiteral(":p"), personId}});
    }
    // The file is looked up from the payment, so the two cannot disagree. With a hakedisId of 0
    // the lookup finds nothing, file and payment stay NULL and the row counts as entered by hand;
    // otherwise it is marked automatic. No end date is written, so the period is open.
    static void AddPeriod(int personId, int firmaId, int hakedisId, const QDate &start)
    {
        sql(QStringLiteral("INSERT INTO BORDRO_KISI_BES (BORDRO_KISI_ID, FIRMAID, DOSYA_ID, "
                           "HAKEDIS_ID, BASTARIHI, OTOMATIK_BASLANGIC) SELECT :p, NULLIF(:f, 0), "
                           "(SELECT DOSYA_ID FROM DOSYA_HAKEDIS WHERE HAKEDIS_ID = :h), "
                           "NULLIF(:h, 0), :d, CASE WHEN :h > 0 THEN 1 ELSE 0 END"),
            {{QStringLiteral(":p"), personId},
             {QStringLiteral(":f"), firmaId},
             {QStringLiteral(":h"), hakedisId},
             {QStringLiteral(":d"), start}});
    }
    // DDL cannot go through a prepared statement.
    static void Ddl(const QString &statement)
    {
        QSqlQuery q(QSqlDatabase::database());
        ASSERT_SQL(q, exec(statement));
    }
    // Pension periods as "person/file/payment start/period start[/oto]".
    static QString Periods()
    {
        // The left joins keep periods that have no file or payment, and coalesce prints "-" for
        // them; without it a single NULL would turn the whole concatenated text into NULL. Sorting
        // by name in Turkish order and then by start makes the result comparable as one string.
        QStringList periods;
        QSqlQuery q = sql(QStringLiteral(
            "SELECT k.ADISOYADI || '/' || coalesce(d.DOSYA_NO, '-') || '/' || "
            "coalesce(h.BAS_TARIHI::date::text, '-') || '/' || b.BASTARIHI::date::text || "
            "CASE WHEN b.OTOMATIK_BASLANGIC = 1 THEN '/oto' ELSE '' END "
            "FROM BORDRO_KISI_BES b JOIN BORDRO_KISI_BILGILERI k ON k.ID = b.BORDRO_KISI_ID "
            "LEFT JOIN DOSYA d ON d.DOSYA_ID = b.DOSYA_ID "
            "LEFT JOIN DOSYA_HAKEDIS h ON h.HAKEDIS_ID = b.HAKEDIS_ID "
            "ORDER BY k.ADISOYADI COLLATE \"tr-TR-x-icu\", b.BASTARIHI"));
        while (q.next())
            periods.append(q.value(0).toString());
        return periods.join(QStringLiteral(", "));
    }

    // A firm without a plan yet, whose files' staff meet every rule of the
    // enrolment, and a second firm whose staff must stay as they are.
    struct PensionCase
    {
        // Keys of the inserted rows. The two plans also appear in this order in the dialog's grid,
        // so plan is row 0 and undatedPlan is row 1.
        int plan = 0;
        int undatedPlan = 0;
        int firm = 0;
    };
    // Each person stands for one rule, and the expected periods in the enrolment test follow from
    // them. Changing a date, a sheet or the order of files here changes that expected text.
    static PensionCase BuildPensionCase()
    {
        PensionCase c;
        c.plan = AddPlan(QStringLiteral("10-49 Çalışan"), QDate(2026, 1, 1));
        c.undatedPlan = AddPlan(QStringLiteral("Tarihi Belli Olmayan"), QDate());
        c.firm = AddFirm(QStringLiteral("F1"));
        // D2 started first, so its payments come first although D1's begin earlier.
        const int d1 = AddFile(c.firm, QStringLiteral("D1"), QDate(2025, 6, 1));
        const int d2 = AddFile(c.firm, QStringLiteral("D2"), QDate(2025, 3, 1));
        const int d1Dec = AddPayment(d1, QDate(2025, 12, 1));
        const int d1Jan = AddPayment(d1, QDate(2026, 1, 1));
        const int d1Feb = AddPayment(d1, QDate(2026, 2, 1));
        const int d2Feb = AddPayment(d2, QDate(2026, 2, 1));
        const int other = AddFirm(QStringLiteral("F2"), c.plan);
        const int otherJan = AddPayment(AddFile(other, QStringLiteral("D3"), QDate(2025, 1, 1)),
                                        QDate(2026, 1, 1));

        // Age is counted by calendar year at the plan's start in 2026: 2026 - 1981 = 45 is
        // enrolled, although the birthday is on the last day of the year, while 2026 - 1980 = 46
        // is not.
        const int ali = AddPerson(QStringLiteral("Ali"), QDate(1981, 12, 31));  // 45 by years
        const int berk = AddPerson(QStringLiteral("Berk"), QDate(1980, 1, 1)); // 46 by years
        // Without a birth date no age can be worked out, and no period is expected for this
        // person.
        const int cem = AddPerson(QStringLiteral("Cem"), QDate());
        const int deniz = AddPerson(QStringLiteral("Deniz"), QDate(1990, 5, 5));
        const int ece = AddPerson(QStringLiteral("Ece"), QDate(1995, 1, 1));
        const int fatma = AddPerson(QStringLiteral("Fatma"), QDate(1992, 1, 1));
        const int gul = AddPerson(QStringLiteral("Gül"), QDate(1993, 1, 1));
        // Ali is on three payments and once more on D1's January sheet, yet must end up with one
        // period. It is tied to D2's February payment because D2 is the file that started first,
        // not to D1's earlier January one.
        for (const int payment : {d1Jan, d1Feb, d2Feb})
            AddToSheet(payment, ali);
        AddToSheet(d1Jan, ali);
        AddToSheet(d1Jan, berk);
        AddToSheet(d1Jan, cem);
        AddToSheet(d1Feb, deniz);
        AddPeriod(deniz, 0, 0, QDate(2025, 3, 1)); // open, covers the plan start
        AddToSheet(d1Dec, ece);
        // December lies before the plan's start, so a run removes this automatic row and writes no
        // new one. Ece is therefore missing from the expected periods.
        AddPeriod(ece, c.firm, d1Dec, QDate(2025, 12, 1)); // an earlier automatic row
        AddToSheet(d1Feb, fatma);
        AddToSheet(otherJan, gul);
        // Gül belongs to the second firm, on the same plan. Her row has to survive a run for the
        // first firm, which shows that the clearing of automatic rows is limited to one firm.
        AddPeriod(gul, other, otherJan, QDate(2026, 1, 1));
        return c;
    }

    // Opens the record of a firm, or a new one when firmaId is 0, and runs the step on it. The
    // step is queued before ShowFirmaKaydi because that call returns only after the dialog is done
    // with, and each step therefore ends by triggering acKaydet or acVazgec. An ASSERT inside a
    // step leaves just the step, not the test.
    static void OnRecord(int firmaId, std::function<void(TfrmFirmaKaydi &)> step)
    {
        ModalDriver driver;
        driver.then(QStringLiteral("frmFirmaKaydi"),
                    [step](QWidget &window) { step(static_cast<TfrmFirmaKaydi &>(window)); });
        ShowFirmaKaydi(firmaId);
        EXPECT_TRUE(driver.done()) << "never opened";
    }
    // Changing the item's state in code makes the table emit its itemChanged signal, as a click on
    // the box would. The row must exist, since item() gives a null pointer for a missing one.
    static void Check(TfrmFirmaKaydi &dlg, int row, bool checked)
    {
        dlg.PageBes->GridBes->item(row, 0)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
    static QStringList ComboTexts(const QComboBox *combo)
    {
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts.append(combo->itemText(i));
        return texts;
    }
};


TEST_F(FirmPages, ChoosingAPlanAndSavingEnrolsTheFirmsStaffThroughTheRoutine)
{
    const PensionCase c = BuildPensionCase();
    gDosyaFirmaID = c.firm;
    ScriptedDialogs dialogs;
    OnRecord(c.firm, [&](TfrmFirmaKaydi &dlg) {
        FirmaBesPage &page = *dlg.PageBes;
        ASSERT_EQ(page.GridBes->rowCount(), 2);
        EXPECT_EQ(page.besId(), 0);
        // Ticking row 1 and then row 0 shows that the boxes exclude each other: the second tick
        // clears the first. Unticking the chosen row brings besId back to 0, so the plan has to be
        // ticked again before saving.
        Check(dlg, 1, true);
        Check(dlg, 0, true);
        EXPECT_EQ(page.GridBes->item(1, 0)->checkState(), Qt::Unchecked);
        EXPECT_EQ(page.besId(), c.plan);
        Check(dlg, 0, false);
        EXPECT_EQ(page.besId(), 0);
        Check(dlg, 0, true);
        dlg.acKaydet->trigger();
    });
    EXPECT_THAT(dialogs.texts(), IsEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT BES_ID FROM FIRMA WHERE FIRMAID = :f"),
                     {{QStringLiteral(":f"), c.firm}})
                  .toInt(),
              c.plan);
    EXPECT_EQ(gFirmaBesBaslamaTarihi.date(), QDate(2026, 1, 1));
    // Ali and Fatma get new automatic periods from the plan's start, even though their payments
    // begin in February. Deniz keeps the open period entered by hand, Gül keeps hers, and Berk,
    // Cem and Ece have none.
    const QString expected = QStringLiteral(
        "Ali/D2/2026-02-01/2026-01-01/oto, Deniz/-/-/2025-03-01, "
        "Fatma/D1/2026-02-01/2026-01-01/oto, Gül/D3/2026-01-01/2026-01-01/oto");
    EXPECT_EQ(Periods(), expected);

    // Reopened, the record shows the plan; a second run writes the same rows.
    OnRecord(c.firm, [&](TfrmFirmaKaydi &dlg) {
        EXPECT_EQ(dlg.PageBes->GridBes->item(0, 0)->checkState(), Qt::Checked);
        EXPECT_EQ(dlg.PageBes->besId(), c.plan);
        dlg.acKaydet->trigger();
    });
    EXPECT_EQ(Periods(), expected);
}

TEST_F(FirmPages, NoEnrolmentForALockedPaymentAnArchivedFileOrAnUndatedPlan)
{
    const PensionCase c = BuildPensionCase();
    const QString before = Periods();
    // Each case has exactly one obstacle, so a failure points to the condition that was not
    // respected. The flags are set again on every pass, which keeps one case from leaking into the
    // next.
    const struct
    {
        bool locked, archived, undated;
    } cases[] = {{true, false, false}, {false, true, false}, {false, false, true}};
    for (const auto &k : cases) {
        gHakedisKilitli = k.locked;
        gArsivde = k.archived;
        OnRecord(c.firm, [&](TfrmFirmaKaydi &dlg) {
            // The undated plan is row 1, the dated one row 0. The passes share one firm, so the
            // last may find row 0 ticked from an earlier save; ticking row 1 clears it.
            Check(dlg, k.undated ? 1 : 0, true);
            dlg.acKaydet->trigger();
        });
        // The snapshot holds Ece's old automatic row and lacks Ali and Fatma, so both a removal
        // and an insertion would show up. The flags are printed on failure, for instance 010 for
        // the archived case.
        EXPECT_EQ(Periods(), before) << k.locked << k.archived << k.undated;
    }
}

TEST_F(FirmPages, AFailingEnrolmentIsReportedAndTheFirmStaysSaved)
{
    const PensionCase c = BuildPensionCase();
    // With the table renamed, the enrolment fails inside the database while the firm's own table
    // still works, which separates the two parts of saving.
    Ddl(QStringLiteral("ALTER TABLE BORDRO_KISI_BES RENAME TO BORDRO_KISI_BES_X"));
    ScriptedDialogs dialogs;
    bool closed = false;
    OnRecord(c.firm, [&](TfrmFirmaKaydi &dlg) {
        dlg.edit(QStringLiteral("AD"))->setText(QStringLiteral("Yeni Ad"));
        Check(dlg, 0, true);
        dlg.acKaydet->trigger();
        // Taken inside the step, while the dialog reference is still valid to use.
        closed = !dlg.isVisible();
    });
    // The name is restored before the first ASSERT, because an early return would leave the table
    // renamed and the next SetUp deletes from it by its usual name.
    Ddl(QStringLiteral("ALTER TABLE BORDRO_KISI_BES_X RENAME TO BORDRO_KISI_BES"));
    EXPECT_TRUE(closed);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().at(0).header,
              QStringLiteral("Kişi Özlük Dosyasına BES Tarihleri Yazılırken Hata Oluştu "));
    EXPECT_EQ(dialogs.shown().at(0).text, QStringLiteral("Hata Mesajı"));
    // PostgreSQL folds unquoted names to lower case, so its message names the table this way.
    EXPECT_THAT(dialogs.shown().at(0).secondText.toStdString(),
                testing::HasSubstr("bordro_kisi_bes"));
    // If BES_ID had not been saved, the concatenation would be NULL and the comparison would fail,
    // so one value checks both the new name and the plan.
    EXPECT_EQ(scalar(QStringLiteral("SELECT AD || '/' || BES_ID FROM FIRMA WHERE FIRMAID = :f"),
                     {{QStringLiteral(":f"), c.firm}})
                  .toString(),
              QStringLiteral("Yeni Ad/%1").arg(c.plan));
}

TEST_F(FirmPages, TheDistrictListFollowsTheProvinceAndBothAreSaved)
{
    // Keçiören goes in before Çankaya, so the list expected below proves that districts are sorted
    // by name and not by insertion. The numbers are the provinces' plate codes, 6 for Ankara and
    // 35 for İzmir.
    for (const auto &[sehir, ilce] : {std::pair{6, "Keçiören"}, std::pair{6, "Çankaya"},
                                      std::pair{35, "Bornova"}})
        sql(QStringLiteral("INSERT INTO ZILCE (SEHIRID, ILCE) VALUES (:s, :i)"),
            {{QStringLiteral(":s"), sehir}, {QStringLiteral(":i"), QString::fromUtf8(ilce)}});
    const int bornova = scalar(QStringLiteral("SELECT ILCEID FROM ZILCE WHERE ILCE = 'Bornova'")).toInt();

    OnRecord(0, [&](TfrmFirmaKaydi &dlg) {
        // Turkey's 81 provinces and a blank first entry. The district list holds only its blank
        // entry until a province is chosen.
        EXPECT_EQ(dlg.cbSehir->count(), 82);
        EXPECT_EQ(dlg.cbSehir->itemText(1), QStringLiteral("Adana"));
        EXPECT_THAT(ComboTexts(dlg.cbIlce), ElementsAre(QString()));
        // Enter in a field moves on to the next one.
        dlg.edit(QStringLiteral("KOD"))->setFocus();
        QTest::keyClick(dlg.edit(QStringLiteral("KOD")), Qt::Key_Return);
        // Asks the dialog for its own focus child, which does not depend on the window being
        // active on the desktop.
        EXPECT_EQ(dlg.focusWidget(), dlg.edit(QStringLiteral("AD")));
        dlg.cbSehir->setCurrentIndex(dlg.cbSehir->findText(QStringLiteral("Ankara")));
        EXPECT_THAT(ComboTexts(dlg.cbIlce),
                    ElementsAre(QString(), QStringLiteral("Çankaya"), QStringLiteral("Keçiören")));
        // Keçiören is chosen first so that the change to İzmir has something to reset: the
        // district must fall back to the blank entry instead of keeping index 2 or the old name.
        dlg.cbIlce->setCurrentIndex(2);
        dlg.cbSehir->setCurrentIndex(dlg.cbSehir->findText(QStringLiteral("İzmir")));
        EXPECT_THAT(ComboTexts(dlg.cbIlce), ElementsAre(QString(), QStringLiteral("Bornova")));
        EXPECT_EQ(dlg.cbIlce->currentIndex(), 0);
        dlg.cbIlce->setCurrentIndex(1);
        dlg.ChkYeniKayit->setChecked(false);
        dlg.edit(QStringLiteral("KOD"))->setText(QStringLiteral("K1"));
        dlg.edit(QStringLiteral("AD"))->setText(QStringLiteral("İzmirli"));
        dlg.acKaydet->trigger();
    });
    // SetUp emptied the table, so the saved firm is its only row.
    const int firmaId = scalar(QStringLiteral("SELECT FIRMAID FROM FIRMA")).toInt();
    EXPECT_EQ(scalar(QStringLiteral("SELECT SEHIRID || '/' || ILCEID FROM FIRMA")).toString(),
              QStringLiteral("35/%1").arg(bornova));
    OnRecord(firmaId, [&](TfrmFirmaKaydi &dlg) {
        EXPECT_EQ(dlg.cbSehir->currentText(), QStringLiteral("İzmir"));
        EXPECT_EQ(dlg.cbIlce->currentText(), QStringLiteral("Bornova"));
        dlg.acVazgec->trigger();
    });
}

TEST_F(FirmPages, TheContractPageShowsTheFilesAndTheChosenFilesStaffAndPrintsThroughTheHook)
{
    const int firm = AddFirm(QStringLiteral("F1"));
    const int d1 = AddFile(firm, QStringLiteral("D1"), QDate(2025, 1, 1));
    AddFile(firm, QStringLiteral("D2"), QDate(2025, 6, 1));
    AddFile(AddFirm(QStringLiteral("F2")), QStringLiteral("D9"), QDate(2025, 1, 1));
    const int jan = AddPayment(d1, QDate(2025, 1, 1));
    const int feb = AddPayment(d1, QDate(2025, 2, 1));
    const int gorev = Insert(QStringLiteral("INSERT INTO GOREV_TANIMLARI (GOREV_TANIMI) VALUES "
                                            "('Temizlik Görevlisi') RETURNING ID"),
                             {});
    const int ayse = AddPerson(QStringLiteral("Ayşe"), QDate(1990, 1, 1), gorev);
    const int bora = AddPerson(QStringLiteral("Bora"), QDate(1991, 1, 1));
    // Ayşe is on both payments of D1 and Bora on one, so a count of two shows that a person is
    // listed once per file. D2 has no payment and therefore no staff, and D9 belongs to another
    // firm and must not be listed.
    AddToSheet(jan, ayse);
    AddToSheet(feb, ayse);
    AddToSheet(feb, bora);
    // Two employments for the same person and file, the first ended and the second still open. The
    // page has to show the later one, with entry on 3 February and no leaving date.
    for (const auto &[entry, leave] : {std::pair{QDate(2025, 1, 1), QDate(2025, 1, 20)},
                                       std::pair{QDate(2025, 2, 3), QDate()}})
        sql(QStringLiteral("INSERT INTO BORDRO_KISI_ISE_GIRIS_CIKIS (BORDRO_KISI_ID, DOSYA_ID, "
                           "ISEGIRISTARIHI, ISTENAYRILMATARIHI) VALUES (:p, :d, :g, :c)"),
            {{QStringLiteral(":p"), ayse},
             {QStringLiteral(":d"), d1},
             {QStringLiteral(":g"), entry},
             {QStringLiteral(":c"), leave.isValid() ? QVariant(leave) : QVariant()}});

    ScriptedDialogs dialogs;
    QStringList printed;
    OnRecord(firm, [&](TfrmFirmaKaydi &dlg) {
        const auto *printButton = dlg.findChild<QToolButton *>(QStringLiteral("BtnYazdir"));
        ASSERT_NE(printButton, nullptr);
        // isVisibleTo tells whether the button would show if the dialog did, so it follows the tab
        // and not the state of the window itself.
        EXPECT_FALSE(printButton->isVisibleTo(&dlg));
        dlg.PageControl->setCurrentWidget(dlg.PageSozlesme);
        EXPECT_TRUE(printButton->isVisibleTo(&dlg));
        SqlDataSet &files = *dlg.PageSozlesme->QDosya;
        SqlDataSet &staff = *dlg.PageSozlesme->QPersonel;
        ASSERT_EQ(files.recordCount(), 2);
        EXPECT_EQ(files.value(QStringLiteral("DOSYA_NO")).toString(), QStringLiteral("D1"));
        EXPECT_EQ(dlg.PageSozlesme->GridDosya->model()->index(0, files.fieldIndex(
                      QStringLiteral("SOZLESME_BEDELI"))).data().toString(),
                  QStringLiteral("1.234.567,89 TL"));
        ASSERT_EQ(staff.recordCount(), 2);
        EXPECT_EQ(staff.value(QStringLiteral("ADISOYADI")).toString(), QStringLiteral("Ayşe"));
        EXPECT_EQ(staff.value(QStringLiteral("GOREV_TANIMI")).toString(),
                  QStringLiteral("Temizlik Görevlisi"));
        EXPECT_EQ(staff.value(QStringLiteral("ISEGIRISTARIHI")).toDate(), QDate(2025, 2, 3));
        EXPECT_TRUE(staff.value(QStringLiteral("ISTENAYRILMATARIHI")).isNull());
        // Moving the file record is enough to reload the staff, as the two data sets are linked;
        // no refresh is called here.
        files.locate(QStringLiteral("DOSYA_NO"), QStringLiteral("D2"));
        EXPECT_TRUE(staff.isEmpty());

        // Triggered once without a hook, which gives the message checked at the end, and once with
        // it, which must give no further message. The hook receives the form's name and 0 for the
        // bulk argument.
        dlg.acYazdir->trigger();
        SetFirmaPrepareReportHook([&](const QString &form, int bulk) {
            printed.append(form + u'/' + QString::number(bulk));
        });
        dlg.acYazdir->trigger();
        dlg.PageControl->setCurrentIndex(0);
        EXPECT_FALSE(printButton->isVisibleTo(&dlg));
        dlg.acVazgec->trigger();
    });
    EXPECT_THAT(dialogs.texts(),
                ElementsAre(QStringLiteral("Rapor modülü bu kurulumda bulunmadığından yazdırma "
                                           "yapılamıyor..!")));
    EXPECT_THAT(printed, ElementsAre(QStringLiteral("frmFirmaKaydi/0")));
}

// The list's export asks where to save; the workbook read back holds the
// grid's titles and every firm's cells as they are, codes made of digits
// staying text.
TEST_F(FirmPages, TheListExportsItsGridToAWorkbookThatReadsBack)
{
    sql(QStringLiteral("INSERT INTO FIRMA (KOD, AD, ADRES, YETKILI) VALUES "
                       "('0012', 'Işık İnşaat', 'Çankaya/Ankara', 'Şule Öz'), "
                       "('K-2', 'Ğ Yapı', NULL, 'Veli')"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("firmalar.xlsx"));
    ScriptedDialogs dialogs;
    // The answer has to be queued before the list opens, since the export asks for its path while
    // the step is running.
    dialogs.answerFile(path);
    ModalDriver driver;
    driver.then(QStringLiteral("frmFirmaListesi"), [&](QWidget &window) {
        auto &list = static_cast<TfrmFirmaListesi &>(window);
        EXPECT_FALSE(list.LblBos->isVisibleTo(&list));
        list.acExcelAktar->trigger();
        list.close();
    });
    ShowFirmaListesi(0);
    ASSERT_TRUE(driver.done());
    ASSERT_EQ(dialogs.fileChoices().size(), 1);
    EXPECT_EQ(dialogs.fileChoices()[0].title, QStringLiteral("Excel Dosyası Olarak Kaydet"));
    EXPECT_EQ(dialogs.fileChoices()[0].filter, QStringLiteral("Excel Dosyaları (*.xlsx)"));
    EXPECT_THAT(dialogs.texts(), IsEmpty());

    SpreadsheetReader book(path);
    const SpreadsheetSheet &sheet = book.sheet(0);
    // Title row first, then the firms. A NULL address and an empty cell compare equal here because
    // both become an empty std::string.
    const QStringList expected[] = {
        {QStringLiteral("Firma Kodu"), QStringLiteral("Firma Adı"), QStringLiteral("ADRES"),
         QStringLiteral("Yetkili Kişi")},
        {QStringLiteral("0012"), QStringLiteral("Işık İnşaat"), QStringLiteral("Çankaya/Ankara"),
         QStringLiteral("Şule Öz")},
        {QStringLiteral("K-2"), QStringLiteral("Ğ Yapı"), QString(), QStringLiteral("Veli")},
    };
    ASSERT_EQ(sheet.usedRange().last.row, 3);
    // The sheet counts rows and columns from 1 and the array from 0, hence the + 1; "0012" is at
    // sheet position 2, 1.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(sheet.text(row + 1, column + 1).toStdString(),
                      expected[row][column].toStdString())
                << row << "/" << column;
    // As a number the code would lose its leading zeros, and equal text alone would not prove that
    // the cell is stored as a string.
    EXPECT_EQ(sheet.value(2, 1).typeId(), QMetaType::QString);
}

// An existing file is replaced only when the user says so; the workbook the
// list wrote reads back in through "Excelden Al".
TEST_F(FirmPages, TheListReplacesAFileOnlyOnYesAndImportsItsOwnExport)
{
    sql(QStringLiteral("INSERT INTO FIRMA (KOD, AD, ADRES, YETKILI) VALUES "
                       "('0012', 'Işık İnşaat', 'Çankaya/Ankara', 'Şule Öz')"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("eski.xlsx"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("eski");
    old.close();
    ScriptedDialogs dialogs;
    // Four file choices in the order they are used: an export refused with No, an export confirmed
    // with Yes, an import, and an import given no path. The Yes and No go only to the two exports.
    dialogs.answerFile(path).answerFile(path).answerFile(path).answerFile({});
    dialogs.answer(mrNo).answer(mrYes);
    ModalDriver driver;
    driver.then(QStringLiteral("frmFirmaListesi"), [&](QWidget &window) {
        auto &list = static_cast<TfrmFirmaListesi &>(window);
        list.acExcelAktar->trigger();
        // Still holding the old text proves that No left the file alone. It is closed again before
        // the next export writes to the same path.
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), QByteArray("eski"));
        old.close();
        list.acExcelAktar->trigger();
        // With the table empty, the one record counted after the import can only have come from
        // the workbook.
        sql(QStringLiteral("DELETE FROM FIRMA"));
        list.acExceldenAl->trigger();
        EXPECT_EQ(list.QFirma->recordCount(), 1);
        list.acExceldenAl->trigger();
        list.close();
    });
    ShowFirmaListesi(0);
    ASSERT_TRUE(driver.done());
    const QString question = QStringLiteral("\"") + path +
                             QStringLiteral("\" dosyası zaten var, üzerine yazmak ister misiniz ?");
    // Exactly two questions: neither import raises a dialog, not even the one without a path.
    EXPECT_THAT(dialogs.texts(), ElementsAre(question, question));
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Uyarı"));
    ASSERT_EQ(dialogs.fileChoices().size(), 4);
    EXPECT_EQ(dialogs.fileChoices()[2].title,
              QStringLiteral("Verilerin Alınacağı Dosyayı Seçiniz"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT KOD || '|' || AD || '|' || ADRES || '|' || YETKILI "
                                    "FROM FIRMA"))
                  .toString(),
              QStringLiteral("0012|Işık İnşaat|Çankaya/Ankara|Şule Öz"));
}

// Relies on SetUp having emptied FIRMA. It is the counterpart of the export test, where the same
// label must stay hidden because there are rows.
TEST_F(FirmPages, AnEmptyListSaysSo)
{
    ModalDriver driver;
    driver.then(QStringLiteral("frmFirmaListesi"), [&](QWidget &window) {
        auto &list = static_cast<TfrmFirmaListesi &>(window);
        EXPECT_TRUE(list.LblBos->isVisibleTo(&list));
        EXPECT_EQ(list.LblKayitSayisi->text(), QStringLiteral("0 Kayıt"));
        list.close();
    });
    ShowFirmaListesi(0);
    EXPECT_TRUE(driver.done());
}

} // namespace
