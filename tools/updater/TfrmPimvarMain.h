#pragma once

#include "PimvarInstaller.h"

#include <QWidget>

class QLabel;
class QListWidget;
class QProgressBar;
class QTimer;

// The installer's only window: a progress bar, a status line and the log.
// Timer1 runs the installation once the window shows; Timer2 closes it and
// starts the main program again, after success and after failure alike.
class TfrmPimvarMain : public QWidget
{
    Q_OBJECT
public:
    using Starter = std::function<bool(const QString &program)>;

    TfrmPimvarMain(PimvarInstaller &installer, QString restartProgram, Starter startProgram);

    QLabel *lblStatus;
    QProgressBar *ProgressBar1;
    QListWidget *lbLog;
    QTimer *Timer1;
    QTimer *Timer2;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Timer1Timer();
    void Timer2Timer();
    void restartMainProgram();

    PimvarInstaller &installer_;
    QString restartProgram_;
    Starter startProgram_;
    bool restarted_ = false;
};
