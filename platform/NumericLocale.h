#pragma once
// Numbers in files and parsers never follow the user's language. The application object sets the
// C library's locale from the environment, and with it LC_NUMERIC: on a machine that writes
// decimals with a comma, printf and strtod would then write and read "12,5", in libxlsxwriter's
// workbook parts as in the number routines here. Every executable calls KeepNumbersInC right
// after it makes its application object, before any library writes or parses a number; the
// program's own texts use the settings object's DecimalSep, which comes from QLocale (the
// environment), not from the C library.
#include <clocale>

namespace platform {

inline void KeepNumbersInC()
{
    std::setlocale(LC_NUMERIC, "C");
}

} // namespace platform
