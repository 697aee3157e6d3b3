/*
 * Tests how opening, selecting and closing a file in the data module drives global state,
 * settings, dialogs and the main window. Each test inserts rows through addFile, addItem and
 * addPayment, calls OpenDosya or SelectHakedis, and then compares the g-prefixed globals with what
 * RecordingHost and ScriptedDialogs captured. The globals are shared process state that outlives a
 * single test, so the fixture resets some before each run and tests set others themselves.
 * Settings and rows must be written before the open or load call that is expected to pick them up.
 */
#include "DmDosya.h"
#include "NumberFormatRules.h"
#include "DataModuleTest.h"
#include "ScriptedDialogs.h"
#include "Session.h"
#include "SessionHost.h"
#include "SessionSettings.h"
#include "SettingsStore.h"
#include "SqlDataSet.h"

#include <QSet>

namespace {

// Compared character by character with the dialog text, so the double space before the dots is
// part of the expected message.
const QString kKilitli = QStringLiteral(
    "Hakedişiniz Kilitli  ..! Değişiklik yapmak istiyorsanız kilidi kaldırmanız gerekli.");
const QString kArsivde = QStringLiteral(
    "Dosyanız Arşivde..! Değişiklik yapmak istiyorsanız arşivden almanız gerekmektedir.");

// Stands in for the main window and records what the data module asks of it.
struct RecordingHost : SessionHost
{
    void showFileKind(const FileKindDisplay &k) override { kind = k; }
    void showArchived(bool a) override { archived = a; }
    void showPaymentMarks(bool l, bool o, int h) override
    {
        locked = l;
        ongoing = o;
        groupHeight = h;
    }
    void setFileActionsEnabled(const FileActionStates &s) override { actions = s; }
    bool isRecordFormOpen() const override { return recordFormOpen; }
    bool isFileListOpen() const override { return fileListOpen; }
    void hideFileList() override { calls << QStringLiteral("hideFileList"); }
    void closeFileList() override { calls << QStringLiteral("closeFileList"); }
    void hideRecordForm() override { calls << QStringLiteral("hideRecordForm"); }
    void closeRecordForm() override { calls << QStringLiteral("closeRecordForm"); }
    void runPaymentListAction() override { calls << QStringLiteral("paymentList"); }
    void runContractItemsAction() override { calls << QStringLiteral("contractItems"); }
    void runContractInfoAction() override { calls << QStringLiteral("contractInfo"); }
    void openSupplementary(int hakedisId, bool modal, int page) override
    {
        // The bool is formatted as 1 or 0, so a modal request for payment 12 on page 2 is logged
        // as "supplementary 12 1 2".
        calls << QStringLiteral("supplementary %1 %2 %3").arg(hakedisId).arg(modal).arg(page);
    }
    bool hasPermission(int id) const override { return permissions.contains(id); }

