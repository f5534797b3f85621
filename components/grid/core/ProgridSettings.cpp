/*
 * Carries out the repaint that settings objects ask of their grid, and copies one set of print
 * settings onto another. Changed() passes the request on to InvalidateGrid. TPrintSettings::Assign
 * works on the fields directly, so a copy runs no property setters and asks for no repaint.
 */
#include "components/grid/core/ProgridSettings.h"

#include "components/grid/core/Progrid.h"

void TGridSettings::Changed()
{
    // Settings without a grid are allowed; the request is then dropped.
    if (FGrid)
        FGrid->InvalidateGrid();
}

// The target keeps its own grid, since the base's pointer is not copied. The list is kept by hand:
// a new property is lost in copies until it gets a line here.
void TPrintSettings::Assign(const TPrintSettings& Source)
{
    FFont.Assign(Source.FFont);
    FHeaderFont.Assign(Source.FHeaderFont);
    FFooterFont.Assign(Source.FFooterFont);
    FFixedFont.Assign(Source.FFixedFont);
    FTitleLines = Source.FTitleLines;
    FPageNumSep = Source.FPageNumSep;
    FDateFormat = Source.FDateFormat;
    FPagePrefix = Source.FPagePrefix;
    FPageSuffix = Source.FPageSuffix;
    FTitleText = Source.FTitleText;
    FJobName = Source.FJobName;
    FBorders = Source.FBorders;
    FCentered = Source.FCentered;
    FUseDisplayFont = Source.FUseDisplayFont;
    FTime = Source.FTime;
    FDate = Source.FDate;
    FPageNr = Source.FPageNr;
    FTitle = Source.FTitle;
    FFitToPage = Source.FFitToPage;
    FOrientation = Source.FOrientation;
    FFooterSize = Source.FFooterSize;
    FHeaderSize = Source.FHeaderSize;
    FLeftSize = Source.FLeftSize;
    FRightSize = Source.FRightSize;
    FColumnSpacing = Source.FColumnSpacing;
    FRowSpacing = Source.FRowSpacing;
    FTitleSpacing = Source.FTitleSpacing;
    FPageNumberOffset = Source.FPageNumberOffset;
    FMaxPagesOffset = Source.FMaxPagesOffset;
    FFixedWidth = Source.FFixedWidth;
    FFixedHeight = Source.FFixedHeight;
    FBorderStyle = Source.FBorderStyle;
    FRepeatFixedRows = Source.FRepeatFixedRows;
    FRepeatFixedCols = Source.FRepeatFixedCols;
    FUseFixedHeight = Source.FUseFixedHeight;
    FUseFixedWidth = Source.FUseFixedWidth;
    FNoAutoSize = Source.FNoAutoSize;
    FNoAutoSizeRow = Source.FNoAutoSizeRow;
    FPrintGraphics = Source.FPrintGraphics;
}
