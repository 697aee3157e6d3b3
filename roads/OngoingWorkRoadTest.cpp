/*
 * Walks the wizard for ongoing work over one stored file with three payments: choosing the file,
 * passing its items and payments, typing quantities, recomputing the payments one after another
 * and typing their amounts. The fixture stores the file and puts database triggers on the payment
 * tables, which note writes to locked payments; the teardown of each test expects none. Each test
 * queues one long step for the wizard and then triggers the main window's action, which returns
 * when the wizard is closed. The steps use the program's current file and payment, gDosyaID and
 * gHakedisID, so a page must be reached and a payment chosen before its rows are checked.
 */
#include "AppError.h"
#include "ContractFileWizardDock.h"
#include "DmDosya.h"
#include "GridTyping.h"
#include "OngoingAmountsPage.h"
#include "OngoingQuantitiesPage.h"
#include "PaymentRecompute.h"
#include "ProgramRoad.h"
#include "SqlDataSet.h"
#include "TFrmDevamEden.h"
#include "TFrmDosyaKaydi.h"
#include "TFrmProgress.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

#include <optional>

namespace {

// A unit-price service file taken over after three payments made outside the
// system, the second without VAT; item A1 (10 TL) has a row of 10 in payment
// 01 and a row in payment 02 that carries 30 from before.
class OngoingWorkRoad : public ProgramRoad
{
protected:
    // The order matters: the base setup comes first, the file's id is needed by the item and the
    // payments, and row() needs both a payment and a1. The watch is set last, when the fixture's
    // own rows are in place.
    void SetUp() override
    {
        ProgramRoad::SetUp();
        // SOZLESME_TIPI 2 makes the quantities page show MIKTAR and hide YUZDE; the lump-sum test
        // changes it to 1 and expects the reverse.
        file = scalar(QStringLiteral(
                          "INSERT INTO DOSYA (USER_ID, BIRIM_ID, DOSYA_NO, ISIN_ADI, TEMIN_TURU, "
                          "SOZLESME_TIPI, IHALE_ILAN_TARIHI, IHALE_TARIHI, SOZLESME_TARIHI, "
                          "SOZLESME_BEDELI, TESLIM_TARIHI, ISE_BASLAMA_TARIHI, ISIN_SURESI, "
                          "SURE_BIRIMI, IS_BITIS_TARIHI, ARSIV) VALUES (:u, 1, '2024/7', "
                          "'Temizlik', 3, 2, '2024-01-10', '2024-02-01', '2024-02-20', 1000, "
                          "'2024-02-26', '2024-03-04', 10, 'Ay', '2024-12-31', 0) "
                          "RETURNING DOSYA_ID"),
                      {{QStringLiteral(":u"), user}})
                   .toInt();
        a1 = scalar(QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, TANIMI, BIRIM, "
                                   "PUANTAJ_CETVEL_ID, MIKTAR, BIRIM_FIYATI) VALUES (:f, 'A1', "
                                   "'Malzeme', 'Adet', 11, 100, 10) RETURNING DOSYA_POZ_ID"),
                    {{QStringLiteral(":f"), file}})
                 .toInt();
        // The list index is the payment's number less one, and the start dates rise with it, so
        // payments[1] is payment 02 both here and in the grids. Payment 02 starts with a VAT rate
        // of 0, which the walk is later expected to turn into 20.
        payments = {payment("01", "2024-03-04", "2024-03-31", 20),
                    payment("02", "2024-04-01", "2024-04-30", 0),
                    payment("03", "2024-05-01", "2024-05-31", 20)};
        const int first = row(payments[0], 0);
        // row() stores no quantity, so the 10 is written twice: here as a detail line and below in
        // the row itself. With 0 from before, the row's total is 0 + 10 = 10.
        sql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ_DETAY (METRAJ_ID, SIRA_NO, ACIKLAMA, "
                           "MIKTAR, KILITLI, TIP) VALUES (:m, 1, '01 Nolu Hakediş A1  Poz "
                           "Miktarı', 10, 0, 1)"),
            {{QStringLiteral(":m"), first}});
        sql(QStringLiteral("UPDATE HAKEDIS_METRAJ SET MIKTAR = 10, TOPLAM_MIKTAR = 10 "
                           "WHERE METRAJ_ID = :m"),
            {{QStringLiteral(":m"), first}});
        // Keeps the id of payment 02's row, not of the payment. Its 30 from before does not agree
        // with payment 01's total of 10, so a recomputed value can be told from the stored one.
        second = row(payments[1], 30);
        watchLockedWrites();
    }

    // The notes are read while the database is still set up, before the base teardown. The check
    // is an EXPECT, so a failure here still lets the recompute steps be put back for the tests
    // that follow.
    void TearDown() override
    {
        EXPECT_EQ(rowsOf(QStringLiteral("SELECT TABLO, ODEME_ID, ISLEM FROM LOCKED_WRITES")),
                  QStringList{})
            << "a locked payment was written";
        if (wired)
            SetPaymentRecomputeSteps(*wired);
        ProgramRoad::TearDown();
    }

    // The covers of the numbered payment fail in the walk.
    void failCoversOf(const QString &number)
    {
        // Keeps a copy of the steps in use, both for the replacement to call and for TearDown to
        // restore. The replacement changes covers and leaves the other steps as they were.
        wired = PaymentRecomputeStepsInUse();
        PaymentRecomputeSteps failing = *wired;
        // The number is compared when the step runs, against the payment current at that moment.
        // With "02", the covers of payment 01 are computed as usual and the walk breaks off at the
        // second payment. The lambda reads the copy held in the fixture, so wired must stay filled
        // as long as these steps are in use.
        failing.covers = [this, number] {
            if (gHakedisNo == number)
                throw AppError(QStringLiteral("kapak hesaplanamadı"));
            wired->covers();
        };
        SetPaymentRecomputeSteps(failing);
    }

    // Notes every row written (added, changed or deleted) that belongs to a
    // payment locked at the moment of the write, in any table of a payment.
    static void watchLockedWrites()
    {
        // The payment's id is stored as ODEME_ID on purpose: a column called hakedis_id would
        // bring this table under the trigger too, and each note would then cause another one.
        ddl(QStringLiteral("CREATE TABLE IF NOT EXISTS LOCKED_WRITES (TABLO text, ODEME_ID "
                           "integer, ISLEM text)"));
        // The table may already exist with notes in it, so each test starts from an empty one.
        sql(QStringLiteral("DELETE FROM LOCKED_WRITES"));
        // Reading the id through to_jsonb lets one function serve tables of different shapes; the
        // key is in small letters because the server folds unquoted names. An update or delete is
        // judged by the payment the row belonged to before, an insert by the new row. A row
        // without a payment is not noted, since its null id matches nothing. A delete has to
        // return OLD: NEW is null there, and a null result from a BEFORE trigger would cancel the
        // delete.
        ddl(QStringLiteral(
            "CREATE OR REPLACE FUNCTION NOTE_LOCKED_WRITE() RETURNS trigger LANGUAGE plpgsql AS "
            "$$ DECLARE h integer := (to_jsonb(CASE WHEN TG_OP = 'INSERT' THEN NEW ELSE OLD END) "
            "->> 'hakedis_id')::integer; BEGIN IF EXISTS (SELECT 1 FROM DOSYA_HAKEDIS x WHERE "
            "x.HAKEDIS_ID = h AND x.KILITLI = 1) THEN INSERT INTO LOCKED_WRITES VALUES "
            "(TG_TABLE_NAME, h, TG_OP); END IF; RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE "
            "NEW END; END $$"));
        // Finds the tables by their hakedis_id column, so a new payment table is watched without a
        // change here; views are left out. The trigger fires before the write, when the payment
        // still has its old KILITLI. Locking an open payment is therefore not noted, while a later
        // change to it, even its unlocking, is.
        ddl(QStringLiteral(
            "DO $$ DECLARE t text; BEGIN FOR t IN SELECT c.table_name FROM "
            "information_schema.columns c JOIN information_schema.tables b USING (table_schema, "
            "table_name) WHERE c.table_schema = current_schema() AND c.column_name = 'hakedis_id' "
            "AND b.table_type = 'BASE TABLE' LOOP EXECUTE format('CREATE OR REPLACE TRIGGER "
            "NOTE_LOCKED_WRITE BEFORE INSERT OR UPDATE OR DELETE ON %I FOR EACH ROW EXECUTE "
            "FUNCTION NOTE_LOCKED_WRITE()', t); END LOOP; END $$"));
    }

    // Statements the server does not prepare.
    static void ddl(const QString &statement)
    {
        QSqlQuery query(QSqlDatabase::database());
        ASSERT_SQL(query, exec(statement));
    }

    // HAKEDIS_NO|KILITLI|DEVAM_EDEN_IS of the file's payments.
    QStringList paymentStates() const
    {
        // A payment whose DEVAM_EDEN_IS was never set reads as 0, so one that the walk has not
        // reached shows as "03|0|0". The order by start date gives 01, 02, 03.
        return rowsOf(QStringLiteral("SELECT HAKEDIS_NO, KILITLI, coalesce(DEVAM_EDEN_IS, 0) "
                                     "FROM DOSYA_HAKEDIS WHERE DOSYA_ID = :f ORDER BY BAS_TARIHI"),
                      {{QStringLiteral(":f"), file}});
    }

    QString amountOf(int hakedisId) const
    {
        // The cast to two decimals gives the text one fixed form, so an amount typed as 500 is
        // compared as "500.00".
        return scalar(QStringLiteral("SELECT HAKEDIS_TUTARI::numeric(18,2)::text FROM "
                                     "DOSYA_HAKEDIS WHERE HAKEDIS_ID = :h"),
                      {{QStringLiteral(":h"), hakedisId}})
            .toString();
    }

    int payment(const char *number, const char *start, const char *end, int vat) const
    {
        // The end date is bound once and used twice, as the period's end and as the cover's date.
        // The payment starts unlocked, with no amount and without the mark for ongoing work.
        return scalar(QStringLiteral("INSERT INTO DOSYA_HAKEDIS (DOSYA_ID, HAKEDIS_NO, BAS_TARIHI, "
                                     "BIT_TARIHI, KAPAK_TARIHI, TEDIYE, KDV_ORANI, KILITLI, "
                                     "USER_ID) VALUES (:f, :n, :b, :e, :e, 0, :k, 0, :u) "
                                     "RETURNING HAKEDIS_ID"),
                      {{QStringLiteral(":f"), file},
                       {QStringLiteral(":n"), QLatin1String(number)},
                       {QStringLiteral(":b"), QLatin1String(start)},
                       {QStringLiteral(":e"), QLatin1String(end)},
                       {QStringLiteral(":k"), vat},
                       {QStringLiteral(":u"), user}})
            .toInt();
    }

    int row(int hakedisId, int previous) const
    {
        // Stores what is carried from earlier payments and leaves this payment's own quantity
        // unset, so a test can tell typed values from stored ones.
        return scalar(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, "
                                     "SIRA_NO, ONCEKI_MIKTAR, ONCEKI_TUTAR) VALUES (:h, :p, 1, "
                                     ":o, 0) RETURNING METRAJ_ID"),
                      {{QStringLiteral(":h"), hakedisId},
                       {QStringLiteral(":p"), a1},
                       {QStringLiteral(":o"), previous}})
            .toInt();
    }

    // The lines come in SIRA_NO order, so a second line added by mistake would show up as a
    // further entry in the comparison.
    static QStringList linesOf(int metraj)
    {
        return rowsOf(QStringLiteral("SELECT ACIKLAMA, MIKTAR, TIP FROM HAKEDIS_METRAJ_DETAY "
                                     "WHERE METRAJ_ID = :m ORDER BY SIRA_NO"),
                      {{QStringLiteral(":m"), metraj}});
    }

    static QString pageCaption(TFrmDevamEden &wizard) { return wizard.LblCapt4->text(); }

    // The file chosen from the whole list, its items and payments passed.
    void toQuantities(TFrmDevamEden &wizard) const
    {
        // The filter has to go first: none of the fixture's payments is marked as ongoing, so the
        // list would be empty and no file could be chosen.
        wizard.TsIslemSec->findChild<QCheckBox *>(QStringLiteral("CBDevamEdenIsler"))
            ->setChecked(false);
        wizard.AcDosyaSec->trigger();
        ASSERT_EQ(gDosyaID, file);
        // The first move leaves the items page for the payments, the second leaves the payments
        // for the quantities. A failed ASSERT here returns from this helper only, and the calling
        // step goes on.
        wizard.Acileri->trigger();
        wizard.Acileri->trigger();
        ASSERT_EQ(wizard.PC->currentIndex(), TFrmDevamEden::PozMiktar);
    }

    static void choosePayment(OngoingQuantitiesPage &page, int row)
    {
        // Moving the grid's current row is what makes the payment current in the program; several
        // tests check gHakedisID right after it. Rows count from 0, as in the payments list.
        page.grHakedisler->setCurrentIndex(page.grHakedisler->model()->index(row, 0));
    }

    // These hold database ids: file a DOSYA_ID, a1 a DOSYA_POZ_ID, second a METRAJ_ID and payments
    // the three HAKEDIS_ID values. SetUp fills them, and payment() and row() read file and a1, so
    // those two must be set before the helpers are called.
    int file = 0;
    int a1 = 0;
    int second = 0;
    QList<int> payments;
    // Empty unless failCoversOf ran; TearDown takes a filled value as the sign that the steps must
    // be restored.
    std::optional<PaymentRecomputeSteps> wired;
};

