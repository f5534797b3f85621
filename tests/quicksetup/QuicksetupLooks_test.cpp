// The wizard's texts show whole on every step and for every series' tables, at the size the
// wizard opens at and at its largest on a laptop screen of 1366 x 768 (set in
// tests/CMakeLists.txt): a caption as wide as its text, a hint wrapped to its width, and every
// item of a list both as the list's shown item (and its tooltip) and in its open list.
//
// With TORQUIN_WINDOW_PICTURES naming a folder, the wizard's steps are written there as PNGs,
// each list showing its longest item and step 3's list open, so that they can be looked at.
#include "quicksetup/Quicksetup.h"
#include "support/EventLoop.h"
#include "support/ProgramWindows.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

constexpr int kSeries[] = {0, 1, 2, 3, 4, 5, 6, 8, 9};

QString PictureFolder()
{
    return qEnvironmentVariable("TORQUIN_WINDOW_PICTURES");
}

// The width a closed list gives its shown item.
int ShownItemRoom(QComboBox* list)
{
    QStyleOptionComboBox option;
    option.initFrom(list);
    option.editable = list->isEditable();
    option.currentText = list->currentText();
    return list->style()
        ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list)
        .width();
}

// A list drawn alone, as the window would draw it without focus or pointer over it.
QImage Drawn(QComboBox* list)
{
    QImage image(list->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    list->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

class QuickSetupLooks : public ::testing::Test {
protected:
    void SetUp() override { logo = testsupport::BuildWindows<QuickSetupForm>(); }
    void TearDown() override { testsupport::DestroyWindows(); }

    void SetUpSeries(int series)
    {
        MainForm->AddressInfo.DriveSeries = static_cast<quint8>(series);
        QuickSetupForm->Initial();
    }

    // The shown controls of the page on top, each checked for a cut text.
    void CheckPage(const QString& where)
    {
        TQuickSetupForm& w = *QuickSetupForm;
        for (QLabel* label : w.findChildren<QLabel*>()) {
            if (!label->isVisible() || label->text().isEmpty() || !label->pixmap().isNull())
                continue;
            SCOPED_TRACE((where + QLatin1Char(' ') + label->objectName()).toStdString());
            if (label->wordWrap())
                EXPECT_GE(label->height(), label->heightForWidth(label->width()))
                    << label->text().toStdString();
            else
                EXPECT_GE(label->contentsRect().width(),
                          label->fontMetrics().horizontalAdvance(label->text()))
                    << label->text().toStdString();
        }
        for (QComboBox* list : w.findChildren<QComboBox*>()) {
            if (!list->isVisible())
                continue;
            const int keep = list->currentIndex();
            for (int i = 0; i < list->count(); ++i) {
                SCOPED_TRACE((where + QLatin1Char(' ') + list->objectName() + QLatin1Char(' ')
                              + list->itemText(i)).toStdString());
                list->setCurrentIndex(i);
                EXPECT_EQ(list->toolTip(), list->itemText(i));
                const int room = ShownItemRoom(list) - 2;
                if (list->fontMetrics().horizontalAdvance(list->itemText(i)) <= room)
                    continue;
                // Cut: drawn as a plain list of its size and look holding the shortened text.
                QComboBox plain;
                plain.setPalette(list->palette());
                plain.setFont(list->font());
                plain.addItem(list->fontMetrics().elidedText(list->itemText(i), Qt::ElideRight, room));
                plain.resize(list->size());
                EXPECT_EQ(Drawn(list), Drawn(&plain)) << "the shown item is cut without an ellipsis";
            }
            list->setCurrentIndex(keep);
            CheckOpenList(list, where);
        }
    }

    // Every item of the open list is whole in it.
    void CheckOpenList(QComboBox* list, const QString& where)
    {
        list->showPopup();
        QAbstractItemView* view = list->view();
        EXPECT_TRUE(testsupport::WaitUntil([&] { return view->isVisible(); }));
        for (int i = 0; i < list->count(); ++i) {
            SCOPED_TRACE((where + QLatin1Char(' ') + list->objectName() + QLatin1Char(' ')
                          + list->itemText(i)).toStdString());
            EXPECT_LE(view->sizeHintForIndex(view->model()->index(i, 0)).width(),
                      view->viewport()->width()) << "the item is cut in the open list";
        }
        list->hidePopup();
    }

    void CheckEveryStep(const QString& where)
    {
        TQuickSetupForm& w = *QuickSetupForm;
        for (int page = 0; page < w.PageControl1->count(); ++page) {
            w.PageControl1->setCurrentIndex(page);
            for (int inner = 0; inner < (page == 3 ? w.PageControl2->count() : 1); ++inner) {
                if (page == 3)
                    w.PageControl2->setCurrentIndex(inner);
                testsupport::Pump(10);
                CheckPage(QStringLiteral("%1 step %2.%3").arg(where).arg(page + 1).arg(inner));
            }
        }
    }

    std::unique_ptr<TLogoForm> logo;
};

// Every caption, hint and list item of every step is whole, at the size the wizard opens at and
// at its largest on a laptop's screen: a list's shown item that its field cannot hold ends in
// "…" and is whole as the list's tooltip.
TEST_F(QuickSetupLooks, EveryTextOfEveryStepShowsWholeForEverySeries)
{
    TQuickSetupForm& w = *QuickSetupForm;
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_GE(screen.width(), 1366) << "run on a screen of 1366 x 768";
    const QSize design = w.size();
    for (int series : kSeries) {
        w.resize(design);
        SetUpSeries(series);
        w.show();
        ASSERT_TRUE(testsupport::WaitUntil([&] { return w.isVisible(); }));
        EXPECT_TRUE(screen.contains(w.frameGeometry()));
        CheckEveryStep(QStringLiteral("series %1 opened at %2").arg(series).arg(w.width()));
        w.showMaximized();
        ASSERT_TRUE(testsupport::WaitUntil([&] { return w.isMaximized(); }));
        testsupport::Pump(20);
        CheckEveryStep(QStringLiteral("series %1 largest").arg(series));
        w.hide();
        w.setWindowState(Qt::WindowNoState);
    }
}

// Step 3 of the Harrow series with its longest operation-source item shown and its list open, at
// the size the wizard opens at: written as pictures on request, for looking at.
TEST_F(QuickSetupLooks, StepThreePictures)
{
    const QString folder = PictureFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "TORQUIN_WINDOW_PICTURES names no folder";
    QDir().mkpath(folder);
    TQuickSetupForm& w = *QuickSetupForm;
    for (int series : kSeries) {
        SetUpSeries(series);
        w.show();
        ASSERT_TRUE(testsupport::WaitUntil([&] { return w.isVisible(); }));
        for (int page = 0; page < w.PageControl1->count(); ++page) {
            w.PageControl1->setCurrentIndex(page);
            for (QComboBox* list : w.findChildren<QComboBox*>()) {
                int longest = -1;
                for (int i = 0; i < list->count(); ++i)
                    if (longest < 0 || list->itemText(i).size() > list->itemText(longest).size())
                        longest = i;
                list->setCurrentIndex(longest);
            }
            testsupport::Pump(20);
            w.grab().save(QStringLiteral("%1/quicksetup-series%2-step%3.png").arg(folder).arg(series).arg(page + 1));
        }
        // Step 3's second list open over the window, as the screen shows it.
        w.PageControl1->setCurrentIndex(2);
        QComboBox* list = w.SlotCombos[23];
        list->showPopup();
        testsupport::Pump(20);
        QPixmap shot = w.screen()->grabWindow(0);
        if (shot.isNull() || shot.toImage().allGray()) {
            shot = w.grab();
            QPainter p(&shot);
            QWidget* popup = list->view()->window();
            p.drawPixmap(popup->mapToGlobal(QPoint()) - w.mapToGlobal(QPoint()), popup->grab());
        }
        shot.save(QStringLiteral("%1/quicksetup-series%2-step3-open.png").arg(folder).arg(series));
        list->hidePopup();
        w.hide();
    }
}

} // namespace
