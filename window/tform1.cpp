/*
 * Builds the calculator window from description tables and runs it. Controls and menu items are
 * created first, then bound to members and handlers by name. Mouse clicks, routed keys and menu
 * items end in the same handlers, which run inside a wrapper that shows errors. A text command
 * copies the five edits into one value, works on it and writes it back. View switches set check
 * marks and ask the size limits for a new size; the limits act on the window through its host
 * methods, and a changed size leads to a new layout. Settings load last, because they need the
 * bound members.
 */
#include "window/tform1.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QWindow>

#include <array>
#include <exception>
#include <utility>

#include "engine/decimal_separator.h"
#include "settings/settings_path.h"
#include "window/bevel_box.h"
#include "window/error_box.h"
#include "window/fonts.h"
#include "window/form_description.h"
#include "window/key_routing.h"
#include "window/line_edit.h"
#include "window/panel.h"
#include "window/quit_watcher.h"
#include "window/tab_order.h"
#include "window/view_modes.h"

namespace tallyvon {

// The constructor does not set this pointer. The destructor clears it when it still points at the
// window being destroyed.
TForm1* Form1 = nullptr;

namespace {

// The length is passed along because a string_view need not end in a zero byte. The bytes are read
// as UTF-8.
QString toQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Handlers by the names that the description binds events to.
template <class Handler>
struct HandlerBinding {
  std::string_view name;
  Handler handler;
};

using ClickHandler = void (TForm1::*)(QObject*);
using KeyPressHandler = void (TForm1::*)(QObject*, char32_t&);

// A new click handler can be named in the description once it has an entry here. FormCreate,
// FormClose and FormResize have none, because the window calls them itself.
const auto kClickHandlers = std::to_array<HandlerBinding<ClickHandler>>({
    {"bAnsClick", &TForm1::bAnsClick},       {"bs1aClick", &TForm1::bs1aClick},
    {"bs1bClick", &TForm1::bs1bClick},       {"bs1cClick", &TForm1::bs1cClick},
    {"bCrearClick", &TForm1::bCrearClick},   {"bBackClick", &TForm1::bBackClick},
    {"bbPlusClick", &TForm1::bbPlusClick},   {"bbMinuClick", &TForm1::bbMinuClick},
    {"bbMaltClick", &TForm1::bbMaltClick},   {"bbDiviClick", &TForm1::bbDiviClick},
    {"bbDotClick", &TForm1::bbDotClick},     {"bb1Click", &TForm1::bb1Click},
    {"bb2Click", &TForm1::bb2Click},         {"bb3Click", &TForm1::bb3Click},
    {"bb4Click", &TForm1::bb4Click},         {"bb5Click", &TForm1::bb5Click},
    {"bb6Click", &TForm1::bb6Click},         {"bb7Click", &TForm1::bb7Click},
    {"bb8Click", &TForm1::bb8Click},         {"bb9Click", &TForm1::bb9Click},
    {"bb0Click", &TForm1::bb0Click},         {"bb00Click", &TForm1::bb00Click},
    {"bs2aClick", &TForm1::bs2aClick},       {"bs2bClick", &TForm1::bs2bClick},
    {"bs2cClick", &TForm1::bs2cClick},       {"Close2Click", &TForm1::Close2Click},
    {"popFrontClick", &TForm1::popFrontClick}, {"bs3aClick", &TForm1::bs3aClick},
    {"bs3bClick", &TForm1::bs3bClick},       {"bs3cClick", &TForm1::bs3cClick},
    {"popKeyClick", &TForm1::popKeyClick},   {"popMemClick", &TForm1::popMemClick},
});

// Kept apart from the click handlers because the signature differs. Which table holds a name
// decides how bindEvents connects it.
const auto kKeyPressHandlers = std::to_array<HandlerBinding<KeyPressHandler>>({
    {"e1KeyPress", &TForm1::e1KeyPress},
});

// Gives the first binding with that name, or a null member pointer when there is none, so a caller
// can use the result directly as a condition.
template <class Handler, std::size_t N>
Handler findHandler(const std::array<HandlerBinding<Handler>, N>& bindings,
                    std::string_view name) {
  for (const auto& binding : bindings) {
    if (binding.name == name) return binding.handler;
  }
  return nullptr;
}

// The Qt parent owns what is created here. The class chosen for each kind is what bindComponents
// and bindEvents rely on when they cast without a check, so a change here must be matched there.
QWidget* createControl(const ControlDescription& description, QWidget* parent) {
  switch (description.kind) {
    case ControlKind::kBevel:
      return new BevelBox(parent);
    case ControlKind::kEdit: {
      auto* edit = new LineEdit(parent);
      // The result field is an edit made to look like a label: it cannot be typed into, has no
      // frame or inner margins, and loses the usual field colour.
      if (description.editStyle == EditStyle::kResultField) {
        edit->setReadOnly(true);
        edit->setFrame(false);
        edit->setAutoSelect(false);
        edit->setTextMargins(0, 0, 0, 0);
        QPalette palette = edit->palette();
        // Base is the colour behind an edit's text. Taking the palette's Button colour for it
        // replaces the usual field background.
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
      // With auto-default on, a push button reacts to Enter by itself. Here a focused button is
      // pressed through routeKeyPress.
      button->setAutoDefault(false);
      return button;
    }
    case ControlKind::kPopupMenu:
      return new QMenu(parent);
  }
  return nullptr;
}

// Panels and bevels get NoFocus. routeKeyPress depends on that to tell the focused control from a
// parent that merely receives a key passed on to it.
Qt::FocusPolicy focusPolicyFor(const ControlDescription& description) {
  switch (description.kind) {
    case ControlKind::kEdit:
    case ControlKind::kButton:
      // Clicked, they take the focus; Tab stops at them only with a tab stop.
      return description.tabStop ? Qt::StrongFocus : Qt::ClickFocus;
    default:
      return Qt::NoFocus;
  }
}

}  // namespace

TForm1::TForm1(QWidget* parent) : TForm1(settingsFilePath(), parent) {}

// CustomizeWindowHint drops Qt's default title bar, so the hints listed here are the ones asked
// for. A maximise button is not among them.
TForm1::TForm1(std::string settingsPath, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      settingsPath_(std::move(settingsPath)) {
  installFontSubstitutions();
  setObjectName(toQString(kFormName));
  setWindowTitle(toQString(kFormCaption));
  setWindowIcon(QIcon(QStringLiteral(":/tallyvon/mainicon.png")));
  setFont(fontFor(kFormFont));
  setAutoFillBackground(true);

  // These four steps keep their order: the first fills the maps of controls and menu items, and
  // the others look up names in them.
  buildFromDescription();
  bindComponents();
  bindEvents();
  setUpTabOrder();

  // Place and size of the description come before the settings, since FormCreate passes the
  // current values on to loadSettings. built_ is still false, so this resize starts no layout.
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
  // From here on a resize may run the layout, which reads Pbar and the menu items. It must be set
  // after they are bound and before FormCreate, so that resize events from the loaded width count.
  built_ = true;

  // A failure while loading is shown in the error box and construction goes on. The window then
  // keeps whatever had been applied up to that point.
  runHandler([this] { FormCreate(this); });
  e1->setFocus(Qt::ActiveWindowFocusReason);
}

// The check matters when there is a second window: destroying one that Form1 does not point at
// leaves the pointer alone.
TForm1::~TForm1() {
  if (Form1 == this) Form1 = nullptr;
}

// A parent has to come before its children in the description, because at() throws for a parent
// that has not been created yet.
void TForm1::buildFromDescription() {
  for (const ControlDescription& description : formControls()) {
    QWidget* parent = description.parent == kFormName ? this : controls_.at(description.parent);
    QWidget* widget = createControl(description, parent);
    widget->setObjectName(toQString(description.name));
    controls_.emplace(description.name, widget);
    // The menu has no bounds, font or focus policy to apply, and no event filter, so Qt handles
    // the keys in an open menu.
    if (description.kind == ControlKind::kPopupMenu) continue;

    const Bounds& b = description.bounds;
    widget->setGeometry(b.left, b.top, b.width, b.height);
    // A font height of 0 means that the control has no font of its own and keeps the one inherited
    // from its parent.
    if (description.font.height != 0) widget->setFont(fontFor(description.font));
    widget->setFocusPolicy(focusPolicyFor(description));
    // Keys are routed and context menus opened by the window (eventFilter).
    widget->installEventFilter(this);
  }

  // The cast holds because createControl makes a QMenu for the popup menu kind. The menu owns the
  // items added below.
  auto* menu = static_cast<QMenu*>(controls_.at(kPopupMenuName));
  for (const MenuItemDescription& description : popupMenuItems()) {
    auto* item = new QAction(menu);
    item->setObjectName(toQString(description.name));
    // A caption of "-" stands for a separator line. It still goes into menuItems_, where
    // bindComponents finds it by name like the other items.
    if (description.caption == "-") {
      item->setSeparator(true);
    } else {
      QString text = toQString(description.caption);
      // Shown at the right of the caption; the window routes the key itself.
      if (description.shortcut != 0) {
        text += u'\t' + QString::fromStdString(shortcutText(description.shortcut));
      }
      item->setText(text);
      // Having a shortcut is what makes an item checkable. An item without one has no mark, and
      // the click in bindEvents then has nothing to restore.
      item->setCheckable(description.shortcut != 0);
    }
    menu->addAction(item);
    menuItems_.emplace(description.name, item);
  }
}

// Copies pointers from the maps into the named members, which own nothing. A name missing from the
// description makes at() throw during construction. The casts are not checked, so the kind in the
// description must fit the member's type.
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

// Connects what the description names. For controls the click table is searched first, then the
// key press table, and the table that has the name decides the kind of connection.
void TForm1::bindEvents() {
  for (const ControlDescription& description : formControls()) {
    if (description.event.empty()) continue;
    QWidget* widget = controls_.at(description.name);
    if (ClickHandler handler = findHandler(kClickHandlers, description.event)) {
      // The cast is unchecked, so the description may give a click handler to buttons only.
      auto* button = static_cast<QPushButton*>(widget);
      // runHandler keeps an exception from travelling through Qt's signal code. With the window as
      // context object, the connection ends when the window goes.
      connect(button, &QPushButton::clicked, this,
              [this, button, handler] { runHandler([&] { (this->*handler)(button); }); });
    } else if (KeyPressHandler handler = findHandler(kKeyPressHandlers, description.event)) {
      // Key handlers are not connected to a signal. They are stored by widget, and routeKeyPress
      // looks them up for the control that has the focus.
      keyPressHandlers_.emplace(widget, handler);
    }
  }
  for (const MenuItemDescription& description : popupMenuItems()) {
    const ClickHandler handler = findHandler(kClickHandlers, description.event);
    // Skips an item without a click handler, such as one whose event is empty.
    if (handler == nullptr) continue;
    QAction* item = menuItems_.at(description.name);
    connect(item, &QAction::triggered, this, [this, item, handler] {
      // Qt flips a check mark before it reports the click; the click handler
      // is the one that flips it here.
      if (item->isCheckable()) item->setChecked(!item->isChecked());
      // Example: choosing a checked popKey makes Qt clear the mark, the step above sets it again,
      // and popKeyClick finds it checked and takes the branch that switches the keypad off.
      // setChecked does not emit triggered, so the click is not reported twice.
      runHandler([&] { (this->*handler)(item); });
    });
  }
}

// Links neighbours pair by pair, front to back: a chain of e1, l1, bAns gives the calls (e1, l1)
// and (l1, bAns). Controls without a tab stop are linked too, so a later setTabStop need not touch
// the order.
void TForm1::setUpTabOrder() {
  const std::vector<std::string_view> chain = focusChain();
  for (std::size_t i = 1; i < chain.size(); ++i) {
    QWidget::setTabOrder(controls_.at(chain[i - 1]), controls_.at(chain[i]));
  }
}

// An unknown name gives null here, while the window's own lookups use at() and throw.
QWidget* TForm1::control(std::string_view name) const {
  const auto found = controls_.find(name);
  return found == controls_.end() ? nullptr : found->second;
}

QAction* TForm1::menuItem(std::string_view name) const {
  const auto found = menuItems_.find(name);
  return found == menuItems_.end() ? nullptr : found->second;
}

// Tells whether the handler ran to its end. Most callers can ignore the result, but closeEvent
// needs it to decide whether the window may close.
template <class Handler>
bool TForm1::runHandler(Handler&& handler) {
  try {
    handler();
    return true;
  } catch (const std::exception& error) {
    showError(error.what());
  } catch (...) {
    showError("unknown error");
  }
  return false;
}

// ---------------------------------------------------------------------------
// Commands on the texts

CalculatorTexts TForm1::readTexts() const {
  // A snapshot of the edits in UTF-8. The command changes this copy, and the controls stay as they
  // are until writeTexts.
  CalculatorTexts texts;
  texts.input = e1->text().toStdString();
  texts.result = l1->text().toStdString();
  texts.memory = {s1->text().toStdString(), s2->text().toStdString(), s3->text().toStdString()};
  return texts;
}

// An edit is set just when its text differs. setText moves the caret to the end and drops the
// selection even for an equal text, so storing into a memory slot would otherwise disturb the
// input line.
void TForm1::writeTexts(const CalculatorTexts& texts) {
  auto write = [](LineEdit* edit, const std::string& text) {
    const QString value = QString::fromStdString(text);
    if (edit->text() != value) edit->setText(value);
  };
  write(e1, texts.input);
  // The limit changes before the text, so the result is set under the limit meant for it. Without
  // a value the earlier limit stays.
  if (texts.resultMaxLength) l1->setTypingLimit(*texts.resultMaxLength);
  write(l1, texts.result);
  write(s1, texts.memory[0]);
  write(s2, texts.memory[1]);
  write(s3, texts.memory[2]);
}

// Runs the command between one read and one write back. An exception passes through to runHandler,
// which shows it.
template <class Command>
void TForm1::runCommand(Command&& command) {
  CalculatorTexts texts = readTexts();
  try {
    command(texts);
  } catch (...) {
    // What the command had changed before it threw is kept, so the edits show its partial work
    // when the error box opens.
    writeTexts(texts);
    throw;
  }
  writeTexts(texts);
}

void TForm1::pressKeypadKey(Key key) {
  runCommand([key](CalculatorTexts& texts) { pressKey(texts, key); });
}

void TForm1::bAnsClick(QObject*) {
  // The width is taken at the press, because resizing the window can change how much room the
  // result has.
  runCommand([this](CalculatorTexts& texts) { pressEquals(texts, l1->width()); });
}
void TForm1::bCrearClick(QObject*) { runCommand([](CalculatorTexts& t) { pressCrear(t); }); }
void TForm1::bBackClick(QObject*) { runCommand([](CalculatorTexts& t) { pressBack(t); }); }
void TForm1::bbPlusClick(QObject*) { pressKeypadKey(Key::kPlus); }
void TForm1::bbMinuClick(QObject*) { pressKeypadKey(Key::kMinus); }
void TForm1::bbMaltClick(QObject*) { pressKeypadKey(Key::kTimes); }
void TForm1::bbDiviClick(QObject*) { pressKeypadKey(Key::kDivide); }
void TForm1::bbDotClick(QObject*) { pressKeypadKey(Key::kDot); }
void TForm1::bb1Click(QObject*) { pressKeypadKey(Key::k1); }
void TForm1::bb2Click(QObject*) { pressKeypadKey(Key::k2); }
void TForm1::bb3Click(QObject*) { pressKeypadKey(Key::k3); }
void TForm1::bb4Click(QObject*) { pressKeypadKey(Key::k4); }
void TForm1::bb5Click(QObject*) { pressKeypadKey(Key::k5); }
void TForm1::bb6Click(QObject*) { pressKeypadKey(Key::k6); }
void TForm1::bb7Click(QObject*) { pressKeypadKey(Key::k7); }
void TForm1::bb8Click(QObject*) { pressKeypadKey(Key::k8); }
void TForm1::bb9Click(QObject*) { pressKeypadKey(Key::k9); }
void TForm1::bb0Click(QObject*) { pressKeypadKey(Key::k0); }
void TForm1::bb00Click(QObject*) { pressKeypadKey(Key::k00); }

// Slots count from 0 and the names from 1, so the bs1 buttons use memory[0], shown in s1, and the
// bs3 buttons memory[2], shown in s3.
void TForm1::bs1aClick(QObject*) { runCommand([](CalculatorTexts& t) { storeMemory(t, 0); }); }
void TForm1::bs1bClick(QObject*) { runCommand([](CalculatorTexts& t) { recallMemory(t, 0); }); }
void TForm1::bs1cClick(QObject*) { runCommand([](CalculatorTexts& t) { clearMemory(t, 0); }); }
void TForm1::bs2aClick(QObject*) { runCommand([](CalculatorTexts& t) { storeMemory(t, 1); }); }
void TForm1::bs2bClick(QObject*) { runCommand([](CalculatorTexts& t) { recallMemory(t, 1); }); }
void TForm1::bs2cClick(QObject*) { runCommand([](CalculatorTexts& t) { clearMemory(t, 1); }); }
void TForm1::bs3aClick(QObject*) { runCommand([](CalculatorTexts& t) { storeMemory(t, 2); }); }
void TForm1::bs3bClick(QObject*) { runCommand([](CalculatorTexts& t) { recallMemory(t, 2); }); }
void TForm1::bs3cClick(QObject*) { runCommand([](CalculatorTexts& t) { clearMemory(t, 2); }); }

// The click runs bAnsClick inside a runHandler of its own, so an error in the calculation is shown
// there and does not come back to this handler. The character itself is left unchanged.
void TForm1::e1KeyPress(QObject*, char32_t& key) {
  // A click of "=", as if by the mouse; it works while the keypad is hidden.
  if (isEvaluateCharacter(key)) bAns->click();
}

// ---------------------------------------------------------------------------
// Keys and the popup menu

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  // True ends the event here; false hands it to the control as if there were no filter.
  switch (event->type()) {
    case QEvent::KeyPress:
      // Leaves out a child that is a top-level window itself, since its window() is not this one.
      if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->window() == this) {
        return routeKeyPress(widget, static_cast<QKeyEvent*>(event));
      }
      return false;
    case QEvent::ContextMenu:
      if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->window() == this) {
        return openPopupMenu(widget, static_cast<QContextMenuEvent*>(event));
      }
      return false;
    default:
      return false;
  }
}

