/*
 * Tests the rules and the storage of a contract file without a window: date arithmetic, field
 * checks, page order and what a save writes to the database. A record usually starts as ValidFile,
 * is altered in one respect, goes through CheckContractFile or SaveContractFile and is read back
 * by LoadContractFile or plain SQL. SaveContractFile also updates the record it is given, so
 * saving the same object again edits the row it created. An empty second argument stands for a
 * default SaveRequest, which counts the file as changed.
 */
#include "ContractFileRecord.h"
#include "RecordTestSupport.h"

#include "DatabaseTest.h"
#include "DbHelpers.h"
#include "RowVersion.h"
#include "Session.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Empties the file and audit tables and resets the session globals. Several tests read LOGTAKIP
// without a condition and rely on finding just the rows they caused.
class ContractFileRecord : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        sql(QStringLiteral("DELETE FROM DOSYA"));
        sql(QStringLiteral("DELETE FROM LOGTAKIP"));
        gUserID = 1;
        gBirimID = 1;
        gDosyaAcildi = 0;
        gDosyaID = 0;
    }
    // The text is appended to the query as it stands, so a caller can add a WHERE clause, as the
    // stamp list test does. It is meant for literals, not for values.
    static int count(const QString &fromPart)
    {
        return scalar(QStringLiteral("SELECT count(*) FROM ") + fromPart).toInt();
    }
};

TEST_F(ContractFileRecord, DurationFillsTheMissingOneOfStartLengthAndEnd)
{
    struct Case
    {
        // Which of the fields was entered last; it decides which of the others is worked out.
        DurationEntry last;
        QDate start;
        std::optional<int> duration;
        QString unit;
        QDate end;
        QDate wantStart;
        int wantDuration;
        QString wantUnit;
        QDate wantEnd;
    };
    const QString gun = QStringLiteral("Gün"), ay = QStringLiteral("Ay"), yil = QStringLiteral("Yıl");
    // The end day counts as part of the work. From 15.01.2024, 2 Ay reach 15.03 and end on 14.03,
    // while 10 Gün end on 24.01. From 31.01.2024 one month is cut to 29.02, so the end is 28.02. A
    // given end sets the length in days: 01.01 to 31.12.2024 is 366, a leap year with both ends
    // counted. In the last case the start is missing, so the 10 is taken as days and counted back
    // from 24.01 to 15.01, and the unit changes from Ay to Gün.
    const Case cases[] = {
        {DurationEntry::Duration, {2024, 1, 15}, 2, ay, {}, {2024, 1, 15}, 2, ay, {2024, 3, 14}},
        {DurationEntry::Duration, {2024, 1, 15}, 10, gun, {}, {2024, 1, 15}, 10, gun, {2024, 1, 24}},
        {DurationEntry::Start, {2024, 1, 31}, 1, ay, {}, {2024, 1, 31}, 1, ay, {2024, 2, 28}},
        {DurationEntry::Duration, {2024, 1, 1}, 1, yil, {}, {2024, 1, 1}, 1, yil, {2024, 12, 31}},
        {DurationEntry::End, {2024, 1, 1}, std::nullopt, QString(), {2024, 12, 31}, {2024, 1, 1}, 366,
         gun, {2024, 12, 31}},
        {DurationEntry::Duration, {}, 10, ay, {2024, 1, 24}, {2024, 1, 15}, 10, gun, {2024, 1, 24}},
    };
    for (const Case &c : cases) {
        // Working copies, because ComputeDuration fills in its arguments in place and the failure
        // messages still need the original start.
        QDate start = c.start, end = c.end;
        std::optional<int> duration = c.duration;
        QString unit = c.unit;
        ComputeDuration(c.last, start, duration, unit, end);
        EXPECT_EQ(start, c.wantStart) << c.start.toString().toStdString();
        EXPECT_EQ(duration, c.wantDuration) << c.start.toString().toStdString();
        EXPECT_EQ(unit, c.wantUnit);
        EXPECT_EQ(end, c.wantEnd) << c.start.toString().toStdString();
    }
}

