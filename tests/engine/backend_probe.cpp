#include "tests/engine/backend_probe.h"

#include <bit>

#include "engine/decimal_scaling.h"
#include "engine/errors.h"
#include "engine/evaluation.h"
#include "engine/extended.h"
#include "engine/float_environment.h"
#include "engine/number_text.h"

namespace tallyvon {

const backend_probe::Backend& probedBackend();

namespace {

using backend_probe::Bits;
using backend_probe::Flagged;
using backend_probe::Outcome;
using backend_probe::RoundedToDouble;

Extended fromProbe(Bits b) { return Extended::fromBits({b.signAndExponent, b.significand}); }
Bits toProbe(Extended x) {
  const ExtendedBits b = x.bits();
  return {b.signAndExponent, b.significand};
}

Flagged operate(Bits a, char op, Bits b) {
  clearFloatFaults();
  const Extended x = fenced(fromProbe(a));
  const Extended y = fenced(fromProbe(b));
  Extended r;
  switch (op) {
    case '+': r = x + y; break;
    case '-': r = x - y; break;
    case '*': r = x * y; break;
    default: r = x / y; break;
  }
  r = fenced(r);
  const unsigned faults = raisedFloatFaults();
  clearFloatFaults();
  return {toProbe(r), faults};
}

RoundedToDouble toDouble(Bits x) {
  clearFloatFaults();
  const double d = fenced(fromProbe(x)).toDouble();
  const unsigned faults = raisedFloatFaults();
  clearFloatFaults();
  return {std::bit_cast<std::uint64_t>(d), faults};
}

Flagged truncated(Bits x) {
  clearFloatFaults();
  const Extended r = fenced(fenced(fromProbe(x)).truncated());
  const unsigned faults = raisedFloatFaults();
  clearFloatFaults();
  return {toProbe(r), faults};
}

Flagged nearestInteger(Bits x) {
  clearFloatFaults();
  const Extended r = fenced(fenced(fromProbe(x)).nearestInteger());
  const unsigned faults = raisedFloatFaults();
  clearFloatFaults();
  return {toProbe(r), faults};
}

Flagged scale(Bits x, int p) {
  clearFloatFaults();
  const Extended r = fenced(scaleByPowerOfTen(fenced(fromProbe(x)), p));
  const unsigned faults = raisedFloatFaults();
  clearFloatFaults();
  return {toProbe(r), faults};
}

Outcome step(double a, char op, double b) {
  Outcome out;
  try {
    out.doubleBits = std::bit_cast<std::uint64_t>(applyOperator(a, op, b));
  } catch (const Exception& e) {
    out.error = e.className();
  }
  return out;
}

Outcome read(const std::string& text) {
  Outcome out;
  try {
    out.value = toProbe(textToNumber(text));
  } catch (const Exception& e) {
    out.error = e.className();
  }
  return out;
}

Outcome write(double v) {
  Outcome out;
  out.text = numberToText(v);
  return out;
}

Outcome evaluateLine(const std::string& line) {
  const Evaluation ev = evaluate(line);
  Outcome out;
  out.text = std::string(outcomeName(ev.outcome)) + "|" + line.substr(0, ev.lineLength) + "|" +
             std::string(ev.resultText(line));
  try {
    ev.rethrowIfError();
  } catch (const Exception& e) {
    out.error = e.className();
  }
  return out;
}

}  // namespace

const backend_probe::Backend& probedBackend() {
  static const backend_probe::Backend backend{
      operate, toDouble, nearestInteger, truncated, scale, step, read, write, evaluateLine,
  };
  return backend;
}

}  // namespace tallyvon
