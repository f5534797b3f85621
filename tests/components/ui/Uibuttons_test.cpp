/*
 * Exercises four button widgets by sending them mouse and key events, then checking their state,
 * click counts, rectangles and rendered pixels. The power button tests share a fixture that shows
 * one button on a form and counts its clicks. The other three buttons are mostly driven by tables
 * of steps: a helper creates a fresh button for each sequence, plays the steps and compares the
 * pressed state after each one. Pixel checks render the widget into an image of its own size, so
 * image and widget coordinates agree.
 */
#include "components/ui/Uibuttons.h"
#include "support/Mouse.h"
#include "support/UiPixels.h"

#include <gtest/gtest.h>

using namespace platform;
using uitest::PixelColor;

namespace {

class TCountingPower : public TUiPowerButton {
public:
    using TUiPowerButton::TUiPowerButton;
    // Counts calls to Paint, from outside events and from the button's own redraws alike, so tests
    // compare it with a value taken just before the action.
    int Paints = 0;

protected:
    void Paint() override
    {
        ++Paints;
        TUiPowerButton::Paint();
    }
};

struct Fixture : ::testing::Test {
    QWidget form;
    // The form is the Qt parent and deletes the button, so the fixture never does. The form must
    // stay declared above this line because its address is used here.
    TCountingPower* button = new TCountingPower(&form);
    int clicks = 0;
    void SetUp() override
    {
        button->setGeometry(10, 10, 125, 25);
        button->SetCaption("Ch1");
        // Default counter for the tests. A test that installs its own OnClick replaces it and has
        // to count for itself.
        button->OnClick = [this](QObject*) { ++clicks; };
        // A failed assertion in SetUp keeps the test body from running, so every body can rely on
        // a visible form.
        ASSERT_TRUE(testsupport::ShowAndWait(&form));
    }
    QImage Render()
    {
        QImage img(button->size(), QImage::Format_RGB32);
        button->render(&img);
        return img;
    }
    QPoint LedCentre() const
    {
        const TRect& r = button->LedRect();
        return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }
};

using PowerButton = Fixture;

} // namespace

TEST_F(PowerButton, Defaults)
{
    // A separate button without a parent, so the geometry and caption given in SetUp cannot hide
    // the real defaults.
    TUiPowerButton b;
    EXPECT_EQ(b.size(), QSize(125, 25));
    EXPECT_FALSE(b.Active());
    EXPECT_EQ(b.LedWidth(), 12);
    EXPECT_EQ(b.Spacing(), 5);
    EXPECT_EQ(b.Margin(), -1);
    EXPECT_EQ(b.Layout(), ImageLeft);
    EXPECT_FALSE(b.TabStop());
    EXPECT_EQ(b.Palette().Low(), clGreen);
    EXPECT_EQ(b.Palette().High(), clLime);
    EXPECT_FALSE(b.ControlStyle() & csDoubleClicks);
}

TEST_F(PowerButton, ClickTogglesThenFires)
{
    bool activeAtClick = false;
    // Active is sampled inside the handler, which proves that the toggle comes before the click
    // event and not merely before Release returns.
    button->OnClick = [&](QObject*) { ++clicks, activeAtClick = button->Active(); };
    testsupport::Press(button, QPoint(5, 5));
    EXPECT_TRUE(button->ShowDown());
    testsupport::Release(button, QPoint(5, 5));
    EXPECT_TRUE(button->Active());
    EXPECT_TRUE(activeAtClick);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->ShowDown());
    EXPECT_FALSE(button->MousePressed());
}

TEST_F(PowerButton, LeavingBeforeTheReleaseCancels)
{
    testsupport::Press(button, QPoint(5, 5));
    // x = 200 lies beyond the button's width of 125, so the press is suspended and the release
    // there neither toggles nor clicks.
    testsupport::Move(button, QPoint(200, 5));
    EXPECT_FALSE(button->ShowDown());
    testsupport::Release(button, QPoint(200, 5));
    EXPECT_FALSE(button->Active());
    EXPECT_EQ(clicks, 0);

    testsupport::Press(button, QPoint(5, 5));
    testsupport::Move(button, QPoint(200, 5));
    // Coming back before the release re-arms the same press. The totals below cover both halves of
    // the test: 0 clicks from the first and 1 from the second.
    testsupport::Move(button, QPoint(6, 6));
    EXPECT_TRUE(button->ShowDown());
    testsupport::Release(button, QPoint(6, 6));
    EXPECT_TRUE(button->Active());
    EXPECT_EQ(clicks, 1);
}

