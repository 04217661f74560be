/*
 * Paints the panels and the bevel frame and registers both window classes. A panel keeps its two
 * bevels packed in its GWLP_USERDATA slot, which setPanelBevels writes and the paint handler
 * unpacks. It has no colours of its own while the form supplies a brush, and its controls'
 * messages go straight to the root window. The classes must be registered before a window of
 * either kind is created.
 */
#include "window/win32/panel.h"

namespace tallyvon::win32 {

namespace {

// One pixel of light above and left, of shadow below and right, for a
// raised bevel; the other way round for a lowered one.
void drawBevel(HDC dc, RECT& edge, Bevel3D bevel) {
  if (bevel == Bevel3D::kNone || edge.right <= edge.left || edge.bottom <= edge.top) return;
  DrawEdge(dc, &edge, bevel == Bevel3D::kRaised ? BDR_RAISEDINNER : BDR_SUNKENOUTER, BF_RECT);
  // Shrinks the caller's rectangle, so that a second call draws inside the first: 0,0,10,10
  // becomes 1,1,9,9. With kNone it stays whole and the next bevel takes the outermost pixel.
  InflateRect(&edge, -1, -1);
}

// The outer bevel takes the low four bits and the inner one the next four, so each value must stay
// below 16: 1 and 2 pack to 0x21.
LONG_PTR packBevels(Bevel3D outer, Bevel3D inner) {
  return static_cast<LONG_PTR>(outer) | (static_cast<LONG_PTR>(inner) << 4);
}

LRESULT CALLBACK panelProcedure(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(panel, &paint);
      RECT edge;
      GetClientRect(panel, &edge);
      const LONG_PTR bevels = GetWindowLongPtrW(panel, GWLP_USERDATA);
      drawBevel(dc, edge, static_cast<Bevel3D>(bevels & 0xF));
      drawBevel(dc, edge, static_cast<Bevel3D>((bevels >> 4) & 0xF));
      EndPaint(panel, &paint);
      return 0;
    }
    // The background and the controls' colours are the form's, in its look.
    case WM_ERASEBKGND: {
      HWND root = GetAncestor(panel, GA_ROOT);
      auto brush = reinterpret_cast<HBRUSH>(SendMessageW(root, WM_CTLCOLORDLG, wParam, 0));
      // Without a brush from the form, the class brush fills the panel.
      if (brush == nullptr) return DefWindowProcW(panel, message, wParam, lParam);
      RECT area;
      GetClientRect(panel, &area);
      FillRect(reinterpret_cast<HDC>(wParam), &area, brush);
      return 1;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_NOTIFY:
    // The form handles its controls' notifications and menus, wherever
    // they lie.
    case WM_COMMAND:
    // The answer must go back too: for the colour messages it is the brush the control's
    // background is painted with.
    case WM_CONTEXTMENU: return SendMessageW(GetAncestor(panel, GA_ROOT), message, wParam, lParam);
    default: return DefWindowProcW(panel, message, wParam, lParam);
  }
}

LRESULT CALLBACK bevelProcedure(HWND bevel, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCHITTEST: return HTTRANSPARENT;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(bevel, &paint);
      RECT edge;
      GetClientRect(bevel, &edge);
      drawBevel(dc, edge, Bevel3D::kLowered);
      EndPaint(bevel, &paint);
      return 0;
    }
    default: return DefWindowProcW(bevel, message, wParam, lParam);
  }
}

}  // namespace

void registerPanelClasses(HINSTANCE instance) {
  static bool registered = false;
  if (registered) return;
  WNDCLASSEXW panel{};
  panel.cbSize = sizeof(panel);
  panel.lpfnWndProc = panelProcedure;
  panel.hInstance = instance;
  panel.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  panel.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  panel.lpszClassName = kPanelClass;
  RegisterClassExW(&panel);
  WNDCLASSEXW bevel = panel;
  bevel.lpfnWndProc = bevelProcedure;
  bevel.lpszClassName = kBevelClass;
  RegisterClassExW(&bevel);
  registered = true;
}

void setPanelBevels(HWND panel, Bevel3D outer, Bevel3D inner) {
  SetWindowLongPtrW(panel, GWLP_USERDATA, packBevels(outer, inner));
  InvalidateRect(panel, nullptr, TRUE);
}

}  // namespace tallyvon::win32
