/*
 * Checks the payment rules beneath the dialog: how a draft is prepared, which values are refused
 * or only warned about, and what a save writes or leaves alone. A test seeds payments, takes a
 * draft for a new or an existing one, changes a copy of its values, and hands draft and copy
 * together to the check or the save. The draft carries the previous payment and the values as
 * read, so it has to be taken after the seeding. An edit that follows a save needs the row version
 * read again.
 */
#include "PaymentRecord.h"
#include "PaymentTestSupport.h"

#include "AppError.h"
#include "RowVersion.h"

#include <QSqlQuery>

namespace {

class PaymentRecordTest : public PaymentFixture
{
protected:
    // Built anew on each call, so a test can shorten the work or change a setting in its own copy
    // without touching what the helpers pass on.
    PaymentFile fileValues() const
    {
        PaymentFile f;
        f.dosyaId = file;
        f.dosyaNo = QStringLiteral("2024/7");
        f.teminTuru = 3;
        f.iseBaslamaTarihi = QDate(2024, 1, 15);
        f.isBitisTarihi = QDate(2024, 11, 20);
        f.fiyatFarkiVar = true;
        f.fiyatFarkiMadde = 2;
        f.fiyatFarkiPerSayisi = 12;
        return f;
    }

    // Goes straight to SavePayment without CheckPayment, so a test decides itself whether the
    // check comes first. The user 1 and the form name given here turn up again in the payment's
    // USER_ID and the log's FORMADI.
    int save(const PaymentDraft &draft, const PaymentValues &values)
    {
        return SavePayment(fileValues(), draft, values, {1, QStringLiteral("FrmHakedisKaydi")});
    }

    // A new payment of the file as the dialog prepares it, with a cover date.
    PaymentDraft newDraft()
    {
        // A new draft has no cover date, and the check refuses a payment without one. The end date
        // is put in so that tests of other rules get past that.
        PaymentDraft draft = NewPaymentDraft(fileValues(), false);
        draft.values.kapakTarihi = draft.values.bitTarihi;
        return draft;
    }

    // Schema statements cannot be prepared: they run as plain text.
    static void ddl(const QString &statement)
    {
        QSqlQuery q(QSqlDatabase::database());
        ASSERT_SQL(q, exec(statement));
    }

