#include "manual/ManualPictures.h"

#include "app/Com_setup.h"
#include "app/Forms.h"
#include "app/MainForm.h"
#include "app/texts/EnglishTexts.h"
#include "app/texts/Logo.h"
#include "advanced/Advance.h"
#include "diagnostics/Autotuning.h"
#include "components/gauges/controls/Galed.h"
#include "components/grid/core/Progrid.h"
#include "components/ui/Uibuttons.h"
#include "diagnostics/Keypad.h"
#include "diagnostics/Monitor.h"
#include "diagnostics/Scope.h"
#include "parameters/Parameter.h"
#include "quicksetup/Qssource.h"
#include "platform/ApdComPort.h"
#include "platform/AtomicFile.h"
#include "platform/DialogService.h"
#include "platform/ProgramFolder.h"
#include "sim/SimulatedDrive.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>

using platform::DialogService;

namespace manual {
namespace {

// The series the pictures show: one whose parameter table has named groups, a monitor with
// extra meters and the tuning windows.
constexpr int kSeries = 2;

// Runs the event loop until `done` holds or `ms` pass; the machine may be busy building.
bool WaitFor(const std::function<bool()>& done, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Lets timers run for `ms` (a meter's needle, a trend's traces).
void RunFor(int ms)
{
    WaitFor([] { return false; }, ms);
}

bool Save(const QImage& image, const QString& path, QString* error)
{
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    if (!image.save(&png, "PNG")) {
        *error = QStringLiteral("cannot encode %1").arg(path);
        return false;
    }
    return platform::WriteFileAtomically(path, png.data(), error);
}

// What a picture waits for once its window shows (a flashing lamp in its lit phase); empty:
// nothing.
using Ready = std::function<bool()>;

// Takes the pictures of one window or of a sequence of windows, in order: each as its window
// shows, or at the first moment after that when `ready` holds.
class Take {
public:
    using Shoot = std::function<void(QWidget* window, const Ready& ready)>;
    explicit Take(Shoot shoot) : shoot_(std::move(shoot)) {}
    void operator()(QWidget* window) const { shoot_(window, {}); }
    void operator()(QWidget* window, const Ready& ready) const { shoot_(window, ready); }

private:
    Shoot shoot_;
};

// A picture taken: the window as it showed, and its title.
struct Taken {
    QImage image;
    QString title;
};

// Why a window shown for a picture is not the window a user sees on a desktop, or "" when it
// is: a window as large as the picture screen's free area was held to that screen (squeezed, its
// controls scrolling where a desktop gives them room), not opened at its own size. A window that
// opens maximized fills the screen as it does on a desktop.
QString HeldToScreen(const QWidget* window)
{
    if (window->isMaximized())
        return {}; // it opens filling the screen by design (the trend, the monitor)
    const QScreen* screen = window->screen();
    if (screen == nullptr)
        return QStringLiteral("the window %1 is on no screen").arg(window->objectName());
    const QSize free = screen->availableGeometry().size();
    const QSize frame = window->frameGeometry().size();
    if (frame.width() < free.width() && frame.height() < free.height())
        return {};
    return QStringLiteral("the window %1 opens at %2 x %3, as large as the picture screen's %4 x %5")
        .arg(window->objectName())
        .arg(frame.width())
        .arg(frame.height())
        .arg(free.width())
        .arg(free.height());
}

// A window as the user sees it when it opens: shown as the program shows it, at the size it
// opens at on the picture screen, the whole window grabbed, once `ready` holds where given. The
// grab paints at once, so what `ready` saw is what the picture shows.
QImage Shot(QWidget* window, QString* problem, const Ready& ready)
{
    window->show();
    RunFor(300);
    if (problem->isEmpty())
        *problem = HeldToScreen(window);
    if (ready && !WaitFor(ready, 10000) && problem->isEmpty())
        *problem = QStringLiteral("the window %1 never showed what its picture is for")
                       .arg(window->objectName());
    return window->grab().toImage();
}

// The pictures of one sequence of windows: how to bring them up, taking each once it shows
// what its picture is for; false with the reason when a window does not get there.
struct Pictures {
    QStringList files;
    std::function<bool(const Take& take, QString* error)> open;
};

bool Reached(bool reached, const char* what, QString* error)
{
    if (!reached)
        *error = QStringLiteral("the %1 did not get there in time").arg(QLatin1String(what));
    return reached;
}

// The next modal show: `inside` acts on the window while it shows, then it closes with Cancel.
void InModal(const std::function<void(QDialog*)>& inside)
{
    DialogService::QueueModal([inside](QDialog* dialog) {
        dialog->show();
        RunFor(100);
        inside(dialog);
        dialog->hide();
        return int(platform::mrCancel);
    });
}

// The simulated drive the pictures' windows talk to, while they are taken.
sim::SimulatedDrive* pictureDrive = nullptr;

// What a Test that never succeeded saw: the dialog's last message and the last frames the drive
// logged.
QString TestSaw(int tries)
{
    QString saw = QStringLiteral("%1 tries").arg(tries);
    const auto& shown = DialogService::Shown();
    const auto message = std::find_if(shown.rbegin(), shown.rend(), [](const platform::ShownDialog& d) {
        return d.kind == platform::ShownDialog::Kind::Message;
    });
    if (message != shown.rend())
        saw += QStringLiteral(", the last message \"%1\"").arg(message->text);
    if (pictureDrive == nullptr)
        return saw;
    const QList<sim::LoggedFrame> log = pictureDrive->Log();
    QStringList last;
    for (qsizetype i = qMax<qsizetype>(0, log.size() - 4); i < log.size(); ++i)
        last << sim::DescribeFrame(log[i]);
    return saw + QStringLiteral(", the drive logged %1 frames%2").arg(log.size())
                     .arg(last.isEmpty() ? QString() : QStringLiteral(", the last: ") + last.join(QStringLiteral("; ")));
}

// Communication Setup as a user goes on line: the default settings, Test until it succeeds
// (taken then), Accept, and the connecting window until the drive is identified.
bool Connect(const Take& take, QString* error)
{
    bool tested = false;
    int tries = 0;
    DialogService::QueueModal([&](QDialog* dialog) {
        dialog->show();
        // As a user would on a busy machine: after a time-out, wait a moment and Test again,
        // for up to a minute. A simulated drive without a real-time thread can be held back
        // past a Test's window (a tenth of a second) while a build links beside it.
        const QDeadlineTimer deadline(60000);
        while (!tested && (tries == 0 || !deadline.hasExpired())) {
            if (tries > 0)
                RunFor(1000);
            ++tries;
            ComSetupForm->TestButton->click();
            WaitFor([] { return ComSetupForm->SuccessGaLED->Checked()
                                || ComSetupForm->FailGaLED->Checked(); }, 30000);
            tested = ComSetupForm->SuccessGaLED->Checked();
        }
        take(dialog);
        ComSetupForm->OKBitBtnClick(); // "Do you want to On - Line now ?" answered Yes
        dialog->hide();
        return int(platform::mrOk);
    });
    DialogService::QueueShownModal(60000); // the connecting window, closed by the identification
    MainForm->ComSetupTransparentButtonClick(nullptr);
    if (!tested) {
        *error = QStringLiteral("the connection test did not succeed (%1)").arg(TestSaw(tries));
        return false;
    }
    return Reached(WaitFor([] { return MainForm->AddressInfo.NewStatus == 1 && MainForm->IsOnLine(); },
                           60000),
                   "identification of the simulated drive", error);
}

// The parameter window: the drive's table read, then Write All's check list (cancelled).
bool Parameters(const Take& take, QString* error)
{
    bool read = false;
    bool listed = false;
    bool edited = false;
    InModal([&](QDialog* dialog) {
        DialogService::QueueShownModal(120000); // the read's progress window
        ParameterForm->ReadDriveTransparentButtonClick(nullptr);
        read = ParameterForm->DriveTableLoaded == 1;
        if (!read)
            return;
        take(dialog);
        // A value edited as a double-click on its Data cell opens it (cancelled).
        TProStringGrid* grid = ParameterForm->DriveProStringGrid;
        for (int row = 1; row < grid->RowCount(); ++row)
            if (grid->GetCellsEx(9, row) == QStringLiteral("Writable")
                && !grid->GetCellsEx(4, row).isEmpty()) {
                InModal([&](QDialog* input) {
                    edited = true;
                    take(input);
                });
                ParameterForm->ProcessProStringGridDblClickCell(grid, row, 5);
                grid->SetCheckBoxState(0, row, false);
                break;
            }
        InModal([&](QDialog* check) {
            listed = true;
            take(check);
        });
        ParameterForm->WriteAllTransparentButtonClick(nullptr);
    });
    MainForm->ParameterTransparentButtonClick(nullptr);
    return Reached(read, "parameter table", error) && Reached(edited, "value entry", error)
        && Reached(listed, "write check list", error);
}

// The keypad with the motor running, which the trend and the monitor then show.
bool Keypad(const Take& take, QString* error)
{
    MainForm->KeypadTransparentButtonClick(nullptr);
    KeypadForm->RUNTransparentButtonClick(nullptr);
    const bool running = WaitFor([] { return TKeypadForm::Lit(KeypadForm->RUNledLabel); }, 30000);
    RunFor(1500);
    take(KeypadForm);
    KeypadForm->close();
    return Reached(running, "keypad's RUN", error);
}

bool Trend(const Take& take, QString*)
{
    InModal([&](QDialog* dialog) {
        ScopeForm->StartUiPowerButton->SetActive(true);
        ScopeForm->StartUiPowerButtonClick(nullptr);
        RunFor(6000);
        take(dialog);
        ScopeForm->StartUiPowerButton->SetActive(false);
        ScopeForm->StartUiPowerButtonClick(nullptr);
        InModal([&](QDialog* options) { take(options); });
        ScopeForm->OptionTransparentButtonClick(nullptr);
        InModal([&](QDialog* print) { take(print); });
        ScopeForm->PrintTransparentButtonClick(nullptr);
    });
    MainForm->TrendTransparentButtonClick(nullptr);
    return true;
}

// The monitor recording, then its meter type dialog.
bool Monitor(const Take& take, QString*)
{
    InModal([&](QDialog* dialog) {
        MonitorForm->StartUiPowerButton->SetActive(true);
        MonitorForm->StartUiPowerButtonClick(nullptr);
        RunFor(4000);
        take(dialog);
        MonitorForm->StartUiPowerButton->SetActive(false);
        MonitorForm->StartUiPowerButtonClick(nullptr);
        InModal([&](QDialog* meterType) { take(meterType); });
        MonitorForm->Select1stBitBtnClick(nullptr);
    });
    MainForm->MonitorTransparentButtonClick(nullptr);
    return true;
}

// The source dialog (the drive chosen), then the wizard with the drive's values.
bool QuickSetup(const Take& take, QString* error)
{
    bool wizard = false;
    InModal([&](QDialog* dialog) {
        QSsourceForm->DriveGaLEDClick(nullptr);
        take(dialog);
        QSsourceForm->OKTransparentButtonClick(nullptr);
        DialogService::QueueShownModal(60000); // the connecting window while the wizard reads
        InModal([&](QDialog* wizardWindow) {
            wizard = true;
            take(wizardWindow);
        });
    });
    MainForm->QuickSetupTransparentButtonClick(nullptr);
    return Reached(wizard, "quick setup wizard", error);
}

// The auto-tuning window with its first values, then its motor selection.
bool AutoTuning(const Take& take, QString* error)
{
    bool shown = false;
    DialogService::QueueShownModal(60000);
    InModal([&](QDialog* dialog) {
        shown = true;
        take(dialog);
        InModal([&](QDialog* motors) { take(motors); });
        AutoTuningForm->MotorSelTransparentButtonClick(nullptr);
        RunFor(500);
    });
    MainForm->AutoTuningClick(nullptr);
    return Reached(shown, "auto-tuning window", error);
}

bool Pid(const Take& take, QString* error)
{
    bool shown = false;
    DialogService::QueueShownModal(60000);
    InModal([&](QDialog* dialog) {
        shown = true;
        take(dialog);
    });
    MainForm->PIDControlClick(nullptr);
    return Reached(shown, "PID window", error);
}

// The advanced tool's pages: A and B of Connection, then Monitor.
bool Advanced(const Take& take, QString* error)
{
    bool shown = false;
    InModal([&](QDialog* dialog) {
        shown = true;
        AdvanceForm->Connection->trigger();
        AdvanceForm->ConnectionPageControl->setCurrentWidget(AdvanceForm->PageATabSheet);
        take(dialog);
        AdvanceForm->ConnectionPageControl->setCurrentWidget(AdvanceForm->PageBTabSheet);
        take(dialog);
        AdvanceForm->Monitor->trigger();
        take(dialog);
        AdvanceForm->Connection->trigger();
        AdvanceForm->ConnectionPageControl->setCurrentWidget(AdvanceForm->PageATabSheet);
    });
    MainForm->AdvanceTransparentButtonClick(nullptr);
    return Reached(shown, "advanced tool", error);
}

// The main window on line. Its link lamp flashes; the picture shows it lit, green beside "On
// Line", as the text tells it (a lamp taken in its dark phase reads as a link that is down).
bool Main(const Take& take, QString*)
{
    take(MainForm, [] { return MainForm->ComStatusGaLED->LampLit(); });
    return true;
}

QList<Pictures> AllPictures()
{
    return {
        {{QStringLiteral("comsetup.png")}, Connect},
        {{QStringLiteral("main.png")}, Main},
        {{QStringLiteral("parameter.png"), QStringLiteral("inputvalue.png"),
          QStringLiteral("writecheck.png")}, Parameters},
        {{QStringLiteral("keypad.png")}, Keypad},
        {{QStringLiteral("trend.png"), QStringLiteral("trend-option.png"),
          QStringLiteral("trend-print.png")}, Trend},
        {{QStringLiteral("monitor.png"), QStringLiteral("metertype.png")}, Monitor},
        {{QStringLiteral("quicksetup-source.png"), QStringLiteral("quicksetup.png")}, QuickSetup},
        {{QStringLiteral("autotuning.png"), QStringLiteral("motorsel.png")}, AutoTuning},
        {{QStringLiteral("pid.png")}, Pid},
        {{QStringLiteral("advance-a.png"), QStringLiteral("advance-b.png"),
          QStringLiteral("advance-monitor.png")}, Advanced},
    };
}

} // namespace

QString PictureRecordName()
{
    return QStringLiteral("pictures.txt");
}

QStringList PictureNames()
{
    QStringList names;
    for (const Pictures& p : AllPictures())
        names << p.files;
    return names;
}

bool RenderPictures(const QString& folder, const QString& languageFile, QString* error)
{
    // The texts are read before any window is built: each window takes its texts as it is made,
    // as at a start in that language.
    auto logo = std::make_unique<TLogoForm>();
    StoreEnglishDefaults(*logo);
    if (!languageFile.isEmpty()) {
        try {
            logo->LoadLanguage(languageFile);
        } catch (const std::exception& e) {
            *error = QStringLiteral("the language file %1 cannot be read: %2")
                         .arg(languageFile, QString::fromLocal8Bit(e.what()));
            return false;
        }
    }
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("cannot make the folder %1").arg(folder);
        return false;
    }
    // A program folder of its own: the build's program folder keeps its files, and port 1 is
    // the simulated drive at the set-up dialog's default settings (ASCII 4800, 7, N, 2).
    QTemporaryDir programFolder;
    sim::DriveConfig config;
    config.series = kSeries;
    config.baud = 4800;
    config.dataBits = 7;
    // At the line's pace, as a drive on a cable: the set-up dialog's Test takes only an answer
    // that began after its request could have crossed the line.
    config.lineTiming = true;
    sim::SimulatedDrive drive(config);
    if (!drive.Start(error))
        return false;
    const QString link = programFolder.filePath(QStringLiteral("drive-link"));
    QFile map(programFolder.filePath(QStringLiteral("ports.map")));
    if (!drive.SetLink(link, error) || !map.open(QIODevice::WriteOnly)
        || map.write(QStringLiteral("1=%1\n").arg(link).toUtf8()) < 0) {
        if (error->isEmpty())
            *error = QStringLiteral("cannot bind the simulated drive to port 1");
        return false;
    }
    map.close();
    platform::SetProgramFolderForTests(programFolder.path());
    pictureDrive = &drive;

