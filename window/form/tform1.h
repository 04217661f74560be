#pragma once
// The calculator's one window, `TForm1`, as every host shares it: built from
// the form description over a host that owns the native controls
// (form_host.h). Every decision is made here: what each event runs (one
// table of handlers by name, form_commands.h), where a key goes, which
// control has the focus, what a view switch changes, the size limits, the
// layout, what is loaded and saved, and what the error box shows. The texts
// of the five edit fields stay in the host's fields: they are the
// calculator's whole state, read and written whole by each command.
//
// Every event that runs a handler runs it at the handler edge: whatever it
// throws is shown in the error box, and the program goes on with the state
// the handler left.

#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/commands.h"
#include "settings/history_file.h"
#include "window/form/edit_field_rules.h"
#include "window/form/form_commands.h"
#include "window/form/form_host.h"
#include "window/form/form_settings.h"
#include "window/form/key_routing.h"
#include "window/form/screen_scale.h"
#include "window/form/size_limits.h"
#include "window/form/window_look.h"
#include "window/form/window_placement.h"

namespace tallyvon {

class TForm1 : private SettingsHost, private SizeLimitsHost, private FormCommands {
 public:
  // Gives every control of `host` its described place and tab stop, and
  // the window its described client size, each grown by the host's text
  // height over 12 (screen_scale.h). Throws std::logic_error when
  // the description binds an event to a name that no handler answers to.
  TForm1(FormHost& host, std::string settingsPath);
  // Runs FormCreate, which reads the settings file at `settingsPath` and
  // applies the saved place, width, views and memory texts. The host calls
  // it once it can report the form's events.
  void create();
  ~TForm1() override;
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // The window's own handlers.
  void FormCreate();
  void FormClose();
  void FormResize();

  // Events that the host reports.
  // The window is shown for the first time: the focus goes to the first
  // control in tab order.
  void shown();
  // The window is on the screen for the first time, where the window
  // manager put it: what moved or sized it until now was not the user
  // (settingsPlacedOnScreen). Reported once, when the window is first
  // exposed, after the manager's own moves of the start; where windows
  // are placed only by the program (Windows), when it is shown. Either way
  // before the window is first drawn: a shown history band gets its rows.
  void placedOnScreen();
  // A button's click, by the mouse, a key or the program: runs the click
  // handler that the description binds, also while the button is hidden.
  void click(std::string_view control) override;
  // An item of pop1 chosen, from the menu or by its shortcut.
  void chooseMenuItem(std::string_view item);
  // A key went down while the window is active, before any control sees
  // it (key_routing.h). True: the key is used up, and no character comes
  // of it.
  bool keyDown(int virtualKey, KeyModifiers modifiers);
  // A character typed in an edit field, before the field handles it: its
  // character handler runs (Enter in e1 or l1 clicks "="). The field then
  // handles the character as usual.
  void typed(std::string_view edit, char32_t character);
  // A right-click on `control` at `at`, or the keyboard's menu key while
  // it has the focus (no point). Opens pop1 where the control or a parent
  // carries it; kEditMenu tells the host to open the field's own menu.
  ContextMenu contextMenu(std::string_view control, std::optional<ScreenPoint> at);
  // Whether a press of `button` on `control` gives it the keyboard focus
  // (pressMovesFocus, edit_field_rules.h).
  static bool pressMovesFocus(std::string_view control, PressedButton button);
  // The copy key in an edit field. True: the form did what it does (the
  // whole result copied, or nothing); false: the field copies its
  // selection as usual.
  bool copyKey(std::string_view edit, bool hasSelection);
  // A double-click in an edit field at caret position `position`: selects
  // the run of characters there (doubleClickSelection).
  void doubleClicked(std::string_view edit, std::size_t position);
  // A double-click on a row of a list: as Enter on it.
  void listDoubleClicked(std::string_view list);
  // An edit field lost the keyboard focus.
  void focusLost(std::string_view edit, FocusLoss loss);
  // The window's client size now, in pixels. A size outside the
  // limits (a window manager that ignores them) is taken back; any other
  // runs FormResize.
  void resized(WindowSize client);
  // The window moved, changed its size or a window manager's state.
  void placeChanged();
  // The window went to a screen whose text height is `textHeight`: every
  // control takes its described place at the new scale, the client width
  // keeps its share of the screen, the height and limits follow the views,
  // and the layout runs once the host reports the size. The host gives the
  // window clientSizeAt(textHeight) itself, asked for before the change.
  void changeScale(int textHeight);
  // The client size that changeScale gives the window.
  WindowSize clientSizeAt(int textHeight) const;
  // A window manager has put its frame around the shown window, so that
  // the frame's size is now the real one (a host that knows it from the
  // start need not report this). A window that the start moved onto a
  // screen is then moved again, where needed, so that the whole frame lies
  // on that screen.
  void framed();
  // A close request (the close box, Alt+F4, the task bar, "閉じる"): runs
  // FormClose, which saves the settings. True: the window may go; false:
  // the save failed and was shown, and the window stays open.
  bool closeRequested();
  // The desktop session ends: the window goes without saving.
  void sessionEnding();
  // The desktop's look at the start (reported before create()) or as it
  // changed: the window takes the look that follows (lookFor) when it
  // differs from the one it has.
  void desktopLookChanged(DesktopLook desktop);
  // An entry recalled from the history into the input line: screen readers
  // are told (historyRecallAnnouncement), unless announcements are off.
  void announceHistoryRecall(std::u16string_view text);

