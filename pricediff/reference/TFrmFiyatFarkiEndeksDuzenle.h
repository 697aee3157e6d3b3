#pragma once

#include "TFormDxSkinModal1.h"

#include <QList>

class AmountEdit;
class SqlDataSet;

// The twelve monthly values of the index table's current row, edited in
// place: "Kaydet" posts the row and closes, "Vazgeç" closes and leaves the
// pending edit to the caller, which cancels it.
class TFrmFiyatFarkiEndeksDuzenle : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    TFrmFiyatFarkiEndeksDuzenle(SqlDataSet &indices, int year);

    QList<AmountEdit *> EdAylar; // "Ocak" .. "Aralık"
    QAction *acKaydet;
    QAction *acVazgec;

private:
    void save();

    SqlDataSet &indices_;
};
