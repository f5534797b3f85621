// The cell store's promise that a row costs what it holds, where a file makes the grid wide (a
// CSV file whose first row reaches column XFD): a grid of 16,384 columns whose 200,000 other
// rows hold one cell each takes some tens of MB, in a child under a limit on its address space.
#include "components/grid/core/Progrid.h"
#include "support/MemoryLimit.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kWide = 16384; // columns A to XFD
constexpr int kShortRows = 200000;

TEST(GridStoreMemory, AWideFirstRowLeavesTheOtherRowsNarrow)
{
    testsupport::RunInChild();
    EXPECT_EXIT(
        {
            // The rows and their texts take some tens of MB; every row reserving the whole
            // width took 75 GB.
            if (!testsupport::LimitGrowth(qint64(768) << 20))
                std::exit(2);
            const qint64 before = testsupport::ProcessStatusBytes("VmHWM");
            QElapsedTimer clock;
            clock.start();
            // As the CSV load fills it: the widest row first, which sets the column count.
            TProStringGrid grid;
            grid.SetColCount(kWide);
            grid.SetRowCount(kShortRows + 1);
            for (int c = 0; c < kWide; ++c)
                grid.SetCells(c, 0, c + 1 < kWide ? QStringLiteral("x") : QStringLiteral("last"));
            for (int r = 1; r <= kShortRows; ++r)
                grid.SetCells(0, r, QStringLiteral("r%1").arg(r));
            std::fprintf(stderr, "wide grid fill_ms=%lld peak_growth_mb=%lld\n", qlonglong(clock.elapsed()),
                         qlonglong((testsupport::ProcessStatusBytes("VmHWM") - before) >> 20));
            const bool whole = grid.Cells(kWide - 1, 0) == QStringLiteral("last")
                               && grid.Cells(0, kShortRows) == QStringLiteral("r%1").arg(kShortRows)
                               && grid.Cells(1, kShortRows).isEmpty();
            std::exit(whole ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
