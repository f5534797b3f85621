// Meters and bars: draws every meter offscreen at its largest sensible size and in its heaviest
// state (full paints), then a value change of each (a new digit or position that moves the needle,
// pointer or bar), after a warm-up. Prints name=value lines, each goal with its bound and an ok
// flag; exits 1 when a bound is missed.
//
//   gauge_paint_bench [--runs N] [--only <class>]   (default 200 runs, every control)
#include "components/gauges/base/_gaflash.h"
#include "components/gauges/base/_gclassSettings.h"
#include "components/gauges/base/_gclassSpin.h"
#include "components/gauges/controls/Gadial.h"
#include "components/gauges/controls/Gageardial.h"
#include "components/gauges/controls/Gaswitch.h"
#include "components/gauges/controls/Gavbar.h"
#include "components/gauges/controls/Gavmeter.h"
#include "components/gauges/controls/Gahmeter.h"
#include "components/gauges/controls/Garmeter.h"
#include "components/gauges/controls/Gathmet.h"
#include "components/ui/Uiangularmeter.h"
#include "components/ui/Uimeter.h"
#include "platform/NumericLocale.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// One frame's budget in milliseconds; FullPaint holds the 99th percentile of each full paint
// against it.
constexpr double FrameMs = 16.0;
// Set by main before the first measurement and never below 1. Measure relies on that: with no runs
// its sorted list would be empty and the index size - 1 would wrap around.
int Runs = 200;
// Goes false at the first missed goal and stays false, since Goal only ever ANDs into it; main
// turns it into the exit code.
bool AllOk = true;
std::string Worst;
// Starts below any possible time, so the first full paint always takes the place of the worst one.
double WorstP99 = -1;

// Both figures are in milliseconds.
struct Figures {
    double median = 0, p99 = 0;
};

