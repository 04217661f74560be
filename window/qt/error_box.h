#pragma once
// The error box: how an error's message is shown, and where. Every error
// that leaves an event handler ends here; the program then goes on with the
// state the handler left.

#include <QString>
#include <functional>
#include <string>
#include <string_view>

class QWidget;

namespace tallyvon {

// The message with "." appended when it is not empty and its last whole
// character compares greater than "." byte by byte: letters, digits and every
// multi-byte character get the point; ".", ")", " " and the like do not.
// "0 による浮動小数点数除算" -> "0 による浮動小数点数除算."
// "abc" -> "abc."; "abc." -> "abc."; "f(x)" -> "f(x)"; "" -> ""
std::string errorBoxText(std::string_view message);

// Shows a box: caption, text, the error icon, one OK button.
using ErrorBoxPresenter = std::function<void(const QString& caption, const QString& text)>;

// Replaces the modal box, for tests that capture what would be shown.
// An empty presenter brings the modal box back.
void setErrorBoxPresenter(ErrorBoxPresenter presenter);

// Shows `message` by the rule above with the application title as caption.
// Releases a mouse grab first, so that no control stays in a pressed mode.
void showError(std::string_view message);

}  // namespace tallyvon
