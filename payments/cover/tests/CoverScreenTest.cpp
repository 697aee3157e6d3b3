/*
 * Drives the cover screen as a user would, with key presses, clicks and triggered actions, and
 * compares the text in its widgets with the rows in the database. open() builds and opens a
 * CoverSheet, hands it to a TFrmHakedisKapak and shows that form; the typing helpers send keys to
 * its editors and let pending events run before a result is read. ScriptedDialogs collects the
 * messages and supplies queued answers, and the screen tests create it before the form so that it
 * outlives it. Host, report engine and global flags are shared state that guards put back.
 */
#include "AmountEdit.h"
#include "CoverDocumentIndexPage.h"
#include "CoverFrontPage.h"
#include "CoverRateRows.h"
#include "CoverSheetFixture.h"
#include "CoverSummaryPage.h"
#include "DialogPresenter.h"
#include "DmDosya.h"
#include "MainWindowGlobals.h"
#include "RaporHazirlaContext.h"
#include "ReportCall.h"
#include "ReportDataSets.h"
#include "ReportRules.h"
#include "ScriptedDialogs.h"
#include "Session.h"
#include "SessionHost.h"
#include "SettingsStore.h"
#include "SqlDataSet.h"
#include "TFrmHakedisKapak.h"
#include "TFrmHakedisKapakKatsayiAyari.h"
#include "WholeNumberEdit.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <memory>

namespace {

// The cover screen over the fixture's payment: E 100,000.00 at VAT 20 with
// the shipped deductions (income tax 5 %, stamp duty 0.948 %, withholding of
// nine tenths of the VAT).
class CoverScreenTest : public CoverSheetTest
{
protected:
    // The grids fill again after their editor has closed.
    static void settle()
    {
        // Two passes, so that work queued while the first one runs also gets its turn before the
        // test reads the grid.
        QApplication::processEvents();
        QApplication::processEvents();
    }

    std::unique_ptr<TFrmHakedisKapak> open(const CoverContext &c) const
    {
        auto cover = std::make_unique<CoverSheet>(c);
        cover->Open();
        auto form = std::make_unique<TFrmHakedisKapak>(std::move(cover));
        form->show();
        // The typing helpers depend on keyboard focus, and typeIntoCell() finds its editor through
        // QApplication::focusWidget(), so the window has to be the active one.
        QApplication::setActiveWindow(form.get());
        return form;
    }

    static QString shown(TFrmHakedisKapak &form, const char *name)
    {
        // Returns the formatted text, for instance 96.052,00; the name must be the object name of
        // an AmountEdit on the form.
        return form.findChild<AmountEdit *>(QLatin1String(name))->text();
    }

    // Types the rate as a user does: into the editor, then Tab away.
    static void typeRate(TFrmHakedisKapak &form, const QString &keys)
    {
        // The rate editor is on TSSayfa4, and a widget on a hidden page cannot hold the focus, so
        // the page is brought to the front first.
        form.PC->setCurrentWidget(form.TSSayfa4);
        form.edKDVOrani->setFocus();
        form.edKDVOrani->selectAll();
        QTest::keyClick(form.edKDVOrani, Qt::Key_Delete);
        QTest::keyClicks(form.edKDVOrani, keys);
        QTest::keyClick(form.edKDVOrani, Qt::Key_Tab);
        QApplication::processEvents();
    }

    // Types into an amount line as a user does and leaves it.
    static void typeAmount(AmountEdit *edit, const QString &keys)
    {
        edit->setFocus();
        edit->selectAll();
        // The old text is deleted by a key of its own, so that calling this with empty keys leaves
        // an empty field; PreviousTotalTypedByHandIsKeptUntilUnticked relies on that.
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, keys);
        QTest::keyClick(edit, Qt::Key_Tab);
        QApplication::processEvents();
    }

    QString stored(const char *column) const
    {
        // The column name goes into the statement as text and so must be a literal of the test. A
        // NULL comes back as the word NULL, which keeps it apart from a stored 0.00.
        return scalar(QStringLiteral("SELECT coalesce(%1::numeric(18,2)::text, 'NULL') FROM "
                                     "DOSYA_HAKEDIS WHERE HAKEDIS_ID = :h")
                          .arg(QLatin1String(column)),
                      {{QStringLiteral(":h"), payment}})
            .toString();
    }

    // A deduction's amount as the grid shows it.
    static QString amountShown(TFrmHakedisKapak &form, int row)
    {
        // The item holds the bare value in EditRole and the delegate of column 3 formats it; going
        // through displayText() gives what the user sees, such as 9.000,00.
        QTableWidget *grid = form.TLHakedisKesinti;
        return static_cast<QStyledItemDelegate *>(grid->itemDelegateForColumn(3))
            ->displayText(grid->item(row, 3)->data(Qt::EditRole), QLocale());
    }

    // Types into a deduction cell as a user does: F2, the keys, Return.
    static void typeIntoCell(TFrmHakedisKapak &form, int row, int column, const QString &keys)
    {
        QTableWidget *grid = form.TLHakedisKesinti;
        grid->setFocus();
        grid->setCurrentCell(row, column);
        QTest::keyClick(grid, Qt::Key_F2);
        // With the editor open the focus is on it and not on the grid. A cell that takes no typing
        // leaves the focus where it was and fails the assertion, which ends this helper but not
        // the calling test.
        QWidget *editor = QApplication::focusWidget();
        ASSERT_TRUE(editor && editor != grid) << "no editor in row " << row;
        if (auto *edit = qobject_cast<QLineEdit *>(editor))
            edit->selectAll();
        QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClicks(editor, keys);
        QTest::keyClick(editor, Qt::Key_Return);
        // The grid may have been filled again when this returns, so items fetched before the call
        // must not be kept.
        settle();
    }

    QString storedRow(int siraNo) const
    {
        // Gives text|amount for one deduction, with NULL as a word for an amount that is not set.
        // A row that does not exist gives an empty string, which the deletion test uses.
        return scalar(QStringLiteral("SELECT coalesce(ACIKLAMA, '') || '|' || "
                                     "coalesce(TUTAR::numeric(18,2)::text, 'NULL') FROM "
                                     "HAKEDIS_KESINTI WHERE "
                                     "HAKEDIS_ID = :h AND SIRA_NO = :s"),
                      {{QStringLiteral(":h"), payment}, {QStringLiteral(":s"), siraNo}})
            .toString();
    }

    QString storedRate() const
    {
        // Read as text, so 10 and 10.00 would be told apart.
        return scalar(QStringLiteral("SELECT KDV_ORANI::text FROM DOSYA_HAKEDIS WHERE "
                                     "HAKEDIS_ID = :h"),
                      {{QStringLiteral(":h"), payment}})
            .toString();
    }
};

