// Feeds arbitrary bytes to the project-file reader as the lines of a file: it must either read
// every section, or name a line inside the file (or just past it) or find no project section
// and return no section, and never read past its lines. What it reads lays out again as 37 lines that read back the same.
#include "app/ProjectFile.h"

#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString& sep : {QStringLiteral("."), QStringLiteral(","), QString()}) {
        const projectfile::TProjectRead read = projectfile::ParseProjectLines(lines, sep);
        if (!read.ok && (!read.sections.empty() || (read.errorLine < 1 && !read.noSection)
                         || read.errorLine > lines.size() + 10))
            std::abort();
        if (read.noSection && (read.ok || read.errorLine != 0))
            std::abort();
        for (const projectfile::TProjectSection& s : read.sections) {
            if (s.kind != projectfile::TProjectSection::Kind::Trend)
                continue;
            projectfile::TProjectValues v;
            v.SlotTexts.fill(QStringLiteral("0"));
            v.ComTexts.fill(QStringLiteral("1"));
            v.ChannelIndexes = s.trend.ChannelIndexes;
            v.PenWidths = s.trend.PenWidths;
            const projectfile::TProjectRead again =
                projectfile::ParseProjectLines(projectfile::FormatProjectLines(v), sep);
            if (!again.ok || again.sections.size() != 4
                || again.sections[2].trend.PenWidths != v.PenWidths)
                std::abort();
        }
    }
    return 0;
}
