// Every window on a laptop screen: the test runs on an offscreen screen of 1366 x 768 (set in
// tests/CMakeLists.txt), builds the program's windows as the start-up does and shows each one.
// A window whose least size, or the size it opens at, leaves the screen cuts its texts and
// panels for every user of such a screen.
//
// With TORQUIN_WINDOW_PICTURES naming a folder, each window is also written there as a PNG at
// the size it opens at and at its largest (maximised), so that its layout can be looked at; run
// the test on a larger screen (QT_QPA_PLATFORM=offscreen:configfile=<json>) for more pictures.
#include "app/Forms.h"
#include "app/MainForm.h"
#include "app/texts/EnglishTexts.h"
#include "app/texts/Logo.h"
#include "support/EventLoop.h"
#include "support/ProgramWindows.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

QSize LeastSize(QWidget* window)
{
    return window->minimumSize().expandedTo(window->minimumSizeHint());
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
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_GE(room.width(), 1366) << "run on a screen of 1366 x 768";
    MainForm->show();
    ASSERT_TRUE(testsupport::WaitUntil([] { return MainForm->isVisible(); }));
    // The frame a window that is not maximised gets: a maximised window's least size must fit
    // inside it too, or the window cannot be restored on this screen.
    const QSize margins = MainForm->frameGeometry().size() - MainForm->size();
    for (QWidget* window : forms::CreatedForms()) {
        SCOPED_TRACE(window->objectName().toStdString());
        if (window != MainForm)
            window->show();
        ASSERT_TRUE(testsupport::WaitUntil([&] { return window->isVisible(); }));
        testsupport::Pump(50);
        const QRect frame = window->frameGeometry();
        const QSize least = LeastSize(window) + margins;
        EXPECT_LE(least.width(), room.width());
        EXPECT_LE(least.height(), room.height());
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
        }
        if (window != MainForm)
            window->hide();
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
    // A size the user chose stays.
    MainForm->resize(design + QSize(100, 0));
    testsupport::Pump(20);
    MainForm->ChangeLanguage();
    testsupport::Pump(20);
    EXPECT_EQ(MainForm->size(), design + QSize(100, 0));
}

} // namespace
