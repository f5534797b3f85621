#include "components/ui/Uimeter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontMetrics>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

QImage Render(TUiMeter& m)
{
    return m.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void SaveGallery(const QImage& image, const QString& name)
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../gallery/ui");
    QDir().mkpath(dir);
    image.save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

constexpr QRgb Silver = qRgb(192, 192, 192);

} // namespace

TEST(UiMeter, DefaultsAndNeedleInWholeTicks)
{
    TUiMeter m;
    EXPECT_EQ(m.size(), QSize(240, 105));
    struct Case { int position; qint64 tick; };
    const Case cases[] = {{0, 0}, {1, 0}, {50, 30}, {100, 61}, {-10, 0}, {150, 61}};
    for (const Case& c : cases) {
        m.SetPosition(c.position);
        EXPECT_EQ(m.NeedleTick(), c.tick) << c.position;
    }
    m.SetPosition(50);
    const QImage img = Render(m);
    // The pivot stands on the face, Spacing (20) above its bottom edge or higher, clear of the
    // caption line under it, and the needle reaches up to its ticks.
    EXPECT_EQ(m.CenterX(), 120);
    const int captionTop = 105 - 2 - 10 - QFontMetrics(m.Font().ToQFont()).height();
    EXPECT_LE(m.CenterY(), 105 - 2 - 20);
    EXPECT_LT(m.CenterY(), captionTop);
    EXPECT_GT(m.CenterY(), 105 / 2);
    EXPECT_GE(m.NeedleRadius(), 105 / 3);
    EXPECT_EQ(img.pixel(m.CenterX(), m.CenterY()), Silver) << "the hub";
    // silver needle pixels from the hub up to the needle's end
    const QPoint end = m.NeedleEnd();
    int silver = 0;
    for (int i = 1; i <= 10; ++i) {
        const QPoint p = QPoint(m.CenterX(), m.CenterY()) + (end - QPoint(m.CenterX(), m.CenterY())) * (10 + i * 8) / 100;
        if (img.valid(p) && img.pixel(p) == Silver)
            ++silver;
    }
    EXPECT_GE(silver, 6);
    SaveGallery(img, "TUiMeter-default");
}

TEST(UiMeter, MonitorAngleSweep)
{
    TUiMeter m;
    m.SetAngle(54); // 72 degrees from 324 to 396
    m.SetPosition(0);
    Render(m);
    const QPoint start = m.NeedleEnd();
    m.SetPosition(100);
    Render(m);
    const QPoint stop = m.NeedleEnd();
    EXPECT_EQ(start.y(), stop.y()); // symmetric about the pivot's vertical
    EXPECT_EQ(start.x() + stop.x(), 2 * m.CenterX());
    EXPECT_LT(start.x(), m.CenterX());
}

TEST(UiMeter, ZoneColoursAndLongTicks)
{
    TUiMeter m;
    m.SetLabels(0);
    m.SetNeedleWidth(0);
    m.SetPosition(0);
    m.Bevel().SetVisible(false);
    const QImage img = Render(m);
    // the zone of a tick: its colour at the inner part of the tick
    const auto tickColour = [&](int i) {
        const double a = (40 + 270 + (i - 1) * (100.0 / 61)) * 0.017453292519943295;
        const int r = m.NeedleRadius() - 5 + 2;
        const QPoint p(m.CenterX() + int(std::sin(a) * r), m.CenterY() - int(std::cos(a) * r));
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (img.pixel(p + QPoint(dx, dy)) != qRgb(0, 0, 0))
                    return img.pixel(p + QPoint(dx, dy));
        return qRgb(0, 0, 0);
    };
    EXPECT_EQ(tickColour(20), qRgb(0, 128, 0));  // i <= trunc(0.6 * 61) = 36
    EXPECT_EQ(tickColour(40), qRgb(255, 255, 0)); // 36 < i <= 36 + 15
    EXPECT_EQ(tickColour(58), qRgb(255, 0, 0));
    SaveGallery(img, "TUiMeter-scale");
}

TEST(UiMeter, PercentAndRangeRules)
{
    TUiMeter m;
    struct Case { bool first; int value; int p1, p2; };
    const Case cases[] = {{false, 50, 60, 25}, {true, 80, 75, 25}, {false, 20, 75, 20}, {true, 10, 10, 20}};
    for (const Case& c : cases) {
        if (c.first)
            m.Scale().SetPercent1(c.value);
        else
            m.Scale().SetPercent2(c.value);
        EXPECT_EQ(m.Scale().Percent1(), c.p1);
        EXPECT_EQ(m.Scale().Percent2(), c.p2);
    }
    TUiMeter loading;
    loading.BeginLoading();
    loading.Scale().SetPercent1(90); // not limited while loading
    loading.Scale().SetPercent2(30); // would pass 100: ignored even while loading
    EXPECT_EQ(loading.Scale().Percent1(), 90);
    EXPECT_EQ(loading.Scale().Percent2(), 25);
    loading.Loaded();

    int changes = 0;
    m.OnChange = [&changes](QObject*) { ++changes; };
    m.SetPosition(70);
    m.SetPosition(70);
    EXPECT_EQ(changes, 1);
    EXPECT_THROW(m.SetMaxValue(-1), EUiException);
    EXPECT_THROW(m.SetMinValue(200), EUiException);
    EXPECT_EQ(m.MaxValue(), 100);
    m.SetMaxValue(40);
    EXPECT_EQ(m.Position(), 40);
    m.SetMinValue(40); // equal bounds: the needle on tick 0
    EXPECT_EQ(m.NeedleTick(), 0);
    Render(m);
    m.Scale().SetTicks(0);
    EXPECT_EQ(m.NeedleTick(), 0);
    Render(m);
    m.Scale().SetTicks(2147483647);
    m.SetLabels(2147483647);
    Render(m);
    m.SetLabels(7);
    Render(m);
}

TEST(UiMeter, BackImageBehindEverything)
{
    TUiMeter m;
    m.resize(240, 150); // the monitor's shape
    m.SetCaption("Hz");
    m.SetPosition(35);
    SaveGallery(Render(m), "TUiMeter-monitor");
    QImage back(60, 30, QImage::Format_RGB32);
    {
        QPainter p(&back);
        QLinearGradient g(0, 0, 60, 30);
        g.setColorAt(0, QColor(30, 40, 90));
        g.setColorAt(1, QColor(120, 160, 220));
        p.fillRect(back.rect(), g);
    }
    m.SetBackImage(back);
    const QImage img = Render(m);
    SaveGallery(img, "TUiMeter-back-image");
    // a new position over the kept picture gives the picture of a fresh meter
    m.SetPosition(80);
    TUiMeter fresh;
    fresh.resize(240, 150);
    fresh.SetCaption("Hz");
    fresh.SetBackImage(back);
    fresh.SetPosition(80);
    EXPECT_EQ(Render(m), Render(fresh));
    m.SetPosition(35);
    // stretched over the client area: no black left in the middle of the face
    EXPECT_NE(img.pixel(60, 50), qRgb(0, 0, 0));
    EXPECT_NE(img.pixel(200, 30), qRgb(0, 0, 0));
}
