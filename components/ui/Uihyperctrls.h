#pragma once
// Text and picture controls that change their look while the mouse is over them: a hyperlink
// caption, the web label that opens its address with the desktop, and the hot image.
#include "components/ui/Uiclasses.h"
#include "components/ui/Uicontrols.h"
#include "platform/Font.h"

#include <QImage>
#include <memory>

// The unit's outlined text: alignment flags plus tab expansion and optional word breaks, the
// outline drawn W x W x 4 times around the text, which starts at the top of R.
void DrawOutlinedText(QPainter& Canvas, const TRect& R, const QString& Text, bool Wrap,
                      platform::TAlignment Alignment, TColor OutlineColor, int W);

class TUiHyperLink : public TUiGraphicImageControl {
public:
    explicit TUiHyperLink(QWidget* AOwner = nullptr);
    ~TUiHyperLink() override;

    platform::Font& FontEnter() { return *FFontEnter; }
    void SetFontEnter(const platform::Font& Value);
    platform::Font& FontLeave() { return *FFontLeave; }
    void SetFontLeave(const platform::Font& Value);
    TColor ColorEnter() const { return FColorEnter; }
    void SetColorEnter(TColor Value);
    TColor ColorLeave() const { return FColorLeave; }
    void SetColorLeave(TColor Value);
    TUiTextOutline& TextOutline() { return *FTextOutline; }
    void SetTextOutline(const TUiTextOutline& Value) { FTextOutline->Assign(Value); }
    platform::TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(platform::TAlignment Value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);
    bool MouseInControl() const { return FMouseInControl; }

protected:
    void Paint() override;
    void MouseEnter() override;
    void MouseLeave() override;
    void CMTextChanged() override;
    void InternalFontChanged() { UpdateControlCanvas(); }

    bool FMouseInControl = false;

private:
    std::unique_ptr<platform::Font> FFontEnter;
    std::unique_ptr<platform::Font> FFontLeave;
    TColor FColorEnter = platform::clBlue;
    TColor FColorLeave = platform::clBlack;
    std::unique_ptr<TUiTextOutline> FTextOutline;
    platform::TAlignment FAlignment = platform::taCenter;
    bool FWordWrap = true;
};

class TUiWebLabel : public TUiHyperLink {
public:
    explicit TUiWebLabel(QWidget* AOwner = nullptr);

    QString URL = QStringLiteral("http://www.example.com/");
    // Fired when the desktop cannot open the address.
    TNotifyEvent OnError;

protected:
    // Opens URL on a left release over the label; the label's OnMouseUp never fires.
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void ReportError();
};

class TUiHotRect : public TUiPersistent {
public:
    using TUiPersistent::TUiPersistent;
    TColor Color() const { return FColor; }
    void SetColor(TColor Value) { SetProp(FColor, Value); }
    int Width() const { return FWidth; }
    void SetWidth(int Value) { SetProp(FWidth, Value); }
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value) { SetProp(FVisible, Value); }
    void Assign(const TUiHotRect& Source);

private:
    TColor FColor = platform::clYellow;
    int FWidth = 1;
    bool FVisible = true;
};

enum TUiHotImageDrawStyle { dsCenter, dsStretch };

class TUiHotImage : public TUiGraphicImageControl {
public:
    explicit TUiHotImage(QWidget* AOwner = nullptr);
    ~TUiHotImage() override;

    const QImage& ImageLeave() const { return FImageLeave; }
    void SetImageLeave(const QImage& Value);
    const QImage& ImageEnter() const { return FImageEnter; }
    void SetImageEnter(const QImage& Value);
    TColor ColorEnter() const { return FColorEnter; }
    void SetColorEnter(TColor Value);
    TColor ColorLeave() const { return FColorLeave; }
    void SetColorLeave(TColor Value);
    TUiHotImageDrawStyle DrawStyle() const { return FDrawStyle; }
    void SetDrawStyle(TUiHotImageDrawStyle Value);
    TUiTextAlignment TextAlignment() const { return FTextAlignment; }
    void SetTextAlignment(TUiTextAlignment Value);
    TUiHotRect& HotRect() { return *FHotRect; }
    void SetHotRect(const TUiHotRect& Value) { FHotRect->Assign(Value); }
    bool MouseInControl() const { return FMouseInControl; }

protected:
    void Paint() override;
    void MouseEnter() override;
    void MouseLeave() override;
    void FontChanged() override;
    void CMTextChanged() override;

private:
    QImage FImageLeave;
    QImage FImageEnter;
    TColor FColorEnter = platform::clBlue;
    TColor FColorLeave = platform::clBlack;
    TUiHotImageDrawStyle FDrawStyle = dsCenter;
    TUiTextAlignment FTextAlignment = TUiTextAlignment::vtaBottom;
    std::unique_ptr<TUiHotRect> FHotRect;
    bool FMouseInControl = false;
};