// Climbs from the widget through its parents and stops below the window. A button without a popup
// menu of its own still counts when a panel around it carries one.
bool TForm1::insideMenuCarrier(const QWidget* widget) const {
  for (; widget != nullptr && widget != this; widget = widget->parentWidget()) {
    const ControlDescription* description = findControl(widget->objectName().toStdString());
    if (description != nullptr && !description->popupMenu.empty()) return true;
  }
  return false;
}

bool TForm1::routeKeyPress(QWidget* target, QKeyEvent* event) {
  // Only the control that has the focus routes a key; one that it passes on
  // to its parent panel has been routed already.
  if (target->focusPolicy() == Qt::NoFocus) return false;
  auto* button = qobject_cast<QPushButton*>(target);
  // Tells routeKey where the focus is: whether menu shortcuts apply there, and whether the control
  // is a button.
  const FocusContext focus{insideMenuCarrier(target), button != nullptr};
  const KeyDecision decision = routeKey(event->key(), event->modifiers(), focus);
  switch (decision.route) {
    case KeyRoute::kMenuShortcut:
      clickMenuItem(menuItems_.at(decision.menuItem));
      return true;
    case KeyRoute::kPressButton:
      // `button` is null for other controls, so this relies on routeKey choosing kPressButton just
      // when the context says that the target is a button.
      button->click();
      return true;
    case KeyRoute::kFocusNextSibling:
    case KeyRoute::kFocusPreviousSibling:
      moveFocusToSibling(target, decision.route == KeyRoute::kFocusNextSibling);
      return true;
    case KeyRoute::kPassOn:
      break;
  }
  // Reached for keys that the routing passed on. The return of false below then lets the edit
  // insert the character after the handler has seen it.
  const auto handler = keyPressHandlers_.find(target);
  if (handler != keyPressHandlers_.end()) {
    if (std::optional<char32_t> typed =
            typedCharacter(event->key(), event->modifiers(), event->text())) {
      // A copy for the handler's reference parameter; the event that the edit receives stays as it
      // was.
      char32_t key = *typed;
      runHandler([&] { (this->*handler->second)(target, key); });
    }
  }
  return false;
}

