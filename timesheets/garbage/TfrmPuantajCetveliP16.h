#pragma once

#include "TfrmPuantajCetveliP14.h"

// Simple street sweeping: per street its length or quantity, an optional
// coefficient and the sweepings; the area times the sweepings is the row's
// total.
class TfrmPuantajCetveliP16 : public TfrmPuantajCetveliP14
{
    Q_OBJECT
public:
    explicit TfrmPuantajCetveliP16(QWidget *parent = nullptr);

protected:
    QVariantMap rowValues() const override;
};

// Opens the streets of a kind-16 item (0 interactive, 1 print, 2 silent).
void ShowPuantajCetveliP16(int dosyaPozId, int mode);
