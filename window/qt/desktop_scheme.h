#pragma once
// Whether the desktop is dark, and its changes while the window runs.
// Qt 6.5 and newer know it themselves (QStyleHints::colorScheme). Older Qt
// asks the desktop portal over D-Bus: org.freedesktop.appearance
// color-scheme from org.freedesktop.portal.Settings (1 dark, 2 light,
// 0 no preference), and follows its SettingChanged signal. The question
// goes out as the window is being built, and its answer is waited for at
// most kPortalWait; no session bus, no portal, an error or no answer in
// time mean light.

#include <QObject>
#include <chrono>
#include <functional>
#include <memory>

namespace tallyvon {

inline constexpr std::chrono::milliseconds kPortalWait{100};

class DesktopScheme : public QObject {
 public:
  // Sends the question; `changed` is called with the new value whenever
  // the desktop changes between dark and light after darkAtStart().
  explicit DesktopScheme(std::function<void(bool dark)> changed, QObject* parent = nullptr);
  ~DesktopScheme() override;

  // The answer to the question sent at the start, waited for within
  // kPortalWait at the first call.
  bool darkAtStart();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace tallyvon
