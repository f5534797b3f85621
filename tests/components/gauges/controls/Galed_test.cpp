/*
 * Tests the lamp control through its setters, synthesized clicks and a hand-stepped flash clock,
 * reading back both its state and the pixels it paints. A lamp joins the shared flash list only
 * while it is checked and flashing, and the flash counter then decides whether it shows its on or
 * off colour. Checked is also tied to one bit of a status word, which radio lamps of a group
 * share. The later tests measure painted captions: line breaks, size hints, and shortening with
 * the full text in the tooltip.
 */
#include "components/gauges/controls/Galed.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>

using namespace platform;

namespace {

class LedTest : public ::testing::Test {
protected:
    TGaManualFlashClock Clock;
    // Parent of the lamps. Each lamp is a local of its test and is destroyed before the fixture,
    // so it has left the form by the time the form deletes its children.
    QWidget Form;
    void SetUp() override
    {
        SetFlashClockForTests(&Clock);
        ClearFlashList();
        // Timer and counter are reset along with the list, so the phases in a test always start
        // from count 0.
        FreeFlashTimer();
        SetFlashCounterForTests(0);
        Form.resize(300, 200);
    }
    void TearDown() override
    {
        // Empties the list before detaching the clock, which is a member of this fixture and is
        // about to be destroyed.
        ClearFlashList();
        SetFlashClockForTests(nullptr);
    }
    static QRgb LampPixel(TGaLED& led)
    {
        // grab paints the lamp anew, so the pixel shows its present state. The alpha is forced to
        // opaque to match Px.
        const QImage img = led.grab().toImage();
        return img.pixel(led.LampRect().center()) | 0xFF000000u;
    }
    static QRgb Px(TColor c) { return ToQRgb(c) | 0xFF000000u; }
    static void Click(QWidget& w, Qt::MouseButton button = Qt::LeftButton)
    {
        const QPointF at(w.width() / 2.0, w.height() / 2.0);
        // Both events are delivered at once and go straight to the widget, so their effects can be
        // checked as soon as Click returns. The release reports no button as still held.
        QMouseEvent press(QEvent::MouseButtonPress, at, w.mapToGlobal(at), button, button, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, w.mapToGlobal(at), button, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(&w, &press);
        QApplication::sendEvent(&w, &release);
    }
};

TEST_F(LedTest, DefaultsOfANewLamp)
{
    TGaLED led(&Form);
    EXPECT_EQ(led.parentWidget(), &Form);
    EXPECT_EQ(led.size(), QSize(73, 33));
    EXPECT_FALSE(led.Checked());
    EXPECT_EQ(led.Mode(), mIndicator);
    EXPECT_EQ(led.Frequency(), ff1Hz);
    EXPECT_EQ(led.LED()->ColorOn(), clLime);
    EXPECT_EQ(led.LED()->ColorOff(), clBtnFace);
    EXPECT_EQ(led.Spacing(), 5);
    EXPECT_EQ(led.LED_Position(), lpLeft);
}

TEST_F(LedTest, FlashingRegistersExactlyWhileCheckedAndFlashing)
{
    TGaLED led(&Form);
    led.SetFlashing(true);
    EXPECT_EQ(FlashCodeOf(&led), -1) << "not registered while off";
    led.SetChecked(true);
    EXPECT_EQ(FlashCodeOf(&led), 5) << "1 Hz is code 5";
    led.SetFrequency(ff4Hz);
    EXPECT_EQ(FlashCodeOf(&led), 3);
    // A new frequency replaces the lamp's entry. A second one would make it blink at two rates.
    EXPECT_EQ(FlashEntriesOf(&led), 1);
    led.SetChecked(false);
    EXPECT_EQ(FlashCodeOf(&led), -1);
    // Switching off shows the off colour at once, without waiting for a tick.
    EXPECT_EQ(LampPixel(led), Px(clBtnFace));
    led.SetChecked(true);
    led.SetFlashing(false);
    EXPECT_EQ(FlashCodeOf(&led), -1);
    // A checked lamp that stops flashing stays lit steadily, whatever phase it was in.
    EXPECT_EQ(LampPixel(led), Px(clLime));
}

TEST_F(LedTest, DestroyedLampLeavesTheFlashList)
{
    {
        TGaLED led(&Form);
        led.SetFlashing(true);
        led.SetChecked(true);
        EXPECT_EQ(FlashListCount(), 1);
    }
    // The inner block has destroyed the lamp, and no entry pointing to it may remain in the shared
    // list.
    EXPECT_EQ(FlashListCount(), 0);
}

// The main window's link lamp: "On Line" lime, "Off Line" red, flashing at 2 Hz.
TEST_F(LedTest, LinkLampBlinksBetweenItsColoursWhenTheServiceTicks)
{
    TGaLED led(&Form);
    led.SetCaption("Off Line");
    led.SetFrequency(ff2Hz);
    led.SetFlashing(true);
    led.LED()->SetColorOn(0x0000FF);
    led.SetChecked(true);
    EXPECT_EQ(FlashCodeOf(&led), 4);
    // Just after being checked the lamp shows its on colour, before the first tick.
    EXPECT_EQ(LampPixel(led), Px(0x0000FF));
    StepFlashForTests(Clock, 16); // bit 4 of the counter turns on: phase on
    EXPECT_TRUE(led.LampLit());
    // The counter is now at 32, where bit 4 is clear again. The next step brings it to 48 and sets
    // the bit.
    StepFlashForTests(Clock, 16); // phase off
    EXPECT_FALSE(led.LampLit());
    EXPECT_EQ(LampPixel(led), Px(clBtnFace));
    StepFlashForTests(Clock, 16);
    EXPECT_EQ(LampPixel(led), Px(0x0000FF));

    led.SetCaption("On Line");
    led.LED()->SetColorOn(0x00FF00);
    // Stepped into the on phase, the lamp takes the new colour without another tick.
    EXPECT_EQ(LampPixel(led), Px(0x00FF00));
}

TEST_F(LedTest, StatusWordAndBit)
{
    TGaLED led(&Form);
    led.SetStatusBit(3);
    // 8 is 1 << 3, the bit this lamp watches, so the word checks it.
    led.SetStatusInt(8);
    EXPECT_TRUE(led.Checked());
    EXPECT_EQ(led.FirstBit(), 3);
    led.SetStatusInt(0);
    EXPECT_FALSE(led.Checked());
    // 32 is one past the highest bit and stands for a word with no bit set.
    EXPECT_EQ(led.FirstBit(), 32);
    led.SetChecked(true);
    // It works the other way too: checking the lamp sets its own bit in the word, 1 << 3 = 8.
    EXPECT_EQ(led.StatusInt(), 8);
    // Only bits 0 to 31 exist. The values just outside are refused and the former bit stays.
    for (int bad : {32, -1}) {
        led.SetStatusBit(bad);
        EXPECT_EQ(led.StatusBit(), 3);
    }
    led.SetGroupIndex(-1);
    EXPECT_EQ(led.GroupIndex(), 0);
    led.SetStatusBit(31);
    // Bit 31 is the sign bit of the signed word, so this value is negative and must still count as
    // having that bit set.
    led.SetStatusInt(qint32(0x80000000u));
    EXPECT_TRUE(led.Checked());
    EXPECT_EQ(led.FirstBit(), 31);
}

TEST_F(LedTest, RadioGroupSharesOneWord)
{
    // Same parent, same group index and radio mode together make the two lamps share a word.
    TGaLED first(&Form), second(&Form);
    for (TGaLED* led : {&first, &second}) {
        led->SetMode(mRadioButton);
        led->SetGroupIndex(1);
    }
    first.SetStatusBit(0);
    second.SetStatusBit(1);
    first.SetStatusInt(1);
    EXPECT_TRUE(first.Checked());
    // The click replaces the word 1 (bit 0) with 2 (bit 1). Both lamps then read 2, so the first
    // goes off without being touched.
    Click(second);
    EXPECT_EQ(first.StatusInt(), 2);
    EXPECT_EQ(second.StatusInt(), 2);
    EXPECT_FALSE(first.Checked());
    EXPECT_TRUE(second.Checked());
}

TEST_F(LedTest, MouseModes)
{
    TGaLED led(&Form);
    int clicks = 0, statusChanges = 0;
    led.OnClick = [&](QObject* sender) {
        EXPECT_EQ(sender, &led);
        ++clicks;
    };
    led.OnStatusChanged = [&](QObject*) { ++statusChanges; };
    Click(led);
    EXPECT_FALSE(led.Checked()) << "an indicator ignores the mouse";
    EXPECT_EQ(clicks, 1) << "but the click still fires";
    EXPECT_EQ(statusChanges, 0);

    led.SetMode(mSwitch);
    Click(led);
    EXPECT_TRUE(led.Checked());
    Click(led);
    EXPECT_FALSE(led.Checked());
    Click(led, Qt::RightButton);
    EXPECT_FALSE(led.Checked()) << "only the left button acts";

    led.SetMode(mButton);
    bool checkedWhilePressed = false;
    // The handler runs during the press, the only moment at which a lamp in button mode is
    // checked. After the release it is off again.
    led.OnMouseDown = [&](QObject*, TMouseButton, TShiftState, int, int) { checkedWhilePressed = led.Checked(); };
    Click(led);
    EXPECT_TRUE(checkedWhilePressed);
    EXPECT_FALSE(led.Checked());
}

TEST_F(LedTest, LampSizesAndPlaces)
{
    TGaLED led(&Form);
    led.LED()->SetWidth(41);
    led.LED()->SetHeight(3);
    // 41 is too large and 3 too small. Both are refused and the sides stay at 13.
    EXPECT_EQ(led.LED()->Width(), 13);
    EXPECT_EQ(led.LED()->Height(), 13);
    led.LED()->SetWidth(10);
    led.LED()->SetHeight(20);
    EXPECT_EQ(led.LampRect().size(), QSize(20, 20)) << "a round lamp takes the larger side";
    led.LED()->SetShape(sRectangle);
    EXPECT_EQ(led.LampRect().size(), QSize(10, 20));

    led.resize(73, 33);
    // The lamp sits against the named edge and is centred along it, with halves rounded down. For
    // 10 x 20 in 73 x 33 that gives (33 - 20) / 2 = 6 from the top, (73 - 10) / 2 = 31 from the
    // left, and 73 - 10 = 63 or 33 - 20 = 13 at the far edges.
    struct Case { TLEDPos pos; QRect lamp; } cases[] = {
        {lpLeft, GaRect(0, 6, 10, 26)},
        {lpRight, GaRect(63, 6, 73, 26)},
        {lpTop, GaRect(31, 0, 41, 20)},
        {lpBottom, GaRect(31, 13, 41, 33)},
    };
    for (const Case& k : cases) {
        led.SetLED_Position(k.pos);
        EXPECT_EQ(led.LampRect(), k.lamp) << int(k.pos);
    }
}

// Rows of the caption area holding dark (text) pixels, grouped into bands.
int TextBands(TGaLED& led)
{
    const QImage img = led.grab().toImage();
    int bands = 0;
    bool inBand = false;
    for (int y = 0; y < img.height(); ++y) {
        bool dark = false;
        // Starts to the right of the lamp so that its own dark pixels are not taken for text. This
        // needs the caption on that side, as it is by default.
        for (int x = GaRight(led.LampRect()) + 1; x < img.width(); ++x)
            dark |= qGray(img.pixel(x, y)) < 100;
        // Counts a band only where a dark row follows a light one, so a line of text counts once
        // however many rows it covers.
        bands += dark && !inBand ? 1 : 0;
        inBand = dark;
    }
    return bands;
}

TEST_F(LedTest, VerticalBarSplitsTheCaptionIntoLines)
{
    TGaLED led(&Form);
    // Makes the lamp tall enough for two lines with a light gap between them.
    led.resize(120, 60);
    led.SetCaption("Fail");
    EXPECT_EQ(TextBands(led), 1);
    led.SetCaption("Fail|Retry");
    EXPECT_EQ(TextBands(led), 2);
}

// Rightmost and lowest dark (text) pixel painted, or (-1, -1) for none.
QPoint DarkExtent(TGaLED& led)
{
    const QImage img = led.grab().toImage();
    QPoint extent(-1, -1);
    for (int y = 0; y < img.height(); ++y)
        for (int x = GaRight(led.LampRect()) + 1; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 100)
                extent = QPoint(std::max(extent.x(), x), std::max(extent.y(), y));
    return extent;
}

TEST_F(LedTest, SizeHintHoldsTheWholeCaption)
{
    // Laid out at its hint, a lamp shows its caption whole: paint it in more room than the hint
    // gives and nothing may fall outside the hint.
    const char* const captions[] = {"Fail", "Success", "Communication failed badly", "Fail|Retry"};
    for (const char* caption : captions) {
        TGaLED led(&Form);
        led.SetCaption(QString::fromLatin1(caption));
        const QSize hint = led.sizeHint();
        led.resize(hint.width() + 60, hint.height());
        const QPoint extent = DarkExtent(led);
        // Without this check a caption that was not painted at all would pass, as -1 is below any
        // hint.
        ASSERT_GE(extent.x(), 0) << caption;
        EXPECT_LT(extent.x(), hint.width()) << caption;
        EXPECT_LT(extent.y(), hint.height()) << caption;
    }
}

TEST_F(LedTest, LongerCaptionAsksForMoreRoom)
{
    TGaLED led(&Form);
    led.SetCaption(QStringLiteral("Fail"));
    const QSize shortHint = led.sizeHint();
    led.SetCaption(QStringLiteral("Fail and fail again"));
    // A longer line widens the hint, while a vertical bar adds a line and makes it taller.
    EXPECT_GT(led.sizeHint().width(), shortHint.width());
    led.SetCaption(QStringLiteral("Fail|again"));
    EXPECT_GT(led.sizeHint().height(), shortHint.height());
}

// Dark (text) pixels the lamp's caption left in column x: ink at an edge where it was clipped.
int DarkInColumn(const QImage& img, int x)
{
    int dark = 0;
    for (int y = 0; y < img.height(); ++y)
        if (qGray(img.pixel(x, y)) < 100)
            ++dark;
    return dark;
}

TEST_F(LedTest, CaptionsWholeWhereTheyFitElidedWithTheirWholeTextInTheTooltipWhereTheyDoNot)
{
    struct Place {
        const char* name;
        TLEDPos pos;
        QSize size;
    } places[] = {
        {"caption right of the lamp", lpLeft, {200, 20}},
        {"caption left of the lamp", lpRight, {200, 20}},
        {"caption below the lamp", lpTop, {120, 44}},
    };
    struct Caption {
        const char* name;
        QString text;
        QString hint;
        // Whether the text is too long for all three places, so that it must be shortened.
        bool cut;
        QString tip; // where cut
    } captions[] = {
        {"fits", QStringLiteral("Load from file"), QString(), false, {}},
        {"fits, with a hint", QStringLiteral("Load from file"), QStringLiteral("Project file"),
         false, {}},
        {"cut", QStringLiteral("Загрузить настройки параметров из файла проекта"), QString(),
         true, QStringLiteral("Загрузить настройки параметров из файла проекта")},
        {"cut, with a hint", QStringLiteral("Загрузить настройки параметров из файла проекта"),
         QStringLiteral("Файл проекта"), true,
         QStringLiteral("Загрузить настройки параметров из файла проекта\nФайл проекта")},
        {"second line cut", QStringLiteral("Ошибка|Связь с приводом прервана окончательно"),
         QString(), true, QStringLiteral("Ошибка\nСвязь с приводом прервана окончательно")},
    };
    for (const Place& place : places) {
        for (const Caption& caption : captions) {
            SCOPED_TRACE(std::string(place.name) + ": " + caption.name);
            TGaLED led(&Form);
            led.SetLED_Position(place.pos);
            led.resize(place.size);
            led.SetCaption(caption.text);
            // The caller's own tooltip is given before painting. The lamp has to keep it apart,
            // readable through Hint, while toolTip may carry the full caption in front of it.
            led.setToolTip(caption.hint);
            const QImage drawn = led.grab().toImage();
            EXPECT_EQ(led.Hint(), caption.hint);
            if (!caption.cut) {
                EXPECT_EQ(led.ShownCaption(), caption.text);
                // With nothing cut the tooltip is the caller's text alone, or empty when there was
                // none.
                EXPECT_EQ(led.toolTip(), caption.hint);
                continue;
            }
            EXPECT_TRUE(led.ShownCaption().contains(platform::kEllipsis))
                << led.ShownCaption().toStdString();
            // Each line is shortened by itself: the break between lines survives, and a first line
            // that fits is not lost.
            EXPECT_EQ(led.ShownCaption().count(QLatin1Char('|')), caption.text.count(QLatin1Char('|')));
            // A cut caption appears whole, its vertical bar turned into a line break, with the
            // caller's hint on a line below.
            EXPECT_EQ(led.toolTip(), caption.tip);
            // The edge where the lamp sits is left out, because dark pixels there could be the
            // lamp's own. With the lamp on top both edges are checked.
            if (place.pos != lpLeft) {
                EXPECT_EQ(DarkInColumn(drawn, 0), 0) << "clipped at the left edge";
            }
            if (place.pos != lpRight) {
                EXPECT_EQ(DarkInColumn(drawn, drawn.width() - 1), 0) << "clipped at the right edge";
            }
        }
    }
}

TEST_F(LedTest, SettersThatChangeNothingDoNotNotify)
{
    TGaLED led(&Form);
    int changes = 0;
    led.LED()->OnChange = [&](QObject*) { ++changes; };
    // Lime and 13 are the values a new lamp already has, so neither call is a change.
    led.LED()->SetColorOn(clLime);
    led.LED()->SetWidth(13);
    EXPECT_EQ(changes, 0);
    led.LED()->SetColorOn(clRed);
    EXPECT_EQ(changes, 1);
}

} // namespace
