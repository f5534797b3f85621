/*
 * Makes captioned buttons and LEDs for layouts to place: they get least sizes but no position, and
 * their parent owns them.
 */
#include "app/design/GlyphButton.h"

#include "components/gauges/controls/Galed.h"
#include "components/ui/Transbtn.h"

namespace design {

TTransparentButton* GlyphButton(QWidget* parent, const char* name, const QString& caption,
                                Glyph glyph)
{
    auto* button = new TTransparentButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setMinimumSize(kGlyphButtonWidth, kGlyphButtonHeight);
    button->SetCaption(caption);
    // With Glyph::None neither the picture nor the caption's place under it is set.
    if (glyph != Glyph::None) {
        button->SetGlyph(GlyphImage(glyph));
        button->SetTextAlign(ttaBottom);
    }
    return button;
}

TGaLED* ChoiceLed(QWidget* parent, const char* name, const QString& caption)
{
    auto* led = new TGaLED(parent);
    led->setObjectName(QString::fromLatin1(name));
    led->setMinimumWidth(180);
    // Fixed, unlike the width: a layout may widen the LED but not stretch it upwards.
    led->setFixedHeight(20);
    led->SetCaption(caption);
    return led;
}

} // namespace design
