#include "MaintenanceStart.h"
#include "TFrmSqlToolsMain.h"

#include <QApplication>
#include <QStandardPaths>

// The main program hands over with four arguments (a caller check, its
// caption, its path and the database name); none is needed here.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Tarvelo Veritabanı Bakımı"));
    if (!MaintenanceStart::ConnectMain(
            MaintenanceStart::SettingsFilePath(QCoreApplication::applicationDirPath())))
        return 1;
    // Where the upgrade keeps the backups it takes before it changes anything.
    TFrmSqlToolsMain window(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                            QStringLiteral("/JEVLTD/VELDAN"));
    window.show();
    window.FormShow();
    return QApplication::exec();
}