TEST_F(ContractFileRecord, ChecksStopAtTheFirstFailureInTheirOrder)
{
    struct Case
    {
        // Spoils a valid record in the way the case needs, so the expected message can only come
        // from that change.
        std::function<void(ContractFileValues &)> change;
        QString message;
        int page;
        QString editor;
    };
    // Some cases break two rules to fix the order. A name of blanks counts as empty and is
    // reported before the missing notice date; a handover on 09.01, a day before the contract
    // date, is reported before the start on that same day. The last date case uses teminTuru 2,
    // which needs no handover, so the check gets as far as the start date. Equal dates fail for
    // decision against contract and for end against start.
    const Case cases[] = {
        {[](auto &v) { v.dosyaNo.clear(); }, QStringLiteral("Dosya No Girmelisiniz..!"), 0,
         QStringLiteral("EDDOSYA_NO")},
        {[](auto &v) { v.isinAdi = QStringLiteral("  "); v.ihaleIlanTarihi = {}; },
         QStringLiteral("İşin Adını Girmelisiniz..!"), 0, QStringLiteral("EDISIN_ADI")},
        {[](auto &v) { v.ihaleIlanTarihi = {}; }, QStringLiteral("İhale İlan Tarihini Girmelisiniz..!"),
         0, QStringLiteral("edIhaleIlanTar")},
        {[](auto &v) { v.sozlesmeBedeli.reset(); }, QStringLiteral("Sözleşme Bedelini Girmelisiniz..!"),
         1, QStringLiteral("EDSOZLESME_BEDELI")},
        {[](auto &v) { v.teslimTarihi = {}; }, QStringLiteral("Yer Teslim Tarihini Girmelisiniz..!"), 1,
         QStringLiteral("EDTESLIM_TARIHI")},
        {[](auto &v) { v.sureBirimi.clear(); }, QStringLiteral("İşin Birimini Seçmelisiniz..!"), 1,
         QStringLiteral("EDSURE_BIRIMI")},
        {[](auto &v) { v.ihaleKararTarihi = v.sozlesmeTarihi; },
         QStringLiteral("Sözleşme Tarihi İhale Karar Tarihinden Küçük veya Eşit Olamaz..! \nLütfen "
                        "Kontrol Ediniz."),
         1, QStringLiteral("EDSOZLESME_TARIHI")},
        {[](auto &v) { v.teslimTarihi = QDate(2024, 1, 9); v.iseBaslamaTarihi = QDate(2024, 1, 9); },
         QStringLiteral("Yer Teslim Tarihi Sözleşme Tarihinden Küçük  Olamaz..! \nLütfen Kontrol "
                        "Ediniz."),
         1, QStringLiteral("EDTESLIM_TARIHI")},
        {[](auto &v) { v.isBitisTarihi = v.iseBaslamaTarihi; },
         QStringLiteral("İşin Bitiş Tarihi  İşe Başlama Tarihinden Küçük veya Eşit Olamaz..! \nLütfen "
                        "Kontrol Ediniz."),
         1, QStringLiteral("EDIS_BITIS_TARIHI")},
        {[](auto &v) { v.teminTuru = 2; v.teslimTarihi = {}; v.iseBaslamaTarihi = QDate(2024, 1, 9); },
         QStringLiteral("İşe Başlama Tarihi Sözleşme Tarihinden Küçük Olamaz...! \nLütfen Kontrol "
                        "Ediniz."),
         1, QStringLiteral("EDISE_BASLAMA_TARIHI")},
        {[](auto &v) { v.yukleniciKarOrani = dec("7.5"); },
         QStringLiteral("Yüklenici Kârı % değeri en fazla 7 olabilmektedir..! \nLütfen Kontrol "
                        "Ediniz."),
         2, QStringLiteral("edYukleniciKarOrani4D")},
    };
    for (const Case &c : cases) {
        ContractFileValues v = ValidFile();
        c.change(v);
        const CheckResult result = CheckContractFile(v);
        // Must be an assertion that stops the test, since the lines below read through the
        // optional.
        ASSERT_TRUE(result.failure) << c.message.toStdString();
        EXPECT_EQ(result.failure->message, c.message);
        EXPECT_EQ(result.failure->page, c.page);
        EXPECT_EQ(result.failure->editor, c.editor);
    }
    // The unspoiled record passes, which shows that the failures above came from the changes.
    EXPECT_FALSE(CheckContractFile(ValidFile()).failure);
}

