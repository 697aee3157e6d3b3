#pragma once

#include "MonthlyFeeStore.h"
#include "TFormDxSkinModal1.h"

#include <QModelIndexList>

#include <optional>

class QLabel;
class QTableView;
class SqlDataSet;

// "Yemek ve Yol Ücretleri": the amount of one meal or transport fee in each
// month of a period, one row per year. Opening prepares the years of the
// period; every typed month is stored at once, so closing saves nothing.
class TfrmDonemselYemekYol : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    TfrmDonemselYemekYol(const FeeScreenKey &key, const FeePeriod &period, const Decimal &tutar);

    int DosyaId;
    int DosyaPozId;
    int EkranTip;
    int YardimTip;
    QDate BaslangicTarihi;
    QDate BitisTarihi;
    Decimal Tutar;

    QLabel *lblBaslangicTarihi;
    QLabel *lblBitisTarihi;
    QLabel *lblTemelUcret;
    SqlDataSet *QDonemselYemekYol;
    QTableView *GridDonemselYemekYol;
    QAction *AcBaslangicDegerleri;
    QAction *AcKapat;

    // The years of the period made ready and shown; an archived file's are
    // only shown.
    void prepare();
    // "Başlangıç Değerlerine Döndür": every month of the period back to the
    // default amount, once the user agrees.
    void resetToDefaults();
    // A month typed into the cell: it goes into the cell, or into every
    // month of a selection of several cells that holds an amount. Empty
    // stores 0.
    void enterMonth(const QModelIndex &cell, const std::optional<Decimal> &typed);

    void done(int result) override;

private:
    // A month typed over a selection of several cells, waiting to go into
    // the other cells.
    struct PendingFill
    {
        QModelIndexList cells;
        QModelIndex current;
        Decimal amount;
    };

    FeeScreenKey key() const;
    // One editable month set and posted.
    void storeMonth(const QModelIndex &cell, const Decimal &amount);
    void fillSelection();

    bool archived_ = false;
    std::optional<PendingFill> pendingFill_;
};

// The opener of the contract file's and the staff item's "+" buttons: file
// id, item id, screen kind, aid kind, period and default amount. A period
// without both dates or ending before it starts is refused and nothing is
// written.
void ShowDonemselYemekYol(int dosyaId, int dosyaPozId, int ekranTip, int yardimTip,
                          const QDate &bas, const QDate &bit, const Decimal &tutar);
