#pragma once
// Pieces the advanced tool's window design and its page designs both build with: the series
// list its series boxes offer, a named child widget, and a named line edit. Only the design
// units include this header.
#include <QFontMetrics>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QWidget>

inline const QStringList kAdvanceSeriesList {
    QStringLiteral("Harrow series"), QStringLiteral("Wicket series"), QStringLiteral("Quill series"),
    QStringLiteral("Tansy series"),  QStringLiteral("Corvel series"), QStringLiteral("Pennon series"),
    QStringLiteral("Rook series"),   QStringLiteral("Rooklet series"), QStringLiteral("Corvan series"),
    QStringLiteral("Others")};

template <class T>
T* AdvanceNamed(QWidget* parent, const char* name)
{
    auto* w = new T(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// A width of 0 leaves the edit's width to its layout.
inline QLineEdit* AdvanceEdit(QWidget* parent, const char* name, const QString& text, int width = 0)
{
    auto* edit = AdvanceNamed<QLineEdit>(parent, name);
    edit->setText(text);
    if (width > 0)
        edit->setFixedWidth(width);
    return edit;
}

// A button without a picture as narrow as its caption allows: the style's least width of a
// push button (and the picture buttons' 72 pixels) would make the window wider than the main
// window.
inline void FitToCaption(QWidget* button, const QString& caption)
{
    button->setMinimumWidth(button->fontMetrics().horizontalAdvance(caption) + 12);
    button->setSizePolicy(QSizePolicy::Minimum, button->sizePolicy().verticalPolicy());
}
