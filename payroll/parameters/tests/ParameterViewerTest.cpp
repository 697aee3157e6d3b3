/*
 * Drives the real form against the test database and checks what its tables display. One test
 * covers how the pivot arranges rates, headings, totals and indents; another moves through the
 * year box and the tabs to check each year rule; the last checks the text helpers without a
 * database. The fixture's helpers find tables and rows by name or description, so the tests do not
 * depend on tab numbers. Expected figures come from the schema's own rows, so a change to those
 * rows changes the results here.
 */
#include "DatabaseTest.h"
#include "FieldValue.h"
#include "MemTable.h"
#include "ParameterLists.h"
#include "PremiumRatePivot.h"
#include "TfrmBordroHesapBilgileri.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QTabWidget>
#include <QTest>
#include <gmock/gmock.h>

#include <memory>

// Readable texts in failure messages.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

using testing::ElementsAre;

// The viewer over the figures as the schema ships them.
class ParameterViewer : public DatabaseTest
{
protected:
    std::unique_ptr<TfrmBordroHesapBilgileri> open(int currentYear)
    {
        // Uses show() rather than exec(), which would block the test in the dialog's own event
        // loop.
        auto form = std::make_unique<TfrmBordroHesapBilgileri>(currentYear);
        form->show();
        return form;
    }

    static int listIndex(const QString &name)
    {
        for (int index = 0; index < ParameterLists().size(); ++index)
            if (ParameterLists().at(index).name == name)
                return index;
        // ADD_FAILURE marks the test failed but lets it run on, so index 0 is returned merely to
        // keep the callers within the list.
        ADD_FAILURE() << name.toStdString();
        return 0;
    }

    static void showTab(TfrmBordroHesapBilgileri &form, const QString &name)
    {
        // One is added because the pivot holds tab 0.
        form.pcListeler->setCurrentIndex(listIndex(name) + 1);
    }

    static QStringList column(TfrmBordroHesapBilgileri &form, const QString &name,
                              const QString &field)
    {
        const MemTable &table = *form.lists.at(listIndex(name));
        QStringList values;
        // Goes through rowCount() and data(), so the result holds just the rows the filter lets
        // through, as formatted text such as "195.041,40" rather than raw values.
        for (int row = 0; row < table.rowCount(); ++row)
            values.append(table.data(table.index(row, table.columnIndex(field))).toString());
        return values;
    }

    static int pivotRow(const MemTable &pivot, int status, const QString &description)
    {
        // Unlike the pivot's own search this one has no wildcard for the status, which lets a test
        // prove under which status a shared row was filed.
        for (int row = 0; row < pivot.rowCount(); ++row)
            if (fieldToInt(pivot.value(row, QStringLiteral("Status"))) == status &&
                pivot.value(row, QStringLiteral("Aciklama2")).toString() == description)
                return row;
        return -1;
    }
};

