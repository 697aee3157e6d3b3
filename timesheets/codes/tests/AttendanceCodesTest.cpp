/*
 * Tests the rules for attendance codes below the screens: the built-in table, the checks, saving,
 * locked flags, deleting, the colour values and the upgrade script that brings in the built-in
 * codes. A test usually builds or reads an AttendanceCode, hands it to save or remove, and then
 * reads the table with SQL, so the result does not rest on the functions under test. Saving also
 * changes the object passed in, giving it its id and version, which later calls on the same object
 * depend on. Built-in rows are found by JEVID, since their code texts can be renamed.
 */
#include "AttendanceCodes.h"
#include "AppError.h"
#include "AttendanceColours.h"
#include "DatabaseTest.h"
#include "Session.h"
#include "SqlScript.h"
#include "UpgradeSteps.h"

#include <gmock/gmock.h>

// Readable texts in failure messages.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

using testing::ElementsAre;

// Fixture with short ways to find rows and to make a valid code. Each test changes the one part it
// is about.
class AttendanceCodesTest : public DatabaseTest
{
protected:
    // Gives 0 when no row has the code, because an empty result converts to 0. One test uses that
    // to show that a code is gone.
    static int idOf(const QString &kod)
    {
        return scalar(QStringLiteral("SELECT MESAI_ID FROM MESAI_TUR WHERE KOD = :k"),
                      {{QStringLiteral(":k"), kod}})
            .toInt();
    }
    static int idOfBuiltIn(int jevid)
    {
        return scalar(QStringLiteral("SELECT MESAI_ID FROM MESAI_TUR WHERE JEVID = :j"),
                      {{QStringLiteral(":j"), jevid}})
            .toInt();
    }
    // A complete code that passes the checks but is not yet stored. Group 7 is one of the ten
    // groups, and its name is filled in along with its id.
    static AttendanceCode userCode(const QString &kod)
    {
        AttendanceCode code = AttendanceCodes::newCode();
        code.grupId = 7;
        code.grupAciklama = QStringLiteral("Diğer Nedenler");
        code.kod = kod;
        code.aciklama = QStringLiteral("Eğitim");
        return code;
    }
    // A staff sheet row holding the text in its third day.
    static void typeIntoSheet(const QString &cell)
    {
        sql(QStringLiteral("INSERT INTO PUANTAJ_1 (AD_SOYAD, G_3) VALUES ('Ayşe Kaya', :c)"),
            {{QStringLiteral(":c"), cell}});
    }
};

TEST_F(AttendanceCodesTest, TheTenGroupsCarryTheirBuiltInNumberAsId)
{
    // Ids and built-in numbers must agree, as the codes refer to groups by id: MESAI_GRUP_ID 7 is
    // the group with JEVID 7.
    EXPECT_THAT(rowsOf(QStringLiteral("SELECT ID, JEVID, ACIKLAMA, SILINEMEZ FROM MESAI_GRUP "
                                      "ORDER BY ID")),
                ElementsAre("1|1|Hastalık|1", "2|2|Askerlik|1", "3|3|Devamsızlık|1",
                            "4|4|Yıllık İzin|1", "5|5|Doğum İzni|1", "6|6|Ölüm İzni|1",
                            "7|7|Diğer Nedenler|1", "8|8|Ücretli İzinler|1",
                            "9|9|Ücretsiz İzinler|1", "10|10|Çalışma Günü|1"));
    const QList<AttendanceGroup> groups = AttendanceCodes::groups();
    ASSERT_EQ(groups.size(), 10);
    EXPECT_EQ(groups.last().jevid, 10);
    EXPECT_EQ(groups.last().aciklama, QStringLiteral("Çalışma Günü"));
}

