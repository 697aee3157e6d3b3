/*
 * Checks electricity purchases at two levels: the plain functions that work out a consumption and
 * a month, then the sheet and its fund picker on real database rows. The fixture registers the
 * sheet's opener and makes a kind-23 item. Each sheet test installs a callback that plays the user
 * while the modal window is shown, opens the sheet through ShowPuantajCetveli, and afterwards
 * compares the PUANTAJ_21 rows with the expected ones. Callbacks and scripted answers have to be
 * in place before the opening call, because that call returns only when the callback has finished.
 */
#include "ElectricityRows.h"
#include "GridTyping.h"
#include "KindSheetFixture.h"
#include "ScriptedDialogs.h"
#include "TfrmElektrikFonlari.h"
#include "TfrmPuantajCetveliP21.h"

#include "BandedGrid.h"

#include <QAction>
#include "Dialogs.h"
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// A null text becomes nullopt, so a case table can write a missing reading as nullptr.
std::optional<Decimal> dec(const char *text)
{
    return text ? Decimal::parse(QString::fromLatin1(text)) : std::nullopt;
}

// The funds the picker lists, by id, and its column captions.
QList<int> fundsOf(TfrmElektrikFonlari &picker)
{
    // The fund's id is read from the user role of the first column, not from the displayed code.
    QList<int> funds;
    QAbstractItemModel *model = picker.grElektrikTW->sourceModel();
    for (int row = 0; row < model->rowCount(); ++row)
        funds.append(model->index(row, 0).data(Qt::UserRole).toInt());
    return funds;
}

QStringList captionsOf(TfrmElektrikFonlari &picker)
{
    QStringList captions;
    QAbstractItemModel *model = picker.grElektrikTW->sourceModel();
    for (int column = 0; column < model->columnCount(); ++column)
        captions.append(model->headerData(column, Qt::Horizontal).toString());
    return captions;
}

// Selects the fund's row of the picker.
void selectFund(TfrmElektrikFonlari &picker, int fund)
{
    // The row number found in the source model is used unchanged in the view's model, so both must
    // list the funds in the same order. A fund that is not listed leaves the current row as it
    // was.
    QAbstractItemModel *model = picker.grElektrikTW->sourceModel();
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->index(row, 0).data(Qt::UserRole).toInt() == fund)
            picker.grElektrikTW->view()->setCurrentIndex(
                picker.grElektrikTW->view()->model()->index(row, 1));
}

} // namespace

