#pragma once

#include "TFormDxSkinModal1.h"

#include <QHash>

class QLineEdit;
class TfrmIsyeriBilgileri;

// "İş Yeri Detay Bilgileri": the list's current row in edit or insert state;
// the registration number follows its parts as they are typed.
class TfrmIsyeriDetayBiglileri : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    explicit TfrmIsyeriDetayBiglileri(TfrmIsyeriBilgileri &list);

    QAction *acKaydet;
    QAction *acVazgec;

    QLineEdit *edit(const QString &field) const { return edits_.value(field); }

    void reject() override;

private:
    void rebuildSicilNo();
    void acKaydetExecute();

    TfrmIsyeriBilgileri &list_;
    QHash<QString, QLineEdit *> edits_;
};
