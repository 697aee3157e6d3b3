#pragma once

#include <QWidget>

class QCheckBox;
class QPushButton;

// The button sets of the message dialogs, one panel per set, of which one is
// shown. Each button ends the dialog with its modal result.
class DialogButtonPanels : public QWidget
{
    Q_OBJECT
public:
    explicit DialogButtonPanels(QWidget *parent = nullptr);

    static constexpr int kSetCount = 7;

    // Shows the panel of the set and returns the button the default argument
    // focuses.
    QPushButton *showSet(int buttonSet, int defaultButton, int helpContext);
    QWidget *panel(int buttonSet) const { return panels_[buttonSet]; }
    // The "do not ask again" box of the check set.
    QCheckBox *checkBox() const { return checkBox_; }

signals:
    void buttonClicked(int modalResult);
    void helpClicked();

private:
    QWidget *panels_[kSetCount] = {};
    QPushButton *helpButtons_[kSetCount] = {};
    QCheckBox *checkBox_ = nullptr;
};
