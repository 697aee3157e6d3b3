#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>

// Plays the user at modal windows: each step waits until the modal window
// with its object name is on top, then acts on it (and usually closes it).
// A step may open a further modal window; the timer keeps ticking inside it,
// so the next step can play that one. Steps left over after the test mean a
// window never came.
class ModalDriver
{
public:
    using Step = std::function<void(QWidget &)>;

    ModalDriver()
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
        timer_.start(10);
    }

    ModalDriver &then(const QString &windowName, Step step)
    {
        steps_.append({windowName, std::move(step)});
        return *this;
    }
    // A step before all those queued so far: the window the others open from.
    ModalDriver &first(const QString &windowName, Step step)
    {
        steps_.prepend({windowName, std::move(step)});
        return *this;
    }
    bool done() const { return steps_.isEmpty(); }
    QString pending() const { return steps_.isEmpty() ? QString() : steps_.first().first; }

private:
    // The step runs from the event queue, not inside the timer's own call:
    // Qt never fires a timer again while its handler runs, so a step that
    // opens a further modal window would otherwise wait for itself.
    void tick()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (starting_ || !modal || steps_.isEmpty() || modal->objectName() != steps_.first().first)
            return;
        starting_ = true;
        QMetaObject::invokeMethod(
            &timer_,
            [this, step = steps_.takeFirst().second, window = QPointer<QWidget>(modal)] {
                starting_ = false;
                if (window)
                    step(*window);
            },
            Qt::QueuedConnection);
    }

    QTimer timer_;
    bool starting_ = false;
    QList<QPair<QString, Step>> steps_;
};

// Types the text key by key; QTest::keyClicks knows only ASCII letters.
inline void TypeText(QWidget *widget, const QString &text)
{
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// Types into a grid cell as a user does: F2 opens the cell's own editor, the
// keys replace its text and Enter leaves it.
inline void TypeIntoCell(QAbstractItemView *grid, const QModelIndex &cell, const QString &text)
{
    grid->setCurrentIndex(cell);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_F2);
    auto *editor = qobject_cast<QLineEdit *>(grid->indexWidget(cell));
    if (!editor)
        editor = grid->viewport()->findChild<QLineEdit *>();
    if (!editor)
        return;
    editor->selectAll();
    TypeText(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The grid takes the cell's value from its event queue, and a screen may
    // queue what follows from it.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}
