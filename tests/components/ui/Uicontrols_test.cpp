/*
 * Checks how the base controls decide when to redraw and what they draw from, then their change
 * events, shared component links and alignment. A counting subclass records each paint and the
 * state it began with, and tests compare those records before and after a call. Its bitmap is read
 * directly: pixel (0, 0) shows the background and (1, 1) the control's own drawing. Tests that
 * count paints first wait for the one that comes from showing the form.
 */
#include "components/ui/Uicontrols.h"
#include "support/EventLoop.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// A widget that counts its paints and draws a cross of its own colour.
class TCountingImage : public TUiGraphicImageControl {
public:
    using TUiGraphicImageControl::TUiGraphicImageControl;
    int Paints = 0;
    // Counts paints that begin transparent and with RefreshParentImage set, which are those that
    // take a new copy of the parent's background.
    int Captures = 0;
    // Holds the flag as it was when the latest paint began, since the flag is set again by the
    // time a test can look at it.
    bool RefreshSeen = false;

protected:
    void Paint() override
    {
        ++Paints;
        RefreshSeen = RefreshParentImage;
        if (Transparent() && RefreshParentImage)
            ++Captures;
        // The canvas is cleared before the mark is drawn, or the background would cover it. The
        // base Paint comes last, once the bitmap is complete.
        ClearBitmapCanvas();
        GetBitmapCanvas().fillRect(QRect(1, 1, 1, 1), Qt::black);
        TUiGraphicImageControl::Paint();
    }
};

// A parent that paints itself in one colour.
class TPlainParent : public QWidget {
public:
    // A plain field: changing it does not repaint the parent, and the transparency test relies on
    // that.
    QColor Colour = Qt::blue;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Colour); }
};

} // namespace

TEST(UiControls, UpdateBatchesRedrawOnce)
{
    QWidget form;
    form.resize(100, 100);
    auto* c = new TCountingImage(&form);
    c->setGeometry(0, 0, 20, 20);
    form.show();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return c->Paints > 0; }));
    const int before = c->Paints;
    c->BeginUpdate();
    c->BeginUpdate();
    c->SetColor(clRed);
    // Two BeginUpdate calls need two EndUpdate calls. This one only lowers the count from 2 to 1,
    // so nothing is painted yet.
    c->EndUpdate();
    EXPECT_EQ(c->Paints, before);
    c->EndUpdate();
    EXPECT_EQ(c->Paints, before + 1); // synchronous, once
    c->EndUpdate();                     // unmatched: stays at 0 and redraws
    EXPECT_EQ(c->UpdateCount(), 0);
    EXPECT_EQ(c->Paints, before + 2);
    EXPECT_EQ(c->BitmapImage.pixel(0, 0) & 0xFFFFFF, 0xFF0000u);
}

TEST(UiControls, LoadingSuppressesRedraws)
{
    QWidget form;
    auto* c = new TCountingImage(&form);
    c->resize(10, 10);
    form.show();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return c->Paints > 0; }));
    const int before = c->Paints;
    c->BeginLoading();
    c->SetColor(clLime);
    EXPECT_EQ(c->Paints, before);
    c->Loaded();
    c->UpdateControlCanvas();
    // The colour set while loading, the Loaded call and the explicit update add up to one paint.
    EXPECT_EQ(c->Paints, before + 1);
}

TEST(UiControls, TransparentWidgetsCaptureTheParentAndReuseItOnTheirOwnRedraws)
{
    TPlainParent parent;
    parent.resize(40, 40);
    auto* c = new TCountingImage(&parent);
    c->setGeometry(5, 5, 10, 10);
    c->SetTransparent(true);
    // Qt does not paint the parent beneath a widget that has this attribute, so a transparent
    // control must leave it off.
    EXPECT_FALSE(c->testAttribute(Qt::WA_OpaquePaintEvent));
    // No captured background yet: an own redraw stays non-opaque so the parent paints under it.
    c->UpdateControlCanvas();
    EXPECT_FALSE(c->testAttribute(Qt::WA_OpaquePaintEvent));
    parent.show();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return c->Captures > 0; }));
    EXPECT_EQ(c->BitmapImage.pixel(0, 0) & 0xFFFFFF, 0x0000FFu); // the parent's blue
    EXPECT_EQ(c->BitmapImage.pixel(1, 1) & 0xFFFFFF, 0x000000u);
    EXPECT_TRUE(c->RefreshParentImage);

    const int captures = c->Captures;
    parent.Colour = Qt::green; // not repainted: the stored background is reused
    c->UpdateControlCanvas();
    // The redraw comes from the control itself, so it reuses the stored background. Pixel (0, 0)
    // stays blue although the parent's colour is now green.
    EXPECT_EQ(c->Captures, captures);
    EXPECT_FALSE(c->RefreshSeen);
    EXPECT_EQ(c->BitmapImage.pixel(0, 0) & 0xFFFFFF, 0x0000FFu);
    EXPECT_TRUE(c->RefreshParentImage); // the next outside paint captures again
    EXPECT_FALSE(c->testAttribute(Qt::WA_OpaquePaintEvent));
}

TEST(UiControls, EventsReachTheirHandlers)
{
    QWidget form;
    auto* c = new TCountingImage(&form);
    QStringList seen;
    // The sender is the control, not the font object on which the name was changed.
    c->OnFontChanged = [&](QObject* s) { seen << "font"; EXPECT_EQ(s, c); };
    c->OnTextChanged = [&](QObject*) { seen << "text"; };
    c->Font().SetName("Arial");
    c->SetCaption("x");
    // Setting the same caption again is silent, which is why "text" appears only once in the list.
    c->SetCaption("x");
    EXPECT_EQ(seen, (QStringList{"font", "text"}));
}

TEST(UiControls, SharedComponentLinks)
{
    auto shared = std::make_unique<TUiSharedComponent>();
    TUiChangeLink a, b;
    QList<QObject*> senders;
    a.OnChange = [&](QObject* s) { senders << s; };
    b.OnChange = [&](QObject* s) { senders << s; };
    shared->InsertLink(&a);
    shared->InsertLink(&b);
    shared->NotifyClients();
    EXPECT_EQ(senders, (QList<QObject*>{shared.get(), shared.get()}));
    shared->RemoveLink(&a);
    shared->RemoveLink(&a); // harmless
    // Removing a link also clears its Sender, so the link no longer points at the component.
    EXPECT_EQ(a.Sender, nullptr);
    // Destroying the component clears the Sender of links that are still attached, so a link may
    // outlive it without a dangling pointer.
    shared.reset();
    EXPECT_EQ(b.Sender, nullptr);
    EXPECT_EQ(TUiComponent().Version, "1.3");
}

TEST(UiControls, ClientAlignmentFollowsTheParent)
{
    QWidget form;
    form.resize(120, 80);
    auto* top = new TCountingImage(&form);
    top->resize(10, 15);
    auto* client = new TCountingImage(&form);
    top->SetAlign(alTop);
    client->SetAlign(alClient);
    EXPECT_EQ(top->geometry(), QRect(0, 0, 120, 15));
    // The top control keeps its height of 15 and takes the full width; the client gets the rest,
    // 80 - 15 = 65. Both are placed before the form is ever shown.
    EXPECT_EQ(client->geometry(), QRect(0, 15, 120, 65));
    form.show();
    form.resize(200, 100);
    // The new height is 100 - 15 = 85. The wait leaves time for the resize to reach the aligned
    // controls.
    EXPECT_TRUE(testsupport::WaitUntil([&] { return client->geometry() == QRect(0, 15, 200, 85); }));
}
