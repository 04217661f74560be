#pragma once
// The error box: how an error's message is shown, and where. Every error
// that leaves an event handler ends here; the program then goes on with the
// state the handler left.

#include <QString>
#include <functional>
#include <string>
#include <string_view>

#include "window/form/error_box_text.h"

class QWidget;

namespace tallyvon {

// Shows a box: caption, text, the error icon, one OK button.
using ErrorBoxPresenter = std::function<void(const QString& caption, const QString& text)>;

// Replaces the modal box, for tests that capture what would be shown.
// An empty presenter brings the modal box back.
void setErrorBoxPresenter(ErrorBoxPresenter presenter);

// Shows `message` by errorBoxText with the application title as caption.
// Releases a mouse grab first, so that no control stays in a pressed mode.
void showError(std::string_view message);

}  // namespace tallyvon