TEST_F(ParameterViewer, PremiumRatesPivotIntoTheThreeSetsUnderTheirStatusHeadings)
{
    // A set of 2027 has no column: none of its rows or shares shows.
    sql(QStringLiteral(
        "INSERT INTO BORDRO_SG_PRIM_ORANLARI (SGKSTATUSU, TUR, ACIKLAMA, ISCI, ISVEREN, TARIH, "
        "TARIH_BASLANGIC, TARIH_BITIS) VALUES (0, 5, 'Toplam', 16, 30, '2027-01-01', "
        "'2027-01-01', '2027-12-31'), (0, 7, 'Yeni Prim', 1, 1, '2027-01-01', '2027-01-01', "
        "'2027-12-31')"));
    // Opened after the insert because the constructor reads the rates once and the pivot is not
    // reloaded later.
    const auto form = open(2026);
    const MemTable &pivot = *form->mdPrimOranlari;
    // Watches the model for broken index or signal rules while the test uses it; in Warning mode
    // it logs them instead of failing the test.
    QAbstractItemModelTester tester(form->mdPrimOranlari,
                                    QAbstractItemModelTester::FailureReportingMode::Warning);

    const int total = pivotRow(pivot, 0, QStringLiteral("Toplam"));
    // An ASSERT, since the lines below use the row number and -1 would make them meaningless.
    ASSERT_GE(total, 0);
    const auto shown = [&pivot](int row, const char *column) {
        return pivot.data(pivot.index(row, pivot.columnIndex(QLatin1String(column)))).toString();
    };
    // Joining employer and employee share into one text lets a single check show both values when
    // it fails. The 2027 total of 30 and 16 must not have overwritten them.
    EXPECT_EQ(shown(total, "IsverenPayi3") + QLatin1Char('/') + shown(total, "IsciPayi3"),
              QStringLiteral("23,75/15,00"));
    EXPECT_EQ(shown(total, "IsverenPayi1") + QLatin1Char('/') + shown(total, "IsverenPayi2"),
              QStringLiteral("22,75/22,75"));
    // This description exists only in 2027, so it must not even leave an empty row behind.
    EXPECT_EQ(pivotRow(pivot, 0, QStringLiteral("Yeni Prim")), -1);

    // The treasury's share is one row for workers and retired staff alike.
    const int treasury = pivotRow(pivot, 0, QStringLiteral("Hazine Yardımı"));
    // The row carries the status of the rate that created it, here 0, so a search under 1 finds
    // nothing.
    EXPECT_EQ(pivotRow(pivot, 1, QStringLiteral("Hazine Yardımı")), -1);
    EXPECT_EQ(PremiumPivotRowKind(pivot, treasury), PremiumRowKind::Heading);
    EXPECT_EQ(shown(treasury, "IsverenPayi1") + QLatin1Char('/') + shown(treasury, "IsverenPayi2") +
                  QLatin1Char('/') + shown(treasury, "IsverenPayi3"),
              QStringLiteral("5,00/4,00/5,00"));

    // Each status's heading comes before its rates; details are indented by
    // ten blanks, totals by eighty, the pensioner deduction not at all.
    const QString worker = pivot.value(0, QStringLiteral("Aciklama")).toString();
    // An empty description finds the heading row of status 1.
    const int retired = pivotRow(pivot, 1, QString());
    EXPECT_EQ(worker, QStringLiteral("Çalışan"));
    // The retired heading has to come after the workers' total, which shows that the two groups do
    // not mix.
    ASSERT_GT(retired, total);
    EXPECT_EQ(pivot.value(retired, QStringLiteral("Aciklama")).toString(),
              QStringLiteral("Emekli Çalışan"));
    // Row 0 is the workers' heading, so row 1 is the first rate below it.
    EXPECT_EQ(pivot.value(1, QStringLiteral("Aciklama")).toString(),
              QString(10, QLatin1Char(' ')) +
                  QStringLiteral("Malüllük Yaşlılık ve Ölüm Sigorta Primi"));
    EXPECT_EQ(pivot.value(total, QStringLiteral("Aciklama")).toString(),
              QString(80, QLatin1Char(' ')) + QStringLiteral("Toplam"));
    EXPECT_EQ(pivot
                  .value(pivotRow(pivot, 1, QStringLiteral("Emekli Prim Kesintisi")),
                         QStringLiteral("Aciklama"))
                  .toString(),
              QStringLiteral("Emekli Prim Kesintisi"));
    EXPECT_EQ(PremiumPivotRowKind(pivot, total), PremiumRowKind::Total);
    EXPECT_EQ(PremiumPivotRowKind(pivot, 0), PremiumRowKind::Heading);
    EXPECT_EQ(PremiumPivotRowKind(pivot, 1), PremiumRowKind::Detail);
}