TEST_F(ContractFileRecord, AGoodsFileNeedsNoHandoverAndAStartOnTheContractDateOnlyWarns)
{
    ContractFileValues v = ValidFile();
    // teminTuru 2 is the goods kind, which may leave the handover date empty.
    v.teminTuru = 2;
    v.teslimTarihi = {};
    v.iseBaslamaTarihi = v.sozlesmeTarihi;
    const CheckResult result = CheckContractFile(v);
    // A start on the contract date is only a warning, while a start before it is a failure.
    EXPECT_FALSE(result.failure);
    EXPECT_THAT(result.warnings,
                ElementsAre(QStringLiteral("İşe Başlama Tarihi ile Sözleşme Tarihi Aynı Gündür..! ")));

    // The empty handover date is not stored as empty: the row gets the contract date instead.
    const int id = SaveContractFile(v, {});
    EXPECT_EQ(scalar(QStringLiteral("SELECT TESLIM_TARIHI::date FROM DOSYA WHERE DOSYA_ID = :id"),
                     {{QStringLiteral(":id"), id}})
                  .toDate(),
              v.sozlesmeTarihi);
}

TEST_F(ContractFileRecord, CoefficientsMustSumToOneUnderMadde5Only)
{
    ContractFileValues v = ValidFile();
    v.fiyatFarkiVar = true;
    // Kinds 1 and 3 demand that the coefficients add up to one. Here 0.25 + 0.25 + 0.2 + 0.1 + 0.1
    // + 0.1 gives exactly 1.
    v.fiyatFarkiMadde = 1;
    v.a1 = dec("0.25");
    v.a2 = dec("0.25");
    v.b1 = dec("0.2");
    v.b2 = dec("0.1");
    v.b3 = dec("0.1");
    v.c = dec("0.1");
    EXPECT_FALSE(CoefficientWarningShown(v));
    EXPECT_FALSE(CheckContractFile(v).failure);

    // Now the sum is 0.95, which both shows the warning and blocks the save check.
    v.c = dec("0.05");
    EXPECT_TRUE(CoefficientWarningShown(v));
    ASSERT_TRUE(CheckContractFile(v).failure);
    EXPECT_EQ(CheckContractFile(v).failure->message,
              QStringLiteral("Fiyat Farkı Ağırlık Katsayıları Toplamı 1 e Eşit Olmalıdır..! \nLütfen "
                             "Kontrol Ediniz."));
    EXPECT_EQ(CheckContractFile(v).failure->page, 7);

    // The same coefficients pass here, because this kind does not use the sum rule.
    v.fiyatFarkiMadde = 2;
    EXPECT_FALSE(CheckContractFile(v).failure);
    v.fiyatFarkiMadde = 3;
    EXPECT_TRUE(CoefficientWarningShown(v));
    // Under kind 3 this choice lifts the sum rule again, although the coefficients still add up to
    // 0.95.
    v.madde5Abc = 2;
    EXPECT_FALSE(CoefficientWarningShown(v));
}

// The first day that counts is 28.03.2022 itself. An unset date gives false, so a file without a
// notice date has no fuel row.
TEST_F(ContractFileRecord, TheFuelRowAppliesFromTheNoticeDateOn)
{
    EXPECT_FALSE(FuelRowApplies(QDate(2022, 3, 27)));
    EXPECT_TRUE(FuelRowApplies(QDate(2022, 3, 28)));
    EXPECT_FALSE(FuelRowApplies(QDate()));
}

TEST_F(ContractFileRecord, ANewServiceFileStartsWithThePresets)
{
    const ContractFileValues v = NewContractFileDefaults();
    // Kind 3 is the service file; the goods tests set 2.
    EXPECT_EQ(v.teminTuru, 3);
    EXPECT_TRUE(v.fiyatFarkiVar);
    EXPECT_EQ(v.fiyatFarkiMadde, 2);
    EXPECT_TRUE(v.fazlaMesaiVar);
    EXPECT_TRUE(v.tisVar);
    EXPECT_EQ(v.sozlesmeGideri, Decimal(4));
    EXPECT_EQ(v.sozlesmeTipi, 2);
}

