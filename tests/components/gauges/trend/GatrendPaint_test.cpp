#include "components/gauges/trend/Gatrend.h"
#include "platform/NumberFormat.h"
#include "support/CommaMachine.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// The texts below are those of a machine that writes a decimal point.
const bool kPointSettings = support::UsePointSettings();

// A shown 400 x 300 trend with only the curve area: no caption, scales, time rows, grid or
// limits, channel 1 alone visible. Its curve bitmap is 368 x 268 and a word w of the default
// range (0..1000) lies at y = 267 - round(w * 267 / 1000).
class TrendPaintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetFlashClockForTests(&clock);
        trend.Loaded();
        trend.SetStartRecording(false);
        trend.resize(400, 300);
        trend.SetOptions({opSeparator, opCursorOnRec});
        trend.LimitUpper()->SetEnabled(false);
        trend.LimitLower()->SetEnabled(false);
        for (int c = 2; c <= 8; ++c)
            trend.GetChannel(c)->SetVisible(false);
        trend.show();
        Paint();
    }
    void TearDown() override { SetFlashClockForTests(nullptr); }

    void Paint() { (void)trend.grab(); }
    void Add(std::initializer_list<int> words)
    {
        for (int w : words)
            trend.AddDigit({w, 0, 0, 0, 0, 0, 0, 0});
    }
    static int YOf(int word) { return 267 - int(platform::Round(word * double(267.0f / 1000.0f))); }
    QColor Pixel(int x, int y) const { return trend.CurveBitmap().pixelColor(x, y); }

    TGaManualFlashClock clock;
    TGaTrend trend;
    const QColor lime{0, 255, 0};
    const QColor white{255, 255, 255};
};

} // namespace

TEST_F(TrendPaintTest, CurveAreaGeometry)
{
    EXPECT_EQ(trend.CurveRect(), QRect(16, 16, 368, 268));
    EXPECT_EQ(trend.CurveBitmap().size(), QSize(368, 268));
}

TEST_F(TrendPaintTest, FewerThanTwoRecordsDrawNothing)
{
    Add({500});
    trend.PaintRecords(0, 0);
    for (int y = 0; y < 268; ++y)
        ASSERT_NE(Pixel(0, y), lime) << y;
}

TEST_F(TrendPaintTest, StaircaseCurveOneColumnPerRecord)
{
    Add({0, 1000, 500, 500, 250});
    trend.PaintRecords(0, 4);
    EXPECT_EQ(Pixel(0, YOf(0)), lime);
    EXPECT_EQ(Pixel(1, YOf(1000)), lime);
    EXPECT_EQ(Pixel(1, YOf(500)), lime) << "the riser joins the two heights";
    EXPECT_EQ(Pixel(3, YOf(500)), lime);
    EXPECT_EQ(Pixel(4, YOf(250)), lime);
    EXPECT_NE(Pixel(6, YOf(250)), lime) << "nothing past the last record";
    EXPECT_EQ(trend.RecordInfo().FirstDisplayedRec(), 0);
    EXPECT_EQ(trend.RecordInfo().LastDisplayedRec(), 4);
}

TEST_F(TrendPaintTest, SeparatorRunIsAFiveColumnLineAndCurvesStayFlat)
{
    Add({300, 300, 700});
    trend.SetStartRecording(true); // inserts the run before the last record
    trend.SetStartRecording(false);
    trend.PaintRecords(0, trend.RecordCount() - 1);
    for (int x = 2; x <= 6; ++x)
        EXPECT_EQ(Pixel(x, 0), white) << x;
    EXPECT_NE(Pixel(1, 0), white);
    EXPECT_NE(Pixel(7, 0), white);
    EXPECT_EQ(Pixel(1, YOf(300)), lime);
    // Flat across the run: the riser to the new value comes only in the column after it.
    EXPECT_EQ(Pixel(7, YOf(300)), lime);
    EXPECT_EQ(Pixel(7, YOf(500)), lime);
    EXPECT_EQ(Pixel(7, YOf(700)), lime);
}

