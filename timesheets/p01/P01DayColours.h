#pragma once

#include "P01Codes.h"

#include <QColor>

// The background a day cell takes from the colour of its attendance code;
// invalid where the grid's own colours stay (no code, no colour, or the
// value that stands for the default colour).
QColor P01DayCellColour(const P01CodeTable &codes, const QString &cell);
