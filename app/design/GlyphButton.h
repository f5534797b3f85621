#pragma once
// The picture button of the parameter tools' dialogs: a transparent button with a drawn glyph
// above its caption, at least 72 x 56 so that layouts give every such button the same size.
// Callers connect OnClick themselves (or through a row table, see DesignRows.h).
#include "app/design/DialogGlyphs.h"

#include <QString>

class QWidget;
class TTransparentButton;
class TGaLED;

namespace design {

constexpr int kGlyphButtonWidth = 72;
constexpr int kGlyphButtonHeight = 56;

// With Glyph::None the button shows its caption alone.
TTransparentButton* GlyphButton(QWidget* parent, const char* name, const QString& caption,
                                Glyph glyph);

// An LED with its caption, one of a group of exclusive choices; at least 180 x 20.
TGaLED* ChoiceLed(QWidget* parent, const char* name, const QString& caption);

} // namespace design