    // An accepted payment gives an empty text, so a test can state acceptance and refusal in the
    // same comparison.
    static QString refusalOf(const PaymentCheck &check)
    {
        return check.refusal ? check.refusal->message : QString();
    }
};

TEST_F(PaymentRecordTest, FirstPaymentStartsWithTheWorkAndEndsWithItsMonthOrTheWork)
{
    PaymentFile f = fileValues();
    const PaymentDraft draft = NewPaymentDraft(f, false);
    EXPECT_EQ(draft.values.hakedisNo, QStringLiteral("01"));
    EXPECT_EQ(draft.values.basTarihi, QDate(2024, 1, 15));
    EXPECT_EQ(draft.values.bitTarihi, QDate(2024, 1, 31));
    EXPECT_EQ(draft.values.kdvOrani, 20);
    EXPECT_EQ(draft.values.fiyatFarkiPerSayisi.toInt(), 12);
    EXPECT_FALSE(draft.previous.exists);
    EXPECT_TRUE(draft.previous.hakedisNo.isEmpty());

    // Work that ends on 25.01, inside the first month, cuts the period short of 31.01.
    f.isBitisTarihi = QDate(2024, 1, 25);
    EXPECT_EQ(NewPaymentDraft(f, false).values.bitTarihi, QDate(2024, 1, 25));
    f.fiyatFarkiMadde = 1;
    // Here the value has to be null, not 0, and the draft already carries its own description.
    EXPECT_TRUE(NewPaymentDraft(f, true).values.fiyatFarkiPerSayisi.isNull());
    EXPECT_EQ(NewPaymentDraft(f, true).values.aciklama, QStringLiteral("Ek Fiyat Farkı"));
}

TEST_F(PaymentRecordTest, NextPaymentContinuesTheLastNormalOneAndNumbersAfterTheLastOfAll)
{
    // The last three arguments are the bonus flag, the VAT rate and the price-difference count. 08
    // is a normal payment with 10 and 7, while 09 is a bonus payment with 18 and 3, so the draft
    // shows which of the two it continued.
    addPayment(QStringLiteral("08"), QStringLiteral("2024-08-01"), QStringLiteral("2024-08-31"), 0,
               10, 7);
    addPayment(QStringLiteral("09"), QStringLiteral("2024-08-01"), QStringLiteral("2024-08-31"), 1,
               18, 3);

    const PaymentDraft draft = NewPaymentDraft(fileValues(), false);

    // The number follows 09, the last of all, and keeps a zero in front: 010, not 10.
    EXPECT_EQ(draft.values.hakedisNo, QStringLiteral("010"));
    // The period goes on from 08, which ended on 31.08, and covers the whole of September. The
    // rate 10 and the count 7 come from 08 as well.
    EXPECT_EQ(draft.values.basTarihi, QDate(2024, 9, 1));
    EXPECT_EQ(draft.values.bitTarihi, QDate(2024, 9, 30));
    EXPECT_EQ(draft.values.kdvOrani, 10);
    EXPECT_EQ(draft.values.fiyatFarkiPerSayisi.toInt(), 7);
    EXPECT_FALSE(draft.values.tediye);
    // The payment shown as previous is the bonus one, though the rates were taken from 08.
    EXPECT_EQ(draft.previous.hakedisNo, QStringLiteral("09"));
    EXPECT_EQ(draft.previous.bitTarihi, QDate(2024, 8, 31));
}

TEST_F(PaymentRecordTest, DatesAreCheckedAgainstEachOtherThePreviousPaymentAndTheWorkStart)
{
    addPayment(QStringLiteral("01"), QStringLiteral("2024-01-15"), QStringLiteral("2024-01-31"));
    const PaymentDraft draft = newDraft();
    struct Case
    {
        QDate start;
        QDate end;
        bool tediye;
        QString refusal;
    };
    const QString beforeStart = QStringLiteral(
        "Bitiş Tarihi Başlangıç Tarihinden Küçük veya Eşit Olamaz..! Lütfen Kontrol Ediniz.");
    // The previous payment ended on 31.01. A period of one day passes, although the message says
    // "or equal". 20.01 to 31.01 breaks both the start and the end rule and gets the end message,
    // so that rule is checked first. A bonus payment may overlap the previous one: 15.01 to 31.01
    // passes, while 10.01 falls before the work start, 15.01. Running from January into February
    // refuses a bonus payment.
    const QList<Case> cases = {
        {QDate(2024, 2, 1), QDate(2024, 2, 1), false, QString()},
        {QDate(2024, 2, 2), QDate(2024, 2, 1), false, beforeStart},
        {QDate(2024, 2, 2), QDate(2024, 2, 1), true, beforeStart},
        {QDate(2024, 1, 31), QDate(2024, 2, 29), false,
         QStringLiteral(
             "Önceki hakediş bitiş tarihinden daha küçük başlangıç tarihli hakediş açamazsınız !")},
        {QDate(2024, 1, 20), QDate(2024, 1, 31), false,
         QStringLiteral(
             "Önceki hakediş bitiş tarihinden daha küçük bitiş tarihli hakediş açamazsınız !")},
        {QDate(2024, 1, 10), QDate(2024, 1, 31), true,
         QStringLiteral(
             "Hakediş Başlama Tarihi Dosyanın İşe Başlama Tarihinden Küçük veya Eşit Olamaz..! "
             "Lütfen Kontrol Ediniz.")},
        {QDate(2024, 1, 15), QDate(2024, 1, 31), true, QString()},
        {QDate(2024, 1, 15), QDate(2024, 2, 10), true,
         QStringLiteral(
             "Hakediş başlangıç ve bitiş tarihi aynı ay içinde değil.\nLütfen kontrol ediniz !")},
    };
    for (const Case &c : cases) {
        PaymentValues v = draft.values;
        v.basTarihi = c.start;
        v.bitTarihi = c.end;
        v.tediye = c.tediye;
        // The dates go into the failure text because the cases share this one comparison.
        EXPECT_EQ(refusalOf(CheckPayment(fileValues(), draft, v)), c.refusal)
            << c.start.toString(Qt::ISODate).toStdString() << " "
            << c.end.toString(Qt::ISODate).toStdString();
    }
}

TEST_F(PaymentRecordTest, MissingFieldsAndSameStartPaymentsAreRefused)
{
    // The trailing 1 makes this a bonus payment, which the last check below collides with.
    addPayment(QStringLiteral("01"), QStringLiteral("2024-01-15"), QStringLiteral("2024-01-31"), 1);
    PaymentDraft draft = newDraft();
    PaymentValues v = draft.values;
    // Blanks alone count as no number.
    v.hakedisNo = QStringLiteral("  ");
    EXPECT_EQ(refusalOf(CheckPayment(fileValues(), draft, v)),
              QStringLiteral("Hakediş Nosunu Girmelisiniz."));
    // Taken afresh from the draft before each case, so that one field is missing at a time and the
    // message can be tied to it.
    v = draft.values;
    v.kapakTarihi = QDate();
    EXPECT_EQ(refusalOf(CheckPayment(fileValues(), draft, v)),
              QStringLiteral("Hakediş Düzenleme Tarihini Girmelisiniz."));
    v = draft.values;
    // An invalid QDate sorts before every valid one, so comparing it with the start first would
    // report a wrong order instead of a missing date.
    v.bitTarihi = QDate();
    EXPECT_EQ(refusalOf(CheckPayment(fileValues(), draft, v)),
              QStringLiteral("Hakediş Bitiş Tarihini Girmelisiniz."));

    // Only a bonus payment starts on the 15th: a normal one may, a second bonus one may not.
    v = draft.values;
    v.basTarihi = QDate(2024, 1, 15);
    v.bitTarihi = QDate(2024, 1, 31);
    EXPECT_EQ(refusalOf(CheckPayment(fileValues(), draft, v)), QString());
    // The same dates that just passed are refused once the payment is a bonus one too.
    v.tediye = true;
    EXPECT_EQ(
        refusalOf(CheckPayment(fileValues(), draft, v)),
        QStringLiteral(
            "Hakediş Tarihine Ait Başka Bir TEDİYE Hakediş Bulunmaktadır, \nAynı Tarihli Birden "
            "Fazla TEDİYE Hakediş Açılamaz ! Lütfen Kontrol Ediniz."));
}

TEST_F(PaymentRecordTest, ServicePaymentOverTwoMonthsIsSavedAfterTheWarning)
{
    PaymentDraft draft = newDraft();
    PaymentValues v = draft.values;
    // The draft runs from 15.01 to 31.01; moving the end to 29.02 makes it span two months. For
    // this normal payment that is a warning and not a refusal, so the save may follow.
    v.bitTarihi = QDate(2024, 2, 29);
    const PaymentCheck check = CheckPayment(fileValues(), draft, v);
    EXPECT_EQ(check.warnings,
              QStringList{QStringLiteral("Hakediş başlangıç ve bitiş tarihi aynı ay içinde değil.\n"
                                         "Bu durumda hakedişi yeşil deftere direkt miktar girişi "
                                         "yaparak gerçekleştirebilirsiniz")});
    EXPECT_FALSE(check.refusal);
    const int id = save(draft, v);
    EXPECT_EQ(
        rowsOf(QStringLiteral(
                   "SELECT HAKEDIS_NO, BAS_TARIHI::date, BIT_TARIHI::date, KDV_ORANI, KILITLI, "
                   "USER_ID FROM DOSYA_HAKEDIS WHERE HAKEDIS_ID = :h"),
               {{QStringLiteral(":h"), id}}),
        QStringList{QStringLiteral("01|2024-01-15|2024-02-29|20|0|1")});
    // The save leaves one log row, tied to the payment by its id and ending in the payment's
    // number.
    EXPECT_EQ(
        rowsOf(QStringLiteral(
            "SELECT ISLEMTIPI, TABLOID, DOSYANO, FORMADI, TABLOADI, ACIKLAMA FROM LOGTAKIP")),
        QStringList{
            QStringLiteral("1|%1|2024/7|FrmHakedisKaydi|DOSYA_HAKEDIS|Yeni Hakediş Açma İşlemi:01")
                .arg(id)});
}

TEST_F(PaymentRecordTest, NewPaymentCarriesTheTimesheetAndABonusPaymentKeepsNoQuantity)
{
    const int first = addPayment(QStringLiteral("01"), QStringLiteral("2024-01-15"),
                                 QStringLiteral("2024-01-31"));
    addPerson(first, QStringLiteral("Ayşe Işık"));
    // The person added with 1 must not be carried into the next timesheet.
    addPerson(first, QStringLiteral("Ömer Çelik"), 1);
    // Puts a quantity other than zero in place before the saves, so the 0 expected for the bonus
    // payment does not merely reflect empty rows.
    sql(QStringLiteral("UPDATE HAKEDIS_METRAJ SET TOPLAM_MIKTAR = 3"));

    PaymentDraft draft = newDraft();
    const int second = save(draft, draft.values);
    // The person comes over with the mark x, not with the R that addPerson writes.
    EXPECT_EQ(people(second), QStringList{QStringLiteral("Ayşe Işık|x")});

    draft = newDraft();
    // After the February payment the draft would propose March. The dates are set back so that the
    // bonus payment lies beside the normal one.
    draft.values.basTarihi = QDate(2024, 2, 1);
    draft.values.bitTarihi = QDate(2024, 2, 29);
    draft.values.tediye = true;
    const int bonus = save(draft, draft.values);
    // A null quantity would show as "-", so it cannot pass for the 0 that is expected.
    EXPECT_EQ(scalar(QStringLiteral(
                         "SELECT string_agg(coalesce(MIKTAR::text, '-'), ',') FROM HAKEDIS_METRAJ "
                         "WHERE HAKEDIS_ID = :h"),
                     {{QStringLiteral(":h"), bonus}})
                  .toString(),
              QStringLiteral("0"));
}

TEST_F(PaymentRecordTest, EditCopiesTheTimesheetAgainOnlyWhenADateChanges)
{
    const int first = addPayment(QStringLiteral("01"), QStringLiteral("2024-01-15"),
                                 QStringLiteral("2024-01-31"));
    addPerson(first, QStringLiteral("Ayşe Işık"));
    const int second = addPayment(QStringLiteral("02"), QStringLiteral("2024-02-01"),
                                  QStringLiteral("2024-02-29"));
    addPerson(second, QStringLiteral("Elle Girilen"));

    PaymentDraft draft = EditPaymentDraft(fileValues(), second);
    EXPECT_FALSE(draft.isNew);
    EXPECT_EQ(draft.previous.hakedisNo, QStringLiteral("01"));
    PaymentValues v = draft.values;
    // Only the description differs from what was opened. Both dates are unchanged, so the person
    // entered by hand has to survive the save.
    v.aciklama = QStringLiteral("Şubat");
    save(draft, v);
    EXPECT_EQ(people(second), QStringList{QStringLiteral("Elle Girilen|R")});

    // The dialog opened again: the first save changed the row.
    v.rowVersion = EditPaymentDraft(fileValues(), second).values.rowVersion;
    // One day less is enough to copy the timesheet again from payment 01. The copy replaces the
    // rows instead of adding to them: the person entered by hand is gone.
    v.bitTarihi = QDate(2024, 2, 28);
    save(draft, v);
    EXPECT_EQ(people(second), QStringList{QStringLiteral("Ayşe Işık|x")});
    // Both edits wrote a log row, so the newest is picked by its ID.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT ACIKLAMA FROM LOGTAKIP ORDER BY ID DESC LIMIT 1")).toString(),
        QStringLiteral("Hakediş Düzeltme İşlemi:02"));
}

