// What a screen reader hears of the window through Microsoft Active
// Accessibility (UI Automation reads the same through its bridge): the
// form's name and description of the window and of every control, the
// memory rows' keys each their own; and each key's tooltip.

#include <oleacc.h>

#include <set>
#include <string>

#include "common/utf16_windows.h"
#include "tests/win32/window/window_fixture.h"
#include "window/form/form_description.h"

namespace tallyvon::win32 {
namespace {

struct Spoken {
  std::wstring name;
  std::wstring description;
};

// What MSAA answers for the window's own object (CHILDID_SELF), or for its
// child element `child` (a list's row: 1 for the first).
Spoken spokenFor(HWND window, LONG child = CHILDID_SELF) {
  Spoken spoken;
  IAccessible* object = nullptr;
  if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                        reinterpret_cast<void**>(&object))) ||
      object == nullptr) {
    return spoken;
  }
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = child;
  BSTR text = nullptr;
  if (SUCCEEDED(object->get_accName(self, &text)) && text != nullptr) spoken.name = text;
  SysFreeString(text);
  text = nullptr;
  if (SUCCEEDED(object->get_accDescription(self, &text)) && text != nullptr) {
    spoken.description = text;
  }
  SysFreeString(text);
  object->Release();
  return spoken;
}

class AccessibilityTest : public Win32WindowTest {
 protected:
  void SetUp() override {
    Win32WindowTest::SetUp();
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  }
  void TearDown() override {
    Win32WindowTest::TearDown();
    CoUninitialize();
  }
};

TEST_F(AccessibilityTest, EveryControlAndTheWindowSayTheFormsNameAndDescription) {
  Win32Window& form = open(bothViews());
  const Spoken window = spokenFor(form.handle());
  EXPECT_EQ(utf8(window.name), std::string(kFormAccessibleName));
  EXPECT_EQ(utf8(window.description), std::string(kFormAccessibleDescription));
  std::set<std::wstring> names;
  for (const ControlDescription& control : formControls()) {
    if (control.kind == ControlKind::kPopupMenu) continue;
    const Spoken spoken = spokenFor(form.control(control.name));
    EXPECT_EQ(utf8(spoken.name), std::string(control.accessibleName)) << control.name;
    EXPECT_EQ(utf8(spoken.description), std::string(control.accessibleDescription)) << control.name;
    EXPECT_TRUE(names.insert(spoken.name).second) << control.name << " says another's name";
  }
}

struct FoundTips {
  HWND tips = nullptr;
};

TEST_F(AccessibilityTest, EveryKeyShowsWhatItDoesWhenTheMouseRestsOnIt) {
  Win32Window& form = open(bothViews());
  FoundTips found;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM state) -> BOOL {
        wchar_t name[64] = {};
        GetClassNameW(window, name, 64);
        if (lstrcmpiW(name, TOOLTIPS_CLASSW) != 0) return TRUE;
        reinterpret_cast<FoundTips*>(state)->tips = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  ASSERT_NE(found.tips, nullptr);
  for (const ControlDescription& control : formControls()) {
    if (control.kind != ControlKind::kButton) continue;
    wchar_t text[256] = {};
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.hwnd = form.handle();
    tool.uId = reinterpret_cast<UINT_PTR>(form.control(control.name));
    tool.lpszText = text;
    SendMessageW(found.tips, TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&tool));
    EXPECT_EQ(utf8(text), std::string(toolTipOf(control))) << control.name;
  }
}

// The tooltip itself comes up when the pointer rests on a key: a visible
// tooltip window telling that key's text, for a key of each panel.
TEST_F(AccessibilityTest, TooltipAppearsWhenThePointerRestsOnAKey) {
  Win32Window& form = open(bothViews());
  HWND tips = nullptr;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM found) -> BOOL {
        wchar_t name[64] = {};
        GetClassNameW(window, name, 64);
        if (lstrcmpiW(name, TOOLTIPS_CLASSW) != 0) return TRUE;
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&tips));
  ASSERT_NE(tips, nullptr);
  for (const std::string_view name : {"bAns", "bb7", "bs2b"}) {
    const ControlDescription* control = findControl(name);
    ASSERT_NE(control, nullptr);
    HWND key = form.control(name);
    RECT bounds{};
    GetWindowRect(key, &bounds);
    sendPointerTo({(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2});
    std::wstring shown;
    const bool came = pump_.runUntil([&] {
      if (!IsWindowVisible(tips)) return false;
      wchar_t text[256] = {};
      TTTOOLINFOW tool{};
      tool.cbSize = sizeof(tool);
      tool.lpszText = text;
      if (!SendMessageW(tips, TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(&tool))) {
        return false;
      }
      shown = text;
      return tool.uId == reinterpret_cast<UINT_PTR>(key);
    });
    EXPECT_TRUE(came) << name << ": the tooltip shows \"" << utf8(shown) << "\"";
    EXPECT_EQ(utf8(shown), std::string(toolTipOf(*control))) << name;
  }
}

// Each entry of the history says its line and result, as the list shows it.
TEST_F(AccessibilityTest, EachHistoryEntrySaysItsLineAndResult) {
  Win32Window& form = open("[Window]\nOnHist=1\nKeepHistory=0\n");
  type(L"1+2*3");
  key(VK_RETURN);
  type(L"/6");
  key(VK_RETURN);
  HWND list = form.control(controls::kHistoryList);
  ASSERT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 2);
  EXPECT_EQ(utf8(spokenFor(list, 1).name), "1+2*3 = 9");
  EXPECT_EQ(utf8(spokenFor(list, 2).name), "1+2*3/6 = 1.5");
}

}  // namespace
}  // namespace tallyvon::win32
