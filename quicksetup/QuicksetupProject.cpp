// What a project file keeps of the wizard: the 40 slots as the user sees them where a file, the
// drive or the user filled them, or, until the wizard or a drive read replaces them, what the
// opened project brought.
#include "quicksetup/Quicksetup.h"

#include <QComboBox>
#include <QLineEdit>

#include <algorithm>

std::array<QString, 41> TQuickSetupForm::ProjectSlotTexts() const
{
    std::array<QString, 41> texts;
    if (ProjectValuesHeld) {
        std::copy(FileValues.begin(), FileValues.begin() + texts.size(), texts.begin());
        return texts;
    }
    // A slot nobody filled is kept unset (a list's -1, an empty text), never with what the
    // design or an earlier series left in its control.
    for (int slot = 1; slot <= 40; ++slot) {
        const bool filled = SlotFilled[size_t(slot)] && !SlotUnread[size_t(slot)];
        if (const QComboBox* combo = SlotCombos[size_t(slot)])
            texts[size_t(slot)] = QString::number(filled ? combo->currentIndex() : -1);
        else if (const QLineEdit* edit = SlotEdits[size_t(slot)])
            texts[size_t(slot)] = filled ? edit->text() : QString();
    }
    return texts;
}

std::array<QString, 5> TQuickSetupForm::ProjectDriveTexts(const std::array<QString, 5>& shown) const
{
    if (!ProjectValuesHeld)
        return shown;
    return {DriveInfo.Drive, DriveInfo.Version, DriveInfo.Power, DriveInfo.RatedVoltage,
            DriveInfo.RatedCurrent};
}
