#pragma once
// The pictures of the parameter dialogs' buttons, drawn in code: 24 x 24 on magenta, the colour
// the buttons take as transparent.
#include <QImage>

namespace design {

enum class Glyph { None, Ok, Cancel, SelectAll, CancelAll };

QImage GlyphImage(Glyph glyph);

} // namespace design
