#pragma once
// Colours as the class library stores them: 0x00BBGGRR, or a system colour 0x800000nn whose low
// byte indexes one fixed table (never the desktop theme, so pictures look the same everywhere).
#include <QColor>
#include <QtGlobal>

namespace platform {

using TColor = quint32;

constexpr TColor clBlack = 0x000000, clMaroon = 0x000080, clGreen = 0x008000,
                 clOlive = 0x008080, clNavy = 0x800000, clPurple = 0x800080, clTeal = 0x808000,
                 clGray = 0x808080, clSilver = 0xC0C0C0, clRed = 0x0000FF, clLime = 0x00FF00,
                 clYellow = 0x00FFFF, clBlue = 0xFF0000, clFuchsia = 0xFF00FF,
                 clAqua = 0xFFFF00, clWhite = 0xFFFFFF, clMoneyGreen = 0xC0DCC0,
                 clSkyBlue = 0xF0CAA6, clCream = 0xF0FBFF, clMedGray = 0xA4A0A0,
                 clLtGray = 0xC0C0C0, clDkGray = 0x808080;
constexpr TColor clNone = 0x1FFFFFFF, clDefault = 0x20000000;

constexpr TColor SystemColorFlag = 0x80000000;
constexpr TColor clScrollBar = 0x80000000, clBackground = 0x80000001,
                 clActiveCaption = 0x80000002, clInactiveCaption = 0x80000003,
                 clMenu = 0x80000004, clWindow = 0x80000005, clWindowFrame = 0x80000006,
                 clMenuText = 0x80000007, clWindowText = 0x80000008,
                 clCaptionText = 0x80000009, clActiveBorder = 0x8000000A,
                 clInactiveBorder = 0x8000000B, clAppWorkSpace = 0x8000000C,
                 clHighlight = 0x8000000D, clHighlightText = 0x8000000E,
                 clBtnFace = 0x8000000F, clBtnShadow = 0x80000010, clGrayText = 0x80000011,
                 clBtnText = 0x80000012, clInactiveCaptionText = 0x80000013,
                 clBtnHighlight = 0x80000014, cl3DDkShadow = 0x80000015, cl3DLight = 0x80000016,
                 clInfoText = 0x80000017, clInfoBk = 0x80000018, clHotLight = 0x8000001A,
                 clGradientActiveCaption = 0x8000001B, clGradientInactiveCaption = 0x8000001C,
                 clMenuHighlight = 0x8000001D, clMenuBar = 0x8000001E;

constexpr bool IsSystemColor(TColor color) { return (color & SystemColorFlag) != 0; }
// The 0x00BBGGRR value of a system colour index (the low byte); unknown indexes give black.
TColor SystemColor(int index);
// A system colour becomes its table value; any other colour is returned unchanged.
TColor ColorToRGB(TColor color);

constexpr int GetRValue(TColor c) { return int(c & 0xFF); }
constexpr int GetGValue(TColor c) { return int((c >> 8) & 0xFF); }
constexpr int GetBValue(TColor c) { return int((c >> 16) & 0xFF); }
constexpr TColor RGB(int r, int g, int b)
{
    return TColor(r & 0xFF) | (TColor(g & 0xFF) << 8) | (TColor(b & 0xFF) << 16);
}

// Opaque QColor of a colour (system colours resolved); clNone gives a transparent QColor.
QColor ToQColor(TColor color);
// 0x00BBGGRR of a QColor (alpha dropped).
TColor FromQColor(const QColor& color);
// 0xFFRRGGBB pixel value of a colour, as QImage::Format_RGB32/ARGB32 stores it.
QRgb ToQRgb(TColor color);
TColor FromQRgb(QRgb rgb);

} // namespace platform