// At 20 % the deductions are 5,000.00 + 948.00 + 18,000.00 = 23,948.00 and the net amount is
// 120,000.00 − 23,948.00 = 96,052.00. The typed 10 % gives 110,000.00 − 14,948.00 = 95,052.00.
TEST_F(CoverScreenTest, TypedVatRateIsStoredWithTheNetAmountShownAtClose)
{
    ScriptedDialogs dialogs;
    auto form = open(context(payment));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Hakediş Kapakları"));
    EXPECT_EQ(form->PC->currentWidget(), form->TSSayfa4);
    EXPECT_EQ(form->LblCapt->text(), QStringLiteral("Hakediş Arka Kapak"));
    EXPECT_EQ(form->TLHakedisKesinti->rowCount(), 8); // the template's eight lines
    EXPECT_EQ(form->LblKesintiToplam->text(), QStringLiteral("23.948,00 TL"));
    EXPECT_EQ(shown(*form, "EDSonuc"), QStringLiteral("96.052,00"));

    // VAT 10,000.00 now, withheld nine tenths: 5,000.00 + 948.00 + 9,000.00.
    typeRate(*form, QStringLiteral("10"));
    // The rate is already stored when the field has been left; the payment's totals are checked
    // after the close further down.
    EXPECT_EQ(storedRate(), QStringLiteral("10"));
    EXPECT_EQ(shown(*form, "edKDVTutar"), QStringLiteral("10.000,00"));
    EXPECT_EQ(amountShown(*form, 2), QStringLiteral("9.000,00"));
    EXPECT_EQ(form->LblKesintiToplam->text(), QStringLiteral("14.948,00 TL"));
    EXPECT_EQ(shown(*form, "EDSonuc"), QStringLiteral("95.052,00"));

    form->AcKapat->trigger();
    // Order of the fields: net amount, VAT, deductions, E.
    EXPECT_EQ(amounts(payment), QStringLiteral("95052.00|10000.00|14948.00|100000.00"));
    EXPECT_TRUE(dialogs.messages().isEmpty())
        << dialogs.messages().join(QLatin1Char('\n')).toStdString();
}

// The tick box decides who sets the previous total. Ticked, the field accepts a figure, and this
// payment becomes the total less that figure: 100,000.00 − 40,000.00 = 60,000.00. Unticked, the
// column goes back to NULL and the calculated amounts return.
TEST_F(CoverScreenTest, PreviousTotalTypedByHandIsKeptUntilUnticked)
{
    ScriptedDialogs dialogs;
    auto form = open(context(payment));
    EXPECT_TRUE(form->edOncekiHakedis->isReadOnly());
    EXPECT_FALSE(form->acBuHakedisDegistir->isVisible()); // a service file
    form->cbElleGiris->click();
    ASSERT_FALSE(form->edOncekiHakedis->isReadOnly());
    typeAmount(form->edOncekiHakedis, QStringLiteral("40000"));
    EXPECT_EQ(stored("O_HAKEDIS_TUTARI"), QStringLiteral("40000.00"));
    EXPECT_TRUE(form->cbElleGiris->isChecked());
    EXPECT_EQ(shown(*form, "edOncekiHakedis"), QStringLiteral("40.000,00"));
    EXPECT_EQ(shown(*form, "edBuHakedis"), QStringLiteral("60.000,00"));
    // Income tax follows E at once: 5 % of 60,000.00.
    EXPECT_EQ(amountShown(*form, 0), QStringLiteral("3.000,00"));

    form->cbElleGiris->click();
    // Unticking writes NULL rather than zero, so having no typed figure stays distinct from a
    // typed one.
    EXPECT_EQ(stored("O_HAKEDIS_TUTARI"), QStringLiteral("NULL"));
    EXPECT_TRUE(form->edOncekiHakedis->isReadOnly());
    EXPECT_EQ(shown(*form, "edBuHakedis"), QStringLiteral("100.000,00"));

    // Emptying the typed figure drops it too, and the box with it.
    form->cbElleGiris->click();
    typeAmount(form->edOncekiHakedis, QStringLiteral("25000"));
    EXPECT_EQ(stored("O_HAKEDIS_TUTARI"), QStringLiteral("25000.00"));
    // With no keys to type, this just clears the field, and an empty field is taken as giving up
    // the typed figure.
    typeAmount(form->edOncekiHakedis, QString());
    EXPECT_EQ(stored("O_HAKEDIS_TUTARI"), QStringLiteral("NULL"));
    EXPECT_FALSE(form->cbElleGiris->isChecked());
    EXPECT_TRUE(dialogs.messages().isEmpty())
        << dialogs.messages().join(QLatin1Char('\n')).toStdString();
}

// For goods the same action starts and cancels a typed amount, and its caption says which of the
// two comes next. The typed 1,500.25 replaces E, so the VAT becomes 300.05; cancelling brings the
// calculated 100,000.00 back.
TEST_F(CoverScreenTest, GoodsPaymentAmountChangedByHandShowsRedUntilCancelled)
{
    ScriptedDialogs dialogs;
    sql(QStringLiteral("UPDATE DOSYA SET TEMIN_TURU = 2 WHERE DOSYA_ID = :f"),
        {{QStringLiteral(":f"), file}});
    CoverContext c = context(payment);
    // The context must name the same kind of file as the DOSYA row updated above.
    c.teminTuru = 2;
    auto form = open(c);
    ASSERT_TRUE(form->acBuHakedisDegistir->isVisible());
    EXPECT_EQ(form->acBuHakedisDegistir->text(), QStringLiteral("Bu Hakedişin Tutarını Değiştir"));
    EXPECT_TRUE(form->edBuHakedis->isReadOnly());
    form->acBuHakedisDegistir->trigger();
    ASSERT_FALSE(form->edBuHakedis->isReadOnly());
    typeAmount(form->edBuHakedis, QStringLiteral("1500,25"));
    EXPECT_EQ(stored("HAKEDIS_TUTAR_DEGISTIRILEN"), QStringLiteral("1500.25"));
    EXPECT_EQ(form->acBuHakedisDegistir->text(),
              QStringLiteral("Bu Hakediişin Değişikliğini İptal Et"));
    // Red marks the amount as typed by hand, and the field stays open for a further correction.
    EXPECT_TRUE(form->edBuHakedis->styleSheet().contains(QStringLiteral("color: red")));
    EXPECT_FALSE(form->edBuHakedis->isReadOnly());
    // VAT 20 % of the typed amount.
    EXPECT_EQ(shown(*form, "edKDVTutar"), QStringLiteral("300,05"));

    form->acBuHakedisDegistir->trigger();
    // Cancelling stores 0.00 and not NULL, so in this column zero stands for an amount that has
    // not been changed.
    EXPECT_EQ(stored("HAKEDIS_TUTAR_DEGISTIRILEN"), QStringLiteral("0.00"));
    EXPECT_EQ(form->acBuHakedisDegistir->text(), QStringLiteral("Bu Hakedişin Tutarını Değiştir"));
    EXPECT_EQ(shown(*form, "edBuHakedis"), QStringLiteral("100.000,00"));
    EXPECT_TRUE(form->edBuHakedis->isReadOnly());
    EXPECT_TRUE(dialogs.messages().isEmpty())
        << dialogs.messages().join(QLatin1Char('\n')).toStdString();
}

