// Pictures for people: every control of the later Ui units rendered offscreen in its main
// states and saved as PNG under <build>/gallery/ui/, named <class>-<state>.png. The test checks
// that each picture was written and is not blank; looking at them is for people.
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
#include "components/ui/Uithreads.h"
#include "platform/Clock.h"
#include "support/Mouse.h"

#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// The path starts from the executable's own folder, so the pictures land in the same place
// whatever the working directory is. mkpath also succeeds when the folder is already there; if it
// cannot create it, the failure shows up in Save, where writing the picture fails.
QString GalleryFolder()
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../gallery/ui");
    QDir().mkpath(folder);
    return QDir(folder).absolutePath();
}

// A tile of two colours for the demo button's picture.
QImage Tile()
{
    // The parity of x / 8 + y / 8 makes a 2 x 2 chequer of 8-pixel squares: (0, 0) gives 0 and the
    // darker blue, (8, 0) gives 1 and the lighter one, (8, 8) gives 2 and the darker one again.
    QImage tile(16, 16, QImage::Format_RGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            tile.setPixel(x, y, ((x / 8 + y / 8) % 2) ? qRgb(200, 220, 240) : qRgb(170, 200, 230));
    return tile;
}

// A green disc on a magenta ground. Antialiasing stays off, so the rim has no blended pixels and
// the picture holds exactly two colours.
QImage Glyph()
{
    QImage g(16, 16, QImage::Format_RGB32);
    g.fill(qRgb(255, 0, 255));
    QPainter p(&g);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 120, 0));
    p.drawEllipse(2, 2, 12, 12);
    return g;
}

// A rounded shape (a drive's start key) on the button face colour.
QImage ShapePicture(int size)
{
    // The parts scale with size: for 64 the disc is 48 wide at (8, 8) and the grey bar is 8 x 32
    // at (28, 16). The corners keep the face colour, which matters because the shaped button takes
    // its transparent colour from the bottom-left pixel.
    QImage img(size, size, QImage::Format_RGB32);
    img.fill(ToQColor(clBtnFace));
    QPainter p(&img);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 140, 60));
    p.drawEllipse(QRect(size / 8, size / 8, size * 3 / 4, size * 3 / 4));
    p.setBrush(QColor(230, 230, 230));
    p.drawRect(QRect(size * 7 / 16, size / 4, size / 8, size / 2));
    return img;
}

// Draws count square frames side by side, so 6 frames of 40 make a 240 x 40 strip. From frame to
// frame the disc gets greener and the white hand turns on by 1 / count of a circle, which makes a
// skipped or repeated frame easy to see.
QImage FrameStrip(int count, int size)
{
    QImage img(size * count, size, QImage::Format_RGB32);
    img.fill(ToQColor(clBtnFace));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < count; ++i) {
        p.setPen(QPen(Qt::black, 1));
        // Green runs from 60 in the first frame to 250 in the last; frame 2 of 6 gets 60 + 190 * 2
        // / 5 = 136. The max keeps a strip of one frame from dividing by zero.
        p.setBrush(QColor(60, 60 + 190 * i / std::max(1, count - 1), 60));
        const int inset = size / 6;
        p.drawEllipse(QRect(i * size + inset, inset, size - 2 * inset, size - 2 * inset));
        p.setPen(QPen(Qt::white, 2));
        // Angle 0 points up and grows clockwise, because x takes the sine and y, which grows
        // downwards, subtracts the cosine. Frame 3 of 6 is half a turn, so its hand points
        // straight down.
        const double a = 3.14159 * 2 * i / count;
        p.drawLine(QPointF(i * size + size / 2.0, size / 2.0),
                   QPointF(i * size + size / 2.0 + std::sin(a) * size / 3, size / 2.0 - std::cos(a) * size / 3));
    }
    return img;
}

