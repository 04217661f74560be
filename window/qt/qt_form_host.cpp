// What the form asks of the window, done with Qt, in one place: texts,
// visibility, tab stops, places, focus, the window's size and limits,
// stay-on-top, the menu's check marks, the error box, the clipboard and the
// close.

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QListView>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QStringListModel>
#include <QWindow>
#include <QtGlobal>

#include "window/qt/application_title.h"
#include "window/qt/device_pixels.h"
#include "window/qt/error_box.h"
#include "window/qt/line_edit.h"
#include "window/qt/look.h"
#include "window/qt/qt_window.h"

namespace tallyvon {

namespace {

QString toQString(std::u16string_view text) {
  return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

}  // namespace

class QtFormHost final : public FormHost {
 public:
  explicit QtFormHost(QtWindow& window) : window_(window) {
    // A control that spoke a result gets its own description back once
    // the focus has left it, when screen readers no longer read it out.
    QObject::connect(qApp, &QApplication::focusChanged, &context_, [this](QWidget* old, QWidget*) {
      if (old != nullptr && old == spoken_) giveDescriptionBack();
    });
  }
  ~QtFormHost() override { giveDescriptionBack(); }

  // Qt draws the description's font heights in its own pixels, so a line
  // of text is the device pixel ratio times as high on the screen.
  int textHeight() const override { return qRound(kDesignTextHeight * window_.pixelRatio()); }

  std::u16string fieldText(std::string_view name) const override {
    const QString text = window_.edit(name)->text();
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
  }

  void setFieldText(std::string_view name, std::u16string_view text) override {
    LineEdit* field = window_.edit(name);
    const QString shown = toQString(text);
    // An equal text keeps the caret and the undo steps.
    if (field->text() != shown) field->setText(shown);
  }

  void selectText(std::string_view name, TextRange range) override {
    LineEdit* field = window_.edit(name);
    if (range.start == range.end) {
      field->setCursorPosition(static_cast<int>(range.end));
    } else {
      field->setSelection(static_cast<int>(range.start), static_cast<int>(range.end - range.start));
    }
  }

  void setTypingLimit(std::string_view name, int characters) override {
    window_.edit(name)->setTypingLimit(characters);
  }

  void typeText(std::string_view name, std::u16string_view text) override {
    window_.edit(name)->typeText(toQString(text));
  }

  static QStringListModel* rowsOf(const QListView* list) {
    return static_cast<QStringListModel*>(list->model());
  }

  void setListRows(std::string_view name, const std::vector<std::u16string>& rows) override {
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(rows.size()));
    for (const std::u16string& row : rows) texts.push_back(toQString(row));
    rowsOf(window_.list(name))->setStringList(texts);
  }

  void insertListRow(std::string_view name, int index, std::u16string_view text) override {
    QStringListModel* rows = rowsOf(window_.list(name));
    rows->insertRows(index, 1);
    rows->setData(rows->index(index), toQString(text));
  }

  void removeListRow(std::string_view name, int index) override {
    rowsOf(window_.list(name))->removeRows(index, 1);
  }

  int listSelection(std::string_view name) const override {
    const QModelIndexList selected = window_.list(name)->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.front().row();
  }

  void selectListRow(std::string_view name, int index) override {
    QListView* list = window_.list(name);
    if (index < 0 || index >= rowsOf(list)->rowCount()) {
      list->clearSelection();
      return;
    }
    const QModelIndex row = rowsOf(list)->index(index);
    list->selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect);
    list->scrollTo(row);
  }

  void setShown(std::string_view name, bool shown) override {
    QWidget* target = window_.control(name);
    if (shown) {
      target->show();
      return;
    }
    // Qt would move the focus off a hidden control to the next one in its
    // chain; the form gives it to a control of its choice instead.
    QWidget* focused = window_.focusWidget();
    if (focused != nullptr && (focused == target || target->isAncestorOf(focused))) {
      focused->clearFocus();
    }
    target->hide();
  }

  void setTabStop(std::string_view name, bool on) override {
    QWidget* widget = window_.control(name);
    if (widget->focusPolicy() == Qt::NoFocus) return;
    widget->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
  }

  void setBounds(std::string_view name, const Bounds& b) override {
    window_.control(name)->setGeometry(toLogicalRect(b, window_.pixelRatio()));
  }

  std::string_view focusedControl() const override { return window_.nameOf(window_.focusWidget()); }

  void setFocus(std::string_view name) override {
    window_.control(name)->setFocus(Qt::OtherFocusReason);
  }

  void setClientSize(WindowSize size) override {
    const int reports = window_.resizeReports_;
    const QSize logical = window_.toLogical(size);
    if (logical != window_.size()) window_.resize(logical);
    // A shown window reports its new size at once (resizeEvent); a hidden
    // one only when it is shown, so it is reported here.
    if (window_.resizeReports_ == reports && window_.form_) window_.form_->resized(size);
  }

