/*
 * Runs the real timesheet window over a seeded June 2024 payment and checks what its transfer, its
 * closing and its row actions leave in the database and on screen. The fixture clears the tables,
 * sets the session globals and adds one monthly item; a test then adds sub-items and persons.
 * ShowPuantajCetveliP01 with 0 passes the window to the hook set by SetPuantajModalShow, where a
 * lambda plays the user, and with 2 the tests transfer without such a hook. ScriptedDialogs has to
 * exist before a message can appear, as it supplies the answers and keeps the texts that are
 * compared.
 */
#include "DataModuleTest.h"
#include "DbHelpers.h"
#include "Decimal.h"
#include "DialogPresenter.h"
#include "PuantajOpener.h"
#include "ScriptedDialogs.h"
#include "Session.h"
#include "SqlDataSet.h"
#include "BandedGrid.h"
#include "TfrmPuantajCetveliP01.h"

#include <QApplication>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QTableView>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// A monthly staff item of the June 2024 payment with its missing-days and
// missing-meals sub-items; three persons: one worked every day, one missed 5
// days, one missed the whole month (TOPLAM 0), and a last row nobody filled.
class P01Transfer : public DataModuleTest
{
protected:
    void SetUp() override
    {
        // The deletes come before the inserts because several queries below count or read a whole
        // table without a filter; a row left there would change their results.
        DatabaseTest::SetUp();
        sql(QStringLiteral("DELETE FROM DOSYA"));
        sql(QStringLiteral("DELETE FROM PUANTAJ_1"));
        sql(QStringLiteral("DELETE FROM BORDRO_KISI_BES"));
        sql(QStringLiteral("DELETE FROM FIRMA"));
        gUserID = 1;
        gArsivde = gHakedisKilitli = false;
        gFazlaMesaiVar = true;
        gDosyaDecimalOnBas = gDecimalOnBas = 2;
        gPuantajHesapYontemi = 0;
        gNormalMesai = *Decimal::parse(u"7.5");
        gYemekBedeliVar = true;
        gFiyatFarkiVar = true;
        gFFMadde = 2;
        file = scalar(QStringLiteral("INSERT INTO DOSYA (USER_ID, BIRIM_ID, DOSYA_NO, ISIN_ADI, "
                                     "TEMIN_TURU, ARSIV) VALUES (1, 1, '2024/7', 'Temizlik', 2, 0) "
                                     "RETURNING DOSYA_ID"))
                   .toInt();
        payment = scalar(QStringLiteral("INSERT INTO DOSYA_HAKEDIS (DOSYA_ID, HAKEDIS_NO, "
                                        "BAS_TARIHI, BIT_TARIHI, KILITLI) VALUES (:f, '6', "
                                        "'2024-06-01', '2024-06-30', 0) RETURNING HAKEDIS_ID"),
                         {{QStringLiteral(":f"), file}})
                      .toInt();
        // The window works on the session's current file and payment, so the globals must carry
        // the ids and dates of the rows just inserted.
        gDosyaID = file;
        gHakedisID = payment;
        gHakedisBasTarihi = QDateTime(QDate(2024, 6, 1), QTime());
        gHakedisBitTarihi = QDateTime(QDate(2024, 6, 30), QTime());
        item = addItem(QStringLiteral("TP"), 0);
        // Three months of day codes to choose from: every day worked, the first five missed, every
        // day missed. The keys are the column names, which addRow puts straight into its SQL.
        for (int day = 1; day <= 30; ++day) {
            const QString g = QStringLiteral("G_%1").arg(day);
            full[g] = QStringLiteral("x");
            fiveAway[g] = day <= 5 ? QStringLiteral("G") : QStringLiteral("x");
            away[g] = QStringLiteral("G");
        }
    }
    void TearDown() override
    {
        // Many tests install lambdas that refer to their own local variables. The plain exec() is
        // put back so that no later sheet calls one after those variables are gone.
        SetPuantajModalShow([](TifrmPuantajCetveli &sheet) { sheet.exec(); });
        gYemekBedeliVar = gFiyatFarkiVar = false;
        gFFMadde = 0;
        DatabaseTest::TearDown();
    }

