#include "window/form/view_switches.h"

#include "window/form/view_modes.h"

namespace tallyvon {

namespace {

ViewState currentViewState(const ViewHost& host) {
  return viewState(host.isChecked(ViewOption::kKeypad), host.isChecked(ViewOption::kMemory),
                   host.screenScale());
}

enum class TabStops { kFollowKeypad, kKeepDesign };

// The client height and size limits of the keypad view as it now stands.
void applyKeypadView(ViewHost& host, SizeLimits& limits, TabStops tabStops) {
  const bool keypad = host.isChecked(ViewOption::kKeypad);
  const ViewState state = currentViewState(host);
  // Asked for while the old height limits still hold: a shown window keeps
  // its height here and takes the new one from the limits below.
  limits.requestSize({host.clientWidth(), state.clientHeight});
  if (tabStops == TabStops::kFollowKeypad) {
    host.setTabStop("bAns", keypad);
    host.setTabStop("bCrear", keypad);
  }
  // Growing, the maximum height goes first so that the minimum can follow
  // it up; shrinking, the maximum pulls the minimum down with it. The width
  // only ever rises to its new minimum, so its order does not move the
  // height.
  if (keypad) {
    limits.setMaxHeight(state.maxHeight);
    limits.setMinHeight(state.minHeight);
    limits.setMinWidth(state.minWidth);
  } else {
    limits.setMinWidth(state.minWidth);
    limits.setMaxHeight(state.maxHeight);
    limits.setMinHeight(state.minHeight);
  }
}

void showMemoryPanels(ViewHost& host, bool shown) {
  host.setShown("p2", shown);
  host.setShown("Pbar", shown);
}

}  // namespace

LayoutInputs layoutInputsOf(const ViewHost& host) {
  return {host.clientWidth(), host.isChecked(ViewOption::kKeypad),
          host.isChecked(ViewOption::kMemory), host.barWidth()};
}

void switchStayOnTop(ViewHost& host) {
  const bool on = !host.isChecked(ViewOption::kStayOnTop);
  host.setStayOnTop(on);
  host.setChecked(ViewOption::kStayOnTop, on);
}

void switchKeypadView(ViewHost& host, SizeLimits& limits) {
  host.setChecked(ViewOption::kKeypad, !host.isChecked(ViewOption::kKeypad));
  applyKeypadView(host, limits, TabStops::kFollowKeypad);
  host.keepFocusInSight();
}

void switchMemoryView(ViewHost& host, SizeLimits& limits) {
  const bool shown = !host.isChecked(ViewOption::kMemory);
  showMemoryPanels(host, shown);
  host.setChecked(ViewOption::kMemory, shown);
  // With the keypad hidden the minimum width is the top row's, whatever the
  // memory view; it is left alone then.
  if (host.isChecked(ViewOption::kKeypad)) limits.setMinWidth(currentViewState(host).minWidth);
  host.applyLayout(panelLayout(layoutInputsOf(host)));
  host.keepFocusInSight();
}

void applyViewModesAtStart(ViewHost& host, SizeLimits& limits) {
  host.setStayOnTop(host.isChecked(ViewOption::kStayOnTop));
  showMemoryPanels(host, currentViewState(host).memoryPanelsShown);
  applyKeypadView(host, limits, TabStops::kKeepDesign);
  // The window must first appear laid out for its saved width and views,
  // also when none of the steps above changed its size.
  host.reportResize();
}

}  // namespace tallyvon
