#pragma once
// A one-line banner that scrolls its caption sideways on its own timer, fading it in and out at
// the edges. Two strips are made whenever the caption, font, colours, edges or size change: the
// background in the font colour with colour ramps at its edges, and a wider text strip in the
// background colour with the caption cut out (transparent). A tick only moves the text strip and
// copies the two.
#include "components/ui/Uicontrols.h"

#include <memory>

class TUiTimer;

enum TScrollDirection { sdLeftToRight, sdRightToLeft };
enum TEdgeStyle { esLeft, esRight, esBoth };

// The colour at Index of Count steps from Start to End (1 gives Start, Count gives End); each
// channel rounds to nearest and wraps at 256. With Count 1 it is Start.
TColor CalcColorIndex(TColor Start, TColor End, int Index, int Count);

class TUiScrollText : public TUiGraphicImageControl {
public:
    explicit TUiScrollText(QWidget* AOwner = nullptr);
    ~TUiScrollText() override;

    bool Active() const { return FActive; }
    void SetActive(bool Value);
    unsigned Interval() const;
    void SetInterval(unsigned Value);
    bool Threaded() const;
    void SetThreaded(bool Value);
    int EdgeWidth() const { return FEdgeWidth; }
    void SetEdgeWidth(int Value);
    TEdgeStyle EdgeStyle() const { return FEdgeStyle; }
    void SetEdgeStyle(TEdgeStyle Value);
    TScrollDirection ScrollDirection() const { return FScrollDirection; }
    void SetScrollDirection(TScrollDirection Value); // restarts from the entry side
    int PixelStep = 1;

    int TextPos() const { return FTextPos; }
    const QImage& BackBitmap() const { return FBackBitmap; }
    const QImage& TextBitmap() const { return FTextBitmap; }
    // The colour the caption is cut out with: clRed when the font or the background is clGreen.
    TColor KeyColor() const;
    TUiTimer& Timer() { return *FTimer; }

    void Loaded() override;
    // Makes both strips again and repaints.
    void InvalidateBitmaps();
    // One tick: moves the text strip (only while enabled) and repaints.
    void TimerEvent();

protected:
    void Paint() override;
    void resizeEvent(QResizeEvent* event) override;
    void CMFontChanged() override;
    void CMTextChanged() override;

private:
    void BuildBitmaps();

    std::unique_ptr<TUiTimer> FTimer;
    bool FActive = false;
    QImage FBackBitmap, FTextBitmap, FTextShown;
    TColor FBuiltColor = 0; // the background colour the strips were made with
    int FTextPos;
    TScrollDirection FScrollDirection = sdLeftToRight;
    int FEdgeWidth = 15;
    TEdgeStyle FEdgeStyle = esBoth;
};
