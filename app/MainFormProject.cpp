// Project files: File > Save writes what the windows hold now, File > Open restores it. The
// lines themselves are app/ProjectFile's; this unit gathers the values from the windows and
// hands an opened file's sections back to them.
#include "app/MainForm.h"

#include "app/Com_setup.h"
#include "app/LineWriter.h"
#include "app/ProjectFile.h"
#include "app/texts/Logo.h"
#include "components/ui/Transbtn.h"
#include "components/ui/Uilabel.h"
#include "platform/DialogService.h"
#include "platform/TextFile.h"

#include <QFileInfo>

#include "diagnostics/Monitor.h"
#include "diagnostics/Scope.h"
#include "quicksetup/Quicksetup.h"

using platform::DialogService;
using projectfile::TProjectSection;

namespace {

const QString kProjectFilter = QStringLiteral("Project File(*.prj)|*.prj");

// A window that is not there keeps the format's defaults.
projectfile::TProjectValues GatherProjectValues(const TMainForm& main)
{
    projectfile::TProjectValues v;
    if (LogoForm)
        v.LangID = LogoForm->LangID;
    if (ComSetupForm) {
        // PortSettings: port, baud rate, mode, data bits, parity, stop bits.
        const QStringList port = ComSetupForm->PortSettings();
        const int order[6] = {0, 2, 1, 3, 4, 5};
        for (int k = 0; k < 6; ++k)
            v.ComTexts[size_t(k)] = port.value(order[k]);
    }
    if (MonitorForm) {
        v.MonitorIndexes = MonitorForm->MeterChoices();
        v.MeterKinds = MonitorForm->MeterKinds();
    }
    if (ScopeForm) {
        v.ChannelIndexes = ScopeForm->ChannelChoices();
        v.PenWidths = ScopeForm->PenWidths();
    }
    const TUiLabel* const drive[] = {main.DriveUiLabel, main.VersionUiLabel, main.HPUiLabel,
                                     main.RatedVoltageUiLabel, main.RatedCurrentUiLabel};
    for (int k = 0; k < 5; ++k)
        v.DriveTexts[size_t(k)] = drive[k]->Caption();
    if (QuickSetupForm) {
        // The slot values and the drive they were saved for go together.
        v.DriveTexts = QuickSetupForm->ProjectDriveTexts(v.DriveTexts);
        v.SlotTexts = QuickSetupForm->ProjectSlotTexts();
    }
    return v;
}

void TakeQuickSetup(const projectfile::TQuickSetupSection& s)
{
    if (!QuickSetupForm)
        return;
    TQuickSetupForm& q = *QuickSetupForm;
    q.DriveInfo = {s.DriveTexts[0], s.DriveTexts[1], s.DriveTexts[2], s.DriveTexts[3],
                   s.DriveTexts[4]};
    // The texts keep their decimal separator: LoadParaFromFile puts them into the edits as the
    // user typed them.
    for (int slot = 1; slot <= projectfile::kSlotCount; ++slot) {
        q.FileValues[size_t(slot)] = s.SlotTexts[size_t(slot)];
        q.SlotValues[size_t(slot)] = s.SlotValues[size_t(slot)];
    }
    // The values now stand for the project, which the wizard has not checked yet: none is one
    // to write until LoadParaFromFile takes them or a read replaces them.
    q.SlotFilled.fill(false);
    q.ProjectValuesHeld = true;
}

// A value the windows would not take is ignored; the history names the file and its section.
void ReportIgnoredPenWidths(TMainForm& main, const QString& path, const QList<int>& widths)
{
    if (widths.isEmpty())
        return;
    QStringList texts;
    for (int width : widths)
        texts << QString::number(width);
    main.ShowHistoryMsg(QFileInfo(path).fileName() + QStringLiteral(": [Trend Form] pen width ")
                        + texts.join(u',') + QStringLiteral(" ignored"));
}

} // namespace

void TMainForm::ConnectProjectFiles()
{
    for (platform::TFileDialog* dialog : {&SaveDialog, &OpenDialog}) {
        dialog->DefaultExt = QStringLiteral("prj");
        dialog->Filter = kProjectFilter;
    }
    LangSaveDialog.DefaultExt = QStringLiteral("txt");
    LangSaveDialog.Filter = QStringLiteral("TXT File(*.txt)|*.txt");
    OpenTransparentButton->OnClick = [this](QObject* s) { OpenTransparentButtonClick(s); };
    SaveTransparentButton->OnClick = [this](QObject* s) { SaveTransparentButtonClick(s); };
    LangTransparentButton->OnClick = [this](QObject* s) { LangTransparentButtonClick(s); };
    connect(FileOpenItem, &QAction::triggered, this, [this] { FileOpen(this); });
    connect(FileSaveItem, &QAction::triggered, this, [this] { FileSave(this); });
}

void TMainForm::FileSave(QObject*)
{
    SaveTransparentButtonClick(this);
}

void TMainForm::SaveTransparentButtonClick(QObject*)
{
    // Every value is read before the dialog shows, so the file is of one moment.
    const QStringList lines = projectfile::FormatProjectLines(GatherProjectValues(*this));
    if (!SaveDialog.Execute())
        return;
    linewriter::WriteLines(SaveDialog.FileName, lines, this);
}

void TMainForm::FileOpen(QObject*)
{
    OpenTransparentButtonClick(this);
}

void TMainForm::OpenTransparentButtonClick(QObject*)
{
    if (!OpenDialog.Execute())
        return;
    const QString path = OpenDialog.FileName;
    QStringList lines;
    if (!platform::ReadTextLines(path, platform::TextLanguage(), &lines)) {
        DialogService::MessageBox(QStringLiteral("Can't open the file !"), QStringLiteral("Error"),
                                  platform::MB_OK | platform::MB_ICONERROR, this);
        return;
    }
    const projectfile::TProjectRead read =
        projectfile::ParseProjectLines(lines, LogoForm ? LogoForm->DecimalSep : QStringLiteral("."));
    if (!read.ok) {
        DialogService::MessageBox(MsgText(11) + QLatin1Char('\n')
                                      + projectfile::RefusalReason(read),
                                  QStringLiteral("Warning"),
                                  platform::MB_OK | platform::MB_ICONWARNING, this);
        return;
    }
    for (const TProjectSection& section : read.sections) {
        switch (section.kind) {
        case TProjectSection::Kind::ComSetup:
            if (ComSetupForm) {
                // On line the drive answers in the framing it was reached with: the new mode
                // waits in the dialog for the next Accept.
                const quint8 mode = ModbusMode;
                ComSetupForm->TakeProjectTexts(QStringList(section.com.Texts.begin(),
                                                           section.com.Texts.end()));
                if (IsOnLine())
                    ModbusMode = mode;
            }
            break;
        case TProjectSection::Kind::Monitor:
            if (MonitorForm)
                MonitorForm->TakeProject(section.monitor.Indexes, section.monitor.MeterKinds);
            break;
        case TProjectSection::Kind::Trend:
            if (ScopeForm)
                ReportIgnoredPenWidths(
                    *this, path,
                    ScopeForm->TakeProject(section.trend.ChannelIndexes, section.trend.PenWidths));
            break;
        case TProjectSection::Kind::QuickSetup:
            TakeQuickSetup(section.quick);
            break;
        }
    }
    const QString message = QStringLiteral("Open ") + path;
    ShowHistoryMsg(message);
    StatusLine->SetPanelText(0, message);
}
