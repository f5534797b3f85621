// The gauges' kept pictures on a screen of two device pixels per point: every gauge that keeps
// its face off screen (the meters on the shared canvas, the dials, the switches) draws it at the
// screen's resolution, and a new value redrawn into the kept face stays there. The whole test
// program runs at that scale (set before the application object is made).
#include "components/gauges/controls/Gadial.h"
#include "components/gauges/controls/Gageardial.h"
#include "components/gauges/controls/Gahmeter.h"
#include "components/gauges/controls/Garmeter.h"
#include "components/gauges/controls/Gaswitch.h"
#include "components/gauges/controls/Gathmet.h"
#include "components/gauges/controls/Gavbar.h"
#include "components/gauges/controls/Gavmeter.h"

#include "support/UiPixels.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPixmap>

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

const bool kScaled = [] {
    qputenv("QT_SCALE_FACTOR", "2");
    return true;
}();

QImage Shown(QWidget* widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

template <typename Gauge>
std::unique_ptr<QWidget> Scaled(QSize size)
{
    auto gauge = std::make_unique<Gauge>();
    TSignalSettings& s = gauge->SignalSettings();
    s.SetDigitalTo(1000);
    s.SetValueTo(100.0f);
    s.SetValueFormat("##0.0");
    s.SetValueUnit("Hz");
    gauge->Loaded();
    gauge->resize(size);
    gauge->SetDigit(420);
    return gauge;
}

} // namespace

TEST(GaugeFaces, EachIsKeptAtTheScreensResolution)
{
    ASSERT_TRUE(kScaled);
    QLabel stock(QStringLiteral("60.0 Hz"));
    stock.show();
    ASSERT_EQ(Shown(&stock).size(), stock.size() * 2) << "the screen is not at ratio 2";
    ASSERT_GT(uitest::PixelsBeyondEnlarged(Shown(&stock)), 0);

    struct Case {
        const char* name;
        std::function<std::unique_ptr<QWidget>()> make;
    };
    const Case cases[] = {
        {"round meter", [] { return Scaled<TGaRMeter>({200, 200}); }},
        {"120 meter", [] { return Scaled<TGa120Meter>({240, 150}); }},
        {"thermometer", [] { return Scaled<TGaThermometer>({120, 260}); }},
        {"horizontal meter", [] { return Scaled<TGaHMeter>({260, 110}); }},
        {"vertical meter", [] { return Scaled<TGaVMeter>({120, 260}); }},
        {"vertical bar", [] { return Scaled<TGaVBar>({100, 260}); }},
        {"dial", [] { return Scaled<TGaDial>({200, 200}); }},
        {"gear dial", [] { return Scaled<TGaGearDial>({120, 120}); }},
    };
    const QString gallery = QCoreApplication::applicationDirPath() + QStringLiteral("/../gallery/ratio2");
    QDir().mkpath(gallery);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QWidget> gauge = c.make();
        gauge->show();
        (void)Shown(gauge.get()); // a meter that sizes itself takes its size at its first paint
        const QImage first = Shown(gauge.get());
        EXPECT_EQ(first.size(), gauge->size() * 2);
        EXPECT_GT(uitest::PixelsBeyondEnlarged(first), 0) << "kept at one pixel per point and enlarged";
        first.save(gallery + QLatin1Char('/') + QString::fromLatin1(c.name).replace(' ', '-') + ".png");
        // A new value redraws its part of the kept face at the same resolution.
        if (auto* analog = dynamic_cast<TGaAnalogGControl*>(gauge.get()))
            analog->SetDigit(870);
        else if (auto* adjust = dynamic_cast<TGaAnalogCControl*>(gauge.get()))
            adjust->SetDigit(870);
        const QImage second = Shown(gauge.get());
        EXPECT_NE(second, first);
        EXPECT_GT(uitest::PixelsBeyondEnlarged(second), 0);
    }
}