    FileKindDisplay kind;
    FileActionStates actions;
    bool archived = false, locked = false, ongoing = false;
    int groupHeight = 0;
    bool recordFormOpen = false, fileListOpen = false;
    QSet<int> permissions;
    QStringList calls;
};

// Row data for addPayment. The dates are ISO strings passed on to the database, and the defaults
// describe an open payment with a stored screen number of 0.
struct Payment
{
    const char *start;
    const char *end;
    int locked = 0;
    int ffEkranNo = 0;
};

// GoogleTest builds a new fixture for each test, so host and dialogs start empty every time,
// unlike the static paymentNumber and the globals.
class DmDosyaTest : public DataModuleTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        dm->setHost(&host);
        // Closing comes before the host is replaced by an empty one, so whatever the close reports
        // to the window is wiped and a test sees just its own calls. The host must already be
        // attached at this point.
        dm->CloseDosya();
        host = RecordingHost();
        gUserID = 7;
        gYetkiTipi = 3;
        gDosyaAcildi = 0;
    }
    // host is a member of the fixture and dies with it, so the data module has to drop its pointer
    // first.
    void TearDown() override { dm->setHost(nullptr); }

    // Inserts a file and returns its DOSYA_ID. Both extra arguments are spliced in directly after
    // an existing column or value, so each must start with a comma and they must list the same
    // number of entries, such as ", ARSIV" with ", 1". DOSYA_NO is built from the clock, which
    // keeps numbers apart when one test adds several files.
    static int addFile(int teminTuru, const QString &extraColumns = {},
                       const QString &extraValues = {})
    {
        return scalar(QStringLiteral(
                          "INSERT INTO DOSYA (TEMIN_TURU, SOZLESME_TIPI, DOSYA_NO, ISIN_ADI, "
                          "DUZENLEME_TARIHI, SOZLESME_BEDELI%1) VALUES (:t, 2, 'D-' || "
                          "clock_timestamp()::text, 'Temizlik Hizmeti', '2015-06-01', "
                          "1234567.8912%2) RETURNING DOSYA_ID")
                          .arg(extraColumns, extraValues),
                      {{QStringLiteral(":t"), teminTuru}})
            .toInt();
    }
    // Inserts a payment and returns its HAKEDIS_ID. HAKEDIS_NO comes from a counter that keeps
    // rising across files and tests, so it says nothing about a payment's position within its
    // file.
    static int addPayment(int dosyaId, const Payment &p)
    {
        return scalar(QStringLiteral("INSERT INTO DOSYA_HAKEDIS (DOSYA_ID, HAKEDIS_NO, BAS_TARIHI, "
                                     "BIT_TARIHI, KILITLI, FF_EKRAN_NO) VALUES (:d, :n, :s, :e, "
                                     ":k, :f) RETURNING HAKEDIS_ID"),
                      {{QStringLiteral(":d"), dosyaId},
                       {QStringLiteral(":n"), QString::number(++paymentNumber)},
                       {QStringLiteral(":s"), QString::fromLatin1(p.start)},
                       {QStringLiteral(":e"), QString::fromLatin1(p.end)},
                       {QStringLiteral(":k"), p.locked},
                       {QStringLiteral(":f"), p.ffEkranNo}})
            .toInt();
    }
    static void addItem(int dosyaId)
    {
        sql(QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_ID) VALUES (:d)"),
            {{QStringLiteral(":d"), dosyaId}});
    }

    static inline int paymentNumber = 0;
    RecordingHost host;
    ScriptedDialogs dialogs;
};


TEST_F(DmDosyaTest, OpeningAFileMakesItsLastPaymentActive)
{
    const int file = addFile(3);
    addItem(file);
    addPayment(file, {"2024-01-01", "2024-01-31"});
    // Inserted second of three but latest by date, so neither insertion order nor the highest id
    // would select it. Sorted by date it comes third, which is the 3 expected in gHakedisSira.
    const int last = addPayment(file, {"2024-03-01", "2024-03-31"});
    addPayment(file, {"2024-02-01", "2024-02-29"});

    dm->OpenDosya(file);
    EXPECT_EQ(gDosyaID, file);
    EXPECT_EQ(gHakedisID, last);
    EXPECT_EQ(gHakedisSira, 3);
    EXPECT_EQ(gHakedisBasTarihi.date(), QDate(2024, 3, 1));
    EXPECT_EQ(gSozlesmeBedeli, *Decimal::parse(u"1234567.8912"));
    EXPECT_EQ(gIsinAdi, QStringLiteral("Temizlik Hizmeti"));
    EXPECT_EQ(dm->QHakedis->asInt(QStringLiteral("HAKEDIS_ID")), last);
    EXPECT_EQ(dm->QHakedis->asString(QStringLiteral("DONEM")), QStringLiteral("Mart"));
    EXPECT_TRUE(host.actions.fileActions);
    EXPECT_TRUE(host.actions.paymentActions);
    EXPECT_TRUE(dialogs.shown().isEmpty());

    // A payment added after the file was opened is refused, because the list in memory does not
    // hold it until RefreshHakedisListesi runs.
    ASSERT_TRUE(dm->SelectHakedis(addPayment(file, {"2023-12-01", "2023-12-31"})) == false);
    dm->RefreshHakedisListesi();
    // December 2023 is earlier than the other three payments, so after the refresh it sits in row
    // 0 and selecting it gives position 1.
    const int december =
        dm->QHakedisListesi
            ->valueAt(0, dm->QHakedisListesi->fieldIndex(QStringLiteral("HAKEDIS_ID")))
            .toInt();
    EXPECT_TRUE(dm->SelectHakedis(december));
    EXPECT_EQ(gHakedisID, december);
    EXPECT_EQ(gHakedisSira, 1);

    dm->CloseDosya();
    EXPECT_EQ(gDosyaID, 0);
    EXPECT_EQ(gHakedisID, 0);
    EXPECT_FALSE(host.actions.fileActions);
    EXPECT_FALSE(host.actions.paymentActions);
}

