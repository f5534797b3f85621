/*
 * Resolves stored grid colours and font records into Qt values for painting; system colours pass
 * through a fixed table, so they don't follow the desktop theme.
 */
#include "components/grid/GridColor.h"

TColor GridColorToRGB(TColor color)
{
    // Only a top byte of exactly 0x80 selects the table; otherwise that byte is dropped, so
    // 0x02123456 gives 0x123456.
    if ((color & 0xFF000000u) != 0x80000000u)
        return color & 0x00FFFFFFu;
    // The fixed system-colour table (values as 0x00BBGGRR).
    switch (color & 0xFFu) {
    case 0x05: return 0xFFFFFF; // clWindow
    case 0x08: return 0x000000; // clWindowText
    case 0x0D: return 0xD77800; // clHighlight
    case 0x0E: return 0xFFFFFF; // clHighlightText
    case 0x0F: return 0xF0F0F0; // clBtnFace
    case 0x10: return 0xA0A0A0; // clBtnShadow
    case 0x11: return 0x6D6D6D; // clGrayText
    case 0x12: return 0x000000; // clBtnText
    case 0x14: return 0xFFFFFF; // clBtnHighlight
    case 0x17: return 0x000000; // clInfoText
    case 0x18: return 0xE1FFFF; // clInfoBk
    default: return 0x000000;
    }
}

QColor GridQColor(TColor color)
{
    const TColor rgb = GridColorToRGB(color);
    // Red sits in the low byte: 0xD77800 becomes red 0, green 0x78, blue 0xD7.
    return QColor(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF));
}

QFont GridQFont(const TGridFont& font)
{
    QFont f(font.Name);
    // Qt requires a point size above zero, so zero or negative sizes become 8.
    f.setPointSize(font.Size > 0 ? font.Size : 8);
    f.setBold(font.Style & fsBold);
    f.setItalic(font.Style & fsItalic);
    f.setUnderline(font.Style & fsUnderline);
    f.setStrikeOut(font.Style & fsStrikeOut);
    return f;
}
