// "Save": the chosen table (drive, file or comparison) written as a text or CSV parameter table
// file, or as a workbook. The table is taken from its grid whole, laid out by ParameterFileFormat
// and written atomically, so a failed write leaves the old file as it was.
#include "parameters/Parameter.h"
#include "parameters/ParameterFileFormat.h"
#include "parameters/ParameterFileSave.h"
#include "parameters/Selfileformat.h"
#include "parameters/Selparaprint.h"

#include "app/MainForm.h"
#include "app/texts/Logo.h"
#include "components/gauges/controls/Galed.h"
#include "platform/DialogService.h"
#include "platform/FileDialogs.h"
#include "platform/TextFile.h"

#include <QComboBox>
#include <QTabWidget>

using platform::DialogService;

namespace {

enum class SaveFormat { Text, Csv, Workbook };

SaveFormat ChosenFormat()
{
    TSelFileFormatForm* dialog = SelFileFormatForm;
    if (!dialog)
        return SaveFormat::Text;
    // Closing the dialog without a choice keeps the lamps as they were: the save goes on.
    DialogService::ShowModal(dialog);
    if (dialog->TxtGaLED->Checked())
        return SaveFormat::Text;
    if (dialog->CsvGaLED->Checked())
        return SaveFormat::Csv;
    return SaveFormat::Workbook;
}

struct FormatFile {
    const char* filter;
    const char* extension;
};

const FormatFile kFormatFiles[] = {
    {"Text Fiels(*.txt)|*.txt", ".txt"},
    {"CSV Fiels(*.csv)|*.CSV", ".CSV"},
    {"Microsoft Excel Fiels(*.xlsx)|*.xlsx", ".xlsx"},
};

} // namespace

namespace paramfile {

QString WithExtension(const QString& name, const QString& extension)
{
    return name.endsWith(extension, Qt::CaseInsensitive) ? name : name + extension;
}

QString AskSaveName(QWidget* owner, int format)
{
    platform::TFileDialog dialog(platform::TFileDialog::Kind::Save, owner);
    dialog.Filter = QString::fromLatin1(kFormatFiles[format].filter);
    if (!dialog.Execute() || dialog.FileName.isEmpty())
        return QString();
    return WithExtension(dialog.FileName, QString::fromLatin1(kFormatFiles[format].extension));
}

void ReportSaveFailure(const QString& fileName, const QString& why)
{
    DialogService::MessageBox(QStringLiteral("Can't save the file !\n") + fileName
                                  + (why.isEmpty() ? QString() : QStringLiteral("\n") + why),
                              QStringLiteral("Error"), platform::MB_OK | platform::MB_ICONERROR);
}

} // namespace paramfile

bool TParameterForm::SaveParameterTableProcess()
{
    const SaveFormat format = ChosenFormat();
    const QString chosen = SelParaPrintForm ? SelParaPrintForm->ParameterComboBox->currentText()
                                            : QString();
    auto captionOf = [this](QWidget* page) { return PageControl1->tabText(PageControl1->indexOf(page)); };
    enum class Source { None, Drive, File, Compare } source = Source::None;
    if (chosen == captionOf(DriveTabSheet))
        source = Source::Drive;
    else if (chosen == captionOf(FileTabSheet))
        source = Source::File;
    else if (chosen == captionOf(CompareTabSheet))
        source = Source::Compare;
    // No table matches the choice: there is nothing to write, so no file is made.
    if (source == Source::None)
        return false;

    if (format == SaveFormat::Workbook)
        return SaveParameterWorkbook(source == Source::Drive ? 0 : source == Source::File ? 1 : 2);
    const QString decimalSep = LogoForm ? LogoForm->DecimalSep : QStringLiteral(".");
    const QChar sep = paramfile::Separator(format == SaveFormat::Csv, decimalSep);
    const QStringList lines = source == Source::Compare
        ? paramfile::ComparisonTableLines(ComparisonTableOf(), sep)
        : paramfile::ParameterTableLines(ParameterTableOf(source == Source::Drive), sep);

    const QString name = paramfile::AskSaveName(this, format == SaveFormat::Csv ? 1 : 0);
    if (name.isEmpty())
        return false;
    QString why;
    if (!platform::WriteTextLines(name, lines, &why)) {
        paramfile::ReportSaveFailure(name, why);
        return false;
    }
    return true;
}
