#pragma once

#include "UpdateVersion.h"

#include <QSqlDatabase>
#include <QString>

// Where program updates come from and what an update description says.

enum TJEVGuncellemeYontem : quint8
{
    enmJEVGuncellemeYontemWeb = 0,
    enmJEVGuncellemeYontemKlasor = 1,
};

struct TJEVGuncellemeYontemAyar
{
    TJEVGuncellemeYontem GuncellemeYontem = enmJEVGuncellemeYontemWeb;
    QString GuncellemeKlasor;
};

inline const QString kUpdateProductCode = QStringLiteral("veldan");

void ReadGuncellemeYontemAyar(const QSqlDatabase &db, const QString &table,
                              TJEVGuncellemeYontemAyar &out);

// Read by the main window's start-up update timer.
extern bool gWebUpAppAutoUpd;
extern bool gWebUpEndeksAutoUpd;
void ReadWebUpAutoSettings(const QSqlDatabase &db);

// Every file of a web update is fetched below this address: the server of
// the global setting "WEBUPSERVER" + "/webup/" + product code + "/". No
// server is built in: without the setting the address is empty and web
// downloads fail.
QString UpdateBaseAddress();
void SetUpdateBaseAddress(const QSqlDatabase &db);
// Development builds only: "PIMVARTEST.INI" in the program folder names
// another base address (section "PIMVARTEST", key "gPimvarPath").
void ReadUpdateTestAddress(const QString &programFolder);

// The version times 10000 as decimal text in the workstation's format.
QString VersionText(qint64 timesTenThousand);

struct UpdateDescription
{
    qint64 version = 0;
    qint64 minVersion = 0;
    bool versionCheck = false;
    bool minVersionCheck = false;
    QString packageFileName;
};

// Section "WEBUPDATE" of the description; numbers with "." whatever the
// workstation's format, a value that does not read so counts as 0.
UpdateDescription ReadUpdateDescription(const QString &path);