  void applySizeLimits(const SizeLimitValues& limits, WindowSize size) override {
    // Qt would resize the window on its own as each bound is set; widen the
    // bounds first, take the size, then narrow them, so that the size
    // changes once and is reported once.
    window_.setMinimumSize(0, 0);
    window_.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (window_.toLogical(size) != window_.size()) setClientSize(size);
    const QSize maximum = window_.toLogical({limits.maxWidth, limits.maxHeight});
    window_.setMaximumSize(limits.maxWidth > 0 ? maximum.width() : QWIDGETSIZE_MAX,
                           limits.maxHeight > 0 ? maximum.height() : QWIDGETSIZE_MAX);
    window_.setMinimumSize(window_.toLogical({limits.minWidth, limits.minHeight}));
  }

  void moveTo(int left, int top) override { window_.move(toLogicalPoint({left, top})); }

  WindowPlace windowPlace() const override {
    const bool bothWays = window_.isMaximized() || window_.isFullScreen();
    const QPoint client = toScreenPoint(window_.geometry().topLeft());
    const QRect frame = window_.frameGeometry();
    const QPoint frameAt = toScreenPoint(frame.topLeft());
    const qreal ratio = window_.pixelRatio();
    return {client.x(),
            client.y(),
            frameAt.x(),
            frameAt.y(),
            toScreenPixels(frame.width(), ratio),
            toScreenPixels(frame.height(), ratio),
            bothWays ? ManagerStates{true, true} : window_.stateAccess_.read(&window_)};
  }

  std::vector<ScreenRect> workAreas() const override {
    std::vector<ScreenRect> areas;
    for (const QScreen* screen : QGuiApplication::screens()) {
      areas.push_back(toScreenRect(screen->availableGeometry(), *screen));
    }
    return areas;
  }

  void takeBackMaximize(ManagerStates states) override {
    // The window has no maximise box, but a window manager may offer to
    // maximise it all the same (openbox does in its window menu and on a
    // double-click of the title bar). Qt reports a maximise in both
    // directions as a state of its own; one direction alone only the
    // desktop shows. A minimised window stays minimised.
    const Qt::WindowStates refused = Qt::WindowMaximized | Qt::WindowFullScreen;
    if (window_.windowState() & refused) {
      window_.setWindowState(window_.windowState() & ~refused);
    } else {
      window_.stateAccess_.undo(&window_, states);
    }
  }

  void setStayOnTop(bool on) override {
    const Qt::WindowFlags flags = window_.windowFlags().setFlag(Qt::WindowStaysOnTopHint, on);
    if (flags == window_.windowFlags()) return;
    // Re-applied to the existing native window, so that the window keeps
    // its place and stays shown (setWindowFlags would re-create and hide it).
    window_.overrideWindowFlags(flags);
    if (QWindow* handle = window_.windowHandle()) handle->setFlags(flags);
  }

  void setMenuChecked(std::string_view item, bool on) override {
    window_.menuItem(item)->setChecked(on);
  }

  void openPopupMenu(std::string_view carrier, std::optional<ScreenPoint> at) override {
    // From the keyboard's menu key: at the top left corner of the carrier.
    window_.popupMenu()->popup(at ? toLogicalPoint(QPoint(at->x, at->y))
                                  : window_.control(carrier)->mapToGlobal(QPoint(0, 0)));
  }

  ErrorBoxMetrics errorBoxMetrics() const override { return measureErrorBox(&window_); }

  void showErrorBox(const ErrorBox& box) override { tallyvon::showErrorBox(box, &window_); }

  void copyToClipboard(std::u16string_view text) override {
    QGuiApplication::clipboard()->setText(toQString(text));
  }

  std::string applicationTitle() const override { return runningApplicationTitle().toStdString(); }

  // Qt 6.8 and newer announce by an event of their own. Before, a screen
  // reader (Orca) speaks a change of the focused object's description:
  // the text becomes the description of the control with the focus, and
  // Qt tells the accessibility bus of it, also when the text is the same.
  void announce(std::u16string_view text) override {
    QWidget* target = window_.focusWidget();
    if (target == nullptr) target = &window_;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(target, toQString(text));
    QAccessible::updateAccessibility(&event);
#else
    if (spoken_ != target) {
      giveDescriptionBack();
      spoken_ = target;
      ownDescription_ = target->accessibleDescription();
    }
    target->setAccessibleDescription(toQString(text));
#endif
  }

  void applyLook(WindowLook look) override {
    applyApplicationLook(look);
    // The result field shows on the keys' colour, in every look.
    for (const ControlDescription& description : formControls()) {
      if (description.editStyle != EditStyle::kResultField) continue;
      QPalette palette;
      palette.setColor(QPalette::Base, QApplication::palette().color(QPalette::Button));
      window_.edit(description.name)->setPalette(palette);
    }
  }

  void closeWindow() override {
    window_.closingForForm_ = true;
    window_.close();
    window_.closingForForm_ = false;
  }

 private:
  void giveDescriptionBack() {
    if (spoken_) spoken_->setAccessibleDescription(ownDescription_);
    spoken_ = nullptr;
  }

  QtWindow& window_;
  QObject context_;
  QPointer<QWidget> spoken_;  // the control whose description is a spoken text
  QString ownDescription_;    // its own description
};

std::unique_ptr<FormHost> QtWindow::makeHost(QtWindow& window) {
  return std::make_unique<QtFormHost>(window);
}

}  // namespace tallyvon
