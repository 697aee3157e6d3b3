/*
 * Drives the institution form through its public widgets and actions, then reads the KURUM table
 * directly to see what was stored. The fixture resets the row's name, address and logo and makes a
 * small PNG in a temporary folder before each test. One test saves typed text and a chosen logo,
 * the other drops the logo and cancels.
 */
#include "DataModuleTest.h"
#include "ScriptedDialogs.h"
#include "Session.h"
#include "TFrmKurumBilgileri.h"

#include <QAction>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gmock/gmock.h>

namespace {

class Institution : public DataModuleTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        // The trailing slash matters because file names are appended to gUserFolder directly, as
        // the cached logo's path is below.
        gUserFolder = folder.path() + QLatin1Char('/');
        pngPath = folder.filePath(QStringLiteral("logo.png"));
        QImage image(4, 3, QImage::Format_RGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(pngPath, "PNG"));
        sql(QStringLiteral("UPDATE KURUM SET KURUM = 'Eski Kurum', ADRES = NULL, LOGO = NULL"));
    }
    void TearDown() override { gUserFolder.clear(); }

    // The column name is pasted into the SQL text, so pass only literal names.
    static QVariant Column(const QString &column)
    {
        return scalar(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM KURUM"));
    }

    QTemporaryDir folder;
    QString pngPath;
};

TEST_F(Institution, SavesTypedFieldsAndTheLoadedLogo)
{
    ScriptedDialogs dialogs;
    // The file answer is queued before the load action runs, so the chooser has a path to return.
    dialogs.answerFile(pngPath);
    TFrmKurumBilgileri form;
    EXPECT_EQ(form.EDKurum->text(), QStringLiteral("Eski Kurum"));
    form.EDKurum->setText(QStringLiteral("Şişli İlçe Belediyesi"));
    // setText emits textChanged but not textEdited, which Qt keeps for user edits, so the test
    // emits it by hand to imitate typing.
    emit form.EDKurum->textEdited(form.EDKurum->text());
    form.EDAdres->setPlainText(QStringLiteral("Halaskargazi Cd. No:1\nŞişli"));
    form.acLogoYukle->trigger();
    EXPECT_FALSE(form.ImgLogo->pixmap().isNull());
    form.acKaydet->trigger();

    EXPECT_EQ(Column(QStringLiteral("KURUM")).toString(), QStringLiteral("Şişli İlçe Belediyesi"));
    EXPECT_EQ(Column(QStringLiteral("ADRES")).toString(),
              QStringLiteral("Halaskargazi Cd. No:1\nŞişli"));
    QFile png(pngPath);
    ASSERT_TRUE(png.open(QIODevice::ReadOnly));
    // Comparing bytes, not pixels, shows the file is stored unchanged rather than encoded again.
    EXPECT_EQ(Column(QStringLiteral("LOGO")).toByteArray(), png.readAll());
    EXPECT_EQ(dialogs.fileChoices().size(), 1);
    EXPECT_EQ(dialogs.fileChoices().first().title, QStringLiteral("Logo Yükle"));
}

TEST_F(Institution, DroppingTheLogoThenCancellingKeepsItStoredButTheCachedCopyIsGone)
{
    QFile png(pngPath);
    ASSERT_TRUE(png.open(QIODevice::ReadOnly));
    const QByteArray bytes = png.readAll();
    // The logo is in the table before the form is constructed, and the same bytes are compared
    // after the cancel.
    sql(QStringLiteral("UPDATE KURUM SET LOGO = :logo"), {{QStringLiteral(":logo"), bytes}});
    const QString cached = gUserFolder + QStringLiteral("156324.png");
    ASSERT_TRUE(QFile::copy(pngPath, cached));

    ScriptedDialogs dialogs;
    TFrmKurumBilgileri form;
    form.EDKurum->setText(QStringLiteral("Yazıldı ama vazgeçildi"));
    emit form.EDKurum->textEdited(form.EDKurum->text());
    form.acLogoSil->trigger();
    EXPECT_TRUE(form.ImgLogo->pixmap().isNull());
    // The cached file is already gone before the cancel, while the table is checked only after it.
    EXPECT_FALSE(QFile::exists(cached));
    form.acVazgec->trigger();

    EXPECT_EQ(Column(QStringLiteral("LOGO")).toByteArray(), bytes);
    EXPECT_EQ(Column(QStringLiteral("KURUM")).toString(), QStringLiteral("Eski Kurum"));
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

} // namespace
