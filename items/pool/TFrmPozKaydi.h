#pragma once

#include "TFormDxSkinModal1.h"

#include <memory>

class AmountEdit;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class SqlDataSet;

// " Kalem Tanımı": one pool row, edited in place on the pool list's dataset.
class TFrmPozKaydi : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    TFrmPozKaydi(SqlDataSet &pool, bool addMode);
    ~TFrmPozKaydi() override;

    QComboBox *EDTeminTuru;
    QLineEdit *EDKodu;
    QLineEdit *EDTanimi;
    QLineEdit *EDBirim;
    QComboBox *lcbBirim;
    QComboBox *EDAkaryakit;
    QComboBox *EDPuantajCetvel;
    QPlainTextEdit *MemoAciklama;
    QComboBox *EDEndeks;
    AmountEdit *EDKdv;
    QCheckBox *EDKayitEkle;
    QWidget *PnlBirim;
    QWidget *PnlAkaryakit;
    QWidget *PnlEndeks;
    QWidget *PnlKdv;
    QAction *AcKaydet;
    QAction *AcVazgec;

    void AcKaydetExecute();
    void AcVazgecExecute();

private:
    void teminTuruChanged();
    void kindChanged();
    // The kind's timesheet table: the unit editors and the VAT editor.
    void applyKindTable();
    QString kindTable() const;
    bool refuse(QWidget *editor, const QString &text);

    SqlDataSet &pool_;
    std::unique_ptr<SqlDataSet> kinds_;
};

// Adds a pool row (true) or edits the current one of the list's dataset.
void ShowPozKaydi(bool addMode, SqlDataSet &pool);
