// Building the window: a widget for every control and an action for every
// menu item of the form description, then the form on them.

#include "window/qt/qt_window.h"

#include <QAction>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QStringListModel>
#include <utility>

#include "settings/settings_path.h"
#include "window/form/control_names.h"
#include "window/form/form_description.h"
#include "window/form/tab_order.h"
#include "window/qt/bevel_box.h"
#include "window/qt/desktop_scheme.h"
#include "window/qt/device_pixels.h"
#include "window/qt/focus_frame.h"
#include "window/qt/fonts.h"
#include "window/qt/left_button_focus.h"
#include "window/qt/line_edit.h"
#include "window/qt/main_icon.h"
#include "window/qt/manager_states.h"
#include "window/qt/panel.h"
#include "window/qt/quit_watcher.h"

namespace tallyvon {

namespace {

QString toQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QWidget* createControl(const ControlDescription& description, QWidget* parent) {
  switch (description.kind) {
    case ControlKind::kBevel: return new BevelBox(parent);
    case ControlKind::kEdit: {
      auto* edit = new LineEdit(parent);
      if (description.editStyle == EditStyle::kResultField) {
        edit->setReadOnly(true);
        edit->setFrame(false);
        edit->setTextMargins(0, 0, 0, 0);
        // Its colours come with the look (FormHost::applyLook).
      }
      return edit;
    }
    case ControlKind::kPanel: {
      auto* panel = new Panel(parent);
      panel->setBevels(description.bevelOuter, description.bevelInner);
      return panel;
    }
    case ControlKind::kButton: {
      auto* button = new KeyButton(toQString(description.caption), parent);
      button->setAutoDefault(false);
      return button;
    }
    case ControlKind::kPopupMenu: return new QMenu(parent);
    case ControlKind::kList: {
      // A view over a list of texts: a whole history is one reset of the
      // model, not an item and an insertion for each entry.
      auto* list = new QListView(parent);
      list->setModel(new QStringListModel(list));
      list->setEditTriggers(QAbstractItemView::NoEditTriggers);
      list->setSelectionMode(QAbstractItemView::SingleSelection);
      list->setUniformItemSizes(true);
      list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      list->setTextElideMode(Qt::ElideRight);
      return list;
    }
  }
  return nullptr;
}

}  // namespace

QtWindow::QtWindow(QWidget* parent) : QtWindow(settingsFilePath(), parent) {}

QtWindow::QtWindow(std::string settingsPath, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint) {
  installFontSubstitutions();
  setObjectName(toQString(kFormName));
  setWindowTitle(toQString(kFormCaption));
  setAccessibleName(toQString(kFormAccessibleName));
  setAccessibleDescription(toQString(kFormAccessibleDescription));
  setWindowIcon(mainIcon());
  setFont(fontFor(kFormFont));
  setAutoFillBackground(true);
  // The description's place is in the screen's pixels.
  move(toLogicalPoint({kFormLeft, kFormTop}));
  // Asked now, answered while the controls are built.
  scheme_ = new DesktopScheme(
      [this](bool dark) {
        if (form_) form_->desktopLookChanged({.dark = dark});
      },
      this);

  buildControls();
  buildPopupMenu();
  // Qt's chain, for screen readers; the form decides where Tab goes.
  const std::vector<std::string_view> chain = focusChain();
  for (std::size_t i = 1; i < chain.size(); ++i) {
    QWidget::setTabOrder(controls_.at(chain[i - 1]), controls_.at(chain[i]));
  }
  // When the desktop session ends, the application is told to quit while
  // the window is shown; that close does not save. (Qt's own quit after
  // the window has closed comes when it is hidden.)
  new QuitWatcher(
      [this] {
        if (isVisible() && form_) form_->sessionEnding();
      },
      this);
  new LeftButtonFocus(this);
  stateAccess_ = {readManagerStates, undoManagerStates};
  stateWatcher_ = std::make_unique<ManagerStateWatcher>(this, [this] {
    if (form_) form_->placeChanged();
  });

  host_ = makeHost(*this);
  form_ = std::make_unique<TForm1>(*host_, std::move(settingsPath));
  for (const auto& [name, widget] : controls_) {
    if (auto* field = dynamic_cast<LineEdit*>(widget)) field->attachTo(*form_, name);
  }
  form_->desktopLookChanged({.dark = scheme_->darkAtStart()});
  form_->create();
  form_->shown();
}

QSize QtWindow::toLogical(WindowSize pixels) const {
  return {toLogicalPixels(pixels.width, pixelRatio()),
          toLogicalPixels(pixels.height, pixelRatio())};
}

WindowSize QtWindow::toPixels(QSize logical) const {
  return {toScreenPixels(logical.width(), pixelRatio()),
          toScreenPixels(logical.height(), pixelRatio())};
}

QtWindow::~QtWindow() {
  // The form goes before the host it asks.
  form_.reset();
}

void QtWindow::buildControls() {
  for (const ControlDescription& description : formControls()) {
    QWidget* parent = description.parent == kFormName ? this : controls_.at(description.parent);
    QWidget* widget = createControl(description, parent);
    widget->setObjectName(toQString(description.name));
    widget->setAccessibleName(toQString(description.accessibleName));
    widget->setAccessibleDescription(toQString(description.accessibleDescription));
    widget->setToolTip(toQString(toolTipOf(description)));
    controls_.emplace(description.name, widget);
    names_.emplace(widget, description.name);
    if (description.kind == ControlKind::kPopupMenu) continue;

    if (description.font.height != 0) widget->setFont(fontFor(description.font));
    // Clicked, edits and buttons take the focus; Tab reaches them only with
    // a tab stop (setTabStop).
    const bool takesFocus = description.kind == ControlKind::kEdit ||
                            description.kind == ControlKind::kButton ||
                            description.kind == ControlKind::kList;
    widget->setFocusPolicy(takesFocus ? Qt::ClickFocus : Qt::NoFocus);
    // Keys are routed and context menus opened by the form (eventFilter).
    widget->installEventFilter(this);
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
      const std::string_view name = description.name;
      connect(button, &QPushButton::clicked, this, [this, name] { form_->click(name); });
    }
    if (auto* list = qobject_cast<QListView*>(widget)) {
      const std::string_view name = description.name;
      connect(list, &QListView::doubleClicked, this,
              [this, name] { form_->listDoubleClicked(name); });
      // The mouse's right button reaches the list's viewport, which opens
      // the form's menu as the list does.
      list->viewport()->installEventFilter(this);
      names_.emplace(list->viewport(), description.name);
    }
  }
}