  // What the host reads.
  // The scale the window is built at, for the fonts.
  const ScreenScale& scale() const { return scale_; }
  // The outer frame's place and the client width that the window comes
  // back to and the close saves: in a direction that a window manager has
  // maximised, the normal ones from before.
  Placement placeToComeBackTo() const;
  WindowSize clientSize() const { return client_; }
  const SizeLimitValues& sizeLimits() const { return sizeLimits_.values(); }
  // `size` brought within the size limits.
  WindowSize withinLimits(WindowSize size) const { return sizeLimits_.clamp(size); }
  // A control's bounds relative to its parent, and to the client area.
  Bounds bounds(std::string_view control) const;
  Bounds clientBounds(std::string_view control) const;
  bool isChecked(std::string_view menuItem) const;
  // The look the window has now.
  WindowLook look() const { return look_; }
  bool hasTabStop(std::string_view control) const;
  // Shown, and at least partly inside the client area: only such a
  // control may hold the focus.
  bool canBeSeen(std::string_view control) const;
  // The history as this run holds it, oldest first.
  const std::vector<HistoryEntry>& history() const { return history_; }

 private:
  struct ControlState {
    const ControlDescription* description = nullptr;
    Bounds bounds;
    bool shown = true;
    bool tabStop = false;
  };

  // Runs `handler`; an error it throws is shown in the error box. Returns
  // whether it ended without an error.
  bool runAtHandlerEdge(const std::function<void()>& handler);
  void showError(std::string_view message);
  // Runs what the handler named `event` does; `sender` is the control or
  // menu item whose event it is.
  void runHandler(std::string_view event, std::string_view sender, char32_t character = 0);
  void requestClose();
  // FormCommands: what the handlers do to the window.
  // Reads the five texts, runs the command, writes back what it wrote.
  void onTexts(const std::function<void(CalculatorTexts&)>& command) override;
  int resultFieldWidth() const override;
  void switchView(ViewOption option) override;
  void close() override;
  void addToHistory(const CalculatorTexts& evaluated) override;
  void copyWholeHistory() override;
  void clearHistory() override;

  // The history band.
  // Reads the history file (where it is kept), unless that was done.
  void loadHistoryFile();
  // Puts the history's rows on the list, the newest selected, unless the
  // list already shows them.
  void fillHistoryList();
  // Saves the history to its file, where it is kept; throws when it cannot.
  void saveHistoryFile();
  // A key on the history list; true when the list used it.
  bool historyKeyDown(int virtualKey, KeyModifiers modifiers);
  // The selected entry, or -1.
  int selectedEntry() const;
  void recallEntryLine(int entry);
  void insertEntryResult(int entry);
  void removeEntry(int entry);
  void announceResult() override;
  void announceMemory(MemoryAction action, int slot) override;
  void announce(std::u16string_view text);
  // Gives the host the look that the theme and the desktop ask for, when
  // it differs from the one it has (or always: `first`).
  void applyLook(bool first);

