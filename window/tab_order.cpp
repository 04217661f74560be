/*
 * Turns the flat list of described controls into tab sequences: one parent's children sorted by
 * tabOrder, or the whole window's edits and buttons, with a panel replaced by its contents.
 */
#include "window/tab_order.h"

#include <algorithm>

#include "window/form_description.h"

namespace tallyvon {

namespace {

void appendFocusChain(std::string_view parent, std::vector<std::string_view>& chain) {
  for (std::string_view name : childrenInTabOrder(parent)) {
    const ControlDescription* control = findControl(name);
    if (control->kind == ControlKind::kPanel) {
      appendFocusChain(name, chain);
    } else if (control->kind == ControlKind::kEdit || control->kind == ControlKind::kButton) {
      chain.push_back(name);
    }
  }
}

}  // namespace

std::vector<std::string_view> childrenInTabOrder(std::string_view parent) {
  std::vector<const ControlDescription*> children;
  for (const ControlDescription& c : formControls()) {
    // A negative tabOrder leaves a control out, and a panel left out takes its contents out of the
    // focus chain.
    if (c.parent == parent && c.tabOrder >= 0) children.push_back(&c);
  }
  // Children with equal tab orders keep the order of the description.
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

}  // namespace tallyvon
