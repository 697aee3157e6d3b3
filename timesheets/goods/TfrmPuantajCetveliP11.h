#pragma once

#include "TfrmPuantajCetveliP14.h"

// A receipt's date, document, description and quantity; the quantities
// are summed.
PuantajListColumns PuantajReceiptColumns();

// The dated purchase receipts of an other-goods item: date, document,
// description and quantity; the quantities add up to the item's quantity
// in the payment. A receipt marked as a special case keeps its date rule
// from elsewhere and is shown in the free-entry style.
class TfrmPuantajCetveliP11 : public TfrmPuantajCetveliP14
{
    Q_OBJECT
public:
    explicit TfrmPuantajCetveliP11(QWidget *parent = nullptr);

    bool loadStep() override;
    bool recomputesRowsOnOpen() const override { return false; }

protected:
    TfrmPuantajCetveliP11(int kind, PuantajListColumns columns, QWidget *parent);
    // Nothing on a receipt is computed.
    QVariantMap rowValues() const override { return {}; }
};

// Opens the receipts of a kind-11 item (0 interactive, 1 print, 2 silent).
void ShowPuantajCetveliP11(int dosyaPozId, int mode);