TEST_F(TrendPaintTest, FilledChannelAndBands)
{
    trend.SetFillChannelNo(1);
    trend.GetChannel7()->SetVisible(true);
    TTrendOptions options = trend.Options();
    trend.SetOptions(options << opCh7isUL);
    trend.AddDigit({500, 0, 0, 0, 0, 0, 800, 0});
    trend.AddDigit({500, 0, 0, 0, 0, 0, 800, 0});
    Paint();
    trend.PaintRecords(0, 1);
    EXPECT_EQ(Pixel(1, (YOf(500) + 263) / 2), lime) << "filled from the zero line up to the curve";
    const QColor face = platform::ToQColor(platform::clBtnFace);
    EXPECT_EQ(Pixel(1, 0), face) << "upper band from the top down to its curve";
    EXPECT_EQ(Pixel(1, YOf(800)), face);
    EXPECT_NE(Pixel(1, YOf(800) + 3), face);
}

TEST_F(TrendPaintTest, CursorReportsTheRecordUnderIt)
{
    Add({100, 200});
    trend.SetStartRecording(true);
    trend.SetStartRecording(false);
    Add({300});
    trend.PaintRecords(0, trend.RecordCount() - 1);
    int moves = 0;
    trend.OnNewCursorPos = [&](QObject*) { ++moves; };
    const QRect r = trend.CurveRect();

    trend.SetCursorLine(r.left() + 7, r.top() + 10);
    EXPECT_TRUE(trend.CursorShown());
    EXPECT_TRUE(trend.ValueAtCursor().DataValid());
    EXPECT_EQ(trend.ValueAtCursor().RecordNo(), 7);
    EXPECT_FLOAT_EQ(trend.ValueAtCursor().ValueCh1(), 30.0f);
    EXPECT_EQ(moves, 1);
    trend.SetCursorLine(r.left() + 7, r.top() + 50);
    EXPECT_EQ(moves, 1) << "the same column is no move";

    trend.SetCursorLine(r.left() + 3, r.top() + 10); // a separator
    EXPECT_FALSE(trend.ValueAtCursor().DataValid());
    EXPECT_EQ(trend.ValueAtCursor().RecordNo(), 3);
    EXPECT_EQ(trend.ValueAtCursor().Time(), 0.0);
    EXPECT_FLOAT_EQ(trend.ValueAtCursor().ValueCh1(), 10.0f);

    trend.SetCursorLine(r.left() + 100, r.top() + 10); // past the records
    EXPECT_FALSE(trend.CursorShown());
    EXPECT_FALSE(trend.ValueAtCursor().DataValid());
    trend.SetCursorLine(r.left() + 5, r.top() + 10);
    EXPECT_TRUE(trend.CursorShown());
    trend.SetCursorLine(2, 2); // outside the curve area
    EXPECT_FALSE(trend.CursorShown());
    EXPECT_EQ(moves, 5);
}

TEST_F(TrendPaintTest, CursorNeverEntersTheCurveBitmap)
{
    Add({100, 100, 100});
    trend.PaintRecords(0, 2);
    const QImage before = trend.CurveBitmap();
    trend.SetCursorLine(trend.CurveRect().left() + 1, trend.CurveRect().top() + 1);
    const QImage screen = trend.grab().toImage();
    EXPECT_EQ(trend.CurveBitmap(), before);
    const QPoint at = trend.CurveRect().topLeft() + QPoint(1, 100);
    EXPECT_NE(screen.pixelColor(at), before.pixelColor(1, 100)) << "but it shows on screen";
}

TEST_F(TrendPaintTest, FlowingViewJumpsByWholeGridCells)
{
    trend.SetGridXPixel(50);
    trend.SetStartRecording(true);
    for (int i = 0; i < 400; ++i)
        trend.WMFlash(0, 0);
    EXPECT_EQ(trend.FirstDisplayedIndex() % 50, 0);
    EXPECT_GT(trend.FirstDisplayedIndex(), 0);
    EXPECT_LE(trend.RecordCount() - 1 - trend.FirstDisplayedIndex(), trend.CurveBitmap().width());
    const QRect r = trend.CurveRect();
    trend.SetCursorLine(r.left() + 1, r.top() + 1);
    EXPECT_EQ(trend.ValueAtCursor().RecordNo(), trend.FirstDisplayedIndex() + 1);
}