    int addItem(const QString &code, int parent)
    {
        // A parent of 0 becomes a null POZ_ID, which makes a main item; any other value makes a
        // sub-item. Each item also gets its row in the quantity summary, since transferred lines
        // are joined to the item through it.
        const int id = scalar(QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, TANIMI, "
                                             "BIRIM, PUANTAJ_CETVEL_ID, POZ_ID, BIRIM_FIYATI, "
                                             "FAZLA_MESAI_VAR) VALUES (:f, :k, 'Temizlik', 'Ay', "
                                             "1, :u, 30000, 1) RETURNING DOSYA_POZ_ID"),
                              {{QStringLiteral(":f"), file},
                               {QStringLiteral(":k"), code},
                               {QStringLiteral(":u"), parent ? QVariant(parent) : QVariant()}})
                           .toInt();
        sql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, SIRA_NO) "
                           "VALUES (:h, :p, 1)"),
            {{QStringLiteral(":h"), payment}, {QStringLiteral(":p"), id}});
        return id;
    }
    void addRow(const QString &name, const QMap<QString, QString> &cells)
    {
        QString columns, values;
        QVariantMap params{{QStringLiteral(":h"), payment},
                           {QStringLiteral(":p"), item},
                           {QStringLiteral(":n"), name}};
        // Names, placeholders and bound values come from the same pass over the map, so they stay
        // paired. Days missing from the map are not in the INSERT at all, which is how an
        // all-empty row is made.
        for (auto it = cells.cbegin(); it != cells.cend(); ++it) {
            columns += QStringLiteral(", ") + it.key();
            values += QStringLiteral(", :") + it.key();
            params.insert(QStringLiteral(":") + it.key(), it.value());
        }
        // An aggregate without GROUP BY returns one row even when nothing matches, so the first
        // person gets number 1 and the next ones 2, 3 and so on. An empty name is stored as null.
        sql(QStringLiteral("INSERT INTO PUANTAJ_1 (HAKEDIS_ID, DOSYA_POZ_ID, GRUP_ID, SIRA_NO, "
                           "AD_SOYAD, BIRIM%1) SELECT :h, :p, -1, count(*) + 1, "
                           "NULLIF(:n, ''), 'Ay'%2 FROM PUANTAJ_1 WHERE HAKEDIS_ID = :h AND "
                           "DOSYA_POZ_ID = :p")
                .arg(columns, values),
            params);
    }
    void addPersons()
    {
        addRow(QStringLiteral("Ali Veli"), full);
        addRow(QStringLiteral("Ayşe Kaya"), fiveAway);
        addRow(QStringLiteral("Can Er"), away);
    }
    int metraj(int dosyaPozId)
    {
        return scalar(QStringLiteral("SELECT METRAJ_ID FROM HAKEDIS_METRAJ WHERE DOSYA_POZ_ID = :p"),
                      {{QStringLiteral(":p"), dosyaPozId}})
            .toInt();
    }
    QStringList lines(int dosyaPozId)
    {
        // TIP 1 picks the lines the transfer writes; the line a test types by hand has TIP 0 and
        // doesn't show up here.
        return rowsOf(QStringLiteral("SELECT d.ACIKLAMA, d.MIKTAR FROM HAKEDIS_METRAJ_DETAY d "
                                     "JOIN HAKEDIS_METRAJ m ON m.METRAJ_ID = d.METRAJ_ID "
                                     "WHERE m.DOSYA_POZ_ID = :p AND d.TIP = 1 ORDER BY d.ID"),
                      {{QStringLiteral(":p"), dosyaPozId}});
    }
    QString quantityRow(const QString &fields)
    {
        return rowsOf(QStringLiteral("SELECT %1 FROM HAKEDIS_METRAJ WHERE DOSYA_POZ_ID = :p")
                          .arg(fields),
                      {{QStringLiteral(":p"), item}})
            .value(0);
    }
    QString sheetSum(const QString &field)
    {
        // The cast to double precision drops the trailing zeros a numeric sum would print, so the
        // text turns cleanly into a number.
        return rowsOf(QStringLiteral("SELECT sum(%1)::double precision FROM PUANTAJ_1 "
                                     "WHERE DOSYA_POZ_ID = :p")
                          .arg(field),
                      {{QStringLiteral(":p"), item}})
            .value(0);
    }
    // The file's contractor, whose pension plan starts on 2024-01-01.
    int contractorWithPensionPlan()
    {
        const int plan = scalar(QStringLiteral("INSERT INTO BES (ACIKLAMA, BASLAMA_TARIHI) "
                                               "VALUES ('10-49', '2024-01-01') RETURNING ID"))
                             .toInt();
        const int firm = scalar(QStringLiteral("INSERT INTO FIRMA (KOD, AD, BES_ID) VALUES "
                                               "('F1', 'F1', :b) RETURNING FIRMAID"),
                                {{QStringLiteral(":b"), plan}})
                             .toInt();
        // There is no WHERE because SetUp leaves a single file.
        sql(QStringLiteral("UPDATE DOSYA SET FIRMAID = :f"), {{QStringLiteral(":f"), firm}});
        return firm;
    }
    // The sheet opened and closed by its user at once.
    void openAndClose()
    {
        // close() runs the same closing step as the user's, so the checks, the transfer and its
        // messages happen inside the hook, before ShowPuantajCetveliP01 returns.
        SetPuantajModalShow([](TifrmPuantajCetveli &sheet) {
            sheet.show();
            sheet.close();
        });
        ShowPuantajCetveliP01(item, 0);
    }

    int file = 0, payment = 0, item = 0;
    QMap<QString, QString> full, fiveAway, away;
};

