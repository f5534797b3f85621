#pragma once
// Test programs that run as on a machine that writes decimals with a comma (German). The
// language comes from the environment, which the application object reads when the test main
// makes it, so a test file asks for it in a namespace-scope initialiser, which runs before main:
//
//     const bool kCommaMachine = support::RunAsCommaMachine();
//     TEST(...) { SKIP_UNLESS_COMMA_MACHINE(kCommaMachine); ... }
//
// Without the locale on the system (scripts/setup generates it) the tests skip and say why.
// A test that expects the texts of a machine that writes a point says so with UsePointSettings.
#include "platform/FormatSettings.h"

#include <QByteArray>
#include <QLocale>
#include <QtGlobal>

#include <clocale>
#include <locale.h>

namespace support {

inline constexpr char kCommaLocale[] = "de_DE.UTF-8";

// Sets LC_ALL to the German locale when the system has it; whether it did.
inline bool RunAsCommaMachine()
{
    const locale_t german = newlocale(LC_ALL_MASK, kCommaLocale, locale_t(0));
    if (german == locale_t(0))
        return false;
    freelocale(german);
    qputenv("LC_ALL", kCommaLocale);
    return true;
}

// Whether the process really runs as a comma machine now that the application object exists:
// the C library took the German locale from the environment (LC_CTYPE stays as it was set) and
// the user's language writes a comma.
inline bool RunsAsCommaMachine()
{
    const char* ctype = std::setlocale(LC_CTYPE, nullptr);
    return ctype != nullptr && QByteArray(ctype) == kCommaLocale
        && QLocale::system().decimalPoint() == QStringLiteral(",");
}

// For a test whose texts are those of the class library's own settings (a decimal point, the
// date as "m/d/yyyy"): the program's formatting uses them whatever the language of the machine
// the test runs on. Named in a namespace-scope initialiser, like RunAsCommaMachine.
inline bool UsePointSettings()
{
    platform::SetDefaultFormatSettings(platform::FormatSettings());
    return true;
}

} // namespace support

#define SKIP_UNLESS_COMMA_MACHINE(asked)                                                           \
    do {                                                                                           \
        if (!(asked))                                                                              \
            GTEST_SKIP() << "the locale " << support::kCommaLocale                                 \
                         << " is not installed (scripts/setup generates it)";                      \
        ASSERT_TRUE(support::RunsAsCommaMachine()) << "LC_ALL was set too late";                   \
    } while (false)
