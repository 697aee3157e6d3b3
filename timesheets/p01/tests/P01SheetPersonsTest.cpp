/*
 * Drives the timesheet window through its grid cells, date pickers and actions, then checks what
 * reaches the database: identity numbers, personnel records, employments, the leave ledger and
 * union aid links. Rows are prepared with SQL, the sheet is worked inside the openWith callback,
 * and the tables are read back with SQL, so most expected strings show saved data and not screen
 * state. ScriptedDialogs gathers message texts in order and hands out prepared answers, so it must
 * exist before the action that raises a dialog. Dates belong to June 2024, and column G_n holds
 * day n.
 */
#include "P01SheetFixture.h"

#include "DateEdit.h"
#include "ModalDriver.h"
#include "TFrmTisSendikalYardimlar.h"

#include <ostream>

// googletest finds PrintTo by argument-dependent lookup, so these overloads stay in the global
// namespace beside the Qt types. Moved into the unnamed namespace below, they would not be found
// and a failed comparison would no longer show the text in readable form.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
// Entries are set apart by a spaced semicolon, which stays distinct from the | between the columns
// of a row string.
inline void PrintTo(const QStringList &texts, std::ostream *os)
{
    *os << texts.join(QStringLiteral(" ; ")).toStdString();
}

namespace {

// The persons of the sheet as a user brings them in: identity numbers typed
// into the grid, the personnel list, dates typed into the pickers.
class P01SheetPersons : public P01Sheet
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the deletes need its database. They also clear any
        // person or employment already there: the pool test reads the whole employment table
        // without a filter, so one leftover row would break its expected list.
        P01Sheet::SetUp();
        sql(QStringLiteral("DELETE FROM BORDRO_KISI_BILGILERI"));
        sql(QStringLiteral("DELETE FROM BORDRO_KISI_ISE_GIRIS_CIKIS"));
    }
    // Returns the generated ID, which the tests pass on as the person of a sheet row or an
    // employment. The full name goes into ADISOYADI; ADI and SOYADI are not written here.
    int person(const QString &tc, const QString &name)
    {
        return scalar(QStringLiteral("INSERT INTO BORDRO_KISI_BILGILERI (TCKIMLIKNO, ADISOYADI) "
                                     "VALUES (:tc, :n) RETURNING ID"),
                      {{QStringLiteral(":tc"), tc}, {QStringLiteral(":n"), name}})
            .toInt();
    }
    // Records an entry with no exit date and no PUANTAJ_ID, so the employment counts as still open
    // and employments() shows "-" in both places. The file number is looked up from DOSYA by the
    // same :d, so a file must exist before its employment is added.
    void employment(int bordroKisiId, int dosyaId, const QString &entry)
    {
        sql(QStringLiteral("INSERT INTO BORDRO_KISI_ISE_GIRIS_CIKIS (BORDRO_KISI_ID, DOSYA_ID, "
                           "ISEGIRISTARIHI, DOSYA_NO) VALUES (:k, :d, CAST(:g AS date), "
                           "(SELECT DOSYA_NO FROM DOSYA WHERE DOSYA_ID = :d))"),
            {{QStringLiteral(":k"), bordroKisiId},
             {QStringLiteral(":d"), dosyaId},
             {QStringLiteral(":g"), entry}});
    }
    // Gives one string per person: columns parted by |, employments by a semicolon, an empty value
    // as "-". Ordering by ID keeps the order of insertion, so an older employment comes before one
    // the sheet adds. Example: 2024-05-02|-|file|- is open and not tied to a sheet row.
    QString employments(int bordroKisiId)
    {
        return rowsOf(QStringLiteral("SELECT ISEGIRISTARIHI::date, ISTENAYRILMATARIHI::date, "
                                     "DOSYA_ID, PUANTAJ_ID FROM BORDRO_KISI_ISE_GIRIS_CIKIS "
                                     "WHERE BORDRO_KISI_ID = :k ORDER BY ID"),
                      {{QStringLiteral(":k"), bordroKisiId}})
            .join(u';');
    }
    // Digits go in as day, month and year without separators, so 10062024 means 10 June 2024.
    // Events are processed afterwards so that queued work has run before the next statement looks
    // at the sheet or the database.
    static void typeDate(DateEdit *editor, const QString &digits)
    {
        editor->setFocus();
        QTest::keyClicks(editor, digits);
        QApplication::processEvents();
    }
    // Builds one SQL expression for a run of day columns: june(20, 21) gives G_20 || '|' || G_21.
    // The literal | matches the separator stored() puts between columns, so the days read like
    // separate ones. In SQL a single NULL day turns the whole expression NULL, so use it on filled
    // rows.
    static QString june(int from, int to)
    {
        QStringList fields;
        for (int day = from; day <= to; ++day)
            fields << QStringLiteral("G_%1").arg(day);
        return fields.join(QStringLiteral(" || '|' || "));
    }
    // Returns a fresh map with x on days 1 to 30. Inserting an existing day replaces its mark,
    // which is how the tests below lay other codes over part of the month.
    static QMap<int, QString> worked()
    {
        QMap<int, QString> cells;
        for (int day = 1; day <= 30; ++day)
            cells.insert(day, QStringLiteral("x"));
        return cells;
    }
};

