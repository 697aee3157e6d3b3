/*
 * Checks saving, reloading and deleting persons against the database, along with the rules and
 * defaults behind the entry fields. A test starts from a valid unsaved person, changes what it is
 * about, calls SavePerson and reads the stored columns back with SQL. A failed check comes back as
 * a returned failure, whereas a row changed by someone else raises RowChangedError. A successful
 * save puts the new id into the values, and later steps use that id. Tests that expect boxes
 * create ScriptedDialogs first, because the boxes open inside the tested call.
 */
#include "PersonRecord.h"
#include "AppError.h"
#include "DatabaseTest.h"
#include "PersonDelete.h"
#include "PersonSatellites.h"
#include "RowVersion.h"
#include "ScriptedDialogs.h"

#include <QDate>

// GoogleTest finds this by argument-dependent lookup, so it has to stand in the global namespace
// beside QString and not in the unnamed one below. Without it a failed comparison would not show
// the text readably.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

class PersonRecordTest : public DatabaseTest
{
protected:
    // The starter stays set after the test that installed it. The pension test's lambda refers to
    // a local list, so a save in a later test would call into a dead object if it were not cleared
    // here.
    void TearDown() override { SetPersonPensionStarter({}); }

    // Fills in everything the save checks ask for, so a test that spoils one field meets the check
    // for that field. Nothing is stored yet and the id is 0.
    static PersonValues person(const char *tc, const char *adi = "Ali", const char *soyadi = "Can")
    {
        PersonValues p = NewPersonDefaults();
        p.set(QStringLiteral("TCKIMLIKNO"), QString::fromLatin1(tc));
        p.set(QStringLiteral("ADI"), QString::fromUtf8(adi));
        p.set(QStringLiteral("SOYADI"), QString::fromUtf8(soyadi));
        p.set(QStringLiteral("DOGUMTARIHI"), QDate(1980, 5, 1));
        return p;
    }

    // Works on its own copy, so the caller's values do not receive the id; use the returned one.
    // The failure message is read only when the expectation fails, since only then is there a
    // failure to read.
    static int saved(PersonValues p)
    {
        const auto failure = SavePerson(p);
        EXPECT_FALSE(failure) << failure->message.toStdString();
        return p.id;
    }

    // A staff timesheet row of a payment naming the person (or nobody).
    static void inTimesheet(const QVariant &personId)
    {
        // Static, so that the file number differs between calls across the whole run: P/1, P/2 and
        // so on.
        static int files = 0;
        const QVariant file = scalar(
            QStringLiteral("INSERT INTO DOSYA (USER_ID, BIRIM_ID, DOSYA_NO, ISIN_ADI, TEMIN_TURU, "
                           "ARSIV) VALUES (1, 1, :no, 'Temizlik', 3, 0) RETURNING DOSYA_ID"),
            {{QStringLiteral(":no"), QStringLiteral("P/%1").arg(++files)}});
        // File, payment and timesheet row are inserted in this order because each needs the id the
        // previous insert returned.
        const QVariant payment = scalar(
            QStringLiteral("INSERT INTO DOSYA_HAKEDIS (DOSYA_ID, HAKEDIS_NO, BAS_TARIHI, "
                           "BIT_TARIHI, KILITLI) VALUES (:f, '1', '2024-02-01', '2024-02-28', 0) "
                           "RETURNING HAKEDIS_ID"),
            {{QStringLiteral(":f"), file}});
        // An invalid QVariant as personId stores a null here, a timesheet row that belongs to
        // nobody.
        sql(QStringLiteral("INSERT INTO PUANTAJ_1 (BORDRO_KISI_ID, HAKEDIS_ID) VALUES (:k, :h)"),
            {{QStringLiteral(":k"), personId}, {QStringLiteral(":h"), payment}});
    }

    static QString stored(int id, const char *columns)
    {
        return rowsOf(QStringLiteral("SELECT %1 FROM BORDRO_KISI_BILGILERI WHERE ID = :id")
                          .arg(QString::fromLatin1(columns)),
                      {{QStringLiteral(":id"), id}})
            .value(0);
    }
};

