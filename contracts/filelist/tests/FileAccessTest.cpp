/*
 * Checks who may enter a contract file and how rights on it are granted and revoked, against the
 * test database that FileListFixture prepares. The tests create users and files, choose the
 * session's user with LogInAs, and then compare the access result, the messages, the rows of
 * DOSYA_YETKI or the audit. LogInAs has to come before a question about access, because FileAccess
 * and FileAccessAllowed are given the file but not the user.
 */
#include "FileAccessRights.h"
#include "FileListFixture.h"
#include "ScriptedDialogs.h"

namespace {

class FileAccessTest : public FileListFixture
{
};

// Tells three cases apart for standard users: the owner, a user without a row, and a user whose
// row is switched off. The last two are both refused, but with different codes and messages.
TEST_F(FileAccessTest, StandardUserNeedsARightInForce)
{
    const int owner = AddUser(QStringLiteral("sahip"), 3);
    const int other = AddUser(QStringLiteral("diger"), 3);
    const int file = AddFile(owner, QStringLiteral("D-1"));
    const int suspended = AddFile(owner, QStringLiteral("D-2"));
    // AKTIF 0 makes this a suspended right, which must not be mistaken for a missing one.
    sql(QStringLiteral("INSERT INTO DOSYA_YETKI (DOSYA_ID, USER_ID, AKTIF, SILINMEZ) "
                       "VALUES (:d, :u, 0, 0)"),
        {{QStringLiteral(":d"), suspended}, {QStringLiteral(":u"), other}});

    ScriptedDialogs dialogs;
    LogInAs(owner, 3);
    // AddFile writes to DOSYA alone, so the owner's right does not come from the test's own
    // inserts.
    EXPECT_EQ(FileAccess(file), FileAccessGranted);
    EXPECT_TRUE(FileAccessAllowed(file, QStringLiteral("D-1")));

    LogInAs(other, 3);
    EXPECT_EQ(FileAccess(file), FileAccessNone);
    EXPECT_FALSE(FileAccessAllowed(file, QStringLiteral("D-1")));
    EXPECT_EQ(FileAccess(suspended), FileAccessSuspended);
    EXPECT_FALSE(FileAccessAllowed(suspended, QStringLiteral("D-2")));
    // The false argument refuses without a message, which is why three refusals leave two texts.
    EXPECT_FALSE(FileAccessAllowed(suspended, QStringLiteral("D-2"), false));
    EXPECT_EQ(dialogs.texts(),
              (QStringList{QStringLiteral("\"D-1\" Nolu Dosyaya Girme Yetkiniz Bulunmamaktadır."
                                          "\rBirim Yetkilisine Başvurunuz..."),
                           QStringLiteral("\"D-2\" Nolu Dosyaya Girme Yetkiniz Durdurulmuştur."
                                          "\rBirim Yetkilisine Başvurunuz...")}));
    EXPECT_EQ(RightRows(file, other), 0) << "a refused user collects no right";
}

TEST_F(FileAccessTest, AdministratorAndManagerCollectOneRowOnEntry)
{
    const int owner = AddUser(QStringLiteral("sahip"), 3);
    const int admin = AddUser(QStringLiteral("yonetici"), 1);
    // The flag of -1 is chosen to differ from the usual 1, so that a row filled with a constant
    // would be noticed below.
    const int manager = AddUser(QStringLiteral("mudur"), 2, 1, -1);
    const int file = AddFile(owner, QStringLiteral("D-1"));

    for (const auto &[user, type] : {std::pair{admin, 1}, std::pair{manager, 2}}) {
        LogInAs(user, type);
        // The first entry adds the user's row and the second must find it, so the count stays at
        // 1.
        EXPECT_TRUE(FileAccessAllowed(file, QStringLiteral("D-1")));
        EXPECT_TRUE(FileAccessAllowed(file, QStringLiteral("D-1")));
        EXPECT_EQ(RightRows(file, user), 1);
        EXPECT_EQ(FileAccess(file), FileAccessGranted) << "type " << type;
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT AKTIF FROM DOSYA_YETKI WHERE USER_ID = :u"),
                     {{QStringLiteral(":u"), manager}})
                  .toInt(),
              -1)
        << "the row copies the account's own flag";
}

// Adding the same right twice leaves one row, and the owner's row survives an attempt to remove
// it. The refused calls write no audit: four calls leave two entries, type 1 for the grant and
// type 3 for the removal.
TEST_F(FileAccessTest, RightsAreAddedOnceAndTheOwnersRowStays)
{
    const int owner = AddUser(QStringLiteral("sahip"), 3);
    const int other = AddUser(QStringLiteral("diger"), 3);
    const int file = AddFile(owner, QStringLiteral("D-1"));
    LogInAs(owner, 3);

    EXPECT_EQ(AddFileRight(file, QStringLiteral("D-1"), other, QStringLiteral("FrmDosyaYetki")),
              AddRightResult::Added);
    EXPECT_EQ(AddFileRight(file, QStringLiteral("D-1"), other, QStringLiteral("FrmDosyaYetki")),
              AddRightResult::AlreadyGranted);
    EXPECT_EQ(RightRows(file, other), 1);
    // The user is enough to find the row, as the test has a single file and both users are new.
    const int rightId = scalar(QStringLiteral("SELECT ID FROM DOSYA_YETKI WHERE USER_ID = :u"),
                               {{QStringLiteral(":u"), other}})
                            .toInt();
    const int ownerRow = scalar(QStringLiteral("SELECT ID FROM DOSYA_YETKI WHERE USER_ID = :u"),
                                {{QStringLiteral(":u"), owner}})
                             .toInt();

    EXPECT_FALSE(RemoveFileRight(ownerRow, QStringLiteral("D-1"), QStringLiteral("FrmDosyaYetki")));
    EXPECT_TRUE(RemoveFileRight(rightId, QStringLiteral("D-1"), QStringLiteral("FrmDosyaYetki")));
    EXPECT_EQ(RightRows(file, owner), 1);
    EXPECT_EQ(RightRows(file, other), 0);
    EXPECT_EQ(AuditRows(),
              (QStringList{
                  QStringLiteral("1|%1|D-1|DOSYA_YETKI|Dosya Yetkilendirme İşlemi").arg(rightId),
                  QStringLiteral("3|%1|D-1|DOSYA_YETKI|Dosya Yetkisi İptal İşlemi").arg(rightId)}));
}

} // namespace
