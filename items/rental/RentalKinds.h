#pragma once

#include "StandardKindForms.h"

// The vehicle-rental and fuel kinds (8, 10, 12, 13, 22) in the form of the
// standard kinds' table, for the program's openers and the gallery.
const QList<StandardKind> &RentalKinds();