// Follows a user's own deduction from adding to deleting and checks beside it that a program row
// refuses both typing and deletion. The added 1,250.50 raises the deductions to 25,198.50 and
// lowers the net amount to 94,801.50.
TEST_F(CoverScreenTest, DeductionRowsAreAddedTypedAndDeletedButTheSystemsStay)
{
    ScriptedDialogs dialogs;
    auto form = open(context(payment));
    // The template's first line is the program's own.
    form->TLHakedisKesinti->setCurrentCell(0, 1);
    // Refused outright with one message and no question, so no answer is queued for it.
    form->AcHKSil->trigger();
    EXPECT_EQ(dialogs.texts().value(0),
              QStringLiteral("Bu kalem programın orjinal verisi olarak tanımlanmıştır.Silme "
                             "işlemi yapamazsınız."));
    EXPECT_EQ(form->TLHakedisKesinti->rowCount(), 8);

    form->AcHKEkle->trigger();
    ASSERT_EQ(form->TLHakedisKesinti->rowCount(), 9);
    // Grid rows count from 0 and SIRA_NO from 1, so the new grid row 8 is stored as number 9.
    // Column 1 is the text and column 3 the amount.
    typeIntoCell(*form, 8, 1, QStringLiteral("i) Kira Kesintisi"));
    typeIntoCell(*form, 8, 3, QStringLiteral("1250,50"));
    EXPECT_EQ(storedRow(9), QStringLiteral("i) Kira Kesintisi|1250.50"));
    EXPECT_EQ(form->LblKesintiToplam->text(), QStringLiteral("25.198,50 TL"));
    EXPECT_EQ(shown(*form, "EDSonuc"), QStringLiteral("94.801,50"));
    // The text of the tax lines is the program's: no editor opens there.
    form->TLHakedisKesinti->setFocus();
    form->TLHakedisKesinti->setCurrentCell(0, 1);
    QTest::keyClick(form->TLHakedisKesinti, Qt::Key_F2);
    // The focus still being on the grid shows that no editor was opened.
    EXPECT_EQ(QApplication::focusWidget(), form->TLHakedisKesinti);

    // "Hayır" keeps the row, "Evet" deletes it.
    form->TLHakedisKesinti->setCurrentCell(8, 1);
    // Answers are queued ahead, since the question is put and answered inside trigger().
    dialogs.answer(mrNo);
    form->AcHKSil->trigger();
    EXPECT_EQ(storedRow(9), QStringLiteral("i) Kira Kesintisi|1250.50"));
    dialogs.answer(mrYes);
    form->AcHKSil->trigger();
    // An empty string means that the row itself is gone; a row with empty fields would give |NULL.
    EXPECT_EQ(storedRow(9), QString());
    EXPECT_EQ(form->TLHakedisKesinti->rowCount(), 8);
    // Index 0 is still the refusal from the start of the test, so the first question is at index
    // 1.
    EXPECT_EQ(dialogs.texts().value(1),
              QStringLiteral("Seçili Kayıt Bilgisi Silinecek.\nBu silme işlemi geri alınamaz, "
                             "ONAYLIYOR MUSUNUZ ?"));
}

// Grid row 5 is the delay penalty, SIRA_NO 6. With gecikmeCezasiOtomatik its amount belongs to the
// transfer: the typed 700 is refused with a message and the stored amount stays NULL, which the
// grid shows as 0,00.
TEST_F(CoverScreenTest, TransferredPenaltyRowsRefuseATypedAmount)
{
    ScriptedDialogs dialogs;
    CoverContext c = context(payment);
    c.gecikmeCezasiOtomatik = true;
    auto form = open(c);
    typeIntoCell(*form, 5, 3, QStringLiteral("700"));
    EXPECT_EQ(dialogs.texts().value(0),
              QStringLiteral("Ek Uygulamalarda, Gecikme Cezası Otomatik Aktarılsın Seçili "
                             "Olduğundan Değişiklik Yapamazsınız!.."));
    EXPECT_EQ(storedRow(6), QStringLiteral("f) Gecikme Cezası|NULL"));
    EXPECT_EQ(amountShown(*form, 5), QStringLiteral("0,00"));

    // Without the automatic transfer the row takes what is typed.
    form.reset();
    // The first screen has been destroyed by now, so the two never hold the same payment together.
    auto manual = open(context(payment));
    typeIntoCell(*manual, 5, 3, QStringLiteral("700"));
    EXPECT_EQ(storedRow(6), QStringLiteral("f) Gecikme Cezası|700.00"));
    // Still the one message from the first screen: the second took the amount without a word.
    EXPECT_EQ(dialogs.texts().size(), 1);
}

// Needs neither database nor screen: RateRowText() turns a row number, its rates and the bases
// into the row's text and amount. Rows 1 and 2 take a percentage of E, row 3 a ratio of the VAT
// and row −2 a ratio of its own VAT.
TEST(CoverRateRows, TextsAndAmountsOfTheRateDialog)
{
    struct Case
    {
        int siraNo;
        const char *rate1;
        const char *rate2;
        const char *text;
        const char *amount;
    };
    // E 10,000.00, VAT 2,000.00 and, for the second child, a VAT of 100.00.
    const RateRowBases bases{Decimal::parse(u"10000").value(), Decimal::parse(u"2000").value(),
                             Decimal::parse(u"100").value()};
    // Two traces: 0.948 % of 10,000.00 is 94.80, and 7/10 of 2,000.00 is 1,400.00. A percentage of
    // zero, or a zero in either term of a ratio, puts three dots in the text and gives 0.00, so a
    // zero denominator yields an amount rather than an error.
    for (const Case &c : {
             Case{1, "15", "0", "a) Gelir / Kurumlar Vergisi(E x %15)  ", "1500.00"},
             Case{1, "0", "0", "a) Gelir / Kurumlar Vergisi(E x %...)  ", "0.00"},
             Case{2, "0.948", "0", "b) Damga Vergisi (E x %0,948)  ", "94.80"},
             Case{2, "0", "0", "b) Damga Vergisi (E x %...)  ", "0.00"},
             Case{3, "7", "10", "c) KDV Tevkifatı (F x 7/10)  ", "1400.00"},
             Case{3, "7", "0", "c) KDV Tevkifatı (F x ...)  ", "0.00"},
             Case{-2, "9", "10", "   c2) KDV Tevkifatı (F2 x 9/10)  ", "90.00"},
             Case{-2, "0", "10", "   c2) KDV Tevkifatı (F2 x ...)  ", "0.00"},
         }) {
        const RateRowChange change =
            RateRowText(c.siraNo, Decimal::parse(QString::fromLatin1(c.rate1)).value(),
                        Decimal::parse(QString::fromLatin1(c.rate2)).value(), bases);
        // The expected texts are read as UTF-8 because of their Turkish letters, while rates and
        // amounts are plain digits for which Latin-1 is enough.
        EXPECT_EQ(change.text, QString::fromUtf8(c.text)) << c.siraNo << " " << c.rate1;
        EXPECT_EQ(change.amount.toString(2), QLatin1String(c.amount)) << c.siraNo << " " << c.rate1;
    }
    // The label drops the leading letter and the bracket with the old rate. The percentage row
    // gets (%) in its place, and the ratio row keeps the space that stood before its bracket.
    EXPECT_EQ(RateDialogLabel(1, QStringLiteral("a) Gelir / Kurumlar Vergisi(E x %15)  ")),
              QStringLiteral("Gelir / Kurumlar Vergisi(%)"));
    EXPECT_EQ(RateDialogLabel(3, QStringLiteral("c) KDV Tevkifatı (F x (9/10))")),
              QStringLiteral("KDV Tevkifatı "));
    // A ratio belongs to the withholding, row 3, and to its child with a negative number; row 2
    // takes a percentage.
    EXPECT_TRUE(RateRowTakesRatio(3));
    EXPECT_TRUE(RateRowTakesRatio(-1));
    EXPECT_FALSE(RateRowTakesRatio(2));
}

