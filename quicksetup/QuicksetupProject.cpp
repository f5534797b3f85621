// What a project file keeps of the wizard's controls: the 40 slots as the user sees them.
#include "quicksetup/Quicksetup.h"

#include <QComboBox>
#include <QLineEdit>

std::array<QString, 41> TQuickSetupForm::ProjectSlotTexts() const
{
    std::array<QString, 41> texts;
    for (int slot = 1; slot <= 40; ++slot) {
        if (const QComboBox* combo = SlotCombos[size_t(slot)])
            texts[size_t(slot)] = QString::number(combo->currentIndex());
        else if (const QLineEdit* edit = SlotEdits[size_t(slot)])
            texts[size_t(slot)] = edit->text();
    }
    return texts;
}
