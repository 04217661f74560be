#include "window/qt/desktop_scheme.h"

#include <QtGlobal>

#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
#include <QGuiApplication>
#include <QStyleHints>
#else
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <optional>
#endif

namespace tallyvon {

#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)

struct DesktopScheme::State {
  bool dark = false;
};

DesktopScheme::DesktopScheme(std::function<void(bool dark)> changed, QObject* parent)
    : QObject(parent), state_(std::make_unique<State>()) {
  QStyleHints* hints = QGuiApplication::styleHints();
  state_->dark = hints->colorScheme() == Qt::ColorScheme::Dark;
  connect(hints, &QStyleHints::colorSchemeChanged, this,
          [this, changed = std::move(changed)](Qt::ColorScheme scheme) {
            const bool dark = scheme == Qt::ColorScheme::Dark;
            if (dark == state_->dark) return;
            state_->dark = dark;
            changed(dark);
          });
}

DesktopScheme::~DesktopScheme() = default;

bool DesktopScheme::darkAtStart() { return state_->dark; }

#else

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kNamespace = QStringLiteral("org.freedesktop.appearance");
const QString kKey = QStringLiteral("color-scheme");

// Whether there is a session bus to ask: without one, libdbus would try to
// start one (autolaunch), which can take long.
bool hasSessionBus() {
  if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return true;
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  return !runtime.isEmpty() && QFileInfo::exists(QDir(runtime).filePath(QStringLiteral("bus")));
}

// The setting's value, within the variants that wrap it (ReadOne gives
// one, the older Read two); nullopt when it is no number.
std::optional<bool> darkOf(QVariant value) {
  while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>()) {
    value = value.value<QDBusVariant>().variant();
  }
  bool ok = false;
  const uint scheme = value.toUInt(&ok);
  if (!ok) return std::nullopt;
  return scheme == 1;
}

QDBusMessage question(const QString& method) {
  QDBusMessage message = QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
  message << kNamespace << kKey;
  return message;
}

}  // namespace

struct DesktopScheme::State {
  std::function<void(bool)> changed;
  std::optional<QDBusPendingCall> start;  // the question of the start
  bool dark = false;
  bool answered = false;  // darkAtStart has been asked
  QTimer* reread = nullptr;
};

DesktopScheme::DesktopScheme(std::function<void(bool dark)> changed, QObject* parent)
    : QObject(parent), state_(std::make_unique<State>()) {
  state_->changed = std::move(changed);
  if (!hasSessionBus()) return;
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return;
  state_->start =
      bus.asyncCall(question(QStringLiteral("ReadOne")), static_cast<int>(kPortalWait.count()));
  // A change is read again through the portal, so that the slot needs no
  // arguments (and this class no meta-object of its own).
  state_->reread = new QTimer(this);
  state_->reread->setSingleShot(true);
  state_->reread->setInterval(0);
  connect(state_->reread, &QTimer::timeout, this, [this] {
    QDBusPendingCall call =
        QDBusConnection::sessionBus().asyncCall(question(QStringLiteral("ReadOne")));
    auto* watcher = new QDBusPendingCallWatcher(call, this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* finished) {
              finished->deleteLater();
              const QDBusMessage reply = finished->reply();
              if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return;
              const std::optional<bool> dark = darkOf(reply.arguments().first());
              if (!dark || *dark == state_->dark) return;
              state_->dark = *dark;
              state_->changed(*dark);
            });
  });
  bus.connect(kService, kPath, kInterface, QStringLiteral("SettingChanged"),
              QStringList{kNamespace, kKey}, QString(), state_->reread, SLOT(start()));
}

DesktopScheme::~DesktopScheme() = default;

bool DesktopScheme::darkAtStart() {
  if (state_->answered || !state_->start) return state_->dark;
  state_->answered = true;
  // The call's own timeout bounds this wait.
  state_->start->waitForFinished();
  QDBusMessage reply = state_->start->reply();
  if (reply.type() == QDBusMessage::ErrorMessage &&
      reply.errorName() == QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod")) {
    // A portal older than ReadOne.
    reply = QDBusConnection::sessionBus().call(question(QStringLiteral("Read")), QDBus::Block,
                                               static_cast<int>(kPortalWait.count()));
  }
  if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
    state_->dark = darkOf(reply.arguments().first()).value_or(false);
  }
  state_->start.reset();
  return state_->dark;
}

#endif

}  // namespace tallyvon
