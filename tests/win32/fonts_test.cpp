// The Wine prefixes of the tests map the Japanese faces that the window
// asks for to IPAGothic (scripts/wine-prefix); on Windows they are
// installed. Either way each resolves to itself, with Japanese glyphs.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace {

TEST(JapaneseFonts, TheWindowsFacesResolveWithJapaneseGlyphs) {
  HDC dc = CreateCompatibleDC(nullptr);
  ASSERT_NE(dc, nullptr);
  struct Face {
    const wchar_t* name;
    bool proportional;  // "i" narrower than "W", as in MS PGothic
  };
  for (const Face face : {Face{L"ＭＳ Ｐゴシック", true}, Face{L"ＭＳ ゴシック", false},
                          Face{L"MS PGothic", true}, Face{L"MS Gothic", false}}) {
    LOGFONTW wanted{};
    wanted.lfHeight = -12;
    wanted.lfCharSet = SHIFTJIS_CHARSET;
    wcsncpy(wanted.lfFaceName, face.name, LF_FACESIZE - 1);
    HFONT font = CreateFontIndirectW(&wanted);
    ASSERT_NE(font, nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    wchar_t name[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, name);
    WORD glyphs[3] = {};
    GetGlyphIndicesW(dc, L"電あ・", 3, glyphs, GGI_MARK_NONEXISTING_GLYPHS);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SIZE narrow{}, wide{};
    GetTextExtentPoint32W(dc, L"i", 1, &narrow);
    GetTextExtentPoint32W(dc, L"W", 1, &wide);
    SelectObject(dc, old);
    DeleteObject(font);
    EXPECT_EQ(std::wstring(name), std::wstring(face.name));
    EXPECT_EQ(narrow.cx < wide.cx, face.proportional) << "i " << narrow.cx << ", W " << wide.cx;
    EXPECT_EQ(metrics.tmCharSet, SHIFTJIS_CHARSET);
    for (WORD glyph : glyphs) EXPECT_NE(glyph, 0xFFFF);
  }
  DeleteDC(dc);
}

}  // namespace
