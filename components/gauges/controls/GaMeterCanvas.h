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
// The settings every meter shares live here too: automatic sizing, the unit font and the option
// set (each meter names its own option bits and sets its default set), each of which repaints
// the face, as does a change of the signal settings (ParamChange).
#include "components/gauges/base/_gclassAnalog.h"

#include <QImage>
#include <functional>

class QPainter;

class TGaAnalogMeter : public TGaAnalogGControl {
public:
    explicit TGaAnalogMeter(QWidget* AOwner = nullptr);

    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    platform::Font& FontUnit() { return FFontUnit; }
    void SetFontUnit(const platform::Font& Value);
    int Options() const { return FOptions; }
    // A meter whose options start or stop something besides the face (the flash) adds that.
    virtual void SetOptions(int Value);
    void ParamChange(QObject* Sender) override;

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

    bool FAutoSize = true;
    platform::Font FFontUnit;
    int FOptions = 0; // each meter's constructor sets its default set

private:
    void RefreshOnce();

    QImage FImage;
    QPainter* FCanvas = nullptr;
    bool FDirty = true;
    bool FPainting = false;
    bool FVisible = true;
};
