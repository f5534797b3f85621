#include "drive/OtherDrive.h"

#include "app/texts/MessageTexts.h"
#include "platform/DialogService.h"

namespace {

constexpr int kMsgDifferentTypes = 15;
constexpr int kMsgWriteParameters = 24;

} // namespace

bool SameDrive(const TDriveIdentity& file, const TDriveIdentity& connected)
{
    return file.Series == connected.Series && file.Name.trimmed() == connected.Name.trimmed()
        && file.Version.trimmed() == connected.Version.trimmed();
}

bool FileFitsDriveOrConfirmed(const TDriveIdentity& file, const TDriveIdentity& connected,
                              QWidget* owner)
{
    if (SameDrive(file, connected))
        return true;
    // The language's "Different types !!" is the first line of its comparison question.
    const QString different = MsgText(kMsgDifferentTypes).section(QLatin1Char('\n'), 0, 0);
    const QString text = different + QStringLiteral("\nFile:  ") + file.Name.trimmed()
        + QLatin1Char(' ') + file.Version.trimmed() + QStringLiteral("\nDrive: ")
        + connected.Name.trimmed() + QLatin1Char(' ') + connected.Version.trimmed()
        + QLatin1Char('\n') + MsgText(kMsgWriteParameters);
    return platform::DialogService::MessageBox(text, QStringLiteral("Cofirm"),
                                               platform::MB_YESNO | platform::MB_ICONQUESTION, owner)
        == platform::mrYes;
}
