/*
 * Lays out sixteen buttons from one look object and four extra-key objects, and turns their clicks
 * into the keypad's events. The setters of the look and of the extra keys end in UpdateKeyPad,
 * which rewrites every button in full, even when the value set is the old one. Key number, index
 * in FButtons, entry in Places and the button's Tag are all the same number, and KeyPadClick
 * relies on that to choose the event.
 */
#include "components/ui/Uikeypad.h"

#include "components/ui/Uisysutils.h"

#include <QPainter>

using namespace platform;

namespace {

// Column and row of each key, as the keypad table places them.
struct Place {
    int column, row;
};
// Indexed by key number, so the order matters: entry 7 is {0, 0}, which puts 7 at the top left,
// and entry 0 is {1, 3}, the middle of the bottom row.
constexpr Place Places[16] = {
    {1, 3}, {0, 2}, {1, 2}, {2, 2}, {0, 1}, {1, 1}, {2, 1}, {0, 0}, {1, 0}, {2, 0}, // 0-9
    {0, 3}, {2, 3},                                                                 // * #
    {3, 0}, {3, 1}, {3, 2}, {3, 3},                                                 // extra keys
};

// The picture's middle sits on the caption: the caption starts half a picture and half a font
// size (times its length) to the left of the picture's right edge.
int GlyphSpacing(const QImage& Glyph, int FontSize, int Chars)
{
    // Both halves are integer divisions: a picture 33 wide with font size 9 and 2 characters gives
    // -16 - 8 = -24.
    return -(Glyph.width() / 2) - (FontSize / 2) * Chars;
}

} // namespace

// ---- TUiKeyPadButton ----

TUiKeyPadButton::TUiKeyPadButton(QWidget* AOwner) : TUiGraphicControl(AOwner) {}

void TUiKeyPadButton::SetColor(TColor Value)
{
    if (Value == FColor)
        return;
    FColor = Value;
    update();
}

void TUiKeyPadButton::SetFlat(bool Value)
{
    if (Value == FFlat)
        return;
    FFlat = Value;
    update();
}

void TUiKeyPadButton::SetGlyph(const QImage& Value)
{
    FGlyph = Value;
    update();
}

void TUiKeyPadButton::SetMarginSpacing(int Margin, int Spacing)
{
    FMargin = Margin;
    FSpacing = Spacing;
    update();
}

void TUiKeyPadButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == TMouseButton::mbLeft && isEnabled()) {
        FDown = true;
        update();
    }
    TUiGraphicControl::MouseDown(Button, Shift, X, Y);
}

void TUiKeyPadButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // Tests the pressed state and not the button or isEnabled(), so a key that is disabled while
    // held down still comes up.
    if (FDown) {
        FDown = false;
        update();
    }
    TUiGraphicControl::MouseUp(Button, Shift, X, Y);
}

void TUiKeyPadButton::Paint()
{
    QPainter& canvas = *Canvas();
    canvas.setFont(Font().ToQFont());
    const TRect client = ClientRect();
    // A flat key paints neither face nor edge, so only its picture and caption are drawn.
    if (!FFlat) {
        FillRect(canvas, client, FColor);
        TRect r = client;
        // Pressing swaps the light and the dark edge, which makes the raised face look sunken.
        if (FDown)
            DrawFrame3D(canvas, r, 0x808080, 0xFFFFFF, 1);
        else
            DrawFrame3D(canvas, r, 0xFFFFFF, 0x808080, 1);
    }
    if (!FGlyph.isNull()) {
        // A smaller picture is centred: 20 wide on a key 32 wide starts at 6. One as large as the
        // key or larger starts at 0 and not at a negative offset.
        const int dx = FGlyph.width() < width() ? (width() - FGlyph.width()) / 2 : 0;
        const int dy = FGlyph.height() < height() ? (height() - FGlyph.height()) / 2 : 0;
        const int shift = FDown ? 1 : 0;
        DrawBitmap(canvas, {dx + shift, dy + shift, dx + shift + FGlyph.width(), dy + shift + FGlyph.height()},
                   FGlyph, BitmapRect(FGlyph), true, BitmapTransparentColor(FGlyph));
    }
    TRect text = client;
    if (FDown)
        text.Offset(2, 2);
    canvas.setPen(ToQColor(Font().Color()));
    canvas.drawText(text.ToQRect(), Qt::AlignCenter | Qt::TextSingleLine, Caption());
}

// ---- TUiKeyPadLook ----

void TUiKeyPadLook::Changed()
{
    FKeyPad->UpdateKeyPad();
}

void TUiKeyPadLook::SetButtonWidth(int Value)
{
    FButtonWidth = Value;
    Changed();
}

void TUiKeyPadLook::SetButtonHeight(int Value)
{
    FButtonHeight = Value;
    Changed();
}

void TUiKeyPadLook::SetFont(const platform::Font& Value)
{
    FFont.Assign(Value);
    Changed();
}

void TUiKeyPadLook::SetButtonBkg(const QImage& Value)
{
    FButtonBkg = Value;
    Changed();
}

