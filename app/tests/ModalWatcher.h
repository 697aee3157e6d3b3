#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

// Looks at every turn of the message loop for the modal window of the given
// class and hands it to the callback until the callback returns true; lets
// a test drive a dialog that a function under test shows with exec().
template <class Form> class ModalWatcher
{
public:
    explicit ModalWatcher(std::function<bool(Form *)> onForm) : onForm_(std::move(onForm))
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto *form = qobject_cast<Form *>(QApplication::activeModalWidget()))
                if (onForm_(form))
                    timer_.stop();
        });
        timer_.start(0);
    }

private:
    std::function<bool(Form *)> onForm_;
    QTimer timer_;
};
