// What a single-line field takes of a pasted text.

#include "window/qt/pasted_line.h"

#include <gtest/gtest.h>

namespace tallyvon {
namespace {

struct PastedLineCase {
  const char* name;
  const char* pasted;
  const char* taken;
};

// GoogleTest finds this overload through the namespace and prints the row's name in place of its
// raw contents.
void PrintTo(const PastedLineCase& c, std::ostream* out) { *out << c.name; }

class PastedLineTest : public ::testing::TestWithParam<PastedLineCase> {};

TEST_P(PastedLineTest, TakesTheTextBeforeTheFirstLineBreak) {
  // The text goes from UTF-8 to QString and back, so the Japanese row is compared byte for byte
  // with its literal.
  EXPECT_EQ(pastedLine(QString::fromUtf8(GetParam().pasted)).toStdString(), GetParam().taken);
}

// LF, CR and CRLF each end the line, and the break itself is dropped. A leading break therefore
// gives an empty text, while spaces and tabs around the text are kept.
INSTANTIATE_TEST_SUITE_P(
    Rows, PastedLineTest,
    ::testing::Values(PastedLineCase{"NoBreak", "2*3", "2*3"}, PastedLineCase{"Empty", "", ""},
                      PastedLineCase{"TrailingLf", "7+7\n", "7+7"},
                      PastedLineCase{"TrailingCrLf", "12+30\r\n", "12+30"},
                      PastedLineCase{"TrailingCr", "5\r", "5"},
                      PastedLineCase{"BreakInTheMiddle", "1\n2", "1"},
                      PastedLineCase{"CrLfInTheMiddle", "1+2\r\n3+4\r\n", "1+2"},
                      PastedLineCase{"LeadingBreak", "\n5", ""},
                      PastedLineCase{"SpacesAndTabsStay", " 1 +\t2 \n", " 1 +\t2 "},
                      PastedLineCase{"OtherTextStays", "メモリー 3.5\n", "メモリー 3.5"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tallyvon