// The checks in their order: each case fails on its own step, with its
// message, the field that gets the focus and the page to show.
TEST_F(PersonRecordTest, SaveChecksRefuseInTheirOrderAndWriteNothing)
{
    // Owner of the number that the "stored number" case tries to use again; he has to be stored
    // before the loop and before the count.
    saved(person("11111111111"));
    struct Case
    {
        const char *name;
        std::function<void(PersonValues &)> change;
        QString message, column, page;
    };
    // Each case spoils a fresh valid person. A birth date of 31.12.1922 gets the same message as a
    // missing one. Only the alimony case names a page, and its focus goes to the missing start
    // date, not to the amount that was typed.
    const QList<Case> cases = {
        {"no number",
         [](PersonValues &p) { p.set(QStringLiteral("TCKIMLIKNO"), QString()); },
         QStringLiteral("TC Kimlik Numarasını Girmelisiniz..!"),
         QStringLiteral("TCKIMLIKNO"),
         {}},
        {"ten digits",
         [](PersonValues &p) {
             p.set(QStringLiteral("TCKIMLIKNO"), QStringLiteral("1234567890"));
             // The first name is cleared as well, so the case passes only if the number is checked
             // before the name.
             p.set(QStringLiteral("ADI"), QString());
         },
         QStringLiteral("TC kimlik numarası hatalıdır..! Lütfen kontrol ediniz."),
         QStringLiteral("TCKIMLIKNO"),
         {}},
        {"stored number",
         [](PersonValues &p) {
             p.set(QStringLiteral("TCKIMLIKNO"), QStringLiteral("11111111111"));
         },
         QStringLiteral("Bu TC Kimlik Numarası İle Kayıt Mevcuttur..!"),
         QStringLiteral("TCKIMLIKNO"),
         {}},
        {"no first name",
         [](PersonValues &p) { p.set(QStringLiteral("ADI"), QString()); },
         QStringLiteral("Ad Soyadı Girmelisiniz..!"),
         QStringLiteral("ADI"),
         {}},
        {"no birth date",
         [](PersonValues &p) { p.set(QStringLiteral("DOGUMTARIHI"), QVariant()); },
         QStringLiteral("Lütfen Geçerli Bir Doğum Tarihi Giriniz..!"),
         QStringLiteral("DOGUMTARIHI"),
         {}},
        {"born 1922",
         [](PersonValues &p) { p.set(QStringLiteral("DOGUMTARIHI"), QDate(1922, 12, 31)); },
         QStringLiteral("Lütfen Geçerli Bir Doğum Tarihi Giriniz..!"),
         QStringLiteral("DOGUMTARIHI"),
         {}},
        {"alimony without start",
         [](PersonValues &p) { p.set(QStringLiteral("NAFAKA_KESINTI_TUTARI"), 500); },
         QStringLiteral("Nafaka Kesintisi İçin Başlama Tarihini Girmelisiniz..!"),
         QStringLiteral("NAFAKA_BASLANGIC_TARIHI"), QStringLiteral("Kesintiler")},
        {"income-tax base of 2025",
         [](PersonValues &p) {
             p.set(QStringLiteral("DEVGELIRVERGISIMATRAHI_TARIH"), QDate(2025, 1, 1));
             // Both dates are too late here, and the income-tax message is expected, which fixes
             // the order of the two checks.
             p.set(QStringLiteral("DEVASGARIUCRETMATRAHI_TARIH"), QDate(2026, 1, 1));
         },
         QStringLiteral("Devreden Gelir Vergisi (Gelir Vergisi) için 2025 ve sonraki yıllara ait "
                        "değeri buradan giremezsiniz!\rLütfen Gelir Vergisi sekmesini kullanınız!"),
         QStringLiteral("DEVGELIRVERGISIMATRAHI_TARIH"),
         {}},
        {"minimum-wage base of 2025",
         [](PersonValues &p) {
             // The last day of 2024 is still accepted, so the refusal has to come from the
             // minimum-wage date. Together with 1 January 2025 in the case above, this pins the
             // limit from both sides.
             p.set(QStringLiteral("DEVGELIRVERGISIMATRAHI_TARIH"), QDate(2024, 12, 31));
             p.set(QStringLiteral("DEVASGARIUCRETMATRAHI_TARIH"), QDate(2025, 6, 1));
         },
         QStringLiteral("Devreden Gelir Vergisi (Asgari Ücret) için 2025 ve sonraki yıllara ait "
                        "değeri buradan giremezsiniz!\rLütfen Gelir Vergisi sekmesini kullanınız!"),
         QStringLiteral("DEVASGARIUCRETMATRAHI_TARIH"),
         {}},
    };
    const int before = scalar(QStringLiteral("SELECT count(*) FROM BORDRO_KISI_BILGILERI")).toInt();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so that one case's change does not carry over to the next.
        PersonValues p = person("22222222222");
        c.change(p);
        const auto failure = SavePerson(p);
        // An assertion and not an expectation, because the next lines read through the failure and
        // there would be nothing to read.
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->message, c.message);
        EXPECT_EQ(failure->column, c.column);
        EXPECT_EQ(failure->page, c.page);
        // The id is still 0, so the refused values do not look like a stored person.
        EXPECT_EQ(p.id, 0);
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM BORDRO_KISI_BILGILERI")).toInt(), before);
}

