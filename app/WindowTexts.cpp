/*
 * Moves texts between a FORMTEXTS group and a window's controls, matched purely by list position,
 * so the order of the control lists decides which text lands where.
 */
#include "app/WindowTexts.h"

#include "app/design/ControlCaption.h"
#include "app/texts/LanguageFile.h"

#include <QWidget>

namespace windowtexts {

using controltext::SetCaption;

void Apply(const FORMTEXTS& t, const WindowTexts& w)
{
    w.window->setWindowTitle(t.Caption);
    for (size_t i = 0; i < w.buttons.size(); ++i)
        SetCaption(w.buttons[i], t.Button[i]);
    // The tooltip is set on the widget directly, so a null entry has to be passed over here.
    for (size_t i = 0; i < w.buttons.size(); ++i)
        if (w.buttons[i])
            w.buttons[i]->setToolTip(t.Hint[i]);
    for (size_t i = 0; i < w.labels.size(); ++i)
        SetCaption(w.labels[i], t.Label[i]);
}

FORMTEXTS Gather(const WindowTexts& w)
{
    FORMTEXTS t;
    t.Caption = w.window->windowTitle();
    for (size_t i = 0; i < w.buttons.size() && i < std::size(t.Button); ++i) {
        // A null button still uses up its index, so the buttons after it keep their own entries.
        if (!w.buttons[i])
            continue;
        t.Button[i] = controltext::Caption(w.buttons[i]);
        t.Hint[i] = controltext::Hint(w.buttons[i]);
    }
    for (size_t i = 0; i < w.labels.size() && i < std::size(t.Label); ++i)
        if (w.labels[i])
            t.Label[i] = controltext::Caption(w.labels[i]);
    return t;
}

void CopyCaptions(const QStringList& captions, const std::vector<QWidget*>& controls)
{
    // The shorter list ends the loop: five captions for three controls set the first three, and
    // surplus controls keep their text.
    for (size_t i = 0; i < size_t(captions.size()) && i < controls.size(); ++i)
        SetCaption(controls[i], captions[qsizetype(i)]);
}

} // namespace windowtexts