TEST_F(PowerButton, RightButtonDoesNothing)
{
    testsupport::Press(button, QPoint(5, 5), Qt::RightButton);
    EXPECT_FALSE(button->ShowDown());
    testsupport::Release(button, QPoint(5, 5), Qt::RightButton);
    EXPECT_FALSE(button->Active());
    EXPECT_EQ(clicks, 0);
}

TEST_F(PowerButton, SpaceBar)
{
    testsupport::Key(button, QEvent::KeyPress, Qt::Key_Space, " ");
    EXPECT_TRUE(button->ShowDown());
    // The last argument marks the event as auto-repeat. Qt reports a held key as repeated release
    // and press pairs, so acting on this release would click while the key is still down.
    QKeyEvent repeatRelease(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ", true);
    QApplication::sendEvent(button, &repeatRelease); // auto-repeat: still held
    EXPECT_EQ(clicks, 0);
    testsupport::Key(button, QEvent::KeyRelease, Qt::Key_Space, " ");
    EXPECT_FALSE(button->ShowDown());
    EXPECT_TRUE(button->Active());
    EXPECT_EQ(clicks, 1);
}

TEST_F(PowerButton, AcceleratorFiresWithoutToggling)
{
    button->SetCaption("&Start");
    // A lower-case 's' matches the capital S marked in the caption. The accelerator raises the
    // click alone, whereas the mouse and the space bar also flip Active.
    EXPECT_TRUE(button->CMDialogChar('s'));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->Active());
    QKeyEvent alt(QEvent::KeyPress, Qt::Key_S, Qt::AltModifier, "s");
    QApplication::sendEvent(&form, &alt);
    // The key goes to the form and not to the button, so the click may only arrive once events are
    // processed. The count of 2 includes the direct call above.
    EXPECT_TRUE(testsupport::WaitUntil([&] { return clicks == 2; }));
    EXPECT_FALSE(button->Active());
}

TEST_F(PowerButton, LedColoursAndDisabledFill)
{
    EXPECT_EQ(PixelColor(Render(), LedCentre().x(), LedCentre().y()), clGreen);
    button->SetActive(true);
    EXPECT_EQ(PixelColor(Render(), LedCentre().x(), LedCentre().y()), clLime);
    // Active is still true here, so the fill shows that being disabled overrides the lit colour.
    button->setEnabled(false);
    EXPECT_EQ(PixelColor(Render(), LedCentre().x(), LedCentre().y()), ColorToRGB(clBtnFace));
    // The LED's rim: sunken (shadow above) then black.
    EXPECT_EQ(PixelColor(Render(), LedCentre().x(), button->LedRect().Top),
              ColorToRGB(clBtnShadow));
    EXPECT_EQ(PixelColor(Render(), LedCentre().x(), button->LedRect().Top + 1), clBlack);
}

TEST_F(PowerButton, LedAboveTheCaptionAsACentredBlock)
{
    button->resize(100, 60);
    button->SetLedWidth(50);
    button->SetLedHeight(20);
    button->SetLayout(ImageTop);
    const TRect led = button->LedRect();
    const TRect text = button->TextRect();
    const int inner = 60 - 2 * 3; // bevel 2 + outline 1 on each side
    // The block is LED height 20, spacing 5 and the caption height, which depends on the font;
    // adding 1 rounds an odd remainder up. With a caption 13 high, margin is (54 - 38 + 1) / 2 =
    // 8, so the LED spans 11 to 31 and the text starts at 36.
    const int margin = (inner - (20 + 5 + text.Height()) + 1) / 2;
    // 94 is the width of 100 less 3 on each side. The result is 3 + 45 / 2 = 25, which puts the
    // LED between 25 and 75.
    const int left = 3 + (94 - 50 + 1) / 2;
    EXPECT_EQ(led, (TRect{left, 3 + margin, left + 50, 3 + margin + 20}));
    EXPECT_EQ(text.Top, led.Bottom + 5);
}

