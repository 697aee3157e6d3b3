/*
 * Checks how an attached document is accepted, stored, opened, printed and copied between
 * payments. The first two tests call the checking and file-writing functions directly; the others
 * drive the screen and its dialog against the database. On that path a chosen file goes through
 * the dialog's save action into HAKEDIS_YUKLENEN_DOKUMANLAR, and opening or printing writes it out
 * again under a private folder. The screen tests depend on dialog steps being queued before the
 * action that shows the dialog, and on the open and print actions being replaced by recorders.
 */
#include "AttachedDocuments.h"
#include "DbHelpers.h"
#include "DocumentsTab.h"
#include "SupplementaryScreenFixture.h"
#include "TFrmYuklenenDokumanlar.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Missing parent folders are made first, so callers can pass nested paths. The size is reached by
// resizing, so a fifty-megabyte file needs no such buffer. EXPECT is used because an ASSERT cannot
// return from a function with a return value.
QString makeFile(const QString &path, qint64 size, const QByteArray &head = {})
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(head);
    // The larger value wins so that the head is not cut: size 0 with the eight bytes of "%PDF-1.4"
    // gives an eight-byte file.
    file.resize(std::max<qint64>(size, head.size()));
    return path;
}

TEST(AttachedDocumentChecks, OrderAndTheFiftyMegabyteLimit)
{
    QTemporaryDir folder;
    const QString exact = makeFile(folder.filePath(QStringLiteral("tam.bin")), kDocumentSizeLimit);
    const QString over =
        makeFile(folder.filePath(QStringLiteral("fazla.bin")), kDocumentSizeLimit + 1);
    // 50 x 1024 x 1024 = 52,428,800, so the message's 50 MB is counted in binary megabytes.
    ASSERT_EQ(kDocumentSizeLimit, 52428800);
    struct Case
    {
        // The first case breaks two rules, blank description and empty path, and must report the
        // description. A missing file and a folder share one message.
        QString description, path;
        const char *message;
    } cases[] = {
        {QStringLiteral(" "), QString(), "Açıklama Girmelisiniz..!"},
        {QStringLiteral("Yazı"), QStringLiteral("  "), "Yüklenecek Dökümanı Seçmelisiniz..!"},
        {QStringLiteral("Yazı"), folder.filePath(QStringLiteral("yok.pdf")),
         "Geçerli Bir Dosya Seçiniz..!"},
        {QStringLiteral("Yazı"), folder.path(), "Geçerli Bir Dosya Seçiniz..!"},
        {QStringLiteral("Yazı"), over, "50 MB dan büyük dosya yükleyemezsiniz..!"},
    };
    for (const Case &c : cases) {
        const auto refusal = CheckDocument(c.description, c.path);
        ASSERT_TRUE(refusal.has_value()) << c.message;
        EXPECT_EQ(refusal->message, QString::fromUtf8(c.message));
    }
    // A file of exactly the limit passes; the refusal above starts one byte later.
    EXPECT_FALSE(CheckDocument(QStringLiteral("Yazı"), exact).has_value());
}

TEST(AttachedDocumentChecks, StoredNamesNeverLeaveThePrivateFolder)
{
    // Both kinds of slash count as separators, so a stored Windows path still yields its last
    // part. A name with nothing usable left, empty or "..", falls back to Dokuman.
    const std::pair<const char *, const char *> names[] = {
        {"C:\\Belgeler\\Ek 1\\hakediş yazısı.pdf", "hakediş yazısı.pdf"},
        {"/home/ali/ek.xlsx", "ek.xlsx"},
        {"../x", "x"},
        {"a\\x", "x"},
        {"..", "Dokuman"},
        {"", "Dokuman"},
    };
    for (const auto &[stored, base] : names)
        EXPECT_EQ(DocumentBaseName(QString::fromUtf8(stored)), QString::fromUtf8(base)) << stored;

    const QString path = WriteDocumentCopy(QByteArray("içerik"), QStringLiteral("../x"));
    EXPECT_EQ(QFileInfo(path).fileName(), QStringLiteral("x"));
    const QFileInfo folder(QFileInfo(path).absolutePath());
    // Neither the group nor other users may read the folder that holds the copy.
    EXPECT_EQ(folder.permissions() & (QFile::ReadOther | QFile::ReadGroup), 0);
    // A second document of the same name is a copy of its own: the first,
    // which a program may still have open, stays as it was.
    const QString second = WriteDocumentCopy(QByteArray("başka"), QStringLiteral("a\\x"));
    // Both stored names reduce to x, so the two paths can differ only in their folder.
    EXPECT_NE(second, path);
    EXPECT_EQ(QFileInfo(second).fileName(), QStringLiteral("x"));
    EXPECT_EQ(QFileInfo(QFileInfo(second).absolutePath()).permissions() &
                  (QFile::ReadOther | QFile::ReadGroup),
              0);
    QFile first(path);
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    EXPECT_EQ(first.readAll(), QByteArray("içerik"));
}

