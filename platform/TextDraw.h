#pragma once
// Text output the way the original platform's text calls place it: DrawText with its flags
// (alignment, single line, word break, calculate-only, "&" accelerator prefixes) and TextOut at
// the top-left of the character cell, optionally rotated.
#include "platform/Drawing.h"

#include <QFont>
#include <QString>

class QPainter;

namespace platform {

enum DrawTextFlag : quint32 {
    DT_TOP = 0x0, DT_LEFT = 0x0, DT_CENTER = 0x1, DT_RIGHT = 0x2, DT_VCENTER = 0x4,
    DT_BOTTOM = 0x8, DT_WORDBREAK = 0x10, DT_SINGLELINE = 0x20, DT_EXPANDTABS = 0x40,
    DT_NOCLIP = 0x100, DT_CALCRECT = 0x400, DT_NOPREFIX = 0x800, DT_PATH_ELLIPSIS = 0x4000,
    DT_END_ELLIPSIS = 0x8000
};

// Draws (or with DT_CALCRECT only measures, setting Right and Bottom to the extent) the text in
// the painter's font and pen colour. The vertical flags act only with DT_SINGLELINE. Without
// DT_NOPREFIX "&x" underlines x and "&&" shows one "&". Returns the height of the text.
int DrawText(QPainter& painter, const QString& text, TRect& rect, quint32 flags);
// The same measurement without a painter.
TRect MeasureText(const QFont& font, const QString& text, const TRect& rect, quint32 flags);

// Text with the top-left of its cell at (x, y), rotated counter-clockwise by `angleTenths` tenths
// of a degree about that point. With an opaque background the cell is filled first.
void TextOut(QPainter& painter, int x, int y, const QString& text, int angleTenths = 0,
             const QColor* background = nullptr);
// Width and height of a single line in the font.
QSize TextExtent(const QFont& font, const QString& text);

// The accelerator of a caption: the character after a single "&" (lower case), or null.
QChar AcceleratorOf(const QString& caption);
// True when the key is the caption's accelerator (case ignored).
bool IsAccel(QChar key, const QString& caption);
// Whether a keyboard types the character with one key, so that it can be an Alt key: a letter
// of an alphabet (Latin, Greek, Cyrillic, Armenian, Georgian, Hebrew, Arabic), or a digit 0-9.
// Han, Kana and Hangul are written through an input method, and full-width and other
// compatibility forms are no key's character either.
bool IsKeyboardKey(QChar c);
// The caption without its "&" key (a key in parentheses, "(&F)", goes whole), or the caption as
// it is when it names none.
QString WithoutAccelKey(const QString& caption);
// A caption given an accelerator no earlier caption of its window or bar has: its own ("&File")
// when that key is a keyboard key not in `taken` (lower case), else "&" before its first
// keyboard key not taken; `taken` gets the key. A caption written in a script without keys
// ("檔案") gets its key in parentheses at its end, before a closing "..." ("檔案(&F)", as
// programs in those languages write it): `english` (the key its English caption has) where that
// is free, else the first free Latin letter. Any other caption stays without a key when none of
// its letters is free.
QString WithFreeAccelKey(const QString& caption, QString& taken, QChar english = QChar());

} // namespace platform
