#pragma once
// The program's own pictures, drawn in code: the splash/program logo, the distributor's logo,
// the set-up dialog's cable picture and the toolbar glyphs.
#include <QImage>
#include <QPixmap>

namespace pictures {

QPixmap ProgramLogo();     // 400 x 300
QPixmap DistributorLogo(); // 73 x 73
QPixmap CablePicture();    // 120 x 72: a PC and a drive joined by the communication cable

enum class Tool { ComSetup, Open, Save, Exit, QuickSetup, Parameter, Advance, Keypad, Trend, Monitor,
                  Language };
// A 24 x 24 toolbar glyph on magenta, the colour the buttons take as transparent.
QImage ToolGlyph(Tool tool);

} // namespace pictures
