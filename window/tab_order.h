#pragma once
// The tab order of the form description: each parent's children in their
// tab order, depth first through the panels.

#include <string_view>
#include <vector>

namespace tallyvon {

// The children of `parent` that have a tab order, sorted by it.
// "p2" -> bs1a, bs1b, bs1c, s1, bs2a, ...
std::vector<std::string_view> childrenInTabOrder(std::string_view parent);

// Every edit and button of the window, in the order that Tab walks, whether
// or not it has a tab stop (the window skips those without one).
// -> e1, l1, bAns, bCrear, bBack, bbPlus, ..., bs1a, bs1b, bs1c, s1, ...
std::vector<std::string_view> focusChain();

}  // namespace tallyvon
