/*
 * Checks the parts of report printing that work without a database: laying out signature blocks,
 * forming output file names and resolving numbered data-set slots. The signature tests feed
 * hand-built lines to BuildSignatureTable and read back the rows. The slot tests build small
 * QObject trees, where the object name is what a slot is found by, then fill the slots and look at
 * the result. Announced screens and the slot list outlive a single call, so a screen is announced
 * before the slots are filled, and they are filled again after it closes.
 */
#include "AppError.h"
#include "MemTable.h"
#include "ReportDataSets.h"
#include "ReportOutput.h"
#include "ReportRules.h"
#include "ReportSignatures.h"
#include "SqlDataSet.h"

#include <QWidget>
#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

// Staff lines carry type 3 and superiors type 2, with the staff first. controlLines(2, 5) gives
// seven lines: Personel 1 to 5, then Amir 1 and 2.
QList<SignatureLine> controlLines(int superiors, int staff)
{
    QList<SignatureLine> lines;
    for (int i = 1; i <= staff; ++i)
        lines.append(
            {3, QString(), QStringLiteral("Personel %1").arg(i), QStringLiteral("Mühendis")});
    for (int i = 1; i <= superiors; ++i)
        lines.append(
            {2, QString(), QStringLiteral("Amir %1").arg(i), QStringLiteral("Şube Müdürü")});
    return lines;
}

// Joins the GOREV cells of each row with a bar. A missing key is skipped while an empty value
// still leaves an empty cell, so the text also shows how many cells a row really has.
QStringList rowTasks(const SignatureTable &t)
{
    QStringList rows;
    for (const QVariantMap &row : t.rows) {
        QStringList cells;
        for (int k = 1; k <= 8; ++k) {
            if (row.contains(QStringLiteral("GOREV%1").arg(k)))
                cells.append(row.value(QStringLiteral("GOREV%1").arg(k)).toString());
        }
        rows.append(cells.join(u'|'));
    }
    return rows;
}

} // namespace

TEST(ReportSignatures, SevenControlLinesWithTheContractorFillRowsByOrientation)
{
    SignatureInputs in;
    in.kaseVar = true;
    in.yukleniciKaseVar = true;
    in.yukleniciUnvani = QStringLiteral("Örnek İnşaat A.Ş.");
    in.yukleniciYetkili = QStringLiteral("Ayşe Yılmaz");
    in.control = controlLines(2, 5);
    in.authorities = {
        {1, QString(), QStringLiteral("Harcama Yetkilisi Adı"), QStringLiteral("Daire Başkanı")}};

    // Seven control lines and the contractor make eight signatures, which gives three to a
    // portrait row. The contractor shares the first row with two of the staff, the other three
    // fill the second, and the superiors start a row of their own.
    const SignatureTable portrait = BuildSignatureTable(in);
    EXPECT_EQ(portrait.kaseTip, 2);
    EXPECT_EQ(portrait.kontrolMuhSayisi, 3);
    EXPECT_THAT(rowTasks(portrait),
                ElementsAre("YÜKLENİCİ|KONTROL|KONTROL", "KONTROL|KONTROL|KONTROL",
                            "KONTROL AMİRİ|KONTROL AMİRİ"));
    // In the contractor's cell the firm takes the name field and its signatory the title field.
    EXPECT_EQ(portrait.rows[0].value(QStringLiteral("AD_SOYAD1")), in.yukleniciUnvani);
    EXPECT_EQ(portrait.rows[0].value(QStringLiteral("UNVAN1")), in.yukleniciYetkili);
    EXPECT_EQ(portrait.yetkili[0], QStringLiteral("Harcama Yetkilisi Adı"));
    EXPECT_TRUE(portrait.yetkili[1].isEmpty());

    // Only the orientation changes. With four to a row, three staff fit beside the contractor and
    // two are left for the second row.
    in.landscape = true;
    const SignatureTable landscape = BuildSignatureTable(in);
    EXPECT_EQ(landscape.kontrolMuhSayisi, 4);
    EXPECT_THAT(rowTasks(landscape), ElementsAre("YÜKLENİCİ|KONTROL|KONTROL|KONTROL",
                                                 "KONTROL|KONTROL", "KONTROL AMİRİ|KONTROL AMİRİ"));
}

