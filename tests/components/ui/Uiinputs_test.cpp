// The on-screen keypad, slide switch, spinner, check LED and joypad display.
#include "components/ui/Uikeypad.h"

#include "support/Mouse.h"

#include <QWidget>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// The form owns the keypad through Qt's parent link and deletes it. The form must stay declared
// before the pad, whose initialiser takes its address.
struct KeyPadFixture : ::testing::Test {
    QWidget form;
    TUiKeyPad* pad = new TUiKeyPad(&form);
    QPoint At(int key) const { return pad->Button(key)->geometry().topLeft(); }
};

TEST_F(KeyPadFixture, LayoutTable)
{
    // key, column, row
    const int table[16][3] = {{0, 1, 3}, {1, 0, 2}, {2, 1, 2}, {3, 2, 2}, {4, 0, 1}, {5, 1, 1}, {6, 2, 1}, {7, 0, 0},
                              {8, 1, 0}, {9, 2, 0}, {10, 0, 3}, {11, 2, 3}, {12, 3, 0}, {13, 3, 1}, {14, 3, 2}, {15, 3, 3}};
    // Keys are 32 pixels square with gaps of 2, which gives a pitch of 34 from an origin of 2. Key
    // 15 in column 3, row 3 therefore sits at (104, 104).
    for (const auto& t : table) {
        EXPECT_EQ(At(t[0]), QPoint(2 + t[1] * 34, 2 + t[2] * 34)) << t[0];
        EXPECT_EQ(pad->Button(t[0])->size(), QSize(32, 32));
        EXPECT_EQ(pad->Button(t[0])->Tag, t[0]);
    }
    EXPECT_EQ(pad->Button(10)->Caption(), "*");
    EXPECT_EQ(pad->Button(11)->Caption(), "#");
    EXPECT_EQ(pad->Button(7)->Caption(), "7");
    // A width of 40 raises the column pitch to 42: key 8 moves to 2 + 42 = 44 and key 12 to 2 + 3
    // * 42 = 128. The pad's own size stays at 4 * 34 = 136.
    pad->Look().SetButtonWidth(40);
    EXPECT_EQ(At(8).x(), 44);
    EXPECT_EQ(At(12).x(), 128);
    EXPECT_EQ(pad->size(), QSize(136, 136));
}

TEST_F(KeyPadFixture, StylesAndHiddenKeys)
{
    // Keys that this style leaves out are moved to negative x positions, left of the pad, while
    // key 5 keeps its place at 2 + 34 = 36.
    pad->Look().SetStyle(vsBankCode);
    EXPECT_EQ(At(0).x(), -32 - 4);
    EXPECT_EQ(At(10).x(), -3 * 32);
    EXPECT_EQ(At(11).x(), -3 * 32);
    EXPECT_EQ(At(5).x(), 36);
    // Changing the style must bring a moved key back: key 0 returns to column 1, row 3, which is
    // (2 + 34, 2 + 3 * 34).
    pad->Look().SetStyle(vsCellPhone);
    EXPECT_EQ(At(0), QPoint(36, 104));
    // Extra keys 1 to 4 are buttons 12 to 15, so hiding the second one pushes button 13 out to the
    // left.
    pad->ExtraKey2().SetVisible(false);
    EXPECT_EQ(At(13).x(), -96);
    // Settings made on the extra key's own object have to reach the real button straight away.
    pad->ExtraKey1().SetCaption("CLR");
    pad->ExtraKey1().SetWidth(50);
    pad->ExtraKey1().SetColor(clRed);
    EXPECT_EQ(pad->Button(12)->Caption(), "CLR");
    EXPECT_EQ(pad->Button(12)->width(), 50);
    EXPECT_EQ(pad->Button(12)->Color(), clRed);
}

