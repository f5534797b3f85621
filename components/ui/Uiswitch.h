#pragma once
// TUiSwitch: a focusable slide switch with Positions detents. A thumb picture (built in, or a
// bitmap of a linked TUiBitmapList) slides along a track; Offset (0 .. Positions - 1) says where
// it rests. It is moved by dragging, by a click on the track and by the keys, whose arrows
// always move the thumb their own way. Callers rely on: Positions below 2 being refused, a
// track no longer than the thumb keeping every position at its start (value 0), OnChange
// firing only on a change, and a destroyed bitmap list being let go, never used again.
#include "components/ui/Uiclasses.h"
#include "components/ui/Uicontrols.h"
#include "components/ui/Uisystem.h"

#include <QImage>
#include <memory>

enum TUiSwitchOption { soActiveClick = 1, soMouseClip = 2, soHandPoint = 4, soThumbOpaque = 8 };
using TUiSwitchOptions = int;
enum TUiProgressStyle { psBottomLeft, psTopRight };

class TUiSwitch : public TUiCustomImageControl {
public:
    explicit TUiSwitch(QWidget* AOwner = nullptr);
    ~TUiSwitch() override;

    int Positions() const { return FPositions; }
    void SetPositions(int Value); // below 2 refused
    int Offset() const { return FOffset; }
    void SetOffset(int Value);    // clamped to 0 .. Positions - 1
    TUiOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TUiOrientation Value);
    TUiProgressStyle Style() const { return FStyle; }
    void SetStyle(TUiProgressStyle Value);
    TUiSwitchOptions Options() const { return FOptions; }
    void SetOptions(TUiSwitchOptions Value);
    int ThumbStates() const { return FThumbStates; }
    void SetThumbStates(int Value); // 1..4
    int ThumbIndent() const { return FThumbIndent; }
    void SetThumbIndent(int Value);
    int ThumbImageIndex() const { return FThumbImageIndex; }
    void SetThumbImageIndex(int Value);
    int BackImageIndex() const { return FBackImageIndex; }
    void SetBackImageIndex(int Value);
    TUiBitmapList* BitmapList() const { return FBitmapList; }
    void SetBitmapList(TUiBitmapList* Value);
    int BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int Value);
    TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor Value);
    TColor FocusColor() const { return FFocusColor; }
    void SetFocusColor(TColor Value);
    TUiBevel& Bevel() { return *FBevel; }

    TNotifyEvent OnChange;

    // Geometry, for painting, hit tests and tests.
    int ThumbWidth() const { return FThumbWidth; }
    int ThumbHeight() const { return FThumbHeight; }
    TRect SliderRect() const;
    int MinIndent() const;
    int ViewWidth() const;
    // The thumb's top (vertical) or left (horizontal) for a value.
    int PositionOf(int Value) const;
    int GetValueByOffset(int Offset) const;
    void SetThumbOffset(int Offset);
    TRect ThumbRect() const;
    // The state picture PaintThumb uses now (0 normal, 1 disabled, 2 dragging, 3 hot).
    int ThumbState() const;
    bool Dragging() const { return FDragging; }
    bool MouseOverThumb() const { return FMouseOverThumb; }
    bool MouseClipped() const { return FMouseClipped; }
    bool HasFocus() const { return FHasFocus; }

    void AdjustControlSize();

protected:
    virtual void Change();
    void Paint() override;
    void PaintThumb(QPainter& Canvas);
    void GetThumbImage();
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void CMEnabledChanged() override { update(); }
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int FOffset = 0;
    int FPositions = 4;
    TUiOrientation FOrientation = voVertical;
    std::unique_ptr<TUiBevel> FBevel;
    TUiProgressStyle FStyle = psBottomLeft;
    TUiSwitchOptions FOptions = soActiveClick | soMouseClip | soHandPoint | soThumbOpaque;
    TColor FBorderColor = platform::clBtnFace;
    int FBorderWidth = 1;
    TColor FFocusColor = platform::clBlue;
    int FBackImageIndex = -1;
    int FThumbImageIndex = -1;
    TUiBitmapList* FBitmapList = nullptr;
    TUiChangeLink FBitmapListLink;
    QMetaObject::Connection FListGone;
    int FDragOffset = 0;
    bool FHasFocus = false;
    bool FMouseClipped = false;
    int FThumbWidth = 0;
    int FThumbHeight = 0;
    QImage FThumbBitmap;
    int FThumbStates = 1;
    int FThumbIndent = 1;
    bool FDragging = false;
    bool FMouseOverThumb = false;
    bool FAdjusting = false;
};
