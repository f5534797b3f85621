// Paint cost of the Ui controls at their largest sensible size and in their heaviest state:
// every control is painted N times after a warm-up and the median and 99th percentile of one
// paint are compared with one frame (16 ms). Also the shaped button's one-off rendering of its
// bevel pictures (under the wait cursor) and one tick of the scrolling banner.
// Usage: uipaint_bench [--runs N]. Prints name=value lines; exits 1 when a bound is missed.
#include "components/ui/Uiarrow.h"
#include "components/ui/Uibuttons.h"
#include "components/ui/Uicheckled.h"
#include "components/ui/Uidigit.h"
#include "components/ui/Uijoypad.h"
#include "components/ui/Uikeypad.h"
#include "components/ui/Uilcd.h"
#include "components/ui/Uilights.h"
#include "components/ui/Uimatrix.h"
#include "components/ui/Uiscrolltext.h"
#include "components/ui/Uispinner.h"
#include "components/ui/Uiswitch.h"
#include "platform/NumericLocale.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using namespace platform;

namespace {

// Number of figures over their bound so far. Figure raises it and main turns it into the exit
// code, so a measurement that bypasses Figure cannot fail the run.
int Failures = 0;

// Prints one measurement as three lines: the value, its bound and an ok flag. A miss is only
// counted, not acted on, so the remaining figures are still measured and printed. The name becomes
// the key of the output lines, so it has to differ from case to case.
void Figure(const QString& name, double value, double bound)
{
    // The bound itself still passes: 16.000 against 16 is ok. A NaN compares false and therefore
    // counts as a miss.
    const bool ok = value <= bound;
    std::printf("%s=%.3f\n%s_bound=%.3f\n%s_ok=%d\n", qPrintable(name), value, qPrintable(name), bound,
                qPrintable(name), ok ? 1 : 0);
    if (!ok)
        ++Failures;
}

// The time of one call, in milliseconds, `runs` times after a warm-up of a tenth.
std::vector<double> Timings(int runs, const std::function<void()>& work)
{
    // The warm-up runs the same work untimed, so first-use costs such as filling caches stay out
    // of the samples. 200 runs give 20 warm-up calls; fewer than 20 runs still give one. Work that
    // changes state, such as a scroll step, has therefore already moved on when timing starts.
    for (int i = 0; i < std::max(1, runs / 10); ++i)
        work();
    std::vector<double> ms;
    // Room for every sample up front, so the vector does not reallocate between two timed calls.
    ms.reserve(size_t(runs));
    QElapsedTimer t;
    for (int i = 0; i < runs; ++i) {
        t.start();
        work();
        // The elapsed time is read before push_back stores it, so the cost of storing is not part
        // of the sample.
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    // Median and P99 pick by position, so they depend on this ascending order.
    std::sort(ms.begin(), ms.end());
    return ms;
}

// Needs a sorted vector that is not empty. For an even count it takes the upper of the two middle
// values: of 200 samples index 100, the 101st smallest.
double Median(const std::vector<double>& v) { return v[v.size() / 2]; }
// Needs a sorted vector that is not empty, because size() - 1 would wrap around at zero. 200
// samples give index 198, the second largest; a single sample gives index 0. With few samples this
// is simply the slowest one: 10 samples give int(9.9) = 9, the last index.
double P99(const std::vector<double>& v) { return v[std::min(v.size() - 1, size_t(double(v.size()) * 0.99))]; }

// One control to be painted, with the two words that make up its figure name. The pointer does not
// own the control; the form does, as its parent.
struct Case {
    QString cls, state;
    QWidget* control;
};

// A checkerboard of 12 pixel squares. The parity of x / 12 + y / 12 picks the colour: (0, 0) gives
// 0 and the darker blue, (12, 0) gives 1 and the lighter one, (12, 12) gives 2 and the darker one
// again.
QImage Tile()
{
    QImage tile(24, 24, QImage::Format_RGB32);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            tile.setPixel(x, y, ((x / 12 + y / 12) % 2) ? qRgb(200, 220, 240) : qRgb(170, 200, 230));
    return tile;
}

// A plain background with a green ellipse inset by an eighth on each side: 32 x 32 gets an ellipse
// of 24 x 24 starting at (4, 4). The antialiased edge blends into the background, so the picture
// holds more than two flat colours.
QImage Picture(int w, int h, QColor background)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(background);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(30, 140, 60));
    p.drawEllipse(QRect(w / 8, h / 8, w * 3 / 4, h * 3 / 4));
    return img;
}

} // namespace

