#pragma once
// The parameter and comparison workbooks: a workbook file parsed whole into the same tables as
// the text and CSV files, so the read command applies it the same way.
#include "parameters/ParameterFileFormat.h"

namespace paramfile {

// The workbook at `path` (.xlsx or legacy .xls by its first bytes). Numbers read as their
// shortest decimal text with `decimalSep`.
TParsedFile ReadWorkbookFile(const QString& path, const QString& decimalSep);

} // namespace paramfile
