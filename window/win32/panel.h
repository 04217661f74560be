#pragma once
// The window classes of the panels and of the bevel: a panel is a plain
// container with optional one-pixel bevels that hands its children's
// notifications and context-menu requests on to the form; the bevel only
// draws a lowered frame and lets every click through to what lies below.

#include "window/form/form_description.h"
#include "window/win32/windows_headers.h"

namespace tallyvon::win32 {

inline constexpr wchar_t kPanelClass[] = L"TallyvonPanel";
inline constexpr wchar_t kBevelClass[] = L"TallyvonBevel";

// Registers both classes once per process.
void registerPanelClasses(HINSTANCE instance);

// Gives a panel its bevels; it draws them from then on.
void setPanelBevels(HWND panel, Bevel3D outer, Bevel3D inner);

}  // namespace tallyvon::win32
