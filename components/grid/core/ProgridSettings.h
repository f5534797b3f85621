/*
 * Groups a grid's options into objects that the grid's code consults when it acts; row selection,
 * for example, reads TMouseActions to choose between the rectangle and the disjunct set.
 * TGridSettings supplies the link back to the grid and the repaint request, and the groups derive
 * from it. Plain values are declared through the GRID_PROPERTY macros, while images, fonts and
 * lists have accessors written out. TPrintSettings alone can take over the values of another
 * object, through Assign.
 */
#pragma once
// The grid's small settings objects: tree nodes, sizing while typing, mouse actions, column
// sizes, navigation, HTML export and printing. Each is owned by its grid and keeps a pointer to
// it; a setter that changes the look repaints the grid.
#include "components/grid/core/GridTypes.h"
#include "components/grid/core/ProgridProperty.h"
#include "components/grid/core/Proobj.h"
#include "platform/Font.h"

#include <QImage>
#include <QStringList>
#include <memory>

// A forward declaration is enough for the pointer kept here, and lets the grid's own header
// include this one without a cycle; code that calls into the grid belongs in the .cpp file.
class TProStringGrid;

// Base of the settings objects: the grid they belong to and its repaint.
class TGridSettings {
public:
    // Only stores the pointer and calls nothing on the grid, so a grid may create its settings
    // while it is itself still being constructed.
    explicit TGridSettings(TProStringGrid* grid) : FGrid(grid) {}
    // Virtual, so that deleting a settings object through a base pointer also destroys the derived
    // members.
    virtual ~TGridSettings() = default;
    // A copy would carry the other object's grid pointer along. Deleting it here blocks copying
    // for the derived classes too.
    TGridSettings(const TGridSettings&) = delete;
    TGridSettings& operator=(const TGridSettings&) = delete;
    // The grid comes back changeable even from const settings.
    TProStringGrid* Grid() const { return FGrid; }

protected:
    // For use by derived classes after they have stored a new value, so that the repaint sees it.
    void Changed(); // repaints the grid

private:
    // Not owned and set only by the constructor; the grid must outlive any call to Changed().
    TProStringGrid* FGrid;
};

enum TNodeType { cnFlat, cn3D, cnGlyph, cnLeaf, cnXP };

// Property lines name the type, the property and its starting value; the field behind a property
// is its name with F in front.
class TCellNode : public TGridSettings {
public:
    using TGridSettings::TGridSettings;
    GRID_PROPERTY(TColor, Color, platform::clSilver)
    GRID_PROPERTY(TColor, NodeColor, platform::clBlack)
    GRID_PROPERTY_CHANGED_IF_NEW(TNodeType, NodeType, cnXP)
    GRID_PROPERTY_CHANGED_IF_NEW(bool, ShowTree, true)
    GRID_PROPERTY_CHANGED_IF_NEW(int, NodeIndent, 12)
    GRID_PROPERTY(bool, ExpandOne, false)
    const QImage& ExpandGlyph() const { return FExpandGlyph; }
    // Stores the image without calling Changed(), so the call itself asks for no repaint. QImage
    // shares its pixels until one side writes, so the copy is cheap and later edits by the caller
    // do not show here.
    void SetExpandGlyph(const QImage& value) { FExpandGlyph = value; }
    const QImage& ContractGlyph() const { return FContractGlyph; }
    void SetContractGlyph(const QImage& value) { FContractGlyph = value; }

private:
    // Both glyphs are null images until set; a reader can tell with isNull().
    QImage FExpandGlyph;
    QImage FContractGlyph;
};

class TSizeWhileTyping : public TGridSettings {
public:
    using TGridSettings::TGridSettings;
    GRID_PROPERTY(bool, Height, false)
    GRID_PROPERTY(bool, Width, false)
};

enum TGridFixedCellEdit { fceNone, fceDblClick, fceLeftClick, fceRightClick };

// The disjunct flags choose which selection store counts: with DisjunctRowSelect on, SelectRows
// fills the row set and leaves the rectangle alone. RowSelectPersistent decides how that set is
// indexed, by real rows when on and by displayed rows when off, so a set must be read under the
// setting it was filled with.
class TMouseActions : public TGridSettings {
public:
    using TGridSettings::TGridSettings;
    GRID_PROPERTY(bool, AllColumnSize, false)
    GRID_PROPERTY(bool, AllRowSize, false)
    GRID_PROPERTY(bool, AllSelect, false)
    GRID_PROPERTY(bool, CaretPositioning, false)
    GRID_PROPERTY(bool, CheckAllCheck, false)
    GRID_PROPERTY(bool, ColSelect, false)
    GRID_PROPERTY(bool, DirectComboDrop, false)
    GRID_PROPERTY(bool, DirectDateDrop, false)
    GRID_PROPERTY(bool, DirectEdit, false)
    // At run time each of the three disjunct modes is stored without touching the others.
    GRID_PROPERTY(bool, DisjunctRowSelect, false)
    GRID_PROPERTY(bool, DisjunctColSelect, false)
    GRID_PROPERTY(bool, DisjunctCellSelect, false)
    GRID_PROPERTY(TGridFixedCellEdit, FixedRowsEdit, fceNone)
    GRID_PROPERTY(TGridFixedCellEdit, FixedColsEdit, fceNone)
    GRID_PROPERTY(bool, MoveRowOnNodeClick, false)
    GRID_PROPERTY(bool, NoAutoRangeScroll, false)
    GRID_PROPERTY(bool, NodeAllExpandContract, false)
    GRID_PROPERTY(bool, PreciseCheckBoxCheck, false)
    GRID_PROPERTY(bool, RangeSelectAndEdit, false)
    GRID_PROPERTY(bool, RowSelect, false)
    GRID_PROPERTY(bool, RowSelectPersistent, false)
    GRID_PROPERTY(bool, SizeFixedCol, false)
};

