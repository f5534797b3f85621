#pragma once
// The off-screen canvas of the analog meters (round, horizontal, thermometer). A meter paints
// its whole face into a kept picture of its size only when something but the value changed
// (Invalidate); a new value draws just its pointer, bar or value box into that picture through
// DrawOnCanvas and repaints that rectangle, so a 100 ms poll costs next to nothing.
//
// Meters implement Paint(), drawing on Canvas(); the picture is refreshed on the next paint event
// after Invalidate and on resizing. Hiding a meter takes it out of the flash service;
// showing it again lets it decide anew (PointerFlash).
//
// The settings every meter shares live here too: automatic sizing, the unit font, the option
// set (each meter names its own option bits and sets its default set) and the inner and outer
// bevels, each of which repaints the face, as does a change of the signal settings (ParamChange).
// So does the frame every meter paints first: the outer bevel and the one or two names at the
// bottom (GaMeterFace.cpp); each meter says through its TMeterFace which of its option bits
// stand for those parts, and measures, sizes and paints the rest of its face itself.
#include "components/gauges/base/_gclassAnalog.h"
#include "components/gauges/base/_gclassSettings.h"
#include "platform/DeviceImage.h"

#include <QImage>
#include <functional>

class QPainter;

// Which of a meter's own option bits stand for the parts every meter lays out alike (0: the meter
// has no such option), and the two ways the meters' frames differ.
struct TMeterFace {
    int BevelInner = 0;
    int BevelOuter = 0;
    int Name1 = 0;
    int Name2 = 0;
    int Value = 0;
    int Unit = 0;
    // Without the outer bevel the face is filled in the bevel's colour (else it stays clBtnFace).
    bool FillBare = false;
    // A name is placed by its centre on the middle of the face (else by its left edge, centred by
    // its own width; the two differ by a pixel where the widths' parities differ).
    bool NamesByCentre = false;
};

class TGaAnalogMeter : public TGaAnalogGControl {
public:
    TGaAnalogMeter(QWidget* AOwner, const TMeterFace& Face);

    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    platform::Font& FontUnit() { return FFontUnit; }
    void SetFontUnit(const platform::Font& Value);
    int Options() const { return FOptions; }
    // A meter whose options start or stop something besides the face (the flash) adds that.
    virtual void SetOptions(int Value);
    void ParamChange(QObject* Sender) override;
    TGaSBevel& BevelInner() { return FBevelInner; }
    TGaSBevel& BevelOuter() { return FBevelOuter; }
    void Loaded() override;

    // Read-outs of the last painting: the inner area was too small for the meter's own parts,
    // and the size the meter's content asks for (taken whether or not AutoSize applies it).
    bool TooSmall() const { return FTooSmall; }
    int MeterWidth() const { return FMeterWidth; }
    int MeterHeight() const { return FMeterHeight; }

    void Invalidate() override;
    void setVisible(bool visible) override;
    // The control's Visible property: true until hidden, also before a top-level test meter is
    // ever shown (Qt counts such a widget as hidden).
    bool Visible() const { return FVisible; }

    // The kept picture of the face; tests compare it before and after a value change.
    const QImage& CanvasImage() const { return FImage; }
    // Brings the picture up to date now (what the next paint event would do).
    void Refresh();

protected:
    // Draws the whole face on Canvas().
    virtual void Paint() = 0;
    // Decides whether the meter blinks; called when it is shown again.
    virtual void PointerFlash() {}
    QPainter* Canvas() const { return FCanvas; }
    // Runs Draw with Canvas() on the kept picture (when it is current) and repaints Area.
    void DrawOnCanvas(const QRect& Area, const std::function<void()>& Draw);
    bool CanvasReady() const { return !FDirty && !FImage.isNull(); }
    // A property change repaints at once, unless the meter is inside BeginUpdate/EndUpdate,
    // whose end repaints once for all of them.
    void RepaintUnlessUpdating()
    {
        if (UpdateCount() == 0)
            Invalidate();
    }

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    // Whether an option bit of the meter's face is set; a part the meter lacks (0) never is.
    bool Shows(int Bit) const { return Bit != 0 && (FOptions & Bit) != 0; }
    static QSize TextSize(const platform::Font& Font, const QString& Text);
    // Runs Measure with the face's painter while painting, else with one on a scratch picture
    // of the same kind, so sizes come out alike either way.
    void Measure(const std::function<void(QPainter&)>& Measure);
    // Takes the sizes of the two names in the control's font.
    void MeasureNames();
    // Adds the names shown to a content size: their heights, and their widths plus Frame.
    void AddNames(int& Width, int& Height, int Frame) const;
    // Keeps the size the content asks for and takes it when AutoSize is on.
    void FitTo(int Width, int Height);
    // Paints the outer bevel (or the bare face) and the names shown, and returns the area inside
    // the bevel and above the names.
    QRect PaintFrameAndNames(QPainter& C);
    // The fill of a minimum or maximum marker at ExtremePPT: the colour of the sector it stands in
    // when the min/max settings ask for sector colours, else the marker's own.
    TColor MarkerColor(int ExtremePPT, TColor Own) const;
    // Paints the inner bevel over Area when it is shown, and leaves Area the part inside it.
    void PaintInnerBevel(QPainter& C, QRect& Area);

    const TMeterFace FFace;
    bool FAutoSize = true;
    platform::Font FFontUnit;
    int FOptions = 0; // each meter's constructor sets its default set
    TGaSBevel FBevelInner;
    TGaSBevel FBevelOuter;

    QSize FName1Size, FName2Size, FUnitSize;
    bool FTooSmall = false;
    int FMeterWidth = 0;
    int FMeterHeight = 0;
    // What lies under the parts a new value redraws, kept at the last full paint.
    QImage FBackground = QImage(1, 1, QImage::Format_RGB32);

private:
    void RefreshOnce();

    QImage FImage;
    QPainter* FCanvas = nullptr;
    bool FDirty = true;
    bool FPainting = false;
    bool FVisible = true;
};
