#pragma once
// Support objects of the grid: the settings of sorting, control look, grouping, drag and drop,
// bands, background and the floating footer; the filter collection; the hidden-row items; the
// footer panel; the rich-text control; the edit and combo of cell controls; the change notifier.
#include "components/grid/core/CellProperties.h"
#include "components/grid/core/GridStore.h"
#include "components/grid/core/GridTypes.h"
#include "components/grid/core/ProgridSettings.h"

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QObject>
#include <QStringList>
#include <QTextEdit>
#include <QWidget>
#include <memory>
#include <stdexcept>
#include <vector>

class TProStringGrid;

// The grid's exception; also raised for a sort row outside the fixed rows.
class EProGridError : public std::runtime_error {
public:
    explicit EProGridError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

enum TSortBlankPosition { blFirst, blLast };
enum TSortDirection { sdAscending, sdDescending };

class TSortSettings : public TGridSettings {
public:
    using TGridSettings::TGridSettings;
    GRID_PROPERTY(bool, Show, false)
    GRID_PROPERTY(bool, IndexShow, false)
    GRID_PROPERTY(bool, Full, true)
    GRID_PROPERTY(bool, SingleColumn, false)
    GRID_PROPERTY(bool, IgnoreBlanks, false)
    GRID_PROPERTY(TSortBlankPosition, BlankPos, blFirst)
    GRID_PROPERTY(bool, AutoFormat, true)
    GRID_PROPERTY(TSortDirection, Direction, sdAscending)
    GRID_PROPERTY(TSortDirection, InitSortDirection, sdAscending)
    GRID_PROPERTY(bool, NormalCellsOnly, false)
    GRID_PROPERTY(bool, FixedCols, false)
    GRID_PROPERTY(int, Column, 0)
    GRID_PROPERTY(bool, AutoColumnMerge, false)
    GRID_PROPERTY(TColor, IndexColor, platform::clYellow)
    GRID_PROPERTY(bool, UndoSort, false)
    int Row() const { return FRow; }
    // Raises EProGridError when the row is not one of the grid's fixed rows.
    void SetSortRow(int Value);
    void SetRow(int Value) { SetSortRow(Value); }
    const QImage& UpGlyph() const { return FUpGlyph; }
    void SetUpGlyph(const QImage& v) { FUpGlyph = v; }
    const QImage& DownGlyph() const { return FDownGlyph; }
    void SetDownGlyph(const QImage& v) { FDownGlyph = v; }
    const QImage& IndexUpGlyph() const { return FIndexUpGlyph; }
    void SetIndexUpGlyph(const QImage& v) { FIndexUpGlyph = v; }
    const QImage& IndexDownGlyph() const { return FIndexDownGlyph; }
    void SetIndexDownGlyph(const QImage& v) { FIndexDownGlyph = v; }

private:
    int FRow = 0;
    QImage FUpGlyph, FDownGlyph, FIndexUpGlyph, FIndexDownGlyph;
};

enum TControlStyle { csClassic, csFlat, csWinXP, csBrisant, csZor, csGlyph, csTheme };

class TControlLook : public TGridSettings {
public:
    using TGridSettings::TGridSettings;
    GRID_PROPERTY_CHANGED(int, CheckSize, 15)
    GRID_PROPERTY_CHANGED(int, RadioSize, 10)
    GRID_PROPERTY_CHANGED(TControlStyle, ControlStyle, csWinXP)
    GRID_PROPERTY_CHANGED(TColor, Color, platform::clBlack)
    GRID_PROPERTY_CHANGED(bool, FlatButton, false)
    GRID_PROPERTY_CHANGED(int, ProgressMarginX, 2)
    GRID_PROPERTY_CHANGED(int, ProgressMarginY, 2)
    GRID_PROPERTY_CHANGED(bool, ProgressXP, false)
    GRID_PROPERTY_CHANGED(bool, DropDownAlwaysVisible, false)
    GRID_PROPERTY_CHANGED(QImage, CheckedGlyph, QImage())
    GRID_PROPERTY_CHANGED(QImage, UnCheckedGlyph, QImage())
    GRID_PROPERTY_CHANGED(QImage, RadioOnGlyph, QImage())
    GRID_PROPERTY_CHANGED(QImage, RadioOffGlyph, QImage())
};

class TGrouping : public TGridSettings {
public:
    using TGridSettings::TGridSettings;
    GRID_PROPERTY(TColor, HeaderColor, platform::clNone)
    GRID_PROPERTY(TColor, HeaderColorTo, platform::clNone)
    GRID_PROPERTY(TColor, HeaderTextColor, platform::clNone)
    GRID_PROPERTY(TColor, SummaryColor, platform::clNone)
    GRID_PROPERTY(TColor, SummaryColorTo, platform::clNone)
    GRID_PROPERTY(TColor, SummaryTextColor, platform::clNone)
    GRID_PROPERTY(bool, MergeHeader, false)
    GRID_PROPERTY(bool, MergeSummary, false)
    GRID_PROPERTY(bool, Summary, false)
};

class TDragDropSettings : public TGridSettings {
public:
    using TGridSettings::TGridSettings;
    GRID_PROPERTY(bool, OleAcceptText, true)
    GRID_PROPERTY(bool, OleAcceptFiles, true)
    GRID_PROPERTY(bool, OleDropSource, false)
    GRID_PROPERTY(bool, OleEntireRows, false)
    GRID_PROPERTY(bool, OleInsertRows, false)
    GRID_PROPERTY(bool, OleRemoveRows, false)
    GRID_PROPERTY(bool, OleCopyAlways, false)
    GRID_PROPERTY(bool, OleColumnDragDrop, false)
    bool OleDropRTF() const { return FOleDropRTF; }
    // Stores and tells the drag-and-drop feature whether rich text is offered and taken.
    void SetOleDropRTF(bool Value);
    bool OleDropTarget() const { return FOleDropTarget; }
    // Stores; true makes the grid's drop target and registers it for the grid's viewport (when
    // the drag-and-drop feature is linked), false revokes a registered one (ProgridDragDrop.cpp).
    void SetOleDropTarget(bool Value);
    // The registered drop target (a child of the grid), or null.
    QObject* DropTarget() const { return FDropTarget; }

private:
    bool FOleDropRTF = false;
    bool FOleDropTarget = false;
    QObject* FDropTarget = nullptr;
};

class TBands : public TGridSettings {
public:
    using TGridSettings::TGridSettings;
    bool Active() const { return FActive; }
    void SetActive(bool v) { FActive = v; Changed(); }
    bool Print() const { return FPrint; }
    void SetPrint(bool v) { FPrint = v; }
    TColor PrimaryColor() const { return FPrimaryColor; }
    void SetPrimaryColor(TColor v) { FPrimaryColor = v; ChangedWhenActive(); }
    TColor SecondaryColor() const { return FSecondaryColor; }
    void SetSecondaryColor(TColor v) { FSecondaryColor = v; ChangedWhenActive(); }
    int PrimaryLength() const { return FPrimaryLength; }
    void SetPrimaryLength(int v) { FPrimaryLength = v; FTotalLength = FPrimaryLength + FSecondaryLength; ChangedWhenActive(); }
    int SecondaryLength() const { return FSecondaryLength; }
    void SetSecondaryLength(int v) { FSecondaryLength = v; FTotalLength = FPrimaryLength + FSecondaryLength; ChangedWhenActive(); }
    int TotalLength() const { return FTotalLength; }

private:
    void ChangedWhenActive() { if (FActive) Changed(); }
    bool FActive = false;
    bool FPrint = false;
    TColor FPrimaryColor = platform::clInfoBk;
    TColor FSecondaryColor = platform::clWindow;
    int FPrimaryLength = 1;
    int FSecondaryLength = 1;
    int FTotalLength = 2;
};

enum TBackGroundDisplay { bdTile, bdFixed };
enum TBackGroundCells { bcNormal, bcFixed, bcAll };

class TBackGround : public TGridSettings {
public:
    using TGridSettings::TGridSettings;
    GRID_PROPERTY_CHANGED(int, Top, 0)
    GRID_PROPERTY_CHANGED(int, Left, 0)
    GRID_PROPERTY_CHANGED(TBackGroundDisplay, Display, bdTile)
    GRID_PROPERTY_CHANGED(TBackGroundCells, Cells, bcNormal)
    GRID_PROPERTY_CHANGED(QImage, Bitmap, QImage())
};

enum TFooterStyle { fsFixedLastRow, fsColumnPreview, fsCustomPreview };

class TFooterPanel;

class TFloatingFooter : public TGridSettings {
public:
    using TGridSettings::TGridSettings;
    bool Visible() const { return FVisible; }
    void SetVisible(bool V);
    int Height() const { return FHeight; }
    void SetHeight(int H);
    TColor Color() const { return FColor; }
    void SetColor(TColor v) { FColor = v; Invalidate(); }
    TFooterStyle FooterStyle() const { return FFooterStyle; }
    void SetFooterStyle(TFooterStyle S);
    int Column() const { return FColumn; }
    void SetColumn(int v) { FColumn = v; Invalidate(); }
    const QString& CustomTemplate() const { return FCustomTemplate; }
    void SetCustomTemplate(const QString& v) { FCustomTemplate = v; Invalidate(); }
    void Invalidate(); // repaints the footer panel
    TColumnCalcType GetColumnCalc(int ACol) const;
    void SetColumnCalc(int ACol, TColumnCalcType Calc);

private:
    bool FVisible = false;
    int FHeight = 0;
    TColor FColor = platform::clBtnFace;
    TFooterStyle FFooterStyle = fsFixedLastRow;
    int FColumn = 0;
    QString FCustomTemplate;
};

enum TFilterOperation { foNONE, foAND, foXOR, foOR };

struct TFilterData {
    quint16 Column = 0;
    QString Condition;
    bool CaseSensitive = true;
    QString Prefix;
    QString Suffix;
    TFilterOperation Operation = foNONE;
};

class TFilter {
public:
    explicit TFilter(TProStringGrid* owner) : FOwner(owner) {}
    TFilterData* Add();
    TFilterData* Insert(int Index); // adds at the end; the index is not used
    TFilterData* GetItem(int Index) const { return FItems.at(static_cast<size_t>(Index)).get(); }
    void SetItem(int Index, const TFilterData& Item) { *FItems.at(static_cast<size_t>(Index)) = Item; }
    TProStringGrid* GetOwner() const { return FOwner; }
    // The first filter of the column; one is added when the column has none.
    TFilterData* GetColFilter(int ACol);
    int Count() const { return static_cast<int>(FItems.size()); }
    void Clear() { FItems.clear(); }
    void Delete(int Index) { FItems.erase(FItems.begin() + Index); }

private:
    TProStringGrid* FOwner;
    std::vector<std::unique_ptr<TFilterData>> FItems;
};

// A hidden row kept out of the grid: its real index, its height at hiding time and its whole
// stored row (texts by real column with their property objects and decorations; null for a row
// that never held anything).
struct TGridItem {
    int Idx = 0;
    int Height = 0;
    std::unique_ptr<TGridRowData> Items;
};

// Orders the hidden-row and node lists, which are kept sorted by real index, for lower_bound.
inline bool IdxLess(const std::unique_ptr<TGridItem>& item, int idx) { return item->Idx < idx; }

// The panel at the grid's bottom edge that paints the floating footer.
class TFooterPanel : public QWidget {
public:
    explicit TFooterPanel(TProStringGrid* grid);
    TProStringGrid* Grid() const { return FGrid; }
    // The painter while the panel paints, else null.
    QPainter* Canvas() const { return FCanvas; }
    // Every "<#N>" becomes the text of cell (N, current row); a tag whose N is no number goes.
    QString HTMLColReplace(const QString& Template) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void PaintLastRow(QPainter& p);
    void PaintColPreview(QPainter& p);
    void PaintCustomPreview(QPainter& p);

private:
    int PreviewWidth() const;
    void PaintPreviewFrame(QPainter& p, int width);
    TProStringGrid* FGrid;
    QPainter* FCanvas = nullptr;
};

// Rich-text control of the grid: renders and edits rich-text cells.
class TProRichEdit : public QTextEdit {
public:
    // The rendering control measures rich text; the editing control edits a cell in place.
    TProRichEdit(TProStringGrid* grid, bool editing);
    bool Editing() const { return FEditing; }
    // The size the text last asked for (used to size rich-text cells).
    QSize RequestedSize() const { return FRequestedSize; }
    void RequestResize(const QSize& requested);
    void SelNormal();
    void SelSubscript();
    void SelSuperscript();
    bool IsSelNormal() const;
    bool IsSelSubscript() const;
    bool IsSelSuperscript() const;
    void Lock() { FLocked = true; }
    void Unlock() { FLocked = false; }
    bool Locked() const { return FLocked; }
    TProStringGrid* Grid() const { return FGrid; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void SetSelOffset(int alignment);
    TProStringGrid* FGrid;
    bool FEditing;
    bool FLocked = false;
    QSize FRequestedSize;
};

// Edit and combo for controls placed in cells: Enter ends the edit as a focus loss would.
class TControlEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

class TControlCombo : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// Hears of changed cells; descendants override CellsChanged.
class TGridChangeNotifier : public QObject {
public:
    using QObject::QObject;
    virtual void CellsChanged(const TGridRect& Rect) { Q_UNUSED(Rect); }
};
