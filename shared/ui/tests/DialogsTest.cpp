/*
 * Opens real message boxes and answers them as a user would, then checks their size, texts, focus,
 * return value and the flags they hand back. The box functions block in an event loop of their
 * own, so a test first queues its answer with whenDialogShows() and only then makes the call; a
 * timer running inside that loop performs the action. The action copies what it needs into locals
 * captured by reference and closes the box with click() or press(), and those locals are checked
 * after the call returns. In the object names used here Btn1 answers mrOk, Btn6 mrYes and Btn7
 * mrNo.
 */
#include "Dialogs.h"
#include "DialogButtonPanels.h"
#include "TFrmDlgBox.h"
#include "TFrmDlgBoxForDXSkin.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gmock/gmock.h>

namespace {

using DialogAction = std::function<void(QWidget *dialog)>;

// Acts on the next modal dialog as soon as it is on screen, the way a user
// would; a dialog that never appears fails the test instead of hanging it.
void whenDialogShows(DialogAction action, int attempts = 200)
{
    // Each try waits 5 ms and a failed one queues the next, so the default of 200 gives at most
    // 201 looks, a little over a second, before the failure is recorded. The action travels from
    // timer to timer and outlives this call, so whatever it captures by reference must still exist
    // when the box opens.
    QTimer::singleShot(5, [action = std::move(action), attempts] {
        // Visible is not enough: the focus and the keys reach the dialog
        // only once it is the active window.
        QWidget *dialog = QApplication::activeModalWidget();
        if (dialog && dialog->isVisible() && QApplication::activeWindow() == dialog) {
            action(dialog);
            // A dialog the action left open would hold the test forever.
            QTimer::singleShot(2000, [open = QPointer<QWidget>(dialog)] {
                // The pointer is null by now if the dialog was destroyed, and a hidden dialog has
                // been answered; only one still on screen after two seconds counts as left open.
                if (open && open->isVisible()) {
                    ADD_FAILURE() << "dialog left open";
                    open->close();
                }
            });
            return;
        }
        if (attempts > 0)
            whenDialogShows(action, attempts - 1);
        else
            ADD_FAILURE() << "no dialog appeared";
    });
}

void press(QWidget *dialog, Qt::Key key)
{
    // A focused widget inside the dialog gets the key, so Enter reaches the button that has the
    // focus. With no focus, or with the focus on the dialog itself, for which isAncestorOf() is
    // false, the dialog gets the key directly.
    QWidget *target = QApplication::focusWidget();
    QTest::keyClick(target && dialog->isAncestorOf(target) ? target : dialog, key);
}

template <class W> W *child(QWidget *dialog, const char *name)
{
    W *widget = dialog->findChild<W *>(QLatin1String(name));
    // ASSERT_NE needs a void function, so a missing child is recorded as a failure that does not
    // stop the test and comes back as null, which click() checks.
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

void click(QWidget *dialog, const char *button)
{
    if (auto *b = child<QPushButton>(dialog, button))
        b->click();
}

TEST(FormatMessageBodyTest, LongestPartIsPaddedToWidenTheBox)
{
    // The longest part is filled up to 56 characters, 50 plus 6: the ten digits get 50 - 10 + 6 =
    // 46 blanks, and the shorter header gets none.
    const QString text = QStringLiteral("0123456789");
    EXPECT_EQ(FormatMessageBody(QStringLiteral("HATA  "), text, {}),
              QStringLiteral("\rHATA  \r\r\r") + text + QString(46, u' ') +
                  QStringLiteral("\r\r\r\r"));

    // From 50 characters on, the longest part gets six blanks more.
    const QString longText(60, u'x');
    EXPECT_EQ(FormatMessageBody({}, longText, QStringLiteral("ek")),
              QStringLiteral("\r\r\r\r") + longText + QString(6, u' ') +
                  QStringLiteral("\r\rek\r\r\r\r"));

    // The header wins a tie with the text; the second text must be longer.
    EXPECT_EQ(
        FormatMessageBody(QStringLiteral("abc"), QStringLiteral("def"), QStringLiteral("ghi")),
        QStringLiteral("\rabc") + QString(53, u' ') + QStringLiteral("\r\r\rdef\r\rghi\r\r\r\r"));
}

TEST(TFrmDlgBoxTest, LongTextWrapsAt530PixelsAndTheDialogStaysBelow700)
{
    QString text;
    while (text.size() < 2000)
        text += QStringLiteral("Hakediş tutarı yeniden hesaplandı. ");
    text.truncate(2000);
    int labelWidth = 0;
    bool wraps = false;
    QSize size;
    whenDialogShows([&](QWidget *dialog) {
        auto *label = child<QLabel>(dialog, "LblText");
        // Measured while the box is open, since the test has no hold on the dialog once DlgInfo()
        // has returned.
        labelWidth = label->width();
        wraps = label->wordWrap();
        size = dialog->size();
        EXPECT_EQ(child<QLabel>(dialog, "LblUstBaslik")->text(), QStringLiteral("  Bilgi..!"));
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Tarvelo"));
        EXPECT_TRUE(child<QLabel>(dialog, "imginfo")->isVisible());
        click(dialog, "PnlOKBtn1");
    });
    EXPECT_EQ(DlgInfo(text), mrOk);
    EXPECT_EQ(labelWidth, 530);
    EXPECT_TRUE(wraps);
    EXPECT_LE(size.height(), 700);
    EXPECT_GE(size.width(), 530);
}

TEST(TFrmDlgBoxTest, AShortTextGivesABoxSizedToItsText)
{
    QSize size;
    int labelWidth = 0;
    whenDialogShows([&](QWidget *dialog) {
        size = dialog->size();
        auto *label = child<QLabel>(dialog, "LblText");
        EXPECT_FALSE(label->wordWrap());
        labelWidth = label->width();
        click(dialog, "PnlOKBtn1");
    });
    DlgWarning(QStringLiteral("Kayıt bulunamadı."));
    EXPECT_LT(size.width(), 530);
    // The short box has to leave at least 80 pixels beyond the label and still stay under the 530
    // at which the long text wrapped.
    EXPECT_GE(size.width(), labelWidth + 80);
    EXPECT_LT(size.height(), 188);
}

TEST(TFrmDlgBoxTest, EnterAtOncePressesTheDefaultButton)
{
    QString focused;
    whenDialogShows([&](QWidget *dialog) {
        focused = QApplication::focusWidget()->objectName();
        press(dialog, Qt::Key_Return);
    });
    // With true as the third argument the box opens with the focus on No, so Enter answers mrNo;
    // the call further down leaves it out and Enter answers mrYes.
    EXPECT_EQ(DlgConfirm(QStringLiteral("Silinsin mi?"), 0, true), mrNo);
    EXPECT_EQ(focused, QStringLiteral("PnlYesNoBtn7"));

    whenDialogShows([](QWidget *dialog) { press(dialog, Qt::Key_Return); });
    EXPECT_EQ(DlgConfirm(QStringLiteral("Silinsin mi?")), mrYes);

    whenDialogShows([](QWidget *dialog) { press(dialog, Qt::Key_Return); });
    EXPECT_EQ(DlgAskYesNoToAll(QStringLiteral("Aktarım"), QStringLiteral("Üzerine yazılsın mı?")),
              mrNo);
}

TEST(TFrmDlgBoxTest, DontAskAgainReportsOnlyTheDialogItWasTickedIn)
{
    bool dontAsk = false;
    whenDialogShows([](QWidget *dialog) {
        auto *box = child<QCheckBox>(dialog, "cbDontAskAgain");
        EXPECT_TRUE(box->isVisible());
        EXPECT_EQ(box->text(), QStringLiteral("   Bunu Bir Daha Sorma"));
        box->setChecked(true);
        click(dialog, "PnlCheckYesNoBtn6");
    });
    EXPECT_EQ(DlgAskDontAskAgain(QStringLiteral("Soru"), QStringLiteral("Devam?"), dontAsk), mrYes);
    EXPECT_TRUE(dontAsk);

    // The flag goes in still true from the first box. Leaving the check box alone this time must
    // set it back to false, so the result cannot be a leftover.
    whenDialogShows([](QWidget *dialog) { click(dialog, "PnlCheckYesNoBtn6"); });
    EXPECT_EQ(DlgAskDontAskAgain(QStringLiteral("Soru"), QStringLiteral("Devam?"), dontAsk), mrYes);
    EXPECT_FALSE(dontAsk);
}

TEST(TFrmDlgBoxForDXSkinTest, ErrorWithInfoTellsTheLinkFromTamam)
{
    whenDialogShows([](QWidget *dialog) {
        EXPECT_TRUE(child<QLabel>(dialog, "LblInfo")->isVisible());
        click(dialog, "PnlOKBtn1");
    });
    // Both ways out close the box, and only the return value tells them apart: false for the
    // button, true for the click on LblInfo.
    EXPECT_FALSE(
        ShowErrorWithInfo(QStringLiteral("Dosya açılamadı."), QStringLiteral("Ayrıntılar")));

    whenDialogShows([](QWidget *dialog) {
        auto *link = child<QLabel>(dialog, "LblInfo");
        QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(8, link->height() / 2));
    });
    EXPECT_TRUE(
        ShowErrorWithInfo(QStringLiteral("Dosya açılamadı."), QStringLiteral("Ayrıntılar")));
}

TEST(TFrmDlgBoxForDXSkinTest, DoNotShowBoxAppearsOnlyWhenOffered)
{
    // The flag works in both directions: true on entry makes the box offer the check box, and on
    // return it tells whether that was ticked. Passed in as false, as in the second half, the
    // check box stays hidden and the flag stays false.
    bool dontShow = true;
    whenDialogShows([](QWidget *dialog) {
        auto *box = child<QCheckBox>(dialog, "cbDisabledYesNo");
        EXPECT_TRUE(box->isVisible());
        EXPECT_EQ(box->text(), QStringLiteral("Bu Uyarıyı Tekrar Gösterme"));
        box->setChecked(true);
        click(dialog, "PnlYesNoBtn7");
    });
    EXPECT_EQ(ConfirmWarning(QStringLiteral("Ayar değişsin mi?"), dontShow), mrNo);
    EXPECT_TRUE(dontShow);

    bool notOffered = false;
    whenDialogShows([](QWidget *dialog) {
        EXPECT_FALSE(child<QCheckBox>(dialog, "cbDisabledYesNo")->isVisible());
        EXPECT_FALSE(child<QLabel>(dialog, "LblInfo")->isVisible());
        click(dialog, "PnlYesNoBtn6");
    });
    EXPECT_EQ(ConfirmWarning(QStringLiteral("Ayar değişsin mi?"), notOffered), mrYes);
    EXPECT_FALSE(notOffered);
}

// One button set shown by one of the two box functions, with what Escape and the help button must
// do there.
struct EscapeCase
{
    bool skinned;
    int buttonSet;
    int escapeResult; // mrNone: Escape leaves the dialog open
    bool helpVisible; // with help context 0
};

// Blocks until the box is answered. Both branches pass the same 1 just before the button set, and
// it must match the 1 given to defaultModalResult() in the test below.
int showSet(const EscapeCase &c)
{
    bool flag = false;
    if (c.skinned)
        return ShowDialogBox(QStringLiteral("Tarvelo"), QStringLiteral("Başlık"),
                             QStringLiteral("Metin"), IconWarning, 1, c.buttonSet, {}, 0, {}, flag);
    return BuildDialog(QStringLiteral("Tarvelo"), QStringLiteral("Başlık"), QStringLiteral("Metin"),
                       IconWarning, 1, c.buttonSet, 0);
}

TEST(DialogEscapeTest, EscapePressesTheCancellingButtonOfEachSet)
{
    // Indexed by buttonSet, so the order has to follow the set numbers 0 to 6.
    const char *panels[] = {"PnlOK",
                            "PnlYesNo",
                            "PnlYesNoCancel",
                            "PnlOkCancel",
                            "PnlYesNoCancelNoAllYesAll",
                            "PnlAbortRetry",
                            "PnlCheckYesNo"};
    // The two functions differ at set 0: Escape leaves the plain box open but answers mrOk in the
    // skinned one. Set 5 ignores Escape in both, and set 6 is tried only without the skin.
    const EscapeCase cases[] = {
        {false, 0, mrNone, false},   {false, 1, mrNo, false},    {false, 2, mrCancel, false},
        {false, 3, mrCancel, false}, {false, 4, mrCancel, true}, {false, 5, mrNone, true},
        {false, 6, mrNo, true},      {true, 0, mrOk, false},     {true, 1, mrNo, false},
        {true, 2, mrCancel, false},  {true, 3, mrCancel, false}, {true, 4, mrCancel, true},
        {true, 5, mrNone, true},
    };
    for (const EscapeCase &c : cases) {
        SCOPED_TRACE(testing::Message() << (c.skinned ? "skinned set " : "set ") << c.buttonSet);
        bool stayedOpen = false;
        bool helpVisible = false;
        whenDialogShows([&](QWidget *dialog) {
            const QString panel = QLatin1String(panels[c.buttonSet]);
            helpVisible =
                dialog->findChild<QPushButton *>(panel + QStringLiteral("BtnHelp"))->isVisible();
            press(dialog, Qt::Key_Escape);
            // The key is handled before press() returns, and the blocking call ends only after
            // this action has finished, so the dialog can still be asked whether Escape hid it.
            stayedOpen = dialog->isVisible();
            if (stayedOpen)
                press(dialog, Qt::Key_Return);
        });
        const int result = showSet(c);
        EXPECT_EQ(helpVisible, c.helpVisible);
        if (c.escapeResult == mrNone) {
            EXPECT_TRUE(stayedOpen);
            // Escape decided nothing here, so the result has to come from the Enter sent
            // afterwards, which presses the default button.
            EXPECT_EQ(result, defaultModalResult(c.buttonSet, 1));
        } else {
            EXPECT_EQ(result, c.escapeResult);
        }
    }
}

TEST(DialogHelpTest, HelpButtonsShowForMessagesWithATopic)
{
    bool helpVisible = false;
    QString hint;
    whenDialogShows([&](QWidget *dialog) {
        auto *help = child<QPushButton>(dialog, "PnlOKBtnHelp");
        helpVisible = help->isVisible();
        hint = help->toolTip();
        click(dialog, "PnlOKBtn1");
    });
    // Context 12 brings up the help button that the Escape test finds hidden on the same set with
    // context 0.
    DlgError(QStringLiteral("Hata oluştu."), 12);
    EXPECT_TRUE(helpVisible);
    EXPECT_EQ(hint, QStringLiteral("Bu ileti hakkında detaylı yardım alın..!!"));
}

TEST(SystemBoxTest, BodyIsPaddedAndYesNoDefaultsToNo)
{
    QString body;
    QString title;
    whenDialogShows([&](QWidget *dialog) {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        // A failed ASSERT_NE leaves only this lambda; the box would then stay open until the
        // two-second timer in whenDialogShows() closes it.
        ASSERT_NE(box, nullptr);
        body = box->text();
        title = box->windowTitle();
        press(dialog, Qt::Key_Return);
    });
    EXPECT_FALSE(ConfirmAttention(QStringLiteral("Kayıt silinecek.")));
    EXPECT_EQ(title, QStringLiteral("Tarvelo"));
    // The 16 characters of the text get 50 - 16 + 6 = 40 blanks, and the line breaks that
    // FormatMessageBody() writes as \r arrive in the box as \n.
    EXPECT_EQ(body, QStringLiteral("\nDİKKAT  \n\n\nKayıt silinecek.") + QString(40, u' ') +
                        QStringLiteral("\n\n\n\n"));
}

} // namespace