// The whole way: no file chosen, the file chosen from the list, its items and
// payments passed, quantities typed into payment 02 and copied into 03, the
// walk, an amount typed, and the close with the last payment active.
TEST_F(OngoingWorkRoad, AFileGoesFromTheListThroughQuantitiesWalkAndAmounts)
{
    TFrmMain &window = startProgram();
    // Set at the very end of the step. An ASSERT that fails inside the lambda leaves only the
    // lambda, so the check of this flag after the trigger shows whether the step ran to its end.
    bool played = false;
    driver.then(QStringLiteral("FrmDevamEden"), [&](QWidget &form) {
        auto &wizard = static_cast<TFrmDevamEden &>(form);
        EXPECT_EQ(wizard.PC->currentIndex(), TFrmDevamEden::IslemSec);
        EXPECT_EQ(pageCaption(wizard), QStringLiteral("Devam Eden İş Olarak Tanımlanmış Dosyalar"));
        // Only files with ongoing work are listed at first: this one has none.
        wizard.AcDosyaSec->trigger();
        EXPECT_EQ(dialogs.texts().value(0),
                  QStringLiteral("Dosya Listesinden Proje Seçmelisiniz."));
        EXPECT_EQ(wizard.PC->currentIndex(), TFrmDevamEden::IslemSec);

        auto *ongoingOnly =
            wizard.TsIslemSec->findChild<QCheckBox *>(QStringLiteral("CBDevamEdenIsler"));
        // Later steps reach the same box without a check, but here a null pointer would end the
        // whole test program on the click.
        ASSERT_NE(ongoingOnly, nullptr);
        ongoingOnly->click();
        // The list's own open action chooses the file for the wizard.
        wizard.TsIslemSec->findChild<QAction *>(QStringLiteral("AcDosyaAc"))->trigger();
        ASSERT_EQ(gDosyaID, file);
        EXPECT_EQ(wizard.PC->currentIndex(), TFrmDevamEden::Poz);
        EXPECT_EQ(pageCaption(wizard), QStringLiteral("Sözleşme Kalemleri ve Birim Fiyatları"));
        EXPECT_NE(wizard.TsPoz->findChild<QWidget *>(QStringLiteral("FrmDosyaSozlesmePozlari")),
                  nullptr);

        wizard.Acileri->trigger();
        EXPECT_EQ(wizard.PC->currentIndex(), TFrmDevamEden::Hakedis);
        EXPECT_NE(wizard.TSHakedis->findChild<QWidget *>(QStringLiteral("FrmHakedisListesi")),
                  nullptr);
        wizard.Acileri->trigger();
        ASSERT_EQ(wizard.PC->currentIndex(), TFrmDevamEden::PozMiktar);
        EXPECT_EQ(pageCaption(wizard), QStringLiteral("Hakedişlere Göre Poz Miktar Girişi"));

        OngoingQuantitiesPage &page = *wizard.TsPozMiktar;
        choosePayment(page, 1);
        ASSERT_EQ(gHakedisID, payments[1]);
        // The dataset's field index serves as the grid's column number too, so the column is
        // looked up by name and not counted.
        const int miktar = page.QHakedisMetraj->fieldIndex(QStringLiteral("MIKTAR"));
        EXPECT_FALSE(page.grHakedisMetraj->isColumnHidden(miktar));
        EXPECT_TRUE(page.grHakedisMetraj->isColumnHidden(
            page.QHakedisMetraj->fieldIndex(QStringLiteral("YUZDE"))));
        // The total is what came from before plus what is typed: 30 + 12 = 42. The quantity also
        // makes a detail line, although the fixture stored none for this row.
        TypeIntoCell(page.grHakedisMetraj, 0, miktar, QStringLiteral("12"));
        EXPECT_EQ(rowsOf(QStringLiteral("SELECT MIKTAR, TOPLAM_MIKTAR FROM HAKEDIS_METRAJ WHERE "
                                        "METRAJ_ID = :m"),
                         {{QStringLiteral(":m"), second}}),
                  QStringList{QStringLiteral("12|42")});
        EXPECT_EQ(linesOf(second),
                  QStringList{QStringLiteral("02 Nolu Hakediş A1  Poz Miktarı|12|1")});
        // A second entry replaces the first: 30 + 15 = 45, not 57, and the one detail line is
        // changed instead of a second being added.
        TypeIntoCell(page.grHakedisMetraj, 0, miktar, QStringLiteral("15"));
        EXPECT_EQ(rowsOf(QStringLiteral("SELECT MIKTAR, TOPLAM_MIKTAR FROM HAKEDIS_METRAJ WHERE "
                                        "METRAJ_ID = :m"),
                         {{QStringLiteral(":m"), second}}),
                  QStringList{QStringLiteral("15|45")});
        EXPECT_EQ(linesOf(second),
                  QStringList{QStringLiteral("02 Nolu Hakediş A1  Poz Miktarı|15|1")});

        // Payment 03 takes 02's rows once; a row carrying a previous quantity stays.
        choosePayment(page, 2);
        ASSERT_EQ(gHakedisID, payments[2]);
        // The first call copies the row of A1. The second is refused with a message, and the count
        // of 1 shows that nothing was doubled.
        page.AcOnHakAktar->trigger();
        page.AcOnHakAktar->trigger();
        ASSERT_EQ(page.QHakedisMetraj->recordCount(), 1);
        page.AcSil->trigger();
        // The first text is skipped because it came from the attempt to go on with no file chosen.
        EXPECT_EQ(
            dialogs.texts().mid(1),
            (QStringList{QStringLiteral("Aktarılmış Pozlar Tekrar Aktarılamaz..!"),
                         QStringLiteral("Önceki Hakediş Miktarı dolu olan Poz Silinemez..!")}));

        // Leaving the quantities starts the walk, which recomputes the payments in date order
        // before the amounts page is shown.
        wizard.Acileri->trigger();
        ASSERT_EQ(wizard.PC->currentIndex(), TFrmDevamEden::HakedisTutar);
        EXPECT_EQ(pageCaption(wizard), QStringLiteral("Hakediş Tutar Girişi"));
        // Walked and recomputed, still open for their amounts.
        EXPECT_EQ(rowsOf(QStringLiteral(
                             "SELECT h.HAKEDIS_NO, h.KILITLI, h.DEVAM_EDEN_IS, h.KDV_ORANI, "
                             "m.ONCEKI_MIKTAR, m.TOPLAM_MIKTAR, h.HAKEDIS_TOPLAM_TUTAR IS NOT NULL "
                             "FROM DOSYA_HAKEDIS h JOIN HAKEDIS_METRAJ m USING (HAKEDIS_ID) "
                             "WHERE h.DOSYA_ID = :f ORDER BY h.BAS_TARIHI"),
                         {{QStringLiteral(":f"), file}}),
                  (QStringList{QStringLiteral("01|0|1|20|0|10|true"),
                               QStringLiteral("02|0|1|20|10|25|true"),
                               QStringLiteral("03|0|1|20|25|25|true")}));

        // The amounts paid outside the system are typed over the walked payments.
        QTableView *amounts = wizard.TsHakedisTutar->grHakedisTutar;
        const SqlDataSet &list = *startup->dataModule()->QHakedisListesi;
        const int tutar = list.fieldIndex(QStringLiteral("HAKEDIS_TUTARI"));
        // Typed in the Turkish way, with a point for thousands and a comma for decimals; the
        // database must hold 1234.56.
        TypeIntoCell(amounts, 1, tutar, QStringLiteral("1.234,56"));
        EXPECT_EQ(amountOf(payments[1]), QStringLiteral("1234.56"));

        // Back on the quantities a walked payment is only read, and walking
        // again neither recomputes it nor takes its amounts away.
        wizard.AcGeri->trigger();
        ASSERT_EQ(wizard.PC->currentIndex(), TFrmDevamEden::PozMiktar);
        choosePayment(page, 1);
        EXPECT_FALSE(page.grHakedisMetraj->model()->index(0, miktar).flags() & Qt::ItemIsEditable);
        page.AcOnHakAktar->trigger();
        EXPECT_EQ(dialogs.texts().value(3), QStringLiteral("Düzenleme İşleminden Geçen Hakedişin "
                                                           "Miktarları Değiştirilemez..!"));
        wizard.Acileri->trigger();
        ASSERT_EQ(wizard.PC->currentIndex(), TFrmDevamEden::HakedisTutar);
        EXPECT_EQ(amountOf(payments[1]), QStringLiteral("1234.56"));
        // Payment 03 takes its amount after the second walk, so the page is shown to accept typing
        // again after the way back and forth.
        TypeIntoCell(amounts, 2, tutar, QStringLiteral("500"));
        EXPECT_EQ(amountOf(payments[2]), QStringLiteral("500.00"));
        // All three are marked as ongoing but still unlocked; the locks come with the close and
        // are checked after the wizard has gone.
        EXPECT_EQ(paymentStates(), (QStringList{QStringLiteral("01|0|1"), QStringLiteral("02|0|1"),
                                                QStringLiteral("03|0|1")}));

        wizard.AcKapat->trigger();
        played = true;
    });
    // Runs the queued step: the call comes back when the wizard is closed, so the checks below see
    // its final state.
    trigger(window, "AcDevamEden");
    EXPECT_TRUE(played);
    EXPECT_TRUE(driver.done()) << driver.pending().toStdString();
    EXPECT_EQ(FrmDevamEden(), nullptr);
    EXPECT_EQ(gHakedisID, payments[2]);
    EXPECT_FALSE(OngoingWorkWizardDocked()) << "the docked screens open modally again";
    // The four texts are the missing file, the repeated copy, the refused delete and the refused
    // copy into a walked payment. A further message anywhere on the way would raise the count.
    EXPECT_EQ(dialogs.texts().size(), 4) << dialogs.texts().join(u'|').toStdString();
    // Closing locks the walked payments at once, each with its audit row, and
    // keeps what was typed.
    EXPECT_EQ(paymentStates(), (QStringList{QStringLiteral("01|1|1"), QStringLiteral("02|1|1"),
                                            QStringLiteral("03|1|1")}));
    EXPECT_EQ(amountOf(payments[1]), QStringLiteral("1234.56"));
    EXPECT_EQ(amountOf(payments[2]), QStringLiteral("500.00"));
    // Ordered by the audit table's own id, so the numbers also show that the payments were locked
    // from first to last.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT ACIKLAMA FROM LOGTAKIP WHERE FORMADI = "
                                    "'FrmDevamEden' ORDER BY TABLOID")),
              (QStringList{QStringLiteral("Hakediş Kilitleme İşlemi:01"),
                           QStringLiteral("Hakediş Kilitleme İşlemi:02"),
                           QStringLiteral("Hakediş Kilitleme İşlemi:03")}));
}