// Going through trigger() runs the lambda from bindEvents, including its handling of the check
// mark, so a shortcut and a menu click have the same effect.
void TForm1::clickMenuItem(QAction* item) {
  if (item->isEnabled()) item->trigger();
}

// Arrow keys stay among the children of one parent. Siblings that cannot take the focus are listed
// with a false flag instead of being left out, so arrowTarget sees the full order; if it finds no
// target, the focus stays.
void TForm1::moveFocusToSibling(QWidget* from, bool forward) {
  const ControlDescription* description = findControl(from->objectName().toStdString());
  if (description == nullptr) return;
  std::vector<Sibling> siblings;
  for (std::string_view name : childrenInTabOrder(description->parent)) {
    const QWidget* sibling = controls_.at(name);
    // isVisibleTo also covers a hidden panel around the sibling, and does not require the window
    // itself to be on screen.
    siblings.push_back({name, sibling->isVisibleTo(this) && sibling->isEnabled() &&
                                  sibling->focusPolicy() != Qt::NoFocus});
  }
  if (auto target = arrowTarget(siblings, description->name, forward)) {
    controls_.at(*target)->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  }
}

bool TForm1::openPopupMenu(QWidget* target, QContextMenuEvent* event) {
  // Looks at the target's own popup menu and not at its parents. A false result passes the event
  // on, and when a control ignores it, Qt offers it to the parent, whose turn in this filter comes
  // then.
  const ControlDescription* description = findControl(target->objectName().toStdString());
  if (description == nullptr || description->popupMenu.empty()) return false;
  // From the keyboard's menu key: at the top left corner of the control.
  const QPoint at = event->reason() == QContextMenuEvent::Mouse ? event->globalPos()
                                                                : target->mapToGlobal(QPoint(0, 0));
  // popup() returns at once and does not wait for a choice; the chosen item reports through its
  // triggered signal.
  pop1->popup(at);
  return true;
}

