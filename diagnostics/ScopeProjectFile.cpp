// What a project file keeps of the trend window: the eight channel choices and pen widths.
#include "diagnostics/Scope.h"

#include "components/gauges/trend/Gatrend.h"
#include "diagnostics/Scope_tool.h"

#include <QComboBox>

std::array<int, 8> TScopeForm::PenWidths() const
{
    std::array<int, 8> widths {};
    for (int c = 0; c < 8; ++c)
        widths[size_t(c)] = GaTrend1->GetChannel(c + 1)->PenWidth();
    return widths;
}

QList<int> TScopeForm::TakeProject(const std::array<int, 8>& channels,
                                    const std::array<int, 8>& widths)
{
    // The channel records what its list shows, as the window's own reading of default.prj
    // binds it.
    for (int c = 0; c < 8; ++c)
        TakeChannelChoice(quint8(c + 1), channels[size_t(c)]);
    // A width the option dialog does not offer would draw nothing or paint the plot solid.
    QList<int> ignored;
    for (int c = 0; c < 8; ++c) {
        const int width = widths[size_t(c)];
        if (width >= 1 && width <= TToolForm::MaxPenWidth)
            GaTrend1->GetChannel(c + 1)->SetPenWidth(width);
        else
            ignored << width;
    }
    return ignored;
}