TEST_F(ContractFileRecord, ANewFileGetsItsGuaranteeDeductionAndAuditRows)
{
    // A row entered before the file had an id. It waits under -1 for user 1, and the save must
    // move it to the new id.
    sql(QStringLiteral("INSERT INTO DONEMSEL_YEMEK_YOL (DOSYA_ID, YIL) VALUES (-1, 2024)"));
    ContractFileValues v = ValidFile();
    const int id = SaveContractFile(v, {});
    ASSERT_GT(id, 0);
    EXPECT_EQ(gDosyaAcildi, 1);
    const QVariantMap byId{{QStringLiteral(":id"), id}};
    // Joins four columns so that one comparison covers them: amount, date, then TIPI and TURU
    // without a space, hence the 11. The amount 60000 is 6 percent of the price 1000000, and the
    // date is the contract date. A NULL in any column would make the whole text NULL and fail the
    // check.
    EXPECT_EQ(scalar(QStringLiteral("SELECT TUTAR::text || ' ' || VERILIS_TARIHI::date::text || ' ' "
                                    "|| TIPI || TURU FROM DOSYA_TEMINAT_TEMINATLAR WHERE DOSYA_ID = :id"),
                     byId)
                  .toString(),
              QStringLiteral("60000.00 2024-01-10 11"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT TUTAR::text || ' ' || KESINTI_TARIHI::date::text FROM "
                                    "DOSYA_TEMINAT_KESINTILER WHERE DOSYA_ID = :id"),
                     byId)
                  .toString(),
              QStringLiteral("0.00 2024-01-10"));
    EXPECT_EQ(count(QStringLiteral("DOSYA_TEMINAT_TEMINATLAR")), 1);
    // Operation type 1 marks a new file; an edit is logged with 2.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ISLEMTIPI || ' ' || ACIKLAMA FROM LOGTAKIP")).toString(),
              QStringLiteral("1 Yeni Dosya Kayıt İşlemi"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT DOSYA_ID FROM DONEMSEL_YEMEK_YOL")).toInt(), id);
    const ContractFileValues stored = LoadContractFile(id);
    EXPECT_EQ(stored.sozlesmeBedeli, dec("1000000"));
    EXPECT_EQ(stored.isBitisTarihi, QDate(2024, 3, 14));
    EXPECT_EQ(stored.fiyatFarkiMadde, 2);
    EXPECT_EQ(stored.teminTuru, 3);
}

TEST_F(ContractFileRecord, ATakenNumberIsRefusedBeforeAnythingIsWritten)
{
    ContractFileValues first = ValidFile();
    SaveContractFile(first, {});
    ContractFileValues second = ValidFile();
    // A separate record with the same number and no id of its own, so the save treats it as new
    // and refuses it. The counts below show that neither a file nor a guarantee row was added.
    EXPECT_THROW(SaveContractFile(second, {}), DuplicateFileNumber);
    EXPECT_EQ(count(QStringLiteral("DOSYA")), 1);
    EXPECT_EQ(count(QStringLiteral("DOSYA_TEMINAT_TEMINATLAR")), 1);
    // The existing file keeps its number without that check.
    EXPECT_NO_THROW(SaveContractFile(first, {}));
}

TEST_F(ContractFileRecord, AnUnchangedExistingFileOnlyWritesItsRow)
{
    ContractFileValues v = ValidFile();
    const int id = SaveContractFile(v, {});
    sql(QStringLiteral("DELETE FROM LOGTAKIP"));
    // An unlocked payment with a calculated price difference of 5, which the last check expects to
    // be cleared.
    sql(QStringLiteral("INSERT INTO DOSYA_HAKEDIS (DOSYA_ID, FIYAT_FARKI_TUTARI, KILITLI) "
                       "VALUES (:id, 5, 0)"),
        {{QStringLiteral(":id"), id}});
    ContractFileValues stored = LoadContractFile(id);
    stored.fiyatFarkiVar = false;
    SaveRequest unchanged;
    // The row is still written, but no audit entry is made and no second guarantee row appears.
    unchanged.changed = false;
    SaveContractFile(stored, unchanged);
    EXPECT_EQ(count(QStringLiteral("LOGTAKIP")), 0);
    EXPECT_EQ(count(QStringLiteral("DOSYA_TEMINAT_TEMINATLAR")), 1);

    // The same record counted as changed: the edit is logged, the price difference clause becomes
    // NULL, and the 5 in the unlocked payment becomes 0.
    SaveContractFile(stored, {});
    EXPECT_EQ(scalar(QStringLiteral("SELECT ISLEMTIPI || ' ' || ACIKLAMA FROM LOGTAKIP")).toString(),
              QStringLiteral("2 Dosya Düzeltme İşlemi"));
    EXPECT_TRUE(scalar(QStringLiteral("SELECT FIYAT_FARKI_MADDE FROM DOSYA")).isNull());
    EXPECT_EQ(scalar(QStringLiteral("SELECT FIYAT_FARKI_TUTARI::int FROM DOSYA_HAKEDIS")).toInt(), 0);
}

