#pragma once

#include "TZQModalForm.h"

#include <QList>
#include <functional>
#include <optional>

class BandedGrid;
class QAction;
class QPushButton;
class QStandardItemModel;

// The electricity funds with their rates on every rate date. Mode 0 is the
// plain list; mode 1 picks a subscriber group for the electricity sheet.
class TfrmElektrikFonlari : public TZQModalForm
{
    Q_OBJECT
public:
    TfrmElektrikFonlari(int mode, const QList<int> &excludedIds, QWidget *parent = ModalParent());

    BandedGrid *grElektrikTW;
    QAction *AcPuantajaEkle, *AcKapat;
    QPushButton *BtnPuantajaEkle, *BtnKapat;

    // The fund of the current row; 0 without one.
    int currentFundId() const;
    // The fund chosen with "Puantaja Ekle"; none after "Kapat".
    std::optional<int> chosenFund() const { return chosen_; }

private:
    void AcPuantajaEkleExecute();
    void loadFunds(int mode, const QList<int> &excludedIds);

    int mode_;
    QStandardItemModel *model_;
    std::optional<int> chosen_;
};

// Opens the picker modally: the chosen fund in mode 1, nothing otherwise.
std::optional<int> ShowElektrikFonlari(int mode, const QList<int> &excludedIds = {});

// The modal show of the picker; tests put their user here.
void SetElektrikFonlariModalShow(std::function<void(TfrmElektrikFonlari &)> show);
