#pragma once
// The program's windows for tests that drive the main window and its tools, over a settings
// object that holds the built-in English texts. BuildWindows builds the main window and only the
// windows a test names: the windows reach one another through their global pointers and leave
// alone a window that is not there, so a test pays for the windows it uses. BuildProgramWindows
// builds all of them, as the start-up does, for tests of the whole set.
#include "app/Forms.h"
#include "app/MainForm.h"
#include "app/design/DialogPlacement.h"
#include "app/texts/EnglishTexts.h"
#include "app/texts/Logo.h"

#include <QWidget>

#include <memory>
#include <type_traits>
#include <vector>

namespace testsupport {

namespace detail {

struct BuiltWindow {
    QWidget* window;
    void (*clear)();
};

inline std::vector<BuiltWindow>& BuiltWindows()
{
    static std::vector<BuiltWindow> built;
    return built;
}

template <class T, T*& Global>
void BuildWindow()
{
    Global = new T();
    BuiltWindows().push_back({Global, [] { Global = nullptr; }});
}

inline std::unique_ptr<TLogoForm> BuildSettings()
{
    auto logo = std::make_unique<TLogoForm>();
    StoreEnglishDefaults(*logo);
    LogoForm = logo.get();
    return logo;
}

} // namespace detail

// Builds the main window, then each named window (by its global pointer, in the order the
// start-up creates them: TScopeForm before TParameterForm), and sets their globals. The
// settings object is the caller's (LogoForm must be set).
template <auto&... Globals>
void CreateWindows()
{
    detail::BuildWindow<TMainForm, MainForm>();
    (detail::BuildWindow<std::remove_pointer_t<std::remove_reference_t<decltype(Globals)>>,
                         Globals>(),
     ...);
    design::RegisterMainWindow(MainForm);
}

// Frees the windows CreateWindows built, the last first, and clears their globals.
inline void FreeWindows()
{
    design::RegisterMainWindow(nullptr);
    auto& built = detail::BuiltWindows();
    while (!built.empty()) {
        delete built.back().window;
        built.back().clear();
        built.pop_back();
    }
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
    forms::DestroyForms();
    LogoForm = nullptr;
}

} // namespace testsupport