TEST_F(ContractFileRecord, ASaveFailingInItsLastStatementLeavesNoTrace)
{
    // Gives the save a waiting row to move. The trigger below fires for each updated row, so
    // without this one it would never run.
    sql(QStringLiteral("INSERT INTO DOSYA_VARDIYA (DOSYA_ID) VALUES (-1)"));
    // Without parameters the text goes to the server unprepared, as DDL must.
    ExecSql(QStringLiteral("CREATE FUNCTION fail_relink() RETURNS trigger LANGUAGE plpgsql AS "
                       "$$ BEGIN RAISE EXCEPTION 'relink failed'; END; $$"));
    ExecSql(QStringLiteral("CREATE TRIGGER fail_relink BEFORE UPDATE ON DOSYA_VARDIYA "
                       "FOR EACH ROW EXECUTE FUNCTION fail_relink()"));
    ContractFileValues v = ValidFile();
    try {
        SaveContractFile(v, {});
        FAIL() << "the save went through";
    } catch (const AppError &error) {
        // The text shows that the save got as far as the failing update and did not stop at an
        // earlier step.
        EXPECT_THAT(error.message().toStdString(), ::testing::HasSubstr("relink failed"));
    }
    // Removed again so that it cannot break saves in later tests.
    ExecSql(QStringLiteral("DROP TRIGGER fail_relink ON DOSYA_VARDIYA"));
    // The failed save must not make the file active either; the counts below show that the rows
    // written before the failure were rolled back with it.
    EXPECT_EQ(gDosyaID, 0);
    EXPECT_EQ(count(QStringLiteral("DOSYA")), 0);
    EXPECT_EQ(count(QStringLiteral("DOSYA_TEMINAT_TEMINATLAR")), 0);
    EXPECT_EQ(count(QStringLiteral("DOSYA_TEMINAT_KESINTILER")), 0);
    EXPECT_EQ(count(QStringLiteral("LOGTAKIP")), 0);
}

// The answers decide which pages exist: tisVar brings in 5 and 6, fiyatFarkiMadde 1 brings in 7
// and kaseVar brings in 8. With only the second of these, page 4 leads to 7 and 7 to -1, the end.
// PreviousPage skips the same pages on the way back, so from 8 it goes to 7, 4 or 6 depending on
// the answers.
TEST_F(ContractFileRecord, PagesFollowTheAnswers)
{
    ContractFileValues v = ValidFile();
    v.tisVar = false;
    v.fiyatFarkiMadde = 1;
    EXPECT_EQ(NextPage(v, 2), 4);
    EXPECT_EQ(NextPage(v, 4), 7);
    EXPECT_EQ(NextPage(v, 7), -1);
    v.kaseVar = true;
    EXPECT_EQ(NextPage(v, 7), 8);
    EXPECT_EQ(PreviousPage(v, 8), 7);
    v.fiyatFarkiMadde = 2;
    EXPECT_EQ(NextPage(v, 4), 8);
    EXPECT_EQ(PreviousPage(v, 8), 4);
    v.tisVar = true;
    EXPECT_EQ(NextPage(v, 4), 5);
    EXPECT_EQ(PreviousPage(v, 8), 6);
}

TEST_F(ContractFileRecord, DecimalPlacesAreKeptOnlyWhileTheFileAsksForThem)
{
    sql(QStringLiteral("DELETE FROM ZVARGENEL"));
    // Set to 0 so that the 2 expected from the new record cannot have come from this global.
    gDosyaDecimalTediye = 0;
    ContractFileValues v = ValidFile();
    EXPECT_EQ(v.decimals.tediye, 2);
    v.basamakVar = true;
    // Only one setting differs from its default, yet the save writes all six rows for the file.
    v.decimals.onBas = 3;
    const int id = SaveContractFile(v, {});
    EXPECT_EQ(gDosyaID, id);
    const QVariantMap byId{{QStringLiteral(":id"), id}};
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM ZVARGENEL WHERE PROJEID = :id"), byId)
                  .toInt(),
              6);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM ZVARGENEL WHERE PROJEID = :id AND "
                                    "DEGADI IN ('DECIMALONBAS', 'DECIMALTEDIYE')"),
                     byId)
                  .toInt(),
              2);

    // Turning the option off removes the file's rows altogether, so no old places stay behind.
    v.basamakVar = false;
    SaveContractFile(v, {});
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM ZVARGENEL WHERE PROJEID = :id"), byId)
                  .toInt(),
              0);
}

