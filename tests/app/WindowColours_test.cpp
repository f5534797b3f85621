// Every window on a dark desktop: a desktop theme hands every Qt program its palette (a dark one
// here, with the per-class and tool-tip palettes a theme may add) before the program starts; the
// program's start-up palette then has to win, so that no caption, line or note of the program's
// own fixed colours meets a colour of the desktop's. Every text shown in every window must read
// against what is behind it (a contrast of at least 3:1).
//
// Captions and edit texts are measured on the rendered window: the window is rendered with the
// text and again with the text removed (the control's size held), and the pixels that differ are
// the text's. Lines of item views and text documents are measured by the colours they are drawn
// in. The advanced tool's log is measured with lines of every colour the link writes in it.
//
// With TORQUIN_WINDOW_PICTURES naming a folder, each window is written there as a PNG as it
// looks on the dark desktop.
#include "advanced/Advance.h"
#include "advanced/HistoryLog.h"
#include "app/Forms.h"
#include "app/MainForm.h"
#include "app/design/ControlCaption.h"
#include "app/texts/Logo.h"
#include "platform/Colors.h"
#include "platform/SystemPalette.h"
#include "support/EventLoop.h"
#include "support/ProgramWindows.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolTip>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr double kLeastContrast = 3.0;

// A dark desktop theme's palette, as such themes give it.
QPalette DarkDesktopPalette()
{
    QPalette dark;
    const QColor window(0x35, 0x35, 0x35), text(0xE0, 0xE0, 0xE0), base(0x2A, 0x2A, 0x2A);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        dark.setColor(group, QPalette::Window, window);
        dark.setColor(group, QPalette::WindowText, text);
        dark.setColor(group, QPalette::Base, base);
        dark.setColor(group, QPalette::AlternateBase, window);
        dark.setColor(group, QPalette::Text, text);
        dark.setColor(group, QPalette::Button, window);
        dark.setColor(group, QPalette::ButtonText, text);
        dark.setColor(group, QPalette::BrightText, Qt::red);
        dark.setColor(group, QPalette::Light, QColor(0x50, 0x50, 0x50));
        dark.setColor(group, QPalette::Midlight, QColor(0x45, 0x45, 0x45));
        dark.setColor(group, QPalette::Mid, QColor(0x25, 0x25, 0x25));
        dark.setColor(group, QPalette::Dark, QColor(0x20, 0x20, 0x20));
        dark.setColor(group, QPalette::Shadow, Qt::black);
        dark.setColor(group, QPalette::Highlight, QColor(0x2A, 0x82, 0xDA));
        dark.setColor(group, QPalette::HighlightedText, Qt::black);
        dark.setColor(group, QPalette::ToolTipBase, QColor(0x20, 0x20, 0x20));
        dark.setColor(group, QPalette::ToolTipText, text);
        dark.setColor(group, QPalette::PlaceholderText, QColor(0x90, 0x90, 0x90));
        dark.setColor(group, QPalette::Link, QColor(0x2A, 0x82, 0xDA));
    }
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(QPalette::Disabled, role, QColor(0x7F, 0x7F, 0x7F));
    return dark;
}

// What the desktop gives the program before its start-up runs.
void WearDarkDesktop()
{
    const QPalette dark = DarkDesktopPalette();
    QApplication::setPalette(dark);
    for (const char* themed : {"QAbstractButton", "QLabel", "QLineEdit", "QAbstractItemView",
                               "QComboBox", "QHeaderView", "QTabBar", "QMenu", "QTextEdit"})
        QApplication::setPalette(dark, themed);
    QToolTip::setPalette(dark);
}

QImage Render(QWidget* window)
{
    return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The best contrast between a pixel with the text and the same pixel without it: the text's
// fully covered pixels against its background. 0 where nothing of the text shows.
double TextContrast(const QImage& with, const QImage& without, const QRect& area)
{
    double best = 0;
    const QRect r = area & with.rect() & without.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb a = with.pixel(x, y), b = without.pixel(x, y);
            if (a != b)
                best = std::max(best, platform::ContrastRatio(QColor(a), QColor(b)));
        }
    return best;
}

// Takes a control's shown text away, and gives a way to put it back; none for a control that
// shows no text of its own.
std::function<void()> RemoveText(QWidget* control)
{
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        const QString text = edit->text();
        if (text.isEmpty() || edit->echoMode() != QLineEdit::Normal)
            return {};
        edit->setText(QString());
        return [edit, text] { edit->setText(text); };
    }
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        const int current = combo->currentIndex();
        if (combo->isEditable() || current < 0 || combo->currentText().isEmpty())
            return {};
        const QString text = combo->itemText(current);
        combo->setItemText(current, QString());
        return [combo, current, text] { combo->setItemText(current, text); };
    }
    // A page's caption is its tab's text: measured on the tab bar.
    if (qobject_cast<QStackedWidget*>(control->parentWidget())
        && qobject_cast<QTabWidget*>(control->parentWidget()->parentWidget()))
        return {};
    const QString caption = controltext::Caption(control);
    if (caption.trimmed().isEmpty())
        return {};
    controltext::SetCaption(control, QString());
    return [control, caption] { controltext::SetCaption(control, caption); };
}

