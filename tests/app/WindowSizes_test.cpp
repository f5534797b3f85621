// Every window on a laptop screen: the test runs on offscreen screens of 1366 x 768 at one and
// at 1.25 device pixels per point, 1920 x 1080 at 1.5, 2560 x 1600 at 2, and 1366 x 768 at 1.25
// less a desktop panel (a free area of 1093 x 585 points), set in tests/CMakeLists.txt. It builds
// the program's windows as the start-up does, after the settings object has read the shipped
// language file (and again one whose every text is 200 characters long), and shows each one.
// Whatever the screen, a window's least size with its frame fits the least screen desktops
// design for, 1024 x 600 points, and the screen's free area; every control stays reachable
// there: inside the window, or inside a scroll area that shows it. A window opens inside the
// screen's free area, and the advanced tool with all its controls across wherever the free area
// holds its design width.
//
// With TORQUIN_WINDOW_PICTURES naming a folder, each window is also written there as a PNG at
// the size it opens at, at its least and at its largest (maximised), so that its layout can be
// looked at; TORQUIN_WINDOW_SIZES prints each window's opened and least size in points.
#include "app/Forms.h"
#include "app/MainForm.h"
#include "app/design/StatusBar.h"
#include "app/texts/EnglishTexts.h"
#include "app/texts/Logo.h"
#include "parameters/Parameter.h"
#include "platform/ProgramFolder.h"
#include "support/EventLoop.h"
#include "support/ProgramStart.h"
#include "support/ProgramWindows.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// The least screen desktops design for, in points, frame included.
constexpr QSize kLeastScreen(1024, 600);
// A window's frame where the window system reports less: a usual title bar and borders.
constexpr QSize kUsualFrame(8, 31);

QSize LeastSize(QWidget* window)
{
    return window->minimumSize().expandedTo(window->minimumSizeHint());
}

QSize FrameOf(QWidget* window)
{
    return (window->frameGeometry().size() - window->size()).expandedTo(kUsualFrame);
}

bool InScrollArea(QWidget* widget, QWidget* window)
{
    for (QWidget* p = widget->parentWidget(); p != nullptr && p != window; p = p->parentWidget()) {
        auto* area = qobject_cast<QAbstractScrollArea*>(p);
        if (area != nullptr && area->viewport()->isAncestorOf(widget))
            return true;
    }
    return false;
}

// The shown widgets of `window` that a user cannot reach: cut by the window's edge or by a
// parent's, or squeezed to nothing, and not inside a scroll area that brings them into view.
QStringList Unreachable(QWidget* window)
{
    QStringList cut;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(window) || widget->isWindow() || InScrollArea(widget, window))
            continue;
        // A tab bar whose every tab is hidden asks for no room and has none.
        if (widget->size().isEmpty() && widget->sizeHint().isEmpty())
            continue;
        const QString name = QStringLiteral("%1 (%2 in %3)")
                                 .arg(widget->objectName(),
                                      QString::fromLatin1(widget->metaObject()->className()),
                                      widget->parentWidget()->objectName());
        if (widget->width() <= 0 || widget->height() <= 0) {
            cut << QStringLiteral("%1 has no room (%2x%3)")
                       .arg(name)
                       .arg(widget->width())
                       .arg(widget->height());
            continue;
        }
        for (QWidget* p = widget->parentWidget(); p != nullptr; p = p->parentWidget()) {
            const QRect inside(widget->mapTo(p, QPoint(0, 0)), widget->size());
            if (!p->rect().contains(inside)) {
                cut << QStringLiteral("%1 at %2,%3 %4x%5 leaves %6 (%7x%8)")
                           .arg(name)
                           .arg(inside.x())
                           .arg(inside.y())
                           .arg(inside.width())
                           .arg(inside.height())
                           .arg(p->objectName())
                           .arg(p->width())
                           .arg(p->height());
                break;
            }
            if (p == window)
                break;
        }
    }
    return cut;
}

void Picture(QWidget* window, const QString& what)
{
    testsupport::WindowPicture(window, what);
}

using testsupport::ProgramStart;
using testsupport::Texts;

class WindowSizes : public ProgramStart, public ::testing::WithParamInterface<Texts> {
protected:
    void SetUp() override { Start(GetParam()); }
};

