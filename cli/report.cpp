#include "cli/report.h"

#include "cli/terminal_text.h"
#include "common/message_pattern.h"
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
ErrorDescription describeError(const Evaluation& ev) {
  try {
    ev.rethrowIfError();
  } catch (const EConvertError& e) {
    return {e.className(), e.message(),
            fillMessagePattern(kConvertErrorMessage, escapedForTerminal(e.numberText()))};
  } catch (const Exception& e) {
    return {e.className(), e.message(), e.message()};
  } catch (const std::exception& e) {
    return {"Exception", e.what(), quotedForTerminal(e.what())};
  }
  return {"Exception", "", ""};
}

// `text` as a JSON string: quote, backslash and control characters
// escaped, every invalid UTF-8 sequence replaced by U+FFFD.
void writeJsonString(OutputBuffer& json, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  json.append('"');
  std::size_t at = 0;
  while (at < text.size()) {
    // Runs of plain ASCII go over whole.
    std::size_t plain = at;
    while (plain < text.size()) {
      const auto b = static_cast<unsigned char>(text[plain]);
      if (b < 0x20 || b >= 0x80 || b == '"' || b == '\\') break;
      ++plain;
    }
    json.append(text.substr(at, plain - at));
    at = plain;
    if (at == text.size()) break;
    const auto b = static_cast<unsigned char>(text[at]);
    if (b < 0x80) {
      switch (b) {
        case '"': json.append("\\\""); break;
        case '\\': json.append("\\\\"); break;
        case '\b': json.append("\\b"); break;
        case '\f': json.append("\\f"); break;
        case '\n': json.append("\\n"); break;
        case '\r': json.append("\\r"); break;
        case '\t': json.append("\\t"); break;
        default:
          json.append("\\u00");
          json.append(kHex[b >> 4]);
          json.append(kHex[b & 0xF]);
      }
      ++at;
      continue;
    }
    const Utf8Character c = firstUtf8Character(text.substr(at));
    json.append(c.valid ? text.substr(at, c.length) : std::string_view("\xEF\xBF\xBD"));  // U+FFFD
    at += c.length;
  }
  json.append('"');
}

bool leavesResultUnchanged(Outcome outcome) {
  return outcome == Outcome::kRejected || outcome == Outcome::kError;
}

}  // namespace

void writeEvaluationJson(OutputBuffer& out, std::string_view input, const Evaluation& ev) {
  out.append("{\"input\":");
  writeJsonString(out, input);
  out.append(",\"outcome\":\"");
  out.append(outcomeName(ev.outcome));
  out.append("\",\"line\":");
  writeJsonString(out, input.substr(0, ev.lineLength));
  out.append(",\"result\":");
  if (leavesResultUnchanged(ev.outcome)) {
    out.append("null");
  } else {
    writeJsonString(out, ev.resultText(input));
  }
  out.append(",\"error\":");
  if (ev.outcome == Outcome::kError) {
    const ErrorDescription error = describeError(ev);
    out.append("{\"kind\":");
    writeJsonString(out, error.kind);
    out.append(",\"message\":");
    writeJsonString(out, error.message);
    out.append("}");
  } else {
    out.append("null");
  }
  out.append("}");
}

std::string evaluationProblem(std::string_view input, const Evaluation& ev) {
  if (ev.outcome == Outcome::kError) return describeError(ev).terminalMessage;
  if (ev.outcome == Outcome::kRejected) {
    return "rejected: " + quotedForTerminal(input) +
           " is not a line of numbers joined by single + - * / operators";
  }
  return "";
}

}  // namespace tallyvon
