/*
 * Drives the supplementary screens with real key and mouse events and checks what the boxes show,
 * which messages appear and what rows reach the database. The tests on a modal dialog queue their
 * steps first and then trigger the action that opens it, so the queued lambda works inside the
 * dialog and the stored rows are read after it has closed. The tests on a tab type straight into
 * the form. Expected rows are written as the column values joined by "|", one string a row, so
 * each comparison also fixes the number of rows.
 */
#include "AllowanceTranchesTab.h"
#include "DateEdit.h"
#include "GuaranteesTab.h"
#include "ImageComboDelegate.h"
#include "ModalDriver.h"
#include "OfficialLookup.h"
#include "SupplementaryScreenFixture.h"
#include "TFrmCezaKesintisi.h"
#include "TFrmSozlesmeArtislari.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A failed ASSERT inside one of these helpers returns from the helper only: the failure is
// recorded, but the calling test goes on with its next line.
class TypedInput : public SupplementaryScreen
{
protected:
    static void activate(QWidget &window)
    {
        // Qt gives the keyboard focus only within the active window. Without this wait setFocus
        // and hasFocus in the later steps would depend on timing.
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // The user clicks into a box, types and leaves it with Tab.
    static void typeInto(QWidget *box, const QString &text)
    {
        box->setFocus(Qt::MouseFocusReason);
        // Focus by mouse does not select a line edit's content, so it is selected here and the
        // typed text replaces it instead of joining it.
        if (auto *line = qobject_cast<QLineEdit *>(box))
            line->selectAll();
        TypeText(box, text);
        // Leaving the box finishes the entry; the tests look for a refusal message or a
        // reformatted text only after this key.
        QTest::keyClick(box, Qt::Key_Tab);
    }

    // A mouse pick: the list opens under a click and the name is clicked.
    static void pickWithMouse(OfficialLookup *lookup, const QString &name)
    {
        QComboBox *combo = lookup->combo();
        QTest::mouseClick(combo, Qt::LeftButton);
        QAbstractItemView *list = combo->view();
        ASSERT_TRUE(list->isVisible());
        // findText matches the whole text and gives -1 for a name not in the list, which would
        // make the cell below meaningless.
        const int row = combo->findText(name);
        ASSERT_GE(row, 0);
        // A combo box ignores a mouse release that comes within the double-click interval of the
        // click that opened its list. A faster second click would pick nothing, hence the wait,
        // with 20 ms to spare.
        QTest::qWait(QApplication::doubleClickInterval() + 20);
        const QRect cell = list->visualRect(combo->model()->index(row, 0));
        QTest::mouseMove(list->viewport(), cell.center());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::qWait(1);
    }

    // A keyboard pick: Tab into the box, F4 opens the list, the first
    // letters find the name, Enter takes it and Tab leaves.
    static void pickWithKeys(OfficialLookup *lookup, const QString &name)
    {
        QComboBox *combo = lookup->combo();
        combo->setFocus(Qt::TabFocusReason);
        QTest::keyClick(combo, Qt::Key_F4);
        ASSERT_TRUE(combo->view()->isVisible());
        // The three letters must single out one entry: "Ayş" finds "Ayşe Yılmaz" because the other
        // official starts with "V".
        TypeText(combo->view(), name.left(3));
        QTest::keyClick(combo->view(), Qt::Key_Return);
        QTest::keyClick(combo, Qt::Key_Tab);
    }
};

TEST_F(TypedInput, TypedIncreaseAmountStandsAndPickedOfficialsAreStored)
{
    // The steps pick officials by name alone; the titles given here must come back in the two
    // UNVAN columns of the stored row.
    addOfficial(QStringLiteral("Ayşe Yılmaz"), QStringLiteral("Müdür"));
    addOfficial(QStringLiteral("Veli Kaya"), QStringLiteral("Mühendis"));
    auto form = screen(TFrmEkUygulamalar::PageSozlesmeArtislari);
    steps.enqueue([&](QDialog &d) {
        // The cast is unchecked, so the page opened above has to be one whose AcYeni opens this
        // very dialog.
        auto &dialog = static_cast<TFrmSozlesmeArtislari &>(d);
        activate(dialog);
        // A year without its century is refused; a two-digit year is this century's.
        typeInto(dialog.EDONAY_TARIHI, QStringLiteral("01.03.0024"));
        EXPECT_EQ(lastText(),
                  QStringLiteral("\"Onay Tarihi\" İçin Girilen 01.03.0024 Geçerli "
                                 "Bir Tarih Değil..! Yıl 1900 veya Sonrası Olmalıdır."));
        EXPECT_TRUE(dialog.EDONAY_TARIHI->text().isEmpty());
        typeInto(dialog.EDONAY_TARIHI, QStringLiteral("01.03.24"));
        typeInto(dialog.EDEK_SOZLESME_BEDELI, QStringLiteral("123.456,78"));
        // Passing through the rate box, which only shows the rate here.
        EXPECT_TRUE(dialog.EDEK_SOZLESME_ORANI->hasFocus());
        QTest::keyClick(dialog.EDEK_SOZLESME_ORANI, Qt::Key_Tab);
        // The typed amount must survive the visit to the rate box. On a price of 1.000.000,
        // 123.456,78 is 12,345678 percent, shown as 12,35; an amount worked back from that rounded
        // rate would be 123.500,00.
        EXPECT_EQ(dialog.EDEK_SOZLESME_BEDELI->text(), QStringLiteral("123.456,78"));
        EXPECT_EQ(dialog.EDEK_SOZLESME_ORANI->text(), QStringLiteral("12,35"));
        dialog.EDIS_ARTIS_GEREKCESI->setFocus();
        TypeText(dialog.EDIS_ARTIS_GEREKCESI, QStringLiteral("Ek alan"));
        pickWithMouse(dialog.LCHARCAMA_YETKILI, QStringLiteral("Veli Kaya"));
        EXPECT_EQ(dialog.LCHARCAMA_YETKILI->combo()->currentText(), QStringLiteral("Veli Kaya"));
        pickWithKeys(dialog.LCONAY, QStringLiteral("Ayşe Yılmaz"));
        EXPECT_EQ(dialog.LCONAY->combo()->currentText(), QStringLiteral("Ayşe Yılmaz"));
        dialog.BtnKaydet->click();
        // If the dialog stays open or is refused, the last message is printed, as it tells which
        // check stopped the save.
        EXPECT_EQ(dialog.result(), int(QDialog::Accepted)) << lastText().toStdString();
    });
    form->AcYeni->trigger();
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT ONAY_TARIHI::date, EK_SOZLESME_BEDELI::numeric(19,2), "
                                    "EK_SOZLESME_ORANI, HARCAMA_YETKILI, HARCAMA_YETKILI_UNVAN, "
                                    "ONAY, ONAY_UNVAN FROM DOSYA_SOZLESME_ARTIS")),
              QStringList{QStringLiteral("2024-03-01|123456.78|12.35|Veli Kaya|Mühendis|"
                                         "Ayşe Yılmaz|Müdür")});
}