// A lump-sum file takes this payment's percentage, cumulated over the
// previous one and held by its line.
TEST_F(OngoingWorkRoad, ALumpSumFileTakesPercentages)
{
    // Turns the fixture's file into a lump-sum one before the program starts, so the wizard finds
    // it that way when it opens.
    sql(QStringLiteral("UPDATE DOSYA SET SOZLESME_TIPI = 1 WHERE DOSYA_ID = :f"),
        {{QStringLiteral(":f"), file}});
    sql(QStringLiteral("UPDATE DOSYA_POZ SET PURSANTAJ = 100 WHERE DOSYA_POZ_ID = :p"),
        {{QStringLiteral(":p"), a1}});
    // Gives payment 02 a percentage of 30 from before, the counterpart of the 30 pieces that SetUp
    // stored in the same row.
    sql(QStringLiteral("UPDATE HAKEDIS_METRAJ SET ONCEKI_YUZDE = 30 WHERE METRAJ_ID = :m"),
        {{QStringLiteral(":m"), second}});
    TFrmMain &window = startProgram();
    bool played = false;
    driver.then(QStringLiteral("FrmDevamEden"), [&](QWidget &form) {
        auto &wizard = static_cast<TFrmDevamEden &>(form);
        toQuantities(wizard);
        OngoingQuantitiesPage &page = *wizard.TsPozMiktar;
        choosePayment(page, 1);
        const int yuzde = page.QHakedisMetraj->fieldIndex(QStringLiteral("YUZDE"));
        EXPECT_TRUE(page.grHakedisMetraj->isColumnHidden(
            page.QHakedisMetraj->fieldIndex(QStringLiteral("MIKTAR"))));
        EXPECT_EQ(page.grHakedisMetraj->model()->headerData(yuzde, Qt::Horizontal).toString(),
                  QStringLiteral("Yüzde"));
        // The percentage adds up as the quantities do: 30 + 40 = 70.
        TypeIntoCell(page.grHakedisMetraj, 0, yuzde, QStringLiteral("40"));
        EXPECT_EQ(rowsOf(QStringLiteral("SELECT YUZDE, TOPLAM_YUZDE FROM HAKEDIS_METRAJ WHERE "
                                        "METRAJ_ID = :m"),
                         {{QStringLiteral(":m"), second}}),
                  QStringList{QStringLiteral("40|70")});
        // The line is read with its YUZDE column, which linesOf does not select. It holds the 40
        // as a percentage, and the dash stands where a quantity would be.
        EXPECT_EQ(rowsOf(QStringLiteral("SELECT ACIKLAMA, YUZDE, MIKTAR FROM "
                                        "HAKEDIS_METRAJ_DETAY WHERE METRAJ_ID = :m"),
                         {{QStringLiteral(":m"), second}}),
                  QStringList{QStringLiteral("02 Nolu Hakediş A1  Poz Yüzdesi|40|-")});
        wizard.AcKapat->trigger();
        played = true;
    });
    trigger(window, "AcDevamEden");
    EXPECT_TRUE(played);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'|').toStdString();
}