// The fixed part of the built-in table: code, group and the price-difference
// flag of every row; descriptions and the other flags from row 12 on.
TEST_F(AttendanceCodesTest, BuiltInCodesAreThoseOfTheTable)
{
    // The rows are joined into one text of number:code:group:flag, so the result is a list with a
    // single entry. "4:YI:4:1" is code YI in group 4 with the price-difference flag set.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT string_agg(JEVID || ':' || KOD || ':' || "
                                    "MESAI_GRUP_ID || ':' || FFKESINTI_ETKI_SEKLI, ' ' "
                                    "ORDER BY JEVID) FROM MESAI_TUR WHERE JEVID <= 11")),
              QStringList{"1:x:10:0 2:T:8:0 3:YM:7:0 4:YI:4:1 5:II:8:1 6:G:3:1 7:R:1:1 "
                          "8:RU:1:1 9:-:3:1 10:--:3:1 11:TY:7:0"});
    EXPECT_THAT(
        rowsOf(QStringLiteral("SELECT JEVID, KOD, ACIKLAMA, MESAI_GRUP_ID, ETKI_SEKLI, "
                              "YEMEK_ETKI_SEKLI, YOL_ETKI_SEKLI, FFKESINTI_ETKI_SEKLI FROM "
                              "MESAI_TUR WHERE JEVID >= 12 ORDER BY JEVID")),
        ElementsAre(
            "12|YL|Yol İzni|9|0|1|1|1", "13|DIa|Doğum İzni(16 Haftaya Kadar)|5|0|1|1|1",
            "14|DIb|Doğum İzni(Ücretsiz - 2 Yıl)|5|0|1|1|1",
            "15|DIc|Doğum İzni Yarım Gün Mesaisi|5|1|0|0|0", "16|.|Görev Değişimi|7|0|1|1|1",
            "17|AS|Askerlik|2|0|1|1|1", "18|OI|Ölüm İzni|6|1|0|0|0",
            "19|DId|Doğum İzni, Kısmi Süreli Çalışma|5|1|0|0|1",
            "20|xa|Çalışılan Gün / 2.Vardiya|10|1|0|0|0",
            "21|xb|Çalışılan Gün / 3.Vardiya|10|1|0|0|0", "22|RT|Resmi Tatil|8|1|0|0|0",
            "23|Rx|Resmi Tatil Çalışması|10|1|0|0|0", "24|Hx|Hafta Tatili Çalışması|10|1|0|0|0",
            "25|TYI|Yıllık İzin (Toplu İş Sözleşmesinden Gelen)|4|1|1|1|0",
            "26|TDI|Doğum İzni (Toplu İş Sözleşmesinden Gelen)|5|1|1|1|0",
            "27|TEI|Evlilik İzni (Toplu İş Sözleşmesinden Gelen)|9|1|1|1|0",
            "28|TOE|Eş Ve Çocuk Ölüm İzni (Toplu İş Sözleşmesinden)|6|1|1|1|0",
            "29|TOA|Ana, Baba, Kardeş Ölüm İzni (TİS den Gelen)|6|1|1|1|0",
            "30|TOK|Kayınpeder, Kayınvalide Ölüm İzni (TİS den Gelen)|6|1|1|1|0",
            "31|TTI|Tabi Afet İzni (TİS den Gelen)|9|1|1|1|0",
            "32|TRU|Raporlu (Toplu İş Sözleşmesinden Gelen)|1|1|1|1|0",
            "33|TRY|Yatarak Tedavi (TİS den Gelen 1/2)|1|0|1|1|1",
            "34|TRA|Ayakta Tedavi (TİS den Gelen 1/3)|1|0|1|1|1",
            "35|Rxa|Resmi Tatil Gece Çalışması / 2.Vardiya|10|1|0|0|0",
            "36|Rxb|Resmi Tatil Gece Çalışması / 3.Vardiya|10|1|0|0|0",
            "37|Hxa|Hafta Tatili Gece Çalışması / 2.Vardiya|10|1|0|0|0",
            "38|Hxb|Hafta Tatili Gece Çalışması / 3.Vardiya|10|1|0|0|0",
            "39|TYM|Tatil Çalışması Yarım Gün|7|1|0|0|0", "40|Tx|Tatil Çalışması|10|1|0|0|0",
            "41|Txa|Tatil Çalışması-Gece/2.Vardiya|10|1|0|0|0",
            "42|Txb|Tatil Çalışması-Gece/3.Vardiya|10|1|0|0|0"));
    // Counts the rows that differ from the expected owner, delete lock or empty colour. IS
    // DISTINCT FROM also catches a null, which a plain <> would let through.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM MESAI_TUR WHERE JEVID IS NOT NULL "
                                    "AND (SAHIBI IS DISTINCT FROM 0 OR SILINMEZ IS DISTINCT FROM 1 "
                                    "OR COLORID IS NOT NULL)"))
                  .toInt(),
              0);
}

