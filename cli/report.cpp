#include "cli/report.h"

#include "cli/terminal_text.h"
#include "common/utf8.h"
#include "engine/errors.h"

namespace tallyvon {

namespace {

struct ErrorDescription {
  std::string kind;
  std::string message;
  std::string terminalMessage;  // with the number text shortened
};

// The error of an evaluation; the error must be set.
ErrorDescription describeError(const LineEvaluation& ev) {
  try {
    ev.rethrowIfError();
  } catch (const EConvertError& e) {
    std::string shown(kConvertErrorMessage);
    shown.replace(shown.find("'%s'"), 4, quotedForTerminal(e.numberText()));
    return {e.className(), e.message(), shown};
  } catch (const Exception& e) {
    return {e.className(), e.message(), e.message()};
  } catch (const std::exception& e) {
    return {"Exception", e.what(), quotedForTerminal(e.what())};
  }
  return {"Exception", "", ""};
}

// `text` as a JSON string: quote, backslash and control characters
// escaped, every invalid UTF-8 sequence replaced by U+FFFD.
void appendJsonString(std::string& json, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  json += '"';
  std::size_t at = 0;
  while (at < text.size()) {
    // Runs of plain ASCII go over whole.
    std::size_t plain = at;
    while (plain < text.size()) {
      const auto b = static_cast<unsigned char>(text[plain]);
      if (b < 0x20 || b >= 0x80 || b == '"' || b == '\\') break;
      ++plain;
    }
    json.append(text, at, plain - at);
    at = plain;
    if (at == text.size()) break;
    const auto b = static_cast<unsigned char>(text[at]);
    if (b < 0x80) {
      switch (b) {
        case '"': json += "\\\""; break;
        case '\\': json += "\\\\"; break;
        case '\b': json += "\\b"; break;
        case '\f': json += "\\f"; break;
        case '\n': json += "\\n"; break;
        case '\r': json += "\\r"; break;
        case '\t': json += "\\t"; break;
        default:
          json += "\\u00";
          json += kHex[b >> 4];
          json += kHex[b & 0xF];
      }
      ++at;
      continue;
    }
    const Utf8Character c = firstUtf8Character(text.substr(at));
    if (c.valid) {
      json.append(text, at, c.length);
    } else {
      json += "\xEF\xBF\xBD";  // U+FFFD
    }
    at += c.length;
  }
  json += '"';
}

bool leavesResultUnchanged(Outcome outcome) {
  return outcome == Outcome::kRejected || outcome == Outcome::kError;
}

}  // namespace

std::string evaluationJson(std::string_view input, const LineEvaluation& ev) {
  std::string json;
  json.reserve(64 + 2 * input.size());
  json += "{\"input\":";
  appendJsonString(json, input);
  json += ",\"outcome\":\"";
  json += outcomeName(ev.outcome);
  json += "\",\"line\":";
  appendJsonString(json, input.substr(0, ev.lineLength));
  json += ",\"result\":";
  if (leavesResultUnchanged(ev.outcome)) {
    json += "null";
  } else {
    appendJsonString(json, ev.result);
  }
  json += ",\"error\":";
  if (ev.outcome == Outcome::kError) {
    const ErrorDescription error = describeError(ev);
    json += "{\"kind\":";
    appendJsonString(json, error.kind);
    json += ",\"message\":";
    appendJsonString(json, error.message);
    json += "}";
  } else {
    json += "null";
  }
  json += "}";
  return json;
}

std::string_view plainResult(const LineEvaluation& ev) {
  return leavesResultUnchanged(ev.outcome) ? std::string_view() : std::string_view(ev.result);
}

std::string evaluationProblem(std::string_view input, const LineEvaluation& ev) {
  if (ev.outcome == Outcome::kError) return describeError(ev).terminalMessage;
  if (ev.outcome == Outcome::kRejected) {
    return "rejected: " + quotedForTerminal(input) +
           " is not a line of numbers joined by single + - * / operators";
  }
  return "";
}

}  // namespace tallyvon
