#pragma once
// The calculator's one window. It is built from the form description: every
// control is a member under its own name, and every event runs one handler,
// named after the control and the event. The texts of the input line, the
// result field and the three memory slots are the calculator's whole state.
//
// Every handler runs inside an edge that catches what it throws and shows it
// in the error box; no exception ever reaches Qt's event loop.

#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/commands.h"
#include "settings/settings.h"
#include "window/form/form_settings.h"
#include "window/form/proportional_layout.h"
#include "window/form/size_limits.h"
#include "window/form/view_modes.h"
#include "window/form/view_switches.h"
#include "window/form/window_placement.h"

class QAction;
class QMenu;
class QPushButton;

namespace tallyvon {

class BevelBox;
class LineEdit;
class ManagerStateWatcher;
class Panel;

class TForm1 : public QWidget, private SizeLimitsHost, private SettingsHost {
 public:
  // Builds the window, then runs FormCreate, which reads the settings file
  // at `settingsPath` and applies the saved place, width, views and memory.
  explicit TForm1(std::string settingsPath, QWidget* parent = nullptr);
  // The settings file beside the executable.
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  // The components, in the order of the form's declaration. The short names
  // tell kind and place:
  //   e1            the input line (an edit)
  //   l1            the result field, read-only, inside the result panel pAns
  //   s1, s2, s3    the three memory slots, ordinary edits
  //   Bevel1        the lowered frame around e1
  //   p1            the keypad panel; pAns the result panel; p2 the memory
  //                 panel; Pbar the bar between keypad and memory panel
  //   bAns          "=";  bCrear "CREAR" (clear all);  bBack "BACK"
  //   bb0..bb9      the digit keys;  bb00 "00";  bbDot the point "・"
  //   bbPlus, bbMinu, bbMalt, bbDivi   "+", "-", "*" (mal), "/"
  //   bs<n>a/b/c    memory row n: a ">" stores the result in slot n,
  //                 b "∧" recalls it into the input line, c "C" clears it
  //   pop1          the popup menu; popFront stay on top, popKey show the
  //                 keypad, popMem show the memory panel, Close1 the
  //                 separator line, Close2 "閉じる" (close)
  QPushButton* bAns = nullptr;
  LineEdit* e1 = nullptr;
  LineEdit* s1 = nullptr;
  LineEdit* s2 = nullptr;
  LineEdit* s3 = nullptr;
  BevelBox* Bevel1 = nullptr;
  Panel* p1 = nullptr;
  Panel* p2 = nullptr;
  QPushButton* bs1a = nullptr;
  QPushButton* bs1b = nullptr;
  QPushButton* bs1c = nullptr;
  QPushButton* bb1 = nullptr;
  QPushButton* bb2 = nullptr;
  QPushButton* bb0 = nullptr;
  QPushButton* bb3 = nullptr;
  QPushButton* bb00 = nullptr;
  QPushButton* bb4 = nullptr;
  QPushButton* bb5 = nullptr;
  QPushButton* bb6 = nullptr;
  QPushButton* bb7 = nullptr;
  QPushButton* bb8 = nullptr;
  QPushButton* bbPlus = nullptr;
  QPushButton* bbMinu = nullptr;
  QPushButton* bbMalt = nullptr;
  QPushButton* bbDivi = nullptr;
  QPushButton* bb9 = nullptr;
  QPushButton* bbDot = nullptr;
  QPushButton* bCrear = nullptr;
  QPushButton* bBack = nullptr;
  QMenu* pop1 = nullptr;
  QAction* popFront = nullptr;
  QPushButton* bs2a = nullptr;
  QPushButton* bs2b = nullptr;
  QPushButton* bs2c = nullptr;
  QPushButton* bs3a = nullptr;
  QPushButton* bs3b = nullptr;
  QPushButton* bs3c = nullptr;
  QAction* Close1 = nullptr;
  QAction* Close2 = nullptr;
  QAction* popKey = nullptr;
  Panel* pAns = nullptr;
  Panel* Pbar = nullptr;
  QAction* popMem = nullptr;
  LineEdit* l1 = nullptr;

