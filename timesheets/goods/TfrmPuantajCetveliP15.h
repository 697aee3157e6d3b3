#pragma once

#include "TfrmPuantajCetveliP11.h"

class QAction;

// The dated receipts of goods bought for a service (kind 15, PUANTAJ_15)
// and of an electronic-communications service (kind 26, PUANTAJ_24): the
// receipts of kind 11 without the special case, read and printed by date
// on request, their document and description columns shown or hidden for
// the screen and the print alike.
class TfrmPuantajCetveliP15 : public TfrmPuantajCetveliP11
{
    Q_OBJECT
public:
    explicit TfrmPuantajCetveliP15(QWidget *parent = nullptr);

    bool loadStep() override;
    void AcYazdirExecute() override;

    // "Açıklama && Belge No Görünsün": the two columns shown or hidden, and
    // the templates told the same.
    QAction *AcAciklamaGorunsun = nullptr;
    void AcAciklamaGorunsunExecute();

protected:
    TfrmPuantajCetveliP15(int kind, QWidget *parent);

private:
    // The rows read again, ordered by their dates.
    void reopenByDate();
};

class TfrmPuantajCetveliP24 : public TfrmPuantajCetveliP15
{
    Q_OBJECT
public:
    explicit TfrmPuantajCetveliP24(QWidget *parent = nullptr);
};

// Open the receipts of a kind-15 or a kind-26 item (0 interactive, 1 print,
// 2 silent).
void ShowPuantajCetveliP15(int dosyaPozId, int mode);
void ShowPuantajCetveliP24(int dosyaPozId, int mode);
