#pragma once
// Backdrop that fills its client area with a two-colour gradient in one of six patterns; with
// FormDrag a press on it drags its whole window.
#include "components/ui/Uicontrols.h"

enum TUiGradDirection { gdUpDown, gdUpDownHalf, gdLeftRight, gdLeftRightHalf, gdChord1, gdChord2 };

class TUiCustomGradient : public TUiGraphicImageControl {
public:
    explicit TUiCustomGradient(QWidget* AOwner = nullptr);

    TColor StartColor() const { return FStartColor; }
    void SetStartColor(TColor Value);
    TColor EndColor() const { return FEndColor; }
    void SetEndColor(TColor Value);
    int ColorWidth() const { return FColorWidth; }
    void SetColorWidth(int Value); // values of 0 or less are ignored
    TUiGradDirection Direction() const { return FDirection; }
    void SetDirection(TUiGradDirection Value);
    bool SwapColors() const { return FSwapColors; }
    void SetSwapColors(bool Value);
    bool FormDrag() const { return FFormDrag; }
    void SetFormDrag(bool Value) { FFormDrag = Value; }

    // The DrawGradientExt style of a direction.
    static int StyleOf(TUiGradDirection Direction);

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    TColor FStartColor = platform::clLime;
    TColor FEndColor = platform::clBlack;
    int FColorWidth = 1;
    TUiGradDirection FDirection = gdUpDown;
    bool FSwapColors = false;
    bool FFormDrag = false;
    // Dragging by hand where the window system cannot move the window itself.
    bool FDragging = false;
    QPoint FDragStart, FWindowStart;
};

class TUiGradient : public TUiCustomGradient {
public:
    using TUiCustomGradient::TUiCustomGradient;
};