  // The handlers. The sender is the control whose event runs the handler.
  void bAnsClick(QObject* sender);
  void bs1aClick(QObject* sender);
  void bs1bClick(QObject* sender);
  void bs1cClick(QObject* sender);
  void bCrearClick(QObject* sender);
  void bBackClick(QObject* sender);
  void bbPlusClick(QObject* sender);
  void bbMinuClick(QObject* sender);
  void bbMaltClick(QObject* sender);
  void bbDiviClick(QObject* sender);
  void bbDotClick(QObject* sender);
  void bb1Click(QObject* sender);
  void bb2Click(QObject* sender);
  void bb3Click(QObject* sender);
  void bb4Click(QObject* sender);
  void bb5Click(QObject* sender);
  void bb6Click(QObject* sender);
  void bb7Click(QObject* sender);
  void bb8Click(QObject* sender);
  void bb9Click(QObject* sender);
  void bb0Click(QObject* sender);
  void bb00Click(QObject* sender);
  void bs2aClick(QObject* sender);
  void bs2bClick(QObject* sender);
  void bs2cClick(QObject* sender);
  void Close2Click(QObject* sender);
  void popFrontClick(QObject* sender);
  void FormClose(QObject* sender);
  void FormCreate(QObject* sender);
  void bs3aClick(QObject* sender);
  void bs3bClick(QObject* sender);
  void bs3cClick(QObject* sender);
  // Receives each character typed in e1 or l1 before the edit handles it;
  // it never changes or swallows the character.
  void e1KeyPress(QObject* sender, char32_t& key);
  void popKeyClick(QObject* sender);
  void FormResize(QObject* sender);
  void popMemClick(QObject* sender);

  // The control of the description with that name (pop1 included).
  QWidget* control(std::string_view name) const;

  // Whether a handler of that name exists for the description to bind an
  // event to. Building the window throws std::logic_error for a name that
  // does not resolve, or for a handler of the wrong kind for its control.
  static bool hasHandler(std::string_view name);
  const SizeLimitValues& sizeLimits() const { return sizeLimits_.values(); }

  // How the window reads the window manager's maximise states and asks for
  // them to be taken back (X11 by default); tests put a desktop of their own.
  struct ManagerStateAccess {
    std::function<ManagerStates(const QWidget*)> read;
    std::function<void(const QWidget*, ManagerStates)> undo;
  };
  void setManagerStateAccess(ManagerStateAccess access) { stateAccess_ = std::move(access); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  // Tab and Shift+Tab: along the tab order, over controls that cannot be seen.
  bool focusNextPrevChild(bool next) override;

 private:
  using ClickHandler = void (TForm1::*)(QObject*);
  using KeyPressHandler = void (TForm1::*)(QObject*, char32_t&);

  void buildFromDescription();
  void bindComponents();
  void bindEvents();
  void setUpTabOrder();

  // A command on the five texts: read them, run it, write back what changed
  // (also when it throws, so that a shortened input line stays shortened).
  template <class Command>
  void runCommand(Command&& command);
  CalculatorTexts readTexts() const;
  void writeTexts(const CalculatorTexts& texts);
  void pressKeypadKey(Key key);

  bool routeKeyPress(QWidget* target, QKeyEvent* event);
  bool openPopupMenu(QWidget* target, QContextMenuEvent* event);
  void moveFocusToSibling(QWidget* from, bool forward);
  // Shown, enabled and at least partly inside the client area.
  bool canBeSeen(const QWidget* control) const;
  void clickMenuItem(QAction* item);

  // SettingsHost: what the settings load and save read and set.
  WindowSettings currentSettings() const override;
  int clientHeight() const override { return height(); }
  void moveTo(int left, int top) override { move(left, top); }
  void setMemoryText(int slot, const std::string& bytes) override;
  void hideControl(QWidget* control);
  void keepNormalState();
  // Notes the normal place while no maximise holds, and asks the window
  // manager to take back a maximise in one direction.
  void checkManagerStates();

  // The menu item whose check mark is the option.
  QAction* viewItem(ViewOption option) const;
  // ViewHost: the view switches' steps on this window.
  bool isChecked(ViewOption option) const override;
  void setChecked(ViewOption option, bool on) override;
  void setStayOnTop(bool on) override;
  void setShown(std::string_view control, bool shown) override;
  void setTabStop(std::string_view control, bool on) override;
  int clientWidth() const override { return width(); }
  int barWidth() const override;
  void applyLayout(const std::vector<LayoutAssignment>& assignments) override;
  void keepFocusInSight() override;
  void reportResize() override;

  // SizeLimitsHost
  WindowSize windowSize() const override;
  void applyLimits(const SizeLimitValues& limits, WindowSize size) override;
  void resizeWindow(WindowSize size) override;

  std::string settingsPath_;
  std::unordered_map<std::string_view, QWidget*> controls_;
  std::unordered_map<std::string_view, QAction*> menuItems_;
  std::unordered_map<const QObject*, KeyPressHandler> keyPressHandlers_;
  SizeLimits sizeLimits_{*this};
  NormalPlacement placement_;
  ManagerStateAccess stateAccess_;
  std::unique_ptr<ManagerStateWatcher> stateWatcher_;
  bool built_ = false;          // resize reports before this run nothing
  bool endingSession_ = false;  // the desktop session ends: close without saving
};

// The program's window.
extern TForm1* Form1;

}  // namespace tallyvon
