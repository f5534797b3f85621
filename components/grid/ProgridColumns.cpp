// Saving and restoring the column layout of TProStringGrid.
#include "components/grid/GridIniStore.h"
#include "components/grid/Progrid.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <optional>

namespace {
// The store of a grid's layout, or none when Key or Section is empty.
std::optional<TGridIniStore> LayoutStore(const TColumnSize& cs)
{
    // An empty optional is the sign for the four load and save methods to leave both the grid and
    // the stored values alone.
    if (cs.Key().isEmpty() || cs.Section().isEmpty())
        return std::nullopt;
    // A relative Key is resolved against the program folder, so the working directory has no
    // influence; an absolute one is used as it stands.
    if (cs.Location() == clIniFile)
        return TGridIniStore(QDir(platform::ProgramFolder()).absoluteFilePath(cs.Key()));
    return TGridIniStore(TGridIniStore::RegistryKeyPath(cs.Key()));
}
} // namespace

void TProStringGrid::SaveColSizes()
{
    auto store = LayoutStore(*ColumnSize());
    if (!store)
        return;
    for (int i = 0; i < ColCount(); ++i)
        store->WriteInteger(ColumnSize()->Section(), QStringLiteral("Col%1").arg(i), ColWidths(i));
    store->UpdateFile();
}

void TProStringGrid::LoadColSizes()
{
    const auto store = LayoutStore(*ColumnSize());
    if (!store)
        return;
    for (int i = 0; i < ColCount(); ++i) {
        // The current default width is passed as the fallback for a column with no stored entry.
        const int width = store->ReadInteger(ColumnSize()->Section(), QStringLiteral("Col%1").arg(i), DefaultColWidth());
        if (width != ColWidths(i))
            SetColWidths(i, width);
    }
}

void TProStringGrid::SaveColPositions()
{
    auto store = LayoutStore(*ColumnSize());
    if (!store)
        return;
    for (int i = 0; i < ColumnOrder().Count(); ++i)
        store->WriteInteger(ColumnSize()->Section(), QStringLiteral("Pos%1").arg(i), ColumnOrder().GetInteger(i));
    store->UpdateFile();
}

void TProStringGrid::LoadColPositions()
{
    const auto store = LayoutStore(*ColumnSize());
    if (!store)
        return;
    // With nothing stored the list stays empty and no column is moved.
    ColumnOrder().Clear();
    for (int i = 0; i < ColCount(); ++i) {
        const int pos = store->ReadInteger(ColumnSize()->Section(), QStringLiteral("Pos%1").arg(i), -1);
        // Missing entries are skipped and later ones close up: Pos0=2 and Pos2=1 give the list 2,
        // 1.
        if (pos != -1)
            ColumnOrder().Add(pos);
    }
    if (ColumnOrder().Count() > 0)
        ResetColumnOrder();
}

void TProStringGrid::SetColumnOrder()
{
    ColumnOrder().Clear();
    for (int i = 0; i < ColCount(); ++i)
        ColumnOrder().Add(i);
}

void TProStringGrid::ResetColumnOrder()
{
    // Each move takes its order entry along (ColumnMoved), so the passes sort the columns back;
    // the pass limit keeps a damaged stored order from looping for ever.
    const int count = std::min(ColCount(), ColumnOrder().Count());
    // With the order 2, 0, 1 the first pass moves column 1 to 0, giving 0, 2, 1, then column 2 to
    // 1, giving 0, 1, 2. The second pass moves nothing and ends the loop.
    for (int pass = 0; pass <= count; ++pass) {
        bool moved = false;
        for (int i = 0; i < count; ++i) {
            const int entry = ColumnOrder().GetInteger(i);
            if (entry >= 0 && entry < i) {
                MoveColumn(i, entry);
                moved = true;
            }
        }
        if (!moved)
            break;
    }
}

void TProStringGrid::ColumnMoved(int fromIndex, int toIndex)
{
    TBaseGrid::ColumnMoved(fromIndex, toIndex);
    // The order list must repeat the move, because ResetColumnOrder reads it again after each
    // MoveColumn and would otherwise see stale entries.
    FColumnOrder.Move(fromIndex, toIndex);
}
