#pragma once

#include "TFormDxSkinModal1.h"

class QLabel;
class QTableView;
class SqlDataSet;

// "Yetkilendirme": one user's grants, switched one by one between allowed (1)
// and refused (2). Nobody but an administrator hands out a grant he lacks.
class TFrmYetki : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    TFrmYetki(int userId, const QString &userName);

    QLabel *LblBand;
    SqlDataSet *QYetki;      // the chosen user's grants
    SqlDataSet *QAktifYetki; // the logged-in user's grants
    QTableView *GridYetki;

    // Switches the grant of the current row, as a double click on its status
    // cell or the space key in it does.
    void ToggleCurrentGrant();
    int statusColumn() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

private:
    bool postPending();
};

void ShowYetki(int userId, const QString &userName);
