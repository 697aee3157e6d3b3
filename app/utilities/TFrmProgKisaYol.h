#pragma once

#include "TFormDxSkinModal1.h"

class QCheckBox;

// " Programın Kısayollarını Oluştur": launchers of the running program on the
// desktop, in the applications menu and in the session's autostart.
class TFrmProgKisaYol : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    explicit TFrmProgKisaYol(const QString &programPath);

    QCheckBox *EDM;
    QCheckBox *EDPA;
    QCheckBox *EDP;
    QCheckBox *EDS;
    QCheckBox *EDB;
    QAction *acOlustur;

private:
    QString programPath_;
};

// The shortcut screen for the running program, modal.
void ShowProgKisaYol();
