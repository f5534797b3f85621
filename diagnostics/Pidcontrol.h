#pragma once
// The "PID Control" window: its design and the members that other windows use. The main window
// fills it for the drive's series and stops its reads only through its methods
// (PidcontrolShell.cpp).
#include <QDialog>
#include <QString>

class QLabel;
class QPlainTextEdit;
class QTimer;
class TGaLED;
class TProStringGrid;
class TTransparentButton;
struct FORMTEXTS;

class TPIDForm : public QDialog {
    Q_OBJECT
public:
    explicit TPIDForm(QWidget* parent = nullptr);

    TTransparentButton* RUNTransparentButton = nullptr;
    TTransparentButton* STOPTransparentButton = nullptr;
    TTransparentButton* ReadTransparentButton = nullptr;
    TTransparentButton* WriteTransparentButton = nullptr;
    TTransparentButton* ExitTransparentButton = nullptr;
    TGaLED* TroubleGaLED = nullptr;
    TGaLED* Case1GaLED = nullptr;
    TGaLED* Case2GaLED = nullptr;
    TGaLED* Case3GaLED = nullptr;
    TGaLED* Case4GaLED = nullptr;
    TGaLED* PIDGaLED = nullptr;
    TGaLED* RUNGaLED = nullptr;
    TGaLED* STOPGaLED = nullptr;
    TGaLED* JOGGaLED = nullptr;
    TGaLED* FWDGaLED = nullptr;
    TGaLED* REVGaLED = nullptr;
    QPlainTextEdit* Case1Memo = nullptr;
    QPlainTextEdit* Case2Memo = nullptr;
    QPlainTextEdit* Case3Memo = nullptr;
    QPlainTextEdit* Case4Memo = nullptr;
    TProStringGrid* ParaProStringGrid = nullptr;
    QLabel* PIDImage = nullptr;
    QTimer* RdTimer = nullptr;

    quint8 StartFlag = 0;

    // Per-series tables, indexed by the series value (PidcontrolTables.cpp): row r of the grid
    // shows entry r-1.
    static constexpr int SeriesRows = 12;
    static constexpr int TableEntries = 14;
    QString RegisterTable[SeriesRows][TableEntries];
    QString PrNoTable[SeriesRows][TableEntries];
    quint8 ParaCount[SeriesRows] {};

    // The hidden PID block diagrams, one per series that has its own.
    QLabel* PIDPictureHarrow = nullptr;
    QLabel* PIDPictureWicket = nullptr;
    QLabel* PIDPictureQuill = nullptr;
    QLabel* PIDPictureCorvel = nullptr;
    QLabel* PIDPicturePennon = nullptr;
    QLabel* PIDPictureRook = nullptr;
    QLabel* PIDPictureRooklet = nullptr;
    // The diagram of a series; a series without its own gets Quill's.
    QLabel* PIDPictureOf(int series) const;

    // What the main window asks of the window when it opens it: the grid and diagram for the
    // drive's series and its read sequence started; and its reads stopped when it closes.
    void PrepareForSeries(int series);
    void StopReads();
    // The link has started over (Abort, the set-up command, going off line): the sequence that
    // waits on it stops for good and its wait window closes; it never resumes on a flag meant for
    // another window.
    void LinkRestarted();
    // A language switch: the window's group of the language texts, the four case notes among them.
    void ApplyLanguage(const FORMTEXTS& texts);

private:
    void BuildTables();
    void BuildPictures();
};

extern TPIDForm* PIDForm;
