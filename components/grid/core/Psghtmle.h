#pragma once
// The HTML unit of the grid: texts of HTML cells worked on as texts, and the one road by which
// the grid draws and measures an HTML cell.
//
// Text services: HTMLStrip (declared in Proutil.h) gives the visible text; HiLight wraps every
// match in the visible text in a tag, UnHiLight takes such tags out again; GetControlValue and
// SetControlValue read and change the VALUE of an embedded "<CONTROL ...>" tag. None of them
// fails: a text without a match comes back unchanged.
//
// Drawing: HTMLDrawEx draws or measures a cell's HTML text and reports the anchor under a point.
// Until a renderer of the tag language is registered (SetHTMLRenderer), it draws and measures
// the stripped text in the painter's font and finds no anchor; callers rely only on the results
// listed in THTMLDrawResult.
#include "platform/Colors.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

#include <functional>

class QPainter;

// Visible-character mapping shared by the highlight routines: the 0-based index in Text at which
// VisiblePos (1-based) visible characters lie before it; a position just after a tag maps to the
// tag's "<"; Text.size() when it is reached only at the end. A "<" with no ">" after it starts
// no tag, so the mapping counts exactly the characters HTMLTagFree keeps.
int HTMLVisibleIndex(const QString& Text, int VisiblePos);
// Text with every complete tag removed (no line-break conversion).
QString HTMLTagFree(const QString& Text);

// Every occurrence of H in the visible text of S, wrapped in "<Tag>" and "</Tag>"; matches do
// not overlap and the search goes on right after a match. Case is compared only with DoCase.
QString HiLight(const QString& S, const QString& H, const QString& Tag, bool DoCase);
// S without any "<Tag>" or "</Tag>" (tag name compared without case).
QString UnHiLight(const QString& S, const QString& Tag);
// The VALUE of the first control whose ID equals ID (case-sensitive), "&lt;"/"&gt;" turned back.
bool GetControlValue(const QString& S, const QString& ID, QString& Value);
// Rewrites the first control whose ID equals ID as <CONTROL ID VALUE WIDTH TYPE> with the new
// value escaped; false (S unchanged) when there is none.
bool SetControlValue(QString& S, const QString& ID, const QString& Value);

// What a draw or measure reports.
struct THTMLDrawResult {
    QString Anchor;     // the anchor under the point (hit testing); empty when none
    QString Stripped;   // the visible text
    int XSize = 0;      // size of the laid-out text in pixels
    int YSize = 0;
    int HyperLinks = 0;
    int MouseLink = -1;
    QRect HoverRect;
};

// One call of the renderer. CheckHotSpot asks for the anchor at (X, Y) without drawing;
// CheckHeight measures without drawing. Images is the grid's image list (may be null).
struct THTMLDrawArgs {
    QString Text;
    QRect Rect;
    const QList<QImage>* Images = nullptr;
    int X = -1;
    int Y = -1;
    bool CheckHotSpot = false;
    bool CheckHeight = false;
    bool Ellipsis = true;
    platform::TColor ShadowColor = platform::clGray;
    platform::TColor URLColor = platform::clBlue;
};

using THTMLRenderer = std::function<bool(QPainter* Canvas, const THTMLDrawArgs& Args, THTMLDrawResult& Result)>;

// Draws (or measures, or hit-tests) Args.Text; false when the text could not be laid out.
bool HTMLDrawEx(QPainter* Canvas, const THTMLDrawArgs& Args, THTMLDrawResult& Result);
// Installs the renderer of the tag language; an empty function goes back to the stripped text.
void SetHTMLRenderer(THTMLRenderer Renderer);

// Copies the whole of Bitmap, stretched, into Rect of Canvas (as device-independent pixels, so
// that a printer canvas takes it like a screen). A null canvas or an empty bitmap draws nothing.
void PrintBitmap(QPainter* Canvas, const QRect& Rect, const QImage& Bitmap);
