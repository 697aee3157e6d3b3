/*
 * Moves a window while the user drags widgets registered with addHandle(), whose events reach
 * eventFilter() before the widgets see them. A left press first offers the move to the window
 * system; only when that does not take it does dragging_ carry the move through the mouse events
 * that follow.
 */
#include "CaptionDragger.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

CaptionDragger::CaptionDragger(QWidget *window) : QObject(window), window_(window) {}

void CaptionDragger::addHandle(QWidget *handle)
{
    handle->installEventFilter(this);
}

bool CaptionDragger::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton || window_->isMaximized())
            break;
        // The window manager moves the window where it can; elsewhere
        // (some X11 setups, offscreen) the window follows the mouse itself.
        QWindow *handle = window_->windowHandle();
        if (handle && handle->startSystemMove())
            return true;
        dragging_ = true;
        // move() places the corner of the frame, so the offset is measured from the frame: pressed
        // at (500, 300) with the frame at (400, 280) it is (100, 20), and a mouse at (510, 300)
        // then puts the window at (410, 280).
        grabOffset_ = mouse->globalPosition().toPoint() - window_->frameGeometry().topLeft();
        return true;
    }
    case QEvent::MouseMove:
        if (dragging_) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            window_->move(mouse->globalPosition().toPoint() - grabOffset_);
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        dragging_ = false;
        break;
    case QEvent::MouseButtonDblClick:
        dragging_ = false;
        if (onDoubleClick_) {
            onDoubleClick_();
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
