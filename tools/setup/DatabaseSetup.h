#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

class TdmDBUpgrade;

// Prepares the suite's database on the setup's administrator connection
// (a superuser, connected to the maintenance database): a new one built by
// the upgrade runner, or an existing one adopted. Either way the program gets
// an application role of its own that owns the database and nothing more,
// with a fresh random password. The password reaches the server only as a
// SCRAM verifier made here, so no statement and no log holds it.
//
// Database and role names are checked for their shape and then quoted; every
// other value is bound.
class DatabaseSetup
{
public:
    static inline const QString ErrorHeading = QStringLiteral("HATA");
    static inline const QString ErrorText =
        QStringLiteral("Veritabanı kurulumunda özel durum ile karşılaşıldı");
    static inline const QString ForeignDatabase =
        QStringLiteral("Seçilen veritabanı bu programa ait değil.");

    struct ServerInstance
    {
        QString name; // the cluster's name; empty when it has none
        int port = 0;
    };

    explicit DatabaseSetup(const QSqlDatabase &admin);

    // For tests that make the schema build fail; called before the build.
    void setUpgradeOptions(std::function<void(TdmDBUpgrade &)> options)
    {
        upgradeOptions_ = std::move(options);
    }

    // A new database at the current schema, owned by a new role, whose
    // administrator SISTEM gets the given password. 0, or -1 after the error
    // box, with nothing left behind.
    int CreateNewDatabase(const QString &administratorPassword);

    // The chosen database, when it is the suite's or empty: its owner, when
    // an application role already, gets a new password; otherwise a new role
    // takes over the database, its public schema and every object in it.
    // 0, or -1 after the error box, with nothing changed.
    int ConfigureExistingDatabase(const QString &database);

    // The connection the settings file carries, after a 0.
    const QString &databaseName() const { return databaseName_; }
    const QString &roleName() const { return roleName_; }
    const QString &rolePassword() const { return rolePassword_; }

    // The databases a user may choose, without the server's own.
    QStringList ListDatabases() const;
    // "Veldan" + the smallest n whose name exists in no letter case.
    static QString NewDatabaseName(const QStringList &existing);
    // "vuveraredar" + the smallest n that is no role's name.
    static QString NewRoleName(const QStringList &existing);
    static bool IsApplicationRole(const QString &role);
    ServerInstance GetServerInstanceName() const;
    // 32 letters and digits from the system's random source.
    static QString RandomPassword();

private:
    QStringList roleNames() const;
    QString quoted(const QString &identifier) const;
    // The server's form of the role's password: a SCRAM verifier.
    QString passwordVerifier(const QString &role, const QString &password) const;
    // Only the role may connect.
    void closeToOthers(const QString &database, const QString &role);
    void buildSchema(const QString &database, const QString &role,
                     const QString &administratorPassword);
    void adopt(const QString &database, const QString &password);
    void dropQuietly(const QString &statement);

    QSqlDatabase admin_;
    std::function<void(TdmDBUpgrade &)> upgradeOptions_;
    QString databaseName_;
    QString roleName_;
    QString rolePassword_;
};