// ---------------------------------------------------------------------------
// Creating, closing, resizing

WindowSettings TForm1::currentSettings() const {
  // x() and y() include the window frame and width() does not. move() and the size request in
  // FormCreate count the same way, so saving and loading does not shift the window by its frame.
  WindowSettings values;
  values.left = x();
  values.top = y();
  values.width = width();
  values.onTop = popFront->isChecked();
  values.onKey = popKey->isChecked();
  values.onMem = popMem->isChecked();
  values.memory = {s1->text().toStdString(), s2->text().toStdString(), s3->text().toStdString()};
  return values;
}

// The check marks are set before applyViewModesAtStart, which reads them. setChecked does not emit
// triggered, so the click handlers, which would flip the marks, do not run.
void TForm1::FormCreate(QObject*) {
  const WindowSettings values = loadSettings(settingsPath_, currentSettings());
  move(values.left, values.top);
  // The width goes through the size limits instead of a plain resize, and the height stays for the
  // view modes to settle.
  sizeLimits_.requestSize({values.width, height()});
  popFront->setChecked(values.onTop);
  popKey->setChecked(values.onKey);
  popMem->setChecked(values.onMem);
  s1->setText(QString::fromStdString(values.memory[0]));
  s2->setText(QString::fromStdString(values.memory[1]));
  s3->setText(QString::fromStdString(values.memory[2]));
  applyViewModesAtStart();
}