// Three numbers are typed into the second row: one already used by the first row, one with ten
// digits, and one that belongs to a registered person. The first two must each raise a message and
// leave the row empty; the third must fill in the name and the person link.
TEST_F(P01SheetPersons, TypedIdentityNumbersAreCheckedAndFillTheKnownPerson)
{
    const int known = person(QStringLiteral("98765432109"), QStringLiteral("KAYITLI KİŞİ"));
    const int first = addRow(QStringLiteral("Birinci"));
    const int second = addRow(QStringLiteral("İkinci"));
    // The first row gets its number by SQL before the sheet opens, so the duplicate check has to
    // find it among loaded rows and not among numbers typed in this session.
    sql(QStringLiteral("UPDATE PUANTAJ_1 SET TCKIMLIKNO = '12345678901' WHERE ID = :id"),
        {{QStringLiteral(":id"), first}});
    ScriptedDialogs dialogs;
    openWith([&](TfrmPuantajCetveliP01 &sheet) {
        sheet.QPuantaj->locate(QStringLiteral("ID"), second);
        type(sheet, QStringLiteral("TCKIMLIKNO"), QStringLiteral("12345678901"));
        EXPECT_EQ(dialogs.texts(),
                  QStringList{QStringLiteral("12345678901 TC Kimlik Numaralı Kişi Bu Puantajda Yer "
                                             "Almaktadır.\rBirden Fazla Ekleyemezsiniz..!")});
        // Read while the sheet is still open: a refused number must not have been saved, and no
        // name may have been filled in with it.
        EXPECT_EQ(stored(second, QStringLiteral("TCKIMLIKNO IS NULL, AD_SOYAD IS NULL")),
                  "true|true");

        type(sheet, QStringLiteral("TCKIMLIKNO"), QStringLiteral("1234567890"));
        // value(1) yields an empty string when no second message came, so the check fails cleanly
        // instead of reading past the end of the list.
        EXPECT_EQ(dialogs.texts().value(1),
                  QStringLiteral("TC kimlik numarası hatalıdır..! Lütfen kontrol ediniz."));
        EXPECT_EQ(stored(second, QStringLiteral("TCKIMLIKNO IS NULL")), "true");

        // Letters do not go in; the number is a known person's.
        type(sheet, QStringLiteral("TCKIMLIKNO"), QStringLiteral("98765ab432109"));
        // Still two messages, so the third entry was accepted without one. With a and b dropped,
        // 98765ab432109 becomes 98765432109, the number registered above.
        EXPECT_EQ(dialogs.texts().size(), 2);
        const int tc = sheet.QPuantaj->fieldIndex(QStringLiteral("TCKIMLIKNO"));
        // The number column is looked up in the grid's fixed view, where the model column equals
        // the dataset's field index and the row is the current record. Bold and underlined is the
        // look expected for a number that has a registered person.
        const QModelIndex cell =
            sheet.grid->fixedView()->model()->index(sheet.QPuantaj->currentRow(), tc);
        const QFont font = cell.data(Qt::FontRole).value<QFont>();
        EXPECT_TRUE(font.bold() && font.underline());
        sheet.AcKapat->trigger();
    });
    EXPECT_EQ(stored(second, QStringLiteral("TCKIMLIKNO, AD_SOYAD, BORDRO_KISI_ID")),
              QStringLiteral("98765432109|KAYITLI KİŞİ|%1").arg(known));
    EXPECT_EQ(stored(first, QStringLiteral("TCKIMLIKNO")), "12345678901");
}