TEST(ElectricityRows, ConsumptionFollowsTheReadings)
{
    struct Case
    {
        const char *first, *last, *multiplier, *loss;
        std::optional<Decimal> expected;
    };
    // First case: (1450 - 1200) * 2 + 10 = 510, so the loss is an amount added after the
    // multiplier, not a percentage. A multiplier of 0 or none counts as 1, and a missing or
    // negative loss adds nothing. Readings that run backwards give a negative result, while a
    // reading of 0 counts as missing.
    const QList<Case> cases = {
        {"1200", "1450", "2", "10", dec("510")},
        {"1200", "1450", "0", nullptr, dec("250")},
        {"1200", "1450", nullptr, "-5", dec("250")},
        {"1450", "1200", "1", "0", dec("-250")},
        // Without both readings nothing is computed: the typed value stays.
        {nullptr, "1450", "2", "10", std::nullopt},
        {"0", "1450", "2", "10", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ElectricityConsumption(dec(c.first), dec(c.last), dec(c.multiplier), dec(c.loss)),
                  c.expected)
            << c.first << " " << c.last;
}

TEST(ElectricityRows, MonthIsItsFirstDay)
{
    // The month needs two digits and the year four: "04.2024" is read, "4.2024" and "04.20" give
    // an invalid date.
    EXPECT_EQ(ConsumptionMonth(QStringLiteral("04.2024")), QDate(2024, 4, 1));
    EXPECT_EQ(ConsumptionMonth(QStringLiteral("12.2021")), QDate(2021, 12, 1));
    for (const char *bad : {"13.2024", "4.2024", "", "04.20", "ab.2024"})
        EXPECT_FALSE(ConsumptionMonth(QLatin1String(bad)).isValid()) << bad;
    EXPECT_EQ(ConsumptionMonthAfterEndText(QDate(2024, 4, 30)),
              QStringLiteral("Tüketim Dönemi Hakediş Bitiş (30.04.2024) Tarihinden Büyük Olamaz..!"));
}

class ElectricitySheet : public KindSheetFixture
{
protected:
    void SetUp() override
    {
        // The base fixture is set up before the item is added and taken down last, after this
        // class has undone its own registrations.
        KindSheetFixture::SetUp();
        RegisterPuantajOpener(QStringLiteral("ShowPuantajCetveliP21"), ShowPuantajCetveliP21);
        item = addItem(QStringLiteral("E1"), 23);
        // With a quantity of 7600, the 760 transferred in the first sheet test is exactly 10
        // percent of the item.
        sql(QStringLiteral("UPDATE DOSYA_POZ SET FAZLA_MESAI_VAR = 0, MIKTAR = 7600 "
                           "WHERE DOSYA_POZ_ID = :p"),
            {{QStringLiteral(":p"), item}});
    }
    void TearDown() override
    {
        // The opener and the picker callback are registered outside the fixture and would outlive
        // it. The callbacks capture locals of a test body by reference, so none may remain for the
        // next test.
        UnregisterPuantajOpener(QStringLiteral("ShowPuantajCetveliP21"));
        SetElektrikFonlariModalShow({});
        KindSheetFixture::TearDown();
    }
    int column(const TifrmPuantajCetveli &sheet, const char *field)
    {
        return sheet.QPuantaj->fieldIndex(QLatin1String(field));
    }
    void addRow(int fund, int siraNo, const QVariant &consumption, int hakedis = 0)
    {
        // Adds a stored row behind the sheet's back, always for March 2025. A hakedis of 0 means
        // the fixture's current payment; pass another id to place a row in a different one.
        sql(QStringLiteral("INSERT INTO PUANTAJ_21 (HAKEDIS_ID, DOSYA_POZ_ID, ELK_FON_ID, SIRA_NO, "
                           "DONEM, AYLIK_TUKETIM) VALUES (:h, :p, :g, :s, '2025-03-01', :t)"),
            {{QStringLiteral(":h"), hakedis ? hakedis : payment},
             {QStringLiteral(":p"), item},
             {QStringLiteral(":g"), fund},
             {QStringLiteral(":s"), siraNo},
             {QStringLiteral(":t"), consumption}});
    }
    QStringList rows(int hakedis = 0)
    {
        // Each row comes back as one text, such as "5|1|2025-03-31|510", with "-" for a
        // consumption that is null. The casts keep a time part or trailing decimals out of the
        // comparison.
        return rowsOf(QStringLiteral("SELECT ELK_FON_ID, SIRA_NO, DONEM::date, AYLIK_TUKETIM::float8 "
                                     "FROM PUANTAJ_21 WHERE HAKEDIS_ID = :h ORDER BY ELK_FON_ID, "
                                     "SIRA_NO"),
                      {{QStringLiteral(":h"), hakedis ? hakedis : payment}});
    }

    int item = 0;
};

// The user's way through an empty sheet: the picker gives the first group,
// the readings give the consumption, the month stays in the payment, and
// the total goes to the green book.
TEST_F(ElectricitySheet, RowsTypedIntoAnEmptySheetAreGroupedComputedAndTransferred)
{
    gSozlesmeTipi = 1;
    QList<QList<int>> offered;
    int pickerCalls = 0;
    SetElektrikFonlariModalShow([&](TfrmElektrikFonlari &picker) {
        offered.append(fundsOf(picker));
        EXPECT_TRUE(picker.BtnPuantajaEkle->isVisibleTo(&picker));
        // The counter is raised inside the condition, so the second call already sees 2 below. The
        // calls thus go: close without choosing, choose fund 5, choose fund 7.
        if (pickerCalls++ == 0) {
            picker.AcKapat->trigger();
            return;
        }
        selectFund(picker, pickerCalls == 2 ? 5 : 7);
        picker.AcPuantajaEkle->trigger();
    });
    SetPuantajModalShow([&](TifrmPuantajCetveli &shown) {
        auto &sheet = static_cast<TfrmPuantajCetveliP21 &>(shown);
        EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Puantaj Cetveli - P21 - Elektrik Alımları"));
        EXPECT_FALSE(sheet.AcSatiriTekrarEt->isEnabled());
        QTableView *view = sheet.grid->view();
        QStringList captions;
        for (const char *field : {"ILK_ENDEKS", "SON_ENDEKS", "CARPAN", "TRAFO_KAYBI"})
            captions << sheet.columnCaption(column(sheet, field));
        EXPECT_EQ(captions, (QStringList{QStringLiteral("İlk Endeks"), QStringLiteral("Son Endeks"),
                                         QStringLiteral("Çarpan"), QStringLiteral("Trafo Kaybı")}));

        sheet.AcEkle->trigger(); // "Kapat": no row
        EXPECT_EQ(sheet.QPuantaj->recordCount(), 0);
        sheet.AcEkle->trigger(); // fund 5
        ASSERT_EQ(sheet.QPuantaj->recordCount(), 1);
        int row = sheet.QPuantaj->currentRow();
        TypeIntoCell(view, row, column(sheet, "ILK_ENDEKS"), QStringLiteral("1200"));
        TypeIntoCell(view, row, column(sheet, "SON_ENDEKS"), QStringLiteral("1450"));
        TypeIntoCell(view, row, column(sheet, "CARPAN"), QStringLiteral("2"));
        TypeIntoCell(view, row, column(sheet, "TRAFO_KAYBI"), QStringLiteral("10"));
        // April lies after the payment's end, 31.03.2025. The sheet warns and stores that end date
        // instead, which is why the first row is expected with 2025-03-31.
        TypeIntoCell(view, row, column(sheet, "DONEM"), QStringLiteral("04.2025"));
        EXPECT_EQ(view->model()->index(row, column(sheet, "L_FON")).data().toString(),
                  QStringLiteral("Ticarethane %5"));

        // No picker opens here, since the row takes fund 5 from the current row; the three picker
        // calls expected below depend on that. Its consumption is 1250 - 1000 = 250, the
        // multiplier 0 counting as 1, and the footer shows 510 + 250 = 760.
        sheet.AcEkle->trigger(); // the current row's group
        row = sheet.QPuantaj->currentRow();
        TypeIntoCell(view, row, column(sheet, "ILK_ENDEKS"), QStringLiteral("1000"));
        TypeIntoCell(view, row, column(sheet, "SON_ENDEKS"), QStringLiteral("1250"));
        TypeIntoCell(view, row, column(sheet, "CARPAN"), QStringLiteral("0"));
        EXPECT_EQ(sheet.grid->footerText(column(sheet, "AYLIK_TUKETIM")), QStringLiteral("760,000"));

        sheet.AcAboneGrubuEkle->trigger(); // fund 7, without 5 on offer
        EXPECT_EQ(sheet.QPuantaj->value(QStringLiteral("ELK_FON_ID")).toInt(), 7);
        // The transfer's group is the current row's; an undated row has no
        // consumption and changes nothing.
        sheet.AcPuantajAktar->trigger();
    });
    ScriptedDialogs dialogs;
    ASSERT_TRUE(ShowPuantajCetveli(23, item, 0));
    EXPECT_EQ(pickerCalls, 3);
    // Checked before the indexed reads below, which would run past the end of the list if the
    // picker had opened fewer times.
    ASSERT_EQ(offered.size(), 3);
    EXPECT_EQ(offered.at(0), (QList<int>{4, 5, 6, 7, 8, 9, 10, 11, 12}));
    // Fund 5 already has rows in the sheet, so it is not offered as a new group. Funds 1 to 3 are
    // absent from both offers, though the picker opened on its own lists them.
    EXPECT_EQ(offered.at(2), (QList<int>{4, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(dialogs.texts().value(0),
              QStringLiteral("Tüketim Dönemi Hakediş Bitiş (31.03.2025) Tarihinden Büyük Olamaz..!"));
    // Row numbers start again at 1 in each group, and the row without readings keeps a null
    // consumption.
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("5|1|2025-03-31|510"),
                                   QStringLiteral("5|2|2025-03-01|250"),
                                   QStringLiteral("7|1|2025-03-01|-")}))
        << rows().join(u';').toStdString();
    EXPECT_EQ(lines(item), QStringList{QStringLiteral("Puantaj Cetvelinden Gelen Toplam|760|10")});
}

TEST_F(ElectricitySheet, TypedConsumptionStaysAndReactiveCellsLockForSomeGroups)
{
    // Stored with a consumption but no readings, and with group 5 inserted before group 4, so that
    // the sheet's own order by fund puts group 4 in row 0.
    addRow(5, 1, 300);
    addRow(4, 1, 20);
    SetPuantajModalShow([&](TifrmPuantajCetveli &sheet) {
        QTableView *view = sheet.grid->view();
        QAbstractItemModel *model = sheet.grid->sourceModel();
        ASSERT_EQ(sheet.QPuantaj->recordCount(), 2);
        // Group 4 first: its reactive cells take no typing.
        EXPECT_FALSE(model->flags(model->index(0, column(sheet, "ENDUKTIF"))) & Qt::ItemIsEditable);
        EXPECT_FALSE(model->flags(model->index(0, column(sheet, "KAPASITIF"))) & Qt::ItemIsEditable);
        EXPECT_TRUE(model->flags(model->index(1, column(sheet, "ENDUKTIF"))) & Qt::ItemIsEditable);
        // A new multiplier and loss would change a computed consumption, but without both readings
        // there is nothing to compute and the 300 must survive.
        TypeIntoCell(view, 1, column(sheet, "CARPAN"), QStringLiteral("2"));
        TypeIntoCell(view, 1, column(sheet, "TRAFO_KAYBI"), QStringLiteral("10"));
        // The payment's own last month is accepted: its first day, 01.03.2025, is not after
        // 31.03.2025.
        TypeIntoCell(view, 1, column(sheet, "DONEM"), QStringLiteral("03.2025"));
        sheet.AcKapat->trigger();
    });
    ScriptedDialogs dialogs;
    ASSERT_TRUE(ShowPuantajCetveli(23, item, 0));
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("4|1|2025-03-01|20"),
                                   QStringLiteral("5|1|2025-03-01|300")}));
    // Closing transfers; no warning on the way.
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("Puantaj Cetveli -> Yeşil Deftere Başarıyla Aktarıldı.")});
}

