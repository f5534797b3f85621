/*
 * Defines the notice's global pointer, which starts out null.
 */
#include "project/Cemessage.h"

TCEmessageForm* CEmessageForm = nullptr;
