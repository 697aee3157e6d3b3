#pragma once

#include "StandardKindForms.h"

// The grouped-timesheet kind (21) in the form of the standard kinds' table,
// for the program's openers and the gallery.
const QList<StandardKind> &GroupedKinds();
