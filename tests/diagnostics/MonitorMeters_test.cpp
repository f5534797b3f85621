// The monitor's meters at every size the window takes: the needle meter's pivot and whole arc
// stay inside its face, the bar gauges keep both ends of their scales inside their pages, and the
// horizontal meter draws each label once under its tick. With
// TORQUIN_WINDOW_PICTURES naming a folder the window is also written there at each size.
#include "diagnostics/Monitor.h"

#include "components/gauges/controls/Gahmeter.h"
#include "components/gauges/controls/Gathmet.h"
#include "components/ui/Uimeter.h"
#include "platform/Colors.h"
#include "support/EventLoop.h"

#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QTabWidget>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

// The smallest the window allows, a laptop's maximised window and a large screen's.
const QSize kSizes[] = {{0, 0}, {1366, 728}, {1920, 1040}};

QSize SizeFor(const TMonitorForm& form, QSize wanted)
{
    return wanted.isEmpty() ? form.minimumSize().expandedTo(form.minimumSizeHint()) : wanted;
}

void Picture(QWidget* window, const QString& what)
{
    const QString folder = qEnvironmentVariable("TORQUIN_WINDOW_PICTURES");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    window->grab().save(QStringLiteral("%1/MonitorForm-%2.png").arg(folder, what));
}

// The columns and the top row just inside the meter's bevel: a scale that leaves the face
// draws its ticks and labels across them.
bool InkOnTheEdges(const QImage& face, int bevel)
{
    const QRgb background = face.pixel(face.width() / 2, bevel);
    for (int y = bevel; y < face.height() - bevel; ++y)
        for (int x : {bevel, face.width() - 1 - bevel})
            if (face.pixel(x, y) != background)
                return true;
    for (int x = bevel; x < face.width() - bevel; ++x)
        if (face.pixel(x, bevel) != background)
            return true;
    return false;
}

// The colour at a point of a drawn line or one pixel beside it (the line's pixels are rounded).
bool Shows(const QImage& face, QPoint p, QRgb colour)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (face.valid(p + QPoint(dx, dy)) && ((face.pixel(p + QPoint(dx, dy)) ^ colour) & 0xFFFFFF) == 0)
                return true;
    return false;
}

class MonitorMeters : public ::testing::TestWithParam<QSize> {
protected:
    void SetUp() override
    {
        form.showNormal();
        ASSERT_TRUE(testsupport::WaitUntil([&] { return form.isVisible(); }));
        testsupport::Pump(20);
        const QSize size = SizeFor(form, GetParam());
        form.resize(size);
        ASSERT_TRUE(testsupport::WaitUntil([&] { return form.size() == size; }));
        testsupport::Pump(20);
        ASSERT_EQ(form.size(), size);
        what = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
    }

    TMonitorForm form;
    QString what;
};

// The needle turns on a hub on the face: from the pivot to its tip every point of the needle is
// drawn inside the bevel, at the 0 end, in the middle and at the top of a scale up to 80.
TEST_P(MonitorMeters, TheNeedleMetersPivotAndWholeArcStayInsideItsFace)
{
    Picture(&form, what);
    TUiMeter* meter = form.UiMeter;
    EXPECT_TRUE(meter->parentWidget()->rect().contains(meter->geometry()));
    meter->SetMaxValue(80);
    const QRgb needle = platform::ToQRgb(meter->NeedleColor());
    for (int position : {0, 50, 80}) {
        SCOPED_TRACE(position);
        meter->SetPosition(position);
        const QImage face = meter->grab().toImage();
        TRect visible = TRect::FromQRect(meter->rect());
        meter->Bevel().GetVisibleArea(visible);
        const QRect inner = visible.ToQRect();
        EXPECT_FALSE(InkOnTheEdges(face, visible.Left)) << meter->width() << "x" << meter->height();
        const QPoint pivot(meter->CenterX(), meter->CenterY());
        const QPoint tip = meter->NeedleEnd();
        EXPECT_TRUE(inner.contains(pivot)) << pivot.x() << "," << pivot.y();
        EXPECT_TRUE(inner.contains(tip)) << tip.x() << "," << tip.y();
        for (int step = 0; step <= 20; ++step) {
            const QPoint p = pivot + (tip - pivot) * step / 20;
            ASSERT_TRUE(inner.contains(p)) << "needle point " << step << " off the face";
            EXPECT_TRUE(Shows(face, p, needle)) << "needle point " << step;
        }
    }
}

