/*
 * Makes GDI fonts on first use and keeps them until clear(), which the destructor also calls. The
 * set owns the handles and callers only borrow them. On a new screen the order is clear(), then
 * windowFont, then controlFont with the new scale.
 */
#include "window/win32/fonts.h"

#include "common/utf16_windows.h"

namespace tallyvon::win32 {

HFONT FontSet::create(int height, bool bold, FontFace face) {
  const std::wstring family = windows::toWide(
      face == FontFace::kFixedGothic ? kFixedGothicFamily : kProportionalGothicFamily);
  LOGFONTW description{};
  description.lfHeight = height;
  description.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  description.lfCharSet = SHIFTJIS_CHARSET;
  description.lfOutPrecision = OUT_DEFAULT_PRECIS;
  description.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  description.lfQuality = DEFAULT_QUALITY;
  description.lfPitchAndFamily = static_cast<BYTE>(
      (face == FontFace::kFixedGothic ? FIXED_PITCH : VARIABLE_PITCH) | FF_MODERN);
  // Copies at most 31 characters and always ends with a null, so a longer name is cut, not written
  // past the array.
  lstrcpynW(description.lfFaceName, family.c_str(), LF_FACESIZE);
  return CreateFontIndirectW(&description);
}

// The density counts only while no window font is kept; later calls return the same handle
// whatever they pass, until clear().
HFONT FontSet::windowFont(int pixelsPerInch) {
  if (windowFont_ == nullptr) {
    windowFont_ =
        create(windowFontHeight(kFormFont.height, pixelsPerInch), kFormFont.bold, kFormFont.face);
  }
  return windowFont_;
}

HFONT FontSet::controlFont(const FontDescription& font, const ScreenScale& scale) {
  // Null unless windowFont has run since the last clear().
  if (font.height == 0) return windowFont_;
  // Keyed by the scaled height, so descriptions that come out at the same height, weight and face
  // share one font.
  const auto key = std::make_tuple(scale.fontHeight(font.height), font.bold, font.face);
  auto found = fonts_.find(key);
  if (found == fonts_.end()) {
    found = fonts_.emplace(key, create(std::get<0>(key), font.bold, font.face)).first;
  }
  return found->second;
}

void FontSet::clear() {
  for (auto& [key, font] : fonts_) DeleteObject(font);
  fonts_.clear();
  if (windowFont_ != nullptr) DeleteObject(windowFont_);
  windowFont_ = nullptr;
}

int textHeightOf(HFONT font) {
  HDC screen = GetDC(nullptr);
  const HGDIOBJ previous = SelectObject(screen, font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(screen, &metrics);
  // The screen DC gets its old font back, because a font must not be deleted while a DC still has
  // it selected.
  SelectObject(screen, previous);
  ReleaseDC(nullptr, screen);
  // The description's text height of 12 is that of its own face, which has
  // no internal leading; a face that stands in for it may add some above
  // its characters, which says nothing about the screen.
  return metrics.tmHeight - metrics.tmInternalLeading;
}

}  // namespace tallyvon::win32
