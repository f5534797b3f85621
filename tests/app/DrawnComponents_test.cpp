// The program's drawn components on a screen of two device pixels per point, as they stand in
// their windows: each is drawn at the screen's resolution, not at one pixel per point and then
// enlarged. The whole program runs at that scale here (the scale factor is set before the
// application object is made), and a stock label in the same window shows that the check sees
// sharp text when there is some.
#include "support/ProgramWindows.h"
#include "support/UiPixels.h"

#include "app/MainForm.h"
#include "components/gauges/controls/Garmeter.h"
#include "components/gauges/controls/Gahmeter.h"
#include "components/gauges/controls/Gathmet.h"
#include "components/gauges/trend/Gatrend.h"
#include "components/ui/Uiangularmeter.h"
#include "components/ui/Uibuttons.h"
#include "components/ui/Uilabel.h"
#include "components/ui/Uimeter.h"
#include "diagnostics/Autotuning.h"
#include "diagnostics/Keypad.h"
#include "diagnostics/Metertype.h"
#include "diagnostics/Monitor.h"
#include "diagnostics/Scope.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPixmap>

#include <functional>
#include <gtest/gtest.h>

namespace {

// Before main makes the application object: every screen of this test program has ratio 2.
const bool kScaled = [] {
    qputenv("QT_SCALE_FACTOR", "2");
    return true;
}();

// The widget as the screen shows it, in device pixels.
QImage Shown(QWidget* widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QString GalleryDir()
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../gallery/ratio2");
    QDir().mkpath(dir);
    return dir;
}

class DrawnComponents : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kScaled);
        logo = testsupport::BuildWindows<MonitorForm, ScopeForm, AutoTuningForm, MeterTypeForm,
                                         KeypadForm>();
    }
    void TearDown() override { testsupport::DestroyWindows(); }

    std::unique_ptr<TLogoForm> logo;
};

} // namespace

TEST_F(DrawnComponents, EachIsDrawnAtTheScreensResolution)
{
    struct Case {
        const char* name;
        std::function<QWidget*()> window;
        std::function<QWidget*()> component;
    };
    const Case cases[] = {
        {"main window drive label", [] { return MainForm; }, [] { return MainForm->DispDriveUiLabel; }},
        {"monitor drive label", [] { return MonitorForm; }, [] { return MonitorForm->DispDriveUiLabel; }},
        {"trend drive label", [] { return ScopeForm; }, [] { return ScopeForm->DispDriveUiLabel; }},
        {"monitor power button", [] { return MonitorForm; }, [] { return MonitorForm->StartUiPowerButton; }},
        {"trend channel button", [] { return ScopeForm; }, [] { return ScopeForm->Ch1UiPowerButton; }},
        {"monitor first angular meter", [] { return MonitorForm; }, [] { return MonitorForm->UiAngularMeter1st; }},
        {"monitor second angular meter", [] { return MonitorForm; }, [] { return MonitorForm->UiAngularMeter2nd; }},
        {"monitor needle meter", [] { return MonitorForm; }, [] { return MonitorForm->UiMeter; }},
        {"monitor thermometer", [] { return MonitorForm; }, [] { return MonitorForm->GaThermometer1st; }},
        {"monitor horizontal meter", [] { return MonitorForm; }, [] { return MonitorForm->GaHMeter1st; }},
        {"monitor trend", [] { return MonitorForm; }, [] { return MonitorForm->GaTrend1; }},
        {"tuning meter", [] { return AutoTuningForm; }, [] { return AutoTuningForm->SpeedGa120Meter; }},
        {"meter dialog angular meter", [] { return MeterTypeForm; }, [] { return MeterTypeForm->UiAngularMeter; }},
        {"meter dialog thermometer", [] { return MeterTypeForm; }, [] { return MeterTypeForm->GaThermometer; }},
        {"meter dialog horizontal meter", [] { return MeterTypeForm; }, [] { return MeterTypeForm->GaHMeter; }},
        {"trend value chart", [] { return ScopeForm; }, [] { return ScopeForm->GaTrend1; }},
        {"trend logic chart", [] { return ScopeForm; }, [] { return ScopeForm->GaTrend2; }},
        {"keypad display", [] { return KeypadForm; }, [] {
             KeypadForm->displayUiLabel->SetCaption(QStringLiteral("60.00"));
             return KeypadForm->displayUiLabel;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* window = c.window();
        ASSERT_NE(window, nullptr);
        window->show();
        QWidget* component = c.component();
        ASSERT_NE(component, nullptr);
        ASSERT_FALSE(component->size().isEmpty());

        // The control: a stock label beside the component, drawn by Qt at the screen's ratio.
        QLabel control(QStringLiteral("Drive 60.00 Hz"), window);
        control.adjustSize();
        control.show();
        const QImage stock = Shown(&control);
        ASSERT_EQ(stock.size(), control.size() * 2) << "the screen is not at ratio 2";
        ASSERT_GT(uitest::PixelsBeyondEnlarged(stock), 0);

        const QImage shown = Shown(component);
        EXPECT_EQ(shown.size(), component->size() * 2);
        shown.save(GalleryDir() + QLatin1Char('/') + QString::fromLatin1(c.name).replace(' ', '-')
                   + QStringLiteral(".png"));
        EXPECT_GT(uitest::PixelsBeyondEnlarged(shown), 0) << "drawn at one pixel per point and enlarged";
        window->hide();
    }
}
