/*
 * Turns the drawing model's fonts into Qt fonts and platform fonts into the drawing model's,
 * remembering the last QFont built so that a run of cells in one font skips the name mapping and
 * the setters.
 */
#include "components/grid/core/GridColor.h"

#include <cmath>

QFont GridQFont(const TGridFont& font)
{
    // Painting asks for the same few fonts cell after cell; the last one is kept (GUI thread).
    static TGridFont lastKey;
    static QFont last;
    static bool valid = false;
    if (valid && font == lastKey)
        return last;
    QFont f(platform::MapFontName(font.Name));
    const int points = font.Size > 0 ? font.Size : 8;
    // Points become pixels, at least 1: at 96 pixels per inch, 9 points give 12.
    f.setPixelSize(std::max(1, int(std::lround(points * platform::PixelsPerInch / 72.0))));
    f.setBold(font.Style & platform::fsBold);
    f.setItalic(font.Style & platform::fsItalic);
    f.setUnderline(font.Style & platform::fsUnderline);
    f.setStrikeOut(font.Style & platform::fsStrikeOut);
    lastKey = font;
    last = f;
    valid = true;
    return f;
}

TGridFont GridFontOf(const platform::Font& font)
{
    TGridFont f;
    f.Name = font.Name();
    f.Size = font.Size();
    f.Color = font.Color();
    f.Style = font.Style();
    return f;
}
