#pragma once
// TUiKeyPad: sixteen buttons laid out as a numeric keypad (7 8 9 / 4 5 6 / 1 2 3 / * 0 #) with
// four optional extra keys in a fourth column. Its look is one settings object (TUiKeyPadLook)
// and each extra key another (TUiKeyPadExtraKey); every change of either lays the keys out
// again (except while loading). Clicks are reported per key group with the keypad as sender;
// hidden keys sit outside the control and never report.
#include "components/ui/Uicontrols.h"

#include <QImage>
#include <array>
#include <functional>

enum TUiKeyPadStyle { vsCellPhone, vsBankCode };
using TNumericClickEvent = std::function<void(QObject* Sender, int Key)>;

class TUiKeyPad;

// One key: a flat or raised button face of its own colour with a caption and an optional
// background picture.
class TUiKeyPadButton : public TUiGraphicControl {
public:
    explicit TUiKeyPadButton(QWidget* AOwner = nullptr);

    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    bool Flat() const { return FFlat; }
    void SetFlat(bool Value);
    const QImage& Glyph() const { return FGlyph; }
    void SetGlyph(const QImage& Value);
    int Margin() const { return FMargin; }
    int Spacing() const { return FSpacing; }
    void SetMarginSpacing(int Margin, int Spacing);
    int Tag = 0;
    bool Down() const { return FDown; }

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    TColor FColor = platform::clBtnFace;
    bool FFlat = false;
    bool FDown = false;
    QImage FGlyph;
    int FMargin = -1;
    int FSpacing = 4;
};

class TUiKeyPadLook {
public:
    explicit TUiKeyPadLook(TUiKeyPad* KeyPad) : FKeyPad(KeyPad) {}
    int ButtonWidth() const { return FButtonWidth; }
    void SetButtonWidth(int Value);
    int ButtonHeight() const { return FButtonHeight; }
    void SetButtonHeight(int Value);
    const platform::Font& Font() const { return FFont; }
    void SetFont(const platform::Font& Value);
    const QImage& ButtonBkg() const { return FButtonBkg; }
    void SetButtonBkg(const QImage& Value);
    bool Flat() const { return FFlat; }
    void SetFlat(bool Value);
    TUiKeyPadStyle Style() const { return FStyle; }
    void SetStyle(TUiKeyPadStyle Value);
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);

private:
    void Changed();
    int FButtonWidth = 32;
    int FButtonHeight = 32;
    TUiKeyPad* FKeyPad;
    platform::Font FFont;
    QImage FButtonBkg;
    bool FFlat = false;
    TUiKeyPadStyle FStyle = vsCellPhone;
    TColor FColor = platform::clBtnFace;
};

class TUiKeyPadExtraKey {
public:
    explicit TUiKeyPadExtraKey(TUiKeyPad* KeyPad) : FKeyPad(KeyPad) {}
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& Value);
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    int Width() const { return FWidth; }
    void SetWidth(int Value);
    const QImage& ButtonBkg() const { return FButtonBkg; }
    void SetButtonBkg(const QImage& Value); // a null picture clears it

private:
    void Changed();
    bool FVisible = true;
    QString FCaption;
    TColor FColor = platform::clBtnFace;
    int FWidth = 32;
    TUiKeyPad* FKeyPad;
    QImage FButtonBkg;
};

class TUiKeyPad : public TUiCustomControl {
public:
    explicit TUiKeyPad(QWidget* AOwner = nullptr);

    TUiKeyPadLook& Look() { return FLook; }
    TUiKeyPadExtraKey& ExtraKey(int Index) { return FExtraKeys[size_t(Index - 1)]; } // 1..4
    TUiKeyPadExtraKey& ExtraKey1() { return ExtraKey(1); }
    TUiKeyPadExtraKey& ExtraKey2() { return ExtraKey(2); }
    TUiKeyPadExtraKey& ExtraKey3() { return ExtraKey(3); }
    TUiKeyPadExtraKey& ExtraKey4() { return ExtraKey(4); }
    // Key k: 0-9 digits, 10 star, 11 sharp, 12-15 the extra keys.
    TUiKeyPadButton* Button(int Key) const { return FButtons[size_t(Key)]; }

    TNumericClickEvent OnNumericKeyClick;
    TNotifyEvent OnStarClick, OnSharpClick, OnExtra1Click, OnExtra2Click, OnExtra3Click, OnExtra4Click;

    void Loaded() override;
    void UpdateKeyPad();
    void KeyPadClick(QObject* Sender);

private:
    TUiKeyPadLook FLook{this};
    std::array<TUiKeyPadExtraKey, 4> FExtraKeys{TUiKeyPadExtraKey(this), TUiKeyPadExtraKey(this),
                                                TUiKeyPadExtraKey(this), TUiKeyPadExtraKey(this)};
    std::array<TUiKeyPadButton*, 16> FButtons{};
    bool FBuilt = false;
};
