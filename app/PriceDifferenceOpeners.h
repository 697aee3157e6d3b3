#pragma once

class TFrmMain;

// The price-difference screens behind "Fiyat Farkı Hesabı": the service
// screens' openers, the goods screens as a refusal that names them, and the
// item re-configuration's closing of the open payment screens.
void WirePriceDifferenceScreens(TFrmMain &main);