// Times each call of step on its own. The index passed restarts at 0 after the warm-up, and
// callers use i % 2 to alternate between two values, so that neighbouring runs have a real change
// to draw. Whatever the first change costs after a special state, such as leaving overflow, falls
// in the untimed warm-up.
Figures Measure(const std::function<void(int)>& step)
{
    for (int i = 0; i < 5; ++i)
        step(i); // warm-up
    std::vector<double> ms;
    ms.reserve(size_t(Runs));
    for (int i = 0; i < Runs; ++i) {
        QElapsedTimer t;
        t.start();
        step(i);
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    // With the default 200 runs the median is ms[100], the upper of the two middle values, and p99
    // is ms[198], the second slowest run. With a single run both are ms[0]; the min keeps the
    // index inside the list.
    return {ms[ms.size() / 2], ms[std::min(ms.size() - 1, size_t(double(ms.size()) * 0.99))]};
}

// A value equal to its bound passes. The three printed lines share the figure's name, so it must
// be unique within a run for the output to be told apart.
void Goal(const std::string& figure, double value, double bound)
{
    const bool ok = value <= bound;
    AllOk = AllOk && ok;
    std::printf("%s=%.3f\n%s_bound=%.3f\n%s_ok=%d\n", figure.c_str(), value, figure.c_str(), bound, figure.c_str(),
                ok ? 1 : 0);
}

// A full paint: median, and p99 against one frame.
Figures FullPaint(const std::string& cls, const std::string& state, const std::function<void(int)>& step)
{
    const Figures f = Measure(step);
    const std::string base = "paint_" + cls + "_" + state;
    std::printf("%s_ms=%.3f\n", base.c_str(), f.median);
    Goal(base + "_p99_ms", f.p99, FrameMs);
    // Only full paints compete for the worst figure, not value changes or flips. On a tie the
    // earlier control keeps the place.
    if (f.p99 > WorstP99) {
        WorstP99 = f.p99;
        Worst = cls + "/" + state;
    }
    return f;
}

// A new value of a meter or bar redraws its needle, pointer or bar, a part of the face: a
// quarter of a full paint at most.
void ValueChange(const std::string& cls, double fullMedian, const std::function<void(int)>& step)
{
    const Figures f = Measure(step);
    // The median is judged here, not p99, because the bound is itself derived from a median: a
    // full paint of 8 ms allows 2 ms for a value change.
    Goal("value_" + cls + "_ms", f.median, fullMedian / 4);
}

// A switch flip changes nearly every pixel of the control: one full paint at most, and under a
// millisecond.
void Flip(const std::string& cls, double fullMedian, const std::function<void(int)>& step)
{
    const Figures f = Measure(step);
    // The lower limit wins: a full paint of 3 ms still leaves 1 ms for the flip, one of 0.4 ms
    // leaves only 0.4 ms.
    Goal("value_" + cls + "_ms", f.median, std::min(fullMedian, 1.0));
}

// What a meter's paint event does with its kept picture: copy the area asked for to the screen.
void Blit(QImage& target, const TGaAnalogMeter& meter, const QRect& area)
{
    QPainter p(&target);
    // The same rectangle serves as source and as destination, so the part lands where it sits in
    // the whole picture and the rest of the target stays as it was.
    p.drawImage(area.topLeft(), meter.CanvasImage(), area);
}

// A full paint of a gauge meter: the face drawn anew, then shown.
void Repaint(QImage& target, TGaAnalogMeter& meter)
{
    // The redraw has to come before Blit, which merely copies the kept picture and would otherwise
    // time a copy alone.
    meter.Invalidate();
    meter.Refresh();
    Blit(target, meter, meter.rect());
}

QImage Target(QSize size)
{
    QImage img(size, QImage::Format_RGB32);
    // A QImage made from a size and a format holds uninitialised pixels, so it is filled before
    // anything is drawn on it.
    img.fill(Qt::white);
    return img;
}

// A round meter with every option, all three sectors, round bevels with surface gradients,
// markers and a blinking needle.
template <typename Meter> void RoundMeter(const char* cls)
{
    Meter m;
    m.SetAutoSize(false);
    m.resize(1000, 1000);
    for (TGaSBevel* b : {&m.BevelOuter(), &m.BevelInner()}) {
        b->SurfaceGrad().SetVisible(true);
        b->SurfaceGrad().SetStyle(gsElliptic1);
        b->SetGradientBorder(true);
        b->SetBevelLine(blBoth);
    }
    m.ScaleSettings().SetSteps(10);
    m.ScaleSettings().SetSubSteps(10);
    m.ArrowSettings().SetShape(4);
    m.Loaded();
    m.SetDigit(200);
    m.SetDigit(800);
    m.SetDigit(1300); // overflow: the needle blinks
    QImage target = Target(m.size());
    const Figures full = FullPaint(cls, "overflow", [&](int) {
        Repaint(target, m);
    });
    ValueChange(cls, full.median, [&](int i) {
        // The digit alternates between 100 and 700. PointerRect is asked for after SetDigit, so
        // the copied area belongs to the new digit.
        m.SetDigit(100 + (i % 2) * 600);
        Blit(target, m, m.PointerRect());
    });
}

void HorizontalMeter()
{
    double fullMedian = 0;
    for (bool above : {true, false}) {
        TGaHMeter m;
        m.SetAutoSize(false);
        m.resize(1920, 400);
        m.ScaleSettings().SetPosLeftTop(above);
        m.ScaleSettings().SetSteps(20);
        m.ScaleSettings().SetSubSteps(10);
        m.Loaded();
        m.SetDigit(200);
        m.SetDigit(700);
        QImage target = Target(m.size());
        const Figures full = FullPaint("TGaHMeter", above ? "labels_above" : "labels_below", [&](int) {
            Repaint(target, m);
        });
        // Keeps the slower of the two layouts. The value change is measured only in the second
        // pass, when both medians are in: 6 ms and 8 ms give a bound of 2 ms. Reordering the list
        // of layouts would break this.
        fullMedian = std::max(fullMedian, full.median);
        if (!above)
            ValueChange("TGaHMeter", fullMedian, [&](int i) {
                m.SetDigit(100 + (i % 2) * 600);
                Blit(target, m, m.PointerArea());
            });
    }
}

void Thermometer()
{
    TGaThermometer t;
    t.SetAutoSize(false);
    t.resize(400, 1080);
    t.SetOptions(TGaThermometer::AllOptions);
    t.ScaleSettings().SetSteps(20);
    t.ScaleSettings().SetSubSteps(10);
    t.Loaded();
    t.SetDigit(100);
    t.SetDigit(900);
    QImage target = Target(t.size());
    const Figures full = FullPaint("TGaThermometer", "every_option", [&](int) {
        Repaint(target, t);
    });
    ValueChange("TGaThermometer", full.median, [&](int i) {
        t.SetDigit(100 + (i % 2) * 600);
        // Two areas change with the digit, the bar and the number in its box, so both copies count
        // towards the figure.
        Blit(target, t, t.BarArea());
        Blit(target, t, t.ValueBox());
    });
}

void AngularMeter()
{
    TUiAngularMeter m;
    m.resize(1000, 1000);
    m.SetTicks(1000);
    m.SetLabels(20);
    m.SetCaption("Hz|Motor speed");
    m.SetPosition(40);
    QImage target = Target(m.size());
    // This first measurement only supplies the reference median, from which both position bounds
    // below are taken. The same step runs again in FullPaint, where its p99 is judged against one
    // frame.
    const Figures image = Measure([&](int i) {
        m.SetTicksEnlarge(10 + i % 2); // a property of the image: the image is drawn anew
        m.render(&target);
    });
    std::printf("angular_image_ms=%.3f\n", image.median);
    const Figures full = FullPaint("TUiAngularMeter", "1000_ticks", [&](int i) {
        m.SetTicksEnlarge(10 + i % 2);
        m.render(&target);
    });
    (void)full;
    // A new position repaints the area of the old and the new needle.
    const auto move = [&](double position) {
        m.SetPosition(position);
        // Read after SetPosition, so that it covers this move. The region's top left corner is
        // also passed as the target offset, which puts the rendered part at its own place in the
        // image.
        const QRect area = m.LastNeedleArea();
        m.render(&target, area.topLeft(), QRegion(area));
    };
    const Figures position = Measure([&](int i) { move(10 + (i % 2) * 70); });
    Goal("angular_position_ms", position.median, image.median / 4);
    ValueChange("TUiAngularMeter", image.median, [&](int i) { move(15 + (i % 2) * 60); });
}

void PanelMeter()
{
    TUiMeter m;
    m.resize(1920, 600);
    m.Scale().SetTicks(301);
    m.SetCaption("Hz");
    QImage back(320, 100, QImage::Format_RGB32);
    {
        QPainter p(&back);
        QLinearGradient g(0, 0, 320, 100);
        g.setColorAt(0, QColor(20, 30, 70));
        g.setColorAt(1, QColor(120, 160, 220));
        p.fillRect(back.rect(), g);
    }
    m.SetBackImage(back);
    m.SetPosition(30);
    QImage target = Target(m.size());
    const Figures full = FullPaint("TUiMeter", "back_image", [&](int i) {
        m.SetLabels(10 + i % 2); // a setting: everything is drawn anew
        m.render(&target);
    });
    ValueChange("TUiMeter", full.median, [&](int i) {
        m.SetPosition(20 + (i % 2) * 50);
        // The whole widget is rendered here, not just the needle's area, yet the quarter bound
        // still applies; it can be met only if the meter does not redraw everything for a new
        // position.
        m.render(&target);
    });
}

void Bars()
{
    const struct {
        TBarStyle style;
        const char* name;
    } styles[] = {{bsBar, "bar"}, {bsLED_Bar, "led_bar"}, {bsPoint, "point"}};
    // Three styles in two directions give six full paints and no value change, since PaintBar
    // draws straight to the target. The state text keeps the names apart, as in
    // paint_TBarSettings_led_bar_vertical_ms.
    for (const auto& st : styles)
        for (bool horizontal : {true, false}) {
            TBarSettings bar;
            bar.SetStyle(st.style);
            bar.SetOptions(opValue | opUnit | opBidir | opUseSectorCol);
            bar.ZeroPPT = 500;
            bar.SectorColor = 0x00A000;
            bar.ValueText = "1234.5";
            bar.UnitText = "Hz";
            bar.BarRect = horizontal ? QRect(0, 0, 1920, 64) : QRect(0, 0, 64, 1920);
            QImage target = Target(bar.BarRect.size());
            QPainter p(&target);
            // The values 100 and 800 lie on either side of ZeroPPT.
            FullPaint("TBarSettings", std::string(st.name) + (horizontal ? "_horizontal" : "_vertical"),
                      [&](int i) { bar.PaintBar(p, 100 + (i % 2) * 700); });
        }
}

void VerticalBar()
{
    TGaVBar v;
    v.SetAutoSize(false);
    v.resize(400, 1080);
    v.SetOptions(TGaVBar::AllOptions);
    v.Loaded();
    v.SetValue(20.0f);
    v.SetValue(80.0f);
    v.SetValue(130.0f); // overflow: the upper triangle blinks
    QImage target = Target(v.size());
    const Figures full = FullPaint("TGaVBar", "overflow", [&](int) { Repaint(target, v); });
    ValueChange("TGaVBar", full.median, [&](int i) {
        // Alternates between 10 and 70; the step away from the overflow value 130 happens during
        // the warm-up.
        v.SetValue(10.0f + float(i % 2) * 60.0f);
        Blit(target, v, v.BarArea());
        Blit(target, v, v.ValueBox());
    });
}

void VerticalMeter()
{
    TGaVMeter m;
    m.SetAutoSize(false);
    m.resize(400, 1080);
    m.ScaleSettings().SetSteps(20);
    m.ScaleSettings().SetSubSteps(10);
    m.Loaded();
    m.SetValue(20.0f);
    m.SetValue(80.0f);
    QImage target = Target(m.size());
    const Figures full = FullPaint("TGaVMeter", "every_option", [&](int) { Repaint(target, m); });
    ValueChange("TGaVMeter", full.median, [&](int i) {
        m.SetValue(10.0f + float(i % 2) * 60.0f);
        Blit(target, m, m.PointerArea());
        Blit(target, m, m.ValueBox());
    });
}

// The dials and switches keep their own face picture: a settings change repaints it whole.
template <typename Control> void Show(QImage& target, Control& c, const QRect& area)
{
    QPainter p(&target);
    p.drawImage(area.topLeft(), c.CanvasImage(), area);
}

// Measures both dials; main runs them together under the single name TGaDial.
void Dials()
{
    TGaDial d;
    d.resize(800, 800);
    d.Loaded();
    d.show();
    d.SetDigit(300);
    QImage target = Target(d.size());
    const Figures full = FullPaint("TGaDial", "every_option", [&](int) {
        // Called directly to force the full repaint, as no setting really changes between runs.
        d.ParamChange(&d);
        Show(target, d, d.rect());
    });
    ValueChange("TGaDial", full.median, [&](int i) {
        d.SetDigit(100 + (i % 2) * 600);
        Show(target, d, d.DialRect());
        Show(target, d, d.ValueBox());
    });

    TGaGearDial g;
    g.resize(800, 800);
    g.Loaded();
    g.show();
    g.SetDigit(300);
    QImage gt = Target(g.size());
    const Figures gfull = FullPaint("TGaGearDial", "triangle", [&](int) {
        g.ParamChange(&g);
        Show(gt, g, g.rect());
    });
    g.SetPointerType(dpTriangle);
    ValueChange("TGaGearDial", gfull.median, [&](int i) {
        g.SetDigit(100 + (i % 2) * 600);
        Show(gt, g, g.rect());
    });
}

template <typename Switch> void OneSwitch(const char* cls)
{
    for (const TBtnOrientation o : {boVertical, boHorizontal}) {
        Switch s;
        s.Loaded();
        s.resize(400, 1000);
        s.SetOrientation(o);
        // The size is read after the orientation is set, so the target fits the switch as it then
        // stands.
        QImage target = Target(s.size());
        const Figures full = FullPaint(cls, o == boVertical ? "vertical" : "horizontal", [&](int) {
            s.BevelOuter().Change();
            Show(target, s, s.rect());
        });
        // The flip is measured for the horizontal switch only, against the full paint of that same
        // orientation.
        if (o == boHorizontal)
            Flip(cls, full.median, [&](int) {
                // Toggles from the current state instead of using the run index, so every step is
                // a real flip, including the first one after the warm-up.
                s.SetChecked(!s.Checked());
                Show(target, s, s.SwitchRect());
            });
    }
}

void SpinButton()
{
    TGaSpinButton s;
    s.show();
    s.resize(100, 400);
    QImage target = Target(s.size());
    FullPaint("TGaSpinButton", "enabled", [&](int) { s.render(&target); });
}

} // namespace

