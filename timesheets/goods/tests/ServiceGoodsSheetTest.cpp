/*
 * Checks the receipt sheets of kinds 15 and 26: their order by date, the switch for the document
 * and description columns, and the six-decimal quantities. Printing goes to a fake report engine
 * that notes the switch and the document numbers at the moment of each print. Tests that print
 * therefore call capturePrints before they open the sheet, and compare the notes once it has
 * closed. The shown sheet is driven from the SetPuantajModalShow callback, while print mode must
 * finish without reaching it.
 */
#include "GoodsSheetFixture.h"

#include "BandedGrid.h"
#include "GridTyping.h"
#include "MemTable.h"
#include "ReportCall.h"
#include "ScriptedDialogs.h"

#include <QHeaderView>
#include <gtest/gtest.h>

namespace {

const QString MainLine = QStringLiteral("Puantaj Cetvelinden Gelen Toplam");

// Types through the grid's editor, so the sheet's own date and quantity rules apply as they do for
// a user.
void TypeCell(TifrmPuantajCetveli &sheet, int row, const char *field, const QString &text)
{
    TypeIntoCell(sheet.grid->view(), row, sheet.QPuantaj->fieldIndex(QLatin1String(field)), text);
}

// The document numbers of the sheet's rows, in the grid's order.
QStringList Documents(const TifrmPuantajCetveli &sheet)
{
    // Read from the data set and not from the view, so a new order shows here only if the rows
    // themselves were reordered.
    QStringList documents;
    const int column = sheet.QPuantaj->fieldIndex(QStringLiteral("BELGE_NO"));
    for (int row = 0; row < sheet.QPuantaj->recordCount(); ++row)
        documents << sheet.QPuantaj->valueAt(row, column).toString();
    return documents;
}

} // namespace

class ServiceGoodsSheet : public GoodsSheetFixture
{
protected:
    // What the report engine was given: the switch and the receipts.
    void capturePrints()
    {
        // The engine callback finds the sheet through the global report values, so the sheet must
        // have put itself there before it prints.
        SetReportEngine({[this](const QString &, bool) {
                             auto *sheet = qobject_cast<TfrmPuantajCetveliKind *>(
                                 gReportValues.ReportTimesheetForm.data());
                             // A failed assertion leaves only this callback; the print is then
                             // missing from prints and the test's comparison fails too.
                             ASSERT_NE(sheet, nullptr);
                             QStringList documents;
                             for (int row = 0; row < sheet->MPuantaj->rowCount(); ++row)
                                 documents << sheet->MPuantaj->value(row, QStringLiteral("BELGE_NO"))
                                                  .toString();
                             // The switch is written as 1 or 0, so a print with the columns shown
                             // reads "1|F-05,F-12,F-20".
                             prints << QString::number(gReportValues.Item.AciklamaGorunsun) +
                                           u'|' + documents.join(u',');
                         },
                         [] { return false; }});
    }
    void TearDown() override
    {
        // The engine's callback holds a pointer to this fixture, so it is taken out before the
        // fixture goes away.
        SetReportEngine({});
        GoodsSheetFixture::TearDown();
    }
    // One entry for each print, in the order the prints were made.
    QStringList prints;
};

// Receipts typed out of order are shown and printed by date; the switch
// hides both columns and the print follows it.
TEST_F(ServiceGoodsSheet, ReceiptsListByDateAndTheSwitchHidesDocumentAndDescription)
{
    const int item = goodsItem(15);
    capturePrints();
    bool shown = false;
    SetPuantajModalShow([&](TifrmPuantajCetveli &form) {
        shown = true;
        // The opener of kind 15 creates this class; the cast is needed to reach the column switch,
        // which the base sheet does not have.
        auto &sheet = static_cast<TfrmPuantajCetveliP15 &>(form);
        EXPECT_EQ(sheet.windowTitle(),
                  QStringLiteral("Puantaj Cetveli - P15 - Hizmet İçin Mal Alımı "));
        EXPECT_EQ(sheet.objectName(), QStringLiteral("FrmPuantajCetveliP15"));
        // Deliberately out of date order, so that typing order and date order cannot be confused.
        const QList<std::pair<QString, QString>> receipts = {
            {QStringLiteral("20.03.2025"), QStringLiteral("F-20")},
            {QStringLiteral("05.03.2025"), QStringLiteral("F-05")},
            {QStringLiteral("12.03.2025"), QStringLiteral("F-12")}};
        const QStringList quantities{QStringLiteral("10"), QStringLiteral("20,5"),
                                     QStringLiteral("4,25")};
        for (int row = 0; row < receipts.size(); ++row) {
            sheet.AcEkle->trigger();
            // As on the kind-11 sheet, a new row refuses a quantity until its date is typed.
            EXPECT_FALSE(sheet.grid->sourceModel()->flags(sheet.grid->sourceModel()->index(
                             row, column(sheet, "MIKTAR"))) &
                         Qt::ItemIsEditable);
            TypeCell(sheet, row, "TARIH", receipts[row].first);
            TypeCell(sheet, row, "BELGE_NO", receipts[row].second);
            TypeCell(sheet, row, "MIKTAR", quantities[row]);
        }
        EXPECT_EQ(sheet.grid->footerText(column(sheet, "MIKTAR")), QStringLiteral("34,75"));
        // While rows are being typed they stay in the order of entry; only the request below sorts
        // them.
        EXPECT_EQ(Documents(sheet), (QStringList{QStringLiteral("F-20"), QStringLiteral("F-05"),
                                                 QStringLiteral("F-12")}));
        // The field's index serves as the header section. The click lands 5 pixels inside that
        // section and 4 above the header's lower edge.
        const int dateSection = column(sheet, "TARIH");
        QHeaderView *header = sheet.grid->view()->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(dateSection) + 5,
                                 header->height() - 4));
        EXPECT_EQ(Documents(sheet), (QStringList{QStringLiteral("F-05"), QStringLiteral("F-12"),
                                                 QStringLiteral("F-20")}));
        // Reading the rows again must not lose or repeat any, so the footer still counts three.
        EXPECT_EQ(sheet.grid->footerText(column(sheet, "TARIH")), QStringLiteral("3 Kayıt"));

        // The first print is made with the columns shown, the second after the switch hid them;
        // the rows keep their date order in both.
        sheet.AcYazdir->trigger();
        sheet.AcAciklamaGorunsun->trigger();
        for (const char *hidden : {"BELGE_NO", "ACIKLAMA"})
            EXPECT_TRUE(sheet.grid->view()->isColumnHidden(column(sheet, hidden))) << hidden;
        // Triggering the action updates the global value at once, before the next print reads it.
        EXPECT_FALSE(gReportValues.Item.AciklamaGorunsun);
        sheet.AcYazdir->trigger();
        sheet.AcKapat->trigger();
    });
    ScriptedDialogs dialogs;
    ASSERT_TRUE(ShowPuantajCetveli(15, item, 0));
    EXPECT_TRUE(shown);
    EXPECT_EQ(prints, (QStringList{QStringLiteral("1|F-05,F-12,F-20"),
                                   QStringLiteral("0|F-05,F-12,F-20")}));
    // 10 + 20.5 + 4.25 = 34.75, of which 4.75 stays on the main item, the same split as for kind
    // 11.
    EXPECT_EQ(lines(item), QStringList{MainLine + QStringLiteral("|4.75|0")});
}

