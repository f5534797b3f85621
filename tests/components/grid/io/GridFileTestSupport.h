#pragma once
// What the grid file tests share: whole files as bytes, and a grid filled from and read back
// into a list of texts row by row.
#include "components/grid/core/Progrid.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace gridfiletest {

inline QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

inline void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A grid of cols x rows with the given fixed counts, filled row by row from texts.
inline void Fill(TProStringGrid& grid, int cols, int rows, const QStringList& texts, int fixedCols = 0,
                 int fixedRows = 0)
{
    grid.SetColCount(cols);
    grid.SetRowCount(rows);
    grid.SetFixedCols(fixedCols);
    grid.SetFixedRows(fixedRows);
    for (int i = 0; i < texts.size(); ++i)
        grid.SetCells(i % cols, i / cols, texts[i]);
}

inline QStringList Texts(TProStringGrid& grid)
{
    QStringList texts;
    for (int r = 0; r < grid.RowCount(); ++r)
        for (int c = 0; c < grid.ColCount(); ++c)
            texts.append(grid.Cells(c, r));
    return texts;
}

} // namespace gridfiletest