// Opens the rate dialog by double click and checks that accepting it rewrites the row's text,
// rates and amount. The dialog is still open when the click helper returns, so the test works in
// it directly through form->FrmKatsayiAyari.
TEST_F(CoverScreenTest, RateDialogOfARowSetsItsTextAndAmount)
{
    ScriptedDialogs dialogs;
    auto form = open(context(payment));
    QTableWidget *grid = form->TLHakedisKesinti;
    // The item and its rectangle are looked up on each call, because the grid is filled again
    // after a change and an older item may no longer exist.
    const auto doubleClick = [grid](int row) {
        const QRect cell = grid->visualItemRect(grid->item(row, 1));
        // A user's double click: the first press and release, then the second.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QApplication::processEvents();
    };
    doubleClick(0);
    ASSERT_TRUE(form->FrmKatsayiAyari);
    EXPECT_EQ(form->FrmKatsayiAyari->windowTitle(), QStringLiteral("Kesinti ve Mahsup Düzenleme"));
    EXPECT_EQ(form->FrmKatsayiAyari->LblOran->text(),
              QStringLiteral("Gelir / Kurumlar Vergisi (%)"));
    // In a percentage row the second editor exists but is hidden. Asking relative to the dialog
    // makes the answer independent of whether the dialog itself is on screen.
    EXPECT_FALSE(form->FrmKatsayiAyari->ed_Oran2->isVisibleTo(form->FrmKatsayiAyari));
    typeAmount(form->FrmKatsayiAyari->ed_Oran1, QStringLiteral("15"));
    // Accepting makes the sum of the deductions 15,000.00 + 948.00 + 18,000.00 = 33,948.00.
    form->FrmKatsayiAyari->BtnTamam->click();
    QApplication::processEvents();
    // 15 % of E 100,000.00.
    EXPECT_EQ(storedRow(1), QStringLiteral("a) Gelir / Kurumlar Vergisi(E x %15)  |15000.00"));
    EXPECT_EQ(form->LblKesintiToplam->text(), QStringLiteral("33.948,00 TL"));

    // Its own text now labels the dialog without the space.
    doubleClick(0);
    ASSERT_TRUE(form->FrmKatsayiAyari);
    EXPECT_EQ(form->FrmKatsayiAyari->LblOran->text(),
              QStringLiteral("Gelir / Kurumlar Vergisi(%)"));
    form->FrmKatsayiAyari->BtnVazgec->click();
    QApplication::processEvents();

    // The withholding takes a ratio: 7/10 of VAT 20,000.00.
    doubleClick(2);
    ASSERT_TRUE(form->FrmKatsayiAyari);
    EXPECT_TRUE(form->FrmKatsayiAyari->ed_Oran2->isVisibleTo(form->FrmKatsayiAyari));
    // Just the numerator is typed; the denominator 10 is already in the second editor from the
    // row's nine tenths. The amount becomes 20,000.00 × 7/10 = 14,000.00.
    typeAmount(form->FrmKatsayiAyari->ed_Oran1, QStringLiteral("7"));
    form->FrmKatsayiAyari->BtnTamam->click();
    QApplication::processEvents();
    EXPECT_EQ(scalar(QStringLiteral("SELECT ORAN1::text || '/' || ORAN2::text || '|' || "
                                    "TUTAR::numeric(18,2)::text FROM HAKEDIS_KESINTI WHERE "
                                    "HAKEDIS_ID = :h AND SIRA_NO = 3"),
                     {{QStringLiteral(":h"), payment}})
                  .toString(),
              QStringLiteral("7/10|14000.00"));
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(QLatin1Char('\n')).toStdString();
}

// Notes where the screen sends the user in the supplementary applications,
// and does there what the user would.
struct SupplementaryHost : SessionHost
{
    void openSupplementary(int hakedisId, bool modal, int page) override
    {
        // An entry reads payment|modal|page, with the flag as 1 or 0. The tests below meet page 0
        // for extensions of time, 1 for price increases and 7 for guarantees.
        opened << QStringLiteral("%1|%2|%3").arg(hakedisId).arg(modal).arg(page);
        // Calling an empty std::function throws, so the check lets a test that just records the
        // visits leave onOpen unset.
        if (onOpen)
            onOpen(page);
    }
    QStringList opened;
    std::function<void(int page)> onOpen;
};

// The limit is the contract price plus the increases, and A must exceed it for the warning: a
// limit of 100,000.00 passes, one of 99,999.99 warns. With an increase, 90,000 + 9,999.99 warns
// and 90,000 + 10,000 does not.
TEST_F(CoverScreenTest, WorkAboveTheContractPriceSendsTheUserToTheIncreases)
{
    SupplementaryHost host;
    dm->setHost(&host);
    // Declared after the host and therefore run before the host is destroyed, so dm is not left
    // with a pointer to it.
    const auto noHost = qScopeGuard([this] { dm->setHost(nullptr); });
    struct Case
    {
        const char *price;
        const char *increase; // nullptr: none
        bool warned;
    };
    // A is 100,000.00.
    for (const Case &c : {Case{"100000", nullptr, false}, Case{"99999.99", nullptr, true},
                          Case{"90000", "9999.99", true}, Case{"90000", "10000", false}}) {
        // An increase from the case before would raise the limit, so it is removed first.
        sql(QStringLiteral("DELETE FROM DOSYA_SOZLESME_ARTIS WHERE DOSYA_ID = :f"),
            {{QStringLiteral(":f"), file}});
        sql(QStringLiteral("UPDATE DOSYA SET SOZLESME_BEDELI = CAST(:b AS numeric) "
                           "WHERE DOSYA_ID = :f"),
            {{QStringLiteral(":b"), QString::fromLatin1(c.price)}, {QStringLiteral(":f"), file}});
        if (c.increase)
            sql(QStringLiteral(
                    "INSERT INTO DOSYA_SOZLESME_ARTIS (DOSYA_ID, ONAY_TARIHI, "
                    "EK_SOZLESME_BEDELI) VALUES (:f, '2024-01-20', CAST(:e AS numeric))"),
                {{QStringLiteral(":f"), file},
                 {QStringLiteral(":e"), QString::fromLatin1(c.increase)}});
        host.opened.clear();
        ScriptedDialogs dialogs;
        // Opening the screen is enough to bring up the warning and the visit to page 1.
        auto form = open(context(payment));
        const QStringList expected =
            c.warned
                ? QStringList{QStringLiteral("(A)Sözleşme Fiyatları İle Yapılan Hizmet Tutarı, "
                                             "Sözleşme Bedelini Aşmıştır..!")}
                : QStringList{};
        EXPECT_EQ(dialogs.texts(), expected) << c.price;
        EXPECT_EQ(host.opened, c.warned
                                   ? QStringList{QString::number(payment) + QStringLiteral("|1|1")}
                                   : QStringList{})
            << c.price;
    }
}

