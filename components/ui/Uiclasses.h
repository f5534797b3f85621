#pragma once
// Settings objects the Ui widgets own and publish as nested property groups (bevel, palettes,
// value range, text outline, 3D font, glyph strip, bitmap list, rectangle), plus an integer list
// and a light collection. Every setter that changes a value calls Changed(), which raises
// OnChange unless updates are suspended.
#include "platform/Colors.h"
#include "platform/Drawing.h"
#include "platform/Object.h"

#include <QIODevice>
#include <QImage>
#include <QList>
#include <QString>
#include <vector>

using platform::TColor;
using platform::TNotifyEvent;
using platform::TRect;

class QPainter;

class TUiPersistent : public QObject {
public:
    explicit TUiPersistent(QObject* Parent = nullptr) : QObject(Parent) {}

    int UpdateCount = 0;
    TNotifyEvent OnChange;

    void Changed();
    void BeginUpdate() { ++UpdateCount; }
    void EndUpdate();

protected:
    template <typename T> void SetProp(T& Field, const T& Value)
    {
        if (Field == Value)
            return;
        Field = Value;
        Changed();
    }
};

// Scoped: the grid family has its own bsNone, and windows include both.
enum class TUiBevelStyle { bsNone, bsLowered, bsRaised };
enum TUiBevelOutlineStyle { osOuter, osInner, osNone };
enum TUiFont3DStyle { f3dNone, f3dRaised, f3dSunken, f3dShadow };

