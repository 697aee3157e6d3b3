#pragma once

#include "BirimStore.h"
#include "SignatureRows.h"
#include "TFormDxSkinModal1.h"

#include <QHash>

class LetterheadEditor;
class PendingRowTracker;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QTextEdit;
class SignatureLists;

// The unit record: the unit's data, its letterhead and its default signature
// lists; or, in signature mode, the signature lists of one payment of the
// active file. The unit is saved through SaveUnit; signature rows are posted
// as they change.
class TFrmBirimKaydi : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    // signatures: the scope of the payment's lists in signature mode, empty
    // in unit mode (the record's lists then).
    TFrmBirimKaydi(const UnitRecord &record, const std::optional<SignatureScope> &signatures);

    QTabWidget *PageControl;
    QWidget *TsBirimBilgileri;
    QWidget *TsKaseler;
    QPlainTextEdit *MemoAdres;
    QTextEdit *RichAntet;
    SignatureLists *Kaseler;
    QCheckBox *ChkYeniKayit;
    QAction *acAntetDuzenle;
    QAction *acAntetSil;
    QAction *acKaseleriGetir;
    QAction *acKaydet;
    QAction *acVazgec;

    QLineEdit *edit(const QString &field) const { return edits_.value(field); }
    LetterheadEditor *letterheadEditor() const { return editor_; }
    const QVariant &antet() const { return antet_; }
    // The signature rows added to the unsaved unit under the pending owner.
    const QSet<int> &pendingRows() const;
    bool signatureMode() const { return signatureMode_; }

    // Posts the focused list's pending edit before the form closes; a failed
    // post is reported and keeps the form open.
    void done(int result) override;

private:
    QWidget *buildUnitPage();
    void showRecord(const UnitRecord &record);
    void showAntet();
    UnitRecord gathered() const;
    void focusField(const QString &field);
    void acKaydetExecute();
    void acAntetDuzenleExecute();
    void acKaseleriGetirExecute();

    QHash<QString, QLineEdit *> edits_;
    PendingRowTracker *tracker_;
    LetterheadEditor *editor_;
    int birimId_ = 0;
    QString rowVersion_;
    QVariant antet_;
    bool signatureMode_;
};

// Unit mode works on the open unit list: a new unit, or its current row.
// Signature mode (yeni false) works on the active file's selected payment.
void ShowBirimKaydi(bool yeni, bool kaseModu);
