// Ranges, log flags, digits and values of any kind through the gauges' value path: the signal
// settings, the analog gauge base (linear and logarithmic), the needle meters' range, position
// and geometry setters, and the building of scale labels. UBSan catches a float-to-int conversion
// out of range or a division by zero; a label loop that never ends shows as a timeout.
#include "components/gauges/base/_gaproc.h"
#include "components/gauges/base/_gclassAdjust.h"
#include "components/gauges/base/_gclassAnalog.h"
#include "components/gauges/base/_gclassScale.h"
#include "components/ui/Uiangularmeter.h"
#include "components/ui/Uimeter.h"
#include "platform/NumericLocale.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QPainter>

#include <cstdint>
#include <cstring>
#include <memory>

namespace {

// Takes values off the front of the input; zeros once it runs out.
struct Input {
    const uint8_t* data;
    size_t size;
    template <typename T> T Take()
    {
        // Starts at zero because fewer bytes than T needs may be left: with two left, an int32_t
        // gets those two and its other two stay zero.
        T v {};
        const size_t n = std::min(sizeof(T), size);
        // Copied as bytes since data may be unaligned for T; a float or double can come out as NaN
        // or infinity.
        std::memcpy(&v, data, n);
        data += n;
        size -= n;
        return v;
    }
    bool More() const { return size > 0; }
};

QApplication& App()
{
    // QApplication keeps references to argc and argv, so they must live as long as it does.
    static int argc = 1;
    static char name[] = "gaugevalue_fuzz";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        // Qt reads this while the application is constructed, so it must be set first.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        auto* made = new QApplication(argc, argv);
        // Called after the constructor, because on Unix QApplication sets the locale from the
        // environment and would undo a numeric locale set earlier.
        platform::KeepNumbersInC();
        return made;
    }();
    return *app;
}

void AnalogGauge(Input& in)
{
    TGaAnalogGControl g;
    g.Loaded();
    TSignalSettings& s = g.SignalSettings();
    s.SetDigitalFrom(in.Take<int32_t>());
    s.SetDigitalTo(in.Take<int32_t>());
    s.SetValueFrom(in.Take<float>());
    s.SetValueTo(in.Take<float>());
    if (in.Take<uint8_t>() & 1)
        g.SetLogScale(true);
    g.SetLimitUpper(in.Take<float>());
    g.SetLimitLower(in.Take<float>());
    for (int i = 0; i < 16 && in.More(); ++i) {
        const uint8_t op = in.Take<uint8_t>();
        switch (op % 4) {
        case 0: g.SetDigit(in.Take<int32_t>()); break;
        case 1: g.SetValue(in.Take<float>()); break;
        // Bit 2 is independent of the two bits that choose the case: op 2 switches the log scale
        // off, op 6 switches it on.
        case 2: g.SetLogScale(op & 4); break;
        default: g.SetMin(in.Take<float>(), 0.0); break;
        }
    }
}

