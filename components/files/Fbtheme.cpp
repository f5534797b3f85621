/*
 * Judges by the application style's name, compared without regard to case, whether visual styles
 * are on.
 */
#include "components/files/Fbtheme.h"

#include <QApplication>
#include <QStyle>

bool ThemesEnabled()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    const QStyle* style = QApplication::style();
    return style && style->name().compare(QLatin1String("windows"), Qt::CaseInsensitive) != 0;
}
