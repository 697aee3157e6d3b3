#pragma once

#include <QObject>

class QWidget;

// Enter in a record dialog moves to the next control instead of pressing a
// button, as the users type their way through the boxes.
class EnterMovesFocus : public QObject
{
    Q_OBJECT
public:
    explicit EnterMovesFocus(QWidget *dialog);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *dialog_;
};
