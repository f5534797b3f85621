#include "components/files/ShownName.h"

#include <algorithm>

namespace {

// The stand-in of a control character: the return symbol for a line break, the tab arrow for a
// tab, the Unicode control pictures (U+2400 ...) for the rest.
QChar StandIn(char16_t c)
{
    switch (c) {
    case u'\n': return QChar(0x23CE);
    case u'\t': return QChar(0x21E5);
    case 0x7F: return QChar(0x2421);
    default: return QChar(char16_t(0x2400 + c));
    }
}

bool HasNoPicture(char16_t c)
{
    return c < 0x20 || c == 0x7F;
}

} // namespace

QString ShownName(const QString& name)
{
    // Asked for every cell painted: a name without control characters is handed back shared,
    // never copied.
    const auto first = std::find_if(name.cbegin(), name.cend(),
                                    [](QChar c) { return HasNoPicture(c.unicode()); });
    if (first == name.cend())
        return name;
    QString shown = name;
    for (qsizetype i = first - name.cbegin(); i < shown.size(); ++i)
        if (HasNoPicture(shown[i].unicode()))
            shown[i] = StandIn(shown[i].unicode());
    return shown;
}

QString NameFromShown(const QString& edited, const QString& name)
{
    return edited == ShownName(name) ? name : edited;
}
