// The Help menu's manuals: the program's user manual per language, opened in the desktop's PDF
// viewer, and the drive manual item (disabled), which only reports what the desktop says about
// its PDF viewer.
#include "app/MainForm.h"

#include "platform/DesktopOpener.h"
#include "platform/DialogService.h"
#include "platform/ProgramFolder.h"

#include <QFileInfo>
#include <iterator>

using platform::DialogService;

namespace {

const QString kPdfType = QStringLiteral("application/pdf");

// Manual number n (1..10) is entry n - 1; the files are in the program folder.
const char* const kManualFiles[] = {
    "user manual/Torquin_CHT.pdf", "user manual/Torquin_CHS.pdf",
    "user manual/Torquin_Deu.pdf", "user manual/Torquin_Eng.pdf",
    "user manual/Torquin_Fre.pdf", "user manual/Torquin_Jap.pdf",
    "user manual/Torquin_Kor.pdf", "user manual/Torquin_Por.pdf",
    "user manual/Torquin_Rus.pdf", "user manual/Torquin_Spa.pdf",
};

void ManualError(QWidget* owner, const QString& path)
{
    DialogService::MessageBox(QStringLiteral("Can't open the file !\n") + path,
                              QStringLiteral("Error"),
                              platform::MB_OK | platform::MB_ICONERROR, owner);
}

} // namespace

void TMainForm::OpenSoftwareUserManual(quint8 Number)
{
    if (platform::DesktopHandlerFor(kPdfType).isEmpty()) {
        DialogService::MessageBox(QStringLiteral("Please install the Adobe Acrobat first !!"),
                                  QStringLiteral("Error"),
                                  platform::MB_OK | platform::MB_ICONERROR, this);
        return;
    }
    if (Number < 1 || Number > std::size(kManualFiles))
        return; // no manual has that number
    const QString path = platform::ProgramPath(QString::fromLatin1(kManualFiles[Number - 1]));
    const QFileInfo file(path);
    // The viewer would report a missing file in its own way, or not at all: say it here.
    if (!file.isFile() || !file.isReadable() || !platform::OpenFileWithDesktop(path))
        ManualError(this, path);
}

void TMainForm::SoftManuCHTClick(QObject*) { OpenSoftwareUserManual(1); }
void TMainForm::SoftManuCHSClick(QObject*) { OpenSoftwareUserManual(2); }
void TMainForm::SoftManuDeuClick(QObject*) { OpenSoftwareUserManual(3); }
void TMainForm::SoftManuEngClick(QObject*) { OpenSoftwareUserManual(4); }
void TMainForm::SoftManuFreClick(QObject*) { OpenSoftwareUserManual(5); }
void TMainForm::SoftManuJapClick(QObject*) { OpenSoftwareUserManual(6); }
void TMainForm::SoftManuKorClick(QObject*) { OpenSoftwareUserManual(7); }
void TMainForm::SoftManuPorClick(QObject*) { OpenSoftwareUserManual(8); }
void TMainForm::SoftManuRusClick(QObject*) { OpenSoftwareUserManual(9); }
void TMainForm::Spanish1Click(QObject*) { OpenSoftwareUserManual(10); }

void TMainForm::UserManualClick(QObject*)
{
    // What the viewer search sees: the desktop's PDF handler, or that there is none.
    const QString handler = platform::DesktopHandlerFor(kPdfType);
    ShowHistoryMsg(kPdfType + QStringLiteral(" : ")
                   + (handler.isEmpty() ? QStringLiteral("no handler") : handler));
}

void TMainForm::WireManualItems()
{
    using Handler = void (TMainForm::*)(QObject*);
    const std::pair<TMenuItem*, Handler> items[] = {
        {SoftManuCHT, &TMainForm::SoftManuCHTClick}, {SoftManuCHS, &TMainForm::SoftManuCHSClick},
        {SoftManuDeu, &TMainForm::SoftManuDeuClick}, {SoftManuEng, &TMainForm::SoftManuEngClick},
        {SoftManuFre, &TMainForm::SoftManuFreClick}, {SoftManuJap, &TMainForm::SoftManuJapClick},
        {SoftManuKor, &TMainForm::SoftManuKorClick}, {SoftManuPor, &TMainForm::SoftManuPorClick},
        {SoftManuRus, &TMainForm::SoftManuRusClick}, {Spanish1, &TMainForm::Spanish1Click},
        {UserManual, &TMainForm::UserManualClick},
    };
    for (const auto& [item, handler] : items)
        connect(item, &QAction::triggered, this, [this, handler = handler] { (this->*handler)(this); });
}
