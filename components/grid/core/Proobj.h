#pragma once
// Small classes the grid builds on: a list of integers that reports its changes, the list of sort
// columns with their directions, the list of controls placed in cells, a picture referred to by
// file name, the arrow window shown while rows and columns are dragged, and the popup button.
#include "components/grid/core/GridTypes.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

class QPainter;

class TIntList {
public:
    using TIntListChangeEvent = std::function<void(TIntList* Sender, int ACol, int ARow)>;

    TIntList(int ACol, int ARow) : FCol(ACol), FRow(ARow) {}

    int Count() const { return static_cast<int>(FItems.size()); }
    int Add(int Value);
    void Delete(int Index);
    void Insert(int Index, int Value); // does not notify
    void Clear() { FItems.clear(); }
    int GetInteger(int Index) const { return FItems.at(static_cast<size_t>(Index)); }
    void SetInteger(int Index, int Value);
    int IndexOf(int Value) const;
    void Move(int FromIndex, int ToIndex);
    QString GetStrValue() const;
    // Comma text; a part that is not a whole number raises platform::EConvertError (the parts
    // before it stay added).
    void SetStrValue(const QString& Text);
    int Col() const { return FCol; }
    int Row() const { return FRow; }

    TIntListChangeEvent OnChange;

protected:
    void Changed();
    std::vector<int> FItems;

private:
    int FCol;
    int FRow;
};

// Column numbers in the low 31 bits; the top bit set means descending.
class TSortIndexList : public TIntList {
public:
    TSortIndexList() : TIntList(0, 0) {}
    void AddIndex(int ACol, bool Ascending);
    int FindIndex(int ACol) const;
    int GetSortColumns(int Index) const;
    void SetSortColumns(int Index, int ACol);
    bool GetSortDirections(int Index) const;
    void SetSortDirections(int Index, bool Ascending);
    void ToggleIndex(int ACol);
};

struct TControlItem {
    int Col = 0;
    int Row = 0;
    QWidget* Control = nullptr; // not owned
};

class TControlList {
public:
    void AddControl(int ACol, int ARow, QWidget* Control);
    int ControlIndex(int ACol, int ARow) const;
    TControlItem* GetControl(int Index) const { return FItems.at(static_cast<size_t>(Index)).get(); }
    void RemoveControl(int Index);
    int Count() const { return static_cast<int>(FItems.size()); }

private:
    std::vector<std::unique_ptr<TControlItem>> FItems;
};

// A picture file that cannot be read.
class EInvalidGraphic : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TFilePicture {
public:
    const QString& Filename() const { return FFilename; }
    // Reads the file once for its size; raises EInvalidGraphic when it cannot be read.
    void SetFileName(const QString& Name);
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    // Reads the file again at every draw, stretched into the rectangle; nothing without a name.
    void DrawPicture(QPainter* Canvas, const QRect& Rect) const;
    void Assign(const TFilePicture& Source);

private:
    QString FFilename;
    int FWidth = 0;
    int FHeight = 0;
};

enum TArrowDirection { arrUp, arrDown, arrLeft, arrRight };

// A small lime arrow-shaped window shown beside the drop place while rows or columns are moved.
class TArrowWindow : public QWidget {
public:
    TArrowWindow(QWidget* Owner, TArrowDirection Direction);
    TArrowDirection Direction() const { return FDirection; }
    // The arrow's fill (the grid's ArrowColor).
    TColor Color = platform::clLime;
    // The seven points of the arrow outline for a direction.
    static std::vector<QPoint> ArrowShape(TArrowDirection Direction);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TArrowDirection FDirection;
};

// A borderless topmost button-like window with an optional vertical gradient and a caption.
class TPopupButton : public QWidget {
public:
    explicit TPopupButton(QWidget* Owner);
    QString Caption;
    bool NoFrame = false;
    TColor ColorStart = platform::clNone;
    TColor ColorEnd = platform::clNone;

protected:
    void paintEvent(QPaintEvent* event) override;
};
