#pragma once
// The decoration a cell can carry besides its text (check box, radio group, node, picture,
// progress bar, comment, button ...), kept in the cell's property object, which owns it.
//
// Ownership: an object handed to an "Add" operation stays the caller's (CellCreated false); an
// object made by a "Create" operation belongs to the decoration and goes with it. The multi-image
// list of ctImages always belongs to the decoration.
#include "components/grid/core/GridTypes.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <memory>

class TIntList;
class TFilePicture;

enum TCellType : int {
    ctBitmap, ctIcon, ctNone, ctImageList, ctCheckBox, ctDataCheckBox, ctRotated, ctDataImage, ctNode,
    ctRadio, ctEmpty, ctImages, ctPicture, ctFilePicture, ctValue, ctProgress, ctComment, ctButton,
    ctBitButton, ctVirtCheckBox, ctProgressPie, ctSummary
};
enum TCellHAlign : int { haLeft, haRight, haCenter, haBeforeText, haAfterText, haFull };
enum TCellVAlign : int { vaTop, vaBottom, vaCenter, vaUnderText, vaAboveText, vaFull };
enum TStretchMode : int { noStretch, Stretch, StretchWithAspectRatio, Shrink, ShrinkWithAspectRatio };

class TCellGraphic {
public:
    TCellGraphic();
    ~TCellGraphic();
    TCellGraphic(const TCellGraphic&) = delete;
    TCellGraphic& operator=(const TCellGraphic&) = delete;

    // Copies every field; objects are shared as pointers (the copy owns none of them).
    void Assign(const TCellGraphic& Source);

    // The graphic object by kind (the pointer fields of the decoration).
    QImage* Bitmap() const { return FImage; }          // ctBitmap, ctPicture, ctBitButton glyph
    QImage* Icon() const { return FIcon; }             // ctIcon
    QStringList* RadioStrings() const { return FStrings; }
    TIntList* Images() const { return FInts.get(); }   // ctImages
    TFilePicture* FilePicture() const { return FFilePicture; }
    // Progress colours share the object slots, as they do in the decoration record.
    TColor Color() const { return FColor; }
    TColor FontColor() const { return FFontColor; }

    // Store a caller's object (not owned) or take ownership of a created one.
    void SetImage(QImage* Image) { FImage = Image; }
    QImage* CreateImage();
    void SetIcon(QImage* Icon) { FIcon = Icon; }
    QImage* CreateIcon();
    void SetStrings(QStringList* Strings) { FStrings = Strings; }
    QStringList* CreateStrings();
    void SetFilePicture(TFilePicture* Picture) { FFilePicture = Picture; }
    TFilePicture* CreateFilePicture();
    void SetInts(std::unique_ptr<TIntList> Ints);
    void SetColors(TColor Color, TColor FontColor) { FColor = Color; FFontColor = FontColor; }

    // The drawn size of a picture in a cell of the given size (stretch mode in CellAngle,
    // padding in CellIndex).
    QSize GetPictureSize(int CellWidth, int CellHeight) const;

    TCellType CellType = ctNone;
    TCellVAlign CellVAlign = vaTop;
    TCellHAlign CellHAlign = haLeft;
    int CellIndex = 0;
    bool CellTransparent = false;
    bool CellCreated = false;
    bool CellBoolean = false;
    int CellAngle = 0;
    double CellValue = 0;
    quint16 CellErrFrom = 0;
    quint16 CellErrLen = 0;
    QString CellText;

private:
    QImage* FImage = nullptr;
    QImage* FIcon = nullptr;
    QStringList* FStrings = nullptr;
    TFilePicture* FFilePicture = nullptr;
    TColor FColor = platform::clNone;
    TColor FFontColor = platform::clNone;
    // What the decoration owns (made by a Create operation).
    std::unique_ptr<QImage> FOwnedImage;
    std::unique_ptr<QImage> FOwnedIcon;
    std::unique_ptr<QStringList> FOwnedStrings;
    std::unique_ptr<TFilePicture> FOwnedFilePicture;
    std::unique_ptr<TIntList> FInts;
};