// Gives the screen tests two payments and an empty document table, and collects the paths that
// would be opened or printed instead of starting a program.
class DocumentsScreen : public SupplementaryScreen
{
protected:
    void SetUp() override
    {
        SupplementaryScreen::SetUp();
        sql(QStringLiteral("DELETE FROM HAKEDIS_YUKLENEN_DOKUMANLAR"));
        second = addPayment(QStringLiteral("02"), QStringLiteral("2024-08-01"),
                            QStringLiteral("2024-08-31"), 0);
        dm->SelectHakedis(payment);
        // Both recorders capture this fixture, so they must not outlive the test; TearDown
        // replaces them with an empty set.
        SetDocumentActions({[this](const QString &path) { opened << path; },
                            [this](const QString &path) { printed << path; }});
    }

    void TearDown() override
    {
        SetDocumentActions({});
        SupplementaryScreen::TearDown();
    }

    // The cast is unchecked, so it belongs just in steps queued for an action that opens this
    // dialog.
    static TFrmYuklenenDokumanlar &dialogOf(QDialog &d)
    {
        return static_cast<TFrmYuklenenDokumanlar &>(d);
    }

    // A file that cannot be opened reads as empty, which still fails a comparison with real
    // content.
    static QByteArray contentOf(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir folder;
    QStringList opened, printed;
    int second = 0;
};

TEST_F(DocumentsScreen, StoredFileOpensPrintsAndIsCopiedToAnotherPayment)
{
    const QString nested =
        makeFile(folder.filePath(QStringLiteral("gelen/2024/Ağustos yazısı.pdf")), 0, "%PDF-1.4");
    auto form = screen(TFrmEkUygulamalar::PageDokumanlar);
    DocumentsTab &tab = *form->documents;
    EXPECT_EQ(tab.QHakedisListesiDokuman->asInt(QStringLiteral("HAKEDIS_ID")), payment);
    // The step has to be queued before AcYeni is triggered, because the dialog runs inside that
    // call and the step is what fills and saves it.
    steps.enqueue([&](QDialog &d) {
        TFrmYuklenenDokumanlar &dialog = dialogOf(d);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Ekle"));
        type(dialog.edAciklama, QStringLiteral("Ağustos yazısı"));
        dialogs.answerFile(nested);
        dialog.btnDokuman->click();
        EXPECT_EQ(dialogs.fileChoices().last().title, QStringLiteral("Yüklenecek Dosyayı Seçiniz"));
        dialog.AcKaydet->trigger();
        EXPECT_EQ(dialog.result(), int(QDialog::Accepted)) << lastText().toStdString();
    });
    form->AcYeni->trigger();
    // Just the last part of the path is stored, without gelen/2024. The date and the bytes are
    // compared in SQL, so the row comes back with plain true values.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT HAKEDIS_ID, TARIH::date = CURRENT_DATE, USER_ID, "
                                    "DOKUMAN_ADI, DOKUMAN = '%PDF-1.4'::bytea FROM "
                                    "HAKEDIS_YUKLENEN_DOKUMANLAR")),
              QStringList{QStringLiteral("%1|true|1|Ağustos yazısı.pdf|true").arg(payment)});
    ASSERT_TRUE(tab.hasDocuments());
    EXPECT_EQ(tab.qYuklenenDokumanlar->asString(QStringLiteral("AD_SOYAD")).isNull(), false);

    form->AcGrDbClick(tab.grdYuklenenDokumanlar);
    form->AcYazdir->trigger();
    ASSERT_EQ(opened.size(), 1);
    ASSERT_EQ(printed.size(), 1);
    EXPECT_NE(printed.first(), opened.first()) << "each copy has its own name";
    for (const QString &copy : {opened.first(), printed.first()}) {
        EXPECT_EQ(QFileInfo(copy).fileName(), QStringLiteral("Ağustos yazısı.pdf"));
        EXPECT_EQ(contentOf(copy), QByteArray("%PDF-1.4"));
    }

    // A stored name with folders in it is written inside the private folder.
    sql(QStringLiteral("UPDATE HAKEDIS_YUKLENEN_DOKUMANLAR SET DOKUMAN_ADI = '../x'"));
    // The name was changed directly in the table, so the list must be read again before
    // openCurrent can see it.
    RequeryDataSet(*tab.qYuklenenDokumanlar);
    tab.openCurrent();
    // Each copy lies in a folder of its own, so two copies share the folder one level higher; a
    // name that climbed out would not.
    const auto privateFolder = [](const QString &copy) {
        QDir folder = QFileInfo(copy).absoluteDir();
        folder.cdUp();
        return folder.absolutePath();
    };
    EXPECT_EQ(QFileInfo(opened.last()).fileName(), QStringLiteral("x"));
    EXPECT_EQ(privateFolder(opened.last()), privateFolder(opened.first()));
    EXPECT_EQ(contentOf(opened.last()), QByteArray("%PDF-1.4"));

    // A different user and an old date make it visible whether the copy takes over these values or
    // gets fresh ones.
    sql(QStringLiteral("UPDATE HAKEDIS_YUKLENEN_DOKUMANLAR SET USER_ID = 99, TARIH = "
                       "'2024-01-01'"));
    RequeryDataSet(*tab.qYuklenenDokumanlar);
    // Rows count from zero: 1 is the second payment, while 5 lies past the list and must add
    // nothing.
    tab.dropOnPayment(1);
    tab.dropOnPayment(5);
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT HAKEDIS_ID, TARIH::date = CURRENT_DATE, USER_ID, "
                                    "DOKUMAN = '%PDF-1.4'::bytea FROM HAKEDIS_YUKLENEN_DOKUMANLAR "
                                    "ORDER BY ID")),
              (QStringList{QStringLiteral("%1|false|99|true").arg(payment),
                           QStringLiteral("%1|true|1|true").arg(second)}));
    // Moving the payment list reloads the documents, which now show the one copy.
    tab.QHakedisListesiDokuman->moveTo(1);
    ASSERT_EQ(tab.qYuklenenDokumanlar->recordCount(), 1);
    EXPECT_EQ(tab.qYuklenenDokumanlar->asInt(QStringLiteral("HAKEDIS_ID")), second);
}

