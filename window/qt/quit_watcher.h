#pragma once
// Tells when the application is asked to quit as a whole, as the desktop
// does when its session ends, before Qt closes the windows for it.

#include <QObject>
#include <functional>

namespace tallyvon {

class QuitWatcher : public QObject {
 public:
  // Watches the application object; `onQuit` runs for each quit request.
  QuitWatcher(std::function<void()> onQuit, QObject* parent);
  ~QuitWatcher() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void()> onQuit_;
};

}  // namespace tallyvon