TEST_F(DmDosyaTest, KindOneReadsAsTheServiceKind)
{
    // Kinds 1 and 3 must agree in every column: a stored 1 becomes an active 3 with the same text,
    // payroll visibility and screen. Kind 2 is the contrast that stays as stored.
    const struct
    {
        int stored, active;
        QString text;
        bool payroll;
        int screen; // price-difference screen of a 2018 payment
    } cases[] = {
        {1, 3, QStringLiteral("4D İşçi ve Hizmet Alım"), true, 3},
        {3, 3, QStringLiteral("4D İşçi ve Hizmet Alım"), true, 3},
        {2, 2, QStringLiteral("Mal Alımı"), false, 2},
    };
    for (const auto &c : cases) {
        const int file = addFile(c.stored);
        addItem(file);
        addPayment(file, {"2018-05-01", "2018-05-31"});
        dm->OpenDosya(file);
        EXPECT_EQ(gTeminTuru, c.active) << c.stored;
        EXPECT_EQ(host.kind.tenderText, c.text) << c.stored;
        EXPECT_EQ(host.kind.contractText, QStringLiteral("Teklif Birim Fiyat"));
        EXPECT_EQ(host.actions.payrollVisible, c.payroll) << c.stored;
        EXPECT_EQ(gFFEkranNo, c.screen) << c.stored;
    }
}

TEST_F(DmDosyaTest, PriceDifferenceScreenOfAPayment)
{
    // The file was drawn up on 2016-03-01: earlier payments read the table at that date.
    const int file = addFile(3, QStringLiteral(", ELEKTRIKALIM"), QStringLiteral(", 0"));
    // addFile always writes 2015-06-01, so the date is moved here, before the file is opened.
    sql(QStringLiteral("UPDATE DOSYA SET DUZENLEME_TARIHI = '2016-03-01' WHERE DOSYA_ID = :d"),
        {{QStringLiteral(":d"), file}});
    addItem(file);
    const int lockedEarly = addPayment(file, {"2015-01-01", "2015-01-31", 1, 0});
    const int keptStored = addPayment(file, {"2017-03-01", "2017-03-31", 0, 7});
    const int lockedStored = addPayment(file, {"2017-04-01", "2017-04-30", 1, 9});
    const int lastOpen = addPayment(file, {"2017-05-01", "2017-05-31", 0, 5});
    dm->OpenDosya(file);
    EXPECT_EQ(gHakedisID, lastOpen);
    EXPECT_EQ(gFFEkranNo, 3) << "the newest open payment follows the table, not its stored 5";
    // The January 2015 payment has no stored screen and starts before 2016-03-01, so it gets the 2
    // that applies at that later date. The other two keep their stored 7 and 9, one open and one
    // locked, because a newer open payment exists.
    const struct
    {
        int payment, screen;
    } cases[] = {{lockedEarly, 2}, {keptStored, 7}, {lockedStored, 9}};
    for (const auto &c : cases) {
        ASSERT_TRUE(dm->SelectHakedis(c.payment));
        EXPECT_EQ(gFFEkranNo, c.screen) << c.payment;
    }

    // Before every row of its family: the earliest row.
    gTeminTuru = 2;
    // With the file's date cleared, the lookup depends on the kind and the date passed in, and no
    // longer on when the file was drawn up.
    gDuzenlemeTarihi = {};
    EXPECT_EQ(GetFFEkranNo(QDate(2001, 1, 1)), 1);
    EXPECT_EQ(GetFFEkranNo(QDate(2017, 1, 1)), 2);

    gTeminTuru = 1;
    EXPECT_EQ(GetFFEkranNo(QDate(2016, 1, 1)), 2);
    // Together with the next check this pins the boundary: the last day of January 2017 still
    // gives 2 and the first of February gives 3.
    EXPECT_EQ(GetFFEkranNo(QDate(2017, 1, 31)), 2);
    EXPECT_EQ(GetFFEkranNo(QDate(2017, 2, 1)), 3);
}