// "Ekle" takes the file's items missing from the current payment through the
// pick list; the new row belongs to that payment and clerk, comes first in
// its order and has no line yet.
TEST_F(OngoingWorkRoad, AddedItemsComeIntoTheCurrentPayment)
{
    TFrmMain &window = startProgram();
    bool played = false;
    driver.then(QStringLiteral("FrmDevamEden"), [&](QWidget &form) {
        auto &wizard = static_cast<TFrmDevamEden &>(form);
        toQuantities(wizard);
        OngoingQuantitiesPage &page = *wizard.TsPozMiktar;
        // SetUp gives payment 03 no row, so A1 is missing from it and the pick list has something
        // to offer.
        choosePayment(page, 2);
        // Queued from inside the running step and before AcEkle, since the pick list opens during
        // that trigger. AcSec marks the item and AcAktar then takes it over.
        driver.then(QStringLiteral("FrmDosyaPozListe"), [](QWidget &list) {
            list.findChild<QAction *>(QStringLiteral("AcSec"))->trigger();
            list.findChild<QAction *>(QStringLiteral("AcAktar"))->trigger();
        });
        page.AcEkle->trigger();
        EXPECT_EQ(page.QHakedisMetraj->recordCount(), 1);
        wizard.AcKapat->trigger();
        played = true;
    });
    trigger(window, "AcDevamEden");
    EXPECT_TRUE(played);
    EXPECT_TRUE(driver.done()) << driver.pending().toStdString();
    // The first two columns are comparisons made by the server, so the expected text needs no ids:
    // the item is A1 and the clerk is the current user. Then come the row's place 1 and a count of
    // 0 detail lines.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT m.DOSYA_POZ_ID = :p, m.USER_ID = :u, "
                                    "m.SIRA_NO, (SELECT count(*) FROM "
                                    "HAKEDIS_METRAJ_DETAY d WHERE d.METRAJ_ID = m.METRAJ_ID) "
                                    "FROM HAKEDIS_METRAJ m WHERE m.HAKEDIS_ID = :h"),
                     {{QStringLiteral(":p"), a1},
                      {QStringLiteral(":u"), user},
                      {QStringLiteral(":h"), payments[2]}}),
              QStringList{QStringLiteral("true|true|1|0")});
}

