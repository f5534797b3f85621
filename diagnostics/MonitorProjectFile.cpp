// What a project file keeps of the monitor window: the four value lists and the two meter kinds.
#include "diagnostics/Monitor.h"

#include "diagnostics/Metertype.h"

#include <QComboBox>
#include <QTabWidget>

void TMonitorForm::TakeChoice(int m, int index)
{
    QComboBox* box = ChoiceList(m);
    const bool holds = index >= 0 && index < box->count();
    box->setCurrentIndex(holds ? index : -1);
    ChoiceCloseUp(m);
    if (!holds)
        PendingChoices[size_t(m)] = index;
}

std::array<int, 2> TMonitorForm::MeterKinds() const
{
    // The pages of each meter hold the angular meter, the thermometer and the horizontal meter,
    // in the order of the kind codes.
    std::array<int, 2> kinds {};
    const QTabWidget* const pages[] = {PageControl1, PageControl2};
    for (int m = 0; m < 2; ++m)
        kinds[size_t(m)] = pages[m] ? pages[m]->currentIndex() + 1 : 1;
    return kinds;
}

void TMonitorForm::TakeProject(const std::array<int, 4>& indexes, const std::array<quint8, 2>& kinds)
{
    // Another series' project, or lists not filled yet: no selection, the gauge unbound, the
    // index kept.
    for (int m = 0; m < 4; ++m)
        TakeChoice(m, indexes[size_t(m)]);
    // Each meter's kind as its Select button takes it (SelectKind, called directly: GCC's
    // sanitizers check a call through a table of member pointers wrongly).
    for (int m = 0; m < 2; ++m) {
        if (MeterTypeForm)
            MeterTypeForm->MeterKind = kinds[size_t(m)];
        SelectKind(m);
    }
}
