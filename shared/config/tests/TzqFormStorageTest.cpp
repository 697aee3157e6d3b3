/*
 * Checks that a form's placement, table header layout and registered widget properties go into an
 * INI file when it closes and reach a second form with the same object name. Default paths depend
 * on XDG_DATA_HOME, which the fixture points at a temporary directory. In the round trip, headers
 * and properties are registered with the storage before the form is shown.
 */
#include "TzqFormStorage.h"
#include "IniFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class TzqFormStorageTest : public ::testing::Test
{
protected:
    // The variable belongs to the whole process, so it is set before a test asks for a default
    // path and removed afterwards.
    void SetUp() override { qputenv("XDG_DATA_HOME", home_.path().toUtf8()); }
    void TearDown() override { qunsetenv("XDG_DATA_HOME"); }
    QTemporaryDir home_;
};

TEST_F(TzqFormStorageTest, IniNameFollowsTheProgram)
{
    QWidget form;
    const QString base = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    const QString expected = home_.filePath(QStringLiteral("JEVLTD/%1/%1.INI").arg(base));
    EXPECT_EQ(TzqFormStorage(&form).iniFileName(), expected);
    EXPECT_EQ(TzqFormStorage(&form, DefaultIniFileName()).iniFileName(), expected);
    // The directory must exist by now although nothing has been stored.
    EXPECT_TRUE(QFileInfo(expected).dir().exists());
    // An absolute path is used as given, while the bare file name below lands in the program's own
    // directory.
    const QString own = home_.filePath(QStringLiteral("Veldan.ini"));
    EXPECT_EQ(TzqFormStorage(&form, own).iniFileName(), own);
    EXPECT_EQ(FormStorageIniPath(QStringLiteral("Diger.ini")),
              home_.filePath(QStringLiteral("JEVLTD/%1/Diger.ini").arg(base)));
}

TEST_F(TzqFormStorageTest, PlacementGridLayoutAndPropertiesComeBack)
{
    const QString ini = home_.filePath(QStringLiteral("Veldan.ini"));
    // The semicolon, equals sign and spaces would cut the value short if they were taken for INI
    // syntax.
    const QString folder = QStringLiteral("/srv/Yedek Klasörü; İkinci=2");
    QStandardItemModel model(2, 3);
    {
        // The first form is destroyed at the end of this block, so what the second one shows can
        // come only from the file.
        QWidget form;
        form.setObjectName(QStringLiteral("FrmDosyaListesi"));
        QTableView grid(&form);
        grid.setModel(&model);
        QLineEdit edit(&form);
        TzqFormStorage storage(&form, ini);
        storage.addHeader(QStringLiteral("GRDosya"), grid.horizontalHeader());
        storage.addProperty(QStringLiteral("EDYedekFile.Text"), &edit, "text");
        form.show();
        // Size, columns and text change after show(), so the state saved has to be the one at
        // closing time.
        form.setGeometry(40, 50, 610, 420);
        grid.horizontalHeader()->resizeSection(1, 222);
        grid.horizontalHeader()->hideSection(2);
        edit.setText(folder);
        form.close();
    }
    EXPECT_EQ(IniReadValue(OpenIniFile(ini, false), QStringLiteral("frmdosyalistesi"),
                           QStringLiteral("width"), {}, IniInteger),
              610);

    QWidget form;
    // The object name is also the section name in the file, so it must equal the first form's.
    form.setObjectName(QStringLiteral("FrmDosyaListesi"));
    QTableView grid(&form);
    grid.setModel(&model);
    QLineEdit edit(&form);
    TzqFormStorage storage(&form, ini);
    storage.addHeader(QStringLiteral("GRDosya"), grid.horizontalHeader());
    storage.addProperty(QStringLiteral("EDYedekFile.Text"), &edit, "text");
    form.show();
    EXPECT_EQ(edit.text(), folder);
    EXPECT_EQ(form.width(), 610);
    EXPECT_EQ(form.height(), 420);
    EXPECT_EQ(grid.horizontalHeader()->sectionSize(1), 222);
    EXPECT_TRUE(grid.horizontalHeader()->isSectionHidden(2));
}

} // namespace