// The room a window has on `screen`: its free area, less a point each way at a fractional scale,
// where a point is no whole number of pixels and a maximised window's frame, which fills the
// screen's pixels, reads up to a point larger than the free area.
QRect RoomOn(const QScreen* screen)
{
    const qreal ratio = screen->devicePixelRatio();
    const int rounding = ratio == std::floor(ratio) ? 0 : 1;
    return screen->availableGeometry().adjusted(-rounding, -rounding, rounding, rounding);
}

// The scroll area a window's controls moved into where its least size would pass its screen.
QScrollArea* ControlsScrollArea(QWidget* window)
{
    return window->findChild<QScrollArea*>(window->objectName() + QStringLiteral("ScrollArea"),
                                           Qt::FindDirectChildrenOnly);
}

TEST_P(WindowSizes, EveryWindowOpensInsideTheFreeAreaWithEveryControlReachable)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect free = screen->availableGeometry();
    const QRect room = RoomOn(screen);
    // The least size a window may have with its frame: the free area, and no more than the
    // least screen desktops design for.
    const QSize leastRoom = kLeastScreen.boundedTo(free.size());
    MainForm->show();
    ASSERT_TRUE(testsupport::WaitUntil([] { return MainForm->isVisible(); }));
    for (QWidget* window : forms::CreatedForms()) {
        SCOPED_TRACE(window->objectName().toStdString());
        if (window != MainForm)
            window->show();
        ASSERT_TRUE(testsupport::WaitUntil([&] { return window->isVisible(); }));
        testsupport::Pump(50);
        const QRect frame = window->frameGeometry();
        const QSize least = LeastSize(window) + FrameOf(window);
        EXPECT_LE(least.width(), leastRoom.width());
        EXPECT_LE(least.height(), leastRoom.height());
        if (qEnvironmentVariableIsSet("TORQUIN_WINDOW_SIZES"))
            qInfo("%s %s opened %dx%d least %dx%d",
                  GetParam() == Texts::Long ? "long" : "shipped",
                  qPrintable(window->objectName()), frame.width(), frame.height(),
                  least.width(), least.height());
        EXPECT_TRUE(room.contains(frame))
            << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
        if (window->objectName() == QLatin1String("AdvanceForm")) {
            // A tool opened from the main window opens no wider than it.
            EXPECT_LE(window->width(), MainForm->width());
            // Where the free area holds the tool's design width, its controls are all in view
            // across: nothing scrolls sideways.
            constexpr int kAdvanceDesignWidth = 1000;
            if (free.width() - FrameOf(window).width() >= kAdvanceDesignWidth) {
                EXPECT_GE(window->width(), kAdvanceDesignWidth);
                if (QScrollArea* area = ControlsScrollArea(window)) {
                    EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0)
                        << "the controls need " << area->widget()->minimumSizeHint().width()
                        << " across";
                }
            }
        }
        const QString texts = GetParam() == Texts::Long ? QStringLiteral("long-") : QString();
        Picture(window, texts + QStringLiteral("opened"));
        if (window->maximumSize() != window->minimumSize()) {
            window->showMaximized();
            testsupport::Pump(50);
            Picture(window, texts + QStringLiteral("largest"));
            window->showNormal();
            testsupport::Pump(20);
        }
        // At its least size every control can still be reached.
        const QSize opened = window->size();
        window->resize(LeastSize(window));
        testsupport::Pump(20);
        EXPECT_EQ(Unreachable(window).join(QLatin1Char('\n')).toStdString(), "");
        Picture(window, texts + QStringLiteral("least"));
        if (window != MainForm)
            window->hide();
        else
            window->resize(opened);
    }
}

INSTANTIATE_TEST_SUITE_P(LanguageFile, WindowSizes, ::testing::Values(Texts::Shipped, Texts::Long),
                         [](const ::testing::TestParamInfo<Texts>& info) {
                             return info.param == Texts::Long ? "LongTexts" : "Shipped";
                         });

// The main window over the built-in English texts.
class MainWindowSize : public ::testing::Test {
protected:
    void SetUp() override { logo = testsupport::BuildProgramWindows(); }
    void TearDown() override { testsupport::DestroyProgramWindows(); }

    std::unique_ptr<TLogoForm> logo;
};

