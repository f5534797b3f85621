/*
 * Defines the shared pointer to the comparison kind window, initially null.
 */
#include "parameters/Selcomparekind.h"

TSelCompKindForm* SelCompKindForm = nullptr;
