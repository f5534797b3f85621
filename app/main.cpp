// The program entry: the settings object with its language start-up, the splash while the
// windows are built, then the main window and the event loop, which a log-out or shutdown
// ends through the close sequence. Such a request is caught from the first moment on: one that
// comes while the program still starts (its questions open, its windows being built) ends the
// start at once, writing nothing, since nothing was chosen yet.
#include "app/Forms.h"
#include "app/texts/Logo.h"
#include "app/MainForm.h"
#include "app/design/WindowFrame.h"
#include "app/SingleInstance.h"
#include "platform/DialogService.h"
#include "platform/EndRequests.h"
#include "platform/NumericLocale.h"
#include "platform/SystemPalette.h"

#include <QApplication>
#include <cstdio>
#include <exception>
#include <memory>

namespace {

// Set once the main window is up: from then on an end request runs the close sequence.
bool MainFormUp = false;

void ShowException(const QString& message)
{
    platform::DialogService::MessageBox(message, design::ApplicationTitle(),
                                        platform::MB_OK | platform::MB_ICONERROR);
}

void OnEndRequest()
{
    if (MainFormUp && MainForm != nullptr) {
        // Log-out and shutdown write the settings files as a close does, then end.
        MainForm->EndSession();
        return;
    }
    // Still starting: a question of the start that waits for an answer returns at once, and
    // the start stops at its next step.
    QCoreApplication::exit(0);
}

int Run(QApplication& app)
{
    // A second start asks the running one to come forward and ends at once: no splash, no
    // message, no file written. One that cannot reach it says why and ends with a failure.
    auto instance = std::make_unique<TSingleInstance>();
    if (!instance->Acquire()) {
        const QString refused = instance->RefusedReason();
        if (refused.isEmpty())
            return 0;
        std::fprintf(stderr, "%s\n", qPrintable(refused));
        std::fflush(stderr);
        // No window has set a title yet: the box carries the main window's design caption.
        platform::DialogService::MessageBox(refused, QStringLiteral("Vorne Torquin"),
                                            platform::MB_OK | platform::MB_ICONERROR);
        return 1;
    }

    // Each step of the start first sees whether an end was asked for meanwhile.
    std::unique_ptr<TLogoForm> logo(new TLogoForm(nullptr, true));
    LogoForm = logo.get();
    // The windows go before the application object on every way out, an exception from the
    // start's steps included: nothing they run (a control's animation thread, a timer) may
    // outlive it.
    struct WindowsEnd {
        ~WindowsEnd()
        {
            MainFormUp = false;
            forms::DestroyForms();
            LogoForm = nullptr;
        }
    } windowsEnd;
    if (!platform::EndRequested()) {
        LogoForm->show();
        LogoForm->repaint();
        QApplication::processEvents();
    }
    design::SetApplicationTitle(QString());
    if (!platform::EndRequested()) {
        forms::CreateForms();
        if (MainForm != nullptr) {
            MainForm->AdoptInstance(std::move(instance));
            MainForm->FormCreate();
        }
    }
    LogoForm->close();
    int result = 0;
    // A request that comes after this look is read by the event loop, with the main window up.
    MainFormUp = true;
    if (ShowMainForm && MainForm != nullptr && !platform::EndRequested()) {
        MainForm->show();
        result = app.exec();
    }
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    // Before anything else, so that no log-out or shutdown during the start kills the program
    // with the signal's default action.
    platform::CatchEndSignals();
    QApplication app(argc, argv);
    platform::WatchEndRequests(OnEndRequest);
    platform::KeepNumbersInC();
    // The desktop's palette (a dark theme's too) would meet the program's fixed colours.
    platform::UseFixedPalette();
    try {
        return Run(app);
    } catch (const std::exception& e) {
        ShowException(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        ShowException(QString());
    }
    return 0;
}
