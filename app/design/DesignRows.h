#pragma once
// A window's controls written as data: one row per control (the member that keeps it, its
// object name, caption, glyph and click handler), placed by one call that builds the controls,
// stores them in their members, connects their handlers and stacks them in a column (or a line).
// A control is a picture button, an LED, or any widget with a text (labels, Qt buttons).
// Callers rely on every control being named and parented to the form, on the column's order
// being the rows' order (the tab order too), and on a row without a member leaving a gap that
// separates two groups.
#include "app/design/GlyphButton.h"
#include "components/gauges/controls/Galed.h"
#include "components/ui/Transbtn.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cstddef>
#include <type_traits>

namespace design {

template <class Form, class Control>
struct Row {
    Control* Form::*member; // nullptr: a gap between two groups
    const char* name;
    const char* caption;
    Glyph glyph;
    void (Form::*handler)(QObject*); // nullptr: the control does nothing when clicked
};

template <class Form>
using ButtonRow = Row<Form, TTransparentButton>;
template <class Form>
using LedRow = Row<Form, TGaLED>;

// The space between the buttons of one group, and the space a gap row leaves instead (a
// layout puts no spacing beside a spacer, so the gap is the spacer alone on one side).
constexpr int kColumnSpacing = 4;
constexpr int kGroupGap = 20;

// Builds one row's control on `form`: picture buttons and LEDs by their helpers, any other
// control with its caption as text; a click (OnClick, or a Qt button's clicked) runs the handler.
template <class Form, class Control>
Control* Build(Form* form, const Row<Form, Control>& row)
{
    const QString caption = QString::fromLatin1(row.caption);
    Control* control = nullptr;
    if constexpr (std::is_same_v<Control, TTransparentButton>) {
        control = GlyphButton(form, row.name, caption, row.glyph);
    } else if constexpr (std::is_same_v<Control, TGaLED>) {
        control = ChoiceLed(form, row.name, caption);
    } else {
        control = new Control(form);
        control->setObjectName(QString::fromLatin1(row.name));
        if constexpr (requires { control->setText(caption); })
            control->setText(caption);
        else
            control->SetCaption(caption);
    }
    if (row.handler == nullptr)
        return control;
    if constexpr (requires { control->OnClick; }) {
        control->OnClick = [form, handler = row.handler](QObject* sender) {
            (form->*handler)(sender);
        };
    } else if constexpr (requires { &Control::clicked; }) {
        QObject::connect(control, &Control::clicked, form,
                         [form, control, handler = row.handler] { (form->*handler)(control); });
    }
    return control;
}

// The rows' controls one after the other in a box layout of their own (a column or a line).
template <class Box, class Form, class Control, std::size_t N>
Box* Stack(Form* form, const Row<Form, Control> (&rows)[N], int spacing)
{
    auto* box = new Box;
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(spacing);
    for (const Row<Form, Control>& row : rows) {
        if (row.member == nullptr) {
            box->addSpacing(kGroupGap);
            continue;
        }
        Control* control = Build(form, row);
        form->*row.member = control;
        box->addWidget(control);
    }
    return box;
}

template <class Form, class Control, std::size_t N>
QVBoxLayout* Column(Form* form, const Row<Form, Control> (&rows)[N],
                    int spacing = kColumnSpacing)
{
    return Stack<QVBoxLayout>(form, rows, spacing);
}

template <class Form, class Control, std::size_t N>
QHBoxLayout* Line(Form* form, const Row<Form, Control> (&rows)[N], int spacing)
{
    return Stack<QHBoxLayout>(form, rows, spacing);
}

// The column of picture buttons down a dialog's right side.
template <class Form, std::size_t N>
QVBoxLayout* ButtonColumn(Form* form, const ButtonRow<Form> (&rows)[N])
{
    return Column(form, rows);
}

// Keeps a column's controls together in the middle of the height its layout is given.
inline QVBoxLayout* Centred(QVBoxLayout* column)
{
    column->insertStretch(0);
    column->addStretch();
    return column;
}

} // namespace design
