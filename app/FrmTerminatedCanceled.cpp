/*
 * Warns that the program has been idle too long and closes itself when a countdown ends. The
 * answer is kept in terminate, which ShowIdleExitWarning sets to true before the form opens; only
 * acCancel clears it here, so running out of time and ending at once give the same result. The
 * caller acts on the returned value, as nothing here ends the program.
 */
#include "FrmTerminatedCanceled.h"

#include "FormHelpers.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QPointer<TFrmTerminatedCanceled> FrmTerminatedCanceled;

QString remainingText(int seconds)
{
    return QString::number(seconds) + QStringLiteral(" sn İçinde Program Kapatılacak.");
}

QPushButton *buttonFor(QAction *action, QWidget *parent)
{
    auto *button = new QPushButton(action->text(), parent);
    // Drops the two-letter prefix of the action's name: acCancel becomes BtnCancel.
    button->setObjectName(QStringLiteral("Btn") + action->objectName().mid(2));
    QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
    return button;
}

} // namespace

TFrmTerminatedCanceled::TFrmTerminatedCanceled(int tickMs)
{
    setObjectName(QStringLiteral("FrmTerminatedCanceled"));
    setWindowTitle(QStringLiteral("Sonlandırma Uyarısı"));
    ImgCapt->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16));
    ImgCapt->show();

    auto *layout = new QVBoxLayout(clientArea());
    LblMesaj = new QLabel(QStringLiteral("Programda Belirlenen En Fazla Bekleme Süresi İçinde "
                                         "Herhangi bir İşlem Yapılmadı."),
                          this);
    LblMesaj->setObjectName(QStringLiteral("LblMesaj"));
    LblMesaj->setWordWrap(true);
    LblSure = new QLabel(this);
    LblSure->setObjectName(QStringLiteral("LblSure"));
    acTerminate = new QAction(QStringLiteral("Şimdi Sonlandır"), this);
    acTerminate->setObjectName(QStringLiteral("acTerminate"));
    acCancel = new QAction(QStringLiteral("Sonlandırmaktan Vazgeç"), this);
    acCancel->setObjectName(QStringLiteral("acCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(buttonFor(acTerminate, this));
    buttons->addWidget(buttonFor(acCancel, this));
    layout->addWidget(LblMesaj);
    layout->addWidget(LblSure);
    layout->addLayout(buttons);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(tickMs);
    connect(Timer1, &QTimer::timeout, this, &TFrmTerminatedCanceled::Timer1Timer);
    // Only closes the form; terminate keeps the true it was given at the start.
    connect(acTerminate, &QAction::triggered, this, &QWidget::close);
    connect(acCancel, &QAction::triggered, this, [this] {
        // Stopped first, so no tick can follow the user's decision to stay.
        Timer1->stop();
        terminate = false;
        close();
    });
}

void TFrmTerminatedCanceled::keyPressEvent(QKeyEvent *event)
{
    // Escape is swallowed here, so the form cannot be dismissed by it without a choice.
    if (event->key() == Qt::Key_Escape)
        return;
    TFormDxSkinModal1::keyPressEvent(event);
}

// Counts one step per tick and closes the form at zero, leaving terminate true.
void TFrmTerminatedCanceled::Timer1Timer()
{
    --countdown;
    if (countdown > 0) {
        LblSure->setText(remainingText(countdown));
        // Draws the new figure at once rather than with the next paint event.
        LblSure->repaint();
        return;
    }
    Timer1->stop();
    close();
}

bool ShowIdleExitWarning(int tickMs)
{
    TFrmTerminatedCanceled *form = OpenFormOnce(FrmTerminatedCanceled, tickMs);
    // Brings a minimised main window back, so the warning is seen; a form without a parent skips
    // this.
    if (QWidget *main = form->parentWidget()) {
        main->showNormal();
        main->raise();
    }
    // Set anew on each call together with the countdown, so an earlier cancel has no effect on
    // this run.
    form->terminate = true;
    form->countdown = TFrmTerminatedCanceled::CountdownStart;
    form->LblSure->setText(remainingText(TFrmTerminatedCanceled::CountdownStart - 1));
    form->Timer1->start();
    form->raise();
    form->activateWindow();
    form->exec();
    // Copied before FreeFormVar, after which the form must not be used.
    const bool result = form->terminate;
    FreeFormVar(FrmTerminatedCanceled);
    return result;
}
