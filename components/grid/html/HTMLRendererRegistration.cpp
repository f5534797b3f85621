// Installs the renderer behind the core's HTMLDrawEx when a program links this library.
#include "components/grid/html/Psghtml.h"

namespace {
const bool HTMLRendererInstalled = (SetHTMLRenderer(&HTMLRender), true);
} // namespace

// Named by the library's link option (components/CMakeLists.txt): a program that links the
// library always takes this unit, and with it the renderer, though nothing calls it.
extern "C" const bool torquin_grid_html_registered = HTMLRendererInstalled;