enum TColumnSizeLocation { clRegistry, clIniFile };

// Stretch is the switch TProStringGrid::StretchColumn tests before it changes a width.
// StretchColumn starts at -1, the value that method takes as the last column.
class TColumnSize : public TGridSettings {
public:
    using TGridSettings::TGridSettings;
    GRID_PROPERTY(bool, Save, false)
    GRID_PROPERTY(QString, Key, QString())
    GRID_PROPERTY(QString, Section, QString())
    GRID_PROPERTY(bool, Stretch, false)
    GRID_PROPERTY(int, StretchColumn, -1)
    GRID_PROPERTY(bool, SynchWithGrid, false)
    GRID_PROPERTY(TColumnSizeLocation, Location, clRegistry)
};

// The first enumerator of this type and of the next two is the starting value of the TNavigation
// properties that use them.
enum TAdvanceDirection { adLeftRight, adTopBottom };
enum TInsertPosition { pInsertBefore, pInsertAfter };
enum THomeEndAction { heFirstLastColumn, heFirstLastRow };

// Adds no state beyond its properties, so the inherited constructor is enough. The five listed
// first start switched on; the remaining bool options start off.
class TNavigation : public TGridSettings {
public:
    using TGridSettings::TGridSettings;
    GRID_PROPERTY(bool, AllowClipboardRowGrow, true)
    GRID_PROPERTY(bool, AllowClipboardColGrow, true)
    GRID_PROPERTY(bool, CopyHTMLTagsToClipboard, true)
    GRID_PROPERTY(bool, EditSelectAll, true)
    GRID_PROPERTY(bool, SkipFixedCells, true)
    GRID_PROPERTY(bool, AllowInsertRow, false)
    GRID_PROPERTY(bool, AllowDeleteRow, false)
    GRID_PROPERTY(bool, AlwaysEdit, false)
    GRID_PROPERTY(bool, AdvanceOnEnter, false)
    GRID_PROPERTY(bool, AdvanceInsert, false)
    GRID_PROPERTY(bool, AutoGotoWhenSorted, false)
    GRID_PROPERTY(bool, AutoGotoIncremental, false)
    GRID_PROPERTY(bool, AutoComboDropSize, false)
    GRID_PROPERTY(bool, AllowClipboardShortCuts, false)
    GRID_PROPERTY(bool, AllowSmartClipboard, false)
    GRID_PROPERTY(bool, AllowRTFClipboard, false)
    GRID_PROPERTY(bool, AllowFmtClipboard, false)
    GRID_PROPERTY(bool, AllowClipboardAlways, false)
    GRID_PROPERTY(bool, AdvanceAuto, false)
    GRID_PROPERTY(bool, CursorWalkEditor, false)
    GRID_PROPERTY(bool, MoveRowOnSort, false)
    GRID_PROPERTY(bool, ImproveMaskSel, false)
    GRID_PROPERTY(bool, KeepHorizScroll, false)
    GRID_PROPERTY(bool, LineFeedOnEnter, false)
    GRID_PROPERTY(bool, TabToNextAtEnd, false)
    GRID_PROPERTY(TAdvanceDirection, AdvanceDirection, adLeftRight)
    GRID_PROPERTY(TAdvanceDirection, TabAdvanceDirection, adLeftRight)
    GRID_PROPERTY(TInsertPosition, InsertPosition, pInsertBefore)
    GRID_PROPERTY(THomeEndAction, HomeEndKey, heFirstLastColumn)
};

class THTMLSettings : public TGridSettings {
public:
    // Written out, unlike in the sibling classes, because FColWidths is given constructor
    // arguments of its own.
    explicit THTMLSettings(TProStringGrid* grid) : TGridSettings(grid), FColWidths(0, 0) {}
    GRID_PROPERTY(bool, SaveColor, true)
    GRID_PROPERTY(bool, SaveFonts, true)
    GRID_PROPERTY(int, BorderSize, 1)
    GRID_PROPERTY(int, CellSpacing, 0)
    GRID_PROPERTY(int, CellPadding, 0)
    GRID_PROPERTY(int, Width, 100)
    GRID_PROPERTY(bool, XHTML, false)
    GRID_PROPERTY(QString, FooterFile, QString())
    GRID_PROPERTY(QString, HeaderFile, QString())
    GRID_PROPERTY(QString, TableStyle, QString())
    GRID_PROPERTY(QString, PrefixTag, QString())
    GRID_PROPERTY(QString, SuffixTag, QString())
    TIntList& ColWidths() { return FColWidths; }

private:
    // ColWidths() hands this list out by reference, so callers edit it in place and no setter or
    // Changed() call is involved.
    TIntList FColWidths;
};