TEST_F(PaymentRecordTest, FirstPaymentEditedStartsWithTheWorkAgain)
{
    const int first = addPayment(QStringLiteral("01"), QStringLiteral("2024-01-20"),
                                 QStringLiteral("2024-01-31"));
    const PaymentDraft draft = EditPaymentDraft(fileValues(), first);
    EXPECT_FALSE(draft.previous.exists);
    // With no payment before it, the draft proposes the work start 15.01 in place of the stored
    // 20.01. The stored date is kept beside it as openedBasTarihi, so the difference is not lost.
    EXPECT_EQ(draft.values.basTarihi, QDate(2024, 1, 15));
    EXPECT_EQ(draft.openedBasTarihi, QDate(2024, 1, 20));
}

TEST_F(PaymentRecordTest, DelayQuestionComesPastTheWorkEndAndTheExtensionsDecidedByThen)
{
    // The work ends on 20.11. The first extension moves that to 30.11, and the second, decided on
    // 15.12, counts only for payments ending by then or later.
    sql(QStringLiteral(
            "INSERT INTO DOSYA_SURE_UZATIM (DOSYA_ID, OLURUN_TARIHI, VERILEN_SURE) VALUES "
            "(:f, '2024-11-01', 10), (:f, '2024-12-15', 30)"),
        {{QStringLiteral(":f"), file}});
    const PaymentFile f = fileValues();
    // The question starts the day after the limit. For 01.12 only the first 10 days count, so the
    // limit is 30.11 and the question comes. For 30.12 both count, 40 days in all, which makes
    // 30.12 the limit itself and 31.12 the first day past it.
    EXPECT_FALSE(PaymentEndNeedsDelayQuestion(f, QDate(2024, 11, 20)));
    EXPECT_FALSE(PaymentEndNeedsDelayQuestion(f, QDate(2024, 11, 30)));
    EXPECT_TRUE(PaymentEndNeedsDelayQuestion(f, QDate(2024, 12, 1)));
    EXPECT_FALSE(PaymentEndNeedsDelayQuestion(f, QDate(2024, 12, 30)));
    EXPECT_TRUE(PaymentEndNeedsDelayQuestion(f, QDate(2024, 12, 31)));
}