// A stored person saved again unchanged is not refused for his own number;
// the full name is rebuilt from the typed names on every save.
TEST_F(PersonRecordTest, SavedPersonSavesAgainAndRebuildsHisFullName)
{
    const int id = saved(person("33333333333", "Ayşe Nur", "Işık"));
    // Apart from the name, these are the values of NewPersonDefaults, read back after the save.
    EXPECT_EQ(stored(id, "ADISOYADI, MEDENIDURUM, ESDURUM, SGKSTATUSU, KISMISURELICALISMAORANI, "
                         "TISHESAPLANSIN, AILE_YARDIMI"),
              QStringLiteral("Ayşe Nur Işık|1|1|0|2/3|1|0"));
    // The loaded values carry the id, by which the check for an existing number must leave out the
    // person's own row.
    PersonValues again = LoadPerson(id);
    EXPECT_EQ(again.text(QStringLiteral("TCKIMLIKNO")), QStringLiteral("33333333333"));
    EXPECT_FALSE(SavePerson(again));
    // The same object goes through a second save, so the first must have left it up to date;
    // otherwise this one would be refused as changed elsewhere.
    again.set(QStringLiteral("SOYADI"), QStringLiteral("Yıldız"));
    again.set(QStringLiteral("DEVGELIRVERGISIMATRAHI"), QStringLiteral("1234.56"));
    again.set(QStringLiteral("DEVGELIRVERGISIMATRAHI_TARIH"), QDate(2024, 12, 31));
    EXPECT_FALSE(SavePerson(again));
    EXPECT_EQ(stored(id, "ADISOYADI, DEVGELIRVERGISIMATRAHI"),
              QStringLiteral("Ayşe Nur Yıldız|1234.56"));
}

// Another workstation saved the person since he was read: the save writes
// nothing and says so.
TEST_F(PersonRecordTest, SaveOfAPersonChangedElsewhereIsRefused)
{
    const int id = saved(person("44444444444"));
    // Both copies are read before either is saved, so the second save works from an outdated row.
    PersonValues mine = LoadPerson(id);
    PersonValues theirs = LoadPerson(id);
    theirs.set(QStringLiteral("GSM"), QStringLiteral("0532 111 22 33"));
    EXPECT_FALSE(SavePerson(theirs));
    mine.set(QStringLiteral("ADRES"), QStringLiteral("Ankara"));
    // The two copies changed different columns, and the save is still refused: what counts is that
    // the row changed, not which field.
    EXPECT_THROW(SavePerson(mine), RowChangedError);
    EXPECT_EQ(stored(id, "GSM, coalesce(ADRES, '-')"), QStringLiteral("0532 111 22 33|-"));
}

// The pension periods start after a save of a person with a birth date; their
// failure is shown in the error box and the person stays saved.
TEST_F(PersonRecordTest, PensionStartFollowsTheSaveAndItsFailureKeepsThePerson)
{
    QList<int> started;
    // Notes the id before throwing, which shows that the person already had his id when the
    // starter ran.
    SetPersonPensionStarter([&started](int id) {
        started << id;
        throw AppError(QStringLiteral("BES dalgası bulunamadı"));
    });
    // Must exist before the save, as the error box opens inside it. saved() also expects no
    // failure, so the starter's error must not turn into a refused save.
    ScriptedDialogs dialogs;
    const int id = saved(person("55555555555"));
    // Comparing the whole list proves that the starter ran exactly once.
    EXPECT_EQ(started, QList<int>{id});
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].header, PensionStartFailedCaption);
    EXPECT_EQ(dialogs.shown()[0].text, PensionStartFailedText);
    EXPECT_EQ(dialogs.shown()[0].secondText, QStringLiteral("BES dalgası bulunamadı"));
    EXPECT_EQ(stored(id, "TCKIMLIKNO"), QStringLiteral("55555555555"));
}