// Gives the tests one shown window to put controls on. Controls are created as children of form,
// so those a test does not delete itself go away with the window.
struct Gallery : ::testing::Test {
    QWidget form;
    QStringList saved;

    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no picture is taken of a
        // window that never appeared.
        form.resize(700, 600);
        ASSERT_TRUE(testsupport::ShowAndWait(&form));
    }
    // Takes one picture of the control in its present state, so callers set the state first and
    // then call this. Saving again under the same class and state overwrites the earlier file.
    void Save(QWidget* control, const QString& cls, const QString& state)
    {
        // A child created after its parent was shown stays hidden until it is shown itself.
        control->show();
        const QString file = GalleryFolder() + u'/' + cls + u'-' + state + QStringLiteral(".png");
        const QImage img = control->grab().toImage();
        // The assertion leaves only this function; the calling test carries on with its remaining
        // pictures.
        ASSERT_TRUE(img.save(file)) << file.toStdString();
        // Not blank: a control's picture has more than one colour.
        const QRgb first = img.pixel(0, 0);
        // The scan compares with the top-left pixel and ends at the first one that differs, so
        // only a blank picture is read to the end.
        bool varied = false;
        for (int y = 0; y < img.height() && !varied; ++y)
            for (int x = 0; x < img.width() && !varied; ++x)
                varied = img.pixel(x, y) != first;
        EXPECT_TRUE(varied) << file.toStdString();
        saved << file;
    }
    // Normal, hot, pressed and disabled of a button.
    template <typename B> void ButtonStates(B* b, const QString& cls, QPoint face)
    {
        // The order matters: hot needs the mouse to have entered, and pressed is taken while it is
        // still inside. The point called face is in the button's own coordinates and has to lie
        // where a press counts.
        b->move(20, 20);
        Save(b, cls, "normal");
        testsupport::Enter(b);
        Save(b, cls, "hot");
        testsupport::Press(b, face);
        Save(b, cls, "pressed");
        // Released and left before disabling, so that neither the pressed nor the hot look carries
        // over into the disabled picture.
        testsupport::Release(b, face);
        testsupport::Leave(b);
        b->setEnabled(false);
        Save(b, cls, "disabled");
        // Enabled again for callers that go on with the same button, as the demo button does for
        // its focused and flat pictures.
        b->setEnabled(true);
    }
};

} // namespace

TEST_F(Gallery, Buttons)
{
    auto* hyper = new TUiHyperButton(&form);
    hyper->SetCaption("Hyper");
    hyper->SetGlyph(Glyph());
    hyper->resize(120, 30);
    ButtonStates(hyper, "TUiHyperButton", QPoint(20, 10));

    auto* shadow = new TUiShadowButton(&form);
    shadow->SetCaption("Shadow");
    ButtonStates(shadow, "TUiShadowButton", QPoint(20, 10));

    auto* demo = new TUiDemoButton(&form);
    demo->SetCaption("Demo");
    demo->SetBitmap(Tile());
    demo->Font3D().SetStyle(f3dRaised);
    demo->resize(150, 30);
    ButtonStates(demo, "TUiDemoButton", QPoint(20, 10));
    demo->SetTabStop(true);
    demo->setFocus();
    // A focus change may arrive only through the event loop, so the test waits for the button to
    // report it before taking the picture.
    testsupport::WaitUntil([&] { return demo->HasFocus(); }, 1000);
    Save(demo, "TUiDemoButton", "focused");
    // Focus is dropped first so that the flat picture shows the flat look alone.
    demo->clearFocus();
    demo->SetFlat(true);
    Save(demo, "TUiDemoButton", "flat");
}

TEST_F(Gallery, PictureButtons)
{
    // The list is local while the button belongs to the fixture's form, so the list is destroyed
    // first. That works because a button drops its link when its list goes away.
    TUiBitmapList list;
    list.Bitmaps().Add(FrameStrip(6, 40));
    auto* ani = new TUiAniButton(&form);
    ani->move(20, 20);
    ani->SetBitmapList(&list);
    ani->SetBitmapIndex(0);
    ani->SetImageCount(6);
    ani->resize(48, 48);
    ani->SetSwitchStyle(true);
    // Each pass saves first and ticks afterwards, so frame0 is the button before any tick and the
    // number in the name counts passes. Calling TimerEvent directly moves the animation on without
    // waiting for real time.
    for (int i = 0; i < 6; ++i) {
        Save(ani, "TUiAniButton", QStringLiteral("frame%1").arg(i));
        ani->Timer().SetEnabled(true);
        ani->TimerEvent();
    }

    auto* shape = new TUiShapeBtn(&form);
    shape->move(100, 20);
    shape->SetBitmap(ShapePicture(64));
    Save(shape, "TUiShapeBtn", "up");
    // The centre of the 64-pixel picture lies on the grey bar, thus on the shape; a press on the
    // surrounding face colour would not count and the picture would still show the button up.
    testsupport::Press(shape, QPoint(32, 32));
    Save(shape, "TUiShapeBtn", "down");
    testsupport::Release(shape, QPoint(32, 32));
}