// The payment's own row, SAHIP 1, holds the total less the other rows: adding 5,000.00 leaves it
// 95,000.00, and raising that other row to 7,000.00 leaves 93,000.00.
TEST_F(CoverScreenTest, SummaryRowsTakeTheirShareFromThePaymentsOwnRow)
{
    ScriptedDialogs dialogs;
    const auto rows = [this](int hakedis) {
        return rowsOf(QStringLiteral("SELECT SAHIP || '|' || coalesce(ISIN_CINSI, '') || '|' || "
                                     "ISIN_TUTARI::numeric(18,2)::text FROM HAKEDIS_ICMAL WHERE "
                                     "HAKEDIS_ID = :h ORDER BY SIRA_NO, ID"),
                      {{QStringLiteral(":h"), hakedis}});
    };
    auto form = open(context(payment));
    EXPECT_EQ(rows(payment), QStringList{QStringLiteral("1|01 Nolu Hakedis İcmali|100000.00")});

    form->PC->setCurrentWidget(form->TSSayfa3);
    form->TSSayfa3->AcHIEkle->trigger();
    ASSERT_EQ(form->TSSayfa3->GrdIcmal->rowCount(), 2);
    // Works on the added row 1, where column 0 is the description and column 1 the amount.
    // settle() lets the grid fill again before the next cell is opened.
    const auto typeInto = [&](int column, const QString &keys) {
        QTableWidget *grid = form->TSSayfa3->GrdIcmal;
        grid->setFocus();
        grid->setCurrentCell(1, column);
        QTest::keyClick(grid, Qt::Key_F2);
        QWidget *editor = QApplication::focusWidget();
        ASSERT_TRUE(editor && editor != grid);
        QTest::keyClicks(editor, keys);
        QTest::keyClick(editor, Qt::Key_Return);
        settle();
    };
    typeInto(0, QStringLiteral("Ek Temizlik"));
    typeInto(1, QStringLiteral("5000"));
    EXPECT_EQ(rows(payment), (QStringList{QStringLiteral("1|01 Nolu Hakedis İcmali|95000.00"),
                                          QStringLiteral("0|Ek Temizlik|5000.00")}));
    // "Yenile" gives the own row what the others leave, also after a change
    // made elsewhere.
    sql(QStringLiteral("UPDATE HAKEDIS_ICMAL SET ISIN_TUTARI = 7000 WHERE HAKEDIS_ID = :h AND "
                       "SAHIP = 0"),
        {{QStringLiteral(":h"), payment}});
    form->TSSayfa3->AcHIYenile->trigger();
    EXPECT_EQ(rows(payment).value(0), QStringLiteral("1|01 Nolu Hakedis İcmali|93000.00"));
    // The refresh has to reach the grid as well as the table, so the item's own value is compared
    // too.
    EXPECT_EQ(form->TSSayfa3->GrdIcmal->item(0, 1)->data(Qt::EditRole).value<Decimal>().toString(2),
              QStringLiteral("93000.00"));

    // The own row stays; "Hayır" keeps the other one.
    form->TSSayfa3->GrdIcmal->setCurrentCell(0, 0);
    form->TSSayfa3->AcHISil->trigger();
    EXPECT_EQ(dialogs.texts().value(0), QStringLiteral("Bu İcmali Silemezsiniz!.."));
    form->TSSayfa3->GrdIcmal->setCurrentCell(1, 0);
    dialogs.answer(mrNo);
    form->TSSayfa3->AcHISil->trigger();
    EXPECT_EQ(dialogs.texts().value(1),
              QStringLiteral("Bu İcmali Silmek İstediğinizden Emin misiniz?"));
    EXPECT_EQ(rows(payment).size(), 2);
    // The first screen is closed and destroyed before the next payment is created, so its rows are
    // final when they are carried over.
    form->AcKapat->trigger();
    form.reset();

    // The next payment starts from its own row and the previous one's others.
    const int next = addPayment(QStringLiteral("02"), QStringLiteral("2024-02-01"),
                                QStringLiteral("2024-02-29"));
    auto second = open(context(next));
    // The own row is compared by its beginning, without its amount; the carried-over row must
    // bring the last stored 7,000.00 and not the 5,000.00 typed at first.
    const QStringList nextRows = rows(next);
    ASSERT_EQ(nextRows.size(), 2);
    EXPECT_TRUE(nextRows[0].startsWith(QStringLiteral("1|02 Nolu Hakedis İcmali|")));
    EXPECT_EQ(nextRows[1], QStringLiteral("0|Ek Temizlik|7000.00"));
}