TEST_F(PersonRecordTest, FieldRulesFollowMaritalAndSocialSecurityStatus)
{
    PersonValues p = NewPersonDefaults();
    // Status 0 opens the spouse choice and turns the family allowance on; status 1 closes the
    // choice, puts ESDURUM back to 1 and turns the allowance off.
    ApplyMaritalStatus(p, 0);
    EXPECT_TRUE(SpouseChoiceEnabled(p));
    EXPECT_EQ(p.value(QStringLiteral("AILE_YARDIMI")).toInt(), 1);
    // ESDURUM is 1 by default, so it is moved to 0 first to make the reset visible.
    p.set(QStringLiteral("ESDURUM"), 0);
    ApplyMaritalStatus(p, 1);
    EXPECT_FALSE(SpouseChoiceEnabled(p));
    EXPECT_EQ(p.value(QStringLiteral("ESDURUM")).toInt(), 1);
    EXPECT_EQ(p.value(QStringLiteral("AILE_YARDIMI")).toInt(), 0);

    // Status 1 gives the retired status a starting 0, but applying it again keeps a chosen 1.
    // Status 0 empties the field altogether, leaving an invalid value and not 0.
    ApplySocialSecurityStatus(p, 1);
    EXPECT_TRUE(RetiredStatusChoiceEnabled(p));
    EXPECT_EQ(p.value(QStringLiteral("EMEKLISGKSTATUSU")), QVariant(0));
    p.set(QStringLiteral("EMEKLISGKSTATUSU"), 1);
    ApplySocialSecurityStatus(p, 1);
    EXPECT_EQ(p.value(QStringLiteral("EMEKLISGKSTATUSU")), QVariant(1));
    ApplySocialSecurityStatus(p, 0);
    EXPECT_FALSE(RetiredStatusChoiceEnabled(p));
    EXPECT_FALSE(p.value(QStringLiteral("EMEKLISGKSTATUSU")).isValid());

    struct Key
    {
        const char *column;
        QChar typed;
        bool accepted;
    };
    // Backspace arrives as a typed character and must pass in the letter and digit fields, or
    // nothing could be erased there. The slash is needed for rates such as 2/3, and GSM takes even
    // a letter.
    for (const Key &k :
         {Key{"SOYADI", u'7', false}, Key{"SOYADI", u'ş', true}, Key{"BABAADI", u'\b', true},
          Key{"SIGORTASICILNO", u'a', false}, Key{"SIGORTASICILNO", u'4', true},
          Key{"SIGORTASICILNO", u'\b', true}, Key{"KISMISURELICALISMAORANI", u'/', true},
          Key{"KISMISURELICALISMAORANI", u'x', false}, Key{"GSM", u'x', true}})
        EXPECT_EQ(PersonKeyAccepted(KeyRuleOf(QString::fromLatin1(k.column)), k.typed), k.accepted)
            << k.column << " " << QString(k.typed).toStdString();
}

TEST_F(PersonRecordTest, NewRowsOfAPersonStartWithTheirDefaults)
{
    const int id = saved(person("66666666666"));
    // The New...Row functions return only the starting values; the test inserts none of these
    // rows.
    const QVariantMap child = NewChildRow(id);
    EXPECT_EQ(child.value(QStringLiteral("BORDRO_KISI_ID")).toInt(), id);
    EXPECT_EQ(child.value(QStringLiteral("AGI_HESAPLANSIN")).toInt(), 1);
    EXPECT_EQ(child.value(QStringLiteral("OGRENIMYARDIMI")).toInt(), 0);
    EXPECT_EQ(child.value(QStringLiteral("COCUKYARDIMI")).toInt(), 1);
    EXPECT_EQ(NewDisabilityRow(id, 1).value(QStringLiteral("TIP")).toInt(), 1);
    EXPECT_EQ(NewPrivateInsuranceRow(id).value(QStringLiteral("DEGERLENDIRME_ORANI")).toInt(), 50);
    EXPECT_EQ(ProposedEvaluationRate(4), 100);
    EXPECT_EQ(PrivateInsuranceTypeText(5),
              QStringLiteral("İşveren; Bireysel Emeklilik Katkı Payı"));

    const QDate today(2026, 12, 18);
    EXPECT_EQ(NewPetitionRow(id, today).value(QStringLiteral("SIRA_NO")).toInt(), 1);
    // Stored out of order and with a gap on purpose. The next number is the highest plus one, 4 +
    // 1 = 5; counting the rows would give 3 and following the last one inserted might give 3 as
    // well.
    sql(QStringLiteral("INSERT INTO BORDRO_KISI_YI_DILEKCE (BORDRO_KISI_ID, SIRA_NO) VALUES "
                       "(:k, 4), (:k, 2)"),
        {{QStringLiteral(":k"), id}});
    const QVariantMap petition = NewPetitionRow(id, today);
    EXPECT_EQ(petition.value(QStringLiteral("SIRA_NO")).toInt(), 5);
    EXPECT_EQ(petition.value(QStringLiteral("BAS_TARIH")).toDate(), today);
}

