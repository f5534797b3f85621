/*
 * Defines the global pointer, which starts null and is not set by the constructor.
 */
#include "app/Logo.h"

TLogoForm* LogoForm = nullptr;

TLogoForm::TLogoForm(QWidget* parent)
    : QDialog(parent)
{
}
