// The advanced tool on a screen whose free area is narrower than its design (800 x 600): every
// list keeps at least the width its items' first characters and the "…" need, every button its
// caption, on every page; what does not fit scrolls. With TORQUIN_WINDOW_PICTURES naming a
// folder, each page is written there as a PNG.
#include "support/EventLoop.h"
#include "support/ProgramWindows.h"

#include "advanced/Advance.h"
#include "platform/DialogService.h"

#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// A list's text need: each item's first five characters and the "…", in its style.
int ListNeed(const QComboBox* list)
{
    const QFontMetrics metrics = list->fontMetrics();
    int text = 0;
    for (int i = 0; i < list->count(); ++i) {
        const QString item = list->itemText(i);
        text = std::max(text, metrics.horizontalAdvance(item.size() > 5 ? item.left(5) + QChar(0x2026) : item));
    }
    QStyleOptionComboBox option;
    option.initFrom(list);
    return list->style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(text, metrics.height()), list).width();
}

// A button's text need: its caption within the style's margins and frame.
int ButtonNeed(const QPushButton* button)
{
    const QStyle* style = button->style();
    return button->fontMetrics().horizontalAdvance(button->text())
         + style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button)
         + 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
}

TEST(AdvanceLayout, EveryListAndButtonKeepsItsTextOnANarrowScreen)
{
    platform::ScriptedDialogs dialogs;
    auto logo = testsupport::BuildWindows<AdvanceForm>();
    TAdvanceForm* f = AdvanceForm;
    f->show();
    ASSERT_TRUE(testsupport::WaitUntil([f] { return f->isVisible(); }));
    const QString pictures = qEnvironmentVariable("TORQUIN_WINDOW_PICTURES");
    for (int outer = 0; outer < f->PageControl1->count(); ++outer) {
        f->PageControl1->setCurrentIndex(outer);
        for (int inner = 0; inner < f->PageControl2->count(); ++inner) {
            f->PageControl2->setCurrentIndex(inner);
            testsupport::Pump(30);
            SCOPED_TRACE(QStringLiteral("page %1.%2").arg(outer).arg(inner).toStdString());
            for (const QComboBox* list : f->findChildren<QComboBox*>())
                if (list->isVisible() && list->count() > 0)
                    EXPECT_GE(list->width(), ListNeed(list)) << list->objectName().toStdString();
            for (const QPushButton* button : f->findChildren<QPushButton*>())
                if (button->isVisible() && !button->text().isEmpty())
                    EXPECT_GE(button->width(), ButtonNeed(button)) << button->objectName().toStdString();
            if (!pictures.isEmpty())
                f->grab().save(QDir(pictures).filePath(QStringLiteral("AdvanceForm-%1-%2.png").arg(outer).arg(inner)));
        }
    }
    testsupport::DestroyWindows();
}

} // namespace
