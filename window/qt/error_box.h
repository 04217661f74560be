#pragma once
// The error box on Qt: the form lays it out (window/form/error_box_layout.h)
// with the metrics measured here, and it is shown as a modal message box
// with the error icon and one OK button, its lines in a scroll area where
// they are taller than the screen allows.

#include <QString>
#include <functional>

#include "window/form/form_host.h"

class QWidget;

namespace tallyvon {

// Shows a box: caption and text (the lines joined, the message as it is).
using ErrorBoxPresenter = std::function<void(const QString& caption, const QString& text)>;

// Replaces the modal box, for tests that capture what would be shown.
// An empty presenter brings the modal box back.
void setErrorBoxPresenter(ErrorBoxPresenter presenter);

// The box's font, its parts besides the text, and the work area of the
// screen of `window`, measured on a message box like the one shown.
ErrorBoxMetrics measureErrorBox(const QWidget* window);

// Shows `box` over the active window, or else over `window`, and returns
// when the user has closed it. Releases a mouse grab first, so that no
// control stays in a pressed mode; the window that was active gets the
// keyboard back.
void showErrorBox(const ErrorBox& box, QWidget* window);

}  // namespace tallyvon