struct Unreadable {
    QString Where;
    double Contrast;
};

// Every shown control's text, measured on the rendered window.
void MeasureTexts(QWidget* window, std::vector<Unreadable>& found)
{
    // See-through controls keep a picture of what is behind them from their first paint.
    Render(window);
    for (QWidget* control : window->findChildren<QWidget*>()) {
        // A greyed control is out of use: its text is not there to be read (and keeps the
        // look of the original platform's disabled texts).
        if (!control->isVisible() || !control->isEnabled() || control->window() != window)
            continue;
        const QSize least = control->minimumSize(), most = control->maximumSize();
        control->setFixedSize(control->size());
        const QImage with = Render(window);
        const QSignalBlocker quiet(control);
        const std::function<void()> restore = RemoveText(control);
        if (restore) {
            // Controls that redraw in batches redraw once their posted events are handled.
            QCoreApplication::sendPostedEvents();
            const QImage without = Render(window);
            // Only what the control's parents do not clip away is seen.
            double contrast = 0;
            const QPoint origin = control->mapTo(window, QPoint(0, 0));
            for (const QRect& seen : control->visibleRegion())
                contrast = std::max(contrast,
                                    TextContrast(with, without, seen.translated(origin)));
            if (contrast > 0 && contrast < kLeastContrast)
                found.push_back({control->objectName() + QLatin1Char(' ')
                                     + QString::fromLatin1(control->metaObject()->className()),
                                 contrast});
            restore();
        }
        control->setMinimumSize(least);
        control->setMaximumSize(most);
    }
    // Each tab's text on its own.
    for (QTabBar* tabs : window->findChildren<QTabBar*>()) {
        if (!tabs->isVisible() || !tabs->isEnabled())
            continue;
        const QSize least = tabs->minimumSize(), most = tabs->maximumSize();
        tabs->setFixedSize(tabs->size());
        const QSignalBlocker quiet(tabs);
        for (int i = 0; i < tabs->count(); ++i) {
            const QString text = tabs->tabText(i);
            if (text.trimmed().isEmpty() || !tabs->isTabVisible(i))
                continue;
            const QImage with = Render(window);
            tabs->setTabText(i, QString());
            QCoreApplication::sendPostedEvents();
            const QImage without = Render(window);
            const double contrast = TextContrast(
                with, without, tabs->tabRect(i).translated(tabs->mapTo(window, QPoint(0, 0))));
            if (contrast > 0 && contrast < kLeastContrast)
                found.push_back({tabs->objectName() + QStringLiteral(" tab ") + text, contrast});
            tabs->setTabText(i, text);
        }
        tabs->setMinimumSize(least);
        tabs->setMaximumSize(most);
    }
    QCoreApplication::sendPostedEvents();
}

QColor Colour(const QVariant& brush, const QColor& otherwise)
{
    if (!brush.isValid())
        return otherwise;
    const QBrush b = brush.value<QBrush>();
    return b.style() == Qt::NoBrush ? otherwise : b.color();
}

// Lines of item views and text documents, by the colours they are drawn in.
void MeasureLines(QWidget* window, std::vector<Unreadable>& found)
{
    for (QAbstractItemView* view : window->findChildren<QAbstractItemView*>()) {
        if (!view->isVisible() || !view->model())
            continue;
        const QAbstractItemModel& model = *view->model();
        const QPalette& palette = view->viewport()->palette();
        for (int row = 0; row < std::min(model.rowCount(view->rootIndex()), 200); ++row)
            for (int column = 0; column < model.columnCount(view->rootIndex()); ++column) {
                const QModelIndex index = model.index(row, column, view->rootIndex());
                if (model.data(index, Qt::DisplayRole).toString().trimmed().isEmpty())
                    continue;
                const QColor text = Colour(model.data(index, Qt::ForegroundRole),
                                           palette.color(QPalette::Text));
                const QColor back = Colour(model.data(index, Qt::BackgroundRole),
                                           palette.color(QPalette::Base));
                const double contrast = platform::ContrastRatio(text, back);
                if (contrast < kLeastContrast)
                    found.push_back({view->objectName() + QStringLiteral(" row %1").arg(row),
                                     contrast});
            }
    }
    const auto measureDocument = [&](QWidget* edit, const QTextDocument* document) {
        const QPalette& palette = edit->palette();
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat format = it.fragment().charFormat();
                if (it.fragment().text().trimmed().isEmpty())
                    continue;
                const QColor text = format.foreground().style() == Qt::NoBrush
                                        ? palette.color(QPalette::Text)
                                        : format.foreground().color();
                const QColor back = format.background().style() == Qt::NoBrush
                                        ? palette.color(QPalette::Base)
                                        : format.background().color();
                const double contrast = platform::ContrastRatio(text, back);
                if (contrast < kLeastContrast)
                    found.push_back({edit->objectName(), contrast});
            }
    };
    for (QTextEdit* edit : window->findChildren<QTextEdit*>())
        if (edit->isVisible())
            measureDocument(edit, edit->document());
    for (QPlainTextEdit* edit : window->findChildren<QPlainTextEdit*>())
        if (edit->isVisible())
            measureDocument(edit, edit->document());
}

