#pragma once

#include <QObject>
#include <QPoint>
#include <functional>

class QWidget;

// Lets a window be moved by pressing on its caption widgets (caption panel,
// header, icons), and optionally reacts to a double click on them.
class CaptionDragger : public QObject
{
    Q_OBJECT
public:
    explicit CaptionDragger(QWidget *window);

    void addHandle(QWidget *handle);
    void setDoubleClickAction(std::function<void()> action) { onDoubleClick_ = std::move(action); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *window_;
    std::function<void()> onDoubleClick_;
    bool dragging_ = false;
    QPoint grabOffset_;
};
