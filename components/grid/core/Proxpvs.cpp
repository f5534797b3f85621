/*
 * Draws parts of themed controls through Qt's widget style behind a handle interface.
 * OpenThemeData first makes sure that a QApplication with a style exists, then hands out a record
 * of the window and class name. DrawThemeBackground chooses its branch by that name and translates
 * part and state numbers into style elements and flags, and CloseThemeData deletes the record.
 * Drawing and closing both accept a null handle, so callers may open, draw and close without
 * testing it.
 */
#include "components/grid/core/Proxpvs.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>
#include <algorithm>

bool ThemeLibraryLoaded = false;

// The window is borrowed and must outlive the handle; null selects the application's style and
// palette.
struct TThemeData {
    QWidget* Window = nullptr;
    QString ClassName;
};

void InitThemeLibrary()
{
    if (ThemeLibraryLoaded)
        return;
    // Without an application object, or with one that has no widgets, the flag stays false and the
    // next call tries again.
    ThemeLibraryLoaded = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

void FreeThemeLibrary()
{
    ThemeLibraryLoaded = false;
}

bool IsThemeActive()
{
    InitThemeLibrary();
    return ThemeLibraryLoaded && QApplication::style() != nullptr;
}

HTHEME OpenThemeData(QWidget* window, const QString& classList)
{
    if (!IsThemeActive())
        return nullptr;
    // Lower-cased because drawing compares with lower-case names, so "Progress" works too. The
    // caller owns the record and gives it back through CloseThemeData.
    return new TThemeData{window, classList.toLower()};
}

int CloseThemeData(HTHEME theme)
{
    delete theme;
    return 0;
}

namespace {
// States repeat in blocks of four: normal, hot, pressed, disabled. State 6 gives remainder 1, hot,
// just as state 2 does.
QStyle::State StateFlags(int state)
{
    QStyle::State s = QStyle::State_Enabled;
    switch ((state - 1) % 4) {
    case 1: s |= QStyle::State_MouseOver; break;
    case 2: s |= QStyle::State_Sunken; break;
    case 3: s &= ~QStyle::State_Enabled; break;
    default: break;
    }
    return s;
}
} // namespace

int DrawThemeBackground(HTHEME theme, QPainter* painter, int partId, int stateId, const QRect& rect,
                        const QRect* clip)
{
    if (!theme || !painter)
        return -1;
    QWidget* w = theme->Window;
    QStyle* style = w ? w->style() : QApplication::style();
    painter->save();
    // Intersecting keeps the clip the caller already set; restore takes this one off again.
    if (clip)
        painter->setClipRect(*clip, Qt::IntersectClip);
    QStyleOptionButton opt;
    opt.rect = rect;
    opt.palette = w ? w->palette() : QApplication::palette();
    opt.state = StateFlags(stateId);
    int result = 0;
    if (theme->ClassName == QLatin1String("button")) {
        if (partId == 3 || partId == 2) {
            // The block of four picks the mark and StateFlags has picked the rest, so state 6 is
            // checked and hot.
            opt.state |= stateId >= 9 ? QStyle::State_NoChange : (stateId >= 5 ? QStyle::State_On : QStyle::State_Off);
            style->drawPrimitive(partId == 3 ? QStyle::PE_IndicatorCheckBox : QStyle::PE_IndicatorRadioButton, &opt,
                                 painter, w);
        } else {
            if (stateId == 3)
                opt.state |= QStyle::State_Sunken;
            else
                opt.state |= QStyle::State_Raised;
            style->drawControl(QStyle::CE_PushButtonBevel, &opt, painter, w);
        }
    } else if (theme->ClassName == QLatin1String("combobox")) {
        QStyleOption arrow;
        arrow.rect = rect;
        arrow.palette = opt.palette;
        arrow.state = opt.state;
        painter->fillRect(rect, arrow.palette.button());
        style->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, painter, w);
    } else if (theme->ClassName == QLatin1String("spin")) {
        // Parts 1 up, 2 down, 3 right ("horizontal up"), 4 left; states as the push button's.
        static constexpr QStyle::PrimitiveElement Arrows[4] = {
            QStyle::PE_IndicatorArrowUp, QStyle::PE_IndicatorArrowDown,
            QStyle::PE_IndicatorArrowRight, QStyle::PE_IndicatorArrowLeft};
        opt.state |= stateId == 3 ? QStyle::State_Sunken : QStyle::State_Raised;
        style->drawControl(QStyle::CE_PushButtonBevel, &opt, painter, w);
        QStyleOption arrow = opt;
        arrow.rect = rect.adjusted(2, 1, -2, -1);
        // Clamping keeps an unknown part inside the table; part 4 reads index 3, the left arrow.
        style->drawPrimitive(Arrows[std::clamp(partId, 1, 4) - 1], &arrow, painter, w);
    } else if (theme->ClassName == QLatin1String("progress")) {
        if (partId == 3)
            painter->fillRect(rect, opt.palette.highlight());
        else
            style->drawPrimitive(QStyle::PE_Frame, &opt, painter, w);
    } else {
        // An unknown class draws nothing, but restore still has to run to balance the save.
        result = -1;
    }
    painter->restore();
    return result;
}
