#pragma once
// Whether the installed fonts draw a text: each character laid out as Qt lays it out in a window
// or on a page, with the font asked for and every fallback the system's font configuration
// offers. A character that comes out as the empty box (glyph 0 of the last font tried) is not
// drawn. The program's fonts are Latin ones (Liberation); Chinese texts reach the screen and the
// printer only through a fallback such as fonts-noto-cjk, which a Debian without a desktop lacks.
#include <QFont>
#include <QString>

namespace platform {

// The characters of `text` (each once, in the order they first appear) that no installed font
// draws, asked for with `font`. Spaces, line breaks and other characters that draw nothing are
// never counted.
QString CharactersNotDrawn(const QString& text, const QFont& font);

} // namespace platform
