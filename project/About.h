/*
 * Declares the dialog's controls and its two reactions. The constructor creates each control under
 * a Qt parent, so these pointers own nothing and are valid as long as the dialog.
 */
#pragma once
// The About box.
#include "components/ui/Transbtn.h"
#include "components/ui/Uihyperctrls.h"

#include <QDialog>

class QFrame;
class QLabel;

class TAboutForm : public QDialog {
    Q_OBJECT
public:
    explicit TAboutForm(QWidget* parent = nullptr);

    QFrame* Panel1 = nullptr;
    QFrame* LogoPanel = nullptr;
    QLabel* LogoImage = nullptr;
    // Stays hidden; its pixmap replaces LogoImage's when LogoForm's BrandVariant is 1.
    QLabel* BrennalogoImage = nullptr;
    QLabel* SoftNameLabel = nullptr;
    QLabel* VersionLabel = nullptr;
    QLabel* SNLabel = nullptr;
    QLabel* ThanksLabel = nullptr;
    QLabel* NoticeLabel = nullptr;
    QFrame* Bevel1 = nullptr;
    TUiWebLabel* UiWebLabel1 = nullptr; // opens its URL with the desktop
    TTransparentButton* OKTransparentButton = nullptr;

    void OKTransparentButtonClick(QObject* Sender);
    // Opens the access-code dialog.
    void ThanksLabelDblClick(QObject* Sender);

protected:
    // Sees ThanksLabel's events because the constructor installs the dialog as its filter.
    bool eventFilter(QObject* watched, QEvent* event) override;
};

extern TAboutForm* AboutForm;