// A payment whose recompute fails stops the walk: the error is shown, the
// wizard stays on the quantities and the earlier payment stays done, open
// until the wizard goes back to the payment list.
TEST_F(OngoingWorkRoad, AFailingPaymentStopsTheWalkOnTheQuantities)
{
    TFrmMain &window = startProgram();
    // Called after startProgram(), so the steps copied and replaced are those in use once the
    // program is up.
    failCoversOf(QStringLiteral("02"));
    bool played = false;
    driver.then(QStringLiteral("FrmDevamEden"), [&](QWidget &form) {
        auto &wizard = static_cast<TFrmDevamEden &>(form);
        toQuantities(wizard);
        wizard.Acileri->trigger();
        EXPECT_EQ(wizard.PC->currentIndex(), TFrmDevamEden::PozMiktar);
        EXPECT_EQ(FrmProgress, nullptr) << "the progress popup is closed";
        EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("kapak hesaplanamadı")});
        // Payment 01 was finished and keeps its mark. Payment 02 failed while being computed and
        // is left without one, and payment 03 was never reached.
        EXPECT_EQ(paymentStates(), (QStringList{QStringLiteral("01|0|1"), QStringLiteral("02|0|0"),
                                                QStringLiteral("03|0|0")}));
        // Leaving the wizard's own pages locks the payment walked so far.
        wizard.AcGeri->trigger();
        ASSERT_EQ(wizard.PC->currentIndex(), TFrmDevamEden::Hakedis);
        EXPECT_EQ(paymentStates(), (QStringList{QStringLiteral("01|1|1"), QStringLiteral("02|0|0"),
                                                QStringLiteral("03|0|0")}));
        // The docked payment list has its own AcKapat, and triggering it closes the whole wizard.
        wizard.TSHakedis->findChild<QDialog *>(QStringLiteral("FrmHakedisListesi"))
            ->findChild<QAction *>(QStringLiteral("AcKapat"))
            ->trigger();
        played = true;
    });
    trigger(window, "AcDevamEden");
    EXPECT_TRUE(played);
    EXPECT_EQ(FrmDevamEden(), nullptr);
    EXPECT_EQ(paymentStates(), (QStringList{QStringLiteral("01|1|1"), QStringLiteral("02|0|0"),
                                            QStringLiteral("03|0|0")}));
}