TEST_F(DocumentsScreen, EditingTakesAFileAgainAndAFailedStoreShowsItsOwnText)
{
    sql(QStringLiteral("INSERT INTO HAKEDIS_YUKLENEN_DOKUMANLAR (DOSYA_ID, HAKEDIS_ID, ACIKLAMA, "
                       "DOKUMAN_ADI) VALUES (:f, :h, 'Eski', 'eski.txt')"),
        {{QStringLiteral(":f"), file}, {QStringLiteral(":h"), payment}});
    // 101 characters are one more than the column holds, yet still a valid file name on disk.
    const QString longName = makeFile(folder.filePath(QString(101, QLatin1Char('a'))), 3, "abc");
    auto form = screen(TFrmEkUygulamalar::PageDokumanlar);
    steps.enqueue([&](QDialog &d) {
        TFrmYuklenenDokumanlar &dialog = dialogOf(d);
        // The stored name is not offered as a path, so saving an edit without choosing a file
        // again is refused.
        EXPECT_TRUE(dialog.edDokuman->text().isEmpty());
        dialog.AcKaydet->trigger();
        EXPECT_EQ(lastText(), QStringLiteral("Yüklenecek Dökümanı Seçmelisiniz..!"));
        dialog.edDokuman->setText(longName);
        dialog.AcKaydet->trigger();
        // The database's own error must reach the user, not the text for a repeated document. The
        // column type in it shows which limit was hit.
        EXPECT_NE(lastText(), kRepeatedDocumentText);
        EXPECT_TRUE(lastText().contains(QStringLiteral("character varying(100)")))
            << lastText().toStdString();
        EXPECT_NE(dialog.result(), int(QDialog::Accepted));
        // The failed save leaves the dialog open, so the step must cancel it to let AcDuzelt
        // return.
        dialog.AcVazgec->trigger();
    });
    form->AcDuzelt->trigger();
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT DOKUMAN_ADI FROM HAKEDIS_YUKLENEN_DOKUMANLAR")),
              QStringList{QStringLiteral("eski.txt")});
}

} // namespace
