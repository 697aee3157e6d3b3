#pragma once

#include "DatabaseTest.h"
#include "Decimal.h"
#include "SettingsStore.h"
#include "TdmDBUpgrade.h"
#include "UpgradeSteps.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>

#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const Decimal &value, std::ostream *os)
{
    *os << value.toString().toStdString();
}

inline Decimal dec(const char *text)
{
    return *Decimal::parse(QString::fromLatin1(text));
}

// The version a full upgrade ends at: the last step's.
inline Decimal currentVersion()
{
    return UpgradeSteps::all().last().version;
}

// The scripts the steps from the given version on run, in order.
inline QStringList scriptsFrom(const char *threshold)
{
    QStringList scripts;
    for (const UpgradeStep &step : UpgradeSteps::all())
        if (step.version >= dec(threshold))
            scripts += step.scripts;
    return scripts;
}

// Counts the popups of the upgrade shown while it lives.
class PopupWatch : public QObject
{
public:
    PopupWatch() { QCoreApplication::instance()->installEventFilter(this); }
    ~PopupWatch() override { QCoreApplication::instance()->removeEventFilter(this); }
    int shown = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->objectName() == QLatin1String("FrmProgress"))
            ++shown;
        return false;
    }
};

// A runner on the suite's database whose scripts, program folder and backup
// folder live in a private folder, and which notes every script it runs.
class SchemaUpgradeTest : public DatabaseTest
{
protected:
    QTemporaryDir folder;
    QStringList scriptsRun;

    std::unique_ptr<TdmDBUpgrade> runner(const QMap<QString, QString> &replacedScripts = {})
    {
        auto upgrade = std::make_unique<TdmDBUpgrade>(QSqlDatabase::database());
        upgrade->setProgramFolder(folder.path());
        upgrade->setBackupFolder(folder.filePath(QStringLiteral("yedek")));
        upgrade->setScriptSource([this, replacedScripts](const QString &name) {
            scriptsRun.append(name);
            return replacedScripts.contains(name) ? replacedScripts.value(name)
                                                  : UpgradeSteps::shippedScript(name);
        });
        return upgrade;
    }

    // Statements that cannot be prepared (DDL, CALL); a failure fails the test.
    static void plain(const QString &statement)
    {
        QSqlQuery q(QSqlDatabase::database());
        if (!q.exec(statement))
            ADD_FAILURE() << statement.toStdString() << "\n" << q.lastError().text().toStdString();
    }

    static Decimal version()
    {
        return ReadSettingCurr(TdmDBUpgrade::VersionKey, ScopeAny, 0, 0);
    }

    static void setVersion(const char *text)
    {
        WriteSettingCurr(TdmDBUpgrade::VersionKey, dec(text), ScopeAny, 0, 0);
    }

    static bool exists(const char *relation)
    {
        return !scalar(QStringLiteral("SELECT to_regclass(:PrmName)::text"),
                       {{QStringLiteral(":PrmName"), QString::fromLatin1(relation)}})
                    .isNull();
    }
};
