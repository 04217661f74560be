#include "window/form/view_switches.h"

#include "window/form/control_names.h"
#include "window/form/form_description.h"
#include "window/form/view_modes.h"

namespace tallyvon {

namespace {

ViewState currentViewState(const ViewHost& host) {
  return viewState(host.isChecked(ViewOption::kKeypad), host.isChecked(ViewOption::kMemory),
                   host.screenScale(), host.isChecked(ViewOption::kHistory));
}

enum class TabStops { kFollowKeypad, kKeepDesign };

// The client height and size limits of the views as they now stand;
// `growing` when the height grows.
void applyHeightOfViews(ViewHost& host, SizeLimits& limits, TabStops tabStops, bool growing) {
  const bool keypad = host.isChecked(ViewOption::kKeypad);
  const ViewState state = currentViewState(host);
  // Asked for while the old height limits still hold: a shown window keeps
  // its height here and takes the new one from the limits below.
  limits.requestSize({host.clientWidth(), state.clientHeight});
  if (tabStops == TabStops::kFollowKeypad) {
    host.setTabStop(controls::kEquals, keypad);
    host.setTabStop(controls::kClearAll, keypad);
  }
  // Growing, the maximum height goes first so that the minimum can follow
  // it up; shrinking, the maximum pulls the minimum down with it. The width
  // only ever rises to its new minimum, so its order does not move the
  // height.
  if (growing) {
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
  host.setShown(controls::kMemoryPanel, shown);
  host.setShown(controls::kBar, shown);
}

// The panels that the history band lies over with the keypad view off go
// while it is shown, and come back with the keypad or without the band.
void showPanelsBesideTheBand(ViewHost& host) {
  const bool keypad = host.isChecked(ViewOption::kKeypad);
  const bool history = host.isChecked(ViewOption::kHistory);
  host.setShown(controls::kKeypad, keypadPanelShown(keypad, history));
  showMemoryPanels(host, currentViewState(host).memoryPanelsShown);
}

}  // namespace

LayoutInputs layoutInputsOf(const ViewHost& host) {
  const bool keypad = host.isChecked(ViewOption::kKeypad);
  return {host.clientWidth(),
          keypad,
          host.isChecked(ViewOption::kMemory),
          host.barWidth(),
          host.isChecked(ViewOption::kHistory),
          historyBandTop(keypad, host.screenScale())};
}

void switchStayOnTop(ViewHost& host) {
  const bool on = !host.isChecked(ViewOption::kStayOnTop);
  host.setStayOnTop(on);
  host.setChecked(ViewOption::kStayOnTop, on);
}

void switchKeypadView(ViewHost& host, SizeLimits& limits) {
  const bool keypad = !host.isChecked(ViewOption::kKeypad);
  host.setChecked(ViewOption::kKeypad, keypad);
  if (host.isChecked(ViewOption::kHistory)) showPanelsBesideTheBand(host);
  applyHeightOfViews(host, limits, TabStops::kFollowKeypad, keypad);
  host.keepFocusInSight();
}

void switchMemoryView(ViewHost& host, SizeLimits& limits) {
  const bool shown = !host.isChecked(ViewOption::kMemory);
  showMemoryPanels(host, shown && keypadPanelShown(host.isChecked(ViewOption::kKeypad),
                                                   host.isChecked(ViewOption::kHistory)));
  host.setChecked(ViewOption::kMemory, shown);
  // With the keypad hidden the minimum width is the top row's, whatever the
  // memory view; it is left alone then.
  if (host.isChecked(ViewOption::kKeypad)) limits.setMinWidth(currentViewState(host).minWidth);
  host.applyLayout(panelLayout(layoutInputsOf(host)));
  host.keepFocusInSight();
}

void switchHistoryView(ViewHost& host, SizeLimits& limits) {
  const bool shown = !host.isChecked(ViewOption::kHistory);
  host.setShown(controls::kHistoryList, shown);
  host.setChecked(ViewOption::kHistory, shown);
  if (!host.isChecked(ViewOption::kKeypad)) showPanelsBesideTheBand(host);
  applyHeightOfViews(host, limits, TabStops::kKeepDesign, shown);
  // The band takes its place also where the size came out the same.
  host.applyLayout(resizeLayout(layoutInputsOf(host)));
  host.keepFocusInSight();
}

void applyViewModesAtStart(ViewHost& host, SizeLimits& limits) {
  host.setStayOnTop(host.isChecked(ViewOption::kStayOnTop));
  showMemoryPanels(host, currentViewState(host).memoryPanelsShown);
  if (host.isChecked(ViewOption::kHistory)) {
    host.setShown(controls::kHistoryList, true);
    host.setShown(controls::kKeypad, keypadPanelShown(host.isChecked(ViewOption::kKeypad), true));
  } else {
    host.setShown(controls::kHistoryList, false);
  }
  applyHeightOfViews(host, limits, TabStops::kKeepDesign, host.isChecked(ViewOption::kKeypad));
  // The window must first appear laid out for its saved width and views,
  // also when none of the steps above changed its size.
  host.reportResize();
}

}  // namespace tallyvon
