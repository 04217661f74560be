#pragma once
// The window's size limits, kept by these rules:
// - setting a limit to the value it already has changes nothing;
// - a raised minimum lifts a maximum that is not 0 up to it, a lowered
//   maximum (above 0) pulls the minimum down to it; 0 means no limit;
// - after each change the window is at once brought within all limits, and
//   a size that changes is reported to the window (its resize handler runs);
// - a requested size is clamped by the limits in force at that moment.
// The limits are client sizes (inside the frame), so they hold whatever
// frame the desktop draws. No window system here: a host applies them.
//
// Limits min 0x30, max 0x30, window 300x90: setMinHeight(90) -> max 90 too,
// window stays 300x90; setMaxHeight(30) -> min 30 too, window 300x30.

namespace tallyvon {

struct WindowSize {
  int width = 0;
  int height = 0;
  bool operator==(const WindowSize&) const = default;
};

struct SizeLimitValues {
  int minWidth = 0;
  int maxWidth = 0;  // 0: no limit
  int minHeight = 0;
  int maxHeight = 0;  // 0: no limit
  bool operator==(const SizeLimitValues&) const = default;
};

// `size` brought within `limits`: a maximum first, then a minimum.
WindowSize withinLimits(WindowSize size, const SizeLimitValues& limits);

// What the limits need of the window.
class SizeLimitsHost {
 public:
  virtual ~SizeLimitsHost() = default;
  virtual WindowSize windowSize() const = 0;
  // The limits changed; `size` is the window's size within them (it may
  // equal the current size). The host gives the window both, and reports
  // the size when it changed.
  virtual void applyLimits(const SizeLimitValues& limits, WindowSize size) = 0;
  // The window is to take `size`, already within the limits, and report it.
  virtual void resizeWindow(WindowSize size) = 0;
};

class SizeLimits {
 public:
  explicit SizeLimits(SizeLimitsHost& host) : host_(host) {}

  const SizeLimitValues& values() const { return values_; }

  void setMinWidth(int value);
  void setMaxWidth(int value);
  void setMinHeight(int value);
  void setMaxHeight(int value);

  // All four limits at once, and `size` within them: the window changes
  // its size at most once (a screen of another density).
  void replace(const SizeLimitValues& values, WindowSize size);

  // Asks for a size; the limits clamp it. Nothing happens when the clamped
  // size is the window's size already.
  void requestSize(WindowSize size);

  // `size` brought within the limits: a maximum first, then a minimum.
  WindowSize clamp(WindowSize size) const;

 private:
  void changed();

  SizeLimitsHost& host_;
  SizeLimitValues values_;
};

}  // namespace tallyvon