// A walk that fails leaves the payments walked before it open; the wizard
// closed on the quantities page locks them.
TEST_F(OngoingWorkRoad, ClosingAfterAFailedWalkLocksWhatWasWalked)
{
    TFrmMain &window = startProgram();
    // The failure comes at the last payment this time, so two finished payments are waiting for
    // their lock.
    failCoversOf(QStringLiteral("03"));
    bool played = false;
    driver.then(QStringLiteral("FrmDevamEden"), [&](QWidget &form) {
        auto &wizard = static_cast<TFrmDevamEden &>(form);
        toQuantities(wizard);
        wizard.Acileri->trigger();
        ASSERT_EQ(wizard.PC->currentIndex(), TFrmDevamEden::PozMiktar);
        // Closes the dialog by reject() and not by AcKapat, so the locking must also happen on
        // this way out.
        wizard.reject();
        played = true;
    });
    trigger(window, "AcDevamEden");
    EXPECT_TRUE(played);
    EXPECT_EQ(FrmDevamEden(), nullptr);
    // The walked payments 01 and 02 are locked and marked; the failed payment 03 is neither, so it
    // stays open for another walk.
    EXPECT_EQ(paymentStates(), (QStringList{QStringLiteral("01|1|1"), QStringLiteral("02|1|1"),
                                            QStringLiteral("03|0|0")}));
}

