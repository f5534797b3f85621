/*
 * Makes a string grid through Place, which names and positions it, then sets its column and row
 * counts.
 */
#include "app/design/GridDesign.h"

#include "app/design/FormDesign.h"
#include "components/grid/core/Progrid.h"

namespace design {

TProStringGrid* Grid(QWidget* parent, const char* name, const QRect& geometry, int cols, int rows)
{
    auto* grid = Place<TProStringGrid>(parent, name, geometry);
    grid->SetColCount(cols);
    grid->SetRowCount(rows);
    return grid;
}

} // namespace design