TEST_F(PaymentRecordTest, EditWithoutDelayDropsThePenaltyRowsAndLeavesTheCoverSheetToTheSupplementaryScreen)
{
    const int first = addPayment(QStringLiteral("01"), QStringLiteral("2024-01-15"),
                                 QStringLiteral("2024-01-31"));
    sql(QStringLiteral("INSERT INTO GECIKME_CEZASI (DOSYA_ID, HAKEDIS_ID, CEZALI_GUN_SAYISI) "
                       "VALUES (:f, :h, 4)"),
        {{QStringLiteral(":f"), file}, {QStringLiteral(":h"), first}});
    sql(QStringLiteral("DELETE FROM HAKEDIS_KESINTI WHERE HAKEDIS_ID = :h AND SIRA_NO = 6"),
        {{QStringLiteral(":h"), first}});
    sql(QStringLiteral("INSERT INTO HAKEDIS_KESINTI (HAKEDIS_ID, SIRA_NO, ACIKLAMA, TUTAR) "
                       "VALUES (:h, 6, 'Gecikme Cezası', 150)"),
        {{QStringLiteral(":h"), first}});
    const PaymentDraft draft = EditPaymentDraft(fileValues(), first);
    // The values go back unchanged. The period ends in January, long before the work does, so
    // there is no delay and the penalty row has to go.
    save(draft, draft.values);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM GECIKME_CEZASI WHERE HAKEDIS_ID = :h"),
                     {{QStringLiteral(":h"), first}})
                  .toInt(),
              0);
    // The save leaves the cover sheet's line at 150. Clearing it belongs to the supplementary
    // screen, which the dialog calls after the save.
    EXPECT_EQ(rowsOf(QStringLiteral(
                         "SELECT TUTAR FROM HAKEDIS_KESINTI WHERE HAKEDIS_ID = :h AND SIRA_NO = 6"),
                     {{QStringLiteral(":h"), first}}),
              QStringList{QStringLiteral("150")});
}