TEST_F(P01Transfer, PersonsMissingDaysAndTheUnfilledLastRow)
{
    const int missing = addItem(QStringLiteral("TP/1"), item);
    const int meals = addItem(QStringLiteral("TP/4"), item);
    addPersons();
    // This fourth row has every day worked but neither name nor identity number. The filled days
    // alone don't save it: the transfer removes it and three rows remain.
    addRow(QString(), full);
    ScriptedDialogs dialogs;
    // The second run must replace the lines of the first; if it added to them, the line counts
    // below would double.
    for (int run = 0; run < 2; ++run)
        ShowPuantajCetveliP01(item, 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM PUANTAJ_1")).toInt(), 3);
    // Two of three persons are counted, because the one away all month has a total of 0.
    EXPECT_EQ(lines(item), QStringList{QStringLiteral("Puantaj Cetvelinden Gelen Toplam|2")});
    ASSERT_EQ(lines(missing).size(), 1);
    // 35 missing days on the sheet, 30 of them of the person left out.
    EXPECT_TRUE(lines(missing)[0].endsWith(QStringLiteral(" Kaleminden Gelen Eksik Gün Miktarı|-5")))
        << lines(missing)[0].toStdString();
    EXPECT_EQ(lines(meals).size(), 1);
    // The quantity row keeps all 35 missing days, 5 + 30, while the "/1" line above takes only the
    // 5 of the persons transferred.
    EXPECT_EQ(quantityRow(QStringLiteral("EKSIK_GUN")), QStringLiteral("35"));
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'\n').toStdString();
    // A last row with an identity number is a person whose name is to come.
    addRow(QString(), full);
    sql(QStringLiteral("UPDATE PUANTAJ_1 SET TCKIMLIKNO = '10000000146' WHERE AD_SOYAD IS NULL"));
    ShowPuantajCetveliP01(item, 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM PUANTAJ_1")).toInt(), 4);
}

TEST_F(P01Transfer, OvertimeWithoutSubItemsIsSaidAndTheTransferGoesOn)
{
    addPersons();
    ScriptedDialogs dialogs;
    ShowPuantajCetveliP01(item, 2);
    // With no sub-item there is nowhere to put the overtime. The notice begins with the item's
    // name, so only its end is compared.
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts()[0].endsWith(
        QStringLiteral("\" Kalemi İçin Fazla Mesai/Çalışma Miktarlarının Aktarılacağı Kalem;\r"
                       "\"Yeşil Defter\" Penceresinde Bulunmamaktadır veya Fazla Mesai/Çalışma "
                       "Miktarlarının Aktarılacağı Kalem Seçilmemiştir.\r"
                       "Fazla Mesai/Çalışma Miktarı Aktarılamadı.")));
    // The main line is written in spite of the notice.
    EXPECT_EQ(lines(item), QStringList{QStringLiteral("Puantaj Cetvelinden Gelen Toplam|2")});
}

TEST_F(P01Transfer, TediyePaymentWritesSubItemsOnlyAndSaysNothing)
{
    const int missing = addItem(QStringLiteral("TP/1"), item);
    addItem(QStringLiteral("TP/2"), item);
    // There is one payment, so the UPDATE needs no filter. The flag must be set before the window
    // opens.
    sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET TEDIYE = 1"));
    addPersons();
    ScriptedDialogs dialogs;
    openAndClose();
    EXPECT_EQ(lines(missing).size(), 1);
    EXPECT_TRUE(lines(item).isEmpty());
    // Closing also leaves out the message of success that an ordinary payment gets.
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'\n').toStdString();
}