// A payment without an index gets the template of the file's kind on opening. An index that
// already has rows is left alone until the user asks for a renewal and confirms it.
TEST_F(CoverScreenTest, DocumentIndexIsRebuiltFromItsTemplateOnlyWhenConfirmed)
{
    ScriptedDialogs dialogs;
    // This helper and the next build the same text, SIRA_NO|BELGENIN_CINSI, so a payment's index
    // can be compared with the template directly.
    const auto index = [this] {
        return rowsOf(
            QStringLiteral("SELECT SIRA_NO || '|' || coalesce(BELGENIN_CINSI, '') FROM "
                           "HAKEDIS_DIZI_PUSULASI WHERE HAKEDIS_ID = :h ORDER BY SIRA_NO, "
                           "DIZI_ID"),
            {{QStringLiteral(":h"), payment}});
    };
    const auto shipped = [](int kind) {
        return rowsOf(QStringLiteral("SELECT SIRA_NO || '|' || coalesce(BELGENIN_CINSI, '') FROM "
                                     "DIZI_PUSULASI WHERE TEMIN_TURU = :t ORDER BY SIRA_NO, ID"),
                      {{QStringLiteral(":t"), kind}});
    };
    // A service payment without an index gets the service template on opening.
    open(context(payment)).reset();
    EXPECT_EQ(index(), shipped(1));

    sql(QStringLiteral("UPDATE DOSYA SET TEMIN_TURU = 2 WHERE DOSYA_ID = :f"),
        {{QStringLiteral(":f"), file}});
    // The service index from the first opening gives way to a single row, which shows later
    // whether the goods template was written over it.
    sql(QStringLiteral("DELETE FROM HAKEDIS_DIZI_PUSULASI WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), payment}});
    sql(QStringLiteral("INSERT INTO HAKEDIS_DIZI_PUSULASI (HAKEDIS_ID, SIRA_NO, BELGENIN_CINSI) "
                       "VALUES (:h, 1, 'Fatura')"),
        {{QStringLiteral(":h"), payment}});
    CoverContext goods = context(payment);
    goods.teminTuru = 2;
    auto form = open(goods);
    // Still one record: the opening did not fill the index, although the file's kind has changed.
    EXPECT_EQ(form->TSSayfa2->QDiziPusulasi->recordCount(), 1);
    dialogs.answer(mrNo);
    form->TSSayfa2->AcDPYenile->trigger();
    EXPECT_EQ(dialogs.texts().value(0),
              QStringLiteral("Dizi Pusulası Yenilencek.\rGirmiş Olduğunuz Kayıtlar Silinmek "
                             "Üzere; Devam Etmek İstiyor musunuz (Evet/Hayır)"));
    EXPECT_EQ(index(), QStringList{QStringLiteral("1|Fatura")});
    dialogs.answer(mrYes);
    form->TSSayfa2->AcDPYenile->trigger();
    EXPECT_EQ(index(), shipped(2));
    // The page's data set has to be read again as well, not just the table behind it.
    EXPECT_EQ(form->TSSayfa2->QDiziPusulasi->recordCount(), shipped(2).size());
}

// Makes the same change under two values of gFFMadde. With 1 the price difference rests on the
// payment's amount, so the screen says that it changed, sets gFiyatFarkiYenidenHesapla and goes
// away; with 2 it stays open and says nothing.
TEST_F(CoverScreenTest, ChangedDeductionOfAnIndexFormulaFileAsksForThePriceDifferenceAgain)
{
    // The three globals outlive the test, so the guard clears them even if the test ends early.
    const auto restore = qScopeGuard([] {
        gFFMadde = 0;
        gFiyatFarkiVar = false;
        gFiyatFarkiYenidenHesapla = false;
    });
    for (const int madde : {1, 2}) {
        gFFMadde = madde;
        gFiyatFarkiVar = true;
        // Cleared for each round, or the second would see what the first one set.
        gFiyatFarkiYenidenHesapla = false;
        ScriptedDialogs dialogs;
        auto form = open(context(payment));
        form->PC->setCurrentWidget(form->TSSayfa3);
        typeAmount(form->TSSayfa3->edKesintiTutari, QStringLiteral("2000"));
        // The typed deduction is stored whichever of the two paths follows.
        EXPECT_EQ(stored("KESINTI_TUTARI"), QStringLiteral("2000.00"));
        if (madde == 1) {
            EXPECT_EQ(dialogs.texts(),
                      QStringList{QStringLiteral("Fiyat Farkına Esas Hakediş Tutarı "
                                                 "Değişmiştir.\nFiyat Farkı Kesintisi Yeniden "
                                                 "Hesaplanacaktır..!")});
            EXPECT_TRUE(gFiyatFarkiYenidenHesapla);
            EXPECT_FALSE(form->isVisible());
        } else {
            // Article 2 takes no base from the payment: the deduction just lowers C.
            EXPECT_TRUE(dialogs.texts().isEmpty());
            EXPECT_FALSE(gFiyatFarkiYenidenHesapla);
            EXPECT_TRUE(form->isVisible());
            // C is the total less the deduction: 100,000.00 − 2,000.00.
            EXPECT_EQ(shown(*form, "edIcmalToplam"), QStringLiteral("98.000,00"));
        }
        // Back to zero, so that typing 2,000 in the next round is a change again.
        sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET KESINTI_TUTARI = 0 WHERE HAKEDIS_ID = :h"),
            {{QStringLiteral(":h"), payment}});
    }
}

// Walks back from the last page, where the screen opens, to the first and compares tab, index and
// heading on the way. The forward action must be disabled on the last page and the back action on
// the first.
TEST_F(CoverScreenTest, PagesNameThemselvesAndTheButtonsStopAtTheEnds)
{
    ScriptedDialogs dialogs;
    auto form = open(context(payment));
    const QStringList tabs{QStringLiteral("Ön Kapak "), QStringLiteral("Dizi Pusulası "),
                           QStringLiteral("Hakediş İcmali "), QStringLiteral("Arka Kapak ")};
    const QStringList captions{QStringLiteral("Hakediş Ön Kapak"), QStringLiteral("Dizi Pusulası"),
                               QStringLiteral("Hakediş İcmalı"),
                               QStringLiteral("Hakediş Arka Kapak")};
    // Four pages, since this is not an electricity purchase and has no fund page. The assertion
    // also keeps the indexing of the two lists below within their ends.
    ASSERT_EQ(form->PC->count(), tabs.size());
    EXPECT_FALSE(form->AcIleri->isEnabled());
    for (int page = tabs.size() - 1; page >= 0; --page) {
        EXPECT_EQ(form->PC->tabText(page), tabs[page]);
        EXPECT_EQ(form->PC->currentIndex(), page);
        EXPECT_EQ(form->LblCapt->text(), captions[page]);
        // There is no step back from page 0, so the loop ends on the first page, which the next
        // two checks expect.
        if (page > 0)
            form->AcGeri->trigger();
    }
    EXPECT_FALSE(form->AcGeri->isEnabled());
    EXPECT_TRUE(form->AcIleri->isEnabled());
    // The extra deduction's caption is kept for every file.
    const auto noCaption = qScopeGuard(
        [] { WriteSettingStr(QStringLiteral("EK_KESINTI_TANIM"), QString(), 1, 0, 0); });
    EXPECT_EQ(form->TSSayfa3->txtEkKesintiTanim->placeholderText(),
              QStringLiteral("- Ek Kesinti default"));
    form->TSSayfa3->txtEkKesintiTanim->setFocus();
    QTest::keyClicks(form->TSSayfa3->txtEkKesintiTanim, QStringLiteral("- Kira Kesintisi"));
    QTest::keyClick(form->TSSayfa3->txtEkKesintiTanim, Qt::Key_Tab);
    // Read with the same three numbers that the guard uses for clearing it. The default is empty,
    // so a caption that was not stored would fail here.
    EXPECT_EQ(ReadSettingStr(QStringLiteral("EK_KESINTI_TANIM"), QString(), 1, 0, 0),
              QStringLiteral("- Kira Kesintisi"));
    // The summary page: A, this payment's deduction, B and C of the record.
    EXPECT_EQ(shown(*form, "edHizmetToplam"), QStringLiteral("100.000,00"));
    EXPECT_EQ(shown(*form, "edIcmalToplam"), QStringLiteral("100.000,00"));
}

// Tries the two ways of being read-only, a locked payment and an archived one. The totals 1 to 4
// are values the cover would not compute, so a write on the way would show.
TEST_F(CoverScreenTest, LockedOrArchivedPaymentOpensReadOnlyAndClosingWritesNothing)
{
    for (const bool archived : {false, true}) {
        // No deductions are stored at the start, so the count of 0 at the end proves that none
        // were added.
        clearDeductions(payment);
        sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET KILITLI = :k, KDV_ORANI = 20, "
                           "YUKLENICI_TUTAR = 1, KDV_TUTAR = 2, HAKEDIS_KESINTI_TUTAR = 3, "
                           "HAKEDIS_TOPLAM_TUTAR = 4 WHERE HAKEDIS_ID = :h"),
            {{QStringLiteral(":k"), archived ? 0 : 1}, {QStringLiteral(":h"), payment}});
        ScriptedDialogs dialogs;
        CoverContext c = context(payment);
        // Exactly one of the two flags is set in each round, and KILITLI in the row follows the
        // same choice.
        c.locked = !archived;
        c.archived = archived;
        auto form = open(c);
        EXPECT_TRUE(form->edKDVOrani->isReadOnly());
        EXPECT_FALSE(form->AcHKHesapla->isEnabled());
        EXPECT_FALSE(form->TSSayfa2->AcDPYenile->isEnabled());
        // The template's rows are shown as computed, not stored.
        EXPECT_EQ(form->TLHakedisKesinti->rowCount(), 8);
        // The keys go to a read-only editor; neither they nor the close may change the row.
        typeRate(*form, QStringLiteral("10"));
        form->AcKapat->trigger();
        EXPECT_EQ(storedRate(), QStringLiteral("20"));
        EXPECT_EQ(amounts(payment), QStringLiteral("1.00|2.00|3.00|4.00"));
        EXPECT_EQ(
            scalar(QStringLiteral("SELECT count(*) FROM HAKEDIS_KESINTI WHERE HAKEDIS_ID = :h"),
                   {{QStringLiteral(":h"), payment}})
                .toInt(),
            0);
    }
}

// Covers adding, typing and deleting on the document index page, with the table read again after
// each step.
TEST_F(CoverScreenTest, DocumentIndexRowsAreTypedNumberedAndDeletedAfterTheQuestion)
{
    ScriptedDialogs dialogs;
    const SqlParams h{{QStringLiteral(":h"), payment}};
    sql(QStringLiteral("DELETE FROM HAKEDIS_DIZI_PUSULASI WHERE HAKEDIS_ID = :h"), h);
    sql(QStringLiteral("INSERT INTO HAKEDIS_DIZI_PUSULASI (HAKEDIS_ID, SIRA_NO, BELGENIN_CINSI) "
                       "VALUES (:h, 4, 'Fatura')"),
        h);
    // Gives number|document|count; a count that has not been entered leaves the last field empty,
    // as in 4|Fatura|.
    const auto index = [&h] {
        return rowsOf(QStringLiteral("SELECT SIRA_NO || '|' || coalesce(BELGENIN_CINSI, '') || "
                                     "'|' || coalesce(ADET::text, '') FROM HAKEDIS_DIZI_PUSULASI "
                                     "WHERE HAKEDIS_ID = :h ORDER BY SIRA_NO, DIZI_ID"),
                      h);
    };
    auto form = open(context(payment));
    CoverDocumentIndexPage &page = *form->TSSayfa2;
    form->PC->setCurrentWidget(&page);
    QTableView *grid = page.GrdDiziPusulasi;
    // A new row is numbered after the largest and opens its document for typing.
    page.AcDPEkle->trigger();
    // The add action opens the editor itself, so it can be looked up at once without selecting a
    // cell or pressing F2.
    auto *editor = grid->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("Ek Sozlesme (O'Neil)"));
    QTest::keyClick(editor, Qt::Key_Return);
    settle();
    // The highest number was 4, so the new row becomes 5 and not 2, as counting the rows would
    // give. The apostrophe in the name is stored as typed.
    EXPECT_EQ(index(), (QStringList{QStringLiteral("4|Fatura|"),
                                    QStringLiteral("5|Ek Sozlesme (O'Neil)|")}));
    // A typed count is stored in its row.
    const QModelIndex count =
        grid->model()->index(0, page.QDiziPusulasi->fieldIndex(QStringLiteral("ADET")));
    grid->setFocus();
    grid->setCurrentIndex(count);
    QTest::keyClick(grid, Qt::Key_F2);
    QWidget *countEditor = QApplication::focusWidget();
    ASSERT_TRUE(countEditor && countEditor != grid);
    QTest::keyClicks(countEditor, QStringLiteral("3"));
    QTest::keyClick(countEditor, Qt::Key_Return);
    settle();
    EXPECT_EQ(index().value(0), QStringLiteral("4|Fatura|3"));

    // Row 1 is the added row. Each of the two triggers asks its own question, and the second
    // answer deletes the row.
    grid->setCurrentIndex(grid->model()->index(1, count.column()));
    dialogs.answer(mrNo);
    page.AcDPSil->trigger();
    EXPECT_EQ(index().size(), 2);
    dialogs.answer(mrYes);
    page.AcDPSil->trigger();
    EXPECT_EQ(index(), QStringList{QStringLiteral("4|Fatura|3")});
    const QString question = QStringLiteral("Seçili Kayıt Bilgisi Silinecek.\nBu silme işlemi geri "
                                            "alınamaz, ONAYLIYOR MUSUNUZ ?");
    EXPECT_EQ(dialogs.texts(), (QStringList{question, question}));
}

