#pragma once

#include "FirmaStore.h"
#include "TFormDxSkinModal1.h"

#include <QHash>

class FirmaBesPage;
class FirmaSozlesmePage;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QTableWidget;
class QTabWidget;

// "Firma Kaydı": one firm with its general and commercial data, its contract
// files and their staff, its private-pension plan and its social-security
// exemptions. Saving goes through SaveFirm; the dialog only gathers the
// record.
class TfrmFirmaKaydi : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    explicit TfrmFirmaKaydi(const FirmRecord &record);

    QTabWidget *PageControl;
    QComboBox *cbTuru;
    QComboBox *cbSehir;
    QComboBox *cbIlce;
    FirmaSozlesmePage *PageSozlesme;
    FirmaBesPage *PageBes;
    QCheckBox *ChkYeniKayit;
    QTableWidget *GridMuafiyet;
    QAction *acMuafiyetEkle;
    QAction *acMuafiyetSil;
    QAction *acYazdir;
    QAction *acKaydet;
    QAction *acVazgec;

    QLineEdit *edit(const QString &field) const { return edits_.value(field); }
    int savedFirmaId() const { return savedFirmaId_; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void show(const FirmRecord &record);
    void loadDistricts(int sehirId, int ilceId);
    void writePensionPeriods(int firmaId);
    FirmRecord gathered() const;
    void addExemption();
    void acKaydetExecute();
    void focusCode();

    QHash<QString, QLineEdit *> edits_;
    int firmaId_ = 0;
    QString rowVersion_;
    int savedFirmaId_ = 0;
};

// Opens the firm's record modally; 0 for a new firm.
void ShowFirmaKaydi(int firmaId);
