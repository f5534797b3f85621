// File masks shared by both file lists.
#include "components/files/Riredavevirazu28Mask.h"

#include <algorithm>

std::vector<Wildcard> ParseMask(const QString& mask)
{
    QString rest = mask.trimmed();
    if (rest.isEmpty())
        rest = QStringLiteral("*.*");
    std::vector<Wildcard> out;
    // Blanks beside a ";" belong to the separator, not to the pattern ("*.txt; *.csv").
    for (const QString& part : rest.split(u';'))
        if (!part.trimmed().isEmpty())
            out.emplace_back(part.trimmed());
    return out;
}

bool MatchesAny(const std::vector<Wildcard>& patterns, const QString& name)
{
    return std::any_of(patterns.begin(), patterns.end(),
                       [&](const Wildcard& w) { return w.Matches(name); });
}
