#pragma once
// The "[Trend Form]" section of default.prj as the settings writer leaves it: eight power-button
// states ("True"/"False"), a blank line, eight channel-list indexes, each "Key=value" with the
// values taken by position. Qt Core only, so that the reader can be fuzzed on its own.
// Callers rely on: the whole text is read before anything is returned, every occurrence of the
// header counts, and a broken occurrence makes the whole read Broken (nothing to apply).
#include <QStringList>
#include <array>
#include <vector>

struct TTrendSection {
    std::array<bool, 8> On {};
    std::array<int, 8> Choice {};
};

enum class TTrendSectionRead { Missing, Read, Broken };

// Reads every "[Trend Form]" section of `lines` into *sections, in file order. Missing: no
// header at all (nothing stored); Broken: a header whose 17 lines are not all there or hold a
// value that does not convert (*sections left empty).
TTrendSectionRead ReadTrendSections(const QStringList& lines, std::vector<TTrendSection>* sections);
