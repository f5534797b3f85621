// One main for every test program: the widgets and timers under test need a QApplication,
// and headless runs need the offscreen platform even when the caller forgot to set it; the
// application palette is the program's, as the program start-up sets it.
#include "platform/DialogService.h"
#include "platform/NumericLocale.h"
#include "platform/SystemPalette.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::KeepNumbersInC();
    // The windows under test see the palette the program start-up gives them.
    platform::UseFixedPalette();
    ::testing::InitGoogleTest(&argc, argv);
    // A window shown for real in a test that never closes itself fails the test.
    platform::DialogService::SetDeadlineHandler([](const QString& window) {
        ADD_FAILURE() << "the modal window \"" << window.toStdString()
                      << "\" did not close itself before its deadline";
    });
    return RUN_ALL_TESTS();
}
