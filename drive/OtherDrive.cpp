#include "drive/OtherDrive.h"

#include "app/texts/EnglishTexts.h"
#include "app/texts/Logo.h"
#include "app/texts/MessageTexts.h"
#include "platform/DialogService.h"

#include <utility>

namespace {

constexpr int kMsgDifferentTypes = 15;
constexpr int kMsgWriteParameters = 24;

// The main window's caption of the connected drive in the language shown ("Drive:", "機種："),
// English where the language has none.
QString DriveCaption()
{
    if (LogoForm && !LogoForm->MainText.Label[0].isEmpty())
        return LogoForm->MainText.Label[0];
    return EnglishDesignTexts().MainText.Label[0];
}

// The two lines that name the drives, each label padded to the longer one ("File:  Quill 3.01"
// under "Drive: Harrow 2.15"); a label that ends in a full-width colon needs no blank after it.
std::pair<QString, QString> Labelled(const QString& fileLabel, const QString& file,
                                     const QString& driveLabel, const QString& drive)
{
    const qsizetype width = qMax(fileLabel.size(), driveLabel.size());
    const auto line = [width](const QString& label, const QString& value) {
        const bool wide = label.endsWith(QChar(0xFF1A));
        return label + QString(width - label.size() + (wide ? 0 : 1), QLatin1Char(' ')) + value;
    };
    return {line(fileLabel, file), line(driveLabel, drive)};
}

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
    // The language's "Different types !!" is the first line of its comparison question; every
    // line is in the language shown.
    const QString different = MsgText(kMsgDifferentTypes).section(QLatin1Char('\n'), 0, 0);
    const auto [fileLine, driveLine] = Labelled(
        MsgText(msgid::FileLabel), file.Name.trimmed() + QLatin1Char(' ') + file.Version.trimmed(),
        DriveCaption(), connected.Name.trimmed() + QLatin1Char(' ') + connected.Version.trimmed());
    const QString text = different + QLatin1Char('\n') + fileLine + QLatin1Char('\n') + driveLine
        + QLatin1Char('\n') + MsgText(kMsgWriteParameters);
    return platform::DialogService::MessageBox(text, QStringLiteral("Cofirm"),
                                               platform::MB_YESNO | platform::MB_ICONQUESTION, owner)
        == platform::mrYes;
}
