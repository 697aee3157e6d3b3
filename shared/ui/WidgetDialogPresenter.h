#pragma once

#include "DialogPresenter.h"

// The presenter that shows real dialogs on screen.
DialogPresenter *widgetDialogPresenter();
