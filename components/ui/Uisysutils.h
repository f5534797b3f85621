#pragma once
// Shared routines of the Ui widgets: integer and rectangle helpers, colour arithmetic,
// gradients, 3D frames, shapes, text measuring and 3D or rotated text, button text and
// image/text layout, dot-matrix pictures, tiled and stretched bitmaps, colour replacement, the
// copy of a parent's picture for see-through widgets, and a small tokenizer. A "canvas" is a
// QPainter: its pen colour is the font colour and its brush the fill.
#include "platform/Colors.h"
#include "platform/Drawing.h"
#include "platform/Font.h"

#include <QImage>
#include <QString>

class QPainter;
class QWidget;

using platform::TColor;
using platform::TRect;

enum TUiShapeType { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };

// Integer and rectangle routines.
int SolveForX(int Percent, int Whole);
int SolveForY(qint64 Part, qint64 Whole); // 0 when Whole is 0
int Percent(int Part, int Whole);   // 0 when Whole is 0 (never divides by zero)
inline int MinIntVal(int A, int B) { return A < B ? A : B; }
inline int MaxIntVal(int A, int B) { return A > B ? A : B; }
inline bool InRange(int Value, int Low, int High) { return Low <= Value && Value <= High; }
void AdjustRange(int& Value, int Low, int High);
inline int WidthOf(const TRect& R) { return R.Right - R.Left; }
inline int HeightOf(const TRect& R) { return R.Bottom - R.Top; }
inline bool CompareRect(const TRect& A, const TRect& B) { return A == B; }
TRect BitmapRect(const QImage& Bitmap);
TRect GlyphRect(const QImage& Bitmap, int Index, int Count);
// The top-level window that owns the component (following its parent widgets), or none.
QWidget* GetOwnerControl(const QObject* Component);
// Splits off the first field before the separator; Text keeps the rest.
QString GetStrParam(QString& Text, const QString& Separator);

// Colour routines.
TColor Color2RGB(TColor Color);
void GetRGB(TColor Color, int& R, int& G, int& B);
TColor AdjustColor(TColor Color, int Amount);

// Gradients: style 0 top to bottom, 1 left to right (smooth); DrawGradientExt styles 1..6.
void DrawGradient(QPainter& Canvas, const TRect& R, TColor StartColor, TColor EndColor,
                  int Style, int Step);
void DrawGradientExt(QPainter& Canvas, const TRect& R, TColor StartColor, TColor EndColor,
                     int Style, int Step);
void DrawShape(QPainter& Canvas, TUiShapeType Shape, int X, int Y, int W, int H);
// Both leave R inset by Width. DrawFrame3D puts the bottom-left pixel in the bottom colour.
void DrawOutline3D(QPainter& Canvas, TRect& R, TColor TopColor, TColor BottomColor, int Width);
void DrawFrame3D(QPainter& Canvas, TRect& R, TColor TopColor, TColor BottomColor, int Width);

// Text. The painter's font is the canvas font; AngleTenths is the canvas font's escapement.
void CalcTextBounds(QPainter& Canvas, const TRect& Area, TRect& TextRect, const QString& Text);
void DrawButtonText(QPainter& Canvas, const QString& Text, const TRect& R, bool Enabled);
QSize GetTextSize(QPainter& Canvas, const QString& Text);
QSize GetTextSize(const QFont& Font, const QString& Text);
void SetCanvasTextAngle(platform::Font& Font, int Angle);
void CanvasTextOutAngle(QPainter& Canvas, int X, int Y, int Angle, const QString& Text);
void Draw3DText(QPainter& Canvas, int X, int Y, const QString& Text, TColor Color1,
                TColor Color2, int AngleTenths = 0);
void DrawShadowTextExt(QPainter& Canvas, int X, int Y, const QString& Text, TColor Color,
                       int Dx, int Dy, int AngleTenths = 0);
void DrawOutlinedText(QPainter& Canvas, int X, int Y, const QString& Text, TColor Color,
                      int Width, int AngleTenths = 0);

// Bitmaps.
void ClearBitmapCanvas(const TRect& R, QImage& Bitmap, TColor Color);
QImage CreateDitherPattern(TColor Color1, TColor Color2);
// Layout codes: 1 image left of the text, 2 right, 3 above, 4 below. Margin or Spacing -1 means
// "centre". Returns the image position; TextBounds receives the text rectangle.
QPoint CalcImageTextLayout(QPainter& Canvas, const TRect& Client, QPoint Offset,
                           const QString& Text, int Layout, int Margin, int Spacing,
                           QSize ImageSize, TRect& TextBounds);
QPoint CalcImageTextLayout(const QFont& Font, const TRect& Client, QPoint Offset,
                           const QString& Text, int Layout, int Margin, int Spacing,
                           QSize ImageSize, TRect& TextBounds);
// The width a text has in that layout beside, above or below the image, where the margin and
// the spacing keep theirs (a centred one none): what a caption must fit in.
int ImageTextRoom(const TRect& Client, int Layout, int Margin, int Spacing, QSize ImageSize);
// What lies under the control: the parent's own picture and the windowless siblings below it,
// drawn into Target (the control's size) from its top-left.
void CopyParentImage(QWidget* Control, QImage& Target);
// The letters of Text at (X, Y) take the Bitmap stretched over R; elsewhere the canvas stays.
void StretchPaintOnText(QPainter& Canvas, const TRect& R, int X, int Y, const QString& Text,
                        const QImage& Bitmap, int Angle);
void DrawRasterPattern(QPainter& Canvas, const TRect& R, TColor DotColor, TColor BackColor,
                       int Size, int Spacing);
void StretchPaintOnRasterPattern(QPainter& Canvas, const TRect& R, const QImage& Bitmap,
                                 TColor DotColor, TColor BackColor, int Size, int Spacing);
void BitmapToLCD(QImage& Destination, const QImage& Source, TColor DotColor, TColor BackColor,
                 int Size, int Spacing);
void DrawTiledBitmap(QPainter& Canvas, const TRect& R, const QImage& Bitmap);
void ChangeBitmapColor(QImage& Bitmap, TColor From, TColor To);
void DrawBitmap(QPainter& Canvas, const TRect& R, const QImage& Bitmap, const TRect& Source,
                bool Transparent, TColor TransparentColor);
// The class library's default transparent colour of a bitmap: its bottom-left pixel.
TColor BitmapTransparentColor(const QImage& Bitmap);
