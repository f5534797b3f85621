/*
 * Finds every trend section in a list of text lines and turns it into eight switch states and
 * eight list indexes. ReadTrendSections looks for headers and hands each one to ReadOne, which
 * picks lines by their distance from the header and passes them through ValueOf and then a
 * converter. A failure travels back as an empty optional and ends the whole read.
 */
#include "diagnostics/ScopeSection.h"

#include <optional>

namespace {

const QString kHeader = QStringLiteral("[Trend Form]");

// The text after the first "=", or nothing when the line has none.
std::optional<QString> ValueOf(const QString& line)
{
    const qsizetype at = line.indexOf(QLatin1Char('='));
    if (at < 0)
        return std::nullopt;
    return line.mid(at + 1);
}

// The class library's text-to-boolean rule: "True"/"False" in any case, or a whole number
// (0 is false).
std::optional<bool> ToBool(const QString& text)
{
    const QString t = text.trimmed();
    if (t.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return n != 0;
}

std::optional<int> ParseSectionInt(const QString& text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

// Offsets from the header: 1 to 8 hold the switches, 9 is passed over without a check, 10 to 17
// hold the indexes. Key names are not compared, so a line's place alone gives it its meaning.
std::optional<TTrendSection> ReadOne(const QStringList& lines, qsizetype header)
{
    // With the header at index 3 the last line needed is 20, so the list must hold at least 21
    // lines.
    if (header + 17 >= lines.size())
        return std::nullopt;
    TTrendSection section;
    for (int n = 1; n <= 8; ++n) {
        const auto value = ValueOf(lines[header + n]);
        const auto on = value ? ToBool(*value) : std::nullopt;
        if (!on)
            return std::nullopt;
        section.On[n - 1] = *on;
    }
    for (int n = 1; n <= 8; ++n) {
        const auto value = ValueOf(lines[header + 9 + n]);
        const auto choice = value ? ParseSectionInt(*value) : std::nullopt;
        if (!choice)
            return std::nullopt;
        section.Choice[n - 1] = *choice;
    }
    return section;
}

} // namespace

TTrendSectionRead ReadTrendSections(const QStringList& lines, std::vector<TTrendSection>* sections)
{
    // Collected locally and moved out on success alone; for Missing or Broken the caller's vector
    // is not touched.
    std::vector<TTrendSection> read;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i] != kHeader)
            continue;
        const auto section = ReadOne(lines, i);
        if (!section)
            return TTrendSectionRead::Broken;
        read.push_back(*section);
    }
    if (read.empty())
        return TTrendSectionRead::Missing;
    *sections = std::move(read);
    return TTrendSectionRead::Read;
}
