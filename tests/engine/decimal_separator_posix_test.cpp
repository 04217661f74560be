// The decimal separator read from the user's numeric locale (LC_ALL,
// LC_NUMERIC, LANG), as a POSIX system keeps it.

#include <gtest/gtest.h>
#include <locale.h>

#include <cstdlib>
#include <string>

#include "engine/decimal_separator.h"
#include "engine/number_text.h"

namespace tallyvon {
namespace {

// The separator is process-wide and the locale comes from the environment:
// each test here puts both back as it found them.
class LocaleSeparatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    separator_ = decimalSeparator();
    for (Variable& v : variables_) {
      const char* value = std::getenv(v.name);
      v.wasSet = value != nullptr;
      v.value = value != nullptr ? value : "";
    }
  }
  void TearDown() override {
    setDecimalSeparator(separator_);
    for (const Variable& v : variables_) {
      if (v.wasSet) {
        ::setenv(v.name, v.value.c_str(), 1);
      } else {
        ::unsetenv(v.name);
      }
    }
  }
  // Only LC_ALL speaks: it overrides LC_NUMERIC and LANG.
  static void useLocale(const char* name) { ::setenv("LC_ALL", name, 1); }

 private:
  struct Variable {
    const char* name;
    bool wasSet = false;
    std::string value;
  };
  char separator_ = '.';
  Variable variables_[3] = {{"LC_ALL", false, {}}, {"LC_NUMERIC", false, {}}, {"LANG", false, {}}};
};

TEST_F(LocaleSeparatorTest, FromPosixLocaleIsPoint) {
  useLocale("C");
  EXPECT_EQ(localeDecimalSeparator(), '.');
}

TEST_F(LocaleSeparatorTest, FromGermanLocaleIsComma) {
  // scripts/deps generates de_DE.UTF-8; elsewhere it may be missing.
  locale_t german = ::newlocale(LC_NUMERIC_MASK, "de_DE.UTF-8", static_cast<locale_t>(0));
  if (german == static_cast<locale_t>(0)) {
    GTEST_SKIP() << "the locale de_DE.UTF-8 is not installed (scripts/deps generates it)";
  }
  ::freelocale(german);
  useLocale("de_DE.UTF-8");
  EXPECT_EQ(localeDecimalSeparator(), ',');
  readDecimalSeparatorFromLocale();
  EXPECT_EQ(decimalSeparator(), ',');
  EXPECT_EQ(numberToText(10.0 / 4), "2,5");
}

TEST_F(LocaleSeparatorTest, UnknownLocaleGivesPoint) {
  useLocale("xx_NOWHERE.UTF-8");
  EXPECT_EQ(localeDecimalSeparator(), '.');
}

}  // namespace
}  // namespace tallyvon