// Locking takes effect without a question, while unlocking asks first. The screen stores its
// totals before it locks, here those of the typed 10 % rate, since closing a locked payment writes
// nothing.
TEST_F(CoverScreenTest, LockingFromTheCoverStoresItsTotalsFirstAndUnlockingAsks)
{
    ScriptedDialogs dialogs;
    auto form = open(context(payment));
    const auto lockedInDatabase = [this] {
        return scalar(QStringLiteral("SELECT KILITLI FROM DOSYA_HAKEDIS WHERE HAKEDIS_ID = :h"),
                      {{QStringLiteral(":h"), payment}})
            .toInt();
    };
    EXPECT_TRUE(form->AcKilitle->isEnabled());
    EXPECT_FALSE(form->AcKilitle->isChecked());
    EXPECT_FALSE(form->imgKilit->isVisible());
    typeRate(*form, QStringLiteral("10"));

    form->AcKilitle->trigger();
    EXPECT_EQ(lockedInDatabase(), 1);
    // The totals the cover showed went in before the lock.
    EXPECT_EQ(amounts(payment), QStringLiteral("95052.00|10000.00|14948.00|100000.00"));
    // The global flag, the action's tick, the picture, and the editors and actions on this and
    // another page have to follow the lock.
    EXPECT_TRUE(gHakedisKilitli);
    EXPECT_TRUE(form->AcKilitle->isChecked());
    EXPECT_TRUE(form->imgKilit->isVisible());
    EXPECT_TRUE(form->edKDVOrani->isReadOnly());
    EXPECT_FALSE(form->AcHKEkle->isEnabled());
    EXPECT_FALSE(form->TSSayfa2->AcDPEkle->isEnabled());
    EXPECT_TRUE(dialogs.texts().isEmpty());

    const QString question = QStringLiteral("Hakedişe Ait Geçmişteki Hesaplar Değişebilir. Bunu "
                                            "Yapmak İstediğinize Emin Misiniz?");
    dialogs.answer(mrNo);
    // Triggering a checkable action flips its tick by itself, so after the refusal the screen has
    // to put it back.
    form->AcKilitle->trigger();
    EXPECT_EQ(lockedInDatabase(), 1);
    EXPECT_TRUE(form->AcKilitle->isChecked());
    dialogs.answer(mrYes);
    form->AcKilitle->trigger();
    EXPECT_EQ(lockedInDatabase(), 0);
    EXPECT_EQ(dialogs.texts(), (QStringList{question, question}));
    EXPECT_FALSE(form->imgKilit->isVisible());
    EXPECT_FALSE(form->edKDVOrani->isReadOnly());
    EXPECT_TRUE(form->TSSayfa2->AcDPEkle->isEnabled());
    // One entry for locking and one for unlocking, each ending in the payment's number 01; the
    // refused attempt leaves none.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT ACIKLAMA FROM LOGTAKIP ORDER BY ID")),
              (QStringList{QStringLiteral("Hakediş Kilitleme İşlemi:01"),
                           QStringLiteral("Hakediş Kilit Açma İşlemi:01")}));
    // Unlocked again, the close writes.
    sql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET YUKLENICI_TUTAR = 1 WHERE HAKEDIS_ID = :h"),
        {{QStringLiteral(":h"), payment}});
    // The net amount was overwritten with 1 just before, so finding 95,052.00 again proves that
    // this close wrote the totals.
    form->AcKapat->trigger();
    EXPECT_EQ(amounts(payment), QStringLiteral("95052.00|10000.00|14948.00|100000.00"));
}

// Captures what the print hands to the engine. The callback fills the report slots, copies three
// of them, clears them and then collects the variables; the checks run on these copies after the
// print.
TEST_F(CoverScreenTest, PrintHandsTheCoverDatasetsToTheReportEngineAndKeepsNoScratchRows)
{
    ScriptedDialogs dialogs;
    sql(QStringLiteral("INSERT INTO HAKEDIS_DIZI_PUSULASI (HAKEDIS_ID, SIRA_NO, BELGENIN_CINSI) "
                       "VALUES (:h, 1, 'Fatura')"),
        {{QStringLiteral(":h"), payment}});
    // The user emptied the extra deduction's caption: the print names it as unset.
    WriteSettingStr(QStringLiteral("EK_KESINTI_TANIM"), QString(), 1, 0, 0);
    auto form = open(context(payment));
    struct Seen
    {
        QString formKey;
        // This and the −1 of documents differ from the values expected later, so a callback that
        // never ran cannot pass.
        bool printAll = true;
        QStringList deductions; // slot 20
        int documents = -1;     // slot 18
        QStringList byPayment;  // slot 126
        QVariantMap variables;
    } seen;
    // Formats the wanted columns of a slot through Decimal, which is why row number 2 appears as
    // 2.00 and a NULL would appear as 0.00. A slot without a SqlDataSet gives an empty list.
    const auto rowsOfSlot = [](int slot, const QString &columns) {
        QStringList rows;
        auto *q = qobject_cast<SqlDataSet *>(ReportDataSet(slot));
        for (int r = 0; q && r < q->recordCount(); ++r) {
            QStringList values;
            for (const QString &c : columns.split(QLatin1Char(',')))
                values << Decimal::fromVariant(q->valueAt(r, q->fieldIndex(c)))
                              .value_or(Decimal())
                              .toString(2);
            rows << values.join(QLatin1Char('|'));
        }
        return rows;
    };
    SetReportEngine({[&](const QString &formKey, bool printAll) {
                         seen.formKey = formKey;
                         seen.printAll = printAll;
                         ReportSlotInputs inputs;
                         inputs.dataModule = dm;
                         inputs.ilgiliForm = formKey;
                         FillReportDataSets(inputs);
                         seen.deductions = rowsOfSlot(20, QStringLiteral("SIRA_NO,TUTAR"));
                         if (auto *q = qobject_cast<SqlDataSet *>(ReportDataSet(18)))
                             seen.documents = q->recordCount();
                         seen.byPayment = rowsOfSlot(126, QStringLiteral("DAMGA,TEVKIFAT"));
                         ClearReportDataSets();
                         seen.variables =
                             BuildReportQuery(ReadReportContext(formKey, printAll)).variables;
                     },
                     [] { return false; }});
    // The callback refers to seen and other locals, so the global engine must not keep it after
    // the test.
    const auto noEngine = qScopeGuard([] { SetReportEngine({}); });
    form->AcYazdir->trigger();
    ASSERT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(seen.formKey, QStringLiteral("FrmHakedisKapak"));
    EXPECT_FALSE(seen.printAll);
    ASSERT_EQ(seen.deductions.size(), 8);
    // The second deduction is the stamp duty, 0.948 % of 100,000.00.
    EXPECT_EQ(seen.deductions.value(1), QStringLiteral("2.00|948.00"));
    EXPECT_EQ(seen.documents, 1);
    // One payment gives one row, with its stamp duty and the withholding of 9/10 × 20,000.00.
    EXPECT_EQ(seen.byPayment, QStringList{QStringLiteral("948.00|18000.00")});
    EXPECT_EQ(seen.variables.value(QStringLiteral("R_EkKesintiAciklama")).toString(),
              QStringLiteral("- Ek Kesinti"));
    EXPECT_FALSE(seen.variables.value(QStringLiteral("R_ElektrikIsi")).toBool());
    // The print also passes on the sum of the deductions: 5,000.00 + 948.00 + 18,000.00.
    EXPECT_EQ(gReportValues.LeftValues.value(QStringLiteral("Kesinti_Toplam"))
                  .value<Decimal>()
                  .toString(2),
              QStringLiteral("23948.00"));
    // The file's deductions by payment were worked out for the print only.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM HAK_KESINTILER_RAPOR")).toInt(), 0);

    // Without the report module the user is told why nothing prints.
    SetReportEngine({});
    form->AcYazdir->trigger();
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral(
                  "Rapor modülü bu kurulumda bulunmadığından yazdırma yapılamıyor..!")});
}

