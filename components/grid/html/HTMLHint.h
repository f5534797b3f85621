#pragma once
// THTMLHintWindow: the tool-tip window of a grid whose hints are HTML. It measures its text with
// the grid's HTML renderer (HTMLDrawEx), sizes itself to the text plus margins of 16 x 4 pixels,
// keeps itself on the screen, and paints the text on its colour inside a two-colour frame.
//
// What callers rely on:
// - ActivateHint(Rect, Hint) uses only Rect's top-left corner: it measures Hint with lines
//   wrapped at 1008 pixels, sets TextWidth/TextHeight, places the window there (moved left so
//   that its right edge stays 2 pixels inside the screen, up so that its bottom stays 2 pixels
//   above the screen's bottom) and shows it without taking the focus.
// - CalcHintRect gives the measured size of a text at most MaxWidth wide, without margins.
// - SetCaption repaints without changing the window's size.
// - The window is frameless; whether it casts a shadow is the compositor's choice.
#include "platform/Colors.h"

#include <QWidget>

struct THTMLDrawResult;

class THTMLHintWindow : public QWidget {
public:
    explicit THTMLHintWindow(QWidget* Parent = nullptr);

    QRect CalcHintRect(int MaxWidth, const QString& Hint, const void* Data = nullptr) const;
    void ActivateHint(const QRect& Rect, const QString& Hint);
    QString Caption() const { return FCaption; }
    void SetCaption(const QString& Value);
    platform::TColor Color() const { return FColor; }
    void SetColor(platform::TColor Value);
    int TextWidth() const { return FTextWidth; }
    int TextHeight() const { return FTextHeight; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Measures Hint laid out in Rect (MeasureOnly, WordWrap) in the window's font.
    THTMLDrawResult Measure(const QRect& Rect, const QString& Hint) const;

    QString FCaption;
    platform::TColor FColor = platform::clInfoBk;
    int FTextWidth = 0;
    int FTextHeight = 0;
};
