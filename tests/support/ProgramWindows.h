#pragma once
// The program's windows as the start-up builds them, over a settings object that holds the
// built-in English texts, for tests that drive the main window and its tools.
#include "app/texts/EnglishTexts.h"
#include "app/Forms.h"
#include "app/texts/Logo.h"

#include <memory>

namespace testsupport {

// The returned settings object must outlive the windows: destroy them first.
inline std::unique_ptr<TLogoForm> BuildProgramWindows()
{
    auto logo = std::make_unique<TLogoForm>();
    StoreEnglishDefaults(*logo);
    LogoForm = logo.get();
    forms::CreateForms();
    return logo;
}

inline void DestroyProgramWindows()
{
    forms::DestroyForms();
    LogoForm = nullptr;
}

} // namespace testsupport
