#include "app/design/WindowFrame.h"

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
    window->setMinimumSize(design.size.expandedTo(least));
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