// One row is saved before the sheet opens and one is typed in the open sheet; a single action must
// register both. Running the action again must find nobody new and report that, without adding a
// second employment.
TEST_F(P01SheetPersons, PersonsTypedIntoNewRowsJoinThePersonnelListOnce)
{
    // The marks define the employment: "-" on days 1 to 9, x on 10 to 20, "--" on 21 to 30. The
    // expected entry is therefore 10 June and the expected exit 20 June, the first and last days
    // worked.
    QMap<int, QString> marked = worked();
    for (int day = 1; day <= 9; ++day)
        marked.insert(day, QStringLiteral("-"));
    for (int day = 21; day <= 30; ++day)
        marked.insert(day, QStringLiteral("--"));
    const int left = addRow(QStringLiteral("Ara Giren"), marked);
    sql(QStringLiteral("UPDATE PUANTAJ_1 SET TCKIMLIKNO = '22222222222' WHERE ID = :id"),
        {{QStringLiteral(":id"), left}});
    ScriptedDialogs dialogs;
    openWith([&](TfrmPuantajCetveliP01 &sheet) {
        sheet.AcEkle->trigger();
        type(sheet, QStringLiteral("TCKIMLIKNO"), QStringLiteral("33333333333"));
        type(sheet, QStringLiteral("AD_SOYAD"), QStringLiteral("Yeni Gelen"));
        sheet.AcBordroKisilereEkle->trigger();
        sheet.AcBordroKisilereEkle->trigger();
        EXPECT_EQ(dialogs.texts(),
                  (QStringList{QStringLiteral("Yeni Kişiler Bordro Kişi Listesine "
                                              "Kaydedilmiştir.\rDetay Bilgilerini Lütfen Kontrol "
                                              "Etmeyi Unutmayınız..!"),
                               QStringLiteral("Kayıt Yapılamadı.\rKayıt Etmek İstenilen Kişiler "
                                              "Zaten Kayıtlı Olabilir veya \rTC Kimlik "
                                              "Numaraları,Ad ve Soyadları Hatalı Olabilir. Lütfen "
                                              "Kontrol Ediniz..!")}));
        sheet.AcKapat->trigger();
    });
    // The join runs through the sheet row's BORDRO_KISI_ID, so a row that was not linked to its
    // new person would drop out, and a second employment for a person would show up as an extra
    // line. The typed row has no leading or trailing marks, so it starts on the first of the month
    // with no exit. Names are split as well: "Ara Giren" becomes Ara and Giren.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT b.TCKIMLIKNO, b.ADI, b.SOYADI, "
                                    "g.ISEGIRISTARIHI::date, g.ISTENAYRILMATARIHI::date, "
                                    "g.PUANTAJ_ID = p.ID FROM PUANTAJ_1 p JOIN "
                                    "BORDRO_KISI_BILGILERI b ON b.ID = p.BORDRO_KISI_ID JOIN "
                                    "BORDRO_KISI_ISE_GIRIS_CIKIS g ON g.BORDRO_KISI_ID = b.ID "
                                    "ORDER BY b.TCKIMLIKNO")),
              (QStringList{QStringLiteral("22222222222|Ara|Giren|2024-06-10|2024-06-20|true"),
                           QStringLiteral("33333333333|Yeni|Gelen|2024-06-01|-|true")}));
}

