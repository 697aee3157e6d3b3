/*
 * Builds a dialog from a caption panel 32 pixels high and a client area that takes the remaining
 * height. The label copies the window title through a signal, and the colours are applied again
 * whenever the window gains or loses activation. The acClose action calls QWidget::close, which
 * for a visible QDialog ends in reject(), where the leave check can keep the form open.
 */
#include "TFormDxSkinModal1.h"

#include "CaptionDragger.h"
#include "CaptionStyle.h"
#include "SkinGlobals.h"
#include "Skins.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TFormDxSkinModal1::TFormDxSkinModal1(ParentRule rule, QWidget *parent)
    : QDialog(rule == ParentRule::ActiveWindow ? QApplication::activeWindow() : parent)
{
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    PnlCapt = new QFrame(this);
    PnlCapt->setObjectName(QStringLiteral("PnlCapt"));
    PnlCapt->setFixedHeight(32);
    auto *caption = new QHBoxLayout(PnlCapt);
    caption->setContentsMargins(8, 0, 8, 0);
    ImgCapt = new QLabel(PnlCapt);
    ImgCapt->setObjectName(QStringLiteral("ImgCapt"));
    ImgCapt->hide();
    caption->addWidget(ImgCapt);
    LblCapt = new QLabel(PnlCapt);
    LblCapt->setObjectName(QStringLiteral("LblCapt"));
    LblCapt->setTextFormat(Qt::PlainText);
    QFont bold = LblCapt->font();
    bold.setBold(true);
    LblCapt->setFont(bold);
    caption->addWidget(LblCapt, 1);
    layout->addWidget(PnlCapt);

    clientArea_ = new QWidget(this);
    layout->addWidget(clientArea_, 1);

    acClose = new QAction(QStringLiteral("&Kapat"), this);
    acClose->setObjectName(QStringLiteral("acClose"));
    connect(acClose, &QAction::triggered, this, &QWidget::close);
    addAction(acClose);

    auto *dragger = new CaptionDragger(this);
    dragger->addHandle(PnlCapt);
    dragger->addHandle(ImgCapt);
    // The label gets a dragger of its own so that the double-click action is set for it and not
    // for the panel and the icon.
    auto *labelDragger = new CaptionDragger(this);
    labelDragger->addHandle(LblCapt);
    labelDragger->setDoubleClickAction([this] { ToggleMaximized(this); });

    connect(this, &QWidget::windowTitleChanged, LblCapt, &QLabel::setText);
    restyleCaption();
}

void TFormDxSkinModal1::restyleCaption()
{
    ApplyCaptionStyle(PnlCapt, LblCapt, SkinIndex(), !isActiveWindow());
}

void TFormDxSkinModal1::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange)
        restyleCaption();
    QDialog::changeEvent(event);
}

void TFormDxSkinModal1::reject()
{
    // Returning before the base call leaves the dialog visible, and QDialog then ignores the close
    // event. Without a check the form closes freely; accept() does not pass through here.
    if (leaveCheck_ && !leaveCheck_())
        return;
    QDialog::reject();
}