TEST_F(KeyPadFixture, ClicksDispatchByKeyWithTheKeypadAsSender)
{
    QStringList got;
    // A question mark is added to the entry when the sender is not the keypad, so the final list
    // comparison checks the sender as well as the key.
    pad->OnNumericKeyClick = [&](QObject* s, int key) { got << QStringLiteral("n%1%2").arg(key).arg(s == pad ? "" : "?"); };
    pad->OnStarClick = [&](QObject* s) { got << QStringLiteral("star%1").arg(s == pad ? "" : "?"); };
    pad->OnSharpClick = [&](QObject*) { got << "sharp"; };
    pad->OnExtra1Click = [&](QObject*) { got << "x1"; };
    pad->OnExtra4Click = [&](QObject*) { got << "x4"; };
    // Key 13 is clicked on purpose although its event is unassigned: the click must pass quietly
    // and leave no entry.
    for (int key : {5, 10, 11, 12, 13, 15}) {
        testsupport::Press(pad->Button(key), QPoint(5, 5));
        testsupport::Release(pad->Button(key), QPoint(5, 5));
    }
    EXPECT_EQ(got, (QStringList{"n5", "star", "sharp", "x1", "x4"})); // extra 2 has no handler
    got.clear();
    testsupport::Press(pad->Button(3), QPoint(5, 5));
    testsupport::Release(pad->Button(3), QPoint(50, 50)); // released off the key
    EXPECT_TRUE(got.isEmpty());
}

} // namespace

#include "components/ui/Uiswitch.h"