TEST_F(DmDosyaTest, APreparedDatabaseCarriesTheProgramDecimals)
{
    dm->OpenDosya(addFile(3));
    EXPECT_EQ(gDecimalOnBas, 0);
    EXPECT_EQ(gDecimalBirimFiyat, 2);
    EXPECT_EQ(gDecimalFFKat, 2);
    EXPECT_EQ(gDecimalPursantaj, 2);
    EXPECT_EQ(gMaskDosyaBirimFiyatTL, QStringLiteral(",0.00 TL"));
    EXPECT_EQ(CurrentNumberFormatSettings().file.birimFiyat, 2);
    // The fallback passed in is false, so a true result can come only from a stored setting.
    EXPECT_TRUE(ReadSettingBool(QStringLiteral("AKARYAKITVERGIORANIVAR"), false, ScopeGlobal, 0, 0));
}

TEST_F(DmDosyaTest, DecimalsAndMasksOfTheActiveFile)
{
    // The global values differ from the file's own ones, so each expectation shows which scope was
    // read. For the unit price, 3 is global and 5 belongs to the file.
    WriteSettingInt(QStringLiteral("DECIMALONBAS"), 2, ScopeGlobal, 0, 0);
    WriteSettingInt(QStringLiteral("DECIMALBIRIMFIYAT"), 3, ScopeGlobal, 0, 0);
    const int own = addFile(3);
    const int plain = addFile(3);
    for (const auto &[key, value] : {std::pair{"DECIMALONBAS", 4},
                                     {"DECIMALBIRIMFIYAT", 5},
                                     {"DECIMALFFKAT", 6},
                                     {"DECIMALPURSANTAJ", 1}})
        WriteSettingInt(QString::fromLatin1(key), value, ScopeFile, 0, own);

    dm->OpenDosya(own);
    EXPECT_EQ(gDosyaDecimalOnBas, 4);
    EXPECT_EQ(gDosyaDecimalBirimFiyat, 5);
    // A file with some settings of its own does not fall back to the global value for a missing
    // one: it reads 0 here, while the file without any reads 2 below.
    EXPECT_EQ(gDosyaDecimalTediye, 0) << "own settings without a tediye row";
    // The number of zeros after the point equals the decimals in force: five for this file, while
    // the global mask checked below keeps three.
    EXPECT_EQ(gMaskDosyaBirimFiyatTL, QStringLiteral(",0.00000 TL"));
    EXPECT_EQ(gMaskDosyaBirimFiyat, QStringLiteral(",0.00000"));
    EXPECT_EQ(gMaskDosyaFFKat, QStringLiteral(",0.000000"));
    EXPECT_EQ(gMaskBirimFiyatTL, QStringLiteral(",0.000 TL"));
    EXPECT_EQ(gMaskParaTL, QStringLiteral("0,.00 TL"));

    // Opened straight after the other file, so this also shows that the earlier file's decimals do
    // not carry over.
    dm->OpenDosya(plain);
    EXPECT_EQ(gDosyaDecimalOnBas, 2);
    EXPECT_EQ(gDosyaDecimalBirimFiyat, 3);
    EXPECT_EQ(gDosyaDecimalTediye, 2);
    EXPECT_EQ(gMaskDosyaOnBas, QStringLiteral(",0.00"));

    // Six different numbers reveal a swapped argument: the fourth comes back as the tediye
    // decimals and the sixth as the pursantaj decimals. The file is reopened so that the values
    // are loaded again.
    SaveDecimalSettings(1, 2, 3, 4, 5, 6);
    dm->OpenDosya(plain);
    EXPECT_EQ(gDosyaDecimalTediye, 4);
    EXPECT_EQ(gDosyaDecimalPursantaj, 6);
    EXPECT_EQ(gMaskDosyaPursantaj, QStringLiteral(",0.000000"));
}