// Deduction days typed into "/1" in the quantity summary lower those written
// back; a value the user set by hand is asked about first.
TEST_F(P01Transfer, WriteBackAsksBeforeAHandSetDeductionIsOverwritten)
{
    const int missing = addItem(QStringLiteral("TP/1"), item);
    addPersons();
    // Two days typed by the user (TIP 0) in the "/1" item; the transfer must keep them and take
    // them off the deduction days it writes back.
    sql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ_DETAY (METRAJ_ID, SIRA_NO, ACIKLAMA, MIKTAR, "
                       "TIP) VALUES (:m, 1, 'Elle', 2, 0)"),
        {{QStringLiteral(":m"), metraj(missing)}});
    // 99 is far from anything the sheet could give, so it shows at once whether the value was
    // overwritten. The flag of 1 marks it as set by hand.
    sql(QStringLiteral("UPDATE HAKEDIS_METRAJ SET FFKESINTI_GUN = 99, FFKESINTI_GUN_FLG = 1 "
                       "WHERE DOSYA_POZ_ID = :p"),
        {{QStringLiteral(":p"), item}});
    {
        ScriptedDialogs dialogs;
        // The answers are used in the order of the dialogs: OK to the message of success, then No
        // to the question. The block ends the script so that the next run starts with no texts.
        dialogs.answer(mrOk).answer(mrNo);
        openAndClose();
        EXPECT_EQ(dialogs.texts(),
                  (QStringList{QStringLiteral("Puantaj Cetveli -> Yeşil Deftere Başarıyla Aktarıldı."),
                               QStringLiteral("Fiyat Farkı Hesabındaki Mevcut Kesintiye Esas Gün "
                                              "Sayısı 99 dir.\rGüncellensin Mi?")}));
        EXPECT_EQ(quantityRow(QStringLiteral("FFKESINTI_GUN::double precision, FFKESINTI_GUN_FLG")),
                  QStringLiteral("99|1"));
    }
    {
        // Nobody to ask: the hand-set value and its flag stay.
        ScriptedDialogs dialogs;
        ShowPuantajCetveliP01(item, 2);
        EXPECT_TRUE(dialogs.texts().isEmpty());
        EXPECT_EQ(quantityRow(QStringLiteral("FFKESINTI_GUN::double precision, FFKESINTI_GUN_FLG")),
                  QStringLiteral("99|1"));
    }
    ScriptedDialogs dialogs;
    dialogs.answer(mrOk).answer(mrYes);
    openAndClose();
    // The expected value is taken from the sheet's own column less the 2 typed days. After Yes the
    // flag falls to 0, as the value no longer comes from the user.
    const double expected = sheetSum(QStringLiteral("FFKESINTI_GUN")).toDouble() - 2;
    EXPECT_EQ(quantityRow(QStringLiteral("FFKESINTI_GUN::double precision, FFKESINTI_GUN_FLG")),
              QString::number(expected) + QStringLiteral("|0"));
}

// The menu's transfer says so once: the sheet it closes is not transferred
// a second time by the close.
TEST_F(P01Transfer, TheMenusTransferClosesTheSheetAndTransfersOnce)
{
    addPersons();
    // The sub-item keeps away the overtime notice, which would otherwise be a second text in the
    // comparison below.
    addItem(QStringLiteral("TP/2"), item);
    ScriptedDialogs dialogs;
    // Starts as true so that the test fails if the hook never runs.
    bool open = true;
    SetPuantajModalShow([&](TifrmPuantajCetveli &sheet) {
        sheet.show();
        sheet.AcPuantajAktar->trigger();
        open = sheet.isVisible();
    });
    ShowPuantajCetveliP01(item, 0);
    EXPECT_FALSE(open);
    // A single message proves a single transfer: had the close transferred again, the text would
    // be in the list twice.
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("Puantaj Cetveli -> Yeşil Deftere Başarıyla Aktarıldı.")});
    EXPECT_EQ(lines(item), QStringList{QStringLiteral("Puantaj Cetvelinden Gelen Toplam|2")});
}

