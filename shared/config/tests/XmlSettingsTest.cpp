/*
 * Checks settings kept in an XML file, where a setting is a direct child of the root element,
 * found by its name, and its text is the value. The tests put raw XML on disk, call the functions
 * by path and compare the raw bytes afterwards, which also shows that the rest of the document
 * survives a write. Missing or malformed files are expected to raise AppError.
 */
#include "XmlSettings.h"
#include "AppError.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class XmlSettingsTest : public ::testing::Test
{
protected:
    void write(const QByteArray &content)
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    QByteArray content() const
    {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString path() const { return dir_.filePath(QStringLiteral("Rapor.xml")); }
    QTemporaryDir dir_;
};

TEST_F(XmlSettingsTest, MissingSettingIsAddedLastThenOnlyItsTextChanges)
{
    write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
          "<DATAPACKET><ROWDATA><ROW RAPOR_ADI=\"Hakediş Kapağı\"/></ROWDATA></DATAPACKET>\n");
    // A setting that is absent from a well-formed file reads as empty and does not raise.
    EXPECT_EQ(ReadXmlSetting(path(), QStringLiteral("JEVVersion")), QString());
    WriteXmlSetting(path(), QStringLiteral("3.12"), QStringLiteral("JEVVersion"));
    EXPECT_TRUE(
        content().contains("<ROWDATA><ROW RAPOR_ADI=\"Hakediş "
                           "Kapağı\"/></ROWDATA><JEVVersion>3.12</JEVVersion></DATAPACKET>"));
    EXPECT_EQ(ReadXmlSetting(path(), QStringLiteral("JEVVersion")), QStringLiteral("3.12"));

    WriteXmlSetting(path(), QStringLiteral("3.13"), QStringLiteral("JEVVersion"));
    // The two hits are the opening and closing tags of one element; a second element would make it
    // four.
    EXPECT_EQ(content().count("JEVVersion"), 2);
    EXPECT_EQ(ReadXmlSetting(path(), QStringLiteral("JEVVersion")), QStringLiteral("3.13"));
    EXPECT_TRUE(content().contains("RAPOR_ADI=\"Hakediş Kapağı\""));
}

TEST_F(XmlSettingsTest, OnlyTheRootsOwnChildrenAreSettings)
{
    write("<Kok><Ic><Surum>1</Surum></Ic></Kok>");
    // Surum exists only inside Ic, so it is not found, and the write below adds a new element
    // instead of changing the nested one.
    EXPECT_EQ(ReadXmlSetting(path(), QStringLiteral("Surum")), QString());
    WriteXmlSetting(path(), QStringLiteral("2"), QStringLiteral("Surum"));
    EXPECT_TRUE(content().contains("<Kok><Ic><Surum>1</Surum></Ic><Surum>2</Surum></Kok>"));
    EXPECT_EQ(ReadXmlSetting(path(), QStringLiteral("Surum")), QStringLiteral("2"));
}

TEST_F(XmlSettingsTest, BrokenOrMissingFilesRaise)
{
    // No file has been written yet, which makes this the missing-file case.
    EXPECT_THROW(ReadXmlSetting(path(), QStringLiteral("A")), AppError);
    write("<Kok><A>1</Kok>");
    EXPECT_THROW(ReadXmlSetting(path(), QStringLiteral("A")), AppError);
    EXPECT_THROW(WriteXmlSetting(path(), QStringLiteral("2"), QStringLiteral("A")), AppError);
    // The failed write must leave the broken file byte for byte as it was.
    EXPECT_EQ(content(), QByteArray("<Kok><A>1</Kok>"));
}

} // namespace
