#pragma once

#include "TfrmOTVTutarlari.h"

// "Özel İletişim Vergisi Oranları - ÖİV": the communication-tax rate of each
// service type on every date a rate was set, as a percentage. The rates come
// with the program's own upgrades: there is nothing to update.
class TfrmOIVTutarlari : public TfrmOTVTutarlari
{
    Q_OBJECT
public:
    TfrmOIVTutarlari();
};

void ShowOIVTutarlari();
