/*
 * Calls routines of the finished schema directly and checks their results. One splits a full name
 * into first names and surname, one fills missing name parts in the payroll's person records, and
 * the log clean-up is only shown to run.
 */
#include "SchemaUpgradeFixture.h"

#include <gtest/gtest.h>

namespace {

class SchemaUpgradeRoutines : public SchemaUpgradeTest
{
};

TEST_F(SchemaUpgradeRoutines, SplitStringGivesFirstNamesAndSurname)
{
    // The last space divides the name, so part 1 keeps double spaces inside it, and trailing
    // spaces do not count. A single word is all first name. An unknown part such as 3 gives NULL,
    // which the loop tells apart from an empty text by comparing isNull as well as the text.
    const struct
    {
        const char *fullName;
        int part;
        QVariant expected;
    } cases[] = {
        {"Ali Veli Yılmaz", 1, QStringLiteral("Ali Veli")},
        {"Ali Veli Yılmaz", 2, QStringLiteral("Yılmaz")},
        {"Ali  Veli Yılmaz", 1, QStringLiteral("Ali  Veli")},
        {"Ali Yılmaz   ", 2, QStringLiteral("Yılmaz")},
        {"Ayşe", 1, QStringLiteral("Ayşe")},
        {"Ayşe", 2, QStringLiteral("")},
        {"", 1, QStringLiteral("")},
        {"", 2, QStringLiteral("")},
        {"Ali Yılmaz", 3, QVariant()},
    };
    for (const auto &c : cases) {
        const QVariant got = scalar(
            QStringLiteral("SELECT FN_SPLITSTRING(:PrmAd::text, ' ', :PrmParca::smallint)"),
            {{QStringLiteral(":PrmAd"), QString::fromUtf8(c.fullName)},
             {QStringLiteral(":PrmParca"), c.part}});
        EXPECT_EQ(got.isNull(), c.expected.isNull()) << c.fullName << " " << c.part;
        EXPECT_EQ(got.toString(), c.expected.toString()) << c.fullName << " " << c.part;
    }
    // The name has 30 + 1 + 30 = 61 characters before its last space. The result is cut at 50:
    // thirty A, the space and nineteen B.
    const QString longName = QString(30, QLatin1Char('A')) + QLatin1Char(' ') +
                             QString(30, QLatin1Char('B')) + QLatin1Char(' ') + QStringLiteral("C");
    EXPECT_EQ(scalar(QStringLiteral("SELECT FN_SPLITSTRING(:PrmAd::text, ' ', 1::smallint)"),
                     {{QStringLiteral(":PrmAd"), longName}})
                  .toString(),
              longName.left(50));
}

TEST_F(SchemaUpgradeRoutines, NameSplittingFillsOnlyPersonsMissingAPart)
{
    // The first person lacks both parts, the second only the surname. The third has both, and they
    // disagree with the full name, so a routine that overwrote existing parts would be noticed.
    sql(QStringLiteral("INSERT INTO BORDRO_KISI_BILGILERI (ID, ADISOYADI, ADI, SOYADI) VALUES "
                       "(9001, 'Ali Veli Yılmaz', NULL, NULL), "
                       "(9002, 'Ayşe Kaya', 'Ayşe', NULL), "
                       "(9003, 'Mehmet Can Demir', 'Elle', 'Girilmiş')"));
    plain(QStringLiteral("CALL ZQS_ADSOYAD_DUZENLEMELERI()"));
    QSqlQuery q = sql(QStringLiteral("SELECT ADI || '|' || SOYADI FROM BORDRO_KISI_BILGILERI "
                                     "WHERE ID BETWEEN 9001 AND 9003 ORDER BY ID"));
    QStringList rows;
    while (q.next())
        rows.append(q.value(0).toString());
    EXPECT_EQ(rows, (QStringList{"Ali Veli|Yılmaz", "Ayşe|Kaya", "Elle|Girilmiş"}));
}

TEST_F(SchemaUpgradeRoutines, LogCleanUpRunsOnTheMainConnection)
{
    plain(QStringLiteral("CALL ZQS_DBLOGTEMIZLE()"));
}

} // namespace
