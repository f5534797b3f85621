/*
 * Holds the shared pointer to the window, null until it is assigned.
 */
#include "parameters/Selreadkind.h"

TSelReadKindForm* SelReadKindForm = nullptr;
