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
    // The design's size is the least where the least screen has room for it; beyond that the
    // layout's own least decides, and what even that cannot hold scrolls.
    const bool scrolls = KeepWithinLeastScreen(window);
    const QSize controls = scrolls ? window->minimumSize() : least;
    window->setMinimumSize(design.size.expandedTo(controls).boundedTo(LeastScreenRoom()));
    window->resize(design.size.expandedTo(scrolls ? window->minimumSize() : least));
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