namespace {

// The form owns the switch. The counter starts at 0 for each test, since GoogleTest builds a new
// fixture every time.
struct SwitchFixture : ::testing::Test {
    QWidget form;
    TUiSwitch* sw = new TUiSwitch(&form);
    int changes = 0;
    void SetUp() override { sw->OnChange = [this](QObject*) { ++changes; }; }
};

TEST_F(SwitchFixture, BuiltInThumbGeometry)
{
    EXPECT_EQ(sw->ThumbWidth(), 24);
    EXPECT_EQ(sw->ThumbHeight(), 12);
    // The default four positions take one thumb height each, plus 2 pixels: 4 * 12 + 2 = 50.
    // Turning the switch to horizontal applies the same sum to the width.
    EXPECT_EQ(sw->height(), 4 * 12 + 2);
    EXPECT_GE(sw->width(), 26);
    sw->SetOrientation(voHorizontal);
    EXPECT_EQ(sw->ThumbWidth(), 12);
    EXPECT_EQ(sw->width(), 4 * 12 + 2);
    EXPECT_GE(sw->height(), 26);
    sw->SetPositions(1);
    EXPECT_EQ(sw->Positions(), 4); // refused
}

TEST_F(SwitchFixture, ValueToPixelAndBackForBothStyles)
{
    sw->SetPositions(5);
    sw->setFixedHeight(102); // slider 2..100, thumb 12: ViewWidth 86, steps of 21.5
    ASSERT_EQ(sw->ViewWidth(), 86);
    // Bottom-left: value 0 at the bottom; the mapping rounds halves to even (21.5 -> 22, 64.5 -> 64).
    const int bottom[5] = {88, 66, 45, 24, 2};
    for (int v = 0; v < 5; ++v)
        EXPECT_EQ(sw->PositionOf(v), bottom[v]) << v;
    sw->SetStyle(psTopRight);
    const int top[5] = {2, 24, 45, 66, 88};
    for (int v = 0; v < 5; ++v)
        EXPECT_EQ(sw->PositionOf(v), top[v]) << v;
    for (TUiProgressStyle st : {psBottomLeft, psTopRight}) {
        sw->SetStyle(st);
        for (int v = 0; v < 5; ++v) {
            // Each pixel position is fed back as a thumb offset and must give the value it came
            // from, so rounding may not push a thumb into the neighbouring position.
            sw->SetThumbOffset(sw->PositionOf(v));
            EXPECT_EQ(sw->Offset(), v) << st << " " << v;
        }
    }
}

TEST_F(SwitchFixture, OffsetClampsAndChangesFireOnce)
{
    // Four positions allow 0 to 3. The 7 becomes 3 and counts as a change, the 9 becomes 3 again
    // and does not, and the -1 becomes 0 and is the second change.
    sw->SetOffset(7);
    EXPECT_EQ(sw->Offset(), 3);
    sw->SetOffset(9);
    sw->SetOffset(-1);
    EXPECT_EQ(sw->Offset(), 0);
    EXPECT_EQ(changes, 2);
}

TEST_F(SwitchFixture, ArrowsMoveTheThumbTheirOwnWay)
{
    // Arrow keys follow the screen, not the value: Up moves the thumb up, which adds 1 when values
    // grow from the bottom and takes 1 away when they grow from the top. An arrow across the
    // track's direction does nothing. End goes to the highest value and Home to 0.
    struct {
        TUiOrientation o;
        TUiProgressStyle st;
        int key;
        int from, to;
    } cases[] = {
        {voVertical, psBottomLeft, Qt::Key_Up, 1, 2}, {voVertical, psBottomLeft, Qt::Key_Down, 1, 0},
        {voVertical, psTopRight, Qt::Key_Up, 1, 0},   {voVertical, psTopRight, Qt::Key_Down, 1, 2},
        {voHorizontal, psBottomLeft, Qt::Key_Right, 1, 2}, {voHorizontal, psTopRight, Qt::Key_Right, 1, 0},
        {voHorizontal, psBottomLeft, Qt::Key_Up, 1, 1}, {voVertical, psTopRight, Qt::Key_End, 1, 3},
        {voVertical, psTopRight, Qt::Key_Home, 2, 0},
    };
    for (const auto& c : cases) {
        sw->SetOrientation(c.o);
        sw->SetStyle(c.st);
        sw->SetOffset(c.from);
        // Only one of the two coordinates changes along the track, so their sum shows the thumb's
        // movement for either orientation.
        const int before = sw->ThumbRect().Top + sw->ThumbRect().Left;
        testsupport::Key(sw, QEvent::KeyPress, c.key);
        EXPECT_EQ(sw->Offset(), c.to) << c.o << " " << c.st << " " << c.key;
        const int after = sw->ThumbRect().Top + sw->ThumbRect().Left;
        // Equality is allowed because the Up key on a horizontal switch leaves the thumb where it
        // was.
        if (c.key == Qt::Key_Up || c.key == Qt::Key_Left) {
            EXPECT_LE(after, before);
        }
        if (c.key == Qt::Key_Down || c.key == Qt::Key_Right) {
            EXPECT_GE(after, before);
        }
    }
}

TEST_F(SwitchFixture, DragStaysInsideTheTrack)
{
    const TRect t = sw->ThumbRect();
    // The grip is 5 pixels inside the thumb, so the press takes hold of it and does not land on
    // the bare track.
    const QPoint grip(t.Left + 5, t.Top + 5);
    testsupport::Press(sw, grip);
    EXPECT_TRUE(sw->Dragging());
    EXPECT_TRUE(sw->MouseClipped());
    EXPECT_EQ(sw->ThumbState(), 0); // one state picture only
    // Both moves go far beyond the widget. The thumb has to stop at the track's ends, first at the
    // top with value 3 and then at the bottom with value 0.
    testsupport::Move(sw, QPoint(grip.x(), -500));
    EXPECT_EQ(sw->Offset(), 3);
    EXPECT_EQ(sw->ThumbRect().Top, 2);
    testsupport::Move(sw, QPoint(grip.x(), 900));
    EXPECT_EQ(sw->Offset(), 0);
    testsupport::Release(sw, QPoint(grip.x(), 900));
    EXPECT_FALSE(sw->Dragging());
    EXPECT_FALSE(sw->MouseClipped());
    // One change for each of the two moves; the release adds none because the value is already 0.
    EXPECT_EQ(changes, 2);
}

TEST_F(SwitchFixture, ThumbStatesAndALinkedListThatGoes)
{
    // The list gets no parent because the test deletes it itself while the switch still refers to
    // it.
    auto* list = new TUiBitmapList;
    QImage strip(96, 12, QImage::Format_RGB32);
    strip.fill(Qt::gray);
    list->Bitmaps().Add(strip);
    sw->SetBitmapList(list);
    sw->SetThumbImageIndex(0);
    // Four states share the 96-pixel strip, so each thumb picture is 96 / 4 = 24 wide. The checks
    // below find 3 for hover, 2 for pressed and 1 for disabled.
    sw->SetThumbStates(4);
    EXPECT_EQ(sw->ThumbWidth(), 24);
    const TRect t = sw->ThumbRect();
    testsupport::Move(sw, QPoint(t.Left + 3, t.Top + 3), Qt::NoButton);
    EXPECT_EQ(sw->ThumbState(), 3);
    testsupport::Press(sw, QPoint(t.Left + 3, t.Top + 3));
    EXPECT_EQ(sw->ThumbState(), 2);
    testsupport::Release(sw, QPoint(t.Left + 3, t.Top + 3));
    sw->SetEnabled(false);
    EXPECT_EQ(sw->ThumbState(), 1);
    sw->SetEnabled(true);
    // Deleting the list must clear the switch's pointer to it; the grab afterwards proves that
    // painting works without the list.
    delete list;
    EXPECT_EQ(sw->BitmapList(), nullptr);
    EXPECT_FALSE(sw->grab().isNull());
}

TEST_F(SwitchFixture, TrackAsLongAsTheThumbStaysAtItsStart)
{
    sw->SetThumbIndent(0);
    sw->SetBorderWidth(0);
    // The track is exactly as long as the thumb, so there is no travel to divide into steps.
    // Values and pixels must both map to 0, in either direction.
    sw->setFixedHeight(12); // ViewWidth 0
    ASSERT_EQ(sw->ViewWidth(), 0);
    for (int v = 0; v < 4; ++v)
        EXPECT_EQ(sw->PositionOf(v), 0);
    EXPECT_EQ(sw->GetValueByOffset(0), 0);
    sw->SetThumbOffset(5);
    EXPECT_EQ(sw->Offset(), 0);
}

} // namespace