TEST_F(ParameterViewer, TheYearBoxNarrowsTheListOfTheTabShown)
{
    const auto form = open(2026);
    // Twelve entries: the empty one, 2026 and the ten years down to 2016.
    EXPECT_EQ(form->cbYil->count(), 12);
    EXPECT_EQ(form->cbYil->currentText(), QStringLiteral("2026"));
    const QString wages = QStringLiteral("SgUcretler");
    const QString donem = QStringLiteral("DONEM");

    // The list follows the year only once its tab is shown.
    EXPECT_EQ(column(*form, wages, donem).size(), 3);
    showTab(*form, wages);
    EXPECT_TRUE(column(*form, wages, donem).isEmpty()) << "2026 ships no wage rows";

    form->cbYil->setFocus();
    // The years run newest first, so Down goes back a year, from 2026 to 2025. The key changes the
    // current index and so sets off the form's filter as a user would.
    QTest::keyClick(form->cbYil, Qt::Key_Down);
    EXPECT_EQ(form->cbYil->currentText(), QStringLiteral("2025"));
    EXPECT_THAT(column(*form, wages, donem), ElementsAre(QStringLiteral("2025 Ocak-Aralık")));
    EXPECT_THAT(column(*form, wages, QStringLiteral("TAVAN")),
                ElementsAre(QStringLiteral("195.041,40")));

    // Home jumps to the empty entry, which lifts the filter and brings all three wage rows back.
    QTest::keyClick(form->cbYil, Qt::Key_Home);
    EXPECT_EQ(form->cbYil->currentText(), QString());
    EXPECT_THAT(column(*form, wages, donem),
                ElementsAre(QStringLiteral("2020 Ocak-Aralık"), QStringLiteral("2024 Ocak-Aralık"),
                            QStringLiteral("2025 Ocak-Aralık")));

    // A list of periods keeps those that started by the end of the year.
    const QString severance = QStringLiteral("KidemTavan");
    QTest::keyClick(form->cbYil, Qt::Key_Down); // 2026
    QTest::keyClick(form->cbYil, Qt::Key_Down); // 2025
    showTab(*form, severance);
    // The period starts on 1.1.2026, after the end of 2025, so the list is empty until Up returns
    // to 2026.
    EXPECT_TRUE(column(*form, severance, donem).isEmpty());
    QTest::keyClick(form->cbYil, Qt::Key_Up);
    EXPECT_THAT(column(*form, severance, donem), ElementsAre(QStringLiteral("1.1.2026-30.6.2026")));

    // The tax child exemption keeps the periods that start in the year.
    const QString child = QStringLiteral("GvCocukIstisnasi");
    // Showing the tab is enough to apply 2026, with no further change in the year box.
    showTab(*form, child);
    EXPECT_THAT(column(*form, child, donem), ElementsAre(QStringLiteral("1.1.2026-30.6.2026"),
                                                         QStringLiteral("1.7.2026-31.12.2026")));
    EXPECT_THAT(column(*form, child, QStringLiteral("KUCUK_COCUK_TUTAR")),
                ElementsAre(QStringLiteral("693,94"), QStringLiteral("787,76")));

    // The living-allowance rates follow no year.
    const QString allowance = QStringLiteral("AgiOranlari");
    showTab(*form, allowance);
    // All seven rows remain although 2026 is still chosen.
    EXPECT_EQ(column(*form, allowance, donem).size(), 7);
}

TEST(ParameterViewerTexts, PeriodsAndYears)
{
    // Days and months are written without leading zeros, so April is 4 and not 04.
    EXPECT_EQ(PeriodText(QDate(2026, 4, 17), QDate(2026, 12, 31)),
              QStringLiteral("17.4.2026-31.12.2026"));
    EXPECT_EQ(PeriodText(QDate(2000, 1, 1), QDate()), QStringLiteral("1.1.2000-"));
    EXPECT_EQ(WagePeriodText(2023, 1, 6), QStringLiteral("2023 Ocak-Haziran"));
    const QStringList years = YearChoices(2026);
    EXPECT_EQ(years.first(), QString());
    EXPECT_EQ(years.at(1), QStringLiteral("2026"));
    // Ten years before 2026, the oldest entry offered.
    EXPECT_EQ(years.last(), QStringLiteral("2016"));
}

} // namespace
