/*
 * Finds the characters of a text for which Qt's text layout has no glyph. CharactersNotDrawn walks
 * the text by code point, skips those that draw nothing or were already tried, and has Drawn lay
 * out each remaining one alone.
 */
#include "platform/FontCoverage.h"

#include <QGlyphRun>
#include <QSet>
#include <QTextLayout>

namespace platform {
namespace {

// Characters that draw nothing, so have no glyph to look for.
bool DrawsNothing(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Mark_NonSpacing:
        return true;
    default:
        return false;
    }
}

// Whether Qt's layout, with the font's fallbacks, finds a glyph for `c`.
bool Drawn(char32_t c, const QFont& font)
{
    QTextLayout layout(QString::fromUcs4(&c, 1), font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setLineWidth(1e6);
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    // No glyph run at all counts as not drawn, as does a glyph index 0 in any run.
    if (runs.isEmpty())
        return false;
    for (const QGlyphRun& run : runs)
        for (const quint32 glyph : run.glyphIndexes())
            if (glyph == 0)
                return false;
    return true;
}

} // namespace

QString CharactersNotDrawn(const QString& text, const QFont& font)
{
    QString missing;
    QSet<char32_t> seen;
    for (const uint code : text.toUcs4()) {
        const char32_t c = code;
        if (DrawsNothing(c) || seen.contains(c))
            continue;
        // Noted before the test, so a repeated character costs one layout and is reported at most
        // once.
        seen.insert(c);
        if (!Drawn(c, font))
            missing += QString::fromUcs4(&c, 1);
    }
    return missing;
}

} // namespace platform
