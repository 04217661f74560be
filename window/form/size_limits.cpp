/*
 * Keeps the window's minimum and maximum sizes consistent with each other and passes them on to
 * the host. A setter stores its value, lets the opposite limit give way, and only then calls
 * changed(), which clamps by the stored limits and so needs the pair settled first.
 */
#include "window/form/size_limits.h"

#include <algorithm>

namespace tallyvon {

namespace {

// The minimum is applied last and so wins a conflict: value 50 with minimum 40 and maximum 30
// becomes 30, then 40.
int clampToLimits(int value, int minimum, int maximum) {
  if (maximum > 0) value = std::min(value, maximum);
  if (minimum > 0) value = std::max(value, minimum);
  return value;
}

}  // namespace

void SizeLimits::setMinWidth(int value) {
  if (value == values_.minWidth) return;
  values_.minWidth = value;
  if (values_.maxWidth > 0 && value > values_.maxWidth) values_.maxWidth = value;
  changed();
}

void SizeLimits::setMaxWidth(int value) {
  if (value == values_.maxWidth) return;
  values_.maxWidth = value;
  // A maximum of 0 lifts the limit, so it must not drag the minimum down to 0.
  if (value > 0 && value < values_.minWidth) values_.minWidth = value;
  changed();
}

void SizeLimits::setMinHeight(int value) {
  if (value == values_.minHeight) return;
  values_.minHeight = value;
  if (values_.maxHeight > 0 && value > values_.maxHeight) values_.maxHeight = value;
  changed();
}

void SizeLimits::setMaxHeight(int value) {
  if (value == values_.maxHeight) return;
  values_.maxHeight = value;
  if (value > 0 && value < values_.minHeight) values_.minHeight = value;
  changed();
}

// Stores the values as given, without the setters' adjustment of the opposite limit.
void SizeLimits::replace(const SizeLimitValues& values, WindowSize size) {
  values_ = values;
  host_.applyLimits(values_, clamp(size));
}

void SizeLimits::requestSize(WindowSize size) {
  const WindowSize clamped = clamp(size);
  if (clamped == host_.windowSize()) return;
  host_.resizeWindow(clamped);
}

WindowSize withinLimits(WindowSize size, const SizeLimitValues& limits) {
  return {clampToLimits(size.width, limits.minWidth, limits.maxWidth),
          clampToLimits(size.height, limits.minHeight, limits.maxHeight)};
}

WindowSize SizeLimits::clamp(WindowSize size) const { return withinLimits(size, values_); }

void SizeLimits::changed() { host_.applyLimits(values_, clamp(host_.windowSize())); }

}  // namespace tallyvon