// Brings the window in line with the loaded marks without changing them, which the click handlers
// would do.
void TForm1::applyViewModesAtStart() {
  setStayOnTop(popFront->isChecked());
  p2->setVisible(popMem->isChecked());
  Pbar->setVisible(popMem->isChecked());
  if (popKey->isChecked()) {
    // The size is requested before the height is pinned. An equal maximum and minimum height then
    // leave just the width for the user to change.
    sizeLimits_.requestSize({width(), kKeypadClientHeight});
    sizeLimits_.setMaxHeight(kKeypadClientHeight);
    sizeLimits_.setMinHeight(kKeypadClientHeight);
    // With the memory panel beside the keypad the window needs its larger minimum width.
    sizeLimits_.setMinWidth(popMem->isChecked() ? kMinClientWidthBothViews
                                                : kMinClientWidthKeypad);
  } else {
    sizeLimits_.requestSize({width(), kTopRowClientHeight});
    sizeLimits_.setMinWidth(kMinClientWidthTopRow);
    sizeLimits_.setMaxHeight(kTopRowClientHeight);
    sizeLimits_.setMinHeight(kTopRowClientHeight);
  }
  // The window must first appear laid out for its saved width and views,
  // also when none of the steps above changed its size.
  reportResize();
}

// A failed save is not caught here: the exception reaches runHandler in closeEvent.
void TForm1::FormClose(QObject*) { saveSettings(settingsPath_, currentSettings()); }