// The lists a file takes on are written by the stamps page (its tests are
// with the signature lists); the save itself only drops lists given up.
TEST_F(ContractFileRecord, StampsOffDropTheFileListsAndLeaveTheUnitDefaults)
{
    sql(QStringLiteral("DELETE FROM BIRIM_KASE"));
    // Rows with DOSYA_ID 0 are the defaults of a unit: two for unit 1 and one for unit 2.
    sql(QStringLiteral("INSERT INTO BIRIM_KASE (BIRIM_ID, DOSYA_ID, TIP, SIRA_NO, PERS_ADI_ASIL) "
                       "VALUES (1, 0, 3, 1, 'A'), (1, 0, 3, 2, 'B'), (2, 0, 3, 1, 'X')"));
    ContractFileValues v = ValidFile();
    v.kaseVar = true;
    const int id = SaveContractFile(v, {});
    // Turning stamps on does not by itself copy the unit's defaults to the file.
    EXPECT_EQ(count(QStringLiteral("BIRIM_KASE WHERE DOSYA_ID > 0")), 0);
    sql(QStringLiteral("INSERT INTO BIRIM_KASE (BIRIM_ID, DOSYA_ID, TIP, SIRA_NO, PERS_ADI_ASIL) "
                       "VALUES (1, :id, 3, 1, 'A'), (1, :id, 3, 2, 'B')"),
        {{QStringLiteral(":id"), id}});

    SaveRequest own;
    // Tells the save that the file had lists of its own when it was opened. With stamps still on
    // they stay; with stamps off they are deleted.
    own.ownStampListsAtOpening = true;
    SaveContractFile(v, own); // kept as they are
    EXPECT_EQ(count(QStringLiteral("BIRIM_KASE WHERE DOSYA_ID > 0")), 2);
    v.kaseVar = false;
    SaveContractFile(v, own);
    EXPECT_EQ(count(QStringLiteral("BIRIM_KASE WHERE DOSYA_ID > 0")), 0);
    // All three default rows remain, those of the file's own unit included.
    EXPECT_EQ(count(QStringLiteral("BIRIM_KASE WHERE DOSYA_ID = 0")), 3);
}

// Two workstations open one file; the first saves. The second's save from its
// older read stores nothing and logs nothing; a file deleted meanwhile gets
// its own message.
TEST_F(ContractFileRecord, SaveOfAFileAnotherUserSavedOrDeletedIsRefused)
{
    for (const bool deleted : {false, true}) {
        SCOPED_TRACE(deleted ? "deleted" : "saved");
        sql(QStringLiteral("DELETE FROM DOSYA"));
        ContractFileValues created = ValidFile();
        const int id = SaveContractFile(created, {});
        // Both copies are read before either is saved, so they start from the same state of the
        // row.
        ContractFileValues mine = LoadContractFile(id);
        ContractFileValues theirs = LoadContractFile(id);
        if (deleted) {
            sql(QStringLiteral("DELETE FROM DOSYA WHERE DOSYA_ID = :id"),
                {{QStringLiteral(":id"), id}});
        } else {
            theirs.isinAdi = QStringLiteral("İlk kaydedenin adı");
            SaveContractFile(theirs, {});
        }
        // Clears the entries of the setup saves, so anything found later comes from the refused
        // one.
        sql(QStringLiteral("DELETE FROM LOGTAKIP"));
        mine.isinAdi = QStringLiteral("İkincinin adı");
        try {
            SaveContractFile(mine, {});
            // Records the failure without leaving the test, so the other round of the loop still
            // runs.
            ADD_FAILURE() << "the save went through";
        } catch (const RowChangedError &e) {
            EXPECT_EQ(e.message(), deleted ? kRowDeletedText : kRowChangedText);
        }
        EXPECT_EQ(count(QStringLiteral("LOGTAKIP")), 0);
        // The first saver's name is still there, or there is no row at all: the refused save
        // neither overwrites nor recreates the file.
        EXPECT_EQ(rowsOf(QStringLiteral("SELECT ISIN_ADI FROM DOSYA")),
                  deleted ? QStringList() : QStringList{QStringLiteral("İlk kaydedenin adı")});
        // The first saver saves again from what its save left.
        if (!deleted) {
            theirs.isinAdi = QStringLiteral("Yine ilk");
            EXPECT_NO_THROW(SaveContractFile(theirs, {}));
        }
    }
}