TEST_F(AttendanceCodesTest, ChecksRefuseInOrderAndTheMathCharacters)
{
    // One input and the refusal it must give; a case without a field is one that must pass.
    struct Case
    {
        const char *what;
        QVariant grup;
        const char *kod;
        const char *aciklama;
        std::optional<AttendanceCodes::Field> field;
        QString text;
    };
    // The first case lacks all three parts and must name the group, which fixes the order of the
    // checks. Blanks alone count as missing for the code and the description.
    const Case cases[] = {
        {"nothing", {}, "", "", AttendanceCodes::Field::Group, AttendanceCodes::GroupMissingText},
        {"blank code", 7, "  ", "", AttendanceCodes::Field::Code, AttendanceCodes::CodeMissingText},
        {"blank description", 7, "E", " ", AttendanceCodes::Field::Description,
         AttendanceCodes::DescriptionMissingText},
        {"plus", 7, "E+", "Eğitim", AttendanceCodes::Field::Code,
         AttendanceCodes::MathCharacterText},
        {"slash", 7, "E/1", "Eğitim", AttendanceCodes::Field::Code,
         AttendanceCodes::MathCharacterText},
        {"complete", 7, "E", "Eğitim", std::nullopt, {}},
    };
    for (const Case &c : cases) {
        AttendanceCode code = userCode(QString::fromUtf8(c.kod));
        code.grupId = c.grup;
        // The group's name is emptied along with its id, so the missing group case holds neither.
        code.grupAciklama = c.grup.isNull() ? QString() : QStringLiteral("Diğer Nedenler");
        code.aciklama = QString::fromUtf8(c.aciklama);
        const auto refusal = AttendanceCodes::check(code);
        // Stops at a mismatch, so the case's field is read below only when it has a value.
        ASSERT_EQ(refusal.has_value(), c.field.has_value()) << c.what;
        if (refusal) {
            EXPECT_EQ(refusal->field, *c.field) << c.what;
            EXPECT_EQ(refusal->text, c.text) << c.what;
            // save runs the same checks itself, so a caller that skips check() still cannot store
            // such a code.
            EXPECT_THROW(AttendanceCodes::save(code), AppError) << c.what;
        }
    }
    for (const char *ch : {"+", "-", "/", "*"})
        EXPECT_TRUE(AttendanceCodes::hasMathCharacter(QString::fromLatin1(ch))) << ch;
    // A dot is allowed; the built-in code 16 is a single dot.
    EXPECT_FALSE(AttendanceCodes::hasMathCharacter(QStringLiteral("x.")));
}

TEST_F(AttendanceCodesTest, ANewCodeIsStoredAsTypedWithoutBuiltInNumberOrOwner)
{
    // The leading space is there on purpose: the code is stored as typed, not trimmed.
    AttendanceCode code = userCode(QStringLiteral(" Eğ"));
    code.colorId = 55769;
    const int id = AttendanceCodes::save(code);
    // save returns the new id and also writes it, with the row's version, into the object passed
    // in.
    EXPECT_EQ(code.mesaiId.toInt(), id);
    EXPECT_FALSE(code.version.isEmpty());
    // Nulls are written as "-": neither an owner nor a built-in number is set, while the delete
    // lock is stored as 0.
    EXPECT_THAT(rowsOf(QStringLiteral("SELECT KOD, MESAI_GRUP_ID, ETKI_SEKLI, SILINMEZ, SAHIBI, "
                                      "JEVID, COLORID FROM MESAI_TUR WHERE MESAI_ID = :i"),
                       {{QStringLiteral(":i"), id}}),
                ElementsAre(" Eğ|7|0|0|-|-|55769"));
    const AttendanceCode read = AttendanceCodes::read(id);
    EXPECT_EQ(read.grupAciklama, QStringLiteral("Diğer Nedenler"));
    // The version kept in the object is the one a fresh read gives, so the object can be saved
    // again without reading the row first.
    EXPECT_EQ(read.version, code.version);
}

