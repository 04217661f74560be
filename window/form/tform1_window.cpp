// The window's own events and the steps of the view switches on it:
// creating (settings load, then the saved views), closing (settings save),
// sizes within the limits, the proportional layout, and the place that is
// saved.

#include "window/form/control_names.h"
#include "window/form/tform1.h"
#include "window/form/view_modes.h"

namespace tallyvon {

void TForm1::FormCreate() { loaded_ = loadWindowSettings(*this, sizeLimits_, settingsPath_); }

void TForm1::FormClose() {
  saveWindowSettings(*this, settingsPath_, loaded_);
  saveHistoryFile();
}

void TForm1::placedOnScreen() {
  if (onScreen_) return;
  onScreen_ = true;
  settingsPlacedOnScreen(*this, loaded_);
  // The hosts report this before they first draw the window: a shown band
  // gets its rows then, so a long history does not keep the window from
  // appearing, and it appears with them. A hidden band reads nothing: the
  // file is read when the history is first needed.
  if (isChecked(ViewOption::kHistory)) fillHistoryList();
}

void TForm1::FormResize() { applyLayout(resizeLayout(layoutInputsOf(*this))); }

void TForm1::resized(WindowSize client) {
  if (!built_) {
    client_ = client;
    return;
  }
  // A window manager may size the window against its limits (a drag); the
  // window takes that back, as Windows itself never lets it happen. The
  // host reports the size it then has, which stands: a manager that
  // insists keeps its size, and the layout follows it. A maximised window
  // keeps its size: the maximise itself is taken back (placeChanged), or
  // is the one the program was started with.
  // A manager that moved the window with that size (a drag of the top
  // edge, a maximise down that Wine reports as a plain size) sees it go
  // back to its place too, in each direction whose size was taken back.
  const WindowSize allowed = sizeLimits_.clamp(client);
  if (allowed != client && !takingBackSize_ && !host_.windowPlace().states.any()) {
    sizeOutsideLimits_ = true;
    takingBackSize_ = true;
    host_.setClientSize(allowed);
    returnToNormalPlace({allowed.width != client.width, allowed.height != client.height});
    takingBackSize_ = false;
    return;
  }
  sizeOutsideLimits_ = false;
  client_ = client;
  reportResize();
}

void TForm1::returnToNormalPlace(ManagerStates directions) {
  const WindowPlace place = host_.windowPlace();
  const Placement normal =
      placement_.toSave({place.clientLeft, place.clientTop, client_.width}, directions);
  const int left = normal.left - (place.clientLeft - place.frameLeft);
  const int top = normal.top - (place.clientTop - place.frameTop);
  if (left != place.frameLeft || top != place.frameTop) host_.moveTo(left, top);
}

void TForm1::reportResize() {
  runAtHandlerEdge([this] { FormResize(); });
}

void TForm1::placeChanged() {
  const WindowPlace place = host_.windowPlace();
  // The client area's place: a frame is not always known when a move is
  // reported, and the settings keep the frame's, converted at the save.
  if (!sizeOutsideLimits_) {
    placement_.seen({place.clientLeft, place.clientTop, client_.width}, place.states);
  }
  if (place.states.any() && !place.maximizeAskedFor) host_.takeBackMaximize(place.states);
}

SizeLimitValues TForm1::limitsAt(const ScreenScale& scale) const {
  if (sizeLimits_.values() == SizeLimitValues{}) return {};
  const ViewState view = viewState(isChecked(ViewOption::kKeypad), isChecked(ViewOption::kMemory),
                                   scale, isChecked(ViewOption::kHistory));
  return {view.minWidth, 0, view.minHeight, view.maxHeight};
}

WindowSize TForm1::clientSizeAt(int textHeight) const {
  const ScreenScale scale(textHeight);
  const WindowSize size{mulDivRounded(client_.width, scale.textHeight(), scale_.textHeight()),
                        mulDivRounded(client_.height, scale.textHeight(), scale_.textHeight())};
  return tallyvon::withinLimits(size, limitsAt(scale));
}

void TForm1::changeScale(int textHeight) {
  const ScreenScale scale(textHeight);
  if (scale.textHeight() == scale_.textHeight()) return;
  const WindowSize size = clientSizeAt(textHeight);
  const SizeLimitValues limits = limitsAt(scale);
  scale_ = scale;
  for (auto& [name, control] : controls_) {
    const Bounds bounds = scale_.toScreen(control.description->bounds);
    if (bounds == control.bounds) continue;
    control.bounds = bounds;
    host_.setBounds(name, bounds);
  }
  // The lefts and widths of the layout come back with the size report.
  const bool sameSize = size == client_;
  sizeLimits_.replace(limits, size);
  if (sameSize && built_) reportResize();
}

Placement TForm1::placeToComeBackTo() const {
  const WindowPlace place = host_.windowPlace();
  Placement back =
      placement_.toSave({place.clientLeft, place.clientTop, client_.width}, place.states);
  // The outer frame's place, as the frame is now.
  back.left -= place.clientLeft - place.frameLeft;
  back.top -= place.clientTop - place.frameTop;
  return back;
}

WindowSettings TForm1::currentSettings() const {
  WindowSettings values;
  // A window manager may have maximised the window against its wishes, in
  // one direction or both; the place and width from before are saved.
  const Placement saved = placeToComeBackTo();
  values.left = saved.left;
  values.top = saved.top;
  values.width = saved.width;
  values.onTop = isChecked(ViewOption::kStayOnTop);
  values.onKey = isChecked(ViewOption::kKeypad);
  values.onMem = isChecked(ViewOption::kMemory);
  values.onHist = isChecked(ViewOption::kHistory);
  values.keepHistory = keepHistory_;
  for (int slot = 0; slot < kMemorySlots; ++slot) {
    values.memory[static_cast<std::size_t>(slot)] = memoryTextToSaveOf(slot);
  }
  values.theme = theme_;
  values.announce = announce_;
  return values;
}

void TForm1::moveTo(int left, int top) {
  host_.moveTo(left, top);
  placeChanged();
}

void TForm1::keepOnAScreen() {
  const WindowPlace place = host_.windowPlace();
  const ScreenRect frame{place.frameLeft, place.frameTop, place.frameLeft + place.frameWidth,
                         place.frameTop + place.frameHeight};
  const std::vector<ScreenRect> areas = host_.workAreas();
  if (const auto to = placeOnAScreen(frame, areas)) {
    movedOnAScreen_ = true;
    placeBeforeMove_ = {frame.left, frame.top};
    moveTo(to->first, to->second);
  }
}

void TForm1::framed() {
  // The frame that a window manager adds after the window is shown was not
  // part of the place found at the start.
  if (!movedOnAScreen_) return;
  movedOnAScreen_ = false;
  const WindowPlace place = host_.windowPlace();
  const std::vector<ScreenRect> areas = host_.workAreas();
  // The saved place was judged by a frame that had no border yet: with
  // its border and title bar, the window may reach onto a screen from
  // there after all, and a place partly seen stays as it was saved.
  const ScreenRect saved{placeBeforeMove_.x, placeBeforeMove_.y,
                         placeBeforeMove_.x + place.frameWidth,
                         placeBeforeMove_.y + place.frameHeight};
  if (!placeOnAScreen(saved, areas)) {
    moveTo(saved.left, saved.top);
    return;
  }
  const ScreenRect frame{place.frameLeft, place.frameTop, place.frameLeft + place.frameWidth,
                         place.frameTop + place.frameHeight};
  if (const auto to = fitOnAScreen(frame, areas)) moveTo(to->first, to->second);
}

std::string_view TForm1::optionItem(ViewOption option) {
  switch (option) {
    case ViewOption::kStayOnTop: return menu_items::kStayOnTop;
    case ViewOption::kKeypad: return menu_items::kShowKeypad;
    case ViewOption::kMemory: return menu_items::kShowMemory;
    case ViewOption::kHistory: return menu_items::kShowHistory;
  }
  return menu_items::kStayOnTop;
}

bool TForm1::isChecked(ViewOption option) const { return isChecked(optionItem(option)); }

void TForm1::setChecked(ViewOption option, bool on) {
  checked_[optionItem(option)] = on;
  host_.setMenuChecked(optionItem(option), on);
}

void TForm1::setStayOnTop(bool on) { host_.setStayOnTop(on); }

void TForm1::setShown(std::string_view control, bool shown) {
  ControlState& target = state(control);
  if (target.shown == shown) return;
  target.shown = shown;
  host_.setShown(control, shown);
}

void TForm1::setTabStop(std::string_view control, bool on) {
  ControlState& target = state(control);
  if (target.tabStop == on) return;
  target.tabStop = on;
  host_.setTabStop(control, on);
}

int TForm1::barWidth() const { return state(controls::kBar).bounds.width; }

void TForm1::applyLayout(const std::vector<LayoutAssignment>& assignments) {
  for (const LayoutAssignment& assignment : assignments) {
    ControlState& target = state(assignment.control);
    const Bounds before = target.bounds;
    switch (assignment.field) {
      case GeometryField::kLeft: target.bounds.left = assignment.value; break;
      case GeometryField::kWidth: target.bounds.width = assignment.value; break;
      case GeometryField::kTop: target.bounds.top = assignment.value; break;
    }
    if (target.bounds != before) {
      host_.setBounds(assignment.control, target.bounds);
    }
  }
}

void TForm1::applyLimits(const SizeLimitValues& limits, WindowSize size) {
  host_.applySizeLimits(limits, size);
}

void TForm1::resizeWindow(WindowSize size) {
  if (size == client_) return;
  host_.setClientSize(size);
}

}  // namespace tallyvon
