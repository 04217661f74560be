/*
 * Plays the window and its user for a TForm1, with plain data in place of a toolkit. A user's step
 * passes the gates of the closed window, the error box and the open menu, goes to the form, and
 * only then has the effect that a native field or list would give it. The form answers through the
 * host methods, which change the same fields, focus, menu and box, so that state may differ after
 * any call into the form. Changes of geometry are stored first and reported afterwards, so the
 * form reads the new values when it asks.
 */
#include "tests/e2e/memory_host.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "window/form/form_description.h"

namespace tallyvon {

namespace {

// Climbs from the control itself through its parents, so a control counts as inside itself. The
// climb ends at a parent that findControl does not know.
bool isInside(std::string_view control, std::string_view container) {
  for (const ControlDescription* c = findControl(control); c != nullptr;
       c = findControl(c->parent)) {
    if (c->name == container) return true;
  }
  return false;
}

// The pasted line: the clipboard's text up to its first line break.
std::u16string firstLine(std::u16string_view text) {
  // With no line break find_first_of gives npos and the whole text is taken; "12\r\n34" gives
  // "12".
  return std::u16string(text.substr(0, text.find_first_of(u"\r\n")));
}

// A key known by a word. A character of 0 means that the key types nothing.
struct KeyByName {
  std::string_view name;
  int virtualKey;
  char32_t character;
};
constexpr KeyByName kKeysByName[] = {
    {"Return", vk::kReturn, U'\r'}, {"Tab", vk::kTab, U'\t'},    {"BackSpace", vk::kBack, 8},
    {"Escape", vk::kEscape, 27},    {"space", vk::kSpace, U' '}, {"Delete", vk::kDelete, 0},
    {"Home", vk::kHome, 0},         {"End", vk::kEnd, 0},        {"Left", vk::kLeft, 0},
    {"Right", vk::kRight, 0},       {"Up", vk::kUp, 0},          {"Down", vk::kDown, 0},
    {"Page_Up", vk::kPrior, 0},     {"Page_Down", vk::kNext, 0}, {"Insert", vk::kInsert, 0},
    {"Menu", vk::kApps, 0},         {"F4", vk::kF1 + 3, 0},      {"KP_Decimal", vk::kDecimal, U'.'},
};

}  // namespace

std::vector<std::string_view> namedKeyNames() {
  std::vector<std::string_view> names;
  for (const KeyByName& named : kKeysByName) names.push_back(named.name);
  return names;
}

// Reads names such as "Return", "a" or "ctrl+shift+Home". An unknown modifier or a longer unknown
// name throws, so a slip in a test does not pass as a key without effect.
NamedKey namedKey(std::string_view name) {
  NamedKey key;
  // A "+" at the very end is the key itself and not a separator: "ctrl++" is cut to "+" with ctrl
  // set, and there the loop stops.
  for (std::size_t plus;
       (plus = name.find('+')) != std::string_view::npos && plus + 1 < name.size();
       name.remove_prefix(plus + 1)) {
    const std::string_view modifier = name.substr(0, plus);
    if (modifier == "ctrl") {
      key.modifiers.ctrl = true;
    } else if (modifier == "shift") {
      key.modifiers.shift = true;
    } else if (modifier == "alt") {
      key.modifiers.alt = true;
    } else {
      throw std::invalid_argument("unknown modifier " + std::string(modifier));
    }
  }
  for (const KeyByName& named : kKeysByName) {
    if (named.name != name) continue;
    key.virtualKey = named.virtualKey;
    if (named.character != 0) key.character = named.character;
    return key;
  }
  if (name.size() != 1) throw std::invalid_argument("unknown key " + std::string(name));
  const char c = name[0];
  key.character = static_cast<char32_t>(c);
  // Both cases of a letter share the virtual key of the capital, so 'a' and 'A' both give 'A';
  // only the capital brings shift with it. The character stays as it was written.
  if (c >= 'a' && c <= 'z') {
    key.virtualKey = c - 'a' + 'A';
  } else if (c >= 'A' && c <= 'Z') {
    key.virtualKey = c;
    key.modifiers.shift = true;
  } else if (c >= '0' && c <= '9') {
    key.virtualKey = c;
  } else if (c == ' ') {
    // The table above knows this key as "space"; type() passes the blank itself.
    key.virtualKey = vk::kSpace;
  }
  // Other characters: a key of the layout's own, which no routing names.
  return key;
}

MemoryWindow::MemoryWindow(const std::string& settingsPath, MemoryWindowOptions options)
    : pixelsPerInch_(options.pixelsPerInch),
      framed_(!options.framedLate),
      ansiDecoder_(std::move(options.ansiDecoder)) {
  for (const ControlDescription& description : formControls()) {
    // The popup menu has no bounds or focus here, so it gets no entry. The maps gain no names
    // after this constructor, and the setters use at(), which throws for a name that is not in
    // them.
    if (description.kind == ControlKind::kPopupMenu) continue;
    controls_.emplace(description.name, Control{});
    if (description.kind == ControlKind::kEdit) fields_.emplace(description.name, Field{});
    if (description.kind == ControlKind::kList) lists_.emplace(description.name, List{});
  }
  for (const MenuItemDescription& item : popupMenuItems()) {
    if (item.checkMark) checks_.emplace(item.name, false);
  }
  // The maps and the place must be ready before the form is made, because the form gets this host
  // in its constructor and may call it from there on.
  moveTo(kFormLeft, kFormTop);
  form_ = std::make_unique<TForm1>(*this, settingsPath);
  form_->desktopLookChanged(options.desktopLook);
  form_->create();
  form_->shown();
  // Plays a window manager that puts the window elsewhere once it is shown: the move is reported
  // after shown() and before placedOnScreen().
  if (options.managerPlacesAt) moveFrameTo(options.managerPlacesAt->x, options.managerPlacesAt->y);
  form_->placedOnScreen();
}

MemoryWindow::~MemoryWindow() = default;

// FormHost -------------------------------------------------------------

std::u16string MemoryWindow::fieldText(std::string_view edit) const { return field(edit).text; }

void MemoryWindow::setFieldText(std::string_view edit, std::u16string_view text) {
  Field& target = fields_.at(std::string(edit));
  // Setting the same text again leaves the caret and selection alone; a new text puts the caret at
  // its end.
  if (target.text == text) return;
  target.text = text;
  target.selection = {text.size(), text.size()};
}

void MemoryWindow::selectText(std::string_view edit, TextRange range) {
  Field& target = fields_.at(std::string(edit));
  // Both ends are cut to the text's length, but their order is left as given; keyInField and
  // insert take the smaller and the larger themselves.
  range.start = std::min(range.start, target.text.size());
  range.end = std::min(range.end, target.text.size());
  target.selection = range;
}

void MemoryWindow::setTypingLimit(std::string_view edit, int characters) {
  fields_.at(std::string(edit)).typingLimit = characters;
}

void MemoryWindow::typeText(std::string_view edit, std::u16string_view text) {
  // Text for a field without the focus is dropped. The rest goes through insert, so the typing
  // limit and the read-only result field hold here too, and the form gets no typed() call for it.
  if (edit == focused_) insert(text);
}

void MemoryWindow::setShown(std::string_view name, bool shown) {
  controls_.at(std::string(name)).shown = shown;
  // Hiding a panel also takes the focus from a control within it. No focusLost is sent for this.
  if (!shown && !focused_.empty() && isInside(focused_, name)) focused_.clear();
}

void MemoryWindow::setTabStop(std::string_view name, bool on) {
  controls_.at(std::string(name)).tabStop = on;
}

void MemoryWindow::setBounds(std::string_view name, const Bounds& bounds) {
  controls_.at(std::string(name)).bounds = bounds;
}

void MemoryWindow::setListRows(std::string_view name, const std::vector<std::u16string>& rows) {
  List& target = lists_.at(std::string(name));
  target.rows = rows;
  target.selection = -1;
}

void MemoryWindow::insertListRow(std::string_view name, int index, std::u16string_view text) {
  List& target = lists_.at(std::string(name));
  target.rows.insert(target.rows.begin() + index, std::u16string(text));
  // Keeps the same row selected: with row 2 selected, a row put in at 2 or above moves the
  // selection to 3. With none selected, -1 is below every valid index and stays.
  if (target.selection >= index) ++target.selection;
}

void MemoryWindow::removeListRow(std::string_view name, int index) {
  List& target = lists_.at(std::string(name));
  // The index must be that of an existing row; nothing checks it here.
  target.rows.erase(target.rows.begin() + index);
  // As a native list: the selected row gone, none is selected.
  if (target.selection == index) {
    target.selection = -1;
  } else if (target.selection > index) {
    --target.selection;
  }
}

void MemoryWindow::selectListRow(std::string_view name, int index) {
  List& target = lists_.at(std::string(name));
  // An index outside the rows, such as -1, clears the selection.
  target.selection = index >= 0 && index < static_cast<int>(target.rows.size()) ? index : -1;
}

void MemoryWindow::setFocus(std::string_view name) {
  if (name == focused_) return;
  // A copy, since the next line overwrites focused_ and the form still has to hear which field was
  // left.
  const std::string left = focused_;
  focused_ = name;
  // The new focus is in place before the form is told. In an inactive window nothing is sent, as
  // deactivate() has already reported the loss.
  if (isEdit(left) && active_) form_->focusLost(left, FocusLoss::kToAnotherControl);
}

void MemoryWindow::reportSize(WindowSize size) {
  client_ = size;
  sizes_.push_back(size);
  // During the form's own constructor form_ is still empty, so a size set from there is stored and
  // recorded but not reported back.
  if (form_) form_->resized(size);
}

void MemoryWindow::setClientSize(WindowSize size) { reportSize(size); }

void MemoryWindow::applySizeLimits(const SizeLimitValues& limits, WindowSize size) {
  limits_ = limits;
  // The limits are only stored; the form hears of a size only when it differs from the present
  // one.
  if (size != client_) reportSize(size);
}

// Takes the frame's outer corner and derives the client corner from it; without a frame the two
// coincide. It does not call the form, so callers report the move themselves once all their values
// are set.
void MemoryWindow::moveTo(int left, int top) {
  place_.frameLeft = left;
  place_.frameTop = top;
  place_.clientLeft = left + (framed_ ? kFrameLeft : 0);
  place_.clientTop = top + (framed_ ? kFrameTop : 0);
}

void MemoryWindow::frameIt() {
  if (framed_) return;
  framed_ = true;
  // The outer corner stays where it was, so the client area moves right by kFrameLeft and down by
  // kFrameTop. The form hears of the new place before it hears of the frame.
  moveTo(place_.frameLeft, place_.frameTop);
  form_->placeChanged();
  form_->framed();
}

WindowPlace MemoryWindow::windowPlace() const {
  WindowPlace place = place_;
  const int border = framed_ ? kFrameLeft : 0;
  // The frame's size is worked out from the client size at each call. The side borders and the
  // bottom one are all kFrameLeft thick, and the top one is kFrameTop.
  place.frameWidth = client_.width + 2 * border;
  place.frameHeight = client_.height + (framed_ ? kFrameTop : 0) + border;
  return place;
}

// Undoes maximizing in those directions that are both asked for and held, each with its own saved
// pair: left and width, or top and height. The other direction keeps its present values.
void MemoryWindow::takeBackMaximize(ManagerStates states) {
  ManagerStates& held = place_.states;
  WindowSize size = client_;
  int left = place_.frameLeft, top = place_.frameTop;
  if (states.maximizedHorizontally && held.maximizedHorizontally) {
    held.maximizedHorizontally = false;
    left = normalLeft_;
    size.width = normalWidth_;
  }
  if (states.maximizedVertically && held.maximizedVertically) {
    held.maximizedVertically = false;
    top = normalTop_;
    size.height = normalHeight_;
  }
  // When nothing moved or changed size the form is not called.
  if (size == client_ && left == place_.frameLeft && top == place_.frameTop) return;
  moveTo(left, top);
  reportSize(size);
  form_->placeChanged();
}

void MemoryWindow::setMenuChecked(std::string_view item, bool on) {
  checks_.at(std::string(item)) = on;
}

bool MemoryWindow::menuChecked(std::string_view item) const {
  // An item without a check mark, or an unknown one, reads as unchecked, whereas setMenuChecked
  // throws for it.
  const auto found = checks_.find(item);
  return found != checks_.end() && found->second;
}

void MemoryWindow::openPopupMenu(std::string_view carrier, std::optional<ScreenPoint> at) {
  // -1 means that no item is highlighted yet.
  menu_ = OpenMenu{std::string(carrier), at, -1};
}

ErrorBoxMetrics MemoryWindow::errorBoxMetrics() const {
  // Fixed numbers, so the layout of an error box does not depend on the fonts or the screen of the
  // machine that runs the tests.
  ErrorBoxMetrics metrics;
  metrics.textWidth = [](std::string_view text) {
    // A character of UTF-8 is each byte but the continuation bytes.
    const auto characters = std::count_if(text.begin(), text.end(), [](char byte) {
      return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    });
    return static_cast<int>(characters) * kCharacterWidth;
  };
  metrics.lineHeight = 15;
  metrics.chromeWidth = 80;
  metrics.chromeHeight = 70;
  metrics.scrollBarWidth = 17;
  metrics.screenWidth = 1280;
  metrics.screenHeight = 1024;
  return metrics;
}

void MemoryWindow::showErrorBox(const ErrorBox& box) {
  // Returns at once instead of waiting for OK, so the code that called the form goes on and has to
  // look at boxUp_ itself, as key() does. The list keeps every box shown, even after it is
  // dismissed.
  boxes_.push_back(box);
  boxUp_ = true;
}

// A user's steps -------------------------------------------------------

void MemoryWindow::type(std::u16string_view text) {
  for (const char16_t unit : text) {
    if (unit < 0x80) {
      // ASCII goes through key(), so it meets the same shortcuts, menu and error box as a pressed
      // key.
      key(std::string(1, static_cast<char>(unit)));
      continue;
    }
    // A character no key names: typed as an input method gives it.
    if (boxUp_ || menu_ || !isEdit(focused_)) continue;
    form_->typed(focused_, unit);
    insert(std::u16string(1, unit));
  }
}

void MemoryWindow::key(std::string_view name) {
  if (closed_) return;
  const NamedKey pressed = namedKey(name);
  if (boxUp_) {
    // The error box: OK takes Return, Space and Escape.
    if (pressed.virtualKey == vk::kReturn || pressed.virtualKey == vk::kSpace ||
        pressed.virtualKey == vk::kEscape) {
      boxUp_ = false;
    }
    return;
  }
  if (menu_) {
    keyInMenu(pressed.virtualKey);
    return;
  }
  // True means that the form has used the key up: neither the window's own keys below nor the
  // field see it.
  if (form_->keyDown(pressed.virtualKey, pressed.modifiers)) return;
  if (pressed.modifiers.alt && pressed.virtualKey == vk::kF1 + 3) {
    requestClose();
    return;
  }
  if (pressed.virtualKey == vk::kApps) {
    // A menu asked for by key has no pointer position, hence no point; rightClick gives one.
    if (!focused_.empty()) form_->contextMenu(focused_, std::nullopt);
    return;
  }
  if (!isEdit(focused_)) {
    // A focused button presses on Space, as buttons do.
    if (pressed.virtualKey == vk::kSpace && !focused_.empty()) form_->click(focused_);
    return;
  }
  const std::optional<char32_t> character =
      typedCharacter(pressed.virtualKey, pressed.modifiers, pressed.character);
  // The form hears of the character while the field still holds its old text and selection.
  if (character) form_->typed(focused_, *character);
  // The form may have closed the window or raised a box in answer to the character; then the key
  // must not reach the field as well.
  if (closed_ || boxUp_) return;
  keyInField(pressed.virtualKey, pressed.modifiers);
  // Return, Tab and BackSpace have characters below 0x20: the form gets them through typed(), but
  // they are no text. The test for ctrl keeps Ctrl+V from adding a "v" to what keyInField has just
  // pasted.
  if (character && *character >= 0x20 && !pressed.modifiers.ctrl && !pressed.modifiers.alt) {
    insert(std::u16string(1, static_cast<char16_t>(*character)));
  }
}

void MemoryWindow::keyInMenu(int virtualKey) {
  const auto items = popupMenuItems();
  const int count = static_cast<int>(items.size());
  auto step = [&](int direction) {
    int at = menu_->highlighted;
    for (int tries = 0; tries < count; ++tries) {
      // With nothing highlighted, Down goes from -1 to 0. Up starts from count instead, so it
      // lands on count - 1; from -1 it would miss the last item. The added count keeps the
      // remainder from going negative.
      at = ((at < 0 && direction < 0 ? count : at) + direction + count) % count;
      if (!isSeparator(items[static_cast<std::size_t>(at)])) break;
    }
    menu_->highlighted = at;
  };
  switch (virtualKey) {
    case vk::kDown: step(1); break;
    case vk::kUp: step(-1); break;
    case vk::kEscape: menu_.reset(); break;
    case vk::kReturn: {
      const int chosen = menu_->highlighted;
      // The menu is closed before the form acts, so a menu or box that the choice opens is not
      // wiped out afterwards. With no item highlighted, Return only closes it.
      menu_.reset();
      if (chosen >= 0) form_->chooseMenuItem(items[static_cast<std::size_t>(chosen)].name);
      break;
    }
    default: break;
  }
}

// What a native edit control does with a key by itself. The selection may run either way, so from
// and to are its ends in order, and equal ends are a bare caret.
void MemoryWindow::keyInField(int virtualKey, KeyModifiers modifiers) {
  Field& target = fields_.at(focused_);
  const bool readOnly = findControl(focused_)->editStyle == EditStyle::kResultField;
  TextRange& s = target.selection;
  const std::size_t from = std::min(s.start, s.end);
  const std::size_t to = std::max(s.start, s.end);
  switch (fieldKeyOf(virtualKey, modifiers)) {
    case FieldKey::kSelectAll: s = {0, target.text.size()}; return;
    case FieldKey::kCopy:
      // The form is asked first, even with nothing selected; only when it declines is the selected
      // text copied here.
      if (!form_->copyKey(focused_, from != to) && from != to) {
        clipboard_ = target.text.substr(from, to - from);
      }
      return;
    case FieldKey::kNone: break;
  }
  if (modifiers.ctrl) {
    if (virtualKey == 'V' && !readOnly) insert(firstLine(clipboard_));
    // The other ctrl keys end here, so Ctrl+Left, for one, does not move the caret.
    return;
  }
  switch (virtualKey) {
    case vk::kBack:
      if (readOnly) break;
      if (from != to) {
        // Inserting nothing over the selection deletes it and leaves the caret at its start.
        insert(u"");
      } else if (from > 0) {
        target.text.erase(from - 1, 1);
        s = {from - 1, from - 1};
      }
      break;
    case vk::kDelete:
      if (readOnly) break;
      if (from != to) {
        insert(u"");
      } else if (from < target.text.size()) {
        target.text.erase(from, 1);
      }
      break;
    case vk::kHome: s = {0, 0}; break;
    case vk::kEnd: s = {target.text.size(), target.text.size()}; break;
    // A selection collapses to the edge on the side of the key: with 2 to 5 selected, Left gives 2
    // and Right gives 5. A bare caret at 2 goes to 1 or 3 and stops at the ends of the text.
    case vk::kLeft: s.end = s.start = from == to && from > 0 ? from - 1 : from; break;
    case vk::kRight: s.end = s.start = from == to && to < target.text.size() ? to + 1 : to; break;
    default: break;
  }
}

void MemoryWindow::insert(std::u16string_view text) {
  Field& target = fields_.at(focused_);
  if (findControl(focused_)->editStyle == EditStyle::kResultField) return;
  const std::size_t from = std::min(target.selection.start, target.selection.end);
  const std::size_t to = std::max(target.selection.start, target.selection.end);
  // All or nothing: a text that would pass the limit is refused whole, not cut. The selection
  // counts as gone already: 10 units with 3 selected and 1 typed would leave 8.
  if (exceedsTypingLimit(target.typingLimit, target.text.size(), to - from, text.size())) return;
  target.text.replace(from, to - from, text);
  target.selection = {from + text.size(), from + text.size()};
}

void MemoryWindow::click(std::string_view name, std::optional<int> x) {
  if (closed_ || boxUp_) return;
  // A click outside an open menu closes it, and goes nowhere else.
  if (menu_) {
    menu_.reset();
    return;
  }
  // The focus moves before the press takes effect, so a field left behind reports its loss before
  // the form hears of the button's click.
  if (TForm1::pressMovesFocus(name, PressedButton::kLeft) || lists_.contains(name)) setFocus(name);
  if (isEdit(name)) {
    Field& target = fields_.at(std::string(name));
    const int at = x ? *x : control(name).bounds.width / 2;
    // The text begins 2 pixels in, in cells of equal width: x = 2 + 3 * kCharacterWidth sets the
    // caret after the third character. Left of the text gives 0, beyond it the end; with no x the
    // click falls in the middle of the field.
    const auto position = static_cast<std::size_t>(std::max(0, (at - 2) / kCharacterWidth));
    const std::size_t caret = std::min(position, target.text.size());
    target.selection = {caret, caret};
    return;
  }
  if (findControl(name)->kind == ControlKind::kButton) form_->click(name);
}

void MemoryWindow::rightClick(std::string_view name) {
  if (closed_ || boxUp_) return;
  // Unlike a left click, a right click closes an open menu and still goes on to the control.
  menu_.reset();
  if (TForm1::pressMovesFocus(name, PressedButton::kRight)) setFocus(name);
  const Bounds at = form_->clientBounds(name);
  // The point is the control's top left corner in screen coordinates, the client area's corner
  // plus the control's place within it.
  form_->contextMenu(name, ScreenPoint{place_.clientLeft + at.left, place_.clientTop + at.top});
}

void MemoryWindow::clickMenuItem(std::string_view item) {
  const MenuItemDescription* description = findMenuItem(item);
  if (closed_ || boxUp_ || !menu_ || description == nullptr || isSeparator(*description)) return;
  menu_.reset();
  form_->chooseMenuItem(item);
}

void MemoryWindow::middleClick(std::string_view name) {
  if (closed_ || boxUp_ || menu_) return;
  if (TForm1::pressMovesFocus(name, PressedButton::kMiddle)) setFocus(name);
}

void MemoryWindow::doubleClick(std::string_view name, std::size_t position) {
  // For a list the position is a row, for a field a place in the text.
  if (lists_.contains(name)) {
    if (closed_ || boxUp_ || menu_) return;
    setFocus(name);
    selectListRow(name, static_cast<int>(position));
    form_->listDoubleClicked(name);
    return;
  }
  click(name);
  if (isEdit(name)) form_->doubleClicked(name, position);
}

void MemoryWindow::resizeTo(WindowSize client) {
  reportSize(client);
  form_->placeChanged();
}

void MemoryWindow::moveFrameTo(int left, int top) {
  moveTo(left, top);
  form_->placeChanged();
}

void MemoryWindow::maximize(ManagerStates states) {
  WindowSize size = client_;
  int left = place_.frameLeft, top = place_.frameTop;
  // A direction already maximized is skipped; otherwise a second call would overwrite the saved
  // normal values with the maximized ones, and takeBackMaximize could not restore them.
  if (states.maximizedHorizontally && !place_.states.maximizedHorizontally) {
    normalLeft_ = left;
    normalWidth_ = size.width;
    left = kScreen.left;
    size.width = kScreen.width() - 2 * kFrameLeft;
  }
  if (states.maximizedVertically && !place_.states.maximizedVertically) {
    normalTop_ = top;
    normalHeight_ = size.height;
    top = kScreen.top;
    // The frame, not the client area, fills the screen, so the top border and the bottom one are
    // taken off.
    size.height = kScreen.height() - kFrameTop - kFrameLeft;
  }
  // Set before the calls below, so the form already finds the window maximized when it hears of
  // the new size.
  place_.states.maximizedHorizontally |= states.maximizedHorizontally;
  place_.states.maximizedVertically |= states.maximizedVertically;
  moveTo(left, top);
  reportSize(size);
  form_->placeChanged();
}

void MemoryWindow::moveToScreenOf(int pixelsPerInch) {
  pixelsPerInch_ = pixelsPerInch;
  form_->changeScale(textHeight());
}

void MemoryWindow::deactivate() {
  // Cleared before the form is told. The focus itself is kept, so after activate() the same field
  // has it again.
  active_ = false;
  if (isEdit(focused_)) form_->focusLost(focused_, FocusLoss::kWindowDeactivated);
}

void MemoryWindow::activate() { active_ = true; }

void MemoryWindow::requestClose() {
  // The form may refuse, and then the window stays open; once closed, it is not asked again.
  if (!closed_ && form_->closeRequested()) closeWindow();
}

}  // namespace tallyvon
