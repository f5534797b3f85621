#pragma once
// The splash and settings object. Its settings are read by the whole program through the global
// pointer LogoForm.
#include <QDialog>
#include <QString>

class TLogoForm : public QDialog {
    Q_OBJECT
public:
    explicit TLogoForm(QWidget* parent = nullptr);

    // "." or ","; every fixed-point number text is built and parsed with it.
    QString DecimalSep = QStringLiteral(".");
};

extern TLogoForm* LogoForm;
