/*
 * Carries out tray messages on a QSystemTrayIcon and hands its activations to OnActivated.
 * CreateTrayIcon makes this desktop icon unless a factory is set; changing the factory affects
 * only icons created afterwards.
 */
#include "platform/TrayIcon.h"

#include <QSystemTrayIcon>

namespace platform {

namespace {

class DesktopTrayIcon : public TrayIcon {
public:
    DesktopTrayIcon()
    {
        // icon_ is sender and context alike, so the connection ends with the member and the
        // captured this cannot outlive its object. OnActivated is read at each activation, so it
        // may be set after construction.
        QObject::connect(&icon_, &QSystemTrayIcon::activated, &icon_, [this](QSystemTrayIcon::ActivationReason reason) {
            if (!OnActivated)
                return;
            switch (reason) {
            case QSystemTrayIcon::Trigger: OnActivated(TrayActivation::Click); break;
            case QSystemTrayIcon::DoubleClick: OnActivated(TrayActivation::DoubleClick); break;
            case QSystemTrayIcon::MiddleClick: OnActivated(TrayActivation::MiddleClick); break;
            case QSystemTrayIcon::Context: OnActivated(TrayActivation::Context); break;
            case QSystemTrayIcon::Unknown: break;
            }
        });
    }

    bool Notify(TrayMessage message, const QIcon& icon, const QString& tip) override
    {
        switch (message) {
        case TrayMessage::Add:
            if (!QSystemTrayIcon::isSystemTrayAvailable())
                return false;
            icon_.setIcon(icon);
            icon_.setToolTip(tip);
            icon_.show();
            return true;
        case TrayMessage::Modify:
            icon_.setIcon(icon);
            icon_.setToolTip(tip);
            return true;
        case TrayMessage::Delete:
            icon_.hide();
            return true;
        }
        return false;
    }

private:
    QSystemTrayIcon icon_;
};

TrayIconFactory& Factory()
{
    // Being local, the factory is constructed at first use, whatever the order of static
    // initialisation; it starts empty, which selects the desktop's icon.
    static TrayIconFactory factory;
    return factory;
}

} // namespace

std::unique_ptr<TrayIcon> CreateTrayIcon()
{
    if (Factory())
        return Factory()();
    return std::make_unique<DesktopTrayIcon>();
}

void SetTrayIconFactoryForTests(TrayIconFactory factory)
{
    Factory() = std::move(factory);
}

} // namespace platform