TEST_F(Gallery, ScrollingText)
{
    auto* text = new TUiScrollText(&form);
    text->move(20, 20);
    text->resize(200, 22);
    text->SetColor(clBlack);
    text->Font().SetColor(clLime);
    text->Font().SetSize(11);
    text->SetCaption("Drive ready - 50.00 Hz");
    // With this large step, three ticks sent by hand bring the text partway through its pass, with
    // no wait for the timer.
    text->PixelStep = 60;
    for (int i = 0; i < 3; ++i)
        text->TimerEvent();
    Save(text, "TUiScrollText", "midpass");
}

TEST_F(Gallery, LightsAndArrows)
{
    // Indexed directly by the enum value, so the names must keep the enum's order and
    // ltGlassRounded must be 0. A new type inside the range needs a name here, or the index runs
    // past the array.
    const char* types[] = {"rounded", "rect", "square", "diamond"};
    for (int t = ltGlassRounded; t <= ltGlassDiamond; ++t) {
        // Four types in two orientations with two lamp states give 16 pictures. A fresh control
        // for each combination keeps the column's size from leaking into the next row.
        for (TUiOrientation o : {voHorizontal, voVertical}) {
            auto* lights = new TUiLights(&form);
            lights->move(20, 20);
            lights->SetLedType(TUiLightsType(t));
            lights->SetOrientation(o);
            if (o == voVertical)
                lights->resize(45, 120);
            lights->SetLedState(AllLights);
            Save(lights, "TUiLights", QStringLiteral("%1-%2-lit").arg(QLatin1String(types[t]), o == voVertical ? "column" : "row"));
            lights->SetLedState(LightBit(lsYellow));
            Save(lights, "TUiLights", QStringLiteral("%1-%2-yellow").arg(QLatin1String(types[t]), o == voVertical ? "column" : "row"));
            delete lights;
        }
    }
    // Indexed by the direction's enum value, so pdLeft must be 0 and the order must stay left,
    // right, up, down.
    const char* ways[] = {"left", "right", "up", "down"};
    for (int d = pdLeft; d <= pdDown; ++d) {
        auto* arrow = new TUiArrow(&form);
        arrow->move(20, 20);
        arrow->SetDirection(TUiArrowDirection(d));
        Save(arrow, "TUiArrow", QStringLiteral("%1-dark").arg(QLatin1String(ways[d])));
        arrow->SetActive(true);
        Save(arrow, "TUiArrow", QStringLiteral("%1-lit").arg(QLatin1String(ways[d])));
        delete arrow;
    }
}