TEST_F(MainWindowSize, AfterALanguageWithLongCaptionsTheMainWindowReturnsToItsSize)
{
    // Where the screen's free area is lower than the main window's least size, its controls
    // scroll, and long captions scroll with them rather than widen it.
    if (ControlsScrollArea(MainForm) != nullptr)
        GTEST_SKIP() << "the main window's controls scroll on this screen";
    MainForm->show();
    ASSERT_TRUE(testsupport::WaitUntil([] { return MainForm->isVisible(); }));
    const QSize design = MainForm->size();
    LogoForm->MainText = EnglishDesignTexts().MainText;
    for (int i = 0; i < 5; ++i)
        LogoForm->MainText.Label[i] = QStringLiteral("Eine recht lange Beschriftung Nr. %1:").arg(i);
    LogoForm->LangLoaded = 1;
    MainForm->ChangeLanguage();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return MainForm->width() > design.width(); }))
        << "the long captions need a wider window than " << design.width() << ": "
        << MainForm->minimumSizeHint().width();
    LogoForm->MainText = EnglishDesignTexts().MainText;
    MainForm->ChangeLanguage();
    testsupport::Pump(20);
    EXPECT_EQ(MainForm->size(), design);
    // A size the user chose stays (one the screen has room for).
    const int room = MainForm->screen()->availableGeometry().width()
                     - (MainForm->frameGeometry().width() - MainForm->width());
    const QSize chosen = design + QSize(std::min(100, room - design.width()), 0);
    ASSERT_GT(chosen.width(), design.width()) << "run on a screen wider than the main window";
    MainForm->resize(chosen);
    testsupport::Pump(20);
    MainForm->ChangeLanguage();
    testsupport::Pump(20);
    EXPECT_EQ(MainForm->size(), chosen);
}

} // namespace

// The status panels that hold the link state, the clock, the counts and their captions show
// their texts whole in a desktop's larger font, whether the desktop sets it before the windows
// are built or once they are shown; no control paints outside its paint event as the font
// changes (ProgramStart fails on Qt's warning).
class LargerFont : public ProgramStart {
protected:
    void TearDown() override
    {
        QApplication::setFont(before);
        ProgramStart::TearDown();
    }

    static QFont TwelvePoints()
    {
        QFont font = QApplication::font();
        font.setPointSize(12);
        return font;
    }

    // Every window shown, with the widest texts the parameter window's panels take.
    static void ShowEveryWindow()
    {
        for (QWidget* window : forms::CreatedForms())
            window->show();
        ParameterForm->ShowLinkState(true);
        ParameterForm->SystemTimerTimer();
        testsupport::Pump(50);
    }

    // The fixed status panels whose text is wider than the panel shows.
    static QStringList CutPanels()
    {
        QStringList cut;
        for (QWidget* window : forms::CreatedForms()) {
            for (TStatusBar* bar : window->findChildren<TStatusBar*>()) {
                for (int i = 0; i < bar->PanelCount(); ++i) {
                    const auto* panel = bar->findChild<QLabel*>(QStringLiteral("Panel%1").arg(i),
                                                                Qt::FindDirectChildrenOnly);
                    if (panel == nullptr || panel->maximumWidth() == QWIDGETSIZE_MAX)
                        continue; // the panel that takes the rest of the bar
                    const int needs = QFontMetrics(panel->font()).horizontalAdvance(panel->text());
                    if (needs > panel->contentsRect().width())
                        cut << QStringLiteral("%1 panel %2 \"%3\" needs %4, has %5")
                                   .arg(window->objectName())
                                   .arg(i)
                                   .arg(panel->text())
                                   .arg(needs)
                                   .arg(panel->contentsRect().width());
                }
            }
        }
        return cut;
    }

    const QFont before = QApplication::font();
};

TEST_F(LargerFont, StatusPanelsShowTheirTextsWholeInAFontSetBeforeTheWindowsAreBuilt)
{
    QApplication::setFont(TwelvePoints());
    Start(Texts::Shipped);
    ShowEveryWindow();
    EXPECT_EQ(CutPanels().join(QLatin1Char('\n')).toStdString(), "");
}

TEST_F(LargerFont, StatusPanelsFollowAFontSetOnceTheWindowsAreShown)
{
    Start(Texts::Shipped);
    ShowEveryWindow();
    QApplication::setFont(TwelvePoints());
    testsupport::Pump(100);
    EXPECT_EQ(CutPanels().join(QLatin1Char('\n')).toStdString(), "");
    for (QWidget* window : forms::CreatedForms())
        Picture(window, QStringLiteral("12pt"));
}
