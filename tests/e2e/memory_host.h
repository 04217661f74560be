#pragma once
// A window with no toolkit: the form (window/form/tform1.h) on a host that
// keeps every control in memory, driven by the steps a user takes. It does
// what the native windows' own controls do and nothing more: an edit field
// holds a text with a caret and a selection and takes typed characters,
// Backspace, Delete and the caret keys; a list holds its rows and the one
// selected; a popup menu is walked with the
// arrow keys; an error box waits for Return. Everything else is the
// form's, so the end-to-end table runs on it in milliseconds
// (cases_in_memory_test.cpp), and the layer's tests use it as their window.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "window/form/control_names.h"
#include "window/form/form_host.h"
#include "window/form/key_routing.h"
#include "window/form/tform1.h"

namespace tallyvon {

struct MemoryWindowOptions {
  // The screen's density; the window's text height follows it as Windows'
  // does: 15 at 120, 24 at 192.
  int pixelsPerInch = kDesignPixelsPerInch;
  // The window has no frame until frameIt(), as under an X11 window manager
  // that frames a window only once it is shown.
  bool framedLate = false;
  // What the desktop reports of its look as the window starts.
  DesktopLook desktopLook;
  // Reads memory texts that are no UTF-8 in that code page, as Windows does
  // (memory_text.h); none: UTF-8 only.
  AnsiCharacterDecoder ansiDecoder = nullptr;
  // A window manager moves the frame there as it first shows the window,
  // before the window is on the screen.
  std::optional<ScreenPoint> managerPlacesAt;
};

class MemoryWindow : public FormHost {
 public:
  struct Field {
    std::u16string text;
    TextRange selection;  // the caret is at selection.end
    int typingLimit = 0;
  };
  struct Control {
    Bounds bounds;
    bool shown = true;
    bool tabStop = false;
  };
  struct List {
    std::vector<std::u16string> rows;
    int selection = -1;
  };
  struct OpenMenu {
    std::string carrier;
    std::optional<ScreenPoint> at;
    int highlighted = -1;  // the item the arrow keys have reached
  };

  // Builds the form with its settings file at `settingsPath` and shows it.
  explicit MemoryWindow(const std::string& settingsPath, MemoryWindowOptions options = {});
  ~MemoryWindow() override;

  TForm1& form() { return *form_; }
  bool closed() const { return closed_; }

  // A user's steps. A key is named as X names it: "Return", "Tab",
  // "shift+Tab", "ctrl+w", "alt+F4", "Down", "BackSpace", "a", "1".
  void type(std::u16string_view text);
  void key(std::string_view name);
  // A press and release of the left button on `control`, at `x` units from
  // its left edge (its middle when not given).
  void click(std::string_view control, std::optional<int> x = std::nullopt);
  void rightClick(std::string_view control);
  // A click on an item of the open popup menu: the menu closes and the item
  // is chosen. A separator, or no open menu, takes the click and does nothing.
  void clickMenuItem(std::string_view item);
  void middleClick(std::string_view control);
  // In an edit field, at caret position `position`; on a list, on its row
  // `position`.
  void doubleClick(std::string_view control, std::size_t position);
  // The user drags the frame to a client size, or a window manager sets one.
  void resizeTo(WindowSize client);
  // The user drags the window by its title bar: its frame to that place.
  void moveFrameTo(int left, int top);
  // A window manager maximises the window in these directions: in each, its
  // frame's edges go to the work area's; taking a direction back returns
  // the place and size the window had in it before.
  void maximize(ManagerStates states);
  // The user drags the window onto a screen of another density, as Windows
  // reports it: the form takes the scale of that screen.
  void moveToScreenOf(int pixelsPerInch);
  // Another program's window becomes active, then this one again.
  void deactivate();
  void activate();
  // A close request from outside: the close box, the task bar.
  void requestClose();
  // The window manager puts its frame around the window (framedLate): the
  // frame keeps its top left corner, and the client area moves inside it.
  void frameIt();

  // What the window shows.
  const Field& field(std::string_view edit) const { return fields_.at(std::string(edit)); }
  const Control& control(std::string_view name) const { return controls_.at(std::string(name)); }
  const List& list(std::string_view name) const { return lists_.at(std::string(name)); }
  std::string_view focused() const { return focused_; }
  bool active() const { return active_; }
  WindowSize clientSize() const { return client_; }
  const SizeLimitValues& publishedLimits() const { return limits_; }
  bool stayOnTop() const { return onTop_; }
  bool menuChecked(std::string_view item) const;
  const std::optional<OpenMenu>& openMenu() const { return menu_; }
  // The error boxes shown so far, and whether the last is still up.
  const std::vector<ErrorBox>& errorBoxes() const { return boxes_; }
  bool errorBoxUp() const { return boxUp_; }
  const std::u16string& clipboard() const { return clipboard_; }
  // What screen readers were given to speak, in order, each with the result
  // field's text at that moment.
  struct Announcement {
    std::u16string text;
    std::u16string resultShown;
    bool operator==(const Announcement&) const = default;
  };
  const std::vector<Announcement>& announcements() const { return announcements_; }
  // Every look the window was given, in order.
  const std::vector<WindowLook>& looks() const { return looks_; }
  WindowPlace place() const { return windowPlace(); }
  // Every size the host gave the window, in order.
  const std::vector<WindowSize>& sizes() const { return sizes_; }
  void setClipboard(std::u16string text) { clipboard_ = std::move(text); }
  // How wide the host draws a character, for the error box and for a click
  // that places the caret.
  static constexpr int kCharacterWidth = 7;

