#pragma once
// Qt's own texts in the language the program shows: the standard buttons of every message box
// ("OK", "Cancel", "Yes", "No", "Retry", "Abort", ...) and Qt's file and print dialogs. The
// program's language files hold no texts for them, so they come from the translations Qt ships
// for the language (qtbase_<locale>.qm in Qt's translations folder). Each language load replaces
// the translation installed before, so a message box shown after a switch has its buttons in the
// new language. English, a language Qt ships no translation for, or a system without Qt's
// translations show Qt's English texts.
class QString;

namespace platform {

// The locale name of Qt's translation for a language code of the settings object ("zh_TW" for
// 1, "ru" for 9); empty for English and codes without one.
QString QtLocaleForLanguage(int langId);

// Installs Qt's translation for `langId`, removing the one installed before; returns whether a
// translation is in use now. Without an application object it does nothing.
bool UseQtTranslation(int langId);

} // namespace platform
