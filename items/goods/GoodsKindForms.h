#pragma once

#include "GoodsItemForm.h"
#include "StandardKindForms.h"

class ChoiceGroup;

// "P11-Diğer Mal Alımları" (kind 11): goods of a goods file, with stock code,
// VAT in every file and, under price-difference methods 2 and 3, the index
// kind a new item starts with (electricity 270, natural gas 280).
class TFrmDosyaPozKaydiP11 : public GoodsItemForm
{
public:
    TFrmDosyaPozKaydiP11();

protected:
    void prepareKind() override;
    void rowReady() override;
    void beforeItemPost(SqlDataSet &item) override;
};

// "P15-Hizmet İçin Mal Alımı " (kind 15): goods bought for a service, which a
// service file under article 1 or 3 can leave out of the price difference.
class TFrmDosyaPozKaydiP15 : public GoodsItemForm
{
public:
    TFrmDosyaPozKaydiP15();

    ChoiceGroup *gbFF;

protected:
    void newRecord(SqlDataSet &item) override;
    void prepareKind() override;
};

// "P23-Yedek Parça Alımı" (kind 25): spare parts, whose quantities are
// entered per vehicle in their timesheet.
class TFrmDosyaPozKaydiP23 : public GoodsItemForm
{
public:
    TFrmDosyaPozKaydiP23();

protected:
    void rowReady() override;
    void beforeItemPost(SqlDataSet &item) override;
};

// "P24- Elektronik Haberleşme" (kind 26): communication services, always in
// the price difference, with their special communication tax kind and, in
// files with electronic communications and a price difference, their index.
class TFrmDosyaPozKaydiP24 : public GoodsItemForm
{
public:
    TFrmDosyaPozKaydiP24();

    QGroupBox *gbOIV;
    QComboBox *Ed_OIVTip;

protected:
    void newRecord(SqlDataSet &item) override;
    void prepareKind() override;
    void rowReady() override;
    bool kindRules() override;
    void beforeItemPost(SqlDataSet &item) override;
};

void ShowDosyaPozKaydiP11(bool AddMode);
void ShowDosyaPozKaydiP15(bool AddMode);
void ShowDosyaPozKaydiP23(bool AddMode);
// Reloads the active file's values first: the form decides on them.
void ShowDosyaPozKaydiP24(bool AddMode);