TEST_F(PowerButton, SettingTheSameActiveDoesNotRepaint)
{
    const int before = button->Paints;
    button->SetActive(false);
    EXPECT_EQ(button->Paints, before);
    button->SetActive(true);
    // No events are processed between the two lines, so the repaint has to happen inside
    // SetActive, and exactly once.
    EXPECT_EQ(button->Paints, before + 1);
}

TEST_F(PowerButton, FrameFollowsPressAndFocus)
{
    EXPECT_EQ(PixelColor(Render(), 0, 0), clBlack);                      // outline
    EXPECT_EQ(PixelColor(Render(), 1, 1), ColorToRGB(clBtnHighlight));   // raised bevel
    testsupport::Press(button, QPoint(5, 5));
    EXPECT_EQ(PixelColor(Render(), 1, 1), ColorToRGB(clBtnShadow));      // sunken
    testsupport::Release(button, QPoint(5, 5));
    button->SetTabStop(true);
    button->setFocus();
    // Focus may only arrive through the event loop, so the outline is checked after the wait.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return button->HasFocus(); }, 1000));
    EXPECT_EQ(PixelColor(Render(), 0, 0), clBlue);
}

// ---- hyper, shadow and demo buttons ----

namespace {

// One mouse or key step of a sequence, and whether the button shows pressed after it.
struct Step {
    char op; // p press, m move with the button held, r release, l leave, s/S space down/up
    // Mouse steps read this position; leave and space steps ignore it, which is why the tables
    // pass {} for the space bar.
    QPoint at;
    bool downAfter;
};

struct Sequence {
    const char* name;
    std::vector<Step> steps;
    // Total clicks expected once all steps are done, not a count for one step.
    int clicks;
};

// Plays one sequence on a button and checks ShowDown after each step, then the click total. The
// handler refers to a local counter, so the button must not be clicked after Play returns; RunAll
// deletes it straight away.
template <typename Button> void Play(Button* b, QWidget* form, const Sequence& seq)
{
    int clicks = 0;
    b->OnClick = [&](QObject*) { ++clicks; };
    for (size_t i = 0; i < seq.steps.size(); ++i) {
        const Step& s = seq.steps[i];
        switch (s.op) {
        case 'p': testsupport::Press(b, s.at); break;
        case 'm': testsupport::Move(b, s.at); break;
        case 'r': testsupport::Release(b, s.at); break;
        case 'l': testsupport::Leave(b); break;
        case 's': testsupport::Key(b, QEvent::KeyPress, Qt::Key_Space, " "); break;
        case 'S': testsupport::Key(b, QEvent::KeyRelease, Qt::Key_Space, " "); break;
        }
        // A mismatch does not stop the sequence, so the message carries its name and step index to
        // tell failures apart.
        EXPECT_EQ(b->ShowDown(), s.downAfter) << seq.name << " step " << i;
    }
    EXPECT_EQ(clicks, seq.clicks) << seq.name;
    (void)form;
}

// Out lies to the right of all three button types, whose default widths are 100, 110 and 150.
const QPoint In(10, 10), Out(300, 10);

// Sequences every press-and-release button shares; `face` is a point on the face, `off` a
// point of the control that is not on it (or outside it).
std::vector<Sequence> CommonSequences(QPoint face, QPoint off)
{
    // The order matters: tests replace entry 3, "press off the face", by index, and one drops the
    // last entry with pop_back. Add new sequences in the tests or adjust those indexes.
    return {
        {"press and release on the face", {{'p', face, true}, {'r', face, false}}, 1},
        {"release outside", {{'p', face, true}, {'m', Out, false}, {'r', Out, false}}, 0},
        {"leave and come back", {{'p', face, true}, {'m', Out, false}, {'m', face, true}, {'r', face, false}}, 1},
        {"press off the face", {{'p', off, false}, {'m', face, false}, {'r', face, false}}, 0},
        {"release without a press", {{'r', face, false}}, 0},
    };
}

struct FlatButtons : ::testing::Test {
    QWidget form;
    void SetUp() override { form.resize(400, 200); }
    template <typename B> B* Make()
    {
        auto* b = new B(&form);
        b->move(10, 10);
        b->SetCaption("Go");
        return b;
    }
    template <typename B> void RunAll(const std::vector<Sequence>& table)
    {
        for (const Sequence& seq : table) {
            // Each sequence gets its own button, so no pressed or hover state carries over from
            // the one before.
            B* b = Make<B>();
            ASSERT_TRUE(testsupport::ShowAndWait(&form));
            // From the second pass on the form is already visible, and Qt keeps a child added to a
            // visible parent hidden until it is shown.
            b->show();
            b->grab(); // a user sees the button painted before pressing it
            Play(b, &form, seq);
            // Deleting a child also removes it from the form, so the form does not delete it again
            // and the next button does not lie on top of it.
            delete b;
        }
    }
};

} // namespace

