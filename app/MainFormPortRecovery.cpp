// Serial port recovery: a USB adapter pulled while the program runs is reported once in the
// history, and when it comes back the port is closed so that the next frame sent reopens it on
// the new device.
#include "app/MainForm.h"

#include "platform/ApdComPort.h"
#include "platform/PortResolver.h"
#include "platform/PortWatcher.h"

#include <QFileInfo>

#include <optional>

namespace {

// Whether the device in use is there: the one the port last opened, or, before it ever opened,
// whatever its number leads to (through ports.map or the device order); nothing while that cannot
// be told (a ports.map that has never been read cannot be read now).
std::optional<bool> PortListed(const TApdComPort& port)
{
    if (!port.PinnedPath().isEmpty())
        return QFileInfo::exists(port.PinnedPath());
    return platform::IsPortPresent(port.ComNumber());
}

} // namespace

void TMainForm::StartPortWatch()
{
    PortWatch = new platform::PortWatcher(this);
    PortWatch->setObjectName(QStringLiteral("PortWatch"));
    // The event says only that something came or went; which port is checked afterwards.
    connect(PortWatch, &platform::PortWatcher::Arrival, this,
            [this] { WMDeviceChange(DeviceArrival); });
    connect(PortWatch, &platform::PortWatcher::Removal, this,
            [this] { WMDeviceChange(DeviceRemoveComplete); });
}

void TMainForm::WMDeviceChange(quint32 Code)
{
    switch (Code) {
    case DeviceArrival:
        if (PortPresent != 0)
            return; // the port was never lost: nothing to recover
        if (PortListed(*ApdComPort1) == true) {
            PortPresent = 1;
            ShowHistoryMsg(QStringLiteral("The connecting com port is recovery !!"));
        }
        // The handle still open (if any) belongs to the device that went away.
        ApdComPort1->SetOpen(false);
        return;
    case DeviceRemoveComplete: {
        const std::optional<bool> listed = PortListed(*ApdComPort1);
        if (!listed)
            return; // nothing is known to have gone
        PortPresent = *listed ? 1 : 0;
        if (PortPresent == 0)
            ShowHistoryMsg(QStringLiteral("The connecting com port is fail !!"));
        return;
    }
    default:
        return; // device nodes changed and the rest: nothing to do
    }
}