TEST_F(TypedInput, IntegerCoefficientRefusesADecimalAndStoresAWholeNumber)
{
    auto form = screen(TFrmEkUygulamalar::PageCezaKesintisi);
    steps.enqueue([&](QDialog &d) {
        auto &dialog = static_cast<TFrmCezaKesintisi &>(d);
        activate(dialog);
        // The amount goes in first so that the coefficient has something to multiply: 1.000,50
        // times 7 gives the 7.003,50 expected below.
        typeInto(dialog.EDCEZATUTAR, QStringLiteral("1.000,50"));
        typeInto(dialog.EDKATSAYI, QStringLiteral("9,5"));
        EXPECT_EQ(lastText(),
                  QStringLiteral("\"Katsayı\" İçin Girilen 9,5 Geçerli Bir Tam Sayı Değil..!"));
        // A refused entry is cleared, not rounded or cut to 9.
        EXPECT_TRUE(dialog.EDKATSAYI->text().isEmpty()) << dialog.EDKATSAYI->text().toStdString();
        typeInto(dialog.EDKATSAYI, QStringLiteral("7"));
        EXPECT_EQ(dialog.EDKATSAYI->text(), QStringLiteral("7"));
        EXPECT_EQ(dialog.EDCezaToplam->text(), QStringLiteral("7.003,50"));
        dialog.EDCEZA_GEREKCESI->setFocus();
        TypeText(dialog.EDCEZA_GEREKCESI, QStringLiteral("Eksik personel"));
        dialog.BtnKaydet->click();
        EXPECT_EQ(dialog.result(), int(QDialog::Accepted)) << lastText().toStdString();
    });
    form->AcYeni->trigger();
    // trim_scale drops trailing zeros, so the result does not depend on the column's scale:
    // 1000.50 reads as 1000.5.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT trim_scale(CEZATUTAR), KATSAYI FROM "
                                    "DOSYA_CEZA_KESINTISI")),
              QStringList{QStringLiteral("1000.5|7")});
}