// The adjustable base: any ranges, digits, values, wheel deltas and keys.
void AdjustableControl(Input& in)
{
    TGaAnalogCControl c;
    c.Loaded();
    TSignalSettings& s = c.SignalSettings();
    s.SetDigitalFrom(in.Take<int32_t>());
    s.SetDigitalTo(in.Take<int32_t>());
    s.SetValueFrom(in.Take<float>());
    s.SetValueTo(in.Take<float>());
    c.SetChangeLarge(in.Take<int32_t>());
    c.SetChangeSmall(in.Take<int32_t>());
    // The eight entries must match the % 8 below; op 28 picks case 3 and, as 28 >> 3 is 3,
    // Key_Home.
    static const int keys[] = {Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Home,
                               Qt::Key_Left,   Qt::Key_Down,     Qt::Key_Up,  Qt::Key_Right};
    for (int i = 0; i < 24 && in.More(); ++i) {
        const uint8_t op = in.Take<uint8_t>();
        switch (op % 5) {
        case 0: c.SetDigit(in.Take<int32_t>()); break;
        case 1: c.SetValue(in.Take<float>()); break;
        case 2: {
            QWheelEvent w(QPointF(1, 1), QPointF(1, 1), QPoint(), QPoint(0, in.Take<int32_t>()), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
            // sendEvent delivers the event before it returns, so the event can live on the stack.
            QCoreApplication::sendEvent(&c, &w);
            break;
        }
        case 3: {
            QKeyEvent k(QEvent::KeyPress, keys[(op >> 3) % 8], Qt::NoModifier);
            QCoreApplication::sendEvent(&c, &k);
            break;
        }
        default: c.DoChange(in.Take<int32_t>(), in.Take<int32_t>()); break;
        }
    }
}

void AngularMeter(Input& in)
{
    TUiAngularMeter m;
    m.SetTicks(in.Take<int32_t>());
    m.SetLabels(in.Take<int32_t>());
    m.SetTicksEnlarge(in.Take<int32_t>());
    // Gives 0 to 360 with both ends included; 361 wraps to 0.
    m.SetAngleOffset(in.Take<uint16_t>() % 361);
    m.SetRadius(in.Take<int16_t>());
    for (int i = 0; i < 8 && in.More(); ++i) {
        // The try covers a single setter, so after a refused value the loop goes on with the same
        // meter.
        try {
            switch (in.Take<uint8_t>() % 3) {
            case 0: m.SetMinValue(in.Take<double>()); break;
            case 1: m.SetMaxValue(in.Take<double>()); break;
            default: m.SetPosition(in.Take<double>()); break;
            }
        } catch (const EUiException&) {
        }
        // Runs after a refused value too. The results are dropped, since the sanitizers watching
        // the arithmetic are the check.
        const double a = m.NeedleAngle();
        m.CalcNeedlePoint(m.MeterWidth(), m.MeterHeight(), m.GetRadius(), a);
    }
}

void PanelMeter(Input& in)
{
    TUiMeter m;
    m.Scale().SetTicks(in.Take<int32_t>());
    m.SetAngle(in.Take<int16_t>());
    for (int i = 0; i < 8 && in.More(); ++i) {
        try {
            switch (in.Take<uint8_t>() % 3) {
            case 0: m.SetMinValue(in.Take<int32_t>()); break;
            case 1: m.SetMaxValue(in.Take<int32_t>()); break;
            default: m.SetPosition(in.Take<int32_t>()); break;
            }
        } catch (const EUiException&) {
        }
        // Needle geometry is worked out after each step, so every intermediate range and position
        // is tried, not just the last.
        m.NeedleTick();
        m.NeedleEnd();
    }
}

void ScaleLabels(Input& in)
{
    // A painter needs a paint device, and an image serves without a window. The painter ends with
    // this function, which frees the shared image for the next run.
    static QImage image(4, 4, QImage::Format_RGB32);
    QPainter p(&image);
    TScaleSettings s;
    s.SetSteps(in.Take<int8_t>());
    s.SetSubSteps(in.Take<int8_t>());
    s.SetLogScale(in.Take<uint8_t>() & 1);
    // The two are independent, so lo may lie above hi.
    const float lo = in.Take<float>(), hi = in.Take<float>();
    s.CalcHSize(p, lo, hi);
    s.CalcSize(p, lo, hi);
    TScaleSettings::CalcLogScaleSteps(in.Take<int32_t>(), in.Take<int32_t>());
}

} // namespace

// fontconfig keeps a cache for the life of the process; that is not ours to free.
extern "C" const char* __lsan_default_suppressions()
{
    // LeakSanitizer finds this function by its name and ignores leaks with a stack frame matching
    // the pattern.
    return "leak:libfontconfig\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    App();
    Input in {data, size};
    // The first byte picks the driver and the rest is its data. Empty input reads as 0, so it runs
    // AnalogGauge on zeros and skips its loop.
    switch (in.Take<uint8_t>() % 5) {
    case 0: AnalogGauge(in); break;
    case 1: AngularMeter(in); break;
    case 2: PanelMeter(in); break;
    case 3: AdjustableControl(in); break;
    default: ScaleLabels(in); break;
    }
    return 0;
}
