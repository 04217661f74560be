#pragma once
// The calculator's one window on Windows, in plain Win32. It is built from
// the form description, as the Qt window is: every control is a member under
// its own name, every event runs the handler the description names, and
// every decision (key routing, focus, views, size limits, layout, load and
// save) is the toolkit-free layer's. This class creates the native controls,
// turns Windows' messages into the layer's events and applies its answers.
//
// Geometry is kept in design units (the description's pixels at 96 pixels
// per inch) and converted to screen pixels at the window system's edge
// (window/form/screen_scale.h), so that the layout, the size limits and the
// width in the settings file are the same on every screen.
//
// Every handler runs inside an edge that catches what it throws and shows it
// in the error box; no exception ever leaves a window procedure.

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/commands.h"
#include "window/form/form_description.h"
#include "window/form/form_settings.h"
#include "window/form/screen_scale.h"
#include "window/form/size_limits.h"
#include "window/form/view_switches.h"
#include "window/win32/fonts.h"
#include "window/win32/windows_headers.h"

namespace tallyvon::win32 {

// A menu item: its menu and its command identifier there.
struct MenuItem {
  HMENU menu = nullptr;
  UINT id = 0;
};

class TForm1 : private SizeLimitsHost, private SettingsHost {
 public:
  // Builds the window, hidden, then runs FormCreate, which reads the
  // settings file at `settingsPath` and applies the saved place, width,
  // views and memory.
  explicit TForm1(std::string settingsPath);
  // The settings file beside the executable.
  TForm1();
  ~TForm1() override;
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // Shows the window as the process was asked to (nCmdShow) and gives the
  // focus to the first control in tab order.
  void show(int showCommand);

  // The components, named as in the Qt window (window/qt/tform1.h tells what
  // each is). Bevel1 and the panels are windows of their own here.
  HWND bAns = nullptr;
  HWND e1 = nullptr;
  HWND s1 = nullptr;
  HWND s2 = nullptr;
  HWND s3 = nullptr;
  HWND Bevel1 = nullptr;
  HWND p1 = nullptr;
  HWND p2 = nullptr;
  HWND bs1a = nullptr;
  HWND bs1b = nullptr;
  HWND bs1c = nullptr;
  HWND bb1 = nullptr;
  HWND bb2 = nullptr;
  HWND bb0 = nullptr;
  HWND bb3 = nullptr;
  HWND bb00 = nullptr;
  HWND bb4 = nullptr;
  HWND bb5 = nullptr;
  HWND bb6 = nullptr;
  HWND bb7 = nullptr;
  HWND bb8 = nullptr;
  HWND bbPlus = nullptr;
  HWND bbMinu = nullptr;
  HWND bbMalt = nullptr;
  HWND bbDivi = nullptr;
  HWND bb9 = nullptr;
  HWND bbDot = nullptr;
  HWND bCrear = nullptr;
  HWND bBack = nullptr;
  HMENU pop1 = nullptr;
  MenuItem popFront;
  HWND bs2a = nullptr;
  HWND bs2b = nullptr;
  HWND bs2c = nullptr;
  HWND bs3a = nullptr;
  HWND bs3b = nullptr;
  HWND bs3c = nullptr;
  MenuItem Close1;
  MenuItem Close2;
  MenuItem popKey;
  HWND pAns = nullptr;
  HWND Pbar = nullptr;
  MenuItem popMem;
  HWND l1 = nullptr;

  // The handlers. The sender is the control whose event runs the handler
  // (the window itself for a menu item).
  void bAnsClick(HWND sender);
  void bs1aClick(HWND sender);
  void bs1bClick(HWND sender);
  void bs1cClick(HWND sender);
  void bCrearClick(HWND sender);
  void bBackClick(HWND sender);
  void bbPlusClick(HWND sender);
  void bbMinuClick(HWND sender);
  void bbMaltClick(HWND sender);
  void bbDiviClick(HWND sender);
  void bbDotClick(HWND sender);
  void bb1Click(HWND sender);
  void bb2Click(HWND sender);
  void bb3Click(HWND sender);
  void bb4Click(HWND sender);
  void bb5Click(HWND sender);
  void bb6Click(HWND sender);
  void bb7Click(HWND sender);
  void bb8Click(HWND sender);
  void bb9Click(HWND sender);
  void bb0Click(HWND sender);
  void bb00Click(HWND sender);
  void bs2aClick(HWND sender);
  void bs2bClick(HWND sender);
  void bs2cClick(HWND sender);
  void Close2Click(HWND sender);
  void popFrontClick(HWND sender);
  void FormClose(HWND sender);
  void FormCreate(HWND sender);
  void bs3aClick(HWND sender);
  void bs3bClick(HWND sender);
  void bs3cClick(HWND sender);
  // Receives each character typed in e1 or l1 before the edit handles it.
  void e1KeyPress(HWND sender, wchar_t& key);
  void popKeyClick(HWND sender);
  void FormResize(HWND sender);
  void popMemClick(HWND sender);

