/*
 * Keeps one progress popup behind FrmProgress and drives it through three free functions.
 * ShowProgress opens or refills it, StepProgress advances the bar, and CloseProgress closes it,
 * after which done() passes the form to ReleaseOnClose. Stepping and closing do nothing while
 * there is no popup.
 */
#include "TFrmProgress.h"

#include "FormHelpers.h"
#include "TdmStyles.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

QPointer<TFrmProgress> FrmProgress;

namespace {
constexpr int kProgressIcon = 59;

} // namespace

TFrmProgress::TFrmProgress()
{
    setObjectName(QStringLiteral("FrmProgress"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setFixedSize(420, 150);
    auto *layout = new QVBoxLayout(clientArea());
    LblHeader = new QLabel(clientArea());
    LblHeader->setObjectName(QStringLiteral("LblHeader"));
    LblHeader->setTextFormat(Qt::PlainText);
    QFont bold = LblHeader->font();
    bold.setBold(true);
    LblHeader->setFont(bold);
    layout->addWidget(LblHeader);
    LblMessage = new QLabel(clientArea());
    LblMessage->setObjectName(QStringLiteral("LblMessage"));
    LblMessage->setTextFormat(Qt::PlainText);
    layout->addWidget(LblMessage);
    ProgressBar = new QProgressBar(clientArea());
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    layout->addWidget(ProgressBar);
}

void TFrmProgress::setStayOnTop(bool onTop)
{
    // Read before the flag changes, because afterwards the window is hidden either way; a popup
    // that was hidden stays hidden.
    const bool wasVisible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    // Changing a window flag hides the window.
    if (wasVisible)
        show();
}

void TFrmProgress::done(int result)
{
    TFormDxSkinModal1::done(result);
    ReleaseOnClose(this, FrmProgress);
}

void ShowProgress(const QString &caption, const QString &header, const QString &message,
                  bool marquee, int maximum)
{
    TFrmProgress *form = OpenFormOnce(FrmProgress);
    InitFormResources(form->ImgCapt, kProgressIcon);
    form->restyleCaption();
    form->setWindowTitle(caption);
    form->LblHeader->setText(LineFeedText(header));
    form->LblMessage->setText(LineFeedText(message));
    // A range of 0 to 0 turns QProgressBar into a busy indicator, and maximum is not used.
    if (marquee)
        form->ProgressBar->setRange(0, 0);
    else
        form->ProgressBar->setRange(0, maximum);
    form->ProgressBar->setValue(0);
    form->show();
    // Paints at once; otherwise the popup would stay blank until the caller's work returned to the
    // event loop.
    form->repaint();
}

void StepProgress(int n)
{
    if (!FrmProgress)
        return;
    // The step is relative: at 30 of 100, n = 5 gives 35. QProgressBar ignores a value outside its
    // range, so from 98 the same step leaves the bar at 98.
    FrmProgress->ProgressBar->setValue(FrmProgress->ProgressBar->value() + n);
    FrmProgress->ProgressBar->repaint();
}

void CloseProgress()
{
    if (FrmProgress)
        FrmProgress->close();
}
