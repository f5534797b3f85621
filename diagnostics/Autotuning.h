#pragma once
// The "AutoTuning" window: its design and the members that other windows use. The main window
// fills it for the drive's series and stops its reads only through its methods
// (AutotuningShell.cpp).
#include <QDialog>
#include <QString>

class QComboBox;
class QPixmap;
struct FORMTEXTS;
class QLabel;
class QTimer;
class TGaLED;
class TProStringGrid;
class TTransparentButton;

class TAutoTuningForm : public QDialog {
    Q_OBJECT
public:
    explicit TAutoTuningForm(QWidget* parent = nullptr);

    TTransparentButton* TuneTransparentButton = nullptr;
    TTransparentButton* MotorSelTransparentButton = nullptr;
    TTransparentButton* ReadTransparentButton = nullptr;
    TTransparentButton* WriteTransparentButton = nullptr;
    TTransparentButton* ExitTransparentButton = nullptr;
    TGaLED* GaLED1 = nullptr;
    TGaLED* GaLED2 = nullptr;
    TGaLED* GaLED3 = nullptr;
    QLabel* Label4 = nullptr;
    TGaLED* GaLED5 = nullptr;
    TProStringGrid* ParaProStringGrid = nullptr;
    QComboBox* TuneParaComboBox = nullptr;
    QLabel* Image1 = nullptr;
    QTimer* RdTimer = nullptr;

    QString TuneDescTexts[4][5];

    // Per-series tables, indexed by the series value (AutotuningTables.cpp). Row r of the grid
    // shows entry r-1; entry [ParaCount] is the tuning-method register, and for the Corvel series
    // entry 12 is the motor-select register.
    static constexpr int SeriesRows = 12;
    static constexpr int TableEntries = 25;
    QString RegisterTable[SeriesRows][TableEntries];
    QString PrNoTable[SeriesRows][TableEntries];
    QString MotorRegisterTable[2][TableEntries]; // Corvel: motor 1, motor 2
    QString MotorPrNoTable[2][TableEntries];
    qint8 ParaCount[SeriesRows] {};
    // Tuning methods: descriptions and list items, general and for the Corvel series. They come
    // only from a language file; without one they stay empty.
    QString MethodDescTexts[5];
    QString MethodItemTexts[5];
    QString MotorMethodDescTexts[5];
    QString MotorMethodItemTexts[5];
    // Row the read or write sequence is at; -1 (255 as a byte) makes the read start with the
    // Corvel series' motor-select register.
    qint8 ReadRow = 0;

    // What the main window asks of the window when it opens it: the grid and method list for
    // the drive's series, the drive's picture, and its read sequence started; and its reads
    // stopped when it closes.
    void PrepareForSeries(int series, const QPixmap& drivePicture);
    void StopReads();
    // The link has started over (Abort, the set-up command, going off line): the sequence that
    // waits on it stops for good and its wait window closes; it never resumes on a flag meant for
    // another window.
    void LinkRestarted();
    // A language switch: the window's group of the language texts, step descriptions included.
    void ApplyLanguage(const FORMTEXTS& texts);

private:
    void BuildTables();
    void ApplyMethodTexts();
};

extern TAutoTuningForm* AutoTuningForm;
