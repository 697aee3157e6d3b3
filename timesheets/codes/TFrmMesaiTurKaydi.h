#pragma once

#include "AttendanceCodes.h"
#include "TFormDxSkinModal1.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;

// One attendance code ("Mesai Tür Tanımı") on a copy of its row: "Kaydet"
// hands the copy to the opener's save, "Vazgeç" drops it. A built-in row's
// locked effects are disabled here and kept by the save as well.
class TFrmMesaiTurKaydi : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    // save: stores the code (AttendanceCodes::save and the list's refresh);
    // AppError with the server's text when the database refuses it.
    using Save = std::function<void(AttendanceCode &)>;
    TFrmMesaiTurKaydi(const AttendanceCode &code, bool addMode,
                      const QList<AttendanceGroup> &groups, Save save);

    QComboBox *CbMesaiGrubu;
    QLineEdit *EdKod;
    QLineEdit *EdAciklama;
    QGroupBox *GbEtki;
    QCheckBox *ChkCalisilanGun;
    QCheckBox *ChkYemek;
    QCheckBox *ChkYol;
    QCheckBox *ChkFFKesinti;
    QComboBox *CbRenk;
    QCheckBox *ChkYeniKayit;
    QAction *AcKaydet;
    QAction *AcVazgec;

    // The code as the editors hold it.
    AttendanceCode editedCode() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showCode(const AttendanceCode &code);
    void applyLocks();
    void acKaydetExecute();
    QWidget *editorOf(AttendanceCodes::Field field) const;

    AttendanceCode code_;
    Save save_;
};