// Covers both refusals of a start date, outside the period and while an earlier employment is
// open, next to one that is accepted. The message list holds exactly two texts, so the accepted
// date raised none.
TEST_F(P01SheetPersons, StartDateMarksTheDaysBeforeAndRecordsTheEmployment)
{
    const int newcomer = person(QStringLiteral("11111111111"), QStringLiteral("Yeni"));
    const int stayer = person(QStringLiteral("22222222222"), QStringLiteral("Eski"));
    employment(stayer, file, QStringLiteral("2024-05-02"));
    const int started = addRow(QStringLiteral("Yeni"), worked(), newcomer);
    const int refused = addRow(QStringLiteral("Eski"), worked(), stayer);
    ScriptedDialogs dialogs;
    openWith([&](TfrmPuantajCetveliP01 &sheet) {
        sheet.QPuantaj->locate(QStringLiteral("ID"), started);
        // 1 July lies one day past the period and is refused; 10 June is then taken for the same
        // row. The picker is expected to be empty afterwards, so the date does not carry over to
        // the next person.
        typeDate(sheet.edIseBaslamaTarihi, QStringLiteral("01072024"));
        typeDate(sheet.edIseBaslamaTarihi, QStringLiteral("10062024"));
        EXPECT_FALSE(sheet.edIseBaslamaTarihi->date().isValid());
        sheet.QPuantaj->locate(QStringLiteral("ID"), refused);
        typeDate(sheet.edIseBaslamaTarihi, QStringLiteral("10062024"));
        EXPECT_EQ(dialogs.texts(),
                  (QStringList{QStringLiteral("İşe Başlama Tarihi 01.06.2024-30.06.2024 Tarihleri "
                                              "Arasında Olmalıdır..!"),
                               QStringLiteral("İlgili kişi 02.05.2024 tarihinde işe başlamış ama "
                                              "çıkışı yapılmamıştır.\rÖncelikle çıkışı yapılarak "
                                              "daha sonra yeni işe başlama yapılabilir..!")}));
        sheet.AcKapat->trigger();
    });
    // A start on the 10th turns days 1 to 9 into "-" and leaves the 10th as x. That makes 9
    // missing days and a total of 30 - 9 = 21.
    EXPECT_EQ(
        stored(started, june(1, 10) + QStringLiteral(", ISE_BASLAMA_TARIHI::date, "
                                                     "ISEBASLAMABITISVAR, EKSIK_GUN, TOPLAM")),
        "-|-|-|-|-|-|-|-|-|x|2024-06-10|1|9|21");
    EXPECT_EQ(employments(newcomer), QStringLiteral("2024-06-10|-|%1|%2").arg(file).arg(started));
    // The refused row must be untouched: the first day keeps its x, no start date is stored, and
    // the employment from May stays open without a PUANTAJ_ID.
    EXPECT_EQ(stored(refused, QStringLiteral("G_1, ISE_BASLAMA_TARIHI IS NULL")), "x|true");
    EXPECT_EQ(employments(stayer), QStringLiteral("2024-05-02|-|%1|-").arg(file));
}

// Follows one employment through leaving, restarting and deleting the row, in that order, since
// each step builds on the data the one before has saved. A second person without any employment
// shows that a leave date needs an entry to close.
TEST_F(P01SheetPersons, LeaveAndRestartMoveTheMarksAndTheEmploymentsExit)
{
    const int leaver = person(QStringLiteral("11111111111"), QStringLiteral("Ayrılan"));
    const int stranger = person(QStringLiteral("22222222222"), QStringLiteral("Kayıtsız"));
    employment(leaver, file, QStringLiteral("2024-01-01"));
    const int row = addRow(QStringLiteral("Ayrılan"), worked(), leaver);
    const int unknown = addRow(QStringLiteral("Kayıtsız"), worked(), stranger);
    ScriptedDialogs dialogs;
    openWith([&](TfrmPuantajCetveliP01 &sheet) {
        sheet.QPuantaj->locate(QStringLiteral("ID"), unknown);
        typeDate(sheet.edIsiBirakmaTarihi, QStringLiteral("20062024"));
        EXPECT_EQ(dialogs.texts(),
                  QStringList{QStringLiteral("Kişi bordro bilgilerinde işe başlama tarihi mevcut "
                                             "değildir.\rÖncelikle o kişi için işe başlama "
                                             "tarihinin girilmesi gerekmektedir...!")});
        sheet.QPuantaj->locate(QStringLiteral("ID"), row);
        typeDate(sheet.edIsiBirakmaTarihi, QStringLiteral("20062024"));
        // The last working day keeps its x and the marks begin on the day after, so the 20th is x
        // while the 21st and 30th are "--". The same date closes the open employment and ties it
        // to this row.
        EXPECT_EQ(stored(row, june(20, 21) + QStringLiteral(", G_30, CIKTI, "
                                                            "ISTEN_AYRILMA_TARIHI::date")),
                  "x|--|--|1|2024-06-20");
        EXPECT_EQ(employments(leaver),
                  QStringLiteral("2024-01-01|2024-06-20|%1|%2").arg(file).arg(row));

        // Back on the 25th: the days from it get the calendar's codes.
        typeDate(sheet.edIseBaslamaTarihi, QStringLiteral("25062024"));
        sheet.AcKapat->trigger();
    });
    // Days 21 to 24 keep the leave mark and 25 to 29 become x. The 30th held x at first but is a
    // Sunday and now reads T, so the codes are worked out again and not put back from before.
    EXPECT_EQ(stored(row, june(21, 30) + QStringLiteral(", ISEYENIDENBASLAMA::date")),
              "--|--|--|--|x|x|x|x|x|T|2024-06-25");
    // The restart adds a second employment and leaves the closed one as it was. arg() replaces
    // every copy of the lowest marker at once, so one file and one row number fill both halves.
    EXPECT_EQ(employments(leaver),
              QStringLiteral("2024-01-01|2024-06-20|%1|%2;2024-06-25|-|%1|%2").arg(file).arg(row));
    EXPECT_EQ(stored(unknown, QStringLiteral("G_21, CIKTI")), "x|0");

    // Deleting the row takes its exit back.
    dialogs.answer(mrYes);
    openWith([&](TfrmPuantajCetveliP01 &sheet) {
        sheet.QPuantaj->locate(QStringLiteral("ID"), row);
        sheet.AcSil->trigger();
        sheet.AcKapat->trigger();
    });
    // The first employment is open again after the delete, while the one from the restart is still
    // there. Both keep the deleted row's ID in PUANTAJ_ID.
    EXPECT_EQ(employments(leaver),
              QStringLiteral("2024-01-01|-|%1|%2;2024-06-25|-|%1|%2").arg(file).arg(row));
}

