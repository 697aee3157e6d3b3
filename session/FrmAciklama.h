#pragma once

#include "TFormDxSkinModal1.h"

class QStackedWidget;

// The explanation window: one page per topic, each with a fixed text on how
// a figure of the program is computed.
class TFrmAciklama : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    TFrmAciklama();

    QStackedWidget *PC;
    QLabel *mEmekliKesintiAy;
    QLabel *mEmekliKesintiGun;
    QLabel *mEmekliKesintiSaat;

    // Caption and page of the topic (0 to 20); other numbers leave the window
    // on the page it opened with.
    void showTopic(int topic);
    QString currentPageName() const;
};

void ShowAciklama(int topic);