TEST_F(DmDosyaTest, LockedAndArchivedRefuseEditsLockedFirst)
{
    // The lock belongs to the payment and the archive mark to the file, so both can hold at once.
    // The first row sets both and expects the lock message alone.
    const struct
    {
        int locked, archived;
        QString text;
    } cases[] = {
        {1, 1, kKilitli},
        {1, 0, kKilitli},
        {0, 1, kArsivde},
        {0, 0, QString()},
    };
    for (const auto &c : cases) {
        const int file = addFile(3, QStringLiteral(", ARSIV"),
                                 QString::number(c.archived).prepend(QStringLiteral(", ")));
        addItem(file);
        addPayment(file, {"2024-01-01", "2024-01-31", c.locked});
        dm->OpenDosya(file);
        // Created after the file is open and anew in each round, so its count covers just the
        // warning under test.
        ScriptedDialogs guard;
        EXPECT_EQ(dm->WarnIfLockedOrArchived(), !c.text.isEmpty());
        if (c.text.isEmpty()) {
            EXPECT_TRUE(guard.shown().isEmpty());
            continue;
        }
        ASSERT_EQ(guard.shown().size(), 1);
        EXPECT_EQ(guard.shown()[0].header, QStringLiteral("Bilgi..!"));
        EXPECT_EQ(guard.shown()[0].text, c.text);
        EXPECT_EQ(host.locked, c.locked == 1);
        EXPECT_EQ(host.archived, c.archived == 1);
    }
}

TEST_F(DmDosyaTest, GoodsFileWithElectricityNeedsItsTenderNoticeDate)
{
    const int file = addFile(2, QStringLiteral(", ELEKTRIKALIM"), QStringLiteral(", 1"));
    addItem(file);
    dm->OpenDosya(file);
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("Mal Alımlarında, Dosya İhale İlan Tarihi Girilmesi "
                                         "Zorunludur! Lütfen Eksik Bilgiyi Giriniz.")});
    EXPECT_EQ(host.calls, QStringList{QStringLiteral("contractInfo")});
}

TEST_F(DmDosyaTest, ScreensThatFollowTheOpeningOfAFile)
{
    // Items without payments: the payment list for a user allowed to see it...
    const int withItems = addFile(3);
    addItem(withItems);
    host.permissions = {6};
    dm->OpenDosya(withItems);
    // The extra parentheses are needed because the preprocessor does not treat braces as grouping,
    // and the commas in the list would otherwise split the macro's arguments.
    EXPECT_EQ(host.calls,
              (QStringList{QStringLiteral("hideFileList"), QStringLiteral("hideRecordForm"),
                           QStringLiteral("paymentList")}));
    EXPECT_EQ(gHakedisID, 0);
    EXPECT_FALSE(host.actions.paymentActions);

    // ...and the file list closes for one who is not.
    host.calls.clear();
    // calls only grows, so it is cleared before each scenario, and the permissions are replaced to
    // change which screen follows.
    host.permissions.clear();
    host.fileListOpen = true;
    dm->OpenDosya(withItems);
    EXPECT_EQ(host.calls, QStringList{QStringLiteral("closeFileList")});

    // A new file without items goes on to its items.
    host.calls.clear();
    host.permissions = {10};
    // Together with the missing items this marks the file as new. SetUp puts it back to 0 for the
    // next test.
    gDosyaAcildi = 1;
    dm->OpenDosya(addFile(3));
    EXPECT_EQ(host.calls,
              (QStringList{QStringLiteral("hideRecordForm"), QStringLiteral("hideFileList"),
                           QStringLiteral("contractItems")}));
}

TEST_F(DmDosyaTest, WorkplaceHandoverIsOfferedUntilTheUserSaysNoMore)
{
    const int file = addFile(3);
    addItem(file);
    const int payment = addPayment(file, {"2024-01-01", "2024-01-31"});
    host.recordFormOpen = true;
    // The scripted yes opens the supplementary screen for the active payment, and the true given
    // with it ends up as the stored flag that stops the question.
    dialogs.answer(mrYes, true);
    dm->OpenDosya(file);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].header, QStringLiteral("Onay"));
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("İş Yeri Teslimi Yapılacak Mı?"));
    EXPECT_TRUE(host.calls.contains(QStringLiteral("supplementary %1 1 2").arg(payment)));
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT ISYERITESLIMITEKRARSORMA FROM DOSYA WHERE DOSYA_ID = :d"),
               {{QStringLiteral(":d"), file}})
            .toInt(),
        1);
    dm->OpenDosya(file);
    // Still one dialog in total, so the second opening read the flag and did not ask again.
    EXPECT_EQ(dialogs.shown().size(), 1);
}

