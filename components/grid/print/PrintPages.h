#pragma once
// The print engine of the grid: BuildPages lays a grid's print range (PrintGridRect) out on
// pages of a print canvas, in column strips and pages of rows, and, for the drawing methods,
// draws the pages of PrintPageFrom..PrintPageTo with header, footer, cells and outlines.
//
// One TPrintJob is one BuildPages call: it holds the working values the pagination, the header
// and footer painter (PrintHeaderFooter.cpp) and the cell measure and row painter
// (PrintCells.cpp) share. Callers rely on:
// - a counting method (prCalcPrint, prCalcPreview) and the drawing method after it with the same
//   settings on the same canvas resolution break pages at the same rows;
// - the counting methods draw nothing and raise only OnFitToPage, OnPrintSetColumnWidth,
//   OnPrintSetRowHeight, OnPrintNewPage and OnCustomCellSize;
// - every call ends: each row is placed before the fit test, so a page holds at least one row
//   whatever the margins, fonts or page size; a break asked for after the last row starts no
//   page; OnPrintCancel ends both loops after the current page;
// - PrintScale is 1.0 and the canvas's font and pen are as before on every way out.
#include "components/grid/core/Progrid.h"
#include "components/grid/print/PrintCanvas.h"

#include <QSize>
#include <functional>

enum TPrintMethod : quint8 { prPreview = 0, prPrint = 1, prCalcPrint = 2, prCalcPreview = 3 };

class TPrintJob {
public:
    TPrintJob(TProStringGrid& Grid, TPrintCanvas& Canvas, TPrintMethod Method, int MaxPages, bool SelectedOnly);
    // Lays out (and for the drawing methods draws) the pages; returns their number.
    int Run();
    // Called to start a new printer page between two drawn pages (the printer entry sets it).
    std::function<void()> NewPrinterPage;

    // --- shared with the header and footer painter and the cell painter ---
    TProStringGrid& G;
    TPrintCanvas& C;
    TPrintSettings& PS_;
    const TPrintMethod Method;
    const int MaxPages;
    const bool SelectedOnly;

    int W = 0, H = 0;          // page width; y of the page bottom (negative)
    double R = 1.0;            // canvas to screen resolution ratio
    double K = 1.0;            // 0.1 mm per screen pixel
    int Hh = 0, Fh = 0, Tb = 0;
    int Gap = 0;               // one eighth of the print font's text height (G)
    static constexpr int I = 4;
    int S = 0;                 // column spacing
    double Scale = 1.0;
    int TR = 0, BR = 0;
    int Y = 0;
    int P = 0;                 // pages finished
    int CS = 0;                // column strip, from 1
    int PS = 0;                // pages finished in this strip
    int N = 0;                 // rows placed on this page
    bool MultiStrip = false;
    bool Cancel = false;
    int StripFirst = 0, StripLast = 0;
    bool RepeatCols = false;
    int FixedCols = 0;

    bool Draws() const { return Method == prPreview || Method == prPrint; }
    bool PageDrawn(int Page) const;
    bool PrintRowTest(int ARow);
    bool PrintColTest(int ACol);
    int ColWidth(int ACol) const;
    TPrintFont MappedFont(const platform::Font& Font) const;
    TPrintFont MappedFont(const TGridFont& Font) const;

    // PrintHeaderFooter.cpp
    void HeaderFooter();
    QString PageNumberText() const;

    // PrintCells.cpp
    // The size a cell's content needs (real column); HeightOnly may skip measuring the width.
    QSize MeasureCell(int ACol, int ARow, bool HeightOnly = false);
    int RowHeight(int ARow);
    int RowStep(int Height) const { return Height + (Height >> 3) + 2 * Gap + PS_.RowSpacing(); }
    // Draws the row's part for display columns First..Last with its top at Y; returns the step.
    int PaintRow(int AY, int First, int Last, int ARow);

private:
    void SetUp();
    void ColumnWidths();
    void FitToPage();
    void FillStrip(int c0);
    void Reserves();
    void StripRows();
    void Outline();
    void NextPage();
    void PaintCell(int AY, int ACol, int ARow, int Step);
    void PrintGraphic(TCellGraphic& Graphic, int ACol, int ARow, const TLogRect& R, platform::TColor Back);
    void CellLines(int AY, int ACol, int ARow, int Step, int Left, int Right, int Bottom);

    int FCachedRow = -1;
    int FCachedHeight = 0;
    int FLastMeasured = 0;
};

// BuildPages as the grid's documentation names it.
int BuildPages(TProStringGrid& Grid, TPrintCanvas& Canvas, TPrintMethod Method, int MaxPages, bool SelectedOnly);
