// Feeds arbitrary text to the reader of default.prj's "[Trend Form]" sections: it must read or
// refuse it without a fault, a refused or missing section must hand back nothing, and a read one
// must hold one entry for every header in the text.
#include "diagnostics/ScopeSection.h"

#include <QString>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList lines = text.split(QLatin1Char('\n'));
    std::vector<TTrendSection> sections;
    const TTrendSectionRead read = ReadTrendSections(lines, &sections);
    const qsizetype headers = lines.count(QStringLiteral("[Trend Form]"));
    if (read != TTrendSectionRead::Read && !sections.empty())
        std::abort();
    if (read == TTrendSectionRead::Missing && headers != 0)
        std::abort();
    if (read == TTrendSectionRead::Read && qsizetype(sections.size()) != headers)
        std::abort();
    return 0;
}