// The contractor's plan starts on 2024-01-01: a person with no period
// before gets one from then; a later period of the contractor is replaced;
// another firm's later period stays; no birth date, or 46 by calendar
// years, gets none.
TEST_F(P01Transfer, TheTransferEnrolsTheSheetsPersonsInThePensionPlan)
{
    const int firm = contractorWithPensionPlan();
    const int other = scalar(QStringLiteral("INSERT INTO FIRMA (KOD, AD) VALUES ('F2', 'F2') "
                                            "RETURNING FIRMAID"))
                          .toInt();
    // Age is the difference of the years alone. Deniz, born on the last day of 1978, gives 2024 -
    // 1978 = 46 and gets no period; Ece, born a day later, gives 45 and does. Cem has no birth
    // date.
    const QList<QPair<QString, QVariant>> persons{
        {QStringLiteral("Ali"), QDate(1990, 5, 5)},   {QStringLiteral("Berk"), QDate(1991, 1, 1)},
        {QStringLiteral("Cem"), QVariant()},          {QStringLiteral("Deniz"), QDate(1978, 12, 31)},
        {QStringLiteral("Ece"), QDate(1979, 1, 1)}};
    QHash<QString, int> ids;
    for (const auto &[name, born] : persons) {
        // The padding makes an 11-character number that differs for each person, for instance
        // 10000000001 for the first.
        ids[name] = scalar(QStringLiteral("INSERT INTO BORDRO_KISI_BILGILERI (TCKIMLIKNO, "
                                          "ADISOYADI, DOGUMTARIHI) VALUES ('1' || lpad(:n, 10, "
                                          "'0'), :a, :d) RETURNING ID"),
                           {{QStringLiteral(":n"), QString::number(ids.size() + 1)},
                            {QStringLiteral(":a"), name},
                            {QStringLiteral(":d"), born}})
                        .toInt();
        addRow(name, full);
        // The enrolment finds the person through this id, so a sheet row with the name alone would
        // not be enough.
        sql(QStringLiteral("UPDATE PUANTAJ_1 SET BORDRO_KISI_ID = :k WHERE AD_SOYAD = :a"),
            {{QStringLiteral(":k"), ids[name]}, {QStringLiteral(":a"), name}});
    }
    // The periods present beforehand get OTOMATIK_BASLANGIC 0 and no payment, which tells them in
    // the result from those the transfer makes with 1 and the payment's id.
    const QString period = QStringLiteral(
        "INSERT INTO BORDRO_KISI_BES (BORDRO_KISI_ID, FIRMAID, BASTARIHI, OTOMATIK_BASLANGIC) "
        "VALUES (:k, :f, :d, 0)");
    sql(period, {{QStringLiteral(":k"), ids[QStringLiteral("Berk")]},
                 {QStringLiteral(":f"), firm},
                 {QStringLiteral(":d"), QDate(2024, 3, 1)}});
    sql(period, {{QStringLiteral(":k"), ids[QStringLiteral("Ece")]},
                 {QStringLiteral(":f"), other},
                 {QStringLiteral(":d"), QDate(2024, 3, 1)}});
    ScriptedDialogs dialogs;
    SetPuantajModalShow([](TifrmPuantajCetveli &sheet) { sheet.AcPuantajAktar->trigger(); });
    ShowPuantajCetveliP01(item, 0);
    // Berk's period from March with the contractor has given way to one from January 1. Ece has
    // both, since hers from March is with the other firm; its missing payment prints as "-".
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT k.ADISOYADI, b.FIRMAID = :f, b.BASTARIHI::date, "
                                    "b.OTOMATIK_BASLANGIC, b.HAKEDIS_ID = :h FROM BORDRO_KISI_BES b "
                                    "JOIN BORDRO_KISI_BILGILERI k ON k.ID = b.BORDRO_KISI_ID "
                                    "ORDER BY k.ADISOYADI, b.BASTARIHI"),
                      {{QStringLiteral(":f"), firm}, {QStringLiteral(":h"), payment}})
                  .join(u',')
                  .toStdString(),
              "Ali|true|2024-01-01|1|true,Berk|true|2024-01-01|1|true,"
              "Ece|true|2024-01-01|1|true,Ece|false|2024-03-01|0|-");
}

TEST_F(P01Transfer, AFailingPensionEnrolmentIsSaidAndTheTransferStands)
{
    addPersons();
    addItem(QStringLiteral("TP/2"), item);
    contractorWithPensionPlan();
    QSqlQuery ddl(QSqlDatabase::database());
    // With the table renamed, the enrolment fails at its first statement on it, while the tables
    // of the transfer itself are untouched.
    ASSERT_TRUE(ddl.exec(QStringLiteral("ALTER TABLE BORDRO_KISI_BES RENAME TO BORDRO_KISI_BES_X")));
    ScriptedDialogs dialogs;
    SetPuantajModalShow([](TifrmPuantajCetveli &sheet) { sheet.AcPuantajAktar->trigger(); });
    ShowPuantajCetveliP01(item, 0);
    // The name goes back before the assertions: a failing ASSERT leaves the test at once, and
    // SetUp of the next one deletes from this table.
    ASSERT_TRUE(ddl.exec(QStringLiteral("ALTER TABLE BORDRO_KISI_BES_X RENAME TO BORDRO_KISI_BES")));
    // The first dialog is the message of success and the second the error. The sub-item added
    // above keeps the overtime notice from making it three.
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown()[1].header.toStdString(),
              "Kişi Özlük Dosyasına BES Tarihleri Yazılırken Hata Oluştu ");
    EXPECT_EQ(dialogs.shown()[1].text.toStdString(), "Hata Mesajı");
    EXPECT_EQ(lines(item), QStringList{QStringLiteral("Puantaj Cetvelinden Gelen Toplam|2")});
}

// A monthly sheet refuses to close with a row whose days are all empty; an
// hourly one has no day codes to fill and closes.
TEST_F(P01Transfer, ClosingRefusesARowWithEveryDayEmptyOnAMonthlyItem)
{
    addPersons();
    addRow(QStringLiteral("Boş Satır"), {});
    // Both units run over the same rows, so the different outcome can come only from the unit.
    for (const char *unit : {"Ay", "Saat"}) {
        sql(QStringLiteral("UPDATE DOSYA_POZ SET BIRIM = :b WHERE DOSYA_POZ_ID = :p"),
            {{QStringLiteral(":b"), QLatin1String(unit)}, {QStringLiteral(":p"), item}});
        ScriptedDialogs dialogs;
        bool closed = true;
        SetPuantajModalShow([&](TifrmPuantajCetveli &sheet) {
            sheet.show();
            // close() returns false when the window refuses. It is then hidden by hand, so the
            // monthly case doesn't leave it on the screen.
            closed = sheet.close();
            sheet.hide();
        });
        ShowPuantajCetveliP01(item, 0);
        const bool monthly = QLatin1String(unit) == QLatin1String("Ay");
        EXPECT_EQ(closed, !monthly) << unit;
        EXPECT_EQ(dialogs.texts().contains(QStringLiteral("Tüm satırı boş bırakamazsınız!")),
                  monthly)
            << unit;
    }
}