#define UI_PROP(Type, Name)                                                                   \
    Type Name() const { return F##Name; }                                                      \
    void Set##Name(Type Value) { SetProp(F##Name, Value); }

class TUiBevel : public TUiPersistent {
public:
    using TUiPersistent::TUiPersistent;
    UI_PROP(int, BorderWidth)
    UI_PROP(TColor, BorderColor)
    UI_PROP(TColor, InnerShadow)
    UI_PROP(TColor, InnerHighlight)
    UI_PROP(int, InnerWidth)
    UI_PROP(TUiBevelStyle, InnerStyle)
    UI_PROP(TUiBevelOutlineStyle, InnerOutline)
    UI_PROP(int, InnerSpace)
    UI_PROP(TColor, InnerColor)
    UI_PROP(TColor, OuterShadow)
    UI_PROP(TColor, OuterHighlight)
    UI_PROP(int, OuterWidth)
    UI_PROP(TUiBevelStyle, OuterStyle)
    UI_PROP(TUiBevelOutlineStyle, OuterOutline)
    UI_PROP(int, OuterSpace)
    UI_PROP(TColor, OuterColor)
    UI_PROP(bool, Visible)

    void Assign(const TUiBevel& Source);
    // Shrinks the rectangle by everything the bevel draws (when visible).
    void GetVisibleArea(TRect& Rect) const;
    // Draws the bevel from the outside in; leaves Rect inside it.
    void Paint(QPainter& Canvas, TRect& Rect) const;

private:
    int FBorderWidth = 0;
    TColor FBorderColor = platform::clBtnFace;
    TColor FInnerShadow = platform::clBtnShadow;
    TColor FInnerHighlight = platform::clBtnHighlight;
    int FInnerWidth = 1;
    TUiBevelStyle FInnerStyle = TUiBevelStyle::bsLowered;
    TUiBevelOutlineStyle FInnerOutline = osNone;
    int FInnerSpace = 1;
    TColor FInnerColor = platform::clBtnFace;
    TColor FOuterShadow = platform::clBtnShadow;
    TColor FOuterHighlight = platform::clBtnHighlight;
    int FOuterWidth = 1;
    TUiBevelStyle FOuterStyle = TUiBevelStyle::bsRaised;
    TUiBevelOutlineStyle FOuterOutline = osOuter;
    int FOuterSpace = 0;
    TColor FOuterColor = platform::clBtnFace;
    bool FVisible = true;
};

class TUiPalette : public TUiPersistent {
public:
    using TUiPersistent::TUiPersistent;
    UI_PROP(TColor, Low)
    UI_PROP(TColor, High)
    void Assign(const TUiPalette& Source);
    TColor GetColors(int Index) const { return Index < 1 ? FLow : FHigh; }
    // Pixels of Color1 become Low and pixels of Color2 become High.
    void ToBMP(QImage& Bitmap, TColor Color1, TColor Color2) const;

private:
    TColor FLow = platform::clGreen;
    TColor FHigh = platform::clLime;
};

class TUiPaletteEx : public TUiPersistent {
public:
    using TUiPersistent::TUiPersistent;
    UI_PROP(TColor, Low1)
    UI_PROP(TColor, Low2)
    UI_PROP(TColor, High1)
    UI_PROP(TColor, High2)
    void Assign(const TUiPaletteEx& Source);

private:
    TColor FLow1 = platform::clGreen;
    TColor FLow2 = platform::clBlack;
    TColor FHigh1 = platform::clLime;
    TColor FHigh2 = platform::clBlack;
};

class TUiMinMax : public TUiPersistent {
public:
    using TUiPersistent::TUiPersistent;
    int MinValue() const { return FMinValue; }
    int MaxValue() const { return FMaxValue; }
    int Position() const { return FPosition; }
    void SetMinValue(int Value); // only below MaxValue; pulls Position up
    void SetMaxValue(int Value); // only above MinValue; pulls Position down
    void SetPosition(int Value); // clamped to the range
    void Assign(const TUiMinMax& Source);

private:
    int FMinValue = 0;
    int FMaxValue = 100;
    int FPosition = 0;
};

class TUiTextOutline : public TUiPersistent {
public:
    using TUiPersistent::TUiPersistent;
    UI_PROP(TColor, Color)
    UI_PROP(bool, Visible)
    UI_PROP(int, Width)
    void Assign(const TUiTextOutline& Source);

private:
    TColor FColor = platform::clNavy;
    bool FVisible = true;
    int FWidth = 1;
};

class TUiFont3D : public TUiPersistent {
public:
    using TUiPersistent::TUiPersistent;
    UI_PROP(TUiFont3DStyle, Style)
    UI_PROP(TColor, HighlightColor)
    UI_PROP(TColor, ShadowColor)
    UI_PROP(int, HighlightDepth)
    UI_PROP(int, ShadowDepth)
    void Assign(const TUiFont3D& Source);
    // The text in layers (shadow/highlight offsets), the last in the painter's pen colour.
    void Paint(QPainter& Canvas, const TRect& Rect, const QString& Text, quint32 Flags) const;

private:
    TUiFont3DStyle FStyle = f3dNone;
    TColor FHighlightColor = platform::clBtnHighlight;
    TColor FShadowColor = platform::clBtnShadow;
    int FHighlightDepth = 1;
    int FShadowDepth = 1;
};

class TUiGlyphs : public TUiPersistent {
public:
    using TUiPersistent::TUiPersistent;
    const QImage& Bitmap() const { return FBitmap; }
    void SetBitmap(const QImage& Value); // copies and always notifies
    quint8 NumGlyphs() const { return FNumGlyphs; }
    void SetNumGlyphs(quint8 Value) { SetProp(FNumGlyphs, Value); }
    void Assign(const TUiGlyphs& Source);

private:
    QImage FBitmap;
    quint8 FNumGlyphs = 2;
};

// A list of owned bitmaps, saved as signature 62 54 35 00, a 32-bit count and BMP file images.
class TUiBitmaps : public TUiPersistent {
public:
    using TUiPersistent::TUiPersistent;
    ~TUiBitmaps() override;

    int Add(const QImage& Bitmap);
    void Insert(int Index, const QImage& Bitmap);
    void Delete(int Index);
    void Exchange(int I, int J);
    void Move(int From, int To);
    int IndexOf(const QImage& Bitmap) const;
    int GetCount() const { return int(FItems.size()); }
    const QImage& GetBitmap(int Index) const { return FItems.at(Index); }
    void SetBitmap(int Index, const QImage& Bitmap);
    void Clear();

    void SaveToStream(QIODevice& Stream) const;
    // Raises std::runtime_error "Invalid file format" on a wrong signature or a broken list;
    // nothing is added unless the whole list reads.
    void LoadFromStream(QIODevice& Stream);
    void LoadFromFile(const QString& Name);
    bool SaveToFile(const QString& Name, QString* Error = nullptr) const;

private:
    QList<QImage> FItems;
};

class TUiRect : public TUiPersistent {
public:
    using TUiPersistent::TUiPersistent;
    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    void SetLeft(int Value) { SetBounds(Value, FTop, FWidth, FHeight); }
    void SetTop(int Value) { SetBounds(FLeft, Value, FWidth, FHeight); }
    void SetWidth(int Value) { SetBounds(FLeft, FTop, Value, FHeight); }
    void SetHeight(int Value) { SetBounds(FLeft, FTop, FWidth, Value); }
    TRect GetBoundsRect() const { return {FLeft, FTop, FLeft + FWidth, FTop + FHeight}; }
    void SetBoundsRect(const TRect& R) { SetBounds(R.Left, R.Top, R.Width(), R.Height()); }
    void Assign(const TUiRect& Source);

private:
    int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
};

#undef UI_PROP

// A growable list of 32-bit integers; errors raise std::out_of_range with the list's messages.
class TUiIntList {
public:
    int Add(qint32 Value);
    void Delete(int Index);
    void SetCapacity(int NewCapacity);
    void SetCount(int NewCount);
    qint32 GetItem(int Index) const { return FItems[size_t(Index)]; }
    int GetCount() const { return FCount; }
    int Capacity() const { return FCapacity; }
    void Clear();

private:
    std::vector<qint32> FItems;
    int FCount = 0;
    int FCapacity = 0;
};

class TUiCollection;

class TUiCollectionItem {
public:
    explicit TUiCollectionItem(TUiCollection* Collection);
    virtual ~TUiCollectionItem();
    TUiCollection* Collection() const { return FCollection; }
    void SetCollection(TUiCollection* Value);
    int ID = 0;

protected:
    void Changed(bool AllItems);

private:
    TUiCollection* FCollection = nullptr;
};

class TUiCollection {
public:
    TUiCollection() = default;
    TUiCollection(const TUiCollection&) = delete;
    TUiCollection& operator=(const TUiCollection&) = delete;
    virtual ~TUiCollection();

    int UpdateCount = 0;
    void BeginUpdate() { ++UpdateCount; }
    void EndUpdate();
    void Changed();
    void Clear();
    int GetCount() const { return int(FItems.size()); }
    TUiCollectionItem* GetItem(int Index) const { return FItems.at(Index); }
    virtual void Update(TUiCollectionItem*) {}

private:
    friend class TUiCollectionItem;
    QList<TUiCollectionItem*> FItems;
};