    // Every message is answered with its first button and every modal window by the pictures'
    // own handlers, as the tests do: nothing waits for a user.
    platform::ScriptedDialogs dialogs;
    QString late;
    DialogService::SetDeadlineHandler([&late](const QString& window) { late = window; });

    LogoForm = logo.get();
    forms::CreateForms();
    MainForm->show();
    RunFor(300);
    bool ok = true;
    QString record = QStringLiteral("language file\t%1\n").arg(languageFile);
    for (const Pictures& p : AllPictures()) {
        QList<Taken> images;
        QString heldToScreen;
        const Take take([&images, &heldToScreen](QWidget* window, const Ready& ready) {
            images << Taken {Shot(window, &heldToScreen, ready), window->windowTitle()};
        });
        ok = p.open(take, error);
        if (ok && !heldToScreen.isEmpty()) {
            *error = heldToScreen;
            ok = false;
        }
        if (ok && !late.isEmpty()) {
            *error = QStringLiteral("the window %1 did not close in time").arg(late);
            ok = false;
        }
        if (ok && images.size() != p.files.size()) {
            *error = QStringLiteral("%1 pictures taken, %2 expected").arg(images.size()).arg(p.files.size());
            ok = false;
        }
        for (qsizetype i = 0; ok && i < images.size(); ++i) {
            ok = Save(images[i].image, QDir(folder).filePath(p.files[i]), error);
            record += QStringLiteral("%1\t%2\n").arg(p.files[i], images[i].title);
        }
        if (!ok) {
            *error = QStringLiteral("%1: %2").arg(p.files.join(QStringLiteral(", ")), *error);
            break;
        }
    }
    MainForm->TxTimer->stop();
    forms::DestroyForms();
    LogoForm = nullptr;
    pictureDrive = nullptr;
    DialogService::SetDeadlineHandler({});
    platform::SetProgramFolderForTests(QString());
    return ok && platform::WriteFileAtomically(QDir(folder).filePath(PictureRecordName()),
                                               record.toUtf8(), error);
}

} // namespace manual