#include "components/ui/Uispinner.h"

namespace {

// The form owns the spinner, and the two counters record clicks reported by the spinner itself,
// not by its buttons.
struct SpinnerFixture : ::testing::Test {
    QWidget form;
    TUiSpinner* sp = new TUiSpinner(&form);
    int ups = 0, downs = 0;
    void SetUp() override
    {
        // A wrong sender adds 100 instead of 1, so an exact count of ups also confirms who sent
        // the event.
        sp->OnUpClick = [this](QObject* s) { ups += s == sp ? 1 : 100; };
        sp->OnDownClick = [this](QObject*) { ++downs; };
    }
    // Gives a point on the arrow in the button's own coordinates: the middle of the picture's
    // rectangle, moved 2 pixels down. Rounding in the divisions is harmless at this distance from
    // the edges.
    static QPoint Middle(TUiSpinButton* b)
    {
        const TRect r = b->ImageRect();
        return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2 + 2);
    }
};

TEST_F(SpinnerFixture, LayoutForRequestedSizes)
{
    // The buttons overlap by one row: the upper one covers rows 0 to 19 and the lower one starts
    // at 19 and is 21 high, which fills 40.
    EXPECT_EQ(sp->UpButton()->geometry(), QRect(0, 0, 35, 20));
    EXPECT_EQ(sp->DownButton()->geometry(), QRect(0, 19, 35, 21));
    // A width of 10 is raised to the minimum of 15.
    sp->SetWidth(10);
    EXPECT_EQ(sp->width(), 15);
    // The odd row goes to the lower button, 19 + 22 = 41. Side by side, 40 pixels split into 20
    // and 20 with no overlap.
    sp->SetBounds(0, 0, 35, 41);
    EXPECT_EQ(sp->DownButton()->geometry(), QRect(0, 19, 35, 22));
    sp->SetOrientation(voHorizontal);
    EXPECT_EQ(sp->UpButton()->BtnType(), stLeft);
    EXPECT_EQ(sp->DownButton()->BtnType(), stRight);
    sp->SetBounds(0, 0, 40, 20);
    EXPECT_EQ(sp->UpButton()->geometry(), QRect(0, 0, 20, 20));
    EXPECT_EQ(sp->DownButton()->geometry(), QRect(20, 0, 20, 20));
}

TEST_F(SpinnerFixture, ClickOnlyOnAReleaseOnTheArrow)
{
    TUiTimerSpinButton* up = sp->UpButton();
    testsupport::Press(up, Middle(up));
    EXPECT_TRUE(up->Pressed());
    // Picture 2 is the pressed look; a disabled button shows picture 0.
    EXPECT_EQ(up->ImageIndex(), 2);
    testsupport::Release(up, Middle(up));
    EXPECT_EQ(ups, 1);
    testsupport::Press(up, Middle(up));
    // A press on the arrow is not enough: the release must be on it too, so the count stays at 1.
    testsupport::Release(up, QPoint(0, 0)); // off the arrow
    EXPECT_EQ(ups, 1);
    testsupport::Press(up, QPoint(1, 1)); // beside the arrow: no press at all
    EXPECT_FALSE(up->Pressed());
    EXPECT_FALSE(up->InControl(-5, -5));
}