TEST_F(DmDosyaTest, PaymentValuesFollowTheFile)
{
    sql(QStringLiteral("INSERT INTO BES (ACIKLAMA, BASLAMA_TARIHI) VALUES ('BES', '2017-01-01')"));
    // Links the firm to the BES row with the highest ID, which relies on the row inserted just
    // above being the newest.
    const int firm =
        scalar(QStringLiteral("INSERT INTO FIRMA (AD, BES_ID) SELECT 'Yüklenici', MAX(ID) "
                              "FROM BES RETURNING FIRMAID"))
            .toInt();
    const int file = addFile(1, QStringLiteral(", TIS_VAR, S_BIT_TAR, FIRMAID"),
                             QStringLiteral(", 1, '2024-01-31', %1").arg(firm));
    addItem(file);
    // Starts before the file's S_BIT_TAR of 2024-01-31 and ends after it, yet still counts as
    // covered. It also runs from January into February, which makes it a payment of several
    // months.
    const int inside = addPayment(file, {"2024-01-15", "2024-02-14", 1});
    const int after = addPayment(file, {"2024-03-01", "2024-03-31"});
    WriteSettingBool(QStringLiteral("GECIKMECEZASIOTOMATIKAKTARIM"), false, ScopeUserFile, gUserID,
                     file);
    dm->OpenDosya(file);
    EXPECT_EQ(gFirmaBesBaslamaTarihi.date(), QDate(2017, 1, 1));
    EXPECT_EQ(gHakedisID, after);
    EXPECT_FALSE(gTisVar);
    EXPECT_FALSE(gHakedisCokAylik);
    // True although the active payment is open, because the flag covers the whole file and the
    // earlier payment is locked.
    EXPECT_TRUE(gKilitliHakedisVar);
    EXPECT_FALSE(gGecikmeCezasiOtomatik);
    ASSERT_TRUE(dm->SelectHakedis(inside));
    EXPECT_TRUE(gTisVar);
    EXPECT_TRUE(gHakedisCokAylik);
    EXPECT_TRUE(host.locked);
}

TEST_F(DmDosyaTest, AttendanceCodesAndDeductionRates)
{
    sql(QStringLiteral("UPDATE MESAI_TUR SET KOD = 'Ü' WHERE JEVID = 2"));
    // Row 1 stays deleted to show that a missing rate loads as zero. Row 3 is replaced with two
    // different rates, which go to gKesintiOran3 and gKesintiOran3b.
    sql(QStringLiteral("DELETE FROM KESINTI_LISTESI WHERE SIRA_NO IN (1, 3)"));
    sql(QStringLiteral(
        "INSERT INTO KESINTI_LISTESI (SIRA_NO, ORAN1, ORAN2) VALUES (3, 0.948, 0.1)"));
    // Starts from the defaults so that codes left by an earlier load cannot affect the result.
    gMesaiKodlari = DefaultMesaiKodlari();
    LoadOvertimeCodes();
    EXPECT_EQ(gMesaiKodlari.size(), 24);
    // JEVID counts from 1 and the list from 0, so the code changed for JEVID 2 appears at index 1
    // and JEVID 24 belongs to index 23.
    EXPECT_EQ(gMesaiKodlari[1], QStringLiteral("Ü"));
    EXPECT_EQ(gMesaiKodlari[23], scalar(QStringLiteral("SELECT coalesce((SELECT KOD FROM MESAI_TUR "
                                                       "WHERE JEVID = 24 LIMIT 1), 'Hx')"))
                                     .toString());
    LoadGeneralSettings();
    EXPECT_EQ(gKesintiOran1, Decimal());
    EXPECT_EQ(gKesintiOran3, *Decimal::parse(u"0.948"));
    EXPECT_EQ(gKesintiOran3b, *Decimal::parse(u"0.1"));
    EXPECT_TRUE(gAkaryakitVergiOraniVar);
}

} // namespace