TEST_F(AttendanceCodesTest, ASecondCodeOfTheSameLettersIsRefusedByTheServer)
{
    // The built-in "x" is already stored. The capital letter is tried as well, because the unique
    // index does not tell the two apart.
    for (const char *kod : {"x", "X"}) {
        AttendanceCode code = userCode(QString::fromLatin1(kod));
        try {
            AttendanceCodes::save(code);
            ADD_FAILURE() << kod << " was stored";
        } catch (const AppError &e) {
            EXPECT_THAT(e.message().toStdString(), testing::HasSubstr("ix_mesai_tur")) << kod;
        }
        // A failed save must leave the object as a new one; with an id set, the next try would
        // change a row instead of adding one.
        EXPECT_TRUE(code.isNew());
    }
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT count(*) FROM MESAI_TUR WHERE upper(KOD) = 'X'")).toInt(), 1);
}

TEST_F(AttendanceCodesTest, RenamingAndDeletingReloadTheBuiltInCodeTexts)
{
    AttendanceCode worked = AttendanceCodes::read(idOfBuiltIn(1));
    worked.kod = QStringLiteral("X1");
    AttendanceCodes::save(worked);
    // Entry n - 1 holds the text of built-in code n, so the rename of JEVID 1 shows in entry 0.
    EXPECT_EQ(gMesaiKodlari[0], QStringLiteral("X1"));

    // A false text is planted, so the entry can only be "T" again if the texts were read anew
    // while the user code was saved and deleted.
    gMesaiKodlari[1] = QStringLiteral("eski");
    AttendanceCode mine = userCode(QStringLiteral("Q1"));
    AttendanceCodes::save(mine);
    AttendanceCodes::remove(mine);
    EXPECT_EQ(gMesaiKodlari[1], QStringLiteral("T"));
    EXPECT_EQ(idOf(QStringLiteral("Q1")), 0);

    // Puts the original text back through save, which brings the table and the array into line
    // again.
    worked = AttendanceCodes::read(idOfBuiltIn(1));
    worked.kod = QStringLiteral("x");
    AttendanceCodes::save(worked);
    EXPECT_EQ(gMesaiKodlari[0], QStringLiteral("x"));
}

TEST_F(AttendanceCodesTest, TheLockedFlagsOfBuiltInRowsKeepTheirValues)
{
    struct Case
    {
        int jevid;
        const char *stored; // ETKI, YEMEK, YOL, FF after all four were turned over
    };
    // Row 35 starts as 1|0|0|0. With all four flags turned over, meal and road become 1 while
    // worked day and price difference keep their values, which gives 1|1|1|0. Row 20 starts the
    // same but has no locks, so it ends as 0|1|1|1. Rows 9 and 10 keep all four.
    const Case cases[] = {
        {9, "0|1|1|1"}, {10, "0|1|1|1"}, {35, "1|1|1|0"}, {38, "1|1|1|0"}, {20, "0|1|1|1"}};
    for (const Case &c : cases) {
        AttendanceCode code = AttendanceCodes::read(idOfBuiltIn(c.jevid));
        code.calisilanGun = !code.calisilanGun;
        code.yemekDusulur = !code.yemekDusulur;
        code.yolDusulur = !code.yolDusulur;
        code.ffKesinti = !code.ffKesinti;
        // A change outside the locked flags, so the save has something to store for 9 and 10 too.
        code.colorId = 5475327;
        // Locked flags are dropped without an error and the save still goes through. It does so
        // for 9 and 10 as well, whose codes "-" and "--" consist of a character that is refused in
        // a user's code.
        AttendanceCodes::save(code);
        EXPECT_THAT(rowsOf(QStringLiteral("SELECT ETKI_SEKLI, YEMEK_ETKI_SEKLI, YOL_ETKI_SEKLI, "
                                          "FFKESINTI_ETKI_SEKLI FROM MESAI_TUR WHERE JEVID = :j"),
                           {{QStringLiteral(":j"), c.jevid}}),
                    ElementsAre(c.stored))
            << c.jevid;
    }
    EXPECT_TRUE(AttendanceCodes::effectsLocked(10));
    // A user code has no built-in number, so a null must count as unlocked.
    EXPECT_FALSE(AttendanceCodes::effectsLocked(QVariant()));
    EXPECT_TRUE(AttendanceCodes::workedDayLocked(36));
    EXPECT_FALSE(AttendanceCodes::workedDayLocked(39));
}

