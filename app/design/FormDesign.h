#pragma once
// Small helpers for building a window's design in code: every control gets its name (the one
// the program and the tests look it up by) and its place in one call.
#include <QRect>
#include <QString>
#include <QStringList>
#include <utility>

class QComboBox;
class QObject;
class QTabWidget;
class QTimer;
class QWidget;
class TProStringGrid;

namespace design {

// A control of type T on `parent`, built with (args..., parent).
template <class T, class... Args>
T* Place(QWidget* parent, const char* name, const QRect& geometry, Args&&... args)
{
    auto* control = new T(std::forward<Args>(args)..., parent);
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(geometry);
    return control;
}

// A window timer, stopped, with its interval in milliseconds.
QTimer* Timer(QObject* owner, const char* name, int intervalMs);

// A drop-down list with its items and the current item (index; -1 for none); its pop-up is
// bounded (DropDown.h).
QComboBox* Combo(QWidget* parent, const char* name, const QRect& geometry,
                 const QStringList& items, int current);

// A page of a page control.
QWidget* Page(QTabWidget* pages, const char* name, const QString& title);

// A page control whose tabs never show (the window picks the page): its hidden tab bar would
// hold the focus that Tab hands it, so the control and its bar stay out of the Tab order; the
// controls on its pages keep theirs.
void HidePageTabs(QTabWidget* pages);

// A string grid with its column and row counts.
TProStringGrid* Grid(QWidget* parent, const char* name, const QRect& geometry, int cols, int rows);

} // namespace design
