// Recordings, pictures, printing and the option dialog of the trend window. Only the value trend
// is saved, loaded and printed. A file that cannot be written or read, or is no whole recording,
// is reported ("Can't write <file> !", "Can't open <file> !" with the reason, caption "Error")
// and changes nothing. A loaded file ends a recording in progress, and Start goes off with it.
#include "diagnostics/Scope.h"

#include "components/gauges/trend/Gaprttrd.h"
#include "components/gauges/trend/Gatrend.h"
#include "components/gauges/trend/GatrendFile.h"
#include "components/ui/Uibuttons.h"
#include "diagnostics/Print.h"
#include "diagnostics/ScopePicture.h"
#include "diagnostics/Scope_tool.h"
#include "platform/Colors.h"
#include "platform/DialogService.h"

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

namespace {

void FileError(const QString& what, const QString& file, const QString& reason)
{
    platform::DialogService::MessageBox(what.arg(file) + QStringLiteral("\n") + reason,
                                        QStringLiteral("Error"),
                                        platform::MB_OK | platform::MB_ICONERROR);
}

const QString kCantWrite = QStringLiteral("Can't write %1 !");
const QString kCantOpen = QStringLiteral("Can't open %1 !");

} // namespace

void TScopeForm::SaveScopeDataTransparentButtonClick(QObject*)
{
    SaveDialog1->Filter = QStringLiteral("Trd - scope data|*.trd");
    SaveDialog1->DefaultExt = QStringLiteral("trd");
    if (!SaveDialog1->Execute())
        return;
    if (const int error = GaTrend1->SaveToFile(SaveDialog1->FileName))
        FileError(kCantWrite, SaveDialog1->FileName, TrendFileErrorText(error));
}

void TScopeForm::LoadScopeDataTransparentButtonClick(QObject*)
{
    if (!OpenDialog1->Execute())
        return;
    if (const int error = GaTrend1->LoadFromFile(OpenDialog1->FileName)) {
        FileError(kCantOpen, OpenDialog1->FileName, TrendFileErrorText(error));
        return;
    }
    // The trend ends its recording to take the file in. Start goes off with it, as Stop does, so
    // it never shows on while nothing records; Start again records after the loaded file.
    if (StartUiPowerButton->Active())
        StopRecording();
}

// The screen is taken before the dialog opens, so the picture shows the window as it was when
// the button was pressed. A desktop that gives no picture of the screen gets the window's own.
void TScopeForm::SavePICTransparentButtonClick(QObject*)
{
    Picture = scopepicture::GrabScreen(this);
    Image1->setPixmap(QPixmap::fromImage(Picture));
    SaveDialog1->Filter = QStringLiteral("BMP - BMP|*.bmp|JPG - JPEG|*.jpg");
    SaveDialog1->DefaultExt.clear();
    if (!SaveDialog1->Execute())
        return;
    QString error;
    if (SaveDialog1->FilterIndex == 2) {
        const QString name = scopepicture::WithExtension(SaveDialog1->FileName, QStringLiteral(".jpg"));
        if (!scopepicture::WriteJpeg(Picture, name, 80, &error))
            FileError(kCantWrite, name, error);
        return;
    }
    const QString name = scopepicture::WithExtension(SaveDialog1->FileName, QStringLiteral(".bmp"));
    if (!scopepicture::WriteBmp(Picture, name, &error))
        FileError(kCantWrite, name, error);
}

void TScopeForm::PrintTransparentButtonClick(QObject*)
{
    if (!PrintForm)
        return;
    const TRecInfo& info = GaTrend1->RecordInfo();
    PrintForm->FirstRecEdit->setText(QString::number(info.FirstDisplayedRec()));
    PrintForm->LastRecEdit->setText(QString::number(info.LastDisplayedRec()));
    PrintForm->GaPrintTrend1->SetRecFrom(info.FirstDisplayedRec());
    PrintForm->GaPrintTrend1->SetRecTo(info.LastDisplayedRec());
    PrintForm->RefreshPreview();
    // The page is printed on white by the print window's own background; the live trend keeps
    // its colours and goes on drawing while the print window is open.
    platform::DialogService::ShowModal(PrintForm);
}

void TScopeForm::OptionTransparentButtonClick(QObject*)
{
    if (!ToolForm)
        return;
    ToolForm->Preset();
    platform::DialogService::ShowModal(ToolForm);
}
