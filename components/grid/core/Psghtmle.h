#pragma once
// The HTML unit of the grid: texts of HTML cells worked on as texts, and the one road by which
// the grid draws and measures an HTML cell.
//
// Text services: HTMLStrip (declared in Proutil.h) gives the visible text; HiLight wraps every
// match in the visible text in a tag, UnHiLight takes such tags out again; GetControlValue and
// SetControlValue read and change the VALUE of an embedded "<CONTROL ...>" tag. None of them
// fails: a text without a match comes back unchanged.
//
// Drawing: HTMLDrawEx draws, measures or hit-tests a text of the tag language and reports sizes,
// the anchor or embedded control under a point and the focused anchor. The renderer lives in the
// html/ feature and registers itself (SetHTMLRenderer); without it the stripped text is drawn in
// the painter's font and nothing is hit. Callers rely only on THTMLDrawResult.
//
// IsWinXP: whether embedded controls may take the themed look; set from the theme binding.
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

class QWidget;
class THTMLPictureCache;
class TPictureContainer;

// What one call reports (by reference). At entry HTMLDrawEx resets every member but AnchorValue
// and HoverRect, which keep what the caller put there until a hit sets them.
struct THTMLDrawResult {
    QString AnchorValue;  // anchor value under the point, "ctrl" for an embedded control
    QString PlainText;    // the pieces of every pass in order, a "\r" for each "<BR>"
    QString FocusAnchor;  // value of the anchor numbered FocusLink
    int XSize = 0;        // widest line in pixels
    int YSize = 0;        // height of all lines, at least one "gh" line
    int AnchorCount = 0;
    int MouseLink = -1;   // number (from 1) of the anchor under the point
    QRect HoverRect;      // that anchor's part on its line, canvas coordinates
    QRect ControlRect;    // embedded control under the point; empty when none
    QString ControlID;
    QString ControlValue;
    QString ControlKind;  // upper-cased TYPE
};

// The arguments of one call, in the renderer's order (Canvas first, results in THTMLDrawResult).
// HitTestOnly runs the second pass of each line without painting; MeasureOnly runs the measuring
// pass alone. Images feeds "IDX:" pictures; PictureCache and PictureContainer (not owned, may be
// null) feed pictures by address and by name. OwnerHandle is the widget whose style draws
// embedded controls (the application's style when null).
struct THTMLDrawArgs {
    QString Text;
    QRect Rect;
    const QList<QImage>* Images = nullptr;
    int X = -1;
    int Y = -1;
    int FocusLink = -1;   // counted from 0; -1 none
    int HoverLink = -1;   // counted from 1
    int ShadowOffset = 1;
    bool HitTestOnly = false;
    bool MeasureOnly = false;
    bool Print = false;
    bool Selected = false;
    bool BlinkOn = true;
    bool HoverOnly = false;
    bool WordWrap = false;
    bool MouseDown = false;
    double ResFactor = 1.0;
    platform::TColor LinkColor = platform::clBlue;
    platform::TColor HoverColor = platform::clNone;
    platform::TColor HoverFontColor = platform::clNone;
    platform::TColor ShadowColor = platform::clGray;
    THTMLPictureCache* PictureCache = nullptr;
    TPictureContainer* PictureContainer = nullptr;
    QWidget* OwnerHandle = nullptr;
};

using THTMLRenderer = std::function<bool(QPainter* Canvas, const THTMLDrawArgs& Args, THTMLDrawResult& Result)>;

// Draws, measures or hit-tests Args.Text on Canvas (a null canvas measures in the application
// font); true when a hot spot (anchor, image inside an anchor, embedded control) lies under
// (X, Y).
bool HTMLDrawEx(QPainter* Canvas, const THTMLDrawArgs& Args, THTMLDrawResult& Result);
// Installs the renderer of the tag language; an empty function goes back to the stripped text.
void SetHTMLRenderer(THTMLRenderer Renderer);

// Whether embedded controls take the themed look (true when the theme binding is active); the
// renderer also asks IsThemeActive on each call.
extern bool IsWinXP;

// Copies the whole of Bitmap, stretched, into Rect of Canvas (as device-independent pixels, so
// that a printer canvas takes it like a screen). A null canvas or an empty bitmap draws nothing.
void PrintBitmap(QPainter* Canvas, const QRect& Rect, const QImage& Bitmap);