TEST_F(Gallery, MatrixDisplays)
{
    // Indexed by the style's enum value in the same way, starting with ls9x13 as 0.
    const char* styles[] = {"9x13", "14x20", "19x27"};
    for (int st = ls9x13; st <= ls19x27; ++st) {
        auto* m = new TUiMatrix(&form);
        m->move(10, 10);
        m->SetLedStyle(TUiMatrixLedStyle(st));
        m->SetText("%BRUN %C50.0%%HZ %AFLT");
        Save(m, "TUiMatrix", QStringLiteral("colours-%1").arg(QLatin1String(styles[st])));
        delete m;
    }
    auto* m = new TUiMatrix(&form);
    m->move(10, 10);
    m->SetLeds(6);
    m->SetOrientation(voVertical);
    m->SetText("%FSTOP");
    m->SetAlignment(vaCenter);
    Save(m, "TUiMatrix", "vertical");
    // The same control goes on from its vertical setup, so orientation and size are set back
    // before the new text. That text has 23 characters, more than the 15 asked for, which gives
    // the scrolling something to move.
    m->SetOrientation(voHorizontal);
    m->SetLeds(15);
    m->SetText("Drive ready - press RUN");
    m->SetAutoScroll(true);
    // The timer is stopped after auto-scroll is switched on, so only the seven steps below move
    // the text and the picture does not depend on how fast the test runs.
    m->Timer()->SetEnabled(false);
    for (int i = 0; i < 7; ++i)
        m->ScrollText();
    Save(m, "TUiMatrix", "scrolled");
    m->SetLedsVisible(false);
    Save(m, "TUiMatrix", "scrolled-nocells");
    delete m;

    auto* g = new TUiMatrixGroup(&form);
    g->move(10, 10);
    g->SetCols(16);
    g->SetRows(4);
    g->SetPixelSize(2);
    // Four lines for the four rows set above.
    g->SetLines({"%BFREQ 50.00HZ", "%CCURR 12.5 A", "%AFAULT OC", "%9IDLE"});
    g->SetAlignment(taCenter);
    Save(g, "TUiMatrixGroup", "mixed");
    g->SetScrollDirection(TUiScrollDirection::sdRightToLeft);
    for (int i = 0; i < 4; ++i)
        g->ScrollStep();
    Save(g, "TUiMatrixGroup", "scrolled");
    delete g;
}

TEST_F(Gallery, LcdReadouts)
{
    // Indexed by the number style's enum value, with ns13x24 as 0.
    const char* styles[] = {"13x24", "11x20", "7x13", "12x17", "5x7"};
    for (int st = ns13x24; st <= ns5x7; ++st) {
        auto* n = new TUiNum(&form);
        n->move(10, 10);
        n->SetStyle(TUiNumStyle(st));
        n->SetAutoSize(true);
        // The minimum is lowered before the value is set, so that -42 already lies inside the
        // range.
        n->SetMin(-999);
        n->SetValue(-42);
        n->SetWidth(0);
        Save(n, "TUiNum", QStringLiteral("%1-negative").arg(QLatin1String(styles[st])));
        n->SetValue(7);
        n->SetLeadingZero(true);
        Save(n, "TUiNum", QStringLiteral("%1-leadingzero").arg(QLatin1String(styles[st])));
        // Leading zeros go off before blanking goes on, so the last picture shows blanking alone,
        // on the value 0 it is meant for.
        n->SetLeadingZero(false);
        n->SetZeroBlank(true);
        n->SetValue(0);
        Save(n, "TUiNum", QStringLiteral("%1-blank").arg(QLatin1String(styles[st])));
        delete n;
    }
    // A clock with a fixed time makes the pictures the same on every run. The control is told to
    // read it by calling OnTimerEvent by hand after each change.
    ManualClock clock(QDateTime(QDate(2024, 3, 1), QTime(9, 41, 27)));
    SetClockForTests(&clock);
    auto* c = new TUiClock(&form);
    c->move(10, 10);
    c->OnTimerEvent(c);
    Save(c, "TUiClock", "plain");
    c->SetShowSeconds(true);
    c->SetShowTimeZone(true);
    c->SetHours24(false);
    c->SetWidth(200);
    c->OnTimerEvent(c);
    Save(c, "TUiClock", "seconds-am");
    // Eight hours in milliseconds: 09:41:27 becomes 17:41:27, which takes the 12-hour display from
    // morning to afternoon.
    clock.Advance(8 * 3600 * 1000);
    c->OnTimerEvent(c);
    Save(c, "TUiClock", "seconds-pm");
    c->SetBlink(true);
    c->SetActive(true);
    // With its own timer stopped, the single tick below is the only one, and the colon is caught
    // in its hidden half.
    c->Timer()->SetEnabled(false);
    c->OnTimerEvent(c);
    Save(c, "TUiClock", "colon-hidden");
    delete c;
    // The manual clock is a local variable, so it must be taken out of use before the test ends;
    // later readers would otherwise follow a pointer to a destroyed object.
    SetClockForTests(nullptr);
}