// close() sends a close event, so the menu item saves the settings on the same path as the title
// bar button.
void TForm1::Close2Click(QObject*) { close(); }

void TForm1::closeEvent(QCloseEvent* event) {
  // The flag is set by the quit watcher from the constructor. Accepting here skips FormClose, so a
  // session that ends cannot be held up by a failed save.
  if (endingSession_) {
    event->accept();
    return;
  }
  // A failed save keeps the window open; a later close tries again.
  if (runHandler([this] { FormClose(this); })) {
    event->accept();
  } else {
    event->ignore();
  }
}

void TForm1::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) readDecimalSeparatorFromLocale();
  QWidget::changeEvent(event);
}

void TForm1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Until the constructor has set built_, the layout's controls may not be bound yet, so such a
  // resize is passed over.
  if (built_) reportResize();
}

void TForm1::reportResize() {
  // The one way into FormResize, shared by resize events, resizeWindow and the start-up. Errors
  // are shown here, because an exception must not leave a Qt event function.
  runHandler([this] { FormResize(this); });
}

LayoutInputs TForm1::layoutInputs() const {
  // The layout goes by the check marks and not by what is visible, so a view switch has to set its
  // mark before it causes a layout.
  return {width(), popKey->isChecked(), popMem->isChecked(), Pbar->width()};
}