void TUiKeyPadLook::SetFlat(bool Value)
{
    FFlat = Value;
    Changed();
}

void TUiKeyPadLook::SetStyle(TUiKeyPadStyle Value)
{
    FStyle = Value;
    Changed();
}

void TUiKeyPadLook::SetColor(TColor Value)
{
    FColor = Value;
    Changed();
}

// ---- TUiKeyPadExtraKey ----

void TUiKeyPadExtraKey::Changed()
{
    FKeyPad->UpdateKeyPad();
}

void TUiKeyPadExtraKey::SetVisible(bool Value)
{
    FVisible = Value;
    Changed();
}

void TUiKeyPadExtraKey::SetCaption(const QString& Value)
{
    FCaption = Value;
    Changed();
}

void TUiKeyPadExtraKey::SetColor(TColor Value)
{
    FColor = Value;
    Changed();
}

void TUiKeyPadExtraKey::SetWidth(int Value)
{
    FWidth = Value;
    Changed();
}

void TUiKeyPadExtraKey::SetButtonBkg(const QImage& Value)
{
    FButtonBkg = Value;
    Changed();
}

// ---- TUiKeyPad ----

TUiKeyPad::TUiKeyPad(QWidget* AOwner) : TUiCustomControl(AOwner)
{
    FBuilt = true;
    // 136 is the far edge of the fourth column and row with 32-pixel keys: 2 + 3 * 34 + 32.
    TUiControl::SetBounds(x(), y(), 136, 136);
    for (int k = 0; k < 16; ++k) {
        auto* b = new TUiKeyPadButton(this);
        b->OnClick = [this](QObject* sender) { KeyPadClick(sender); };
        b->show();
        FButtons[size_t(k)] = b;
    }
    UpdateKeyPad();
}

void TUiKeyPad::Loaded()
{
    // UpdateKeyPad does nothing while Loading() is true, so settings made during loading take
    // effect through the call here. The base call comes first so that loading can be over by then.
    TUiCustomControl::Loaded();
    UpdateKeyPad();
}

void TUiKeyPad::UpdateKeyPad()
{
    // Setters may call this at any time; until the first button exists there is nothing to lay
    // out.
    if (!FBuilt || Loading() || !FButtons[0])
        return;
    const int bw = FLook.ButtonWidth(), bh = FLook.ButtonHeight();
    const int fontSize = FLook.Font().Size();
    for (int k = 0; k < 16; ++k) {
        TUiKeyPadButton* b = FButtons[size_t(k)];
        const bool extra = k >= 12;
        // Null for keys 0 to 11, so each use of key below must stay behind a test that rules those
        // out.
        const TUiKeyPadExtraKey* key = extra ? &FExtraKeys[size_t(k - 12)] : nullptr;
        b->SetFont(FLook.Font());
        const QString caption = k < 10 ? QString::number(k) : k == 10 ? QStringLiteral("*") : k == 11 ? QStringLiteral("#") : key->Caption();
        const QImage& bkg = extra ? key->ButtonBkg() : FLook.ButtonBkg();
        b->SetGlyph(bkg);
        if (!bkg.isNull())
            b->SetMarginSpacing(0, GlyphSpacing(bkg, fontSize, extra ? int(caption.size()) : 1));
        bool visible = true;
        if (k == 0 || k == 10 || k == 11)
            visible = FLook.Style() == vsCellPhone;
        else if (extra)
            visible = key->Visible();
        // Each key takes its own size plus a gap of 2: key 5, in column 1 and row 1, lands at (36,
        // 36) with 32-pixel keys.
        int left = 2 + Places[k].column * (bw + 2);
        const int top = 2 + Places[k].row * (bh + 2);
        // Besides being hidden, the key is moved off the left side: with 32-pixel keys, 0 goes to
        // -36 and the others to -96.
        if (!visible)
            left = k == 0 ? -bw - 4 : -3 * bw;
        // An extra key's own width changes only its right edge; its left edge still follows from
        // the common button width.
        b->setGeometry(left, top, extra ? key->Width() : bw, bh);
        b->setVisible(visible);
        b->Tag = k;
        b->SetFlat(FLook.Flat());
        b->SetCaption(caption);
        b->SetColor(extra ? key->Color() : FLook.Color());
    }
}

void TUiKeyPad::KeyPadClick(QObject* Sender)
{
    // A null sender or one of another class is ignored.
    const auto* b = dynamic_cast<TUiKeyPadButton*>(Sender);
    if (!b)
        return;
    const int tag = b->Tag;
    if (tag < 10) {
        if (OnNumericKeyClick)
            OnNumericKeyClick(this, tag);
        return;
    }
    // In Tag order from 10 on: Tag 13 picks entry 3, OnExtra2Click. Tag is a public field, so the
    // index is checked against the six entries, and an unset event is skipped.
    const TNotifyEvent* events[] = {&OnStarClick, &OnSharpClick, &OnExtra1Click, &OnExtra2Click, &OnExtra3Click, &OnExtra4Click};
    if (tag - 10 < 6 && *events[tag - 10])
        (*events[tag - 10])(this);
}
