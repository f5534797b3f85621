#pragma once
// A menu item with the class library's Tag: a free integer the program reads and writes
// (the parameter window's ReadfromKeypad keeps its unlock in it).
#include <QAction>

class TMenuItem : public QAction {
public:
    using QAction::QAction;
    int Tag = 0;
};