// Assignments run in order, and each changes one field of the current geometry. For a control at
// left 10 and width 50, a left of 30 gives 30 and 50, and a following width of 80 gives 30 and 80.
void TForm1::applyLayout(const std::vector<LayoutAssignment>& assignments) {
  for (const LayoutAssignment& assignment : assignments) {
    QWidget* widget = controls_.at(assignment.control);
    QRect geometry = widget->geometry();
    if (assignment.field == GeometryField::kLeft) {
      // moveLeft shifts the rectangle and keeps its width; setLeft would keep the right edge and
      // change the width.
      geometry.moveLeft(assignment.value);
    } else {
      geometry.setWidth(assignment.value);
    }
    widget->setGeometry(geometry);
  }
}

void TForm1::FormResize(QObject*) { applyLayout(resizeLayout(layoutInputs())); }

// ---------------------------------------------------------------------------
// View modes

void TForm1::setStayOnTop(bool on) {
  const Qt::WindowFlags flags = windowFlags().setFlag(Qt::WindowStaysOnTopHint, on);
  if (flags == windowFlags()) return;
  // Re-applied to the existing native window, so that the window keeps its
  // place and stays shown (setWindowFlags would re-create and hide it).
  overrideWindowFlags(flags);
  // There is no handle before the native window exists; the flags stored above are then used when
  // it is created.
  if (QWindow* handle = windowHandle()) handle->setFlags(flags);
}