TEST_F(Gallery, SegmentDigits)
{
    auto* d = new TUiDigit(&form);
    d->move(10, 10);
    // One digit control serves all ten values, so both flags are reset at the top of each pass.
    // The decimal point stays on for the activeonly picture, giving 30 pictures in all.
    for (int v = 0; v <= 9; ++v) {
        d->SetShowDecimal(false);
        d->SetActiveOnly(false);
        d->SetValue(v);
        Save(d, "TUiDigit", QStringLiteral("%1").arg(v));
        d->SetShowDecimal(true);
        Save(d, "TUiDigit", QStringLiteral("%1-point").arg(v));
        d->SetActiveOnly(true);
        Save(d, "TUiDigit", QStringLiteral("%1-activeonly").arg(v));
    }
    delete d;
    auto* g = new TUiDigitGroup(&form);
    g->move(10, 10);
    g->resize(240, 70);
    g->SetValue(1.5);
    Save(g, "TUiDigitGroup", "1.500");
    // The group starts with three decimals, as the name of the picture before shows; two are
    // enough for -3.25.
    g->SetDecimals(2);
    g->SetValue(-3.25);
    g->SetLeadingZero(false);
    Save(g, "TUiDigitGroup", "negative");
    delete g;
}

TEST_F(Gallery, KeyPad)
{
    auto* pad = new TUiKeyPad(&form);
    pad->move(10, 10);
    pad->resize(190, 140);
    pad->ExtraKey1().SetCaption("RUN");
    pad->ExtraKey1().SetColor(clLime);
    pad->ExtraKey1().SetWidth(48);
    pad->ExtraKey2().SetCaption("STOP");
    pad->ExtraKey2().SetColor(clRed);
    pad->ExtraKey2().SetWidth(48);
    pad->ExtraKey3().SetCaption("CLR");
    pad->ExtraKey3().SetWidth(48);
    pad->ExtraKey4().SetCaption("ENT");
    pad->ExtraKey4().SetWidth(48);
    Save(pad, "TUiKeyPad", "cellphone");
    // The press goes to the key's own widget, in that key's coordinates. Grabbing the pad paints
    // its child widgets too, so the pressed key shows in the picture.
    testsupport::Press(pad->Button(5), QPoint(5, 5));
    Save(pad, "TUiKeyPad", "cellphone-5-down");
    // Released before the style changes, so the bank code pictures start with no key held down.
    testsupport::Release(pad->Button(5), QPoint(5, 5));
    pad->Look().SetStyle(vsBankCode);
    pad->ExtraKey3().SetVisible(false);
    Save(pad, "TUiKeyPad", "bankcode");
    pad->Look().SetFlat(true);
    pad->Look().SetColor(clSilver);
    Save(pad, "TUiKeyPad", "bankcode-flat");
    delete pad;
}

TEST_F(Gallery, SlideSwitch)
{
    for (TUiOrientation o : {voVertical, voHorizontal})
        for (TUiProgressStyle st : {psBottomLeft, psTopRight}) {
            auto* sw = new TUiSwitch(&form);
            sw->move(10, 10);
            sw->SetOrientation(o);
            sw->SetStyle(st);
            const QString base = QStringLiteral("%1-%2").arg(o == voVertical ? "vertical" : "horizontal",
                                                             st == psBottomLeft ? "bottomleft" : "topright");
            for (int v = 0; v < 4; ++v) {
                sw->SetOffset(v);
                // Chaining arg is fine here because base contains no percent sign that the second
                // call could mistake for a place marker.
                Save(sw, "TUiSwitch", QStringLiteral("%1-%2").arg(base).arg(v));
            }
            delete sw;
        }
    // A four-state thumb strip: normal, disabled, dragging, hot.
    TUiBitmapList list;
    // Four cells of 24 x 12, each filled except for a black edge of one pixel: cell 2 is painted
    // from x = 49 to x = 70.
    QImage strip(96, 12, QImage::Format_RGB32);
    strip.fill(Qt::black);
    const QColor faces[4] = {QColor(190, 190, 190), QColor(110, 110, 110), QColor(60, 160, 255), QColor(255, 220, 80)};
    QPainter p(&strip);
    for (int i = 0; i < 4; ++i)
        p.fillRect(i * 24 + 1, 1, 22, 10, faces[i]);
    // Painting has to end before the strip is handed to the list, since an image should not be
    // copied while a painter is still active on it.
    p.end();
    list.Bitmaps().Add(strip);
    auto* sw = new TUiSwitch(&form);
    sw->move(10, 10);
    sw->SetThumbStates(4);
    sw->SetBitmapList(&list);
    sw->SetThumbImageIndex(0);
    sw->SetOffset(2);
    // Read only after the offset is set, because the thumb's place follows from it. The grip lies
    // 3 pixels inside the thumb, so the moves and presses below hit the thumb and not the track.
    const TRect t = sw->ThumbRect();
    const QPoint grip(t.Left + 3, t.Top + 3);
    testsupport::Move(sw, grip, Qt::NoButton);
    Save(sw, "TUiSwitch", "hot");
    testsupport::Press(sw, grip);
    Save(sw, "TUiSwitch", "dragging");
    testsupport::Release(sw, grip);
    sw->setFocus();
    Save(sw, "TUiSwitch", "focused");
    delete sw;
}

