// Building the window from its form description: every control and menu
// item, the members that name them, the events bound to the handlers of the
// names the description gives, and the tab order.

#include "window/qt/tform1.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <array>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>

#include "settings/settings_path.h"
#include "window/form/edit_field_rules.h"
#include "window/form/form_description.h"
#include "window/form/handler_table.h"
#include "window/form/tab_order.h"
#include "window/qt/bevel_box.h"
#include "window/qt/fonts.h"
#include "window/qt/handler_edge.h"
#include "window/qt/left_button_focus.h"
#include "window/qt/line_edit.h"
#include "window/qt/main_icon.h"
#include "window/qt/manager_states.h"
#include "window/qt/panel.h"
#include "window/qt/quit_watcher.h"

namespace tallyvon {

TForm1* Form1 = nullptr;

namespace {

// The view need not end in a null character, so the length is passed along; the bytes are read as
// UTF-8.
QString toQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

using ClickHandler = void (TForm1::*)(QObject*);
using KeyPressHandler = void (TForm1::*)(QObject*, char32_t&);

// Handlers are found by the names the description gives: bindEvents takes the member functions
// from these tables, hasHandler only asks whether a name is there.
const auto kClickHandlers = clickHandlersOf<TForm1>();
const auto kKeyPressHandlers = keyPressHandlersOf<TForm1>();

// The new widget belongs to `parent`, which deletes it. A kind added to ControlKind needs its case
// here, because buildFromDescription uses the result without testing it for null.
QWidget* createControl(const ControlDescription& description, QWidget* parent) {
  switch (description.kind) {
    case ControlKind::kBevel: return new BevelBox(parent);
    case ControlKind::kEdit: {
      auto* edit = new LineEdit(parent);
      // A result field shows text but takes no typing: without a frame or margins and with the
      // button colour as its background, it blends into the keys around it. Only this field's own
      // copy of the palette is changed.
      if (description.editStyle == EditStyle::kResultField) {
        edit->setReadOnly(true);
        edit->setFrame(false);
        edit->setAutoSelect(false);
        edit->setTextMargins(0, 0, 0, 0);
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, palette.color(QPalette::Button));
        edit->setPalette(palette);
      }
      return edit;
    }
    case ControlKind::kPanel: {
      auto* panel = new Panel(parent);
      panel->setBevels(description.bevelOuter, description.bevelInner);
      return panel;
    }
    case ControlKind::kButton: {
      auto* button = new QPushButton(toQString(description.caption), parent);
      button->setAutoDefault(false);
      return button;
    }
    case ControlKind::kPopupMenu: return new QMenu(parent);
  }
  return nullptr;
}

Qt::FocusPolicy focusPolicyFor(const ControlDescription& description) {
  switch (description.kind) {
    case ControlKind::kEdit:
    case ControlKind::kButton:
      // Clicked, they take the focus; Tab stops at them only with a tab stop.
      return description.tabStop ? Qt::StrongFocus : Qt::ClickFocus;
    default: return Qt::NoFocus;
  }
}

}  // namespace

TForm1::TForm1(QWidget* parent) : TForm1(settingsFilePath(), parent) {}

