#include "app/design/WindowFrame.h"

#include "app/design/LeastScreen.h"

#include <QLayout>
#include <QWidget>

namespace design {
namespace {

QString& TheApplicationTitle()
{
    static QString title;
    return title;
}

} // namespace

void Frame(QWidget* window, const WindowDesign& design)
{
    window->setObjectName(QString::fromLatin1(design.name));
    window->setWindowTitle(QString::fromLatin1(design.title));
    QSize least;
    if (QLayout* layout = window->layout()) {
        layout->invalidate();
        least = layout->minimumSize();
    }
    // The design's size is the least where the screen has room for it; beyond that the room
    // decides, and the window set moves what the room cannot hold into a scroll area once the
    // window is built (KeepWithinLeastScreen).
    window->setMinimumSize(design.size.expandedTo(least).boundedTo(LeastScreenRoom(window)));
    window->resize(design.size.expandedTo(least));
}

void SetApplicationTitle(const QString& title)
{
    TheApplicationTitle() = title;
}

QString ApplicationTitle()
{
    return TheApplicationTitle();
}

} // namespace design