TEST_F(Gallery, Spinner)
{
    for (TUiOrientation o : {voVertical, voHorizontal}) {
        auto* sp = new TUiSpinner(&form);
        sp->move(10, 10);
        if (o == voHorizontal) {
            sp->SetOrientation(o);
            sp->SetBounds(10, 10, 50, 25);
        }
        const QString base = o == voVertical ? "vertical" : "horizontal";
        Save(sp, "TUiSpinner", base + "-normal");
        // The mouse events go to the up button in its own coordinates, while the pictures show the
        // whole spinner. Disabling comes last because the states before it need a spinner that
        // takes input.
        TUiTimerSpinButton* b = sp->UpButton();
        const TRect r = b->ImageRect();
        const QPoint mid((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2 + 2);
        testsupport::Press(b, mid);
        Save(sp, "TUiSpinner", base + "-pressed");
        testsupport::Release(b, mid);
        sp->setFocus();
        Save(sp, "TUiSpinner", base + "-focused");
        sp->SetEnabled(false);
        Save(sp, "TUiSpinner", base + "-disabled");
        delete sp;
    }
}

TEST_F(Gallery, CheckLedAndJoypad)
{
    auto* led = new TUiCheckLed(&form);
    led->move(10, 10);
    led->resize(180, 25);
    led->SetCaption("&Reverse direction");
    Save(led, "TUiCheckLed", "unlit");
    const TRect r = led->CheckRect();
    testsupport::Enter(led);
    // The pointer has to be over the check area itself, not just anywhere on the control, so the
    // point is taken 3 pixels inside CheckRect.
    testsupport::Move(led, QPoint(r.Left + 3, r.Top + 3), Qt::NoButton);
    Save(led, "TUiCheckLed", "hovered");
    testsupport::Leave(led);
    led->SetChecked(true);
    Save(led, "TUiCheckLed", "lit");
    led->SetTabStop(true);
    led->setFocus();
    Save(led, "TUiCheckLed", "focused");
    // The box is still checked here, so this picture shows the disabled look of a lit control.
    led->SetEnabled(false);
    Save(led, "TUiCheckLed", "disabled");
    delete led;

    // Directions and visible arrows are separate bit sets, and 15 sets all four bits. The last row
    // allows up but leaves its arrow out of the visible ones, so the two settings can be seen to
    // differ.
    struct {
        const char* name;
        int directions, visible;
    } sets[] = {{"none", 0, 15}, {"up-right", jdUp | jdRight, 15}, {"all", 15, 15}, {"down-noup", jdDown | jdUp, vaDown | vaLeft | vaRight}};
    for (const auto& set : sets) {
        auto* pad = new TUiJoypad(&form);
        pad->move(10, 10);
        pad->SetDirections(set.directions);
        pad->SetVisibleArrows(set.visible);
        Save(pad, "TUiJoypad", QLatin1String(set.name));
        delete pad;
    }
}