// A payment ending in April 2026 hands each person's meal days to the
// April-2026 exemption rows of the kind the item pays: without meal days
// on the item, kind 1.
TEST_F(P01Transfer, ClosingAnAprilSheetWritesTheMealDaysOfTheExemption)
{
    sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET BAS_TARIHI = '2026-04-01', "
                       "BIT_TARIHI = '2026-04-30'"));
    // The globals follow the payment into April, as the window was set up in SetUp for June.
    gHakedisBasTarihi = QDateTime(QDate(2026, 4, 1), QTime());
    gHakedisBitTarihi = QDateTime(QDate(2026, 4, 30), QTime());
    const int person = scalar(QStringLiteral("INSERT INTO BORDRO_KISI_BILGILERI (TCKIMLIKNO, "
                                             "ADISOYADI) VALUES ('10000000146', 'Ali Veli') "
                                             "RETURNING ID"))
                           .toInt();
    addRow(QStringLiteral("Ali Veli"), full);
    sql(QStringLiteral("UPDATE PUANTAJ_1 SET BORDRO_KISI_ID = :k"), {{QStringLiteral(":k"), person}});
    // generate_series gives the person one row of each kind, 1 and 2. The 77 is a marker that
    // shows later which of them was written.
    sql(QStringLiteral("INSERT INTO NISAN2026YI_TISBORDRO (HAKEDIS_ID, BORDRO_KISI_ID, TISBORDRO, "
                       "ADI_SOYADI, TC_KIMLIK_NO, GOREVI, TOPLAM_GUN, YI_GUN, YI_ESASTUTAR, "
                       "YEMEK_TUTAR, YI_TUTAR) SELECT :h, :k, t, 'Ali Veli', '10000000146', "
                       "'Temizlik', 30, 77, 0, 0, 0 FROM generate_series(1, 2) t"),
        {{QStringLiteral(":h"), payment}, {QStringLiteral(":k"), person}});
    const QString exemption = QStringLiteral("SELECT TISBORDRO, YI_GUN FROM "
                                             "NISAN2026YI_TISBORDRO ORDER BY TISBORDRO");
    {
        // A May payment leaves the April rows alone.
        sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET BAS_TARIHI = '2026-05-01', "
                           "BIT_TARIHI = '2026-05-31'"));
        ScriptedDialogs dialogs;
        openAndClose();
        EXPECT_EQ(rowsOf(exemption), (QStringList{QStringLiteral("1|77"), QStringLiteral("2|77")}));
        sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET BAS_TARIHI = '2026-04-01', "
                           "BIT_TARIHI = '2026-04-30'"));
    }
    ScriptedDialogs dialogs;
    openAndClose();
    // The expected days are read from the sheet after the close. The check against 77 rules out a
    // match by chance, where the marker and the written value couldn't be told apart.
    const QString meals = rowsOf(QStringLiteral("SELECT round(YEMEK) FROM PUANTAJ_1")).value(0);
    EXPECT_NE(meals, QStringLiteral("77"));
    EXPECT_EQ(rowsOf(exemption), (QStringList{QStringLiteral("1|") + meals, QStringLiteral("2|77")}));
}

TEST_F(P01Transfer, DeletingTheSecondOfFiveRowsLeavesNoGap)
{
    for (int n = 1; n <= 5; ++n)
        addRow(QStringLiteral("Kişi %1").arg(n), full);
    ScriptedDialogs dialogs;
    SetPuantajModalShow([&](TifrmPuantajCetveli &sheet) {
        // Positions count from 0, so this is Kişi 2. The answer has to be queued before the action
        // runs, because the action asks at once.
        sheet.QPuantaj->moveTo(1);
        dialogs.answer(mrYes);
        sheet.AcSil->trigger();
        // Lets work that was queued behind the action finish before the window goes.
        QApplication::processEvents();
    });
    ShowPuantajCetveliP01(item, 0);
    // Kişi 3, 4 and 5 each move up by one, in their old order.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT SIRA_NO, AD_SOYAD FROM PUANTAJ_1 ORDER BY SIRA_NO")),
              (QStringList{QStringLiteral("1|Kişi 1"), QStringLiteral("2|Kişi 3"),
                           QStringLiteral("3|Kişi 4"), QStringLiteral("4|Kişi 5")}));
}

