/*
 * Keeps a grid's column widths and column order in a settings store between runs. Each operation
 * opens its own store from the grid's ColumnSize settings and returns without effect when there is
 * none. The saves write one numbered entry per column and then call UpdateFile; the loads read the
 * same names back and apply them to the grid. One static object does this for all grids and holds
 * no state of its own.
 */
#include "components/grid/io/GridColumnLayout.h"

#include "components/grid/core/Progrid.h"
#include "components/grid/io/GridIniStore.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <optional>

namespace {
// The store of a grid's layout, or none when Key or Section is empty.
std::optional<TGridIniStore> LayoutStore(const TColumnSize& cs)
{
    if (cs.Key().isEmpty() || cs.Section().isEmpty())
        return std::nullopt;
    // Any location other than clIniFile takes the registry path below.
    if (cs.Location() == clIniFile)
        return TGridIniStore(QDir(platform::ProgramFolder()).absoluteFilePath(cs.Key()));
    return TGridIniStore(TGridIniStore::RegistryKeyPath(cs.Key()));
}

TGridColumnLayout TheLayout;
const bool Registered = (RegisterGridColumnStore(&TheLayout), true);
} // namespace

// Named by the library's link option (components/CMakeLists.txt): a program that links the
// library always takes this unit, and with it the registration above, though nothing calls it.
extern "C" const bool torquin_grid_io_registered = Registered;

void TGridColumnLayout::SaveColSizes(TProStringGrid& Grid)
{
    auto store = LayoutStore(*Grid.ColumnSize());
    if (!store)
        return;
    for (int i = 0; i < Grid.ColCount(); ++i)
        store->WriteInteger(Grid.ColumnSize()->Section(), QStringLiteral("Col%1").arg(i), Grid.ColWidths(i));
    store->UpdateFile();
}

void TGridColumnLayout::LoadColSizes(TProStringGrid& Grid)
{
    const auto store = LayoutStore(*Grid.ColumnSize());
    if (!store)
        return;
    for (int i = 0; i < Grid.ColCount(); ++i) {
        // A column without an entry gets the default width, not the width it has now.
        const int width =
            store->ReadInteger(Grid.ColumnSize()->Section(), QStringLiteral("Col%1").arg(i), Grid.DefaultColWidth());
        if (width != Grid.ColWidths(i))
            Grid.SetColWidths(i, width);
    }
}

void TGridColumnLayout::SaveColPositions(TProStringGrid& Grid)
{
    auto store = LayoutStore(*Grid.ColumnSize());
    if (!store)
        return;
    // Runs over the order list, whose length may differ from ColCount.
    for (int i = 0; i < Grid.ColumnOrder().Count(); ++i)
        store->WriteInteger(Grid.ColumnSize()->Section(), QStringLiteral("Pos%1").arg(i),
                            Grid.ColumnOrder().GetInteger(i));
    store->UpdateFile();
}

void TGridColumnLayout::LoadColPositions(TProStringGrid& Grid)
{
    const auto store = LayoutStore(*Grid.ColumnSize());
    if (!store)
        return;
    Grid.ColumnOrder().Clear();
    for (int i = 0; i < Grid.ColCount(); ++i) {
        // -1 marks a missing entry, which is skipped: Pos0=2 and Pos2=0 without Pos1 give the list
        // 2, 0.
        const int pos = store->ReadInteger(Grid.ColumnSize()->Section(), QStringLiteral("Pos%1").arg(i), -1);
        if (pos != -1)
            Grid.ColumnOrder().Add(pos);
    }
    // With no entries stored, the list stays empty and no reordering is asked for.
    if (Grid.ColumnOrder().Count() > 0)
        Grid.ResetColumnOrder();
}
