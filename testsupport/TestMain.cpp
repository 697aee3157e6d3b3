#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gmock/gmock.h>

#include <cstdio>

// One QApplication per test binary, offscreen unless the caller chose a
// platform: widget tests must run on a machine without a display. The
// binary's home and its data, settings and cache folders are a temporary
// folder of its own, so that nothing a test writes (backups, the per-user
// work folder, report documents, settings) lands in the user's folders.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/veldan-test-home-XXXXXX"));
    if (!home.isValid()) {
        std::fprintf(stderr, "no temporary home folder: %s\n", qPrintable(home.errorString()));
        return 1;
    }
    qputenv("HOME", QFile::encodeName(home.path()));
    for (const char *variable : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
        const QString folder = home.filePath(QString::fromLatin1(variable).toLower());
        QDir().mkpath(folder);
        qputenv(variable, QFile::encodeName(folder));
    }
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Tarvelo"));
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
