// The decimal separator read from the user's regional settings, as Windows
// keeps them. The test changes the user's decimal symbol for a moment, as
// the control panel would, and puts it back; it runs only where the test
// run allows that (TALLYVON_TEST_REGIONAL_SETTINGS=1, which CTest sets for
// this program alone, with no other test running).

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>

#include "engine/decimal_separator.h"
#include "engine/number_text.h"

namespace tallyvon {
namespace {

std::wstring userDecimalSymbol() {
  wchar_t symbol[LOCALE_NAME_MAX_LENGTH] = {};
  GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, symbol, LOCALE_NAME_MAX_LENGTH);
  return symbol;
}

class UserDecimalSymbolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* allowed = std::getenv("TALLYVON_TEST_REGIONAL_SETTINGS");
    if (allowed == nullptr || std::string(allowed) != "1") {
      GTEST_SKIP() << "changes the user's decimal symbol; set TALLYVON_TEST_REGIONAL_SETTINGS=1";
    }
    separator_ = decimalSeparator();
    saved_ = userDecimalSymbol();
  }
  void TearDown() override {
    if (saved_.empty()) return;
    SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved_.c_str());
    setDecimalSeparator(separator_);
  }
  static void setUserDecimalSymbol(const wchar_t* symbol) {
    ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, symbol))
        << "error " << GetLastError();
  }

 private:
  char separator_ = '.';
  std::wstring saved_;
};

// Each read asks the system afresh, so a change in the control panel counts
// from the next read.
TEST_F(UserDecimalSymbolTest, IsReadAfreshOnEveryCall) {
  setUserDecimalSymbol(L",");
  EXPECT_EQ(localeDecimalSeparator(), ',');
  readDecimalSeparatorFromLocale();
  EXPECT_EQ(numberToText(10.0 / 4), "2,5");
  setUserDecimalSymbol(L";");
  EXPECT_EQ(localeDecimalSeparator(), ';');
  setUserDecimalSymbol(L".");
  EXPECT_EQ(localeDecimalSeparator(), '.');
}

// A symbol that is not one ASCII character cannot be a byte of the
// calculator's texts: the separator is then the point.
TEST_F(UserDecimalSymbolTest, LongerOrNonAsciiSymbolGivesPoint) {
  setUserDecimalSymbol(L"::");
  EXPECT_EQ(localeDecimalSeparator(), '.');
  setUserDecimalSymbol(L"\u066B");  // the Arabic decimal separator
  EXPECT_EQ(localeDecimalSeparator(), '.');
  setUserDecimalSymbol(L"\u00B7");  // a middle dot, one byte in Latin-1 only
  EXPECT_EQ(localeDecimalSeparator(), '.');
}

}  // namespace
}  // namespace tallyvon
