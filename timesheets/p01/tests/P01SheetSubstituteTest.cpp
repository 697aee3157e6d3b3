/*
 * Drives the substitute dialog of an open June 2024 sheet through its real editors and buttons,
 * then compares the stored rows of PUANTAJ_1. Each test starts with one principal whose thirty
 * days are all "x". The joker helper makes a row current, scripts the steps for the modal dialog
 * and only then triggers the action, so the steps run while trigger is still executing. Principal
 * and substitute point at each other through the JOKER and ASIL columns, and the tests follow
 * those links as a substitute is saved, changed, deleted, refused by the database or blocked by a
 * locked payment.
 */
#include "P01SheetFixture.h"

#include "DateEdit.h"
#include "ModalDriver.h"
#include "TfrmJokerPersonel.h"

#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QToolButton>

namespace {

// A substitute given to a person of the June sheet through "Joker Personel",
// everything typed into the dialog's editors.
class P01SheetSubstitute : public P01Sheet
{
protected:
    void SetUp() override
    {
        P01Sheet::SetUp();
        // Both tables must start empty: the failing-save test later counts the persons in
        // BORDRO_KISI_BILGILERI and expects none.
        sql(QStringLiteral("DELETE FROM BORDRO_KISI_ISE_GIRIS_CIKIS"));
        sql(QStringLiteral("DELETE FROM BORDRO_KISI_BILGILERI"));
        QMap<int, QString> worked;
        for (int day = 1; day <= 30; ++day)
            worked.insert(day, QStringLiteral("x"));
        principal = addRow(QStringLiteral("ASIL KİŞİ"), worked);
        // The dialog shows this identity number as the principal's, so it is written to the row
        // before a sheet is opened.
        sql(QStringLiteral("UPDATE PUANTAJ_1 SET TCKIMLIKNO = '11111111111' WHERE ID = :id"),
            {{QStringLiteral(":id"), principal}});
    }

