#pragma once
// Picture buttons of the Ui family. TUiAniButton plays a strip of frames from a shared
// TUiBitmapList when pressed (forward and back, or forward on one click and back on the next as
// a switch). TUiShapeBtn is cut out of a bitmap by its transparent colour, framed with two
// generated bevel rings, and takes presses only on the shape. The mask routines below are the
// monochrome pictures behind them: white is outside (the colour asked for), black inside.
#include "components/ui/Uicontrols.h"
#include "components/ui/Uisystem.h"

#include <QPointer>
#include <memory>

class QShortcut;
class TUiTimer;

// A monochrome copy of Source: pixels of Color become white, every other pixel black.
QImage CreateMaskBitmap(const QImage& Source, TColor Color);

struct TUiBevelOffset {
    int dx, dy;
};
// Black exactly where a pixel lies outside Current (by its transparent colour) but inside one of
// the copies of Shape moved by Offsets (read up to the (0, 0) entry, at most LastIndex + 1).
QImage CreateBevelMask(const QImage& Shape, const QImage& Current, const TUiBevelOffset* Offsets,
                       TColor TransparentColor, int LastIndex = 12);
// Colours the pixels of Dest where Mask is black: the brush where the mask is black into a work
// picture (0x30032A), the mask ANDed into Dest (SRCAND), the work picture ORed in (SRCPAINT).
void PaintBevelRing(QImage& Dest, const QImage& Mask, TColor Color);
// The offsets of bevel ring 0 or 1 on side 0 (bottom-right) or 1 (top-left), ended by (0, 0).
const TUiBevelOffset* BevelRingOffsets(int Ring, int Side);

class TUiAniButton : public TUiGraphicImageControl {
public:
    explicit TUiAniButton(QWidget* AOwner = nullptr);
    ~TUiAniButton() override;

    TUiBitmapList* BitmapList() const { return FBitmapList; }
    void SetBitmapList(TUiBitmapList* Value);
    int BitmapIndex() const { return FBitmapIndex; }
    void SetBitmapIndex(int Value);
    int MaskIndex() const { return FMaskIndex; }
    void SetMaskIndex(int Value);
    int ImageCount() const { return FImageCount; }
    void SetImageCount(int Value);
    unsigned Interval() const;
    void SetInterval(unsigned Value);
    bool Threaded() const;
    void SetThreaded(bool Value);
    bool SwitchStyle() const { return FSwitchStyle; }
    void SetSwitchStyle(bool Value);
    bool Down() const { return FImageCount >= 1 && FCurrentFrame == FImageCount - 1; }
    void SetDown(bool Value); // true is ignored without SwitchStyle

    int FrameWidth() const { return FFrameWidth; }
    int FrameHeight() const { return FFrameHeight; }
    int CurrentFrame() const { return FCurrentFrame; }
    int AnimState() const { return FAnimState; }
    bool Clicked() const { return FClicked; }
    TUiTimer& Timer() { return *FTimer; }
    // The list's bitmap at Index, or none without a list or outside it.
    const QImage* GetBitmap(int Index) const;
    // Without a mask everywhere; with one only on its black pixels (centred like the frame).
    bool InControl(int X, int Y) const;

    void Loaded() override;
    // Re-reads the strip and the mask from the list (also on every change of the list).
    void UpdateImage();
    // One frame step of the three-state walk.
    void TimerEvent();
    void Click() override {}

protected:
    bool CanAutoSize(int& NewWidth, int& NewHeight) override;
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    QPointer<TUiBitmapList> FBitmapList;
    QMetaObject::Connection FListGone;
    TUiChangeLink FChangeLink;
    std::unique_ptr<TUiTimer> FTimer;
    QImage FBitmap, FMaskBitmap; // the strip and the mask; null when none
    QImage FTransparentStrip;    // the strip with Color left out, made on first transparent paint
    TColor FTransparentKey = 0;
    int FBitmapIndex = -1;
    int FMaskIndex = -1;
    int FImageCount = 0;
    int FFrameWidth = 0, FFrameHeight = 0;
    int FCurrentFrame = 0;
    int FAnimState = 0;
    bool FClicked = false;
    bool FSwitchStyle = false;
};

class TUiShapeBtn : public TUiGraphicImageControl {
public:
    explicit TUiShapeBtn(QWidget* AOwner = nullptr);

    const QImage& Bitmap() const { return FBitmap; }
    void SetBitmap(const QImage& Value);
    const QImage& BitmapUp() const { return FBitmapUp; }
    const QImage& BitmapDown() const { return FBitmapDown; }
    const QImage& MaskBitmap() const { return FMaskBitmap; }
    bool MousePressed() const { return FMousePressed; }
    bool ShowDown() const { return FShowDown; }

    // The size follows a non-empty bitmap's.
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    void Loaded() override;
    // Renders both bevel pictures and the hit mask (under the wait cursor); never while painting.
    void BitmapChanged();
    void CMSysColorChange() { BitmapChanged(); }
    // The raised (Down false) or pressed picture of Shape into Dest: two rings around it.
    void Create3DBitmap(const QImage& Shape, bool Down, QImage& Dest) const;
    void CreateMaskBitmap();
    bool PtInMask(int X, int Y) const;
    bool CMDialogChar(QChar Key);
    void Click() override {}
    // How many times the pictures were rendered (the cost is watched by tests and benchmarks).
    int RenderCount() const { return FRenderCount; }

protected:
    void Paint() override;
    void CMTextChanged() override;
    void CMFontChanged() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    bool event(QEvent* event) override;

private:
    QImage FBitmap, FBitmapUp, FBitmapDown, FMaskBitmap;
    QImage FUpShown, FDownShown; // the pictures with Color left out, for painting
    bool FMousePressed = false;
    bool FShowDown = false;
    bool FPainting = false;
    int FRenderCount = 0;
    QShortcut* FAccel = nullptr;
};