TEST_F(ElectricitySheet, ADeleteRenumbersOnlyItsGroup)
{
    // Consumptions of 100, 200 and 300 identify the rows after their numbers change. The row in
    // group 7 and the one in the previous payment show how far the renumbering reaches.
    for (int siraNo = 1; siraNo <= 3; ++siraNo)
        addRow(6, siraNo, siraNo * 100);
    addRow(7, 3, 5);
    addRow(6, 5, 9, previous);
    SetPuantajModalShow([&](TifrmPuantajCetveli &sheet) {
        // Only one row of this payment has number 2, so this lands on the one with 200.
        sheet.QPuantaj->locate(QStringLiteral("SIRA_NO"), 2);
        sheet.AcSil->trigger();
        EXPECT_EQ(sheet.QPuantaj->recordCount(), 3);
        sheet.AcKapat->trigger();
    });
    ScriptedDialogs dialogs;
    // Queued before the sheet opens, because the question comes up while the callback is still
    // running.
    dialogs.answer(mrYes);
    ASSERT_TRUE(ShowPuantajCetveli(23, item, 0));
    // The row with 300 moves up from 3 to 2. Group 7's single row, stored as 3, is expected as 1,
    // so numbering is closed up in both groups of this payment, while the previous payment's row
    // keeps its 5.
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("6|1|2025-03-01|100"),
                                   QStringLiteral("6|2|2025-03-01|300"),
                                   QStringLiteral("7|1|2025-03-01|5")}));
    EXPECT_EQ(rows(previous), QStringList{QStringLiteral("6|5|2025-03-01|9")});
}