  // The five texts as bytes, and back.
  CalculatorTexts readTexts() const;
  void writeTexts(const CalculatorTexts& texts);
  void writeField(std::string_view edit, const std::u16string& text);
  // How a slot shows bytes from the settings file (memory_text.h).
  std::u16string memoryTextShown(const std::string& bytes) const;
  // The bytes to save for a slot: those it came with while it shows them.
  std::string memoryTextToSaveOf(int slot) const;
  // A command's text for a slot, in the bytes the input line holds text in.
  void writeMemoryText(int slot, const std::string& bytes);
  std::string_view slotName(int slot) const;

  // Focus.
  void focusByKeyboard(std::string_view control);
  void moveFocusToSibling(std::string_view from, bool forward);
  void moveFocusAlongTabOrder(bool forward);

  ControlState& state(std::string_view control);
  const ControlState& state(std::string_view control) const;
  static std::string_view optionItem(ViewOption option);
  // Moves the window back to its normal place in the directions given.
  void returnToNormalPlace(ManagerStates directions);

  // SettingsHost and its ViewHost.
  WindowSettings currentSettings() const override;
  int clientHeight() const override { return client_.height; }
  void moveTo(int left, int top) override;
  void setMemoryText(int slot, const std::string& bytes) override;
  void keepOnAScreen() override;
  void setKeepHistory(bool keep) override { keepHistory_ = keep; }
  void setThemeAndAnnouncements(WindowTheme theme, bool announce) override;
  bool isChecked(ViewOption option) const override;
  void setChecked(ViewOption option, bool on) override;
  void setStayOnTop(bool on) override;
  void setShown(std::string_view control, bool shown) override;
  void setTabStop(std::string_view control, bool on) override;
  int clientWidth() const override { return client_.width; }
  int barWidth() const override;
  ScreenScale screenScale() const override { return scale_; }
  // The size limits of the views as they stand, at `scale`; none before
  // FormCreate has set them.
  SizeLimitValues limitsAt(const ScreenScale& scale) const;
  void applyLayout(const std::vector<LayoutAssignment>& assignments) override;
  void keepFocusInSight() override;
  void reportResize() override;
  // SizeLimitsHost
  WindowSize windowSize() const override { return client_; }
  void applyLimits(const SizeLimitValues& limits, WindowSize size) override;
  void resizeWindow(WindowSize size) override;

  FormHost& host_;
  ScreenScale scale_;
  std::string settingsPath_;
  LoadedSettings loaded_;  // what FormCreate found, for FormClose
  std::map<std::string_view, ControlState, std::less<>> controls_;
  std::map<std::string_view, bool, std::less<>> checked_;
  WindowSize client_ = scale_.toScreen(WindowSize{kFormClientWidth, kFormClientHeight});
  SizeLimits sizeLimits_{*this};
  NormalPlacement placement_;
  // The bytes each memory slot was loaded with, or that a command last wrote
  // into it as another text: a text the user leaves alone is saved back as
  // these bytes, whatever code page (memory_text.h).
  std::array<std::string, kMemorySlots> memoryBytes_;
  AnsiCharacterDecoder ansiDecoder_;
  // The history: the tape of this run, oldest first, and what its file held
  // at the start.
  std::vector<HistoryEntry> history_;
  LoadedHistory historyAtStart_;
  bool historyLoaded_ = false;      // the file was read into history_
  bool historyListFilled_ = false;  // the list shows every entry of history_
  bool keepHistory_ = true;
  WindowTheme theme_ = WindowSettings{}.theme;
  bool announce_ = WindowSettings{}.announce;
  DesktopLook desktop_;
  WindowLook look_ = WindowLook::kLight;
  bool built_ = false;           // size reports before this run nothing
  bool movedOnAScreen_ = false;  // the start moved the window onto a screen
  ScreenPoint placeBeforeMove_;  // from the frame's place then
  bool onScreen_ = false;        // placedOnScreen has been reported
  bool takingBackSize_ = false;  // a size outside the limits is being undone
  // The window shows a size outside the limits, which it has asked to take
  // back: its place then is no normal one.
  bool sizeOutsideLimits_ = false;
  bool closing_ = false;        // FormClose runs (its error box may ask again)
  bool endingSession_ = false;  // the session ends: close without saving
};

// The program's window.
extern TForm1* Form1;

}  // namespace tallyvon
