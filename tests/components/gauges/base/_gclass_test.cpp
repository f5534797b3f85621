/*
 * Checks how the gauge base classes bundle and pass on change notices. Settings objects report
 * through OnChange, gauges answer in ParamChange or Invalidate, and BeginUpdate and EndUpdate hold
 * a gauge's notice back while their count is above zero. Small subclasses replace those two
 * methods with counters.
 */
#include "components/gauges/base/_gclass.h"

#include <gtest/gtest.h>

namespace {

// A settings object with one value and one nested object.
class TNested : public TGaPersistent {
public:
    void SetValue(int v) { SetProp(FValue, v); }
    int FValue = 0;
};

class TOuter : public TGaPersistent {
public:
    TOuter()
    {
        // Hands on the sender it receives, so a listener on the outer object sees &Nested and can
        // tell which part changed.
        Nested.OnChange = [this](QObject* sender) { ChangeObject(sender); };
    }
    void SetValue(int v) { SetProp(FValue, v); }
    TNested Nested;
    int FValue = 0;
};

class TCountingGauge : public TGaGraphicControl {
public:
    using TGaGraphicControl::TGaGraphicControl;
    void ParamChange(QObject* Sender) override { ++Calls, LastSender = Sender; }
    int Calls = 0;
    QObject* LastSender = nullptr;
};

class TCountingWindowed : public TGaCustomControl {
public:
    using TGaCustomControl::TGaCustomControl;
    void Invalidate() override { ++Repaints; }
    int Repaints = 0;
};

} // namespace

TEST(GaugeBase, BatchedChangesNotifyOnceAtTheLastEndUpdate)
{
    TCountingGauge gauge;
    TOuter settings;
    settings.OnChange = [&](QObject* s) { gauge.Change(), (void)s; };
    gauge.BeginUpdate();
    gauge.BeginUpdate();
    for (int i = 1; i <= 10; ++i)
        settings.SetValue(i);
    // Takes the count from 2 to 1, so the ten changes are still held back.
    gauge.EndUpdate();
    EXPECT_EQ(gauge.Calls, 0);
    gauge.EndUpdate();
    EXPECT_EQ(gauge.Calls, 1);
    EXPECT_EQ(gauge.LastSender, &gauge);
}

TEST(GaugeBase, UnmatchedEndUpdateStaysAtZeroAndStillNotifies)
{
    TCountingGauge gauge;
    gauge.EndUpdate();
    EXPECT_EQ(gauge.UpdateCount(), 0);
    EXPECT_EQ(gauge.Calls, 1);

    TCountingWindowed windowed;
    windowed.BeginUpdate();
    windowed.BeginUpdate();
    // The count goes 2, 1, 0 and then stays at 0. The ends that leave it at 0 repaint, the
    // unmatched one included, which makes 2.
    windowed.EndUpdate();
    EXPECT_EQ(windowed.Repaints, 0);
    windowed.EndUpdate();
    windowed.EndUpdate();
    EXPECT_EQ(windowed.UpdateCount(), 0);
    EXPECT_EQ(windowed.Repaints, 2);
}

TEST(GaugeBase, SettersNotifyOnlyRealChangesAndNestedSendersPassThrough)
{
    TOuter settings;
    QList<QObject*> senders;
    settings.OnChange = [&](QObject* s) { senders.append(s); };
    settings.SetValue(0); // already stored
    EXPECT_TRUE(senders.isEmpty());
    settings.SetValue(3);
    settings.Nested.SetValue(4);
    EXPECT_EQ(senders, (QList<QObject*>{&settings, &settings.Nested}));
    // Assign accepts only a matching kind of settings object and throws for another.
    EXPECT_THROW(settings.Assign(settings.Nested), std::invalid_argument);
}

TEST(GaugeBase, TheOwnerBecomesTheParentAtOnce)
{
    QWidget form;
    auto* gauge = new TCountingGauge(&form);
    EXPECT_EQ(gauge->parentWidget(), &form);
    TCountingGauge orphan(nullptr);
    EXPECT_EQ(orphan.parentWidget(), nullptr);
}