// The row holds three YI days, 10 to 12, and the ledger line is set up with the matching 3 in
// YI_KULLAN_PUANTAJ. Deleting the row must bring that count down to 0.
TEST_F(P01SheetPersons, DeletedRowsLeaveDaysNoLongerCountInTheLeaveLedger)
{
    const int holder = person(QStringLiteral("11111111111"), QStringLiteral("İzinli"));
    const int id =
        addRow(QStringLiteral("İzinli"),
               {{10, QStringLiteral("YI")}, {11, QStringLiteral("YI")}, {12, QStringLiteral("YI")}},
               holder);
    sql(QStringLiteral(
            "INSERT INTO BORDRO_KISI_YI (BORDRO_KISI_ID, DOSYA_ID, SATIR_NO, "
            "IZIN_BAS_TARIH, YI_YASAL, YI_ONCEKI_DEVIR, YI_TIS, YI_KULLAN_PUANTAJ, "
            "YI_KULLAN_EL, SILINEBILIR) VALUES (:k, :d, 1, '2024-03-01', 14, 0, 0, 3, 0, 0)"),
        {{QStringLiteral(":k"), holder}, {QStringLiteral(":d"), file}});
    ScriptedDialogs dialogs;
    dialogs.answer(mrYes);
    openWith([&](TfrmPuantajCetveliP01 &sheet) {
        QApplication::setActiveWindow(&sheet);
        sheet.QPuantaj->locate(QStringLiteral("ID"), id);
        sheet.AcSil->trigger();
        // Lets work queued by the delete run while the sheet is still open; the ledger is read
        // after closing.
        QApplication::processEvents();
        sheet.AcKapat->trigger();
    });
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT YI_KULLAN_PUANTAJ FROM BORDRO_KISI_YI WHERE "
                                    "BORDRO_KISI_ID = :k"),
                     {{QStringLiteral(":k"), holder}}),
              QStringList{QStringLiteral("0")});
}