// A payment locked before the wizard is read, never written: its quantities
// take no typing and nothing is added to it, the walk passes over it and its
// amounts stay; the payments walked take theirs.
TEST_F(OngoingWorkRoad, APaymentLockedBeforeTheWizardIsOnlyRead)
{
    // This write passes the watch unnoted, because the trigger still sees the payment as unlocked.
    // From here on, a write to payment 01 or its rows makes TearDown fail.
    sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET KILITLI = 1 WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), payments[0]}});
    // Called once before the program starts and once after the wizard closes. It joins the payment
    // with its row, so a change to the lock, the mark, the VAT rate, the amount or the quantity
    // would show.
    const auto stored = [this] {
        return rowsOf(QStringLiteral("SELECT h.KILITLI, h.DEVAM_EDEN_IS, h.KDV_ORANI, "
                                     "h.HAKEDIS_TUTARI, m.MIKTAR FROM DOSYA_HAKEDIS h JOIN "
                                     "HAKEDIS_METRAJ m USING (HAKEDIS_ID) WHERE h.HAKEDIS_ID = :h"),
                      {{QStringLiteral(":h"), payments[0]}});
    };
    const QStringList before = stored();
    TFrmMain &window = startProgram();
    bool played = false;
    driver.then(QStringLiteral("FrmDevamEden"), [&](QWidget &form) {
        auto &wizard = static_cast<TFrmDevamEden &>(form);
        toQuantities(wizard);
        OngoingQuantitiesPage &page = *wizard.TsPozMiktar;
        choosePayment(page, 0);
        ASSERT_EQ(gHakedisID, payments[0]);
        const int miktar = page.QHakedisMetraj->fieldIndex(QStringLiteral("MIKTAR"));
        EXPECT_FALSE(page.grHakedisMetraj->model()->index(0, miktar).flags() & Qt::ItemIsEditable);
        // No step is queued for a pick list, because the action has to stop at the message and
        // open nothing.
        page.AcEkle->trigger();
        EXPECT_EQ(dialogs.texts(),
                  QStringList{QStringLiteral("Hakedişiniz Kilitli  ..! Değişiklik yapmak "
                                             "istiyorsanız kilidi kaldırmanız gerekli.")});

        wizard.Acileri->trigger();
        ASSERT_EQ(wizard.PC->currentIndex(), TFrmDevamEden::HakedisTutar);
        QAbstractItemModel *amounts = wizard.TsHakedisTutar->grHakedisTutar->model();
        const int tutar =
            startup->dataModule()->QHakedisListesi->fieldIndex(QStringLiteral("HAKEDIS_TUTARI"));
        // Row 0 is the payment locked beforehand and row 1 is one that has just been walked, so
        // the same column is closed in one row and open in the next.
        EXPECT_FALSE(amounts->index(0, tutar).flags() & Qt::ItemIsEditable);
        EXPECT_TRUE(amounts->index(1, tutar).flags() & Qt::ItemIsEditable);
        wizard.AcKapat->trigger();
        played = true;
    });
    trigger(window, "AcDevamEden");
    EXPECT_TRUE(played);
    EXPECT_EQ(stored(), before);
    // Counts payments that are both locked and marked: 02 and 03, which the walk handled. Payment
    // 01 is locked but carries no mark, so a 3 here would mean that the wizard had written to it.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM DOSYA_HAKEDIS WHERE DOSYA_ID = :f AND "
                                    "KILITLI = 1 AND DEVAM_EDEN_IS = 1"),
                     {{QStringLiteral(":f"), file}})
                  .toInt(),
              2);
}

