#pragma once

#include "KindChoice.h"
#include "TFormDxSkinModal1.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;

// "Puantaj Cetveli Seçimi": the kind of a new item, with its description
// and a sample of its timesheet.
class TFrmDosyaPozKaydi : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    TFrmDosyaPozKaydi();

    QComboBox *EDPUANTAJ_CETVEL_ID;
    QPlainTextEdit *cxDBLabel1;
    QLabel *cxDBImage1;
    QCheckBox *EDKayitEkle;
    QCheckBox *CBPozKayitEkle;
    QAction *AcPozOlustur;
    QAction *AcVazgec;
    QAction *AcPuantajGeri;
    QAction *AcPuantajIleri;

    void load(const KindChoiceFile &file, bool newAfterSave);
    // The chosen kind once the user accepted, else 0.
    int chosenKind() const { return accepted_ ? currentKind().id : 0; }
    KindEntry currentKind() const;
    // The picture shown for the current kind, empty when none.
    const QString &picturePath() const { return picture_; }

    void AcPuantajSecExecute();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void step(int by);

    QList<KindEntry> kinds_;
    QString picture_;
    bool accepted_ = false;
};

// Kind: 0 when the user cancels, else the chosen PUANTAJ_CETVEL_ID.
// NewAfterSave: the state of "Kaydet' den sonra yeni kayıt aç" going in and
// coming out. The pool box goes to the item form through the form state.
void ShowDosyaPozKaydi(int &Kind, bool &NewAfterSave);

// "Puantaj Önizleme": the sample picture large, when the table has one.
void ShowPuantajOnizleme(const QString &tablo);