    // Replaces the whole content, because select-all and delete come before the new keys; a second
    // call on the same editor therefore doesn't append. Dates are typed as bare digits, day first:
    // "20062024" becomes 2024-06-20.
    static void typeInto(QWidget *editor, const QString &text)
    {
        editor->setFocus();
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClicks(editor, text);
        QApplication::processEvents();
    }
    static void click(TfrmJokerPersonel &dialog, const char *button)
    {
        auto *b = dialog.findChild<QToolButton *>(QLatin1String(button));
        // ASSERT leaves only this helper, so a missing button is reported by name and the calling
        // test goes on.
        ASSERT_NE(b, nullptr) << button;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Runs "Joker Personel" on the row with the user's steps in its dialog.
    static void joker(TfrmPuantajCetveliP01 &sheet, int rowId,
                      const std::function<void(TfrmJokerPersonel &)> &user)
    {
        // The action works on the current row, so the row has to be located first.
        ASSERT_TRUE(sheet.QPuantaj->locate(QStringLiteral("ID"), rowId));
        ModalDriver driver;
        driver.then(QStringLiteral("frmJokerPersonel"), [&](QWidget &window) {
            auto &dialog = static_cast<TfrmJokerPersonel &>(window);
            user(dialog);
            // A dialog that is still open, as after a refused save, is closed here; otherwise
            // trigger would not return.
            if (dialog.isVisible())
                dialog.reject();
        });
        // Triggering a disabled QAction does nothing, so this tells a disabled action apart from a
        // dialog that failed to open.
        ASSERT_TRUE(sheet.acJokerPersonel->isEnabled());
        sheet.acJokerPersonel->trigger();
        EXPECT_TRUE(driver.done());
    }
    // Reads a run of day columns as one string joined with "|": days 19 to 23 of a row absent on
    // 20 to 22 give "x|G|G|G|x".
    QString days(int rowId, int from, int to)
    {
        QStringList fields;
        for (int day = from; day <= to; ++day)
            fields << QStringLiteral("G_%1").arg(day);
        return stored(rowId, fields.join(QStringLiteral(", ")));
    }

    int principal = 0;
};

TEST_F(P01SheetSubstitute, TypedSubstituteIsCheckedSavedChangedAndRemoved)
{
    ScriptedDialogs dialogs;
    openWith([&](TfrmPuantajCetveliP01 &sheet) {
        int substitute = 0;
        joker(sheet, principal, [&](TfrmJokerPersonel &dialog) {
            EXPECT_EQ(dialog.lblAsilTCKimlik->text(), QStringLiteral("11111111111"));
            EXPECT_EQ(dialog.lblAsilAdiSoyadi->text(), QStringLiteral("ASIL KİŞİ"));
            EXPECT_FALSE(dialog.acSil->isEnabled());
            EXPECT_FALSE(dialog.btnTCKimlik->isEnabled());
            EXPECT_FALSE(dialog.btnAdiSoyadi->isEnabled());
            // Ten digits, one short, together with an end date before the start. The first save
            // reports only the number; once an eleventh digit is typed, the second save reports
            // the dates.
            typeInto(dialog.txtTCKimlik, QStringLiteral("2222222222"));
            typeInto(dialog.txtAdiSoyadi, QStringLiteral("JOKER KAYA"));
            typeInto(dialog.txtBaslamaTarihi, QStringLiteral("20062024"));
            typeInto(dialog.txtBitisTarihi, QStringLiteral("19062024"));
            click(dialog, "BtnKaydet");
            typeInto(dialog.txtTCKimlik, QStringLiteral("22222222222"));
            click(dialog, "BtnKaydet");
            EXPECT_TRUE(dialog.isVisible());
            typeInto(dialog.txtBitisTarihi, QStringLiteral("22062024"));
            typeInto(dialog.txtAciklama, QStringLiteral("rapor"));
            click(dialog, "BtnKaydet");
            EXPECT_FALSE(dialog.isVisible());
        });
        EXPECT_EQ(dialogs.texts(),
                  (QStringList{QStringLiteral("TC Kimlik No bilgisi (doğru) girilmeden kayıt "
                                              "yapılamaz !"),
                               QStringLiteral("Bitiş Tarihi, Başlama Tarihinden küçük olamaz !")}));
        EXPECT_EQ(days(principal, 19, 23), QStringLiteral("x|G|G|G|x"));
        // The sheet shows the new row, computed.
        EXPECT_EQ(sheet.QPuantaj->value(QStringLiteral("TCKIMLIKNO")).toString(),
                  QStringLiteral("22222222222"));
        // After the save the current row is the new substitute, which is how its ID is learned
        // here.
        substitute = sheet.QPuantaj->value(QStringLiteral("ID")).toInt();
        // The link is kept on both sides, with -1 on the unused one: the principal has ASIL -1 and
        // JOKER set to the substitute, the substitute has ASIL set to the principal and JOKER -1.
        EXPECT_EQ(stored(principal, QStringLiteral("ASIL, JOKER")),
                  QStringLiteral("-1|%1").arg(substitute));
        // The substitute's days are "-" before the start, "x" within 20 to 22 June and "--" after
        // the end.
        EXPECT_EQ(stored(substitute, QStringLiteral("ASIL, JOKER, JOKER_BASLAMA_TARIHI::date, "
                                                    "JOKER_BITIS_TARIHI::date, JOKER_ACIKLAMA, "
                                                    "G_19, G_21, G_23, EKSIK_GUN > 0")),
                  QStringLiteral("%1|-1|2024-06-20|2024-06-22|rapor|-|x|--|true").arg(principal));

        // The sheet's own delete leaves a substitute to this dialog.
        sheet.AcSil->trigger();
        EXPECT_EQ(dialogs.texts().value(2), QStringLiteral("Joker Personel buradan silinemez, "
                                                           "lütfen ilgili menüden siliniz !"));
        EXPECT_EQ(stored(substitute, QStringLiteral("ID")), QString::number(substitute));

        // From the substitute's row the dialog edits that substitute.
        joker(sheet, substitute, [&](TfrmJokerPersonel &dialog) {
            // Opened from the substitute's row, the dialog still resolves to the principal, and
            // the person's number and name are locked while dates and remark stay editable.
            EXPECT_EQ(dialog.lAsilId, principal);
            EXPECT_EQ(dialog.txtTCKimlik->text(), QStringLiteral("22222222222"));
            EXPECT_FALSE(dialog.txtTCKimlik->isEnabled());
            EXPECT_FALSE(dialog.txtAdiSoyadi->isEnabled());
            EXPECT_EQ(dialog.txtBaslamaTarihi->date(), QDate(2024, 6, 20));
            EXPECT_EQ(dialog.txtAciklama->toPlainText(), QStringLiteral("rapor"));
            EXPECT_TRUE(dialog.acSil->isEnabled());
            typeInto(dialog.txtBaslamaTarihi, QStringLiteral("25062024"));
            typeInto(dialog.txtBitisTarihi, QStringLiteral("26062024"));
            click(dialog, "BtnKaydet");
        });
        // The released days take calendar codes again rather than a plain "x": 20 and 21 June are
        // weekdays, 22 June is a Saturday and gets "YM". The new absence covers 25 and 26.
        EXPECT_EQ(days(principal, 19, 27), QStringLiteral("x|x|x|YM|x|x|G|G|x"));
        const int changed = stored(principal, QStringLiteral("JOKER")).toInt();
        // Changing a substitute gives it a new row ID, so an ID remembered from before the change
        // is stale and must be read again from the principal's JOKER.
        EXPECT_NE(changed, substitute);
        EXPECT_EQ(stored(changed, QStringLiteral("JOKER_BASLAMA_TARIHI::date")),
                  QStringLiteral("2024-06-25"));

        // "Sil", answered "Evet".
        dialogs.answer(mrYes);
        joker(sheet, principal, [&](TfrmJokerPersonel &dialog) { click(dialog, "BtnSil"); });
        const DialogRequest &asked = dialogs.shown().last();
        EXPECT_EQ(asked.title, QStringLiteral("Kayıt Silme İşlemi"));
        EXPECT_EQ(asked.text, QStringLiteral("Seçili Joker Personel Bilgileri Silinecektir\nBu "
                                             "silme işlemi geri alınamaz, ONAYLIYOR MUSUNUZ ?"));
        // An empty string here means that the row no longer exists.
        EXPECT_EQ(stored(changed, QStringLiteral("ID")), QString());
        EXPECT_EQ(stored(principal, QStringLiteral("JOKER")), QStringLiteral("-1"));
        EXPECT_EQ(days(principal, 24, 27), QStringLiteral("x|x|x|x"));
        EXPECT_EQ(sheet.QPuantaj->value(QStringLiteral("ID")).toInt(), principal);
    });
}

TEST_F(P01SheetSubstitute, AFailingSaveShowsTheErrorAndLeavesThePrincipal)
{
    QSqlQuery ddl(QSqlDatabase::database());
    // Makes the database refuse one particular remark. IS DISTINCT FROM is also true for NULL, so
    // the principal's row without a remark satisfies the constraint.
    ASSERT_TRUE(ddl.exec(QStringLiteral("ALTER TABLE PUANTAJ_1 ADD CONSTRAINT test_no_remark "
                                        "CHECK (JOKER_ACIKLAMA IS DISTINCT FROM 'hata')")));
    // The guard drops the constraint however the test ends, also when an ASSERT returns early.
    const auto drop = qScopeGuard([] {
        QSqlQuery(QSqlDatabase::database())
            .exec(QStringLiteral("ALTER TABLE PUANTAJ_1 DROP CONSTRAINT test_no_remark"));
    });
    ScriptedDialogs dialogs;
    openWith([&](TfrmPuantajCetveliP01 &sheet) {
        joker(sheet, principal, [&](TfrmJokerPersonel &dialog) {
            typeInto(dialog.txtTCKimlik, QStringLiteral("22222222222"));
            typeInto(dialog.txtAdiSoyadi, QStringLiteral("JOKER KAYA"));
            typeInto(dialog.txtBaslamaTarihi, QStringLiteral("20062024"));
            typeInto(dialog.txtBitisTarihi, QStringLiteral("22062024"));
            typeInto(dialog.txtAciklama, QStringLiteral("hata"));
            click(dialog, "BtnKaydet");
            EXPECT_TRUE(dialog.isVisible());
        });
        ASSERT_EQ(dialogs.texts().size(), 1);
        EXPECT_TRUE(dialogs.texts().first().startsWith(
            QStringLiteral("Hata Oluştu!\n Orjinal Hata Mesajı :")))
            << dialogs.texts().first().toStdString();
        // The constraint's name in the text proves that the message carries the database's own
        // error.
        EXPECT_TRUE(dialogs.texts().first().contains(QStringLiteral("test_no_remark")));
        // Nothing of the failed save may remain: no "G" days, no link, no new person and no second
        // row.
        EXPECT_EQ(days(principal, 19, 23), QStringLiteral("x|x|x|x|x"));
        EXPECT_EQ(stored(principal, QStringLiteral("coalesce(JOKER, 0)")), QStringLiteral("0"));
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM BORDRO_KISI_BILGILERI")).toInt(), 0);
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM PUANTAJ_1")).toInt(), 1);
    });
}

TEST_F(P01SheetSubstitute, ALockedPaymentOpensNoDialog)
{
    ScriptedDialogs dialogs;
    openWith([&](TfrmPuantajCetveliP01 &sheet) {
        gHakedisKilitli = true;
        ASSERT_TRUE(sheet.QPuantaj->locate(QStringLiteral("ID"), principal));
        ModalDriver driver;
        // The step should not run. It is there so that a dialog opened by mistake is closed
        // instead of blocking the test.
        driver.then(QStringLiteral("frmJokerPersonel"),
                    [](QWidget &window) { static_cast<QDialog &>(window).reject(); });
        sheet.acJokerPersonel->trigger();
        EXPECT_FALSE(driver.done());
        gHakedisKilitli = false;
    });
    EXPECT_EQ(stored(principal, QStringLiteral("coalesce(JOKER, 0)")), QStringLiteral("0"));
}

} // namespace
