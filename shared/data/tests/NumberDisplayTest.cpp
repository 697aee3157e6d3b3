/*
 * Checks that a price reads the same wherever it is shown and that a typed price comes back
 * exactly. Text is made from a mask by numberDisplay for model cells and by numberTextFormat for
 * bound editors, with FormatNumber as the yardstick. On the way back, a bound editor parses its
 * text when editing finishes and puts the number into the dataset, or reports it and restores the
 * old value.
 */
#include "DataFixtures.h"
#include "MemTable.h"
#include "NumberDisplay.h"
#include "NumberFormat.h"
#include "ScriptedDialogs.h"
#include "SqlDataSet.h"
#include "SqlDataSetModel.h"

#include <QLineEdit>
#include <QLocale>
#include <QTableView>
#include <QTest>

namespace {

using NumberDisplayTest = ItemTablesTest;

// The price column of one row shown in a grid cell, a bound editor and the
// memory table a report prints from: all three must read the same.
TEST_F(NumberDisplayTest, GridEditorAndReportShowTheSameText)
{
    // Keeps the default locale in force before the loop. It is process-wide, so it has to be put
    // back for the tests that run later.
    const QLocale previous;
    for (const QLocale &workstation : {QLocale(QLocale::Turkish, QLocale::Turkey),
                                       QLocale(QLocale::English, QLocale::UnitedStates)}) {
        QLocale::setDefault(workstation);
        for (const char *mask : {"0,.00 TL", "0,.00", ",0.", ",0.000", ",0.00 TL", ",0.00000",
                                 "0,.0000000", "0 Kalem"}) {
            // The prices cover grouping, a negative that rounds to zero at two decimals, a tie at
            // two decimals (100.125) and zero itself.
            for (const char *price : {"1234567.5678", "-0.0049", "100.125", "0"}) {
                // The price travels as text and is cast in SQL, so no binary floating-point value
                // comes between.
                ExecSql(QStringLiteral("UPDATE T_KALEM SET FIYAT = CAST(:PrmFiyat AS numeric) "
                                       "WHERE KALEM_ID = 1"),
                        {{QStringLiteral(":PrmFiyat"), QString::fromLatin1(price)}});
                const QString m = QString::fromUtf8(mask);
                SqlDataSet q(QStringLiteral("SELECT KALEM_ID, FIYAT FROM T_KALEM WHERE KALEM_ID = 1"));
                q.open();
                QTableView grid;
                SqlDataSetModel *model = SqlDataSetModel::attach(&grid, &q);
                model->setDisplayFormat(QStringLiteral("FIYAT"), numberDisplay(m));
                QLineEdit editor;
                bindField(&editor, &q, QStringLiteral("FIYAT"), numberTextFormat(m));
                MemTable report({QStringLiteral("KALEM_ID"), QStringLiteral("FIYAT")});
                // Copies the rows of the open dataset, so q must be opened first.
                report.loadFrom(q);
                report.setDisplayFormat(QStringLiteral("FIYAT"), numberDisplay(m));

                const QString expected =
                    FormatNumber(m, Decimal::parse(QString::fromLatin1(price)).value());
                EXPECT_EQ(model->index(0, 1).data().toString(), expected) << mask << price;
                EXPECT_EQ(editor.text(), expected) << mask << price;
                EXPECT_EQ(report.index(0, 1).data().toString(), expected) << mask << price;
            }
        }
    }
    QLocale::setDefault(previous);
}

TEST_F(NumberDisplayTest, EditorReadsTheTurkishFormBackExactly)
{
    SqlDataSet q(QStringLiteral("SELECT KALEM_ID, FIYAT FROM T_KALEM WHERE KALEM_ID = 1"));
    q.setUpdateTable(QStringLiteral("T_KALEM"), QStringLiteral("KALEM_ID"));
    q.open();
    QLineEdit editor;
    bindField(&editor, &q, QStringLiteral("FIYAT"), numberTextFormat(QStringLiteral("0,.00 TL")));

    editor.clear();
    QTest::keyClicks(&editor, QStringLiteral("1.234.567,8912 TL"));
    // Typing alone does not finish the edit. The signal is sent by hand, as Return or leaving the
    // field would send it, and must come before post().
    emit editor.editingFinished();
    q.post();
    // All four decimals are stored although the mask shows two: 1234567.8912 appears as
    // 1.234.567,89 TL.
    EXPECT_EQ(QueryScalar(QStringLiteral("SELECT FIYAT::text FROM T_KALEM WHERE KALEM_ID = 1"))
                  .toString(),
              QStringLiteral("1234567.8912"));
    EXPECT_EQ(editor.text(), QStringLiteral("1.234.567,89 TL"));
}

TEST_F(NumberDisplayTest, EditorRefusesTextThatIsNotANumber)
{
    ScriptedDialogs dialogs;
    SqlDataSet q(QStringLiteral("SELECT KALEM_ID, FIYAT FROM T_KALEM WHERE KALEM_ID = 1"));
    q.setUpdateTable(QStringLiteral("T_KALEM"), QStringLiteral("KALEM_ID"));
    q.open();
    QLineEdit editor;
    bindField(&editor, &q, QStringLiteral("FIYAT"), numberTextFormat(QStringLiteral("0,.00")));
    editor.clear();
    QTest::keyClicks(&editor, QStringLiteral("on iki"));
    emit editor.editingFinished();
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("'on iki' geçerli bir sayı değil.")});
    // The refused text is replaced by the stored price of 2.50.
    EXPECT_EQ(editor.text(), QStringLiteral("2,50"));
}

TEST(ParseDisplayedNumber, DropsGroupingAndTheMasksText)
{
    const QString tl = QStringLiteral("0,.00 TL");
    // The points are dropped, the comma becomes the decimal point and the mask's TL is removed,
    // giving -1234.5. Text without a digit or with a second comma gives no value.
    EXPECT_EQ(parseDisplayedNumber(tl, QStringLiteral("-1.234,50 TL")), Decimal::parse(u"-1234.5"));
    EXPECT_EQ(parseDisplayedNumber(tl, QStringLiteral("12")), Decimal(12));
    EXPECT_EQ(parseDisplayedNumber(QStringLiteral("0 Kalem"), QStringLiteral("7 Kalem")), Decimal(7));
    EXPECT_FALSE(parseDisplayedNumber(tl, QStringLiteral("TL")));
    EXPECT_FALSE(parseDisplayedNumber(tl, QStringLiteral("1,2,3")));
}

} // namespace
