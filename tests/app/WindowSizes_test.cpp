// Every window on a laptop screen: the test runs on offscreen screens of 1366 x 768 at one and
// at 1.25 device pixels per point, 1920 x 1080 at 1.5 and 2560 x 1600 at 2 (set in
// tests/CMakeLists.txt), builds the program's windows as the start-up does and shows each one.
// Whatever the screen, a window's least size with its frame fits the least screen desktops
// design for, 1024 x 600 points, and every control stays reachable there: inside the window, or
// inside a scroll area that shows it. A window opens inside the screen's free area.
//
// With TORQUIN_WINDOW_PICTURES naming a folder, each window is also written there as a PNG at
// the size it opens at, at its least and at its largest (maximised), so that its layout can be
// looked at; TORQUIN_WINDOW_SIZES prints each window's opened and least size in points.
#include "app/Forms.h"
#include "app/MainForm.h"
#include "app/texts/EnglishTexts.h"
#include "app/texts/Logo.h"
#include "support/EventLoop.h"
#include "support/ProgramWindows.h"

#include <QAbstractScrollArea>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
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
    const QString folder = qEnvironmentVariable("TORQUIN_WINDOW_PICTURES");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    const QSize screen = window->screen()->size();
    window->grab().save(QStringLiteral("%1/%2-%3x%4-%5.png")
                            .arg(folder, window->objectName())
                            .arg(screen.width())
                            .arg(screen.height())
                            .arg(what));
}

class WindowSizes : public ::testing::Test {
protected:
    void SetUp() override { logo = testsupport::BuildProgramWindows(); }
    void TearDown() override { testsupport::DestroyProgramWindows(); }

    std::unique_ptr<TLogoForm> logo;
};

TEST_F(WindowSizes, EveryWindowFitsALaptopScreen)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // At a fractional scale a point is no whole number of pixels: a maximised window's frame,
    // which fills the screen's pixels, reads up to a point larger than the free area.
    const qreal ratio = screen->devicePixelRatio();
    const int rounding = ratio == std::floor(ratio) ? 0 : 1;
    const QRect room =
        screen->availableGeometry().adjusted(-rounding, -rounding, rounding, rounding);
    const QRect free = screen->availableGeometry();
    ASSERT_GE(free.width(), kLeastScreen.width()) << "run on a screen of at least 1024 x 600";
    ASSERT_GE(free.height(), kLeastScreen.height()) << "run on a screen of at least 1024 x 600";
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
        EXPECT_LE(least.width(), kLeastScreen.width());
        EXPECT_LE(least.height(), kLeastScreen.height());
        if (qEnvironmentVariableIsSet("TORQUIN_WINDOW_SIZES"))
            qInfo("%s %dx%d least %dx%d", qPrintable(window->objectName()), frame.width(),
                  frame.height(), least.width(), least.height());
        EXPECT_TRUE(room.contains(frame))
            << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
        // A tool opened from the main window opens no wider than it.
        if (window->objectName() == QLatin1String("AdvanceForm")) {
            EXPECT_LE(window->width(), MainForm->width());
        }
        Picture(window, QStringLiteral("opened"));
        if (window->maximumSize() != window->minimumSize()) {
            window->showMaximized();
            testsupport::Pump(50);
            Picture(window, QStringLiteral("largest"));
            window->showNormal();
            testsupport::Pump(20);
        }
        // At its least size every control can still be reached.
        const QSize opened = window->size();
        window->resize(LeastSize(window));
        testsupport::Pump(20);
        EXPECT_EQ(Unreachable(window).join(QLatin1Char('\n')).toStdString(), "");
        Picture(window, QStringLiteral("least"));
        if (window != MainForm)
            window->hide();
        else
            window->resize(opened);
    }
}

TEST_F(WindowSizes, AfterALanguageWithLongCaptionsTheMainWindowReturnsToItsSize)
{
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