void QtWindow::buildPopupMenu() {
  QMenu* menu = popupMenu();
  for (const MenuItemDescription& description : popupMenuItems()) {
    auto* item = new QAction(menu);
    item->setObjectName(toQString(description.name));
    if (isSeparator(description)) {
      item->setSeparator(true);
    } else {
      // The shortcut is shown at the right of the caption; the form routes
      // the key itself.
      item->setText(toQString(menuItemText(description)));
      item->setCheckable(description.checkMark);
    }
    menu->addAction(item);
    menuItems_.emplace(description.name, item);
    const std::string_view name = description.name;
    connect(item, &QAction::triggered, this, [this, item, name] {
      // Qt flips a check mark before it reports the choice; the form's
      // handler is the one that decides it.
      if (item->isCheckable()) item->setChecked(form_->isChecked(name));
      form_->chooseMenuItem(name);
    });
  }
}

QWidget* QtWindow::control(std::string_view name) const {
  const auto found = controls_.find(name);
  return found == controls_.end() ? nullptr : found->second;
}

LineEdit* QtWindow::edit(std::string_view name) const {
  return dynamic_cast<LineEdit*>(control(name));
}

QPushButton* QtWindow::button(std::string_view name) const {
  return qobject_cast<QPushButton*>(control(name));
}

QListView* QtWindow::list(std::string_view name) const {
  return qobject_cast<QListView*>(control(name));
}

QMenu* QtWindow::popupMenu() const { return static_cast<QMenu*>(control(controls::kPopupMenu)); }

QAction* QtWindow::menuItem(std::string_view name) const {
  const auto found = menuItems_.find(name);
  return found == menuItems_.end() ? nullptr : found->second;
}

std::string_view QtWindow::nameOf(const QObject* widget) const {
  const auto found = names_.find(widget);
  return found == names_.end() ? std::string_view{} : found->second;
}

}  // namespace tallyvon