TEST_F(SpinnerFixture, HeldButtonRepeatsFirstAfter400ThenEvery100)
{
    // The ticks are fired by calling TimerExpired directly, so the test checks the repeat logic
    // without waiting for real time to pass.
    TUiTimerSpinButton* down = sp->DownButton();
    testsupport::Press(down, Middle(down));
    ASSERT_NE(down->RepeatTimer(), nullptr);
    EXPECT_EQ(down->RepeatTimer()->Interval(), 400u);
    EXPECT_EQ(down->RepeatTimer()->TimerType(), ttSystem);
    // The first tick clicks and also shortens the interval from 400 to 100 for the ticks after it.
    down->TimerExpired(down);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(down->RepeatTimer()->Interval(), 100u);
    down->TimerExpired(down);
    EXPECT_EQ(downs, 2);
    // Released off the arrow, the button adds no click of its own, so the two counted clicks both
    // come from the timer.
    testsupport::Release(down, QPoint(0, 0));
    EXPECT_FALSE(down->RepeatTimer()->Enabled());
    down->TimerExpired(down); // a late tick after the release clicks nothing
    EXPECT_EQ(downs, 2);
}

TEST_F(SpinnerFixture, DisabledSpinnerIgnoresPresses)
{
    // Disabling the spinner has to reach its buttons, because the presses below go to a button
    // directly.
    sp->SetEnabled(false);
    TUiTimerSpinButton* up = sp->UpButton();
    EXPECT_EQ(up->ImageIndex(), 0);
    testsupport::Press(up, Middle(up));
    testsupport::Release(up, Middle(up));
    EXPECT_EQ(ups, 0);
}

TEST_F(SpinnerFixture, KeysAndAFocusControlThatGoes)
{
    // Up gives one click. Down gives one and takes the focus, so Space adds a second down click,
    // and Left adds nothing.
    testsupport::Key(sp, QEvent::KeyPress, Qt::Key_Up);
    testsupport::Key(sp, QEvent::KeyPress, Qt::Key_Down);
    testsupport::Key(sp, QEvent::KeyPress, Qt::Key_Space); // the down button has the focus now
    testsupport::Key(sp, QEvent::KeyPress, Qt::Key_Left);  // not an arrow of a vertical spinner
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(downs, 2);
    auto* edit = new QWidget(&form);
    sp->SetFocusControl(edit);
    // The spinner must drop its pointer when the control is deleted, or the click below could try
    // to focus a destroyed widget.
    delete edit;
    EXPECT_EQ(sp->FocusControl(), nullptr);
    TUiTimerSpinButton* up = sp->UpButton();
    testsupport::Press(up, Middle(up));
    testsupport::Release(up, Middle(up));
    EXPECT_EQ(ups, 2);
}

} // namespace

#include "components/ui/Uicheckled.h"