TEST_F(AttendanceCodesTest, AChangeSavedMeanwhileElsewhereIsNotOverwritten)
{
    AttendanceCode mine = userCode(QStringLiteral("Q2"));
    AttendanceCodes::save(mine);
    AttendanceCode first = AttendanceCodes::read(mine.mesaiId.toInt());
    // Two copies with the same version, as two users would hold them after opening the same code.
    AttendanceCode second = first;
    first.aciklama = QStringLiteral("Kurs");
    AttendanceCodes::save(first);
    second.aciklama = QStringLiteral("Seminer");
    try {
        // The first save gave the row a new version, so this copy's version no longer matches and
        // its text must not replace "Kurs".
        AttendanceCodes::save(second);
        ADD_FAILURE() << "the older copy was saved";
    } catch (const AppError &e) {
        EXPECT_EQ(e.message(), AttendanceCodes::ChangedMeanwhileText);
    }
    EXPECT_EQ(AttendanceCodes::read(mine.mesaiId.toInt()).aciklama, QStringLiteral("Kurs"));
    AttendanceCodes::remove(first);
    // The row is gone, so the save must fail; it may neither pass silently nor add the code again.
    EXPECT_THROW(AttendanceCodes::save(first), AppError);
}

TEST_F(AttendanceCodesTest, DeletingRefusesBuiltInRowsAndCodesInUse)
{
    AttendanceCode builtIn = AttendanceCodes::read(idOfBuiltIn(12));
    // Changed in the object only. The refusal must still come, since it follows from the built-in
    // number.
    builtIn.silinmez = 0;
    EXPECT_EQ(AttendanceCodes::deleteRefusal(builtIn), AttendanceCodes::BuiltInDeleteText);
    // Now the stored flag is cleared too, and remove must refuse all the same.
    sql(QStringLiteral("UPDATE MESAI_TUR SET SILINMEZ = 0 WHERE JEVID = 12"));
    EXPECT_THROW(AttendanceCodes::remove(AttendanceCodes::read(idOfBuiltIn(12))), AppError);

    // Typed into a cell with overtime, in other letters.
    AttendanceCode typed = userCode(QStringLiteral("Qa"));
    AttendanceCodes::save(typed);
    // The search has to find Qa in "QA+2": it ignores the case of the letters and looks at the
    // code apart from the overtime after it.
    typeIntoSheet(QStringLiteral("QA+2"));
    // Renamed after it was typed: the sheet's attendance rows still refer to it.
    AttendanceCode renamed = userCode(QStringLiteral("Q4"));
    AttendanceCodes::save(renamed);
    // Day 4 of the sheet row just added refers to the code by its id. The text Q4 stands in no
    // cell, so a search of the cell texts alone would miss this use.
    sql(QStringLiteral("INSERT INTO PUANTAJ_1_MESAI (PUANTAJ_ID, G_NO, G_MESAI) "
                       "SELECT max(ID), 4, :m FROM PUANTAJ_1"),
        {{QStringLiteral(":m"), renamed.mesaiId}});
    AttendanceCode unused = userCode(QStringLiteral("Q5"));
    AttendanceCodes::save(unused);

    EXPECT_EQ(AttendanceCodes::deleteRefusal(typed), AttendanceCodes::InUseDeleteText);
    EXPECT_EQ(AttendanceCodes::deleteRefusal(renamed), AttendanceCodes::InUseDeleteText);
    // An empty text means that the code may be deleted.
    EXPECT_EQ(AttendanceCodes::deleteRefusal(unused), QString());
    try {
        // remove applies the refusal itself, so callers that did not ask deleteRefusal first are
        // stopped as well.
        AttendanceCodes::remove(typed);
        ADD_FAILURE() << "a code in use was deleted";
    } catch (const AppError &e) {
        EXPECT_EQ(e.message(), AttendanceCodes::InUseDeleteText);
    }
    AttendanceCodes::remove(unused);
    EXPECT_THAT(
        rowsOf(QStringLiteral("SELECT KOD FROM MESAI_TUR WHERE KOD LIKE 'Q%' ORDER BY KOD")),
        ElementsAre("Q4", "Qa"));
}