TEST_F(FlatButtons, HyperButtonSequences)
{
    // The hyper button takes a press anywhere on it; "off" is outside.
    auto table = CommonSequences(In, Out);
    // Drops "release without a press", which leaves four entries with index 3 as the last.
    table.pop_back();
    table[3] = {"press outside", {{'m', Out, false}, {'r', Out, false}}, 0};
    RunAll<TUiHyperButton>(table);
}

TEST_F(FlatButtons, ShadowButtonSequences)
{
    // The shadow margin (bottom-right) is no part of the face.
    auto table = CommonSequences(In, QPoint(107, 27));
    table.push_back({"drag into the shadow", {{'p', In, true}, {'m', QPoint(107, 27), false}, {'r', QPoint(107, 27), false}}, 0});
    RunAll<TUiShadowButton>(table);
}

TEST_F(FlatButtons, DemoButtonSequences)
{
    auto table = CommonSequences(In, Out);
    table[3] = {"press outside", {{'m', Out, false}, {'r', Out, false}}, 0};
    // The second key press arrives while the button is already down and must not count again: two
    // presses and one release give one click.
    table.push_back({"space bar", {{'s', {}, true}, {'s', {}, true}, {'S', {}, false}}, 1});
    // The press came from the mouse, so letting go of a space bar that was never pressed must not
    // complete it.
    table.push_back({"space released after a drag-off", {{'p', In, true}, {'m', Out, false}, {'S', {}, false}}, 0});
    RunAll<TUiDemoButton>(table);
}

TEST_F(FlatButtons, DefaultsAndDepthRule)
{
    TUiHyperButton h;
    EXPECT_EQ(h.size(), QSize(100, 25));
    EXPECT_EQ(h.ColorEnter(), 0x000ABED8u);
    EXPECT_TRUE(h.DisabledAnimate());
    TUiShadowButton s;
    EXPECT_EQ(s.size(), QSize(110, 30));
    EXPECT_EQ(s.Font().Color(), clWhite);
    s.SetDepth(2);
    // Asking for 2 ends at 4, yet 3 is accepted just below, so a plain lower limit of 4 would fail
    // this test.
    EXPECT_EQ(s.Depth(), 4);
    s.SetDepth(3);
    EXPECT_EQ(s.Depth(), 3);
    TUiDemoButton d;
    EXPECT_EQ(d.size(), QSize(150, 25));
    EXPECT_FALSE(d.TabStop());
    EXPECT_EQ(d.FontEnter().Color(), clRed);
    EXPECT_EQ(d.FontLeave().Color(), clBlack);
}