// The log's lines in every colour the link writes them in, measured on the rendered window
// against the log emptied.
void MeasureHistoryLog(QWidget* window, THistoryLog* log, std::vector<Unreadable>& found)
{
    const struct {
        const char* Text;
        platform::TColor Colour;
    } lines[] = {{"Receive > No response", platform::clRed},
                 {"Receive > 01 03 02 00 00", platform::clPurple},
                 {"Receive > 01 06 20 00 00 01", platform::clBlack}};
    for (const auto& line : lines) {
        log->InsertFirstLine(QStringLiteral("Send > 01 03 21 00 00 01"));
        log->AppendToFirstLine(QStringLiteral("  ") + QString::fromLatin1(line.Text),
                               platform::ToQColor(line.Colour), true);
        log->InsertFirstLine(QStringLiteral("Send > 01 06 20 00 00 01"));
    }
    const QImage with = Render(window);
    log->clear();
    const QImage without = Render(window);
    const QRect area(log->viewport()->mapTo(window, QPoint(0, 0)), log->viewport()->size());
    // Each line on its own: the least readable line is the log's.
    const int rowHeight = log->fontMetrics().height();
    for (int row = 0; row < 6; ++row) {
        const QRect line(area.left(), area.top() + row * rowHeight, area.width(), rowHeight);
        const double contrast = TextContrast(with, without, line);
        EXPECT_GT(contrast, 0) << "line " << row << " of the log is not drawn";
        if (contrast < kLeastContrast)
            found.push_back({QStringLiteral("MsgRichEdit line %1").arg(row), contrast});
    }
}

void Picture(QWidget* window)
{
    const QString folder = qEnvironmentVariable("TORQUIN_WINDOW_PICTURES");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    window->grab().save(QStringLiteral("%1/%2-dark.png").arg(folder, window->objectName()));
}

class WindowColours : public ::testing::Test {
protected:
    void SetUp() override
    {
        WearDarkDesktop();
        // The program's start-up, after the desktop has spoken.
        platform::UseFixedPalette();
        logo = testsupport::BuildProgramWindows();
    }
    void TearDown() override
    {
        testsupport::DestroyProgramWindows();
        platform::UseFixedPalette();
    }

    std::unique_ptr<TLogoForm> logo;
};

// Shows every window in turn (with `dress` applied to it first) and measures its texts.
void MeasureEveryWindow(const std::function<void(QWidget*)>& dress)
{
    MainForm->show();
    ASSERT_TRUE(testsupport::WaitUntil([] { return MainForm->isVisible(); }));
    for (QWidget* window : forms::CreatedForms()) {
        SCOPED_TRACE(window->objectName().toStdString());
        dress(window);
        if (window != MainForm)
            window->show();
        ASSERT_TRUE(testsupport::WaitUntil([&] { return window->isVisible(); }));
        // A window grows to its least size once it is shown.
        testsupport::WaitUntil(
            [&] { return window->size() == window->size().expandedTo(window->minimumSizeHint()); });
        testsupport::Pump(30);
        std::vector<Unreadable> found;
        if (window == AdvanceForm)
            MeasureHistoryLog(window, AdvanceForm->MsgRichEdit, found);
        MeasureTexts(window, found);
        MeasureLines(window, found);
        Picture(window);
        for (const Unreadable& text : found)
            ADD_FAILURE() << text.Where.toStdString() << ": contrast " << text.Contrast << ":1";
        if (window != MainForm)
            window->hide();
    }
}

TEST_F(WindowColours, EveryTextReadsOnADarkDesktop)
{
    MeasureEveryWindow([](QWidget*) {});
}

// Where a control sets one colour of a pair (a background, a text colour) it sets the other:
// with a dark palette given to each window (whatever it comes from), a text either takes both
// colours from it or neither, and still reads.
TEST_F(WindowColours, NoColourIsSetWithoutItsPartner)
{
    MeasureEveryWindow([](QWidget* window) { window->setPalette(DarkDesktopPalette()); });
}

} // namespace
