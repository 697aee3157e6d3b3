#include "FileDialogs.h"
#include "ScriptedDialogs.h"

#include <gmock/gmock.h>

namespace {

// The default suffix goes only on a file name that has none, whatever the
// folders above it are called; a cancelled choice stays empty.
TEST(FileDialogs, SaveAddsTheDefaultSuffixOnlyToANameWithout)
{
    const struct
    {
        const char *typed;
        const char *suffix;
        const char *expected;
    } cases[] = {
        {"/tmp/rapor", "jev", "/tmp/rapor.jev"},
        {"/tmp/rapor.JEV", "jev", "/tmp/rapor.JEV"},
        {"/tmp/rapor.txt", "jev", "/tmp/rapor.txt"},
        {"/tmp/2024.v1/rapor", "xlsx", "/tmp/2024.v1/rapor.xlsx"},
        {"/tmp/rapor", "", "/tmp/rapor"},
        {"", "jev", ""},
    };
    for (const auto &c : cases) {
        ScriptedDialogs dialogs;
        dialogs.answerFile(QString::fromUtf8(c.typed));
        EXPECT_EQ(ChooseSaveFile(QStringLiteral("Kaydet"), QStringLiteral("(*.*)"),
                                 QString::fromLatin1(c.suffix)),
                  QString::fromUtf8(c.expected))
            << c.typed;
        ASSERT_EQ(dialogs.fileChoices().size(), 1);
        EXPECT_EQ(dialogs.fileChoices()[0].kind, FileChoiceKind::Save);
        EXPECT_EQ(dialogs.fileChoices()[0].defaultSuffix, QString::fromLatin1(c.suffix));
    }
}

// A double made inside another answers while it lives and hands the choices
// back to the outer one; an unscripted choice is cancelled.
TEST(FileDialogs, NestedScriptsHandBackAndUnscriptedChoicesAreCancelled)
{
    ScriptedDialogs outer;
    outer.answerFile(QStringLiteral("/tmp/dis.xls"));
    {
        ScriptedDialogs inner;
        inner.answerFile(QStringLiteral("/tmp/ic"));
        EXPECT_EQ(ChooseFolder(QStringLiteral("Klasör"), QStringLiteral("/tmp")),
                  QStringLiteral("/tmp/ic"));
        EXPECT_EQ(ChooseOpenFile(QStringLiteral("Aç"), QStringLiteral("(*.*)")), QString());
        EXPECT_EQ(inner.fileChoices().size(), 2);
    }
    EXPECT_EQ(ChooseSpreadsheetToImport(QStringLiteral("Al")), QStringLiteral("/tmp/dis.xls"));
    ASSERT_EQ(outer.fileChoices().size(), 1);
    EXPECT_EQ(outer.fileChoices()[0].kind, FileChoiceKind::Open);
    EXPECT_EQ(outer.fileChoices()[0].filter, QStringLiteral("Excel Dosyaları (*.xls *.xlsx)"));
}

} // namespace