TEST_F(TrendPaintTest, ZoomAndOffset)
{
    trend.ZoomY(0.1f);
    trend.ZoomYIn();
    EXPECT_FLOAT_EQ(trend.ZoomY(), 0.1f);
    trend.ZoomY(10.0f);
    trend.ZoomYOut();
    EXPECT_FLOAT_EQ(trend.ZoomY(), 10.0f);
    trend.ZoomY(10.5f);
    EXPECT_FLOAT_EQ(trend.ZoomY(), 10.0f);
    trend.ZoomYIn();
    EXPECT_NEAR(trend.ZoomY(), 9.9f, 1e-5);

    trend.ZoomY(0.5f);
    trend.MoveY(5);
    EXPECT_EQ(trend.YOffset(), 2) << "2.5 rounds to the even 2";
    trend.SetZoomH(0.0f);
    EXPECT_FLOAT_EQ(trend.ZoomH(), 1.0f);
    trend.SetYDefault();
    EXPECT_EQ(trend.YOffset(), 0);
    EXPECT_FLOAT_EQ(trend.ZoomY(), 1.0f);
}

TEST_F(TrendPaintTest, PercentScaleFollowsOffsetAndZoom)
{
    trend.SetGridYSteps(5);
    EXPECT_EQ(trend.ScaleText(0), "100;80;60;40;20;0;");
    trend.SetYOffset(20);
    trend.ZoomY(0.5f);
    EXPECT_EQ(trend.ScaleText(0), "70;60;50;40;30;20;");
    trend.GetChannel1()->SetValueFormat("0.00");
    EXPECT_EQ(trend.ScaleText(1), "70.00;60.00;50.00;40.00;30.00;20.00;");
}

// A range that starts again stands empty or upside down until values widen it; its scale reads
// the channel's default range from the channel's start, top first, in the channel's own format.
TEST_F(TrendPaintTest, ChannelWithoutARangeShowsItsDefaultRangeTheRightWayUp)
{
    struct Case {
        const char* name;
        float to, defaultTo; // defaultTo 0: not set (the component's 100)
        const char* labels;
    };
    // The start just above zero, as a window keeps it for a channel whose scale may turn
    // logarithmic; a range that starts again asks for an upper end of 0.
    const Case cases[] = {
        {"started again, default set", 0.0f, 60.0f, "60.00;30.00;0.00;"},
        {"started again, no default", 0.0f, 0.0f, "100.00;50.00;0.00;"},
        {"a range of its own", 40.0f, 60.0f, "40.00;20.00;0.00;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TGaTrend t;
        t.SetGridYSteps(2);
        TChSettings* ch = t.GetChannel1();
        ch->SetValueFormat("##0.00");
        ch->SetValueFrom(0.000001f);
        ch->SetValueTo(c.to);
        if (c.defaultTo != 0.0f)
            ch->SetDefaultValueTo(c.defaultTo);
        EXPECT_EQ(t.ScaleText(1), c.labels);
    }
}

TEST_F(TrendPaintTest, WholeControlPaintsWithEveryOption)
{
    trend.SetOptions({opCaption, opGrid, opCursorOnRec, opSeparator, opDate, opTime, opCh7isUL,
                      opCh8isLL, opLeftScale, opRightScale});
    trend.SetCaption("Scope");
    trend.SetLeftScaleCh(2);
    trend.LimitUpper()->SetEnabled(true);
    trend.LimitLower()->SetEnabled(true);
    for (int i = 0; i < 500; ++i)
        trend.AddDigit({i % 1000, 500, 0, 0, 0, 0, 900, 100});
    const QImage image = trend.grab().toImage();
    EXPECT_EQ(image.size(), QSize(400, 300));
    EXPECT_LT(trend.CurveRect().height(), 268);
    EXPECT_GT(trend.CurveRect().left(), 16);
}

TEST_F(TrendPaintTest, LoadingShowsTheOldestOrTheNewestScreenful)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("long.trd");
    for (int i = 0; i < 1000; ++i)
        trend.AddDigit({i % 1000, 0, 0, 0, 0, 0, 0, 0});
    ASSERT_EQ(trend.SaveToFile(path), 0);

    ASSERT_EQ(trend.LoadFromFileEx(path, true), 0);
    EXPECT_EQ(trend.FirstDisplayedIndex(), 0);
    EXPECT_EQ(trend.RecordInfo().LastDisplayedRec(), trend.CurveRect().width());

    TTrendOptions options = trend.Options();
    trend.SetOptions(options << opShowLast);
    ASSERT_EQ(trend.LoadFromFileEx(path, true), 0);
    EXPECT_EQ(trend.FirstDisplayedIndex(), 999 - trend.CurveRect().width());
    EXPECT_EQ(trend.RecordInfo().LastDisplayedRec(), 999);

    trend.SetFlow(true);
    trend.MoveX(-100);
    EXPECT_FALSE(trend.Flow());
    EXPECT_EQ(trend.FirstDisplayedIndex(), 899 - trend.CurveRect().width());
    trend.MoveX(5000);
    EXPECT_EQ(trend.FirstDisplayedIndex(), 999 - trend.GridXPixel());
    trend.MoveX(-5000);
    EXPECT_EQ(trend.FirstDisplayedIndex(), 0);
}

