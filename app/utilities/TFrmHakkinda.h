#pragma once

#include "AboutInfo.h"

#include <QDialog>

class QLabel;

// "Hakkında": the program's, database's and report set's versions, the
// connection and the support contact. Closes on a click anywhere, on Escape
// and when it loses the focus.
class TFrmHakkinda : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmHakkinda(const AboutInfo &info, QWidget *parent = nullptr);

    QLabel *LBProg;
    QLabel *lblDbVer;
    QLabel *lblRapVer;
    QLabel *lblDBServer;
    QLabel *LblWeb;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;
};

// Shows the about box centred on the main window, without waiting.
void ShowHakkinda();