// First checks a front cover without entries, where actions offer to add them, and then the filled
// lists, in which each line builds on the one before it.
TEST_F(CoverScreenTest, FrontCoverListsIncreasesAndExtensionsOrOffersToAddThem)
{
    SupplementaryHost host;
    dm->setHost(&host);
    const auto noHost = qScopeGuard([this] { dm->setHost(nullptr); });
    ScriptedDialogs dialogs;
    const SqlParams f{{QStringLiteral(":f"), file}};
    sql(QStringLiteral("UPDATE DOSYA SET SOZLESME_BEDELI = 200000, IS_BITIS_TARIHI = "
                       "'2024-12-31' WHERE DOSYA_ID = :f"),
        f);
    // Takes the text the grid displays, so amounts and dates are compared in their formatted form,
    // such as 210.000,00 and 31.12.2024.
    const auto shownColumn = [](QTableView *grid, SqlDataSet *q, const char *field) {
        QStringList texts;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            texts << grid->model()->index(r, q->fieldIndex(QLatin1String(field))).data().toString();
        return texts;
    };
    {
        auto form = open(context(payment));
        CoverFrontPage &front = *form->TSSayfa1;
        EXPECT_TRUE(front.AcSAEkle->isVisible());
        EXPECT_TRUE(front.AcSUEkle->isVisible());
        EXPECT_FALSE(front.GrdSureUzatim->isVisibleTo(&front));
        // The user grants 30 days on the extension page.
        host.onOpen = [&](int page) {
            // The host plays the user and inserts the extension during the call, so the front
            // cover has to read the table again when the call returns.
            if (page == 0)
                sql(QStringLiteral("INSERT INTO DOSYA_SURE_UZATIM (DOSYA_ID, EK_SURE_NO, "
                                   "OLURUN_TARIHI, VERILEN_SURE) VALUES (:f, '1', '2024-03-01', "
                                   "30)"),
                    f);
        };
        front.AcSUEkle->trigger();
        EXPECT_EQ(host.opened, QStringList{QString::number(payment) + QStringLiteral("|1|0")});
        EXPECT_TRUE(front.GrdSureUzatim->isVisibleTo(&front));
        // One extension is enough to hide the offer for increases too, and triggering the hidden
        // action must not reach the host.
        EXPECT_FALSE(front.AcSAEkle->isVisible());
        front.AcSAEkle->trigger();
        EXPECT_EQ(host.opened.size(), 1);
    }
    host.onOpen = {};
    sql(QStringLiteral("INSERT INTO DOSYA_SURE_UZATIM (DOSYA_ID, EK_SURE_NO, OLURUN_TARIHI, "
                       "VERILEN_SURE) VALUES (:f, '2', '2024-04-01', 15)"),
        f);
    sql(QStringLiteral("INSERT INTO DOSYA_SOZLESME_ARTIS (DOSYA_ID, ONAY_TARIHI, "
                       "EK_SOZLESME_BEDELI) VALUES (:f, '2024-03-01', 5000), "
                       "(:f, '2024-02-01', 10000)"),
        f);
    auto form = open(context(payment));
    CoverFrontPage &front = *form->TSSayfa1;
    // The increases were inserted with the later approval first. The list follows the approval
    // date: 200,000 + 10,000 = 210,000.00 comes first, and 5,000 more make 215,000.00.
    EXPECT_EQ(
        shownColumn(front.GrdSozlesmeArtislari, front.QSozlesmeArtislari, "TOPLAM_SOZLESME_BEDELI"),
        (QStringList{QStringLiteral("210.000,00"), QStringLiteral("215.000,00")}));
    // Each extension starts from the end the previous one reached: 31.12.2024 + 30 days =
    // 30.01.2025, and 15 days more give 14.02.2025.
    EXPECT_EQ(shownColumn(front.GrdSureUzatim, front.QSureUzatim, "BIRONCEKITARIH"),
              (QStringList{QStringLiteral("31.12.2024"), QStringLiteral("30.01.2025")}));
    EXPECT_EQ(shownColumn(front.GrdSureUzatim, front.QSureUzatim, "YENITARIH"),
              (QStringList{QStringLiteral("30.01.2025"), QStringLiteral("14.02.2025")}));
}

// A guarantee given beyond the one asked for reduces the guarantee deduction: 61,500.00 −
// 60,000.00 = 1,500.00, which leaves 500.00 of the 2,000.00.
TEST_F(CoverScreenTest, GuaranteesGivenOnTheGuaranteePageCoverTheGuaranteeDeduction)
{
    SupplementaryHost host;
    dm->setHost(&host);
    const auto noHost = qScopeGuard([this] { dm->setHost(nullptr); });
    ScriptedDialogs dialogs;
    {
        // Opening a sheet once stores the payment's deduction rows, so that setFormula() below
        // finds row 8 to change.
        CoverSheet filled(context(payment));
        filled.Open();
    }
    setFormula(payment, 8, QStringLiteral("2000"));
    auto form = open(context(payment));
    EXPECT_EQ(storedRow(8).section(QLatin1Char('|'), 1), QStringLiteral("2000.00"));
    // 61,500.00 given against 60,000.00 asked: 1,500.00 covers part of it.
    host.onOpen = [this](int) {
        sql(QStringLiteral("INSERT INTO DOSYA_TEMINAT (DOSYA_ID, TEMINAT_TUTARI, "
                           "VERILEN_TEMINAT_TUTARI) VALUES (:f, 60000, 61500)"),
            {{QStringLiteral(":f"), file}});
    };
    // The host inserts the guarantee during this call, and the screen has to recalculate the
    // deduction when the call returns.
    form->AcEkTeminat->trigger();
    EXPECT_EQ(host.opened, QStringList{QString::number(payment) + QStringLiteral("|1|7")});
    EXPECT_EQ(storedRow(8).section(QLatin1Char('|'), 1), QStringLiteral("500.00"));
    // The 23,948.00 of the shipped deductions plus the remaining 500.00.
    EXPECT_EQ(form->LblKesintiToplam->text(), QStringLiteral("24.448,00 TL"));
}

} // namespace
