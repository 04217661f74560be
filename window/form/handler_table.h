#pragma once
// The form's handlers by the names that the description binds events to,
// for any window class that declares them all under those names (the Qt
// window and the Win32 window do, each with its own kind of sender). The
// window binds every event through these tables and refuses to be built
// when a name does not resolve.

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tallyvon {

template <class Handler>
struct HandlerBinding {
  std::string_view name;
  Handler handler;
};

// The click handlers of buttons and menu items.
template <class Form>
auto clickHandlersOf() {
  using Click = decltype(&Form::bAnsClick);
  return std::to_array<HandlerBinding<Click>>({
      {"bAnsClick", &Form::bAnsClick},         {"bs1aClick", &Form::bs1aClick},
      {"bs1bClick", &Form::bs1bClick},         {"bs1cClick", &Form::bs1cClick},
      {"bCrearClick", &Form::bCrearClick},     {"bBackClick", &Form::bBackClick},
      {"bbPlusClick", &Form::bbPlusClick},     {"bbMinuClick", &Form::bbMinuClick},
      {"bbMaltClick", &Form::bbMaltClick},     {"bbDiviClick", &Form::bbDiviClick},
      {"bbDotClick", &Form::bbDotClick},       {"bb1Click", &Form::bb1Click},
      {"bb2Click", &Form::bb2Click},           {"bb3Click", &Form::bb3Click},
      {"bb4Click", &Form::bb4Click},           {"bb5Click", &Form::bb5Click},
      {"bb6Click", &Form::bb6Click},           {"bb7Click", &Form::bb7Click},
      {"bb8Click", &Form::bb8Click},           {"bb9Click", &Form::bb9Click},
      {"bb0Click", &Form::bb0Click},           {"bb00Click", &Form::bb00Click},
      {"bs2aClick", &Form::bs2aClick},         {"bs2bClick", &Form::bs2bClick},
      {"bs2cClick", &Form::bs2cClick},         {"Close2Click", &Form::Close2Click},
      {"popFrontClick", &Form::popFrontClick}, {"bs3aClick", &Form::bs3aClick},
      {"bs3bClick", &Form::bs3bClick},         {"bs3cClick", &Form::bs3cClick},
      {"popKeyClick", &Form::popKeyClick},     {"popMemClick", &Form::popMemClick},
  });
}

// The character handlers of edits.
template <class Form>
auto keyPressHandlersOf() {
  using KeyPress = decltype(&Form::e1KeyPress);
  return std::to_array<HandlerBinding<KeyPress>>({
      {"e1KeyPress", &Form::e1KeyPress},
  });
}

// The handler of that name, or nullptr.
template <class Handler, std::size_t N>
Handler findHandler(const std::array<HandlerBinding<Handler>, N>& bindings, std::string_view name) {
  for (const auto& binding : bindings) {
    if (binding.name == name) return binding.handler;
  }
  return nullptr;
}

// The handler that `control`'s event names. A name in the description that
// no handler answers to would leave its control dead without a word; the
// window refuses to be built instead (std::logic_error).
template <class Handler, std::size_t N>
Handler requireHandler(const std::array<HandlerBinding<Handler>, N>& bindings,
                       std::string_view control, std::string_view event) {
  if (Handler handler = findHandler(bindings, event)) return handler;
  throw std::logic_error("the form description binds " + std::string(control) +
                         " to the unknown handler '" + std::string(event) + "'");
}

}  // namespace tallyvon