TEST(ReportSignatures, UpToSixLinesMakeOneRowAndNoBlocksMakeNone)
{
    SignatureInputs in;
    in.kaseVar = true;
    in.yukleniciKaseVar = true;
    in.yukleniciUnvani = QStringLiteral("Firma");
    in.yukleniciYetkili = QStringLiteral("Yetkili");
    // Four control lines stay within the one-row layout: kontrolMuhSayisi is then the number of
    // control lines, and the contractor is returned as a single text with a carriage return
    // between firm and signatory.
    in.control = controlLines(1, 3);
    const SignatureTable one = BuildSignatureTable(in);
    EXPECT_EQ(one.kaseTip, 1);
    EXPECT_EQ(one.kontrolMuhSayisi, 4);
    EXPECT_EQ(one.rows.size(), 1);
    EXPECT_TRUE(one.yukleniciKontrol);
    EXPECT_EQ(one.yuklenici, QStringLiteral("Firma\rYetkili"));

    // The contractor's own flag is still set, so this shows that kaseVar alone switches off all
    // blocks, the contractor's included.
    in.kaseVar = false;
    const SignatureTable none = BuildSignatureTable(in);
    EXPECT_TRUE(none.rows.isEmpty());
    EXPECT_EQ(none.kontrolMuhSayisi, 0);
    EXPECT_EQ(none.kaseTip, 1);
    EXPECT_FALSE(none.yukleniciKontrol);
    EXPECT_TRUE(none.yuklenici.isEmpty());
}

TEST(ReportSignatures, PerRowTable)
{
    // The three arrays are read by the same index. The counts sit on both sides of each step:
    // portrait grows at 10, 21 and 41, landscape at 9, 21, 31 and 41. From 30 to 31 only the
    // landscape value changes.
    const int ns[] = {8, 9, 10, 20, 21, 30, 31, 40, 41};
    const int portrait[] = {3, 3, 4, 4, 5, 5, 5, 5, 6};
    const int landscape[] = {4, 5, 5, 5, 6, 6, 7, 7, 8};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(SignaturesPerRow(ns[i], false), portrait[i]) << ns[i];
        EXPECT_EQ(SignaturesPerRow(ns[i], true), landscape[i]) << ns[i];
    }
}

// Modes 2 and 3 use the title alone. In mode 1 the job name is cut before it is cleaned: its first
// 30 characters end in "Temi", and dropping brackets and blanks then leaves the 25 characters
// before the underscore.
TEST(ReportOutputNames, BaseNameByMode)
{
    EXPECT_EQ(ReportBaseName(2, QStringLiteral("İş"), QStringLiteral("Hakediş Raporu Ün Kapak")),
              QStringLiteral("hakedisraporuunkapak"));
    EXPECT_EQ(ReportBaseName(3, QString(), QStringLiteral("Hakediş Raporu Ün Kapak")),
              QStringLiteral("hakedisraporuunkapak"));
    // 30 characters of the job name, "_" and the title.
    EXPECT_EQ(ReportBaseName(1, QStringLiteral("Çankaya (Merkez) Okulları Temizlik Hizmeti Alımı"),
                             QStringLiteral("Yeşil Defter / Özet")),
              QStringLiteral("cankayamerkezokullaritemi_yesildefterozet"));
}

