// The program entry: the settings object with its language start-up, the splash while the
// windows are built, then the main window and the event loop, which a log-out or shutdown
// ends through the close sequence.
#include "app/Forms.h"
#include "app/texts/Logo.h"
#include "app/MainForm.h"
#include "app/design/WindowFrame.h"
#include "app/SingleInstance.h"
#include "platform/DialogService.h"
#include "platform/EndRequests.h"

#include <QApplication>
#include <exception>
#include <memory>

namespace {

void ShowException(const QString& message)
{
    platform::DialogService::MessageBox(message, design::ApplicationTitle(),
                                        platform::MB_OK | platform::MB_ICONERROR);
}

int Run(QApplication& app)
{
    // A second start asks the running one to come forward and ends at once: no splash, no
    // message, no file written.
    auto instance = std::make_unique<TSingleInstance>();
    if (!instance->Acquire())
        return 0;

    std::unique_ptr<TLogoForm> logo(new TLogoForm(nullptr, true));
    LogoForm = logo.get();
    LogoForm->show();
    LogoForm->repaint();
    QApplication::processEvents();
    design::SetApplicationTitle(QString());

    forms::CreateForms();
    if (MainForm != nullptr) {
        MainForm->AdoptInstance(std::move(instance));
        MainForm->FormCreate();
        // Log-out and shutdown write the settings files as a close does, then end.
        platform::WatchEndRequests([] {
            if (MainForm != nullptr)
                MainForm->EndSession();
        });
    }
    LogoForm->close();
    int result = 0;
    if (ShowMainForm && MainForm != nullptr) {
        MainForm->show();
        result = app.exec();
    }
    forms::DestroyForms();
    LogoForm = nullptr;
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    try {
        Run(app);
    } catch (const std::exception& e) {
        ShowException(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        ShowException(QString());
    }
    return 0;
}
