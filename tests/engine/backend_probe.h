#pragma once
// One build of the engine seen through plain types only, so that a program
// can hold two builds with different extended-precision backends (each in
// its own namespace) and compare them call for call.
//
// backend_probe.cpp is compiled once per build; each copy defines
// probedBackend() in its build's namespace.

#include <cstdint>
#include <string>

namespace backend_probe {

// The 80-bit layout of an extended value.
struct Bits {
  std::uint16_t signAndExponent = 0;
  std::uint64_t significand = 0;
  friend bool operator==(const Bits&, const Bits&) = default;
};

// A result with the fault flags that its computation raised.
struct Flagged {
  Bits value;
  unsigned faults = 0;
  friend bool operator==(const Flagged&, const Flagged&) = default;
};

struct RoundedToDouble {
  std::uint64_t doubleBits = 0;
  unsigned faults = 0;
  friend bool operator==(const RoundedToDouble&, const RoundedToDouble&) = default;
};

// A step or conversion that may end in an error: its class name, or "".
struct Outcome {
  std::uint64_t doubleBits = 0;
  Bits value;
  std::string text;
  std::string error;
  friend bool operator==(const Outcome&, const Outcome&) = default;
};

struct Backend {
  // a op b in extended precision, op one of "+-*/".
  Flagged (*operate)(Bits a, char op, Bits b);
  RoundedToDouble (*toDouble)(Bits x);
  Flagged (*nearestInteger)(Bits x);
  Flagged (*truncated)(Bits x);
  // x * 10^p by the powers-of-ten table, |p| < 5120.
  Flagged (*scaleByPowerOfTen)(Bits x, int p);
  // The evaluation's step: doubleBits, or error.
  Outcome (*applyOperator)(double a, char op, double b);
  // value, or error.
  Outcome (*textToNumber)(const std::string& text);
  // text.
  Outcome (*numberToText)(double v);
  // The whole "=" command: text is "<outcome>|<line>|<result>", or error.
  Outcome (*evaluate)(const std::string& line);
};

}  // namespace backend_probe
