#pragma once
// Temporary: the pieces of the gauge base the trend needs until the shared base lands.
#include "platform/Colors.h"
#include "platform/DateTime.h"
#include "platform/NumberFormat.h"
#include <QDateTime>
#include <QObject>
#include <QWidget>
#include <cmath>
#include <functional>

using TNotifyEvent = std::function<void(QObject* Sender)>;
using platform::TColor;
using platform::TDateTime;
using platform::Round;
using platform::Now;
using platform::ToQColor;
using platform::FormatFloat;
using platform::FormatDateTime;
using platform::DateToStr;
using platform::TimeToStr;
using platform::clBlack;
using platform::clMaroon;
using platform::clLime;
using platform::clYellow;
using platform::clRed;
using platform::clFuchsia;
using platform::clAqua;
using platform::clBtnFace;
using platform::clBtnShadow;
using platform::clBtnHighlight;

class TGaPersistent : public QObject {
public:
    explicit TGaPersistent(QObject* parent = nullptr) : QObject(parent) {}
    TNotifyEvent OnChange;
    virtual void Change() { if (OnChange) OnChange(this); }
    virtual void ChangeObject(QObject* Sender) { if (OnChange) OnChange(Sender); }
};

class TGaGraphicControl : public QWidget {
public:
    explicit TGaGraphicControl(QWidget* AOwner = nullptr) : QWidget(AOwner) {}
    void BeginUpdate() { ++UpdateCount; }
    void EndUpdate() { if (--UpdateCount <= 0) { UpdateCount = 0; Change(); } }
    virtual void Change() { if (UpdateCount == 0) ParamChange(this); }
    virtual void ParamChange(QObject*) {}
    int UpdateCount = 0;
};

inline double GaRoundLogValue(double v, int& e) { if (v <= 0) v = 1.0; e = int(platform::Round(std::log10(v))); return std::pow(10.0, e); }

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRect>

using TMouseEvent = std::function<void(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(QObject* Sender, Qt::KeyboardModifiers Shift, int X, int Y)>;

enum TPenMode { pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot,
                pmMergeNotPen, pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor };


inline QString GaRangeStr(double A, double B, int Steps, const QString& Format)
{
    QString s;
    const float inc = float((B - A) / Steps);
    for (int i = 0; i <= Steps; ++i)
        s += FormatFloat(Format, A + (Steps - i) * double(inc)) + ";";
    return s;
}


enum TBevelStyle { bsLowered, bsRaised };
enum TBevelLine { blNone, blOuter, blInner, blBoth };

class TGaSBevel : public TGaPersistent {
public:
    TBevelStyle Style = bsRaised;
    int Spacing = 5;
    TBevelLine BevelLine = blNone;
    int Width = 2;
    TColor Color = clBtnFace;
    int TotalWidth() const { return Spacing + Width + (BevelLine == blBoth ? 2 : BevelLine == blNone ? 0 : 1); }
    void PaintFilledBevel(QPainter& p, QRect& r)
    {
        p.fillRect(r, ToQColor(Color));
        r.adjust(TotalWidth(), TotalWidth(), -TotalWidth(), -TotalWidth());
    }
};