TEST_F(FlatButtons, AcceleratorsClick)
{
    auto* s = Make<TUiShadowButton>();
    auto* d = Make<TUiDemoButton>();
    int clicks = 0;
    s->OnClick = d->OnClick = [&](QObject*) { ++clicks; };
    s->SetCaption("&Run");
    d->SetCaption("&Halt");
    EXPECT_TRUE(s->CMDialogChar('r'));
    EXPECT_TRUE(d->CMDialogChar('h'));
    // A character that belongs to the other button is refused, and so is the right one on a
    // disabled button. The shared counter therefore stays at 2.
    EXPECT_FALSE(d->CMDialogChar('r'));
    d->setEnabled(false);
    EXPECT_FALSE(d->CMDialogChar('h'));
    EXPECT_EQ(clicks, 2);
}

namespace {

QImage RenderOf(QWidget* w)
{
    QImage img(w->size(), QImage::Format_RGB32);
    w->render(&img);
    return img;
}

} // namespace

TEST_F(FlatButtons, HyperButtonLightsUpOnlyWhenItMay)
{
    auto* h = Make<TUiHyperButton>();
    ASSERT_TRUE(testsupport::ShowAndWait(&form));
    const TColor hot = 0x000ABED8;
    testsupport::Enter(h);
    EXPECT_EQ(PixelColor(RenderOf(h), 50, 3), hot);
    EXPECT_EQ(PixelColor(RenderOf(h), 0, 0), ColorToRGB(clWindow)); // raised 1-pixel frame
    testsupport::Leave(h);
    EXPECT_EQ(PixelColor(RenderOf(h), 50, 3), ColorToRGB(clBtnFace));
    EXPECT_EQ(PixelColor(RenderOf(h), 0, 0), clGray);

    h->setEnabled(false);
    testsupport::Enter(h);
    EXPECT_TRUE(h->Hot()); // DisabledAnimate
    h->SetDisabledAnimate(false);
    // Switching the option off clears the hover state at once, without waiting for the mouse to
    // leave.
    EXPECT_FALSE(h->Hot());
    EXPECT_EQ(PixelColor(RenderOf(h), 50, 3), ColorToRGB(clBtnFace));
}

TEST_F(FlatButtons, ShadowButtonFaceMovesTowardsTheShadow)
{
    auto* s = Make<TUiShadowButton>();
    ASSERT_TRUE(testsupport::ShowAndWait(&form));
    // FaceRect is read after a render in each state, so the rectangle belongs to a completed
    // paint.
    RenderOf(s);
    const TRect up = s->FaceRect();
    EXPECT_EQ(up, (TRect{2, 2, 104, 24}));
    testsupport::Press(s, In);
    RenderOf(s);
    // The face keeps its size of 102 by 22. A press shifts it by 2 both ways, and the top-left
    // direction below puts it 4 from its first position, leaving room for the shadow on the other
    // side.
    EXPECT_EQ(s->FaceRect(), (TRect{4, 4, 106, 26}));
    testsupport::Release(s, In);
    s->SetDirection(sdTopLeft);
    RenderOf(s);
    EXPECT_EQ(s->FaceRect(), (TRect{6, 6, 108, 28}));
}

TEST_F(FlatButtons, DemoButtonFlatBevelAndSteadyCaption)
{
    auto* d = Make<TUiDemoButton>();
    d->SetFlat(true);
    ASSERT_TRUE(testsupport::ShowAndWait(&form));
    const TColor face = ColorToRGB(clBtnFace);
    EXPECT_EQ(PixelColor(RenderOf(d), 1, 1), face); // no bevel while the mouse is away
    const TRect away = d->CaptionRect();
    testsupport::Enter(d);
    EXPECT_EQ(PixelColor(RenderOf(d), 1, 1), ColorToRGB(clBtnHighlight));
    // The bevel that appears on hover must not push the caption aside.
    EXPECT_EQ(d->CaptionRect(), away);
    testsupport::Press(d, In);
    EXPECT_EQ(PixelColor(RenderOf(d), 1, 1), ColorToRGB(clBtnShadow));
    testsupport::Release(d, In);
    d->SetTabStop(true);
    d->setFocus();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return d->HasFocus(); }, 1000));
    EXPECT_EQ(PixelColor(RenderOf(d), 0, 0), clBlue);
}