TEST_F(ElectricitySheet, PickerListsTheRatesByDate)
{
    ScriptedDialogs dialogs;
    SetElektrikFonlariModalShow([&](TfrmElektrikFonlari &picker) {
        EXPECT_EQ(picker.windowTitle(), QStringLiteral("Elektrik Fonları (%)"));
        EXPECT_FALSE(picker.BtnPuantajaEkle->isVisibleTo(&picker));
        EXPECT_EQ(captionsOf(picker),
                  (QStringList{QStringLiteral("Fon Kodu"), QStringLiteral("Fon Adı"),
                               QStringLiteral("01.12.2016"), QStringLiteral("01.01.2021"),
                               QStringLiteral("01.01.2022")}));
        EXPECT_EQ(fundsOf(picker), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
        // Row 1 is fund 2 and column 3 the rate dated 01.01.2021, shown with a decimal comma.
        EXPECT_EQ(picker.grElektrikTW->sourceModel()->index(1, 3).data().toString(),
                  QStringLiteral("0,70"));
        // The action is triggered directly although its button is hidden: opened with 0, the
        // picker must not return a fund even then.
        picker.AcPuantajaEkle->trigger();
        EXPECT_EQ(picker.chosenFund(), std::nullopt);
    });
    EXPECT_EQ(ShowElektrikFonlari(0), std::nullopt);
    SetElektrikFonlariModalShow([&](TfrmElektrikFonlari &picker) {
        EXPECT_EQ(fundsOf(picker), (QList<int>{4, 6, 8, 9, 10, 11, 12}));
    });
    // The second argument lists the funds to leave out, here 5 and 7. The callback closes without
    // choosing, so the result is empty.
    EXPECT_EQ(ShowElektrikFonlari(1, {5, 7}), std::nullopt);
}