TEST_F(P01Transfer, DeletingSelectedRowsNumbersTheRestInOrder)
{
    for (int n = 1; n <= 5; ++n)
        addRow(QStringLiteral("Kişi %1").arg(n), full);
    ScriptedDialogs dialogs;
    SetPuantajModalShow([&](TifrmPuantajCetveli &sheet) {
        QItemSelectionModel *selection = sheet.grid->view()->selectionModel();
        selection->clearSelection();
        // Rows 1 and 3 are Kişi 2 and Kişi 4. Select without Clear adds the second row to the
        // first, and the selection is emptied before so that the row current at opening isn't
        // deleted too.
        for (int row : {1, 3})
            selection->select(sheet.grid->view()->model()->index(row, 0),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
        dialogs.answer(mrYes);
        sheet.AcSecSil->trigger();
        QApplication::processEvents();
    });
    ShowPuantajCetveliP01(item, 0);
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT SIRA_NO, AD_SOYAD FROM PUANTAJ_1 ORDER BY SIRA_NO"))
                  .join(u',')
                  .toStdString(),
              "1|Kişi 1,2|Kişi 3,3|Kişi 5");
}

TEST_F(P01Transfer, DayCellsTakeTheColourOfTheirCode)
{
    addPersons();
    // SetUp doesn't refill the code table, so the colour is kept here and written back before
    // anything is compared.
    const QVariant shipped = scalar(QStringLiteral("SELECT COLORID FROM MESAI_TUR WHERE KOD = 'G'"));
    sql(QStringLiteral("UPDATE MESAI_TUR SET COLORID = 255 WHERE KOD = 'G'"));
    ScriptedDialogs dialogs;
    QColor missing, worked;
    SetPuantajModalShow([&](TifrmPuantajCetveli &sheet) {
        const QAbstractItemModel *cells = sheet.grid->view()->model();
        // The field's position in the data set serves as the column of the grid's model.
        const int day1 = sheet.QPuantaj->fieldIndex(QStringLiteral("G_1"));
        missing = cells->index(1, day1).data(Qt::BackgroundRole).value<QColor>();
        worked = cells->index(0, day1).data(Qt::BackgroundRole).value<QColor>();
    });
    ShowPuantajCetveliP01(item, 0);
    sql(QStringLiteral("UPDATE MESAI_TUR SET COLORID = CAST(:c AS integer) WHERE KOD = 'G'"),
        {{QStringLiteral(":c"), shipped}});
    // 255 fills only the lowest byte, and that byte is red: the cell must be (255, 0, 0). Read as
    // 0xRRGGBB the same number would be blue.
    EXPECT_EQ(missing, QColor(255, 0, 0));
    EXPECT_NE(worked, QColor(255, 0, 0));
}