// CustomizeWindowHint turns off Qt's default title bar buttons, so the window has just what is
// listed after it: title, system menu, minimise and close, but no maximise.
TForm1::TForm1(std::string settingsPath, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      settingsPath_(std::move(settingsPath)) {
  installFontSubstitutions();
  setObjectName(toQString(kFormName));
  setWindowTitle(toQString(kFormCaption));
  setAccessibleName(toQString(kFormAccessibleName));
  setAccessibleDescription(toQString(kFormAccessibleDescription));
  setWindowIcon(mainIcon());
  setFont(fontFor(kFormFont));
  setAutoFillBackground(true);

  // The order of these steps counts: the first fills controls_ and menuItems_, the second looks
  // the members up in them, the roles are set through those members, and the events and the tab
  // order need the finished maps.
  buildFromDescription();
  bindComponents();
  for (LineEdit* edit : {e1, l1, s1, s2, s3}) {
    // Each of the five names must have a role, since the result is dereferenced without a check.
    edit->setRole(*fieldRoleOf(edit->objectName().toStdString()));
  }
  bindEvents();
  setUpTabOrder();

  move(kFormLeft, kFormTop);
  resize(kFormClientWidth, kFormClientHeight);
  // When the desktop session ends, the application is told to quit while
  // the window is shown, and Qt then closes the window; that close does not
  // save. (Qt's own quit after the window has closed comes when it is hidden.)
  new QuitWatcher(
      [this] {
        if (isVisible()) endingSession_ = true;
      },
      this);
  new LeftButtonFocus(this);
  stateAccess_ = {readManagerStates, undoManagerStates};
  stateWatcher_ = std::make_unique<ManagerStateWatcher>(this, [this] { checkManagerStates(); });
  // Set before FormCreate runs, so that whatever events that handler causes find the window marked
  // as complete.
  built_ = true;

  runAtHandlerEdge([this] { FormCreate(this); });
  // While the window is still hidden, Qt only remembers this control and gives it the keyboard
  // focus once the window becomes active.
  controls_.at(firstFocus())->setFocus(Qt::ActiveWindowFocusReason);
}

TForm1::~TForm1() {
  // Another window may have taken over the global pointer; it is cleared only if it would
  // otherwise point at this destroyed one.
  if (Form1 == this) Form1 = nullptr;
}

// Goes through the description in its order, so a panel must be listed before the controls inside
// it: at() throws std::out_of_range for a parent that has not been made yet.
void TForm1::buildFromDescription() {
  for (const ControlDescription& description : formControls()) {
    QWidget* parent = description.parent == kFormName ? this : controls_.at(description.parent);
    QWidget* widget = createControl(description, parent);
    widget->setObjectName(toQString(description.name));
    widget->setAccessibleName(toQString(description.accessibleName));
    widget->setAccessibleDescription(toQString(description.accessibleDescription));
    // Captions such as ">", "∧" or "・" say little: each button tells what it
    // does when the mouse rests on it, in the words a screen reader uses.
    if (description.kind == ControlKind::kButton) {
      widget->setToolTip(toQString(description.accessibleDescription));
    }
    // A name must be unique in the description: emplace keeps the first widget under a repeated
    // name and ignores the second.
    controls_.emplace(description.name, widget);
    // A menu is a popup window that takes its place when it is opened, so it gets no bounds, focus
    // policy or event filter here.
    if (description.kind == ControlKind::kPopupMenu) continue;

    const Bounds& b = description.bounds;
    widget->setGeometry(b.left, b.top, b.width, b.height);
    // A height of 0 means that the description gives no font of its own; the widget then inherits
    // its parent's, in the end the one the constructor set on the window.
    if (description.font.height != 0) widget->setFont(fontFor(description.font));
    widget->setFocusPolicy(focusPolicyFor(description));
    // Keys are routed and context menus opened by the window (eventFilter).
    widget->installEventFilter(this);
  }

  // Fetched after the loop, which made the menu along with the controls. The menu owns the actions
  // created below.
  auto* menu = static_cast<QMenu*>(controls_.at(kPopupMenuName));
  for (const MenuItemDescription& description : popupMenuItems()) {
    auto* item = new QAction(menu);
    item->setObjectName(toQString(description.name));
    if (description.caption == "-") {
      item->setSeparator(true);
    } else {
      QString text = toQString(description.caption);
      // Shown at the right of the caption; the window routes the key itself.
      if (description.shortcut != 0) {
        text += u'\t' + QString::fromStdString(shortcutText(description.shortcut));
      }
      item->setText(text);
      // The shortcut also decides the check mark: an item with one is an option that can be on or
      // off, an item whose shortcut is 0 is a plain command.
      item->setCheckable(description.shortcut != 0);
    }
    menu->addAction(item);
    menuItems_.emplace(description.name, item);
  }
}

// The members are shortcuts to widgets that their Qt parents own. A name missing from the
// description throws std::out_of_range here, at the start, but a control of another kind than its
// member goes unnoticed, as static_cast does not check: a kind changed in the description must be
// changed here too.
void TForm1::bindComponents() {
  auto edit = [this](std::string_view name) { return static_cast<LineEdit*>(controls_.at(name)); };
  auto button = [this](std::string_view name) {
    return static_cast<QPushButton*>(controls_.at(name));
  };
  auto panel = [this](std::string_view name) { return static_cast<Panel*>(controls_.at(name)); };

  bAns = button("bAns");
  e1 = edit("e1");
  s1 = edit("s1");
  s2 = edit("s2");
  s3 = edit("s3");
  Bevel1 = static_cast<BevelBox*>(controls_.at("Bevel1"));
  p1 = panel("p1");
  p2 = panel("p2");
  bs1a = button("bs1a");
  bs1b = button("bs1b");
  bs1c = button("bs1c");
  bb1 = button("bb1");
  bb2 = button("bb2");
  bb0 = button("bb0");
  bb3 = button("bb3");
  bb00 = button("bb00");
  bb4 = button("bb4");
  bb5 = button("bb5");
  bb6 = button("bb6");
  bb7 = button("bb7");
  bb8 = button("bb8");
  bbPlus = button("bbPlus");
  bbMinu = button("bbMinu");
  bbMalt = button("bbMalt");
  bbDivi = button("bbDivi");
  bb9 = button("bb9");
  bbDot = button("bbDot");
  bCrear = button("bCrear");
  bBack = button("bBack");
  pop1 = static_cast<QMenu*>(controls_.at(kPopupMenuName));
  popFront = menuItems_.at("popFront");
  bs2a = button("bs2a");
  bs2b = button("bs2b");
  bs2c = button("bs2c");
  bs3a = button("bs3a");
  bs3b = button("bs3b");
  bs3c = button("bs3c");
  Close1 = menuItems_.at("Close1");
  Close2 = menuItems_.at("Close2");
  popKey = menuItems_.at("popKey");
  pAns = panel("pAns");
  Pbar = panel("Pbar");
  popMem = menuItems_.at("popMem");
  l1 = edit("l1");
}

void TForm1::bindEvents() {
  for (const ControlDescription& description : formControls()) {
    if (description.event.empty()) continue;
    QWidget* widget = controls_.at(description.name);
    // Buttons have click events, edits character events; nothing else has one.
    if (description.kind == ControlKind::kButton) {
      const ClickHandler handler =
          requireHandler(kClickHandlers, description.name, description.event);
      auto* button = static_cast<QPushButton*>(widget);
      // The button and the handler are captured by value because they must outlast this pass of
      // the loop. The handler gets the button as its sender, so one handler can serve several
      // buttons.
      connect(button, &QPushButton::clicked, this,
              [this, button, handler] { runAtHandlerEdge([&] { (this->*handler)(button); }); });
    } else if (description.kind == ControlKind::kEdit) {
      // Kept by widget instead of connected: the handler takes the character by reference and may
      // change it, which none of QLineEdit's signals allows.
      keyPressHandlers_.emplace(
          widget, requireHandler(kKeyPressHandlers, description.name, description.event));
    } else {
      throw std::logic_error("the form description gives " + std::string(description.name) +
                             " an event, but it has none");
    }
  }
  for (const MenuItemDescription& description : popupMenuItems()) {
    if (description.event.empty()) continue;
    const ClickHandler handler =
        requireHandler(kClickHandlers, description.name, description.event);
    QAction* item = menuItems_.at(description.name);
    connect(item, &QAction::triggered, this, [this, item, handler] {
      // Qt flips a check mark before it reports the click; the click handler
      // is the one that flips it here.
      if (item->isCheckable()) item->setChecked(!item->isChecked());
      runAtHandlerEdge([&] { (this->*handler)(item); });
    });
  }
}

// Qt links controls in pairs, and the pairs must follow the chain from its start: for a, b, c the
// calls are (a, b) and then (b, c). Starting at 1, the loop does nothing for an empty chain or a
// single control.
void TForm1::setUpTabOrder() {
  const std::vector<std::string_view> chain = focusChain();
  for (std::size_t i = 1; i < chain.size(); ++i) {
    QWidget::setTabOrder(controls_.at(chain[i - 1]), controls_.at(chain[i]));
  }
}

// Looks in both tables, as a name may belong to a click handler or to a character handler.
bool TForm1::hasHandler(std::string_view name) {
  return findHandler(kClickHandlers, name) != nullptr ||
         findHandler(kKeyPressHandlers, name) != nullptr;
}

// An unknown name gives null here, unlike the at() lookups used while building, which throw.
QWidget* TForm1::control(std::string_view name) const {
  const auto found = controls_.find(name);
  return found == controls_.end() ? nullptr : found->second;
}

}  // namespace tallyvon