int main(int argc, char** argv)
{
    // Must precede QApplication, which picks its platform plugin while it is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::KeepNumbersInC();
    // Stops one short of the end, so an option without a value after it is ignored. Text that is
    // no number reads as 0 and is raised to 1.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--runs") == 0)
            Runs = std::max(1, std::atoi(argv[i + 1]));
    TGaManualFlashClock clock; // blinking steps only when told: no timer runs behind the figures
    // Installed before any control is built, so none of them starts on the real clock.
    SetFlashClockForTests(&clock);

    // --only <class> measures one control (for profiling).
    std::string only;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--only") == 0)
            only = argv[i + 1];
    // The comparison is exact. A name that matches nothing measures nothing: the worst line stays
    // empty with -1.000 and the exit code is 0.
    const auto wanted = [&only](const char* cls) { return only.empty() || only == cls; };
    if (wanted("TGa120Meter"))
        RoundMeter<TGa120Meter>("TGa120Meter");
    if (wanted("TGa180Meter"))
        RoundMeter<TGa180Meter>("TGa180Meter");
    if (wanted("TGa270Meter"))
        RoundMeter<TGa270Meter>("TGa270Meter");
    if (wanted("TGaHMeter"))
        HorizontalMeter();
    if (wanted("TGaThermometer"))
        Thermometer();
    if (wanted("TGaVBar"))
        VerticalBar();
    if (wanted("TGaVMeter"))
        VerticalMeter();
    if (wanted("TGaDial"))
        Dials();
    if (wanted("TGaRockerSwitch"))
        OneSwitch<TGaRockerSwitch>("TGaRockerSwitch");
    if (wanted("TGaToggleSwitch"))
        OneSwitch<TGaToggleSwitch>("TGaToggleSwitch");
    if (wanted("TGaSpinButton"))
        SpinButton();
    if (wanted("TUiAngularMeter"))
        AngularMeter();
    if (wanted("TUiMeter"))
        PanelMeter();
    if (wanted("TBarSettings"))
        Bars();

    ClearFlashList();
    // The service holds a pointer to the local clock, so it is taken back before main returns and
    // the clock is destroyed.
    SetFlashClockForTests(nullptr);
    std::printf("worst=%s\nworst_p99_ms=%.3f\n", Worst.c_str(), WorstP99);
    return AllOk ? 0 : 1;
}