// A person in any timesheet is not deleted; another person goes after Yes,
// with every row of his.
TEST_F(PersonRecordTest, DeleteRefusesAPersonInATimesheetAndAsksForAnother)
{
    const int used = saved(person("77777777777"));
    const int free = saved(person("88888888888"));
    inTimesheet(used);
    // Gives the person to be deleted a row of his own in another table, so the last check can show
    // that it goes with him.
    sql(QStringLiteral("INSERT INTO BORDRO_KISI_COCUK (BORDRO_KISI_ID, ADI) VALUES (:k, 'Ece')"),
        {{QStringLiteral(":k"), free}});
    {
        // The inner blocks end one script before the next begins, so each list of texts covers a
        // single call. No answer is given here because the refusal is a message, not the delete
        // question.
        ScriptedDialogs dialogs;
        EXPECT_FALSE(DeletePersonAsked(used));
        EXPECT_EQ(dialogs.texts(), QStringList{PersonInTimesheetText});
    }
    {
        ScriptedDialogs dialogs;
        dialogs.answer(mrNo);
        EXPECT_FALSE(DeletePersonAsked(free));
        EXPECT_EQ(dialogs.texts(), QStringList{DeletePersonQuestion});
    }
    ScriptedDialogs dialogs;
    dialogs.answer(mrYes);
    EXPECT_TRUE(DeletePersonAsked(free));
    // One of the two remains. As the call for the used person was refused, it is the free one who
    // is gone.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM BORDRO_KISI_BILGILERI WHERE ID IN "
                                    "(:a, :b)"),
                     {{QStringLiteral(":a"), used}, {QStringLiteral(":b"), free}})
                  .toInt(),
              1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM BORDRO_KISI_COCUK WHERE "
                                    "BORDRO_KISI_ID = :k"),
                     {{QStringLiteral(":k"), free}})
                  .toInt(),
              0);
}

TEST_F(PersonRecordTest, DeleteAllUnusedKeepsEveryPersonOfATimesheet)
{
    const int used = saved(person("99999999991"));
    saved(person("99999999992"));
    inTimesheet(used);
    // A timesheet row without a person. In SQL a NOT IN over a list that contains a null is never
    // true, so a delete written that way would remove nobody; this row makes the test notice it.
    inTimesheet(QVariant());
    {
        ScriptedDialogs dialogs;
        dialogs.answer(mrNo);
        EXPECT_EQ(DeleteUnusedPersonsAsked(), 0);
        EXPECT_EQ(dialogs.texts(), QStringList{DeleteUnusedPersonsQuestion});
    }
    ScriptedDialogs dialogs;
    dialogs.answer(mrYes);
    // At least one, because the database may hold other unused persons besides the one stored
    // above.
    EXPECT_GE(DeleteUnusedPersonsAsked(), 1);
    // Persons with a timesheet row are compared with all persons: one unused person left over
    // would make the second count higher. The filtered count must be 1, which shows that the used
    // person survived.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT count(*), count(*) FILTER (WHERE k.ID = :k) FROM "
                                    "BORDRO_KISI_BILGILERI k WHERE EXISTS (SELECT 1 FROM PUANTAJ_1 "
                                    "p WHERE p.BORDRO_KISI_ID = k.ID)"),
                     {{QStringLiteral(":k"), used}}),
              rowsOf(QStringLiteral("SELECT count(*), 1 FROM BORDRO_KISI_BILGILERI")));
}

} // namespace
