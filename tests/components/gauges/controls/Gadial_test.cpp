// The rotary dial turned through synthesized mouse, wheel and key events, and its pictures.
#include "components/gauges/controls/Gadial.h"

#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace {

void SaveGallery(const QImage& image, const QString& name)
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../gallery/gauges");
    QDir().mkpath(dir);
    image.save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

QRect ChangedArea(const QImage& a, const QImage& b)
{
    QRect changed;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
    return changed;
}

class Dial : public ::testing::Test {
protected:
    std::unique_ptr<TGaDial> d = std::make_unique<TGaDial>();
    int changed = 0;

    void SetUp() override
    {
        TSignalSettings& s = d->SignalSettings();
        s.SetDigitalFrom(0);
        s.SetDigitalTo(1000);
        s.SetValueFrom(0.0f);
        s.SetValueTo(100.0f);
        s.SetValueFormat("##0.0");
        s.SetValueUnit("%");
        s.SetName1("Speed");
        d->Loaded();
        d->show();
        d->CanvasImage();
        d->OnValueChanged = [this](QObject*) { ++changed; };
    }

    // A point on the knob at Angle degrees clockwise from twelve o'clock.
    QPoint At(double Angle) const
    {
        const QRect r = d->DialRect();
        const QPointF c(r.left() + r.width() / 2, r.top() + r.height() / 2);
        const double rad = Angle * M_PI / 180.0, R = r.width() / 3.0;
        return QPointF(c.x() + R * std::sin(rad), c.y() - R * std::cos(rad)).toPoint();
    }
    void Mouse(QEvent::Type type, QPoint p)
    {
        const Qt::MouseButton b = Qt::LeftButton;
        QMouseEvent e(type, QPointF(p), QPointF(p), b, type == QEvent::MouseButtonRelease ? Qt::NoButton : b,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(d.get(), &e);
    }
    // Presses at the first angle, moves through the others in steps of at most 10 degrees, releases.
    void Turn(std::initializer_list<double> Angles)
    {
        auto it = Angles.begin();
        double at = *it;
        Mouse(QEvent::MouseButtonPress, At(at));
        for (++it; it != Angles.end(); ++it) {
            const double to = *it;
            const int n = std::max(1, int(std::ceil(std::fabs(to - at) / 10)));
            for (int i = 1; i <= n; ++i)
                Mouse(QEvent::MouseMove, At(at + (to - at) * i / n));
            at = to;
        }
        Mouse(QEvent::MouseButtonRelease, At(at));
    }
};

TEST_F(Dial, CreatedAtItsSizeWithAKnobAndAValueBox)
{
    EXPECT_EQ(d->size(), QSize(113, 161));
    EXPECT_TRUE(d->CanDrawPointer());
    EXPECT_GE(d->DialRect().width(), 40);
    EXPECT_LT(d->ValueBox().bottom(), d->DialRect().top());
}

TEST_F(Dial, TurningSetsTheDigitByTheAngle)
{
    d->SetDigit(0);
    // The range starts at 225 degrees (half past seven) and sweeps 270 degrees clockwise.
    Turn({225, 270});
    EXPECT_NEAR(d->Digit(), 167, 3); // Round((0.0001 + 45) / 270 * 1000), mouse on whole pixels
    Turn({270, 360});
    EXPECT_NEAR(d->Digit(), 500, 3);
    EXPECT_EQ(changed, 2);
}

TEST_F(Dial, CrossingTheBottomGapDoesNotJump)
{
    d->SetDigit(0);
    Turn({200, 160}); // counter-clockwise across six o'clock, at the start already
    EXPECT_EQ(d->Digit(), 0);
    d->SetDigit(1000);
    Turn({160, 200}); // clockwise across it at the end
    EXPECT_EQ(d->Digit(), 1000);
    d->SetDigit(1000);
    Turn({160, 100}); // turning back from the end moves down by the angle
    EXPECT_EQ(d->Digit(), 778);
}

TEST_F(Dial, WheelAndKeysTurnIt)
{
    d->SetDigit(500);
    QWheelEvent w(QPointF(50, 50), QPointF(50, 50), QPoint(), QPoint(0, 60), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(d.get(), &w);
    EXPECT_EQ(d->Digit(), 500);
    QCoreApplication::sendEvent(d.get(), &w);
    EXPECT_EQ(d->Digit(), 501);
    QKeyEvent k(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
    QCoreApplication::sendEvent(d.get(), &k);
    EXPECT_EQ(d->Digit(), 491);
}

TEST_F(Dial, AValueChangeRedrawsOnlyTheKnobAndTheValueBox)
{
    d->SetDigit(200);
    const QImage before = d->CanvasImage().copy();
    d->SetDigit(700);
    const QRect changed = ChangedArea(before, d->CanvasImage());
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_TRUE(d->DialRect().united(d->ValueBox()).contains(changed));
    EXPECT_TRUE(changed.intersects(d->ValueBox()));
}

TEST_F(Dial, TooSmallForAPointerDrawsTheKnobOnly)
{
    d->SetOptions(TGaDial::opScale);
    d->resize(12, 12);
    const QImage face = d->CanvasImage();
    EXPECT_FALSE(d->CanDrawPointer());
    d->SetDigit(900);
    EXPECT_EQ(ChangedArea(face, d->CanvasImage()), QRect());
}

TEST_F(Dial, Pictures)
{
    const struct {
        TDialPointer Type;
        const char* Name;
    } kinds[] = {{dpRound, "round"}, {dpLine, "line"}, {dpTriangle, "triangle"}};
    d->SetDigit(650);
    for (const auto& k : kinds) {
        d->SetPointerType(k.Type);
        d->setEnabled(true);
        d->setFocus();
        d->activateWindow();
        d->CanvasImage();
        SaveGallery(d->grab().toImage(), QStringLiteral("dial_%1_focused").arg(k.Name));
        d->clearFocus();
        SaveGallery(d->grab().toImage(), QStringLiteral("dial_%1_unfocused").arg(k.Name));
        d->setEnabled(false);
        SaveGallery(d->grab().toImage(), QStringLiteral("dial_%1_disabled").arg(k.Name));
    }
}

} // namespace
