#pragma once
// The program's windows for tests that drive the main window and its tools, over a settings
// object that holds the built-in English texts. BuildWindows builds the main window and only the
// windows a test names: the windows reach one another through their global pointers and leave
// alone a window that is not there, so a test pays for the windows it uses. BuildProgramWindows
// builds all of them, as the start-up does, for tests of the whole set.
#include "app/Forms.h"
#include "app/MainForm.h"
#include "app/texts/EnglishTexts.h"
#include "app/texts/Logo.h"

#include <memory>

namespace testsupport {

namespace detail {

inline std::unique_ptr<TLogoForm> BuildSettings()
{
    auto logo = std::make_unique<TLogoForm>();
    StoreEnglishDefaults(*logo);
    LogoForm = logo.get();
    return logo;
}

} // namespace detail

// Builds the main window and each named window (by its global pointer), in the order the
// start-up creates them, and sets their globals. The settings object is the caller's (LogoForm
// must be set).
template <auto&... Globals>
void CreateWindows()
{
    forms::CreateForms({static_cast<const void*>(&MainForm),
                        static_cast<const void*>(&Globals)...});
}

// Frees the windows CreateWindows built, the last first, and clears their globals.
inline void FreeWindows()
{
    forms::DestroyForms();
}

// CreateWindows over a fresh settings object with the English texts. The returned settings
// object must outlive the windows: call DestroyWindows first.
//   logo = testsupport::BuildWindows<ComSetupForm>();
template <auto&... Globals>
std::unique_ptr<TLogoForm> BuildWindows()
{
    auto logo = detail::BuildSettings();
    CreateWindows<Globals...>();
    return logo;
}

inline void DestroyWindows()
{
    FreeWindows();
    LogoForm = nullptr;
}

// All 36 windows, as the start-up builds them.
inline std::unique_ptr<TLogoForm> BuildProgramWindows()
{
    auto logo = detail::BuildSettings();
    forms::CreateForms();
    return logo;
}

inline void DestroyProgramWindows()
{
    DestroyWindows();
}

} // namespace testsupport
