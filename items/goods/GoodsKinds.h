#pragma once

#include "StandardKindForms.h"

// The goods and electricity kinds (11, 15, 23, 25, 26) in the form of the
// standard kinds' table, for the program's openers and the gallery.
const QList<StandardKind> &GoodsKinds();
