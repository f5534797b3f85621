#pragma once
// The splash and settings object. Its settings are read by the whole program through the global
// pointer LogoForm: the texts of the current language, the language code, the brand variant and
// the decimal separator.
#include "app/texts/LanguageFile.h"

#include <QDialog>
#include <QString>

class QLabel;
class QFrame;

class TLogoForm : public QDialog, public LANGUAGETABLES {
    Q_OBJECT
public:
    // A settings object without the start-up (empty texts, "." as separator): what tests of the
    // number routines and other units need. The program entry passes runStartUp = true, which
    // detects the decimal separator, shows the OS language and loads default.prj's language.
    explicit TLogoForm(QWidget* parent = nullptr, bool runStartUp = false);

    // Reads LangID from a settings file; on failure shows the default-project message and sets
    // LangID 4.
    void LoadProject(const QString& FileName);
    // Reads a language file into the text tables; raises LanguageFileError on any failure.
    // A file that is not UTF-8 is read in the code page of LangID, or in that of FileLangID, the
    // language the file is chosen as (the language menu's item). Text files read afterwards that
    // are not UTF-8 are read in the code page of the language loaded: LangID's, or FileLangID's
    // whether or not the file names its code (platform's TextLanguage).
    void LoadLanguage(const QString& FileName);
    void LoadLanguage(const QString& FileName, quint8 FileLangID);

    QFrame* Panel1 = nullptr;
    QLabel* LogoImage = nullptr;       // the 400 x 300 splash picture
    QLabel* Label2 = nullptr;          // "OS Language -> ..."
    QLabel* LoadLabel = nullptr;       // "Loading ..."
    QLabel* BrennalogoImage = nullptr; // the distributor's logo, hidden

    quint8 BrandVariant = 0;
    // "." or ","; every fixed-point number text is built and parsed with it.
    QString DecimalSep = QStringLiteral(".");

private:
    void BuildDesign();
};

extern TLogoForm* LogoForm;
