// The grid's SavePrintSettings and LoadPrintSettings: the stored page set-up in an INI file.
#include "components/grid/core/Progrid.h"
#include "components/grid/io/GridPrintSettingsStore.h"

void TProStringGrid::SavePrintSettings(const QString& FileName, const QString& Section)
{
    TGridIniStore ini(FileName);
    WritePrintSettings(*PrintSettings(), ini, Section);
    QString error;
    if (!ini.UpdateFile(&error))
        throw EProGridError(QStringLiteral("Print settings could not be written to %1: %2").arg(FileName, error));
}

void TProStringGrid::LoadPrintSettings(const QString& FileName, const QString& Section)
{
    // The whole file is parsed before any setting changes.
    const TGridIniStore ini(FileName);
    ReadPrintSettings(*PrintSettings(), ini, Section);
}
