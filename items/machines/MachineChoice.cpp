/*
 * Defines the one program-wide machine choice, which starts out empty.
 */
#include "MachineChoice.h"

TAmortisman gAmortisman;
