#pragma once
// The "Quick Setup" wizard: four pages over forty drive parameters ("slots"), set up for the
// identified series from its table (Initial), filled from the drive by a timer-driven read pass or
// from a project file, checked as the user types, and written back slot by slot on OK (a
// project's values saved for another drive only after the user confirms it). The main
// window's launcher opens it; the project reader and writer use FileValues, SlotValues and
// DriveInfo. The passes run one request at a time on the GUI thread, waiting on the link's
// ReadDone/WriteDone, and stop for good on LinkRestarted. Its titles, hints and buttons take the
// loaded language when built and at every switch, and are edited in place while language editing
// is on.
#include "drive/OtherDrive.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QPushButton;
class QTabWidget;
class QTimer;
class QWidget;
class TUiLabel;
namespace qstables { struct SlotRow; }
struct FORMTEXTS;
namespace windowtexts { struct WindowTexts; }

class TQuickSetupForm : public QDialog {
    Q_OBJECT
public:
    explicit TQuickSetupForm(QWidget* parent = nullptr);

    QTabWidget* PageControl1 = nullptr;
    QWidget* S1TabSheet = nullptr;
    QWidget* S2TabSheet = nullptr;
    QWidget* S3TabSheet = nullptr;
    QWidget* S4TabSheet = nullptr;
    QPushButton* BackStepBitBtn = nullptr;
    QPushButton* NextStepBitBtn = nullptr;
    QPushButton* OKBitBtn = nullptr;
    TUiLabel* Step1UiLabel = nullptr;
    TUiLabel* Step2UiLabel = nullptr;
    TUiLabel* Step3UiLabel = nullptr;
    TUiLabel* Step4UiLabel = nullptr;
    QLabel* S1Label1 = nullptr;
    QLabel* S1Label2 = nullptr;
    QLabel* S1Label3 = nullptr;
    QLabel* S1Label4 = nullptr;
    QLabel* S1Label5 = nullptr;
    QLabel* S1Label6 = nullptr;
    QLabel* S2Label1 = nullptr;
    QLabel* S3Label1 = nullptr;
    QLabel* S3Label2 = nullptr;
    QLabel* S3Label3 = nullptr;
    QLabel* S3Label4 = nullptr;
    TUiLabel* UiLabel9 = nullptr;
    TUiLabel* UiLabel8 = nullptr;
    QTimer* RDTimer = nullptr;
    QTimer* WRTimer = nullptr;

    QTabWidget* PageControl2 = nullptr;
    QWidget* TabSheet6 = nullptr;
    QWidget* TabSheet7 = nullptr;
    QStackedWidget* PageControl3 = nullptr;
    QWidget* OtherEngTabSheet = nullptr;
    QWidget* OtherChtTabSheet = nullptr;
    QWidget* VonlyEngTabSheet = nullptr;
    QWidget* VonlyChtTabSheet = nullptr;
    QLabel* S1para7Image = nullptr;
    QLabel* Image7 = nullptr;
    QWidget* Panel3 = nullptr;
    QLabel* Label15 = nullptr;
    QLabel* Label16 = nullptr;
    std::array<QLabel*, 7> DILabels {}; // DI0Label .. DI6Label

    // Slot controls, indexed by slot number 1..40: the caption label of every slot, the list of
    // a list slot, the edit (with its unit label) of an edit slot.
    std::array<QLabel*, 41> SlotLabels {};
    std::array<QComboBox*, 41> SlotCombos {};
    std::array<QLineEdit*, 41> SlotEdits {};
    std::array<QLabel*, 41> SlotUnits {};

    // Per-slot state, elements 1..40.
    std::array<QString, 50> SlotAddresses;
    std::array<QString, 50> ReadCommands;
    std::array<QString, 50> SlotValueTexts;
    std::array<QString, 50> WriteCommands;
    std::array<QString, 50> FileValues;
    std::array<qint32, 50> SlotValues {};
    std::array<qint32, 50> SlotHighs {};
    std::array<qint32, 50> SlotLows {};
    std::array<quint8, 50> SlotDecimals {};
    // Slots whose last read failed (shown disabled and empty, skipped by the write pass), slots
    // whose value and limits came from this drive in this run, and the slots a write refused.
    std::array<bool, 50> SlotUnread {};
    std::array<bool, 50> SlotReadFromDrive {};
    std::array<bool, 50> SlotLimitsKnown {};
    std::array<bool, 50> SlotSigned {};
    // Slots whose value was given in this run by a project file the wizard took whole, by a read
    // from the drive or by the user: the only ones OK writes and a project keeps. What the design
    // or an earlier series left in a control is no value to write.
    std::array<bool, 50> SlotFilled {};
    // The value each slot last had from this drive: what the write pass sends for a slot the user
    // cannot see, whatever a project file has put into SlotValues since.
    std::array<qint32, 50> SlotDriveValues {};
    QStringList WriteRefused;