// Two persons have open employments in other files, one in a current file and one in an archived
// file. Saving the entries must close the first, leave the second open and name it in a message,
// and record a new employment in this file for both.
TEST_F(P01SheetPersons, PoolPickRecordsEmploymentsAndNamesThoseLeftOpenElsewhere)
{
    const int other = scalar(QStringLiteral("INSERT INTO DOSYA (USER_ID, BIRIM_ID, DOSYA_NO, "
                                            "ARSIV) VALUES (1, 1, '2023/4', 0) RETURNING DOSYA_ID"))
                          .toInt();
    const int archived = scalar(QStringLiteral("INSERT INTO DOSYA (USER_ID, BIRIM_ID, DOSYA_NO, "
                                               "ARSIV) VALUES (1, 1, '2023/5', 1) RETURNING "
                                               "DOSYA_ID"))
                             .toInt();
    const int moved = person(QStringLiteral("11111111111"), QStringLiteral("Taşınan"));
    const int kept = person(QStringLiteral("22222222222"), QStringLiteral("Arşivdeki"));
    employment(moved, other, QStringLiteral("2023-03-01"));
    employment(kept, archived, QStringLiteral("2023-03-01"));
    // The global is set to 1 for this test, and the scope guard puts the old value back however
    // the test ends, so later tests in the same process do not inherit it.
    const int yetki = std::exchange(gYetkiTipi, 1);
    const auto restore = qScopeGuard([yetki] { gYetkiTipi = yetki; });
    ScriptedDialogs dialogs;
    openWith([&](TfrmPuantajCetveliP01 &sheet) {
        // The pool appends its persons' rows.
        QMap<int, QString> cells = worked();
        // Days 1 to 4 are "-", 5 to 25 stay x and 26 to 30 are "--", which should be recorded as
        // an entry on 5 June and an exit on 25 June.
        for (int day : {1, 2, 3, 4})
            cells.insert(day, QStringLiteral("-"));
        for (int day = 26; day <= 30; ++day)
            cells.insert(day, QStringLiteral("--"));
        const int a = addRow(QStringLiteral("Taşınan"), cells);
        const int b = addRow(QStringLiteral("Arşivdeki"), worked());
        // The rows were added without a person ID and get just their identity numbers here, so the
        // save has to find the persons by number. ISEBASLAMABITISVAR is set for the row with a
        // start and an end within the month.
        sql(QStringLiteral("UPDATE PUANTAJ_1 SET TCKIMLIKNO = CASE ID WHEN :a THEN '11111111111' "
                           "ELSE '22222222222' END, ISEBASLAMABITISVAR = CASE ID WHEN :a THEN 1 "
                           "ELSE 0 END WHERE ID IN (:a, :b)"),
            {{QStringLiteral(":a"), a}, {QStringLiteral(":b"), b}});
        sheet.IseGirisCikisKaydet();
        EXPECT_EQ(dialogs.texts(),
                  QStringList{QStringLiteral("Aşağıdaki kişilerin diğer dosyalardaki işe girişleri "
                                             "kapatılamadı:\r22222222222 Arşivdeki - 2023/5")});
        EXPECT_EQ(sheet.QPuantaj->recordCount(), 2);
        sheet.AcKapat->trigger();
    });
    // The older employment in the current file ends on 2024-05-31, the day before the period
    // begins, and not on the day before the new entry of 5 June. The archived one keeps no exit,
    // yet its person still gets an entry here from 1 June.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT g.BORDRO_KISI_ID, g.ISEGIRISTARIHI::date, "
                                    "g.ISTENAYRILMATARIHI::date, g.DOSYA_ID FROM "
                                    "BORDRO_KISI_ISE_GIRIS_CIKIS g ORDER BY g.ID")),
              (QStringList{QStringLiteral("%1|2023-03-01|2024-05-31|%2").arg(moved).arg(other),
                           QStringLiteral("%1|2023-03-01|-|%2").arg(kept).arg(archived),
                           QStringLiteral("%1|2024-06-05|2024-06-25|%2").arg(moved).arg(file),
                           QStringLiteral("%1|2024-06-01|-|%2").arg(kept).arg(file)}));
}

TEST_F(P01SheetPersons, SearchMovesToTheNameInTurkishCaseOrToTheNumber)
{
    addRow(QStringLiteral("AHMET YILMAZ"));
    const int isik = addRow(QStringLiteral("IŞIK DEMİR"));
    const int numbered = addRow(QStringLiteral("ZEKİ ÖZ"));
    sql(QStringLiteral("UPDATE PUANTAJ_1 SET TCKIMLIKNO = '45678901234' WHERE ID = :id"),
        {{QStringLiteral(":id"), numbered}});
    openWith([&](TfrmPuantajCetveliP01 &sheet) {
        // Starting from the first record means the search itself has to move the cursor to reach
        // the expected row.
        sheet.QPuantaj->first();
        sheet.edAra->setFocus();
        TypeText(sheet.edAra, QStringLiteral("ışık"));
        EXPECT_EQ(sheet.QPuantaj->value(QStringLiteral("ID")).toInt(), isik);
        sheet.edAra->clear();
        TypeText(sheet.edAra, QStringLiteral("4567"));
        EXPECT_EQ(sheet.QPuantaj->value(QStringLiteral("ID")).toInt(), numbered);
        // All three rows are still there, so the search moves the cursor and does not filter the
        // sheet.
        EXPECT_EQ(sheet.QPuantaj->recordCount(), 3);
        sheet.AcKapat->trigger();
    });
}

} // namespace

