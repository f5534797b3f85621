#pragma once
// Drawing routines of the gauge library: anchored, multi-line, embossed and rotated text;
// colour mixing; the fourteen-style gradient fill; LED shapes; 3D ellipses, bevels, thumbs;
// sectors; the horizontal scale and pointer; arrow drawing; background copies.
//
// The canvas is a QPainter. As on the class library's canvas, the routines leave pen, brush
// and font changed. Text is drawn in the pen's colour (the canvas's font colour), and when the
// brush is solid the text box is filled with it first, as an opaque text out does.
// Shapes follow the class library's edges: a rectangle (L, T, R, B) covers columns L..R-1 and
// rows T..B-1; a line leaves out its end point.
#include "components/gauges/base/_gaprocGeometry.h"
#include "platform/Colors.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

class QPainter;

using platform::TColor;

enum toPos : quint8 {
    toTopLeft, toTopCenter, toTopRight, toMidLeft, toMidCenter, toMidRight, toBotLeft, toBotCenter, toBotRight
};

enum TGradientStyle : quint8 {
    gsHorizontal1, gsHorizontal2, gsHorizontal3, gsVertical1, gsVertical2, gsVertical3, gsElliptic1,
    gsElliptic2, gsElliptic3, gsRectangle, gsDiamond1, gsDiamond2, gsTopLeft, gsTopRight
};

enum TLEDShape : quint8 { sRound, sArrowLeft, sArrowRight, sArrowUp, sArrowDown, sRectangle };

// ---- text ----
void GaGetTextSize(QPainter& Canvas, int& Width, int& Height, QPoint& Half, const QString& Text);
void GaGetMaxTokenSize(QPainter& Canvas, int& MaxWidth, int& Height, const QString& List);
void GaGetMaxTokenSize2(QPainter& Canvas, int& MaxWidth, int& Height, const QString& List, QChar Separator);
// Top-left corner of a text box of size (w, h) anchored at (X, Y).
QPoint GaAnchorBox(int X, int Y, int w, int h, toPos Pos);
void GaTextOut(QPainter& Canvas, int X, int Y, const QString& Text, toPos Pos);
void GaTextOutMultiLine(QPainter& Canvas, int X, int Y, int LineSpacing, const QString& Text, toPos Pos);
void GaTextOut3D(QPainter& Canvas, int X, int Y, TColor Color, TColor ColorHighlight, TColor ColorShadow,
                 const QString& Text, toPos Pos, bool Effect3D);
void GaTextOutMultiLine3D(QPainter& Canvas, int X, int Y, int LineSpacing, TColor Color, TColor ColorHighlight,
                          TColor ColorShadow, const QString& Text, toPos Pos, bool Effect3D);
void GaRotTextOut(QPainter& Canvas, QPoint Point, float Angle, const QString& Text, toPos Pos);

// ---- colour and fills ----
TColor GaCalcColor(TColor ColorFrom, TColor ColorTo, int Steps, int Step);
// The gradient picture of GaGradFill, W x H (empty for an empty size).
QImage GaGradImage(int W, int H, TColor ColorFrom, TColor ColorTo, TGradientStyle Style);
void GaGradFill(QPainter& Canvas, const QRect& Rect, TColor ColorFrom, TColor ColorTo, TGradientStyle Style);
void GaCircleGradFill(QPainter& Canvas, const QRect& Rect, TColor ColorFrom, TColor ColorTo);

// ---- shapes ----
void GaDrawLED(QPainter& Canvas, const QRect& Rect, TLEDShape Shape, TColor PenColor, TColor Color);
void GaEllipse3D(QPainter& Canvas, QRect& Rect, TColor Color, bool Raised);
void Ga3DEllipse(QPainter& Canvas, QPoint Origin, QPoint Center, int RadiusX, int RadiusY, const QImage& Bitmap,
                 TColor BorderColor, bool Stretch, bool Border);
void GaCircleAtPoint(QPainter& Canvas, QPoint Center, int Radius, TColor PenColor, TColor Color);
void GaThumb(QPainter& Canvas, QPoint Center, int Size, int Reserved, bool Horizontal, TColor Color);
void GaBtnBevel(QPainter& Canvas, QRect& Rect, bool Raised, bool Fill, TColor Color);
void GaRoundSector(QPainter& Canvas, const QRect& Rect, float StartAngle, float SweepAngle);
void GaHorizScala(QPainter& Canvas, const QString& Labels, QRect& Rect, int Steps, int SubSteps, bool LabelsOnTop);
void GaDrawHPointer(QPainter& Canvas, const QRect& Rect, int Position, int HalfWidth, int Height, int Reserved);
void GaArrowDraw(QPainter& Canvas, float Angle, const QPoint* Source, int SourceHigh, QPoint* Target, int TargetHigh,
                 bool Clockwise);
// The class library's Frame3D: Width one-pixel frames, top-left in TopColor, bottom-right in
// BottomColor; Rect shrinks by Width.
void GaFrame3D(QPainter& Canvas, QRect& Rect, TColor TopColor, TColor BottomColor, int Width);
// Copies what the canvas's device holds under Rect (clipped) into Bitmap, sized to Rect.
void GetBkUpImage(QPainter& Canvas, QImage& Bitmap, const QRect& Rect);

// ---- canvas helpers shared by the gauge controls ----
void GaSetPen(QPainter& Canvas, TColor Color, int Width = 1);
void GaSetBrush(QPainter& Canvas, TColor Color);
void GaClearBrush(QPainter& Canvas);
void GaRectangle(QPainter& Canvas, int Left, int Top, int Right, int Bottom);
void GaEllipse(QPainter& Canvas, int Left, int Top, int Right, int Bottom);
void GaLine(QPainter& Canvas, int X1, int Y1, int X2, int Y2);
