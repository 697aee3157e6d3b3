#pragma once

#include "DialogPresenter.h"
#include "TZQModalForm.h"

class DialogButtonPanels;
class QFrame;
class QHBoxLayout;
class QLabel;
class QScrollArea;

// What the program's message dialog and the skinned dialog share: a caption
// panel with the icon and the header, the text, the information link and the
// button sets.
class TDlgBoxBase : public TZQModalForm
{
    Q_OBJECT
public:
    QFrame *PnlCapt;
    QLabel *LblUstBaslik;
    QLabel *LblText;
    QLabel *LblInfo;
    DialogButtonPanels *Buttons;

    // The widest the text runs before it wraps, and the tallest the dialog
    // grows; a longer text scrolls.
    static constexpr int kTextWrapWidth = 530;
    static constexpr int kMaxHeight = 700;

protected:
    TDlgBoxBase(QWidget *parent, bool okSetEscapes);

    // Fills the dialog for a request, sizes it to its text and colours its
    // caption for the user's skin.
    void prepare(const DialogRequest &request);
    DialogAnswer runModal();

    // A place left of the buttons for a dialog's own widgets.
    QHBoxLayout *footer() const { return footer_; }
    virtual bool checkedState() const = 0;

    void keyPressEvent(QKeyEvent *event) override;
    // Closing the window is İptal, as the caller's checks expect.
    void reject() override;

private:
    void showIcon(int icon);
    void fitToText();

    bool okSetEscapes_;
    int buttonSet_ = 0;
    int helpContext_ = 0;
    bool infoClicked_ = false;
    QLabel *icons_[4] = {};
    QScrollArea *textArea_;
    QHBoxLayout *footer_;
};
