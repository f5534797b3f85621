#pragma once
// How a window takes its group of the language texts at a language switch: the caption on the
// window, button and hint i on buttons[i], label i on labels[i]; entries beyond the lists are
// not the window's, and a null control is skipped. Gather reads them back the same way. Each window names its own controls in its
// ApplyLanguage; the main window only hands it the group.
#include <QString>
#include <QStringList>
#include <vector>

class QWidget;
struct FORMTEXTS;

namespace windowtexts {

struct WindowTexts {
    QWidget* window;
    std::vector<QWidget*> buttons;
    std::vector<QWidget*> labels;
};

void Apply(const FORMTEXTS& t, const WindowTexts& w);

// The texts the same controls show now, laid out as Apply takes them (entries beyond the lists
// stay empty): what a language export writes for the window.
FORMTEXTS Gather(const WindowTexts& w);

// Puts captions[i] on controls[i]: the drive captions the main window shows (drive, version,
// power, rated voltage, rated current) repeated on a tool window.
void CopyCaptions(const QStringList& captions, const std::vector<QWidget*>& controls);

} // namespace windowtexts
