#pragma once
// The fonts of the form description as Windows fonts: "ＭＳ Ｐゴシック" or
// "ＭＳ ゴシック", Shift-JIS charset, at the screen's scale. Windows puts an
// installed font in the place of a face it does not have (Wine by its
// font replacements).

#include <map>
#include <tuple>

#include "window/form/form_description.h"
#include "window/form/screen_scale.h"
#include "window/win32/windows_headers.h"

namespace tallyvon::win32 {

class FontSet {
 public:
  FontSet() = default;
  FontSet(const FontSet&) = delete;
  FontSet& operator=(const FontSet&) = delete;
  ~FontSet() { clear(); }

  // The window's own font at `pixelsPerInch`, which sets the scale.
  HFONT windowFont(int pixelsPerInch);
  // A control's font: its own, scaled, or for height 0 the window's.
  HFONT controlFont(const FontDescription& font, const ScreenScale& scale);
  // Frees every font, for a new screen.
  void clear();

 private:
  HFONT create(int height, bool bold, FontFace face);

  HFONT windowFont_ = nullptr;
  std::map<std::tuple<int, bool, FontFace>, HFONT> fonts_;
};

// The height of a line of text in `font` on the screen: the text height
// that decides the window's scale.
int textHeightOf(HFONT font);

}  // namespace tallyvon::win32
