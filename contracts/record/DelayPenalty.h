#pragma once

#include "ContractFileRecord.h"

#include <QString>
#include <optional>

// The file's delay penalty follows its contract price: once a percentage is
// stored, a new price recomputes the amount from it. Returns the message when
// the penalty breaks the limit of the tender kind (both values are then 0),
// nullopt otherwise, also when there is nothing to recompute.
std::optional<QString> RecomputeDelayPenalty(ContractFileValues &values);

// The penalty unit as leaving the first page leaves it: "%", "Tutar" or none.
void NormalisePenaltyUnit(ContractFileValues &values);
