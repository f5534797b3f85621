// The parameter and comparison workbooks. The shared workbook layer is not part of this build
// yet: a workbook is refused as a format this build cannot read or write.
#include "parameters/Parameter.h"
#include "parameters/ParameterWorkbook.h"

#include "platform/DialogService.h"

namespace paramfile {

TParsedFile ReadWorkbookFile(const QString&, const QString&)
{
    TParsedFile out;
    out.Error = QStringLiteral("workbooks cannot be read by this build");
    return out;
}

} // namespace paramfile

void TParameterForm::SaveParameterWorkbook(int)
{
    platform::DialogService::MessageBox(QStringLiteral("File format not support !"),
                                        QStringLiteral("Warning"),
                                        platform::MB_OK | platform::MB_ICONWARNING);
}
