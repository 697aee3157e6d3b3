#pragma once

#include "PriceDifferenceDispatch.h"

class TFrmMain;

// The green book's place in the program: its opener, the steps of the payment
// recompute its close runs and the item re-configuration's payment hooks.
// The price-difference screens are reached through the main window's openers
// by the names ChoosePriceDifferenceScreen gives, so a screen works here as
// soon as its subsystem registers its opener.
void RegisterGreenBook(TFrmMain &main);

// The active file and payment as the price-difference choice reads them.
PriceDifferenceCase ActivePriceDifferenceCase();