    struct DRIVEINFO {
        QString Drive, Version, Power, RatedVoltage, RatedCurrent;
    } DriveInfo;
    // Set when a project brings DriveInfo and FileValues: until a read from the drive puts a
    // value into a slot or LoadParaFromFile puts the project into the controls, a saved project
    // keeps those rather than the controls, which hold nothing of that drive.
    bool ProjectValuesHeld = false;
    // The drive the project whose values the controls show was saved for; none once a read has
    // put the drive's own values there. OK asks before it writes another drive's values.
    std::optional<TDriveIdentity> ShownFileDrive;

    QString Step1Captions[12][8];
    QString Step2Captions[12][16];
    QString Step3Captions[12][4];
    QString OutputCaptions[12][9];
    QString InputCaptions[12][9];

    quint8 SlotIndex = 0;
    quint8 Series = 0;

    void RDTimerTimer();
    void WRTimerTimer();
    void OkBitBtnClick();
    void BackStepBitBtnClick();
    void NextStepBitBtnClick();
    void PageControl1Change();
    // Value entry: the key filter (false when the key is swallowed), the range check, and the
    // exit of an edit slot.
    bool ProcessLabeledEditKeyPress(int slot, QChar key);
    bool CheckParaValue(int slot, const QString& text);
    void LabeledEditExit(int slot);
    void ComboActivated(int slot, int index);
    // The text an edit slot shows for a fixed-point value.
    QString ValueText(int slot, qint32 value) const;
    // Rebuilds the pages for the identified series (per-series set-up).
    void Initial();
    // Puts the values of the last opened project file into the controls, whole or not at all:
    // every slot this series uses and shows must hold a value that fits it. Raises
    // std::runtime_error naming why (UTF-8) when the project has no quick-setup values, or a
    // slot is unset (-1, an empty text), not one of its choices or no value it takes; the
    // controls are then unchanged and the project's texts are let go, so that a save keeps only
    // what the wizard holds filled.
    void LoadParaFromFile();
    // Whether any slot holds a value OK would write.
    bool AnySlotToWrite() const;
    // Starts reading the wizard's values from the drive, from its first slot.
    void StartDriveRead();
    // The link has started over (Abort, the set-up command, going off line): the sequence that
    // waits on it stops for good and its wait window closes; it never resumes on a flag meant for
    // another window. A write pass cut off so names the slot in flight and every slot it had not
    // written yet.
    void LinkRestarted();
    // The window's group of the language texts, at construction once a language is loaded and at
    // every switch.
    void ApplyLanguage(const FORMTEXTS& texts);
    // The texts the window's language controls show now, for a language export.
    FORMTEXTS LanguageTexts();
    // What a project file keeps of slot k, at [k]: a list's ItemIndex as a number, an edit's
    // text as shown (decimal separator included), or, for a slot not filled, -1 and the empty
    // text; while ProjectValuesHeld, the opened project's texts as it brought them.
    std::array<QString, 41> ProjectSlotTexts() const;
    // What a project file keeps as the drive's five texts (drive, version, power, rated voltage,
    // rated current): `shown`, the main window's labels, or while ProjectValuesHeld the opened
    // project's DriveInfo, which its slot texts belong to.
    std::array<QString, 5> ProjectDriveTexts(const std::array<QString, 5>& shown) const;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    windowtexts::WindowTexts LanguageControls();
    void BuildDesign();
    // One right-button release on a title, a hint or a button edits its caption while language
    // editing is on.
    void InstallCaptionEditing();
    void FillCaptionTables();
    void ApplySlotRow(int slot, const qstables::SlotRow& row);
    void ShowSlotValue(int slot);
    void TakeReply(int slot);
    bool SlotUsed(int slot) const;
    bool SlotWritten(int slot) const;
    bool SlotShown(int slot) const;
    void SendNextRead();
    void SendNextWrite();
    void FinishRead();
    void FinishWrite();
    // The write pass's one box naming the slots not set, when there are any.
    void ReportNotSet();
    int EntryDecimals(int slot) const;
    void ShowError(int msg);
    bool InRange(int slot, qint64 value);
    // The connected drive as the main window names it.
    TDriveIdentity ConnectedDrive() const;
    bool ReadPassDone = false;
    // A link restart cut the write pass off: the slots it did not set are in WriteRefused.
    bool WriteCutOff = false;
};

extern TQuickSetupForm* QuickSetupForm;
