/*
 * Defines the one object behind the header's extern declaration.
 */
#include "ItemFormState.h"

ItemFormState gKalemFormu;
