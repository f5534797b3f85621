#pragma once
// Geometry and text-token routines of the gauge library: point rotation and angles, rectangle
// routines, integer helpers. Rectangles are QRects read with the class library's edges: Right
// and Bottom are exclusive (GaRight, GaBottom), W = Right - Left, H = Bottom - Top.
// Angles are degrees clockwise from twelve o'clock unless said otherwise.
#include <QPoint>
#include <QRect>
#include <QString>

inline int GaRight(const QRect& R) { return R.left() + R.width(); }
inline int GaBottom(const QRect& R) { return R.top() + R.height(); }
inline QRect GaRect(int Left, int Top, int Right, int Bottom)
{
    return QRect(Left, Top, Right - Left, Bottom - Top);
}
inline void GaSetEdges(QRect& R, int Left, int Top, int Right, int Bottom)
{
    R = GaRect(Left, Top, Right, Bottom);
}

// Round to nearest, ties to even (the run-time library's rounding).
int GaRound(double X);

int GaCharCount(const QString& Text, QChar Ch);
// Returns the text before the first Separator and removes it and the separator from Text;
// without a separator returns all of Text and empties it.
QString GaStrToken(QString& Text, QChar Separator);

QPoint GaRotate(QPoint Point, QPoint Center, bool Clockwise, float Angle);
// Degrees clockwise from six o'clock (0 down, 90 left, 180 up, 270 right).
float GaGetAngle(QPoint Center, QPoint Point);

QPoint GaCenterPoint(const QRect& R);
int GaGetRadius(const QRect& R);
QRect GaMakeSquare(const QRect& R);
QRect GaMakeCenterSquare(const QRect& R);
bool GaInCircle(int X, int Y, const QRect& R);
bool GaInRect(int X, int Y, const QRect& R);
bool GaRectIsRect(const QRect& A, const QRect& B);
bool GaRectInRect(const QRect& A, const QRect& B);
bool GaRectIntersection(const QRect& A, const QRect& B, QRect& Out);
void GaBorder(QRect& R, int N);
void GaMultiBorder(QRect& R, int DLeft, int DTop, int DRight, int DBottom);
void GaGetMaxRect(int X, int Y, QRect& R);
inline int GaMinInt(int A, int B) { return A < B ? A : B; }
inline int GaMaxInt(int A, int B) { return A > B ? A : B; }
inline int GaMinMaxInt(int Value, int Min, int Max) { return GaMaxInt(GaMinInt(Value, Max), Min); }