// Two aids ticked for the selected rows: every person gets a chosen link to
// each, an existing unchosen link is chosen again, a row without a person
// gets none.
TEST_F(P01Sheet, UnionAidsGoToEverySelectedPersonTogether)
{
    // The generated IDs are kept in order because the test later ticks by ID and subtracts the
    // first from the others.
    QList<int> aids;
    for (const char *name : {"Bayram Harçlığı", "Yakacak", "Giyim"}) {
        const int id = scalar(QStringLiteral("INSERT INTO TISTANIM (TISTANIM, TISDONEM, "
                                             "TISGVMUAFIYET, TISSGKMUAFIYET, TISODEME, SEC) VALUES "
                                             "(:n, 1, 0, 0, 2, 0) RETURNING TISID"),
                              {{QStringLiteral(":n"), QString::fromUtf8(name)}})
                           .toInt();
        sql(QStringLiteral("INSERT INTO SOSYAL_YARDIMLAR_EKLENEN (DOSYAID, TISTANIMID, TISTIPID, "
                           "TISSEC) VALUES (:d, :t, 1001, 1)"),
            {{QStringLiteral(":d"), file}, {QStringLiteral(":t"), id}});
        aids << id;
    }
    // Persons get fixed IDs, so the expected links can be written out as plain text. The LL suffix
    // is needed since an eleven-digit number does not fit in 32 bits: 10000000000 + 7201 gives
    // 10000007201.
    for (int person : {7201, 7202, 7203}) {
        sql(QStringLiteral("INSERT INTO BORDRO_KISI_BILGILERI (ID, TCKIMLIKNO, ADISOYADI) VALUES "
                           "(:id, :tc, 'Kişi')"),
            {{QStringLiteral(":id"), person},
             {QStringLiteral(":tc"), QString::number(10000000000LL + person)}});
        addRow(QStringLiteral("Kişi %1").arg(person), {}, person);
    }
    addRow(QStringLiteral("Bağlanmamış"));
    // Person 7202 already has the second aid with TISSEC 0, the case where a link must be switched
    // on and not added a second time.
    sql(QStringLiteral("INSERT INTO SOSYAL_YARDIMLAR_EKLENEN_PERSONEL (PERSONELID, TISTANIMID, "
                       "TISSEC) VALUES (7202, :t, 0)"),
        {{QStringLiteral(":t"), aids[1]}});
    ScriptedDialogs dialogs;
    openWith([&](TfrmPuantajCetveliP01 &sheet) {
        sheet.grid->view()->selectAll();
        ModalDriver driver;
        // The handler is set up before the action is triggered, because the modal window holds up
        // the trigger until it closes. The cast is unchecked and relies on the window name
        // belonging to that form class.
        driver.then(QStringLiteral("FrmTisSendikalYardimlar"), [&](QWidget &window) {
            auto &form = static_cast<TFrmTisSendikalYardimlar &>(window);
            const int ids = form.QTisTanim->fieldIndex(QStringLiteral("TISID"));
            for (int row = 0; row < form.QTisTanim->recordCount(); ++row)
                if (form.QTisTanim->valueAt(row, ids).toInt() != aids[2])
                    form.tick(row, true);
            form.acSec->trigger();
        });
        sheet.acTISEkle->trigger();
        EXPECT_TRUE(driver.done());
        sheet.AcKapat->trigger();
    });
    EXPECT_EQ(dialogs.texts().value(0),
              QStringLiteral("Seçilen Sendikal Yardım Personel Özlük Dosyalarına Aktarıldı."));
    // Links are shown as person, aid and chosen flag, with the first aid's ID subtracted so that
    // the aids read 0, 1 and 2. This relies on the IDs being consecutive. Three persons times two
    // ticked aids make six lines; the unticked aid would show as 2, and a doubled link for 7202 as
    // a seventh line.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT PERSONELID || ':' || TISTANIMID - :a || ':' || TISSEC "
                                    "FROM SOSYAL_YARDIMLAR_EKLENEN_PERSONEL ORDER BY 1"),
                     {{QStringLiteral(":a"), aids[0]}}),
              (QStringList{"7201:0:1", "7201:1:1", "7202:0:1", "7202:1:1", "7203:0:1",
                           "7203:1:1"}));
}
