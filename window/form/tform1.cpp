// Building the form on its host, the handler edge and the error box, and
// running the handlers that events are bound to.

#include "window/form/tform1.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "window/form/control_names.h"
#include "window/form/error_box_layout.h"
#include "window/form/error_box_text.h"
#include "window/form/form_commands.h"
#include "window/form/handler_edge.h"
#include "window/form/tab_order.h"

namespace tallyvon {

TForm1* Form1 = nullptr;

// client_ is initialised from scale_, so scale_ has to stay declared before it in the class. Popup
// menus get no entry in controls_, and state() throws when asked for one.
TForm1::TForm1(FormHost& host, std::string settingsPath)
    : host_(host),
      scale_(host.textHeight()),
      settingsPath_(std::move(settingsPath)),
      ansiDecoder_(host.ansiDecoder()) {
  for (const ControlDescription& description : formControls()) {
    if (description.kind == ControlKind::kPopupMenu) continue;
    // A name in the description that no handler answers to would leave its
    // control dead without a word; the window refuses to be built instead.
    if (!description.event.empty() && findHandler(description.event) == nullptr) {
      throw std::logic_error("the form description binds " + std::string(description.name) +
                             " to the unknown handler '" + std::string(description.event) + "'");
    }
    const Bounds bounds = scale_.toScreen(description.bounds);
    // The key and the stored pointer refer to the form description instead of copying it, so the
    // description must outlive the window.
    controls_.emplace(description.name,
                      ControlState{&description, bounds, true, description.tabStop});
    host_.setBounds(description.name, bounds);
    host_.setTabStop(description.name, description.tabStop);
  }
  for (const MenuItemDescription& item : popupMenuItems()) {
    if (!item.event.empty() && findHandler(item.event) == nullptr) {
      throw std::logic_error("the form description binds the menu item " + std::string(item.name) +
                             " to the unknown handler '" + std::string(item.event) + "'");
    }
    // Only items with a check mark get an entry; isChecked answers false for the others.
    if (item.checkMark) checked_.emplace(item.name, false);
  }
  host_.setClientSize(client_);
}

// The look is applied after FormCreate because the settings may bring another theme through
// setThemeAndAnnouncements, which only stores it. An error in FormCreate is shown at the handler
// edge, and the window still gets its look.
void TForm1::create() {
  built_ = true;
  runAtHandlerEdge([this] { FormCreate(); });
  applyLook(true);
}

void TForm1::setThemeAndAnnouncements(WindowTheme theme, bool announce) {
  theme_ = theme;
  announce_ = announce;
}

// Before create() the desktop's look is only remembered; create() then applies it together with
// the theme.
void TForm1::desktopLookChanged(DesktopLook desktop) {
  desktop_ = desktop;
  if (built_) applyLook(false);
}

void TForm1::applyLook(bool first) {
  const WindowLook look = lookFor(theme_, desktop_);
  // The first call must not stop here: look_ starts as kLight, so a light look would seem
  // unchanged and the host would never be told of it.
  if (!first && look == look_) return;
  look_ = look;
  host_.applyLook(look);
}

void TForm1::announce(std::u16string_view text) {
  if (announce_ && !text.empty()) host_.announce(text);
}

void TForm1::announceResult() { announce(host_.fieldText(controls::kResultField)); }

// Names the slot by its control's accessible name, or by the slot's own name when the description
// has no such control.
void TForm1::announceMemory(MemoryAction action, int slot) {
  const ControlDescription* row = findControl(slotName(slot));
  announce(memoryAnnouncement(action, row != nullptr ? row->accessibleName : slotName(slot)));
}

void TForm1::announceHistoryRecall(std::u16string_view text) {
  announce(historyRecallAnnouncement(text));
}

// Clears the global pointer only where it points to this window, so another window's pointer
// survives.
TForm1::~TForm1() {
  if (Form1 == this) Form1 = nullptr;
}

bool TForm1::runAtHandlerEdge(const std::function<void()>& handler) {
  return runHandlerShowingErrors(handler, [this](std::string_view message) { showError(message); });
}

void TForm1::showError(std::string_view message) {
  host_.showErrorBox(
      layOutErrorBox(host_.applicationTitle(), errorBoxText(message), host_.errorBoxMetrics()));
}

void TForm1::shown() { host_.setFocus(firstFocus()); }

// Unknown names, controls other than buttons and buttons without a handler are ignored, not
// treated as errors.
void TForm1::click(std::string_view control) {
  const auto found = controls_.find(control);
  if (found == controls_.end()) return;
  const ControlDescription& description = *found->second.description;
  if (description.kind != ControlKind::kButton || description.event.empty()) return;
  runHandler(description.event, description.name);
}

void TForm1::chooseMenuItem(std::string_view item) {
  const MenuItemDescription* description = findMenuItem(item);
  if (description == nullptr || description->event.empty()) return;
  runHandler(description->event, description->name);
}

void TForm1::typed(std::string_view edit, char32_t character) {
  // The map is asked first because state() throws on an unknown name, and this call is outside the
  // handler edge.
  const ControlState* field = controls_.contains(edit) ? &state(edit) : nullptr;
  if (field == nullptr || field->description->kind != ControlKind::kEdit ||
      field->description->event.empty()) {
    return;
  }
  runHandler(field->description->event, field->description->name, character);
}

void TForm1::runHandler(std::string_view event, std::string_view sender, char32_t character) {
  const Handler handler = findHandler(event);
  if (handler == nullptr) return;
  // FormCommands is a private base, so the form itself has to make this conversion; a handler sees
  // the window only through that interface.
  FormCommands& commands = *this;
  runAtHandlerEdge([&] { handler(commands, {event, sender, character}); });
}

int TForm1::resultFieldWidth() const { return state(controls::kResultField).bounds.width; }

void TForm1::switchView(ViewOption option) {
  switch (option) {
    case ViewOption::kStayOnTop: switchStayOnTop(*this); break;
    case ViewOption::kKeypad: switchKeypadView(*this, sizeLimits_); break;
    case ViewOption::kMemory: switchMemoryView(*this, sizeLimits_); break;
    case ViewOption::kHistory:
      switchHistoryView(*this, sizeLimits_);
      // The check mark is read after the switch, so the rows are filled in only when the band has
      // just been turned on.
      if (isChecked(ViewOption::kHistory)) fillHistoryList();
      break;
  }
}

void TForm1::close() { requestClose(); }

void TForm1::requestClose() {
  if (closeRequested()) host_.closeWindow();
}

// Runs FormClose at most once at a time. runAtHandlerEdge reports a failed save as false instead
// of letting the error through, so closing_ is reset and a later request can try again.
bool TForm1::closeRequested() {
  // A close request while FormClose runs (from the error box's own loop)
  // waits for that one's answer.
  if (closing_) return false;
  if (closeAction(endingSession_) == CloseAction::kCloseWithoutSaving) return true;
  closing_ = true;
  const bool saved = runAtHandlerEdge([this] { FormClose(); });
  closing_ = false;
  return saved;
}

void TForm1::sessionEnding() {
  // Set before the window is closed, so that a close request arising from closeWindow finds the
  // flag and does not run FormClose.
  endingSession_ = true;
  host_.closeWindow();
}

TForm1::ControlState& TForm1::state(std::string_view control) {
  const auto found = controls_.find(control);
  if (found == controls_.end()) {
    throw std::logic_error("the form has no control '" + std::string(control) + "'");
  }
  return found->second;
}

const TForm1::ControlState& TForm1::state(std::string_view control) const {
  // Shares the lookup and its error with the other overload, which changes nothing in the form.
  return const_cast<TForm1*>(this)->state(control);
}

Bounds TForm1::bounds(std::string_view control) const { return state(control).bounds; }

// Adds up the offsets of the enclosing panels until the form is reached: left 5 in a panel at 10,
// itself in a panel at 20, gives 35. Width and height stay as they are.
Bounds TForm1::clientBounds(std::string_view control) const {
  Bounds at = state(control).bounds;
  for (std::string_view parent = state(control).description->parent; parent != kFormName;) {
    const ControlState& holder = state(parent);
    at.left += holder.bounds.left;
    at.top += holder.bounds.top;
    parent = holder.description->parent;
  }
  return at;
}

bool TForm1::isChecked(std::string_view menuItem) const {
  const auto found = checked_.find(menuItem);
  return found != checked_.end() && found->second;
}

bool TForm1::hasTabStop(std::string_view control) const { return state(control).tabStop; }

bool TForm1::canBeSeen(std::string_view control) const {
  // Answers false for an unknown name, where state() would throw. The form's own name has no entry
  // either.
  if (!controls_.contains(control)) return false;
  // One hidden parent is enough to hide the control, whatever its own shown flag says; the
  // position is tested only when the whole line of parents is shown.
  for (std::string_view name = control; name != kFormName; name = state(name).description->parent) {
    if (!state(name).shown) return false;
  }
  return liesInClientArea(clientBounds(control), client_.width, client_.height);
}

}  // namespace tallyvon
