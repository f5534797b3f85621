// What a project file keeps of the wizard: the 40 slots as the user sees them, or, until the
// wizard or a drive read replaces them, what the opened project brought.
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
    for (int slot = 1; slot <= 40; ++slot) {
        if (const QComboBox* combo = SlotCombos[size_t(slot)])
            texts[size_t(slot)] = QString::number(combo->currentIndex());
        else if (const QLineEdit* edit = SlotEdits[size_t(slot)])
            texts[size_t(slot)] = edit->text();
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
