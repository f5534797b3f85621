#pragma once
// Temporary: the pieces of the gauge base the trend needs until the shared base lands.
#include <QDateTime>
#include <QObject>
#include <QWidget>
#include <cmath>
#include <functional>

using TNotifyEvent = std::function<void(QObject* Sender)>;
using TDateTime = double;
using TColor = quint32;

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

inline int Round(double v) { return int(std::nearbyint(v)); }
inline double GaRoundLogValue(double v, int& e) { if (v <= 0) v = 1.0; e = Round(std::log10(v)); return std::pow(10.0, e); }
inline TDateTime Now()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime base(QDate(1899, 12, 30), QTime(0, 0));
    return double(base.daysTo(now)) + now.time().msecsSinceStartOfDay() / 86400000.0;
}

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRect>

using TMouseEvent = std::function<void(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(QObject* Sender, Qt::KeyboardModifiers Shift, int X, int Y)>;

enum TPenMode { pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot,
                pmMergeNotPen, pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor };

constexpr TColor clBlack = 0x000000, clMaroon = 0x000080, clLime = 0x00FF00, clYellow = 0x00FFFF,
                 clRed = 0x0000FF, clFuchsia = 0xFF00FF, clAqua = 0xFFFF00,
                 clBtnFace = 0x8000000F, clBtnShadow = 0x80000010, clBtnHighlight = 0x80000014;

inline QColor ToQColor(TColor c)
{
    if (c & 0x80000000u) {
        switch (c & 0xFF) {
        case 0x0F: return QColor(0xF0, 0xF0, 0xF0);
        case 0x10: return QColor(0xA0, 0xA0, 0xA0);
        case 0x14: return QColor(0xFF, 0xFF, 0xFF);
        default: return QColor(0, 0, 0);
        }
    }
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

inline QString FormatFloat(const QString& format, double v)
{
    const qsizetype dot = format.indexOf('.');
    const int decimals = dot < 0 ? 0 : int(format.size() - dot - 1);
    return QString::number(v, 'f', decimals);
}

inline QString GaRangeStr(double A, double B, int Steps, const QString& Format)
{
    QString s;
    const float inc = float((B - A) / Steps);
    for (int i = 0; i <= Steps; ++i)
        s += FormatFloat(Format, A + (Steps - i) * double(inc)) + ";";
    return s;
}

inline QDateTime DateTimeOf(TDateTime t)
{
    const QDateTime base(QDate(1899, 12, 30), QTime(0, 0));
    return base.addMSecs(qint64(std::llround(t * 86400000.0)));
}
inline QString FormatDateTime(const QString& format, TDateTime t) { return DateTimeOf(t).toString(format); }
inline QString TimeToStr(TDateTime t) { return DateTimeOf(t).toString("hh:mm:ss"); }
inline QString DateToStr(TDateTime t) { return DateTimeOf(t).toString("dd.MM.yyyy"); }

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
