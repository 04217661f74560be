// Keys and right-clicks on the window's controls: menu shortcuts inside the
// controls that carry the popup menu, Enter and arrows on buttons, and the
// character handler of the input line and the result field.

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <vector>

#include "window/form/form_description.h"
#include "window/form/key_routing.h"
#include "window/form/tab_order.h"
#include "window/qt/handler_edge.h"
#include "window/qt/physical_keys.h"
#include "window/qt/qt_keys.h"
#include "window/qt/tform1.h"

namespace tallyvon {

// Returning true ends the event here; false lets the watched control handle it as usual.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
      // A child that is a window of its own, such as an open menu, has a different window() and
      // keeps its keys.
      if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->window() == this) {
        return routeKeyPress(widget, static_cast<QKeyEvent*>(event));
      }
      return false;
    case QEvent::ContextMenu:
      if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->window() == this) {
        return openPopupMenu(widget, static_cast<QContextMenuEvent*>(event));
      }
      return false;
    default: return false;
  }
}

bool TForm1::routeKeyPress(QWidget* target, QKeyEvent* event) {
  // Only the control that has the focus routes a key; one that it passes on
  // to its parent panel has been routed already.
  if (target->focusPolicy() == Qt::NoFocus) return false;
  // The key is translated once, and both the routing and typedCharacter below work from the same
  // translated key and modifiers.
  const int key = virtualKeyOf(shortcutKey(event->key(), event->nativeScanCode()));
  const KeyModifiers modifiers = keyModifiersOf(event->modifiers());
  const KeyDecision decision =
      routeKey(key, modifiers, focusContextOf(target->objectName().toStdString()));
  switch (decision.route) {
    case KeyRoute::kMenuShortcut: clickMenuItem(menuItems_.at(decision.menuItem)); return true;
    case KeyRoute::kPressButton:
      if (auto* button = qobject_cast<QPushButton*>(target)) button->click();
      return true;
    case KeyRoute::kFocusNextSibling:
    case KeyRoute::kFocusPreviousSibling:
      moveFocusToSibling(target, decision.route == KeyRoute::kFocusNextSibling);
      return true;
    case KeyRoute::kPassOn: break;
  }
  // Reached when the routing passed the key on. The handler sees the character first, and the
  // false at the end still lets the edit take it.
  const auto handler = keyPressHandlers_.find(target);
  if (handler != keyPressHandlers_.end()) {
    if (std::optional<char32_t> typed =
            typedCharacter(key, modifiers, layoutCharacterOf(event->text()))) {
      // The handler gets a reference to this copy, so a change to it would not reach the edit.
      char32_t character = *typed;
      runAtHandlerEdge([&] { (this->*handler->second)(target, character); });
    }
  }
  return false;
}

// trigger() reports the item as a mouse choice does, so a shortcut runs the same handler as the
// menu.
void TForm1::clickMenuItem(QAction* item) {
  if (item->isEnabled()) item->trigger();
}

// The list holds the siblings that cannot take the focus too, marked as such, so that arrowTarget
// gets the complete order. With no target the focus stays where it is.
void TForm1::moveFocusToSibling(QWidget* from, bool forward) {
  const ControlDescription* description = findControl(from->objectName().toStdString());
  if (description == nullptr) return;
  std::vector<Sibling> siblings;
  for (std::string_view name : childrenInTabOrder(description->parent)) {
    const QWidget* sibling = controls_.at(name);
    siblings.push_back({name, canBeSeen(sibling) && sibling->focusPolicy() != Qt::NoFocus});
  }
  if (auto target = arrowTarget(siblings, description->name, forward)) {
    controls_.at(*target)->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  }
}

// isVisibleTo asks whether the control would show if the window did, so the answer does not depend
// on the window being on screen. mapTo turns a place inside nested panels into window coordinates,
// which the client area check needs.
bool TForm1::canBeSeen(const QWidget* control) const {
  if (!control->isVisibleTo(this) || !control->isEnabled()) return false;
  const QPoint at = control->mapTo(this, QPoint(0, 0));
  return liesInClientArea({at.x(), at.y(), control->width(), control->height()}, width(), height());
}

// Replaces Qt's own walk. StrongFocus contains the TabFocus bit and ClickFocus does not, so a
// control that takes the focus by click alone is marked as no tab stop. The result is true even
// without a target, which keeps Qt from moving the focus itself.
bool TForm1::focusNextPrevChild(bool next) {
  std::vector<FocusCandidate> chain;
  for (std::string_view name : focusChain()) {
    const QWidget* control = controls_.at(name);
    chain.push_back(
        {name, (control->focusPolicy() & Qt::TabFocus) == Qt::TabFocus, canBeSeen(control)});
  }
  const QWidget* focused = focusWidget();
  const std::string name = focused != nullptr ? focused->objectName().toStdString() : "";
  if (auto target = tabTarget(chain, name, next)) {
    controls_.at(*target)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  }
  return true;
}

// With nothing focused the name is empty and the control counts as not visible. The focus moves
// when the chosen name differs from the present one.
void TForm1::keepFocusInSight() {
  const QWidget* focused = focusWidget();
  const std::string name = focused != nullptr ? focused->objectName().toStdString() : "";
  const std::string_view target =
      focusAfterViewSwitch(name, focused != nullptr && canBeSeen(focused));
  if (target != name) controls_.at(target)->setFocus(Qt::OtherFocusReason);
}

// The menu may belong to another control than the one clicked; decision.carrier names the one that
// carries it.
bool TForm1::openPopupMenu(QWidget* target, QContextMenuEvent* event) {
  const ContextMenuDecision decision = contextMenuFor(target->objectName().toStdString());
  // The edit fields open their own menu; what opens nothing is passed on.
  if (decision.menu != ContextMenu::kPopupMenu) return false;
  // From the keyboard's menu key: at the top left corner of the control
  // that carries the menu.
  const QPoint at = event->reason() == QContextMenuEvent::Mouse
                        ? event->globalPos()
                        : controls_.at(decision.carrier)->mapToGlobal(QPoint(0, 0));
  pop1->popup(at);
  return true;
}

}  // namespace tallyvon
