#pragma once

#include <QList>

// The union aids ticked in the aid list (TISTANIM.SEC = 1) given to the
// persons: each person's link to each aid is created when missing and
// marked chosen (TISSEC = 1). All links are written together or none.
// Returns the number of links written.
int GiveP01UnionAids(const QList<int> &personIds);