TEST_F(TrendPaintTest, TimeLabelsShowWholeAsTheyAreRecorded)
{
    // Each new record shows its own column; a time label drawn at a grid line reaches across
    // half its width to either side, and all of it shows at once.
    trend.SetOptions({opSeparator, opCursorOnRec, opTime});
    trend.SetTimeFormat(QStringLiteral("HH:MM:SS"));
    trend.SetGridXPixel(80);
    Paint();
    trend.SetStartRecording(true);
    for (int i = 0; i < 200; ++i) {
        Add({500});
        trend.WMFlash(0, 0);
    }
    QCoreApplication::processEvents();
    const QImage screen = trend.grab().toImage().copy(trend.CurveRect());
    const QImage curves = trend.CurveBitmap();
    const int rows = 20; // the time row at the bottom of the curve area
    EXPECT_EQ(screen.copy(0, curves.height() - rows, 200, rows),
              curves.copy(0, curves.height() - rows, 200, rows).convertToFormat(screen.format()));
}

// The left scale of a low trend (the monitor's is about 80 pixels high) labels as many grid
// lines as its labels fit: no two labels overlap, the range's start keeps its label, and a
// high trend labels every line. Read from the rendered picture: each run of rows holding the
// labels' ink is one label at most a text line high.
TEST_F(TrendPaintTest, LeftScaleLabelsNeverOverlap)
{
    trend.SetOptions({opLeftScale});
    trend.SetLeftScaleCh(1);
    trend.GetChannel1()->SetValueFormat("##0.0");
    trend.GetChannel1()->SetValueTo(342.1f);
    struct HeightCase {
        int height;
        int labelsAtLeast;
    };
    for (const HeightCase c : {HeightCase{130, 3}, HeightCase{200, 4}, HeightCase{400, 11}}) {
        SCOPED_TRACE(c.height);
        trend.resize(400, c.height);
        const QImage image = trend.grab().toImage();
        const int labelRight = trend.CurveRect().left() - 6;
        const int lineHeight = QFontMetrics(trend.Font().ToQFont()).height();
        std::vector<int> runs; // heights of the runs of rows with ink left of the ticks
        int run = 0;
        // Inside the frame's bevel, down to the channel label at the bottom, which is not a
        // scale label.
        const int frame = 6;
        for (int y = frame; y < image.height() - lineHeight - 2; ++y) {
            bool inked = false;
            for (int x = frame; x < labelRight && !inked; ++x)
                inked = qGray(image.pixel(x, y)) < 100;
            if (inked) {
                ++run;
            } else if (run > 0) {
                runs.push_back(run);
                run = 0;
            }
        }
        // The first run is the unit above the scale.
        ASSERT_GE(int(runs.size()), c.labelsAtLeast + 1);
        for (int h : runs)
            EXPECT_LE(h, lineHeight) << "two labels overlap";
    }
}