// Another sheet's switch left off does not hide the columns in this print.
TEST_F(ServiceGoodsSheet, PrintFollowsItsOwnSwitch)
{
    const int item = goodsItem(15);
    // The later receipt is stored first, so a print in stored order would give B,A instead of A,B.
    addRow(QStringLiteral("PUANTAJ_15"), item,
           {{QStringLiteral("TARIH"), QDate(2025, 3, 20)}, {QStringLiteral("BELGE_NO"), "B"}});
    addRow(QStringLiteral("PUANTAJ_15"), item,
           {{QStringLiteral("TARIH"), QDate(2025, 3, 2)}, {QStringLiteral("BELGE_NO"), "A"}});
    capturePrints();
    // Stands for what another sheet left behind; the sheet has to set its own value before it
    // prints.
    gReportValues.Item.AciklamaGorunsun = false;
    // Mode 1 prints without showing the sheet, so reaching this callback is a failure.
    SetPuantajModalShow([](TifrmPuantajCetveli &) { ADD_FAILURE() << "the sheet was shown"; });
    ScriptedDialogs dialogs;
    ASSERT_TRUE(ShowPuantajCetveli(15, item, 1));
    EXPECT_EQ(prints, QStringList{QStringLiteral("1|A,B")});
}

// The communications sheet keeps six decimals as typed and sums them exactly.
TEST_F(ServiceGoodsSheet, CommunicationsReceiptsKeepSixDecimals)
{
    const int item = goodsItem(26);
    // Without overtime the whole sum stays on the main item, which leaves one exact figure to
    // check.
    sql(QStringLiteral("UPDATE DOSYA_POZ SET FAZLA_MESAI_VAR = 0 WHERE DOSYA_POZ_ID = :p"),
        {{QStringLiteral(":p"), item}});
    // Sets six decimals for the quantities; with fewer, 1.123456 could not be kept as typed.
    gDosyaDecimalOnBas = 6;
    addRow(QStringLiteral("PUANTAJ_24"), item,
           {{QStringLiteral("TARIH"), QDate(2025, 3, 2)}, {QStringLiteral("MIKTAR"), 2}});
    bool shown = false;
    SetPuantajModalShow([&](TifrmPuantajCetveli &sheet) {
        shown = true;
        EXPECT_EQ(sheet.windowTitle(),
                  QStringLiteral("Puantaj Cetveli - P24 - Hizmet İçin Mal Alımı "));
        EXPECT_NE(qobject_cast<TfrmPuantajCetveliP24 *>(&sheet), nullptr);
        sheet.AcEkle->trigger();
        // Row 0 is the receipt stored above, so the added one is row 1.
        TypeCell(sheet, 1, "TARIH", QStringLiteral("09.03.2025"));
        TypeCell(sheet, 1, "MIKTAR", QStringLiteral("1,123456"));
        sheet.AcKapat->trigger();
    });
    ScriptedDialogs dialogs;
    ASSERT_TRUE(ShowPuantajCetveli(26, item, 0));
    EXPECT_TRUE(shown);
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT MIKTAR FROM PUANTAJ_24 ORDER BY SIRA_NO")),
              (QStringList{QStringLiteral("2"), QStringLiteral("1.123456")}));
    // 2 + 1.123456 = 3.123456, with no digit lost in the sum or the transfer.
    EXPECT_EQ(lines(item), QStringList{MainLine + QStringLiteral("|3.123456|0")});
}