// Windows colour values hold blue, green and red from the high byte to the low one. 5475327 is
// 538BFF in hexadecimal, so red is FF, green 8B and blue 53. Reading it as RGB would swap red and
// blue.
TEST(AttendanceColoursTest, WindowsValuesKeepRedInTheLowByte)
{
    EXPECT_EQ(AttendanceColours().size(), 20);
    EXPECT_EQ(ColourOfWindowsValue(5475327), QColor(0xFF, 0x8B, 0x53));  // "Turuncu"
    EXPECT_EQ(ColourOfWindowsValue(16765817), QColor(0x79, 0xD3, 0xFF)); // "Mavi"
    // A code without a colour gives an invalid QColor, which is different from black, the value 0.
    EXPECT_FALSE(ColourOfWindowsValue(QVariant()).isValid());
    EXPECT_EQ(AttendanceColourName(55769), QStringLiteral("Yağ Yeşili"));
    // A value outside the table has no name; the result is empty.
    EXPECT_EQ(AttendanceColourName(1), QString());
}

// A database that had codes of its own before the built-in ones came.
class AttendanceCodeStepTest : public DatabaseTest
{
protected:
    // Runs the shipped upgrade script with its includes expanded, in one transaction. A failed
    // ASSERT returns from this helper only, and the test itself goes on.
    static void runStep()
    {
        const QString name = QStringLiteral("DBUP2026_07");
        QSqlDatabase db = QSqlDatabase::database();
        ASSERT_TRUE(db.transaction());
        SqlScript::run(UpgradeSteps::expandIncludes(name, UpgradeSteps::shippedScript(name)), db);
        ASSERT_TRUE(db.commit());
    }
};

TEST_F(AttendanceCodeStepTest, UserCodesRtRxAndDIdMakeWayForTheBuiltInOnes)
{
    // Recreates an older database: the built-in rows 19, 22 and 23 are missing, and user codes
    // hold their texts, two of them in other letters.
    sql(QStringLiteral("DELETE FROM MESAI_TUR WHERE JEVID IN (19, 22, 23)"));
    sql(QStringLiteral("UPDATE MESAI_TUR SET FFKESINTI_ETKI_SEKLI = 0 WHERE ACIKLAMA = 'Gelmedi'"));
    sql(QStringLiteral("INSERT INTO MESAI_TUR (KOD, ACIKLAMA, ETKI_SEKLI) VALUES "
                       "('rt', 'Bayram', 1), ('RX', 'Bayramda Çalışma', 1), "
                       "('DId', 'Kısmi Çalışma', 1)"));
    runStep();
    // The second run must change nothing more, so the results below also show that the script can
    // be repeated.
    runStep();
    // For 22 and 23 the built-in rows carry the user's spelling, "rt" and "RX"; 22 has the
    // built-in description, while 23 keeps the user's. The user's DId stays a code of its own, and
    // the built-in row 19 takes the free text DIk instead.
    EXPECT_THAT(rowsOf(QStringLiteral("SELECT JEVID, KOD, ACIKLAMA, MESAI_GRUP_ID, SAHIBI, "
                                      "SILINMEZ, FFKESINTI_ETKI_SEKLI FROM MESAI_TUR "
                                      "WHERE JEVID IN (19, 22, 23) OR KOD = 'DId' "
                                      "ORDER BY JEVID NULLS LAST")),
                ElementsAre("19|DIk|Doğum İzni, Kısmi Süreli Çalışma|5|0|1|0",
                            "22|rt|Resmi Tatil|8|0|1|0", "23|RX|Bayramda Çalışma|10|0|1|0",
                            "-|DId|Kısmi Çalışma|-|-|-|0"));
    // The price-difference flag that was set to 0 above is 1 again after the step.
    EXPECT_THAT(
        rowsOf(QStringLiteral("SELECT YEMEK_ETKI_SEKLI, YOL_ETKI_SEKLI, "
                              "FFKESINTI_ETKI_SEKLI FROM MESAI_TUR WHERE ACIKLAMA = 'Gelmedi'")),
        ElementsAre("1|1|1"));
    // Two runs still leave ten groups, so none was added twice.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM MESAI_GRUP")).toInt(), 10);
}

} // namespace
