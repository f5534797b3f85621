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
