#pragma once
// The program's own pictures, drawn in code: the set-up dialog's cable picture and the toolbar
// glyphs; the logos are the splash window's (app/texts/LogoPictures.h).
#include "app/texts/LogoPictures.h"

#include <QImage>
#include <QPixmap>

namespace pictures {

QPixmap CablePicture();    // 120 x 72: a PC and a drive joined by the communication cable

enum class Tool { ComSetup, Open, Save, Exit, QuickSetup, Parameter, Advance, Keypad, Trend, Monitor,
                  Language };
// A 24 x 24 toolbar glyph on magenta, the colour the buttons take as transparent.
QImage ToolGlyph(Tool tool);

} // namespace pictures
