#pragma once

#include "ItemPool.h"
#include "TFormDxSkinModal1.h"

class QComboBox;
class QTableView;
class SqlDataSet;

// The bulk VAT change: every listed row of one rate gets another. The two
// screens differ only in the rows they list (VatTarget).
class TFrmTopluKdvDuzenle : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    TFrmTopluKdvDuzenle(VatTarget target, const QString &caption);

    SqlDataSet *qDosyaPozUst;
    QTableView *GridKalemler;
    QComboBox *cbKdv1;
    QComboBox *cbKdv2;
    QAction *AcOnayla;
    QAction *AcKapat;

    void AcOnaylaExecute();

private:
    void rateToFindChanged();

    VatTarget target_;
};

// The contract items of the active file ("Sözleşme Kalemleri Toplu Kdv Düzenleme").
class TFrmDosyaKalemlerKdvDuzenle : public TFrmTopluKdvDuzenle
{
    Q_OBJECT
public:
    TFrmDosyaKalemlerKdvDuzenle();
};

// The goods rows of the item pool ("Kalem Havuzu Toplu Kdv Düzenleme").
class TFrmKalemHavuzuKdvDuzenle : public TFrmTopluKdvDuzenle
{
    Q_OBJECT
public:
    TFrmKalemHavuzuKdvDuzenle();
};

void ShowDosyaKalemlerKdvDuzenle();
void ShowKalemHavuzuKdvDuzenle();