  // FormHost
  int textHeight() const override { return textHeightForDensity(pixelsPerInch_); }
  std::u16string fieldText(std::string_view edit) const override;
  void setFieldText(std::string_view edit, std::u16string_view text) override;
  void selectText(std::string_view edit, TextRange range) override;
  void setTypingLimit(std::string_view edit, int characters) override;
  void typeText(std::string_view edit, std::u16string_view text) override;
  void setShown(std::string_view control, bool shown) override;
  void setTabStop(std::string_view control, bool on) override;
  void setBounds(std::string_view control, const Bounds& bounds) override;
  void setListRows(std::string_view list, const std::vector<std::u16string>& rows) override;
  void insertListRow(std::string_view list, int index, std::u16string_view text) override;
  void removeListRow(std::string_view list, int index) override;
  int listSelection(std::string_view list) const override { return this->list(list).selection; }
  void selectListRow(std::string_view list, int index) override;
  std::string_view focusedControl() const override { return focused_; }
  void setFocus(std::string_view control) override;
  void setClientSize(WindowSize size) override;
  void applySizeLimits(const SizeLimitValues& limits, WindowSize size) override;
  void moveTo(int left, int top) override;
  WindowPlace windowPlace() const override;
  std::vector<ScreenRect> workAreas() const override { return {kScreen}; }
  // The one screen's work area: 1280 by 1024 less a task bar of 40.
  static constexpr ScreenRect kScreen{0, 0, 1280, 984};
  void takeBackMaximize(ManagerStates states) override;
  void setStayOnTop(bool on) override { onTop_ = on; }
  void setMenuChecked(std::string_view item, bool on) override;
  void openPopupMenu(std::string_view carrier, std::optional<ScreenPoint> at) override;
  ErrorBoxMetrics errorBoxMetrics() const override;
  void showErrorBox(const ErrorBox& box) override;
  void copyToClipboard(std::u16string_view text) override { clipboard_ = text; }
  std::string applicationTitle() const override { return "tallyvon"; }
  AnsiCharacterDecoder ansiDecoder() const override { return ansiDecoder_; }
  void closeWindow() override { closed_ = true; }
  void announce(std::u16string_view text) override {
    announcements_.push_back({std::u16string(text), field(controls::kResultField).text});
  }
  void applyLook(WindowLook look) override { looks_.push_back(look); }

 private:
  void keyInField(int virtualKey, KeyModifiers modifiers);
  void keyInMenu(int virtualKey);
  void insert(std::u16string_view text);
  void reportSize(WindowSize size);
  bool isEdit(std::string_view name) const { return fields_.contains(std::string(name)); }

  int pixelsPerInch_;
  std::map<std::string, Field, std::less<>> fields_;
  std::map<std::string, Control, std::less<>> controls_;
  std::map<std::string, List, std::less<>> lists_;
  std::map<std::string, bool, std::less<>> checks_;
  std::string focused_;
  std::string focusWhileInactive_;
  bool active_ = true;
  WindowSize client_;
  // Before a maximise: the frame's left and the client width (across), its
  // top and the client height (down).
  int normalLeft_ = 0, normalWidth_ = 0, normalTop_ = 0, normalHeight_ = 0;
  SizeLimitValues limits_;
  std::vector<WindowSize> sizes_;
  WindowPlace place_;
  static constexpr int kFrameLeft = 4;  // the frame's border and title bar
  static constexpr int kFrameTop = 23;
  bool framed_ = true;
  bool onTop_ = false;
  std::optional<OpenMenu> menu_;
  std::vector<ErrorBox> boxes_;
  bool boxUp_ = false;
  std::u16string clipboard_;
  bool closed_ = false;
  std::vector<Announcement> announcements_;
  std::vector<WindowLook> looks_;
  AnsiCharacterDecoder ansiDecoder_;
  std::unique_ptr<TForm1> form_;
};

// A key as X names it: "ctrl+w" -> 'W' with Ctrl; "Return" -> VK_RETURN.
// Throws std::invalid_argument for a name it does not know.
struct NamedKey {
  int virtualKey = 0;
  KeyModifiers modifiers;
  std::optional<char32_t> character;  // what the keyboard layout types
};
NamedKey namedKey(std::string_view name);

// The keys that namedKey knows by a name of more than one character
// ("Return", "Tab", ...), besides the single characters it also takes.
std::vector<std::string_view> namedKeyNames();

}  // namespace tallyvon