TEST_F(TypedInput, GridCellsTakeTurkishNumbersAndDates)
{
    auto form = screen(TFrmEkUygulamalar::PageTeminat);
    activate(*form);
    GuaranteesTab &tab = *form->guarantees;
    SqlDataSet &rows = *tab.qTeminatlar;
    rows.append();
    QAbstractItemModel *model = tab.grTeminatlar->model();
    // The appended row is the current one. Its number and the field indexes serve as model
    // coordinates, so the grid's model must keep the data set's rows and columns in order.
    const int row = rows.currentRow();
    TypeIntoCell(tab.grTeminatlar, model->index(row, rows.fieldIndex(QStringLiteral("TUTAR"))),
                 QStringLiteral("1.234.567,89"));
    TypeIntoCell(tab.grTeminatlar,
                 model->index(row, rows.fieldIndex(QStringLiteral("VERILIS_TARIHI"))),
                 QStringLiteral("31.12.2026"));
    // The codes show their texts.
    const int type = rows.fieldIndex(QStringLiteral("TIPI"));
    auto *types = qobject_cast<ImageComboDelegate *>(tab.grTeminatlar->itemDelegateForColumn(type));
    ASSERT_NE(types, nullptr);
    // The edit role holds the stored code and the delegate turns it into the description. The test
    // never sets TIPI, so the code comes with the new row.
    EXPECT_EQ(types->itemOf(model->index(row, type).data(Qt::EditRole))->description,
              QStringLiteral("Sözleşme Kesin Teminatı"));
    // A typed rate gives the guarantee amount of the contract price.
    typeInto(tab.EDTEMINAT_ORANI, QStringLiteral("5,5"));
    // 5,5 percent giving 55.000,00 means a contract price of 1.000.000.
    EXPECT_EQ(tab.EDTEMINAT_TUTARI->text(), QStringLiteral("55.000,00 TL"));
    form->AcKaydet->trigger();
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT VERILIS_TARIHI::date, TUTAR::numeric(19,2) FROM "
                                    "DOSYA_TEMINAT_TEMINATLAR")),
              QStringList{QStringLiteral("2026-12-31|1234567.89")});
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT TEMINAT_ORANI, TEMINAT_TUTARI::numeric(19,2) FROM "
                                    "DOSYA_TEMINAT WHERE TEMINAT_ID IS NULL")),
              QStringList{QStringLiteral("5.5|55000")});
    // A message answered along the way would not fail the checks above, so its absence is checked
    // on its own.
    EXPECT_TRUE(dialogs.texts().isEmpty()) << lastText().toStdString();
}

TEST_F(TypedInput, TrancheCellsTakeTurkishAmounts)
{
    auto form = screen(TFrmEkUygulamalar::PageOdenekDilimleri);
    activate(*form);
    AllowanceTranchesTab &tab = *form->tranches;
    // The cell typed into is in row 0, which must already exist when the page opens.
    ASSERT_GT(tab.qOdenekAylar->recordCount(), 0);
    const int amount = tab.qOdenekAylar->fieldIndex(QStringLiteral("AYLIK_ODENEK"));
    TypeIntoCell(tab.gvAylar, tab.gvAylar->model()->index(0, amount), QStringLiteral("9,5"));
    // No save action is triggered before this query: the edit has to reach the table when the cell
    // is left. The condition leaves out the months whose amount is still zero.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT trim_scale(AYLIK_ODENEK) FROM ODENEKDILIMLERI_AYLAR "
                                    "WHERE AYLIK_ODENEK <> 0")),
              QStringList{QStringLiteral("9.5")});
    EXPECT_TRUE(dialogs.texts().isEmpty()) << lastText().toStdString();
}

} // namespace
