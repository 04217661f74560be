/*
 * Derives the keyboard order from the form description and picks the control that takes the focus.
 * The chain is built by walking from the form down through its panels, sorting the children of
 * each parent on the way. tabTarget works on a chain handed in with each control's present state,
 * so nothing is kept between calls.
 */
#include "window/form/tab_order.h"

#include <algorithm>

#include "window/form/control_names.h"
#include "window/form/form_description.h"

namespace tallyvon {

namespace {

// A panel is not in the chain itself: its children take its place, at the point its own tab order
// gives it. Kinds other than edit, button and list are dropped.
void appendFocusChain(std::string_view parent, std::vector<std::string_view>& chain) {
  for (std::string_view name : childrenInTabOrder(parent)) {
    const ControlDescription* control = findControl(name);
    if (control->kind == ControlKind::kPanel) {
      appendFocusChain(name, chain);
    } else if (control->kind == ControlKind::kEdit || control->kind == ControlKind::kButton ||
               control->kind == ControlKind::kList) {
      chain.push_back(name);
    }
  }
}

}  // namespace

std::vector<std::string_view> childrenInTabOrder(std::string_view parent) {
  std::vector<const ControlDescription*> children;
  for (const ControlDescription& c : formControls()) {
    // A negative tab order leaves the child out, and for a panel everything inside it too, since
    // the walk never enters it.
    if (c.parent == parent && c.tabOrder >= 0) children.push_back(&c);
  }
  // Stable, so children with equal tab orders keep the order of the description.
  std::stable_sort(children.begin(), children.end(),
                   [](const auto* a, const auto* b) { return a->tabOrder < b->tabOrder; });
  std::vector<std::string_view> names;
  for (const auto* c : children) names.push_back(c->name);
  return names;
}

std::vector<std::string_view> focusChain() {
  std::vector<std::string_view> chain;
  appendFocusChain(kFormName, chain);
  return chain;
}

std::string_view firstFocus() {
  for (std::string_view name : focusChain()) {
    if (findControl(name)->tabStop) return name;
  }
  return {};
}

bool liesInClientArea(const Bounds& bounds, int clientWidth, int clientHeight) {
  return bounds.width > 0 && bounds.height > 0 && bounds.left < clientWidth &&
         bounds.top < clientHeight && bounds.left + bounds.width > 0 &&
         bounds.top + bounds.height > 0;
}

std::optional<std::string_view> tabTarget(std::span<const FocusCandidate> chain,
                                          std::string_view current, bool forward) {
  const auto count = static_cast<std::ptrdiff_t>(chain.size());
  if (count == 0) return std::nullopt;
  // Not in the chain: as if just before the first (forward) or just after
  // the last (backward), so that every control is tried once.
  std::ptrdiff_t at = forward ? -1 : count;
  for (std::ptrdiff_t i = 0; i < count; ++i) {
    if (chain[i].name == current) at = i;
  }
  for (std::ptrdiff_t step = 1; step <= count; ++step) {
    // The remainder of a negative number is negative in C++, hence the added count: backward from
    // 0 in a chain of 3, (-1 % 3 + 3) % 3 = 2. The last step comes back to the current control,
    // which is therefore returned when it alone qualifies.
    const std::ptrdiff_t i = ((forward ? at + step : at - step) % count + count) % count;
    if (chain[i].tabStop && chain[i].canFocus) return chain[i].name;
  }
  return std::nullopt;
}

std::string_view focusAfterViewSwitch(std::string_view focused, bool focusedCanBeSeen) {
  if (!focused.empty() && focusedCanBeSeen) return focused;
  return controls::kInputLine;
}

}  // namespace tallyvon
