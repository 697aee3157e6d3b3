#pragma once

#include "TFormDxSkinModal1.h"

class QTableView;
class SqlDataSet;

// "Tevkifat Oranları": the VAT withholding rate of every good and service
// on the three dates the rates changed. Read-only.
class TfrmTevkifatOranlari : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    TfrmTevkifatOranlari();

    SqlDataSet *QTevkifat;
    QTableView *GridTevkifat;
};

void ShowTevkifatOranlari();
