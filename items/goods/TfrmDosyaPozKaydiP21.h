#pragma once

#include "StandardItemForm.h"

class ChoiceGroup;

// "P21 - Elektrik Alımları" (kind 23): an electricity item with the network
// kind, the tariff kind and the subscriber group by which the goods price
// difference picks its ceiling price and index.
class TfrmDosyaPozKaydiP21 : public StandardItemForm
{
public:
    TfrmDosyaPozKaydiP21();

    ChoiceGroup *rgSebekeTuru;
    ChoiceGroup *rgTarifeTuru;
    QComboBox *cbFiyatTip;

protected:
    void newRecord(SqlDataSet &item) override;
    void rowReady() override;
    bool kindRulesBeforeVat() override;
    void beforeItemPost(SqlDataSet &item) override;

private:
    void followNetwork(bool chosen);
};

// The subscriber groups "Fiyat Farkına Esas Abone Grubu" in their order; an
// item stores the position of its group from 1 (ELEKTRIK_TAVAN_FIYAT_TIP).
const QStringList &SubscriberGroups();

void ShowDosyaPozKaydiP21(bool AddMode);