// "Düzelt" docks the chosen file's record; its save leads on to the file's
// items. The docked payment list's "Kapat" ends the wizard with the file's
// last payment active.
TEST_F(OngoingWorkRoad, TheEditedFileLeadsToItsItemsAndThePaymentListClosesTheWizard)
{
    TFrmMain &window = startProgram();
    bool played = false;
    driver.then(QStringLiteral("FrmDevamEden"), [&](QWidget &form) {
        auto &wizard = static_cast<TFrmDevamEden &>(form);
        // Without the filter the list shows the fixture's file, which AcDuzelt then opens.
        wizard.TsIslemSec->findChild<QCheckBox *>(QStringLiteral("CBDevamEdenIsler"))
            ->setChecked(false);
        wizard.AcDuzelt->trigger();
        ASSERT_EQ(wizard.PC->currentIndex(), TFrmDevamEden::Dosya);
        // Found by its type among the page's children, which shows that the record is docked in
        // the wizard and not opened as a window of its own.
        auto *record = wizard.TsDosya->findChild<TFrmDosyaKaydi *>();
        ASSERT_NE(record, nullptr);
        // The record is saved unchanged, so the step tests the way onward and not the editing.
        record->findChild<QPushButton *>(QStringLiteral("AcKaydet"))->click();
        EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'|').toStdString();
        EXPECT_EQ(wizard.PC->currentIndex(), TFrmDevamEden::Poz);
        EXPECT_EQ(pageCaption(wizard), QStringLiteral("Sözleşme Kalemleri ve Birim Fiyatları"));
        EXPECT_EQ(gDosyaID, file);
        wizard.Acileri->trigger();
        ASSERT_EQ(wizard.PC->currentIndex(), TFrmDevamEden::Hakedis);
        auto *list = wizard.TSHakedis->findChild<QDialog *>(QStringLiteral("FrmHakedisListesi"));
        ASSERT_NE(list, nullptr);
        list->findChild<QAction *>(QStringLiteral("AcKapat"))->trigger();
        played = true;
    });
    trigger(window, "AcDevamEden");
    EXPECT_TRUE(played);
    EXPECT_EQ(FrmDevamEden(), nullptr);
    // No payment was chosen in this test; closing the wizard makes the file's last one current.
    EXPECT_EQ(gHakedisID, payments[2]);
}

// "Yeni Dosya" docks an empty record under its own buttons; its back button
// on its first page returns to the file list.
TEST_F(OngoingWorkRoad, ANewFileDocksTheRecordAndItsBackReturnsToTheList)
{
    TFrmMain &window = startProgram();
    bool played = false;
    driver.then(QStringLiteral("FrmDevamEden"), [&](QWidget &form) {
        auto &wizard = static_cast<TFrmDevamEden &>(form);
        wizard.AcDosya->trigger();
        ASSERT_EQ(wizard.PC->currentIndex(), TFrmDevamEden::Dosya);
        auto *record = wizard.TsDosya->findChild<TFrmDosyaKaydi *>();
        ASSERT_NE(record, nullptr);
        // A modal record would keep the wizard around it from taking input.
        EXPECT_FALSE(record->isModal());
        // Asked relative to the wizard, so the answer tells whether the bar itself is hidden,
        // whatever the state of the windows above it.
        EXPECT_FALSE(wizard.PnlAlt->isVisibleTo(&wizard)) << "the record brings its own bar";
        EXPECT_FALSE(pageCaption(wizard).isEmpty());
        // The new record has no id yet, so no file is current while it is filled in.
        EXPECT_EQ(gDosyaID, 0);
        // The same record serves as a page of the wizard, so its back button has to lead to the
        // wizard's first page. The wizard's own bar must come back with it, or that page would be
        // left without its buttons.
        record->findChild<QPushButton *>(QStringLiteral("AcGeri"))->click();
        EXPECT_EQ(wizard.PC->currentIndex(), TFrmDevamEden::IslemSec);
        EXPECT_TRUE(wizard.PnlAlt->isVisibleTo(&wizard));
        EXPECT_NE(wizard.TsIslemSec->findChild<QWidget *>(QStringLiteral("FrmDosyaListesi")),
                  nullptr);
        // Escape rejects a QDialog, so the wizard also has to close cleanly from its first page
        // with no file chosen and no message shown.
        QTest::keyClick(&wizard, Qt::Key_Escape);
        played = true;
    });
    trigger(window, "AcDevamEden");
    EXPECT_TRUE(played);
    EXPECT_EQ(FrmDevamEden(), nullptr);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'|').toStdString();
}

} // namespace