TEST_P(MonitorMeters, TheBarGaugesKeepBothEndsInsideTheirPages)
{
    form.PageControl1->setCurrentIndex(1); // the first meter's thermometer
    form.PageControl2->setCurrentIndex(2); // the second meter's horizontal meter
    testsupport::Pump(20);
    Picture(&form, what + QStringLiteral("-bars"));
    for (QWidget* gauge : {static_cast<QWidget*>(form.GaThermometer1st),
                           static_cast<QWidget*>(form.GaHMeter2nd)}) {
        SCOPED_TRACE(gauge->objectName().toStdString());
        const QWidget* page = gauge->parentWidget();
        EXPECT_TRUE(page->rect().contains(gauge->geometry()));
        // Nothing of the window lies over the gauge: the list below stays below it.
        const QRect onWindow(gauge->mapTo(&form, QPoint(0, 0)), gauge->size());
        for (QComboBox* list : {form.ComboBox1st, form.ComboBox2nd}) {
            const QRect listRect(list->mapTo(&form, QPoint(0, 0)), list->size());
            EXPECT_FALSE(onWindow.intersects(listRect));
        }
    }
    // The thermometer's bar, from its 0 end to its top, lies on the gauge.
    const TGaThermometer* thermometer = form.GaThermometer1st;
    EXPECT_FALSE(thermometer->TooSmall());
    EXPECT_TRUE(thermometer->rect().contains(thermometer->BarArea()));
}

// The horizontal meter's labels, grown from a full scale of 60 to one of 80 while it shows:
// each of 0, 16, ..., 80 stands once under its tick, as wide as its own text, never beside a
// copy of itself.
TEST_P(MonitorMeters, TheHorizontalMetersLabelsStandOnceUnderTheirTicks)
{
    form.PageControl1->setCurrentIndex(2);
    TGaHMeter* meter = form.GaHMeter1st;
    TSignalSettings& s = meter->SignalSettings();
    meter->SetDigit(6000);
    testsupport::Pump(20);
    s.SetValueTo(80.0f);
    s.SetDigitalTo(8000);
    meter->SetDigit(6000);
    testsupport::Pump(20);
    const QImage face = meter->grab().toImage();
    Picture(&form, what + QStringLiteral("-horizontal"));

    const TScaleSettings& sc = meter->ScaleSettings();
    const int textTop = meter->ScaleRect().top() + sc.MainTickLength() + sc.LabelGap();
    // Columns with label ink (black) in the middle of the label line, below the markers' tips,
    // inside the inner bevel.
    const QRect inner = meter->PointerArea();
    std::vector<bool> ink(size_t(face.width()), false);
    for (int y = textTop + sc.LabelHeight() / 3; y < textTop + sc.LabelHeight() - 1; ++y)
        for (int x = inner.left() + 1; x < inner.right(); ++x) {
            const QRgb c = face.pixel(x, y);
            if (qRed(c) < 80 && qGreen(c) < 80 && qBlue(c) < 80)
                ink[size_t(x)] = true;
        }
    // Runs of ink columns, digits of one label joined across their small gaps.
    std::vector<std::pair<int, int>> labels;
    for (int x = 0; x < face.width(); ++x) {
        if (!ink[size_t(x)])
            continue;
        if (!labels.empty() && x - labels.back().second <= 4)
            labels.back().second = x;
        else
            labels.push_back({x, x});
    }
    const QFontMetrics metrics(sc.Font().ToQFont());
    const QStringList texts = {"0", "16", "32", "48", "64", "80"};
    std::string runs;
    for (const auto& [from, to] : labels)
        runs += std::to_string(from) + "-" + std::to_string(to) + " ";
    ASSERT_EQ(labels.size(), size_t(texts.size())) << "label runs on the scale: " << runs;
    for (int i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(texts[i].toStdString());
        const auto [from, to] = labels[size_t(i)];
        const int tick = sc.PixelStart() + (sc.PixelEnd() - sc.PixelStart()) * i / 5;
        EXPECT_LE(to - from + 1, metrics.horizontalAdvance(texts[i]) + 1) << "drawn once";
        EXPECT_NEAR((from + to) / 2.0, tick, 3.0) << "under its tick";
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, MonitorMeters, ::testing::ValuesIn(kSizes));

} // namespace