// Without a tab stop the control can still take the focus by a click. Its place in the tab chain
// is kept for when the stop comes back.
void TForm1::setTabStop(QWidget* widget, bool on) {
  widget->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
}

// The mark still shows the state before the click, since bindEvents has undone Qt's flip, so a
// checked item means switching off.
void TForm1::popFrontClick(QObject*) {
  if (popFront->isChecked()) {
    setStayOnTop(false);
    popFront->setChecked(false);
  } else {
    setStayOnTop(true);
    popFront->setChecked(true);
  }
}

// The keypad is not hidden here: the window changes its height, and bAns and bCrear gain or lose
// their tab stops with it. The mark changes first, because the size request can run a layout that
// reads it.
void TForm1::popKeyClick(QObject*) {
  if (popKey->isChecked()) {
    popKey->setChecked(false);
    sizeLimits_.requestSize({width(), kTopRowClientHeight});
    setTabStop(bAns, false);
    setTabStop(bCrear, false);
    // The top row has a minimum width of its own, whether or not the memory panel is shown.
    sizeLimits_.setMinWidth(kMinClientWidthTopRow);
    sizeLimits_.setMaxHeight(kTopRowClientHeight);
    sizeLimits_.setMinHeight(kTopRowClientHeight);
  } else {
    popKey->setChecked(true);
    sizeLimits_.requestSize({width(), kKeypadClientHeight});
    setTabStop(bAns, true);
    setTabStop(bCrear, true);
    sizeLimits_.setMaxHeight(kKeypadClientHeight);
    sizeLimits_.setMinHeight(kKeypadClientHeight);
    // The minimum width depends on the memory panel, as popMemClick does when it is switched while
    // the keypad is open.
    sizeLimits_.setMinWidth(popMem->isChecked() ? kMinClientWidthBothViews
                                                : kMinClientWidthKeypad);
  }
}

void TForm1::popMemClick(QObject*) {
  if (popMem->isChecked()) {
    p2->hide();
    Pbar->hide();
    popMem->setChecked(false);
    // With the keypad closed the top row's minimum width applies, and the memory panel has no say
    // in it.
    if (popKey->isChecked()) sizeLimits_.setMinWidth(kMinClientWidthKeypad);
  } else {
    p2->show();
    Pbar->show();
    // Set before the minimum width, since a larger minimum may widen the window and start a layout
    // that reads this mark.
    popMem->setChecked(true);
    if (popKey->isChecked()) sizeLimits_.setMinWidth(kMinClientWidthBothViews);
  }
  // Places the panels even when the width did not change and no resize was reported.
  applyLayout(panelLayout(layoutInputs()));
}

// ---------------------------------------------------------------------------
// Size limits

WindowSize TForm1::windowSize() const { return {width(), height()}; }

// `size` should already lie within `limits`; otherwise Qt would resize the window again when the
// bounds are narrowed.
void TForm1::applyLimits(const SizeLimitValues& limits, WindowSize size) {
  // Qt would resize the window on its own as each bound is set; widen the
  // bounds first, take the size, then narrow them, so that the size changes
  // once and is reported once.
  setMinimumSize(0, 0);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  resizeWindow(size);
  // A maximum of 0 stands for no limit and becomes Qt's largest widget size. A plain 0 would
  // shrink the window to nothing.
  setMaximumSize(limits.maxWidth > 0 ? limits.maxWidth : QWIDGETSIZE_MAX,
                 limits.maxHeight > 0 ? limits.maxHeight : QWIDGETSIZE_MAX);
  setMinimumSize(limits.minWidth, limits.minHeight);
}

void TForm1::resizeWindow(WindowSize size) {
  // An equal size reports nothing, which is why applyViewModesAtStart asks for a layout of its own
  // at the end.
  if (size == windowSize()) return;
  resize(size.width, size.height);
  // A shown window reports the new size at once (resizeEvent); a hidden one
  // only when it is shown, so it is reported here.
  if (!isVisible()) reportResize();
}

}  // namespace tallyvon
