#pragma once

#include <QWidget>

class DateEdit;
class QLabel;
class QToolButton;
class TFrmFiyatFarkiHizmet;

// "Toplu İş Sözleşmesi", the collective-agreement tab of the service
// price-difference screen: the payroll period whose minimum wage and premium
// rates the gross wages are computed with. A new period recomputes the
// screen in place. The page gives the screen its period box (dtDonem).
class TopluIsPage : public QWidget
{
    Q_OBJECT
public:
    explicit TopluIsPage(TFrmFiyatFarkiHizmet &form);

    QLabel *lbDonem;
    DateEdit *dtDonem;
    QToolButton *btnDonem, *btnDonemHesapla;

private:
    void donemHesapla();

    TFrmFiyatFarkiHizmet &form_;
};

// Joins the page to the screen; set once where the program is wired.
void InstallCollectiveAgreementArticles();
