#pragma once

#include "P01Substitute.h"
#include "TFormDxSkinModal1.h"

#include <functional>
#include <optional>

class DateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

// "Joker Personel": the substitute of one principal row of the staff sheet,
// added, its dates and remark changed, or removed.
class TfrmJokerPersonel : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    using MayClose = std::function<bool(int dosyaId, const QString &dosyaNo)>;
    TfrmJokerPersonel(P01SubstituteSheet sheet, int asilId, MayClose mayClose,
                      QWidget *parent = nullptr);

    int lAsilId = 0, lJokerId = 0;
    QLabel *lblAsilTCKimlik, *lblAsilAdiSoyadi;
    QLineEdit *txtTCKimlik, *txtAdiSoyadi;
    QToolButton *btnTCKimlik, *btnAdiSoyadi; // the personnel register's pick
    DateEdit *txtBaslamaTarihi, *txtBitisTarihi;
    QPlainTextEdit *txtAciklama;
    QAction *acKaydet, *acSil, *acVazgec;

    // Whether the sheet's rows changed, and what the save left open.
    bool written() const { return written_; }
    QString substituteTc() const;
    const std::optional<P01UnclosedEmployment> &unclosed() const { return unclosed_; }

private:
    void acKaydetExecute();
    void acSilExecute();
    QWidget *withEllipsis(QLineEdit *edit, QToolButton *&button, const QString &name);

    P01SubstituteSheet sheet_;
    MayClose mayClose_;
    bool written_ = false;
    std::optional<P01UnclosedEmployment> unclosed_;
};