namespace {

struct CheckLedFixture : ::testing::Test {
    QWidget form;
    TUiCheckLed* led = new TUiCheckLed(&form);
    int changes = 0;
    void SetUp() override
    {
        led->SetCaption("Run on power-up");
        led->OnChange = [this](QObject*) { ++changes; };
    }
    // A point just inside the top left of the lamp's rectangle; presses on the caption must not
    // count.
    QPoint InLed() const
    {
        const TRect r = led->CheckRect();
        return QPoint(r.Left + 2, r.Top + 2);
    }
};

TEST_F(CheckLedFixture, PressAndReleaseTable)
{
    // The rows depend on each other, since each starts from the state the last one left. Row 1
    // checks the box, row 2 unchecks it on the press but restores it on the outside release
    // without a change event, and row 3 unchecks it for good.
    struct {
        bool releaseInside;
        bool checkedAfter;
        int changes;
    } cases[] = {{true, true, 1}, {false, true, 1}, {true, false, 2}};
    for (const auto& c : cases) {
        const bool before = led->Checked();
        testsupport::Press(led, InLed());
        EXPECT_EQ(led->Checked(), !before); // shown at once
        testsupport::Release(led, c.releaseInside ? InLed() : QPoint(led->width() - 2, led->height() - 2));
        EXPECT_EQ(led->Checked(), c.checkedAfter);
        EXPECT_EQ(changes, c.changes);
    }
    testsupport::Press(led, QPoint(led->width() - 2, 2)); // on the caption: nothing
    EXPECT_FALSE(led->Checked());
}

TEST_F(CheckLedFixture, SpaceFlipsWithoutChangeAndHoverHalfLights)
{
    testsupport::Key(led, QEvent::KeyPress, Qt::Key_Space);
    EXPECT_TRUE(led->Checked());
    EXPECT_EQ(changes, 0);
    // Back to unchecked, so that the hover look, glyph state 1, can be told apart from the unlit
    // state 0.
    led->SetChecked(false);
    testsupport::Enter(led);
    testsupport::Move(led, InLed(), Qt::NoButton);
    EXPECT_EQ(led->GlyphState(), 1);
    testsupport::Leave(led);
    EXPECT_EQ(led->GlyphState(), 0);
    // The fixture's caption holds no ampersand and so has no shortcut letter. "&Reverse" makes R
    // the shortcut, which a lower-case r matches, and it flips the lamp.
    EXPECT_TRUE(led->CMDialogChar(u'x') == false);
    led->SetCaption("&Reverse");
    EXPECT_TRUE(led->CMDialogChar(u'r'));
    EXPECT_TRUE(led->Checked());
}

TEST_F(CheckLedFixture, RadioRuleTouchesOnlyRadioSiblings)
{
    auto* b = new TUiCheckLed(&form);
    auto* c = new TUiCheckLed(&form);
    auto* box = new TUiCheckLed(&form);
    QWidget other;
    auto* stranger = new TUiCheckLed(&other);
    for (TUiCheckLed* r : {led, b, c, stranger})
        r->SetCheckStyle(csRadioButton);
    // Checked first and left in the default style, this one shows that later radio choices under
    // the same parent do not clear it.
    box->SetChecked(true);
    // A radio button under another form belongs to a different group, so it stays checked as well.
    stranger->SetChecked(true);
    led->SetChecked(true);
    b->SetChecked(true);
    EXPECT_FALSE(led->Checked());
    EXPECT_TRUE(b->Checked());
    EXPECT_FALSE(c->Checked());
    EXPECT_TRUE(box->Checked());
    EXPECT_TRUE(stranger->Checked());
}

TEST_F(CheckLedFixture, LedSizeOutsideItsRangeIsRefused)
{
    // Values out of range leave the old size in place and are not clamped to the nearest limit; 40
    // is still accepted.
    for (int bad : {9, 41, 0, -3}) {
        led->SetCheckWidth(bad);
        led->SetCheckHeight(bad);
    }
    EXPECT_EQ(led->CheckWidth(), 20);
    EXPECT_EQ(led->CheckHeight(), 13);
    led->SetCheckWidth(40);
    EXPECT_EQ(led->CheckRect().Right - led->CheckRect().Left, 40);
}

} // namespace

#include "components/ui/Uijoypad.h"

namespace {

TEST(Joypad, ArrowPlacesLitSetsAndSpacing)
{
    QWidget form;
    auto* pad = new TUiJoypad(&form);
    // The order is up, down, left, right. The 13-pixel pictures surround an empty centre cell that
    // runs from 21 to 33 both ways, as 8 + 13 = 21 and 21 + 13 = 34.
    const QPoint places[4] = {{21, 8}, {21, 34}, {8, 21}, {34, 21}};
    for (int a = 0; a < 4; ++a) {
        const TRect r = pad->GetImageRect(a);
        EXPECT_EQ(QPoint(r.Left, r.Top), places[a]) << a;
        EXPECT_EQ(r.Width(), 13);
        EXPECT_EQ(r.Height(), 13);
    }
    pad->SetSpacing(-2);
    EXPECT_EQ(pad->Spacing(), 4);
    pad->Palette().SetLow(clRed);
    pad->Palette().SetHigh(clWhite);
    pad->SetDirections(jdUp | jdRight);
    pad->SetVisibleArrows(vaDown | vaLeft | vaRight);
    const QImage shot = pad->grab().toImage();
    // Reads the middle pixel of an arrow, 6 pixels into its 13, and masks off the alpha byte.
    const auto colourAt = [&](int a) {
        const TRect r = pad->GetImageRect(a);
        return shot.pixel(r.Left + 6, r.Top + 6) & 0xFFFFFF;
    };
    EXPECT_EQ(colourAt(0), 0u);       // up lit but hidden
    EXPECT_EQ(colourAt(1), 0xFF0000u); // down unlit: Low
    EXPECT_EQ(colourAt(2), 0xFF0000u);
    EXPECT_EQ(colourAt(3), 0xFFFFFFu); // right lit: High
    EXPECT_EQ(shot.pixel(27, 27) & 0xFFFFFF, 0u); // the centre stays empty
}

} // namespace
