#pragma once
// The view switches of the popup menu and the views at start, as steps on a
// window that any front end provides. Their only state is the check marks of
// popFront, popKey and popMem; the order of the steps is part of the
// behaviour (the layout runs inside a switch, before its next step, and the
// size limits move in an order that never lets the window jump).

#include <string_view>
#include <vector>

#include "window/form/proportional_layout.h"
#include "window/form/screen_scale.h"
#include "window/form/size_limits.h"

namespace tallyvon {

enum class ViewOption {
  kStayOnTop,  // popFront
  kKeypad,     // popKey
  kMemory,     // popMem
  kHistory,    // popHist
};

// What the switches need of a window; the names are the description's.
class ViewHost {
 public:
  virtual ~ViewHost() = default;
  // The check mark of the option's menu item.
  virtual bool isChecked(ViewOption option) const = 0;
  virtual void setChecked(ViewOption option, bool on) = 0;
  virtual void setStayOnTop(bool on) = 0;
  // Hiding a control that holds the focus leaves the focus to
  // keepFocusInSight, which runs after.
  virtual void setShown(std::string_view control, bool shown) = 0;
  virtual void setTabStop(std::string_view control, bool on) = 0;
  virtual int clientWidth() const = 0;
  virtual int barWidth() const = 0;  // Pbar's current width
  // The scale the window was built at: the views' heights and minimum
  // widths grow with it (view_modes.h).
  virtual ScreenScale screenScale() const { return ScreenScale(); }
  virtual void applyLayout(const std::vector<LayoutAssignment>& assignments) = 0;
  // A focus that can no longer be seen goes to e1 (focusAfterViewSwitch).
  virtual void keepFocusInSight() = 0;
  // Runs the resize handler, as a change of size does.
  virtual void reportResize() = 0;
};

// The inputs of the proportional layout as the window now stands.
LayoutInputs layoutInputsOf(const ViewHost& host);

// popFrontClick: stay-on-top on or off, and the check mark with it.
void switchStayOnTop(ViewHost& host);

// popKeyClick: the check mark flips; the window takes the keypad view's
// height and limits; "=" and "CREAR" get a tab stop only with the keypad shown.
void switchKeypadView(ViewHost& host, SizeLimits& limits);

// popMemClick: p2 and Pbar shown or hidden, the check mark flips, the
// minimum width follows while the keypad is shown, the panels are laid out.
void switchMemoryView(ViewHost& host, SizeLimits& limits);

// popHistClick: the check mark flips, the history band is shown or hidden,
// the window's height and height limits grow or shrink by the band's
// height, and it is laid out; the widths stay.
void switchHistoryView(ViewHost& host, SizeLimits& limits);

// After the settings load: the saved check marks applied to the window. The
// tab stops of "=" and "CREAR" keep the design, whichever keypad view was
// saved, and the window is laid out for its width and views.
void applyViewModesAtStart(ViewHost& host, SizeLimits& limits);

}  // namespace tallyvon
