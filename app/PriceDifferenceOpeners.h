#pragma once

class TFrmMain;

// The price-difference screens behind "Fiyat Farkı Hesabı": the service
// screens' and the goods screens' openers (goods screen 2 as a refusal that
// names it), and the item re-configuration's closing of the open payment
// screens.
void WirePriceDifferenceScreens(TFrmMain &main);
