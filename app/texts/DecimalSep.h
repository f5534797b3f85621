#pragma once
#include <QString>

// The decimal separator of the settings object, read anew on every call ("." while there is no
// settings object). Kept apart from the number routines so that they need no window code.
QString CurrentDecimalSep();
