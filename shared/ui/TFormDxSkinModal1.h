#pragma once

#include <QDialog>

#include <functional>

class QAction;
class QFrame;
class QLabel;

// The skinned base form of the screens: a caption panel in the user's skin
// that follows the window's active state, moves the window and, on a double
// click of its label, maximises or restores it.
class TFormDxSkinModal1 : public QDialog
{
    Q_OBJECT
public:
    enum class ParentRule
    {
        ActiveWindow, // sits on the window the user is working in
        Given,        // the parent passed in, or none
    };

    explicit TFormDxSkinModal1(ParentRule rule = ParentRule::ActiveWindow,
                               QWidget *parent = nullptr);

    QFrame *PnlCapt;
    QLabel *ImgCapt;
    QLabel *LblCapt;
    QAction *acClose;

    // Where a screen puts its own widgets.
    QWidget *clientArea() const { return clientArea_; }

    // Colours the caption for the user's skin in the window's present state.
    void restyleCaption();

    // The dirty / save / cancel contract: asked whenever the form is about to
    // close without its own save ("Kapat", Esc, the window's close box);
    // false keeps it open. See AskBeforeDiscardingRows for rows edited in place.
    void setLeaveCheck(std::function<bool()> check) { leaveCheck_ = std::move(check); }
    void reject() override;

protected:
    void changeEvent(QEvent *event) override;

private:
    QWidget *clientArea_;
    std::function<bool()> leaveCheck_;
};