// Everyone worked the month: nothing stays out and there is no link. A
// person away the whole month (TOPLAM 0) keeps 30 missing days and one
// person out of the quantity summary; the link opens the two lines.
TEST_F(P01Transfer, TheComparisonPanelShowsWhatStaysOutOfTheQuantitySummary)
{
    addRow(QStringLiteral("Ali Veli"), full);
    addRow(QStringLiteral("Ayşe Kaya"), fiveAway);
    ScriptedDialogs dialogs;
    // Joins the four boxes of one line of the panel, whose names end in 0 to 3. Persons come first
    // and missing days second.
    auto line = [](const TfrmPuantajCetveliP01 &sheet, const char *name) {
        QStringList texts;
        for (int f = 0; f < 4; ++f)
            texts << sheet.PnlEksik->findChild<QLineEdit *>(QLatin1String(name) +
                                                            QString::number(f))
                         ->text();
        return texts.join(u' ').toStdString();
    };
    auto user = [&](TifrmPuantajCetveli &base, bool someoneAway) {
        auto &sheet = static_cast<TfrmPuantajCetveliP01 &>(base);
        P01ComparisonPanel &panel = *sheet.PnlEksik;
        sheet.show();
        EXPECT_FALSE(panel.expanded());
        if (!someoneAway) {
            // Ayşe's five missed days are transferred with her, so nothing stays out and the link
            // has no reason to show.
            EXPECT_EQ(line(sheet, "edKatilmayacak"), "0 0 0 0");
            EXPECT_FALSE(panel.lblDty->isVisibleTo(&sheet));
            return;
        }
        // Ali and Ayşe go over with 5 missing days; Can stays out with his 30.
        EXPECT_EQ(line(sheet, "edAktarilacak"), "2 5 0 0");
        EXPECT_EQ(line(sheet, "edKatilmayacak"), "1 30 0 0");
        ASSERT_TRUE(panel.lblDty->isVisibleTo(&sheet));
        EXPECT_EQ(panel.lblDty->text(),
                  QStringLiteral("Ayın tamamında çalışmayan personel mevcuttur.        Yeşil "
                                 "deftere aktarılacak miktarları görmek için tıklayınız."));
        // isVisibleTo asks whether the box would show once the sheet does, so it tests the panel's
        // own folding.
        EXPECT_FALSE(panel.findChild<QLineEdit *>(QStringLiteral("edKatilmayacak1"))
                         ->isVisibleTo(&sheet));
        QTest::mouseClick(panel.lblDty, Qt::LeftButton);
        EXPECT_TRUE(panel.expanded());
        EXPECT_EQ(panel.height(), 120);
        EXPECT_TRUE(panel.findChild<QLineEdit *>(QStringLiteral("edKatilmayacak1"))
                        ->isVisibleTo(&sheet));
        panel.btnDtyAc->click();
        EXPECT_FALSE(panel.expanded());
        EXPECT_EQ(panel.height(), 70);
        // The person's days filled in: the link goes.
        panel.setExpanded(true);
        sheet.QPuantaj->moveTo(2);
        EnsureEdit(*sheet.QPuantaj);
        // One worked day is enough: Can's total is no longer 0, so he joins the transferred
        // persons and nobody stays out.
        sheet.QPuantaj->setValue(QStringLiteral("G_10"), QStringLiteral("x"));
        PostChecked(*sheet.QPuantaj);
        QApplication::processEvents();
        EXPECT_EQ(line(sheet, "edKatilmayacak"), "0 0 0 0");
        EXPECT_FALSE(panel.lblDty->isVisibleTo(&sheet));
        EXPECT_FALSE(panel.expanded());
    };
    // The hook is set anew for each run, because the second one expects a person away.
    SetPuantajModalShow([&](TifrmPuantajCetveli &sheet) { user(sheet, false); });
    ShowPuantajCetveliP01(item, 0);
    addRow(QStringLiteral("Can Er"), away);
    SetPuantajModalShow([&](TifrmPuantajCetveli &sheet) { user(sheet, true); });
    ShowPuantajCetveliP01(item, 0);
}

TEST_F(P01Transfer, TheFocusedRowIsFramedInRed)
{
    addPersons();
    ScriptedDialogs dialogs;
    SetPuantajModalShow([&](TifrmPuantajCetveli &sheet) {
        sheet.show();
        QTableView *days = sheet.grid->view();
        QTableView *names = sheet.grid->fixedView();
        // Row 1 is the middle of the three, so there is a row on each side that must stay without
        // a frame.
        days->setCurrentIndex(days->model()->index(1, sheet.QPuantaj->fieldIndex(
                                                          QStringLiteral("G_3"))));
        QApplication::processEvents();
        // Both views show the same rows, one with the names and one with the days, so positions
        // taken from the days view are used for the names as well.
        const int top = days->rowViewportPosition(1);
        const int middle = top + days->rowHeight(1) / 2;
        const QImage right = days->viewport()->grab().toImage();
        const QImage left = names->viewport()->grab().toImage();
        const QColor red(Qt::red);
        // The frame runs across both views: its top edge is looked for in the days, its left edge
        // in the names. The rows above and below are read 10 pixels down, away from the frame's
        // lines.
        EXPECT_EQ(right.pixelColor(right.width() / 2, top + 1), red);
        EXPECT_EQ(left.pixelColor(1, middle), red);
        EXPECT_NE(left.pixelColor(1, days->rowViewportPosition(0) + 10), red);
        EXPECT_NE(right.pixelColor(right.width() / 2, days->rowViewportPosition(2) + 10), red);
    });
    ShowPuantajCetveliP01(item, 0);
}

TEST_F(P01Transfer, ARepeatedRowTakesTheNextNumber)
{
    for (int n = 1; n <= 3; ++n)
        addRow(QStringLiteral("Kişi %1").arg(n), full);
    SetPuantajModalShow([&](TifrmPuantajCetveli &sheet) {
        // The first row is repeated, so a number taken from the row itself would give 2; the copy
        // has to follow the last row and get 3 + 1 = 4.
        sheet.QPuantaj->moveTo(0);
        sheet.AcSatiriTekrarEt->trigger();
        EXPECT_EQ(sheet.QPuantaj->asInt(QStringLiteral("SIRA_NO")), 4);
    });
    ScriptedDialogs dialogs;
    ShowPuantajCetveliP01(item, 0);
    // Read after the window is gone, to see that the copy was stored and the other numbers did not
    // move.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT string_agg(SIRA_NO::text, ',' ORDER BY SIRA_NO) "
                                    "FROM PUANTAJ_1")),
              QStringList{QStringLiteral("1,2,3,4")});
}

} // namespace