TEST(ReportDataSetSlots, ListTokensAreCheckedAndRepeatSlots)
{
    EXPECT_THAT(ParseDataSetList(QStringLiteral("1, 3 ,1")), ElementsAre(1, 3, 1));
    EXPECT_TRUE(ParseDataSetList(QStringLiteral("  ")).isEmpty());
    // Each bad list is refused naming its first bad token and the range.
    const struct
    {
        const char *list;
        const char *token;
    } bad[] = {{"1,136", "136"}, {"1, 136", "136"}, {"0", "0"}, {"1,,2", ""}, {"x", "x"}};
    // The refusal stays empty when nothing is thrown, so a list that is wrongly accepted fails the
    // comparison below.
    for (const auto &c : bad) {
        QString refusal;
        try {
            ParseDataSetList(QLatin1String(c.list));
        } catch (const AppError &e) {
            refusal = e.message();
        }
        EXPECT_EQ(refusal, QStringLiteral("Raporun veri listesinde geçersiz veri kümesi numarası: "
                                          "\"%1\" (1 ile %2 arasında olmalı).")
                               .arg(QLatin1String(c.token))
                               .arg(ReportDataSetCount))
            << c.list;
    }

    // The data sets are children of the module, which deletes them at the end of the test.
    QObject module;
    for (const char *name : {"QDosya", "QHakedis", "QHakedisListesi", "QKurum"})
        (new SqlDataSet(QStringLiteral("SELECT 1"), &module))->setObjectName(QLatin1String(name));
    QObject dialog;
    auto *kase = new MemTable(SignatureColumns(), &dialog);
    kase->setObjectName(QStringLiteral("vtKase"));
    ReportSlotInputs in;
    in.dataModule = &module;
    in.reportDialog = &dialog;
    // List positions follow the tokens, so a repeated 1 gives the same object at positions 0 and
    // 2. Slot 12 comes from the dialog and not from the module. A slot whose source cannot be
    // found stays null and does not stop the selection.
    SelectReportDataSets(QStringLiteral("1, 3 ,1,12,71,4"), in);
    ASSERT_EQ(ReportDataSetList.size(), 6);
    EXPECT_EQ(ReportDataSetList[0]->objectName(), QStringLiteral("QDosya"));
    EXPECT_EQ(ReportDataSetList[1]->objectName(), QStringLiteral("QHakedisListesi"));
    EXPECT_EQ(ReportDataSetList[2], ReportDataSetList[0]);
    EXPECT_EQ(ReportDataSetList[3].data(), kase);
    EXPECT_TRUE(ReportDataSetList[4].isNull()); // the payroll screen is not open
    EXPECT_TRUE(ReportDataSetList[5].isNull()); // the module has no QOncekiHakedis
    // ReportDataSet takes the slot number, not the position in the list.
    EXPECT_EQ(ReportDataSet(111), nullptr);
}

// The variant-1 service screen has one name for the print rules and the
// slots alike.
TEST(ReportDataSetSlots, TheOldestServiceScreenIsFoundByTheNameThePrintRulesUse)
{
    QObject module;
    ReportSlotInputs in;
    in.dataModule = &module;
    in.ffEkranNo = 1;
    QWidget screen;
    auto *amounts = new MemTable({QStringLiteral("X")}, &screen);
    amounts->setObjectName(QStringLiteral("QHakedisTutari"));
    AnnounceReportScreen(ServicePriceDifferenceScreen(1, {}), &screen);
    EXPECT_EQ(ServicePriceDifferenceScreen(1, {}), QStringLiteral("frmFiyatFarkiHizmet_1"));
    FillReportDataSets(in);
    EXPECT_EQ(ReportDataSet(10), amounts);
}

TEST(ReportDataSetSlots, LiveScreensAnnounceTheirComponents)
{
    QObject module;
    ReportSlotInputs in;
    in.dataModule = &module;
    {
        // The inner block matters: leaving it destroys the screen, and the checks after it need it
        // closed.
        QWidget works;
        auto *own = new MemTable({QStringLiteral("X")}, &works);
        own->setObjectName(QStringLiteral("QYapilanIsler1"));
        // This table has neither a parent nor an object name, so it can be reached only through
        // the name given in the announcement.
        MemTable elsewhere({QStringLiteral("Y")});
        AnnounceReportScreen(QStringLiteral("FrmYapilanIslerListesi"), &works,
                             {{QStringLiteral("memGerceklesme"), &elsewhere}});
        FillReportDataSets(in);
        EXPECT_EQ(ReportDataSet(9), own);
        EXPECT_EQ(ReportDataSet(131), &elsewhere);
        EXPECT_EQ(ReportDataSet(91), nullptr);
        EXPECT_EQ(ReportDataSet(5), nullptr); // the items list is not open
    }
    EXPECT_FALSE(ReportScreenOpen(QStringLiteral("FrmYapilanIslerListesi")));
    // Filling again clears slot 9 instead of keeping the pointer to the destroyed table.
    FillReportDataSets(in);
    EXPECT_EQ(ReportDataSet(9), nullptr);
}
