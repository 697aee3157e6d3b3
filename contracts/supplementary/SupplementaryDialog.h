#pragma once

#include "TFormDxSkinModal1.h"

#include <functional>

class QAction;
class QPushButton;
class SqlDataSet;
class TFrmEkUygulamalar;

// A dialog of the screen that edits the current row of one of the screen's
// queries directly: "Ekle" or "Düzelt", "Kaydet" and "Vazgeç", and the
// question whether to save when it is closed with the row still in editing.
class SupplementaryDialog : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    SupplementaryDialog(TFrmEkUygulamalar *screen, SqlDataSet *record, bool add,
                        const QString &title);

    // Shows it modally; the row it leaves behind is posted or cancelled.
    int run();
    // "Kaydet": checks and posts; true when the dialog closed.
    bool AcKaydetExecute();
    void AcVazgecExecute();

    QAction *AcKaydet, *AcVazgec;
    QPushButton *BtnKaydet, *BtnVazgec;

protected:
    // Checks and posts; false keeps the dialog open (the user was told).
    virtual bool save() = 0;
    // Drops the edits of the row (and of anything edited with it).
    virtual void cancelEdits();
    void reject() override;
    // Runs the posts of a save. A repeated unique key shows duplicateText,
    // any other failure its own text; the focus then goes to the box and
    // false keeps the dialog open.
    static bool postTelling(const std::function<void()> &posts, const QString &duplicateText,
                            QWidget *focus);
    // Lays out the dialog's own fields above the buttons.
    void setFields(QLayout *fields);

    TFrmEkUygulamalar *screen_;
    SqlDataSet *record_;
    bool add_;
};
