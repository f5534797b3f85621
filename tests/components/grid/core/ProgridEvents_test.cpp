// Every event of the grid with its full parameter list: each is unassigned when the grid is
// built and takes a handler of exactly that list (a changed parameter order or type stops this
// file from compiling).
#include "components/grid/core/Progrid.h"

#include <QPainter>
#include <QPen>
#include <gtest/gtest.h>

// The handlers name their parameters as the events do, and use none of them.
#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace {

// Takes one grid through a long list of its event members. For each one it reads whether a handler
// is set, assigns an empty lambda with the listed parameters, reads again, and hands both results
// with the event's name to a shared check. Much of the test happens at compile time, since an
// assignment compiles only if the event can call a lambda with that list. The events are never
// fired by the test, so it says nothing about when the grid calls them. The entries do not depend
// on each other, and their order and grouping matter only to the reader.
TEST(ProgridEvents, EveryEventStartsUnassignedAndTakesItsFullParameterList)
{
    // One grid serves the whole list. This works because each event is read just before its own
    // assignment, so the handlers given to earlier events have no part in the result. The lambdas
    // stay assigned until the grid is destroyed at the end of the test; they are empty and capture
    // nothing, so it does no harm if the grid calls one.
    TProStringGrid grid;
    // The expectations sit in a lambda and not in the macro, so they exist once and not once per
    // event. GoogleTest therefore reports the same source position whichever event fails, and the
    // name in the message is the only thing that tells them apart. An event added to the list
    // needs no change here.
    const auto check = [&](bool wasSet, bool isSet, const char* name) {
        // Non-fatal on purpose of the listing: after a failure the next entries still run, so one
        // run names all events that are set too early. A handler installed by the grid's
        // constructor would arrive here as wasSet == true.
        EXPECT_FALSE(wasSet) << name << " is assigned at construction";
        // Fails if the member still reads as empty after the assignment, that is, if it did not
        // keep the handler it was given.
        EXPECT_TRUE(isSet) << name;
    };
// The macro is variadic because a parameter list contains commas: what follows the event's name is
// collected and put back between the lambda's parentheses. GRID_EVENT(OnExit, TProStringGrid*
// Sender) assigns a lambda with that one parameter to grid.OnExit and passes "OnExit" to check.
// The state must be read before the assignment, or wasSet would be true for each event. The braces
// give every use its own scope, so the name wasSet can be repeated in one function, and they let
// the entries stand without a semicolon. The macro relies on the local names grid and check.
#define GRID_EVENT(Name, ...)                                                                        \
    {                                                                                                \
        const bool wasSet = bool(grid.Name);                                                         \
        grid.Name = [](__VA_ARGS__) {};                                                              \
        check(wasSet, bool(grid.Name), #Name);                                                       \
    }

    // Cell looks and queries
    GRID_EVENT(OnGetCellColor, TProStringGrid* Sender, int ARow, int ACol, TGridDrawState AState, TGridBrush& ABrush, TGridFont& AFont)
    GRID_EVENT(OnGetCellPrintColor, TProStringGrid* Sender, int ARow, int ACol, TGridDrawState AState, TGridBrush& ABrush, TGridFont& AFont)
    GRID_EVENT(OnGetCellBorder, TProStringGrid* Sender, int ARow, int ACol, QPen& APen, TCellBorders& Borders)
    GRID_EVENT(OnGetCellPrintBorder, TProStringGrid* Sender, int ARow, int ACol, QPen& APen, TCellBorders& Borders)
    GRID_EVENT(OnGetCellBorderProp, TProStringGrid* Sender, int ARow, int ACol, QPen& LeftPen, QPen& TopPen, QPen& RightPen, QPen& BottomPen)
    GRID_EVENT(OnGetAlignment, TProStringGrid* Sender, int ARow, int ACol, TAlignment& HAlign, TVAlignment& VAlign)
    GRID_EVENT(OnGetFormat, TProStringGrid* Sender, int ACol, TSortStyle& AStyle, QString& aPrefix, QString& aSuffix)
    GRID_EVENT(OnGetFloatFormat, TProStringGrid* Sender, int ACol, int ARow, bool& IsFloat, QString& FloatFormat)
    GRID_EVENT(OnGetEditorType, TProStringGrid* Sender, int ACol, int ARow, TEditorType& AEditor)
    GRID_EVENT(OnIsFixedCell, TProStringGrid* Sender, int ARow, int ACol, bool& Value)
    GRID_EVENT(OnCanEditCell, TProStringGrid* Sender, int ARow, int ACol, bool& Value)
    GRID_EVENT(OnIsPasswordCell, TProStringGrid* Sender, int ARow, int ACol, bool& Value)
    GRID_EVENT(OnGetCheckTrue, TProStringGrid* Sender, int ACol, int ARow, QString& Value)
    GRID_EVENT(OnGetCheckFalse, TProStringGrid* Sender, int ACol, int ARow, QString& Value)
    GRID_EVENT(OnGridHint, TProStringGrid* Sender, int ARow, int ACol, QString& HintStr)
    GRID_EVENT(OnCustomCellDraw, TProStringGrid* Sender, QPainter* Canvas, int ACol, int ARow, TGridDrawState AState, QRect ARect, bool Printing)
    // Decorations, nodes and sorting
    GRID_EVENT(OnCheckBoxClick, TProStringGrid* Sender, int ACol, int ARow, bool State)
    GRID_EVENT(OnCheckBoxMouseUp, TProStringGrid* Sender, int ACol, int ARow, bool State)
    GRID_EVENT(OnRadioClick, TProStringGrid* Sender, int ACol, int ARow, int AIdx)
    GRID_EVENT(OnRadioMouseUp, TProStringGrid* Sender, int ACol, int ARow, int AIdx)
    GRID_EVENT(OnExpandNode, TProStringGrid* Sender, int ARow, int ARowReal)
    GRID_EVENT(OnContractNode, TProStringGrid* Sender, int ARow, int ARowReal)
    GRID_EVENT(OnCustomCompare, TProStringGrid* Sender, const QString& Str1, const QString& Str2, int& Res)
    GRID_EVENT(OnRawCompare, TProStringGrid* Sender, int ACol, int Row1, int Row2, int& Res)
    // Rows, cells and selection
    GRID_EVENT(OnCanAddRow, TProStringGrid* Sender, bool& CanAdd)
    GRID_EVENT(OnCanInsertRow, TProStringGrid* Sender, int ARow, bool& CanInsert)
    GRID_EVENT(OnAutoInsertRow, TProStringGrid* Sender, int ARow)
    GRID_EVENT(OnAutoDeleteRow, TProStringGrid* Sender, int ARow)
    GRID_EVENT(OnCellsChanged, TProStringGrid* Sender, const TGridRect& R)
    GRID_EVENT(OnFilterProgress, TProStringGrid* Sender, int Progress)
    GRID_EVENT(OnSelectionChanged, TProStringGrid* Sender, int ALeft, int ATop, int ARight, int ABottom)
    GRID_EVENT(OnSelectCell, TProStringGrid* Sender, int ACol, int ARow, bool& CanSelect)
    // Sizes and scrolling
    GRID_EVENT(OnResize, TProStringGrid* Sender)
    GRID_EVENT(OnEndRowSize, TProStringGrid* Sender, int ARow)
    GRID_EVENT(OnEndColumnSize, TProStringGrid* Sender, int ACol)
    GRID_EVENT(OnUpdateColumnSize, TProStringGrid* Sender, int ACol, int& AWidth)
    GRID_EVENT(OnScrollHint, TProStringGrid* Sender, int ARow, QString& HintStr)
    // Keyboard, mouse and focus
    GRID_EVENT(OnClickCell, TProStringGrid* Sender, int ARow, int ACol)
    GRID_EVENT(OnDblClickCell, TProStringGrid* Sender, int ARow, int ACol)
    GRID_EVENT(OnKeyPress, TProStringGrid* Sender, QChar& Key)
    GRID_EVENT(OnEnter, TProStringGrid* Sender)
    GRID_EVENT(OnExit, TProStringGrid* Sender)
    // Editing and validation
    GRID_EVENT(OnEditingDone, TProStringGrid* Sender)
    GRID_EVENT(OnEllipsClick, TProStringGrid* Sender, int ACol, int ARow, QString& S)
    GRID_EVENT(OnComboChange, TProStringGrid* Sender, int ACol, int ARow, int AItemIndex, const QString& ASelection)
    GRID_EVENT(OnComboObjectChange, TProStringGrid* Sender, int ACol, int ARow, int AItemIndex, void* AObject)
    GRID_EVENT(OnComboCloseUp, TProStringGrid* Sender, int ARow, int ACol)
    GRID_EVENT(OnRichEditSelectionChange, TProStringGrid* Sender)
    GRID_EVENT(OnCellValidate, TProStringGrid* Sender, int ACol, int ARow, QString& Value, bool& Valid)
    GRID_EVENT(OnCellValidateWide, TProStringGrid* Sender, int ACol, int ARow, QString& Value, bool& Valid)
    GRID_EVENT(OnRowChanging, TProStringGrid* Sender, int OldRow, int NewRow, bool& Allow)
    GRID_EVENT(OnColChanging, TProStringGrid* Sender, int OldCol, int NewCol, bool& Allow)
    GRID_EVENT(OnCellChanging, TProStringGrid* Sender, int OldRow, int OldCol, int NewRow, int NewCol, bool& Allow)
    GRID_EVENT(OnAutoAddRow, TProStringGrid* Sender, int ARow)
    GRID_EVENT(OnAutoInsertCol, TProStringGrid* Sender, int ACol)
    GRID_EVENT(OnGetEditorProp, TProStringGrid* Sender, int ACol, int ARow, TEditLink* AEditLink)
    GRID_EVENT(OnSpinClick, TProStringGrid* Sender, int ACol, int ARow, int AValue, bool UpDown)
    GRID_EVENT(OnFloatSpinClick, TProStringGrid* Sender, int ACol, int ARow, double AValue, bool UpDown)
    GRID_EVENT(OnTimeSpinClick, TProStringGrid* Sender, int ACol, int ARow, double AValue, bool UpDown)
    GRID_EVENT(OnDateSpinClick, TProStringGrid* Sender, int ACol, int ARow, double AValue, bool UpDown)
    // Clipboard
    GRID_EVENT(OnClipboardBeforePasteCell, TProStringGrid* Sender, int ACol, int ARow, QString& Value, bool& Allow)
    GRID_EVENT(OnClipboardBeforePasteWideCell, TProStringGrid* Sender, int ACol, int ARow, QString& Value, bool& Allow)
    // Drag and drop
    GRID_EVENT(OnOleDrop, TProStringGrid* Sender, int ARow, int ACol, const QString& Data, bool& Allow)
    GRID_EVENT(OnOleDropFile, TProStringGrid* Sender, int ARow, int ACol, const QString& FileName, bool& Allow)
    GRID_EVENT(OnOleDragOver, TProStringGrid* Sender, int ARow, int ACol, bool& Allow)
    GRID_EVENT(OnOleDropCol, TProStringGrid* Sender, int ARow, int ACol, int DropCol)
    GRID_EVENT(OnOleDropped, TProStringGrid* Sender, const TGridRect& ARect)
    // Printing
    GRID_EVENT(OnPrintStart, TProStringGrid* Sender, int NrOfPages, int& FromPage, int& ToPage)
    GRID_EVENT(OnPrintCancel, TProStringGrid* Sender, int PageNr, bool& Cancel)
    GRID_EVENT(OnPrintPage, TProStringGrid* Sender, QPainter* Canvas, int PageNr, int PageXSize, int PageYSize)
    GRID_EVENT(OnPrintNewPage, TProStringGrid* Sender, int ARow, bool& NewPage)
    GRID_EVENT(OnPrintPageDone, TProStringGrid* Sender, QPainter* Canvas, int LastRow, int LastRowOffset, int LastPage, int PageXSize, int PageYSize)
    GRID_EVENT(OnPrintSetColumnWidth, TProStringGrid* Sender, int ACol, int& Width)
    GRID_EVENT(OnPrintSetRowHeight, TProStringGrid* Sender, int ARow, int& Height)
    GRID_EVENT(OnFitToPage, TProStringGrid* Sender, double& ScaleFactor, bool& Allow)
    GRID_EVENT(OnCustomCellSize, TProStringGrid* Sender, QPainter* Canvas, int ACol, int ARow, QSize& ASize, bool Printing)
    // Files
    GRID_EVENT(OnFileProgress, TProStringGrid* Sender, qint16 Progress)
    // Keys
    GRID_EVENT(OnKeyDown, TProStringGrid* Sender, int& Key, platform::TShiftState Shift)
    GRID_EVENT(OnClipboardPaste, TProStringGrid* Sender, bool& Allow)
    GRID_EVENT(OnClipboardCut, TProStringGrid* Sender, bool& Allow)
    GRID_EVENT(OnClipboardCopy, TProStringGrid* Sender, bool& Allow)
    GRID_EVENT(OnCanDeleteRow, TProStringGrid* Sender, int ARow, bool& CanDelete)
    GRID_EVENT(OnButtonClick, TProStringGrid* Sender, int ACol, int ARow)
    // Mouse presses, releases and click sorting
    GRID_EVENT(OnClick, TProStringGrid* Sender)
    GRID_EVENT(OnMouseDown, TProStringGrid* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)
    GRID_EVENT(OnRightClickCell, TProStringGrid* Sender, int ARow, int ACol)
    GRID_EVENT(OnCanSort, TProStringGrid* Sender, int ACol, bool& DoSort)
    GRID_EVENT(OnClickSort, TProStringGrid* Sender, int ACol)
    GRID_EVENT(OnBeforeExpandNode, TProStringGrid* Sender, int ARow, int ARowReal, bool& Allow)
    GRID_EVENT(OnBeforeContractNode, TProStringGrid* Sender, int ARow, int ARowReal, bool& Allow)
    GRID_EVENT(OnAnchorClick, TProStringGrid* Sender, int ARow, int ACol, const QString& Anchor, bool& AutoHandle)
    GRID_EVENT(OnControlClick, TProStringGrid* Sender, int ARow, int ACol, const QString& CtrlID, const QString& CtrlType, const QString& CtrlVal)
    GRID_EVENT(OnControlEditDone, TProStringGrid* Sender, int ARow, int ACol, const QString& CtrlID, const QString& CtrlType, const QString& CtrlVal)
    GRID_EVENT(OnControlComboList, TProStringGrid* Sender, int ARow, int ACol, const QString& CtrlID, const QString& CtrlVal, QStringList& Values, bool& Edit)
    GRID_EVENT(OnSelectionResize, TProStringGrid* Sender, const TGridRect& OldSelection, const TGridRect& NewSelection)
    // Pointer moves, sizing, moving and hints
    GRID_EVENT(OnColumnSize, TProStringGrid* Sender, int ACol, bool& Allow)
    GRID_EVENT(OnRowSize, TProStringGrid* Sender, int ARow, bool& Allow)
    GRID_EVENT(OnColumnMove, TProStringGrid* Sender, int ACol, bool& Allow)
    GRID_EVENT(OnRowMove, TProStringGrid* Sender, int ARow, bool& Allow)
    GRID_EVENT(OnAnchorEnter, TProStringGrid* Sender, int ARow, int ACol, const QString& Anchor)
    GRID_EVENT(OnAnchorExit, TProStringGrid* Sender, int ARow, int ACol, const QString& Anchor)
    GRID_EVENT(OnAnchorHint, TProStringGrid* Sender, int ARow, int ACol, QString& Anchor)
    GRID_EVENT(OnOleDrag, TProStringGrid* Sender, int ARow, int ACol, QString& Data, bool& Allow)
    GRID_EVENT(OnOleDragStart, TProStringGrid* Sender, int DropCol)
    GRID_EVENT(OnOleDragStop, TProStringGrid* Sender, int OLEEffect)
#undef GRID_EVENT
}

} // namespace
