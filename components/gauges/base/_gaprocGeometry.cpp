/*
 * Rotates points, measures angles, reshapes and compares rectangles, and cuts tokens off a
 * separated list. The functions share no state: results come back by value or through a reference
 * argument that is overwritten. Edges are read through GaRight and GaBottom and new rectangles
 * built with GaRect, because QRect's own right() is one less than left plus width.
 */
#include "components/gauges/base/_gaprocGeometry.h"

#include <cmath>

int GaRound(double X)
{
    return int(std::nearbyint(X));
}

int GaCharCount(const QString& Text, QChar Ch)
{
    return int(Text.count(Ch));
}

// A loop can call this until Text is empty; "a;b" gives "a", then "b". A trailing separator yields
// no last empty token, since "b;" also leaves Text empty.
QString GaStrToken(QString& Text, QChar Separator)
{
    const qsizetype at = Text.indexOf(Separator);
    QString token;
    if (at < 0) {
        token = Text;
        Text.clear();
    } else {
        token = Text.left(at);
        Text.remove(0, at + 1);
    }
    return token;
}

QPoint GaRotate(QPoint Point, QPoint Center, bool Clockwise, float Angle)
{
    const float alpha = float(Angle * 0.017453292519943295);
    const double c = std::cos(alpha), s = std::sin(alpha);
    const double dx = Point.x() - Center.x(), dy = Point.y() - Center.y();
    int x, y;
    // Screen y grows downward, so this sign pattern turns clockwise: (0, -10) about (0, 0) by 90
    // degrees gives (10, 0), from twelve to three o'clock.
    if (Clockwise) {
        x = GaRound(c * dx - s * dy);
        y = GaRound(c * dy + s * dx);
    } else {
        x = GaRound(c * dx + s * dy);
        y = GaRound(c * dy - s * dx);
    }
    return Center + QPoint(x, y);
}

float GaGetAngle(QPoint Center, QPoint Point)
{
    const double dy = Point.y() - Center.y();
    double a;
    // Level points skip the division: right gives 270, left gives 90, and a point equal to Center
    // also gives 90.
    if (dy == 0) {
        a = Point.x() > Center.x() ? M_PI / 2 : -M_PI / 2;
    } else if (dy < 0) {
        a = std::atan((Center.x() - Point.x()) / (dy + 0.0001));
    } else {
        // Below the centre the side picks the half turn: offset (-10, 10) gives about 45, (10, 10)
        // about 315.
        const double q = (Point.x() - Center.x()) / (dy + 0.0001);
        a = Point.x() <= Center.x() ? -std::atan(q) - M_PI : M_PI - std::atan(q);
    }
    return float(a * 57.29577951308232 + 180);
}

QPoint GaCenterPoint(const QRect& R)
{
    return QPoint(R.left() + R.width() / 2, R.top() + R.height() / 2);
}

int GaGetRadius(const QRect& R)
{
    return GaMinInt(R.width(), R.height()) / 2;
}

QRect GaMakeSquare(const QRect& R)
{
    const int w = R.width(), h = R.height();
    return w <= h ? GaRect(R.left(), R.top(), GaRight(R), R.top() + w)
                  : GaRect(R.left(), R.top(), R.left() + h, GaBottom(R));
}

QRect GaMakeCenterSquare(const QRect& R)
{
    const int w = R.width(), h = R.height();
    if (w <= h) {
        const int top = R.top() + h / 2 - w / 2;
        return GaRect(R.left(), top, GaRight(R), top + w);
    }
    // Each half is cut to a whole number separately: width 11 and height 4 start the square at
    // left + 3.
    const int left = R.left() + w / 2 - h / 2;
    return GaRect(left, R.top(), left + h, GaBottom(R));
}

bool GaInCircle(int X, int Y, const QRect& R)
{
    // The width alone is the diameter; the height only places the centre. Points exactly on the
    // circle count as inside.
    const double cx = R.left() + R.width() / 2.0, cy = R.top() + R.height() / 2.0;
    return R.width() >= 2 * std::hypot(X - cx, Y - cy);
}

bool GaInRect(int X, int Y, const QRect& R)
{
    return R.left() <= X && X < GaRight(R) && R.top() <= Y && Y <= GaBottom(R);
}

bool GaRectIsRect(const QRect& A, const QRect& B)
{
    return A.left() == B.left() && A.top() == B.top() && GaRight(A) == GaRight(B)
        && GaBottom(A) == GaBottom(B);
}

bool GaRectInRect(const QRect& A, const QRect& B)
{
    return A.left() >= B.left() && A.top() >= B.top() && GaRight(A) <= GaRight(B)
        && GaBottom(A) <= GaBottom(B);
}

bool GaRectIntersection(const QRect& A, const QRect& B, QRect& Out)
{
    const int l = GaMaxInt(A.left(), B.left()), t = GaMaxInt(A.top(), B.top());
    const int r = GaMinInt(GaRight(A), GaRight(B)), b = GaMinInt(GaBottom(A), GaBottom(B));
    // Out is written even when the result is false, and then has a negative width or height.
    // Rectangles that merely touch return true with an empty Out.
    Out = GaRect(l, t, r, b);
    return l <= r && t <= b;
}

void GaBorder(QRect& R, int N)
{
    GaMultiBorder(R, N, N, N, N);
}

void GaMultiBorder(QRect& R, int DLeft, int DTop, int DRight, int DBottom)
{
    R = GaRect(R.left() + DLeft, R.top() + DTop, GaRight(R) - DRight, GaBottom(R) - DBottom);
}

void GaGetMaxRect(int X, int Y, QRect& R)
{
    // The point becomes an edge, so a new X of 15 sets Right to 15 and column 15 itself stays
    // outside.
    R = GaRect(GaMinInt(R.left(), X), GaMinInt(R.top(), Y), GaMaxInt(GaRight(R), X),
               GaMaxInt(GaBottom(R), Y));
}
