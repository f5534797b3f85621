#pragma once
// Small helpers shared by the file list's source files.
#include "components/files/Riredavevirazu28.h"

#include <QApplication>

inline bool IsMyComputer(const QString& s)
{
    return s.compare(TFbFilelistView28::MyComputer, Qt::CaseInsensitive) == 0;
}

// The hourglass for the length of a scope.
class WaitCursor {
public:
    WaitCursor() : active_(qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr)
    {
        if (active_)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WaitCursor()
    {
        if (active_)
            QApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool active_;
};
