#pragma once

#include "TfrmPuantajCetveliP14.h"

// The passage fees of a service item (toll roads, bridges, ferries): one
// dated receipt per row, its document number, a description and the
// quantity. The document and description columns can be hidden, on the
// screen and in the print alike.
class TfrmPuantajCetveliP18 : public TfrmPuantajCetveliP14
{
    Q_OBJECT
public:
    explicit TfrmPuantajCetveliP18(QWidget *parent = nullptr);

    // "Açıklama && Belge No Görünsün", down at start.
    QAction *AcAciklamaGorunsun;

    bool loadStep() override;
    bool recomputesRowsOnOpen() const override { return false; }
    void AcYazdirExecute() override;
    void AcAciklamaGorunsunExecute();

protected:
    QVariantMap rowValues() const override { return {}; }
};

// Opens the passage fees of a kind-20 item (0 interactive, 1 print, 2 silent).
void ShowPuantajCetveliP18(int dosyaPozId, int mode);