// Values count up from 0, pbNoborder to pbCustom being 0 to 8; an enumerator inserted in the
// middle would renumber those after it.
enum TPrintBorders { pbNoborder, pbSingle, pbDouble, pbVertical, pbHorizontal, pbAround, pbAroundVertical,
                     pbAroundHorizontal, pbCustom };
enum TPrintPosition { ppNone, ppTopLeft, ppTopRight, ppTopCenter, ppBottomLeft, ppBottomRight, ppBottomCenter };
enum TFitToPage { fpNever, fpGrow, fpShrink, fpAlways, fpCustom };
enum TPrinterOrientation { poPortrait, poLandscape };
// The class library's pen styles by their stored ordinals (Qt::PenStyle numbers differ and have no
// inside frame, which draws as solid here).
enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };

// Owns its fonts and title lines by value, so two objects never share a font. To carry settings
// over use Assign, as the base forbids copying.
class TPrintSettings : public TGridSettings {
public:
    using TGridSettings::TGridSettings;
    // Fonts are owned; the setters copy.
    platform::Font& Font() { return FFont; }
    // Copies into the existing font object, so a reference obtained earlier from Font() stays
    // valid and sees the new values.
    void SetFont(const platform::Font& v) { FFont.Assign(v); }
    platform::Font& HeaderFont() { return FHeaderFont; }
    void SetHeaderFont(const platform::Font& v) { FHeaderFont.Assign(v); }
    platform::Font& FooterFont() { return FFooterFont; }
    void SetFooterFont(const platform::Font& v) { FFooterFont.Assign(v); }
    platform::Font& FixedFont() { return FFixedFont; }
    void SetFixedFont(const platform::Font& v) { FFixedFont.Assign(v); }
    const QStringList& TitleLines() const { return FTitleLines; }
    // Replaces the whole list; the getter is const, so single lines cannot be changed in place.
    void SetTitleLines(const QStringList& v) { FTitleLines = v; }
    // Assign reaches these values through their fields, such as FBorders for Borders, so renaming
    // a property here means changing Assign as well.
    GRID_PROPERTY(QString, PageNumSep, QStringLiteral("/"))
    GRID_PROPERTY(QString, DateFormat, QStringLiteral("dd/mm/yyyy"))
    GRID_PROPERTY(QString, PagePrefix, QString())
    GRID_PROPERTY(QString, PageSuffix, QString())
    GRID_PROPERTY(QString, TitleText, QString())
    GRID_PROPERTY(QString, JobName, QString())
    GRID_PROPERTY(TPrintBorders, Borders, pbSingle)
    GRID_PROPERTY(bool, Centered, true)
    GRID_PROPERTY(bool, UseDisplayFont, true)
    GRID_PROPERTY(TPrintPosition, Time, ppNone)
    GRID_PROPERTY(TPrintPosition, Date, ppNone)
    GRID_PROPERTY(TPrintPosition, PageNr, ppNone)
    GRID_PROPERTY(TPrintPosition, Title, ppNone)
    GRID_PROPERTY(TFitToPage, FitToPage, fpNever)
    GRID_PROPERTY(TPrinterOrientation, Orientation, poPortrait)
    GRID_PROPERTY(int, FooterSize, 0)
    GRID_PROPERTY(int, HeaderSize, 0)
    GRID_PROPERTY(int, LeftSize, 0)
    GRID_PROPERTY(int, RightSize, 0)
    GRID_PROPERTY(int, ColumnSpacing, 0)
    GRID_PROPERTY(int, RowSpacing, 0)
    GRID_PROPERTY(int, TitleSpacing, 0)
    GRID_PROPERTY(int, PageNumberOffset, 0)
    GRID_PROPERTY(int, MaxPagesOffset, 0)
    GRID_PROPERTY(int, FixedWidth, 0)
    GRID_PROPERTY(int, FixedHeight, 0)
    GRID_PROPERTY(TPenStyle, BorderStyle, psSolid)
    GRID_PROPERTY(bool, RepeatFixedRows, false)
    GRID_PROPERTY(bool, RepeatFixedCols, false)
    GRID_PROPERTY(bool, UseFixedHeight, false)
    GRID_PROPERTY(bool, UseFixedWidth, false)
    GRID_PROPERTY(bool, NoAutoSize, false)
    GRID_PROPERTY(bool, NoAutoSizeRow, false)
    GRID_PROPERTY(bool, PrintGraphics, false)

    // Copies every published property.
    void Assign(const TPrintSettings& Source);

private:
    // The font getters return references to these members, so such a reference must not outlive
    // the settings object. Changes made through it bypass the setters.
    platform::Font FFont;
    platform::Font FHeaderFont;
    platform::Font FFooterFont;
    platform::Font FFixedFont;
    // Separate from the TitleText property; neither is derived from the other, and Assign copies
    // both.
    QStringList FTitleLines;
};