TEST_F(PaymentRecordTest, SaveFailingAtItsAuditRowLeavesNothing)
{
    const int first = addPayment(QStringLiteral("01"), QStringLiteral("2024-01-15"),
                                 QStringLiteral("2024-01-31"));
    addPerson(first, QStringLiteral("Ayşe Işık"));
    ddl(QStringLiteral("CREATE FUNCTION TEST_LOG_RED() RETURNS trigger LANGUAGE plpgsql AS "
                       "$$ BEGIN RAISE EXCEPTION 'günlük yazılamadı'; END $$"));
    // Makes any insert into the log raise an error, so the save fails at that step inside its
    // transaction.
    ddl(QStringLiteral("CREATE TRIGGER TEST_LOG_RED BEFORE INSERT ON LOGTAKIP FOR EACH ROW "
                       "EXECUTE FUNCTION TEST_LOG_RED()"));
    const PaymentDraft draft = newDraft();
    try {
        save(draft, draft.values);
        ADD_FAILURE() << "the save went through";
    } catch (const AppError &e) {
        // The database's own text has to reach the user through AppError.
        EXPECT_TRUE(e.message().contains(QStringLiteral("günlük yazılamadı")))
            << e.message().toStdString();
    }
    // The trigger goes first, because PostgreSQL does not drop a function that a trigger still
    // uses.
    ddl(QStringLiteral("DROP TRIGGER TEST_LOG_RED ON LOGTAKIP"));
    ddl(QStringLiteral("DROP FUNCTION TEST_LOG_RED()"));
    // Neither the new payment nor the timesheet row copied for it may remain: one payment and one
    // person, as seeded.
    EXPECT_EQ(paymentCount(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM PUANTAJ_1")).toInt(), 1);
}

TEST_F(PaymentRecordTest, TimesheetsContinueFromTheLastNormalPaymentElseTheBonusOneNeverItself)
{
    const int bonus = addPayment(QStringLiteral("01"), QStringLiteral("2024-01-15"),
                                 QStringLiteral("2024-01-31"), 1);
    // The only payment is the one being asked about, so there is no source and the answer is 0.
    EXPECT_EQ(TimesheetSourcePayment(file, bonus, QDate(2024, 1, 31)), 0);
    const int normal = addPayment(QStringLiteral("02"), QStringLiteral("2024-01-15"),
                                  QStringLiteral("2024-01-31"));
    // No other normal payment exists yet, so the bonus one serves as the source.
    EXPECT_EQ(TimesheetSourcePayment(file, normal, QDate(2024, 1, 31)), bonus);
    const int next = addPayment(QStringLiteral("03"), QStringLiteral("2024-02-01"),
                                QStringLiteral("2024-02-29"));
    // The bonus and the normal payment end on the same day; the normal one is preferred.
    EXPECT_EQ(TimesheetSourcePayment(file, next, QDate(2024, 2, 29)), normal);
}

// Two workstations open one payment; the first saves. The second's save,
// from its older read, stores nothing and logs nothing; a payment deleted
// meanwhile gets its own message.
TEST_F(PaymentRecordTest, EditOfAPaymentAnotherUserSavedOrDeletedSavesAndLogsNothing)
{
    // Both passes run in the same database, so the second uses number 02 and February to keep
    // clear of the payment left by the first.
    for (const bool deleted : {false, true}) {
        SCOPED_TRACE(deleted ? "deleted" : "saved");
        sql(QStringLiteral("DELETE FROM LOGTAKIP"));
        const int id =
            addPayment(deleted ? QStringLiteral("02") : QStringLiteral("01"),
                       deleted ? QStringLiteral("2024-02-01") : QStringLiteral("2024-01-15"),
                       deleted ? QStringLiteral("2024-02-29") : QStringLiteral("2024-01-31"));
        // Both drafts are read before anything changes, so they hold the same row version, as two
        // open dialogs would.
        const PaymentDraft mine = EditPaymentDraft(fileValues(), id);
        const PaymentDraft theirs = EditPaymentDraft(fileValues(), id);
        if (deleted) {
            sql(QStringLiteral("DELETE FROM DOSYA_HAKEDIS WHERE HAKEDIS_ID = :h"),
                {{QStringLiteral(":h"), id}});
        } else {
            PaymentValues first = theirs.values;
            first.aciklama = QStringLiteral("İlk kaydeden");
            save(theirs, first);
            // Removes the log row of the first user's successful save, so that the count below
            // concerns the refused one alone.
            sql(QStringLiteral("DELETE FROM LOGTAKIP"));
        }
        PaymentValues second = mine.values;
        second.aciklama = QStringLiteral("İkinci");
        try {
            save(mine, second);
            ADD_FAILURE() << "the save went through";
        } catch (const RowChangedError &e) {
            // One exception type covers both cases; the text tells the user whether the row was
            // changed or is gone.
            EXPECT_EQ(e.message(), deleted ? kRowDeletedText : kRowChangedText);
        }
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM LOGTAKIP")).toInt(), 0);
        // A deleted payment is not created again, and a changed one keeps the first user's
        // description.
        EXPECT_EQ(rowsOf(QStringLiteral("SELECT ACIKLAMA FROM DOSYA_HAKEDIS WHERE HAKEDIS_ID = :h"),
                         {{QStringLiteral(":h"), id}}),
                  deleted ? QStringList() : QStringList{QStringLiteral("İlk kaydeden")});
    }
}

} // namespace