  HWND handle() const { return window_; }
  // The control's window, or nullptr (pop1 and its items are no windows).
  HWND control(std::string_view name) const;
  // The description's name of a control window of this form, or "".
  std::string_view nameOf(HWND control) const;
  // The command identifier of a pop1 item, 0 for an unknown name.
  UINT menuCommand(std::string_view item) const;
  // A control's place relative to the window's client area, in design units.
  Bounds clientBounds(std::string_view name) const;
  // The window's client size in design units.
  WindowSize clientSize() const { return client_; }
  const SizeLimitValues& sizeLimits() const { return sizeLimits_.values(); }
  const ScreenScale& scale() const { return scale_; }

  // A click that the program performs: runs the control's click handler as
  // a mouse click does, whether the control is shown or not.
  void clickControl(std::string_view name);
  void clickMenuItem(std::string_view name);

  // Offered every message of the thread before it is translated: the
  // routing of keys. True when the message was used up.
  bool preTranslateMessage(const MSG& message);

  // Whether a handler of that name exists for the description to bind an
  // event to. Building the window throws std::logic_error for a name that
  // does not resolve.
  static bool hasHandler(std::string_view name);

 private:
  using ClickHandler = void (TForm1::*)(HWND);
  using KeyPressHandler = void (TForm1::*)(HWND, wchar_t&);
  struct Control {
    const ControlDescription* description = nullptr;
    HWND window = nullptr;
    Bounds bounds;                       // relative to the parent, design units
    ClickHandler click = nullptr;        // buttons
    KeyPressHandler keyPress = nullptr;  // edits with a character event
  };

  static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK editProcedure(HWND edit, UINT message, WPARAM wParam, LPARAM lParam,
                                        UINT_PTR id, DWORD_PTR form);
  LRESULT handleEditMessage(HWND edit, UINT message, WPARAM wParam, LPARAM lParam);

  void createWindow();
  void buildFromDescription();
  void buildPopupMenu();
  void bindComponents();
  void bindEvents();
  void applyFonts();
  void placeControl(const Control& control);
  void placeAllControls();
  void takeScreen(int pixelsPerInch);

  // Commands on the five texts.
  template <class Command>
  void runCommand(Command&& command);
  CalculatorTexts readTexts() const;
  void writeTexts(const CalculatorTexts& texts);
  void writeField(HWND field, const std::u16string& text);
  void pressKeypadKey(Key key);

  // Keys, focus and menus.
  void moveFocusToSibling(std::string_view from, bool forward);
  void moveFocusAlongTabOrder(bool forward);
  void focusByKeyboard(std::string_view name);
  bool canBeSeen(std::string_view name) const;
  void openPopupMenu(HWND clicked, LPARAM at);
  void runMenuCommand(UINT id);
  void close();
  void endSession();

  // The frame's size around a client area of `client` screen pixels.
  SIZE frameSizeFor(SIZE client) const;
  void clientResized(int screenWidth, int screenHeight);

  // SettingsHost
  WindowSettings currentSettings() const override;
  int clientHeight() const override { return client_.height; }
  void moveTo(int left, int top) override;
  void setMemoryText(int slot, const std::string& bytes) override;
  // ViewHost
  bool isChecked(ViewOption option) const override;
  void setChecked(ViewOption option, bool on) override;
  void setStayOnTop(bool on) override;
  void setShown(std::string_view control, bool shown) override;
  void setTabStop(std::string_view control, bool on) override;
  int clientWidth() const override { return client_.width; }
  int barWidth() const override;
  void applyLayout(const std::vector<LayoutAssignment>& assignments) override;
  void keepFocusInSight() override;
  void reportResize() override;
  // SizeLimitsHost
  WindowSize windowSize() const override { return client_; }
  void applyLimits(const SizeLimitValues& limits, WindowSize size) override;
  void resizeWindow(WindowSize size) override;

  MenuItem viewItem(ViewOption option) const;

  std::string settingsPath_;
  HWND window_ = nullptr;
  std::unordered_map<std::string_view, Control> controls_;
  std::unordered_map<HWND, std::string_view> names_;
  std::vector<std::string_view> menuItemNames_;  // by command identifier - kFirstMenuCommand
  std::unordered_map<std::string_view, ClickHandler> menuHandlers_;
  FontSet fonts_;
  ScreenScale scale_;
  int pixelsPerInch_ = kDesignPixelsPerInch;
  WindowSize client_{kFormClientWidth, kFormClientHeight};  // design units
  SizeLimits sizeLimits_{*this};
  // The bytes each memory slot was loaded or last written with: a text the
  // user leaves alone is saved back as these bytes, whatever code page.
  std::array<std::string, kMemorySlots> memoryBytes_;
  HWND focusWhileInactive_ = nullptr;
  bool built_ = false;          // resize reports before this run nothing
  bool endingSession_ = false;  // the session ends: close without saving
  bool closing_ = false;
};

// The program's window.
extern TForm1* Form1;

// Runs the thread's message loop, with the window's key routing, until the
// quit message; returns its exit code.
int runMessageLoop(TForm1& form);

}  // namespace tallyvon::win32