int main(int argc, char** argv)
{
    // Has to be set before QApplication is constructed, as the platform plugin is chosen there.
    // The offscreen plugin lets the program run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // On Unix the QApplication constructor takes over the environment's locale, in which printf
    // may write a decimal comma. The number format therefore has to be dealt with after it, not
    // before.
    platform::KeepNumbersInC();
    int runs = 200;
    // The loop ends one short of argc, so argv[i + 1] exists; a trailing --runs without a number
    // is ignored and 200 stays. Text that is not a number reads as 0 and is raised to 1, which
    // keeps the sample vectors from being empty. If the option is repeated, the last one counts.
    for (int i = 1; i + 1 < argc; ++i)
        if (QByteArray(argv[i]) == "--runs")
            runs = std::max(1, QByteArray(argv[i + 1]).toInt());

    // Parent of every control below. It lives on the stack and deletes them when main returns,
    // which is why none of the plain new calls has a matching delete.
    QWidget form;
    form.resize(2000, 1200);
    std::vector<Case> cases;
    // Registers a control for the paint loop further down. The cases are painted in the order they
    // are added here, after all of them have been set up and shown.
    const auto add = [&](const QString& cls, const QString& state, QWidget* w) { cases.push_back({cls, state, w}); };

    auto* hyper = new TUiHyperButton(&form);
    hyper->resize(400, 100);
    hyper->SetCaption("Start the drive");
    hyper->SetGlyph(Picture(32, 32, Qt::magenta));
    add("TUiHyperButton", "hot", hyper);
    auto* shadow = new TUiShadowButton(&form);
    shadow->resize(400, 100);
    shadow->SetCaption("Start the drive");
    add("TUiShadowButton", "normal", shadow);
    auto* demo = new TUiDemoButton(&form);
    demo->resize(400, 100);
    demo->SetCaption("Start the drive");
    demo->SetBitmap(Tile());
    demo->Font3D().SetStyle(f3dRaised);
    add("TUiDemoButton", "tiled3d", demo);

    TUiBitmapList list;
    // The picture is 8 * 256 = 2048 pixels wide. Divided by the image count of 8 set below, that
    // makes 256 pixels an image, the size the button is given, so width, count and button size
    // have to change together.
    list.Bitmaps().Add(Picture(256 * 8, 256, QColor(240, 240, 240)));
    auto* ani = new TUiAniButton(&form);
    ani->SetBitmapList(&list);
    ani->SetBitmapIndex(0);
    ani->SetImageCount(8);
    ani->resize(256, 256);
    ani->SetTransparent(true);
    add("TUiAniButton", "transparent", ani);

    auto* shape = new TUiShapeBtn(&form);
    shape->SetBitmap(Picture(512, 512, QColor(240, 240, 240)));
    add("TUiShapeBtn", "up", shape);

    auto* scroll = new TUiScrollText(&form);
    scroll->resize(1920, 40);
    scroll->Font().SetSize(20);
    scroll->SetCaption("Drive 3 running at 50.00 Hz - output current 12.5 A - DC bus 540 V");
    scroll->PixelStep = 4;
    add("TUiScrollText", "midpass", scroll);

    // The lights and the arrow are measured at base size and at four times the edge length, 80 x
    // 45 against 320 x 180, which is sixteen times the area. The state suffix keeps the two sets
    // of figures apart.
    for (int scale : {1, 4}) {
        auto* lights = new TUiLights(&form);
        lights->resize(80 * scale, 45 * scale);
        lights->SetLedState(AllLights);
        add("TUiLights", scale == 1 ? "lit" : "lit_4x", lights);
        auto* arrow = new TUiArrow(&form);
        arrow->resize(50 * scale, 45 * scale);
        arrow->SetActive(true);
        add("TUiArrow", scale == 1 ? "lit" : "lit_4x", arrow);
    }

    // The readouts, each at its largest sensible size and heaviest state.
    auto* matrix = new TUiMatrix(&form);
    matrix->SetLedStyle(ls19x27);
    matrix->SetLeds(80);
    // The 18 characters of the opening and the 80 eights make a text of 98 characters, more than
    // the 80 places set above.
    matrix->SetText(QStringLiteral("%BRUN %C50.00HZ %A").append(QString(80, u'8')));
    add("TUiMatrix", "80x19x27", matrix);
    auto* group = new TUiMatrixGroup(&form);
    group->SetPixelSize(3);
    group->SetCols(80);
    group->SetRows(25);
    QStringList lines;
    const char codes[] = "123456789ABCDEFG";
    for (int r = 0; r < 25; ++r) {
        QString line;
        // Each cell is three characters: a percent sign, one of the 16 codes and a letter. Cell
        // (0, 0) is "%1A" and cell (1, 0) is "%2H". The code moves on by one with every column and
        // every row, so neighbouring cells never share one. The modulo 16 also keeps the index off
        // the array's terminating zero.
        for (int c = 0; c < 80; ++c)
            line += QStringLiteral("%") + QLatin1Char(codes[(r + c) % 16]) + QLatin1Char(char('A' + (r * 7 + c) % 26));
        lines << line;
    }
    group->SetLines(lines);
    add("TUiMatrixGroup", "80x25_lit", group);
    auto* num = new TUiNum(&form);
    num->SetDigits(16);
    num->SetMax(2147483647);
    // One above the smallest int, so the range is symmetric and the value set below can be negated
    // without overflow.
    num->SetMin(-2147483647);
    num->SetValue(-2147483647);
    num->SetAutoSize(true);
    num->SetWidth(0);
    add("TUiNum", "16_signed", num);
    auto* lcdClock = new TUiClock(&form);
    lcdClock->SetShowSeconds(true);
    lcdClock->SetShowTimeZone(true);
    // The handler is called by hand because the event loop has not run yet, so no timer event can
    // have reached the clock.
    lcdClock->OnTimerEvent(lcdClock);
    add("TUiClock", "seconds_zone", lcdClock);
    auto* digits = new TUiDigitGroup(&form);
    digits->SetDigits(16);
    digits->resize(1920, 200);
    digits->SetValue(-123456789.123);
    add("TUiDigitGroup", "16_1920", digits);
    auto* digit = new TUiDigit(&form);
    digit->resize(600, 800);
    digit->SetShowDecimal(true);
    digit->SetValue(8);
    add("TUiDigit", "600x800", digit);

    // The input controls.
    auto* keypad = new TUiKeyPad(&form);
    keypad->Look().SetButtonWidth(100);
    keypad->Look().SetButtonHeight(100);
    keypad->Look().SetButtonBkg(Picture(90, 90, QColor(255, 0, 255)));
    for (int k = 1; k <= 4; ++k) {
        keypad->ExtraKey(k).SetCaption("ENTER");
        keypad->ExtraKey(k).SetWidth(100);
        keypad->ExtraKey(k).SetButtonBkg(Picture(90, 90, QColor(255, 0, 255)));
    }
    // Four buttons of 100 pixels with 2 pixels each, plus 2 more: 4 * 102 + 2 = 410 in both
    // directions. It follows from the button size set above.
    keypad->resize(4 * 102 + 2, 4 * 102 + 2);
    add("TUiKeyPad", "100x100_glyphs", keypad);
    TUiBitmapList switchList;
    switchList.Bitmaps().Add(Picture(200, 200, QColor(40, 40, 40)));
    auto* slide = new TUiSwitch(&form);
    slide->SetBitmapList(&switchList);
    slide->SetBackImageIndex(0);
    slide->SetPositions(20);
    slide->setFixedHeight(1000);
    slide->SetOffset(13);
    add("TUiSwitch", "20pos_1000_back", slide);
    auto* spinner = new TUiSpinner(&form);
    spinner->SetBounds(0, 0, 400, 800);
    add("TUiSpinner", "400x800", spinner);
    auto* checkLed = new TUiCheckLed(&form);
    checkLed->resize(1200, 40);
    checkLed->SetCaption("Restart the drive automatically after a mains failure when the run command is still present");
    add("TUiCheckLed", "hovered_long", checkLed);
    auto* joypad = new TUiJoypad(&form);
    joypad->resize(500, 500);
    joypad->SetDirections(jdUp | jdLeft);
    add("TUiJoypad", "500x500", joypad);

    form.show();
    // Delivers the events queued by show() before anything is timed, so that this one-off work
    // does not land in the first control's samples.
    QApplication::processEvents();
    {
        // The check LED hovered over its LED: the dithered fill.
        const TRect r = checkLed->CheckRect();
        // Two pixels inside the top left corner of the check rectangle, so the pointer is over the
        // LED and not over the caption.
        const QPoint at(r.Left + 2, r.Top + 2);
        QEnterEvent enter(at, checkLed->mapToGlobal(at), checkLed->mapToGlobal(at));
        // The control sees the same order as with a real pointer, first entering and then moving.
        // sendEvent delivers at once, so the state can be read straight after the move.
        QApplication::sendEvent(checkLed, &enter);
        QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(checkLed->mapToGlobal(at)), Qt::NoButton, Qt::NoButton, {});
        QApplication::sendEvent(checkLed, &move);
        // A different state only prints an extra line and does not count as a failure, but the
        // check LED's figures then describe another state than the one their name gives.
        if (checkLed->GlyphState() != 1)
            std::printf("check_led_hover_state=%d\n", checkLed->GlyphState());
    }
    // The shadow button's press state and the shaped button's down state are painted too.
    QString worst;
    // Below any possible time, so the first case always takes its place. On a tie the earlier case
    // stays.
    double worstP99 = -1;
    for (const Case& c : cases) {
        // Created outside the timed call, so allocating the image is not measured. The size is
        // read here and not at setup because a control may have adjusted its own size since then.
        QImage target(c.control->size(), QImage::Format_RGB32);
        const auto ms = Timings(runs, [&] { c.control->render(&target); });
        const QString name = QStringLiteral("paint_%1_%2").arg(c.cls, c.state);
        // Median and 99th percentile are judged separately against one frame, so a single slow
        // control can add two to the failure count.
        Figure(name + "_ms", Median(ms), 16);
        Figure(name + "_p99_ms", P99(ms), 16);
        if (P99(ms) > worstP99)
            worstP99 = P99(ms), worst = c.cls + u'/' + c.state;
    }

    // Far slower than a paint, so it gets a twentieth of the runs: 200 runs give 10 samples, and
    // never fewer than 5. It has a bound of 100 ms rather than a frame, because it happens when
    // the picture changes and not at each repaint.
    const auto render = Timings(std::max(5, runs / 20), [&] { shape->BitmapChanged(); });
    Figure("shape_render_ms", Median(render), 100);
    QImage banner(scroll->size(), QImage::Format_RGB32);
    // One sample is the step together with the repaint that shows it. Every call moves the text
    // on, so the samples cover successive positions of the banner.
    const auto tick = Timings(runs, [&] {
        scroll->TimerEvent();
        scroll->render(&banner);
    });
    Figure("scroll_tick_ms", Median(tick), 1);

    // One scroll step of each matrix with its repaint.
    QImage stepTarget(matrix->size(), QImage::Format_RGB32);
    matrix->SetAutoScroll(true);
    // Switched off after auto scroll has been turned on, so that steps come from the timed calls
    // below and not from the timer as well.
    matrix->Timer()->SetEnabled(false);
    Figure("scroll_TUiMatrix_ms", Median(Timings(runs, [&] {
        matrix->ScrollText();
        matrix->render(&stepTarget);
    })), 16);
    QImage groupTarget(group->size(), QImage::Format_RGB32);
    // Same measurement for the group: step and repaint in one sample, drawn into an image
    // allocated beforehand.
    Figure("scroll_TUiMatrixGroup_ms", Median(Timings(runs, [&] {
        group->ScrollStep();
        group->render(&groupTarget);
    })), 16);

    // The worst control is chosen by its 99th percentile among the paint cases; the bevel
    // rendering and the scroll figures do not take part.
    std::printf("worst=%s\nworst_p99_ms=%.3f\n", qPrintable(worst), worstP99);
    return Failures == 0 ? 0 : 1;
}
