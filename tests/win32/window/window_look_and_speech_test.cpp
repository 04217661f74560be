// What screen readers are told and the look the window takes, with real
// messages: Enter through the input queue, the desktop's dark choice in
// the registry with the WM_SETTINGCHANGE that Windows sends for it, and
// the colours the controls are given to draw with.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/win32/window/window_fixture.h"
#include "window/form/window_look.h"
#include "window/win32/look_colours.h"
#include "window/win32/uia_missing.h"

namespace tallyvon::win32 {
namespace {

class LookAndSpeechTest : public Win32WindowTest {
 protected:
  void TearDown() override {
    setAppsUseLightTheme(std::nullopt);
    Win32WindowTest::TearDown();
  }
  // Sets, or with nullopt removes, the user's AppsUseLightTheme value.
  static void setAppsUseLightTheme(std::optional<DWORD> light) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER,
                              L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                              0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    if (light) {
      RegSetValueExW(key, L"AppsUseLightTheme", 0, REG_DWORD,
                     reinterpret_cast<const BYTE*>(&*light), sizeof(DWORD));
    } else {
      RegDeleteValueW(key, L"AppsUseLightTheme");
    }
    RegCloseKey(key);
  }
  void tellColourSetChanged() {
    SendMessageW(form_->handle(), WM_SETTINGCHANGE, 0,
                 reinterpret_cast<LPARAM>(L"ImmersiveColorSet"));
    pump();
  }
  // The text and background colours the window gives `control`.
  ColourPair drawnColours(std::string_view control, UINT message) {
    HWND target = window(control);
    HDC dc = GetDC(target);
    auto brush = reinterpret_cast<HBRUSH>(SendMessageW(GetParent(target), message,
                                                       reinterpret_cast<WPARAM>(dc),
                                                       reinterpret_cast<LPARAM>(target)));
    const ColourPair colours{GetTextColor(dc), GetBkColor(dc)};
    ReleaseDC(target, dc);
    EXPECT_NE(brush, nullptr);
    return colours;
  }
};

// Once per Enter, with the result field's text, also when it is the same;
// none for the keys typed.
TEST_F(LookAndSpeechTest, EachEnterAnnouncesTheResultOnce) {
  Win32Window& form = open(bothViews());
  type(L"6*7");
  EXPECT_TRUE(form.announcements().empty());
  key(VK_RETURN);
  key(VK_RETURN);
  const std::u16string result(reinterpret_cast<const char16_t*>(text(form.control("l1")).c_str()));
  ASSERT_FALSE(result.empty());
  EXPECT_EQ(form.announcements(), (std::vector<std::u16string>{result, result}));
  // A notification while a UI Automation client listens, else the field's
  // value change (Wine: no client), once each.
  using Way = UiaAnnouncer::Way;
  HMODULE core = LoadLibraryW(L"uiautomationcore.dll");
  const auto listening = reinterpret_cast<uia::ClientsAreListening>(
      reinterpret_cast<void*>(GetProcAddress(core, "UiaClientsAreListening")));
  const auto notification = GetProcAddress(core, "UiaRaiseNotificationEvent");
  const Way expected = notification != nullptr && listening != nullptr && listening()
                           ? Way::kNotification
                           : Way::kValueChange;
  EXPECT_EQ(form.announcementWays(), (std::vector<Way>{expected, expected}));
}

TEST_F(LookAndSpeechTest, NothingAnnouncedWhenTurnedOff) {
  Win32Window& form = open("[Window]\nAnnounce=0\n");
  type(L"1+1");
  key(VK_RETURN);
  EXPECT_TRUE(form.announcements().empty());
}

// The registry's choice at the start and as it changes, both ways.
TEST_F(LookAndSpeechTest, FollowsTheDesktopsDarkChoice) {
  setAppsUseLightTheme(0);
  Win32Window& form = open("[Window]\nOnKey=1\nOnMem=1\nOnHist=1\n");
  EXPECT_EQ(form.form().look(), WindowLook::kDark);
  // The input line, and the history list in the same colours.
  for (const auto& [control, message] :
       {std::pair{"e1", WM_CTLCOLOREDIT}, std::pair{"h1", WM_CTLCOLORLISTBOX}}) {
    SCOPED_TRACE(control);
    const ColourPair dark = drawnColours(control, message);
    EXPECT_EQ(dark.background, coloursOf(WindowLook::kDark, ColourRole::kEdit).background);
    EXPECT_EQ(dark.text, coloursOf(WindowLook::kDark, ColourRole::kEdit).text);
  }
  setAppsUseLightTheme(1);
  tellColourSetChanged();
  EXPECT_EQ(form.form().look(), WindowLook::kLight);
  EXPECT_EQ(drawnColours("e1", WM_CTLCOLOREDIT).background, GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(drawnColours("h1", WM_CTLCOLORLISTBOX).background, GetSysColor(COLOR_WINDOW));
  setAppsUseLightTheme(0);
  tellColourSetChanged();
  EXPECT_EQ(form.form().look(), WindowLook::kDark);
}

TEST_F(LookAndSpeechTest, ThemeSettingOverridesTheDesktop) {
  setAppsUseLightTheme(0);
  Win32Window& form = open("[Window]\nTheme=light\n");
  EXPECT_EQ(form.form().look(), WindowLook::kLight);
}

// High contrast and the light look draw with the system's pairs only; the
// light pairs as Windows (or Wine) sets them keep their contrast too.
TEST_F(LookAndSpeechTest, SystemColourPairsInTheLightAndHighContrastLooks) {
  for (const WindowLook look : {WindowLook::kLight, WindowLook::kHighContrast}) {
    for (const ColourRole role :
         {ColourRole::kWindow, ColourRole::kEdit, ColourRole::kResult, ColourRole::kKey}) {
      const ColourPair pair = coloursOf(look, role);
      const auto rgb = [](COLORREF c) { return Rgb{GetRValue(c), GetGValue(c), GetBValue(c)}; };
      EXPECT_GE(contrastRatio(rgb(pair.text), rgb(pair.background)), kMinimumTextContrast);
      const bool system =
          pair.text == GetSysColor(COLOR_BTNTEXT) || pair.text == GetSysColor(COLOR_WINDOWTEXT);
      EXPECT_TRUE(system) << "a colour of its own in the look " << static_cast<int>(look);
    }
  }
}

}  // namespace
}  // namespace tallyvon::win32
