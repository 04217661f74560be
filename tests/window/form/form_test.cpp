// The form on a window in memory: what no window toolkit takes part in,
// checked in milliseconds. The end-to-end table (cases.txt) runs on the same
// window; these are the cases that need to look inside it.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

#include "engine/decimal_separator.h"
#include "tests/e2e/memory_host.h"
#include "tests/e2e/scratch_folder.h"
#include "tests/window/form/fake_shift_jis.h"
#include "window/form/tform1.h"
#include "window/form/view_modes.h"

namespace tallyvon {
namespace {

namespace fs = std::filesystem;

MemoryWindowOptions framedLate() {
  MemoryWindowOptions options;
  options.framedLate = true;
  return options;
}

MemoryWindowOptions readingCodePage(AnsiCharacterDecoder decoder) {
  MemoryWindowOptions options;
  options.ansiDecoder = std::move(decoder);
  return options;
}

MemoryWindowOptions placedByTheManagerAt(ScreenPoint at) {
  MemoryWindowOptions options;
  options.managerPlacesAt = at;
  return options;
}

class FormTest : public ::testing::Test {
 protected:
  void TearDown() override { window_.reset(); }

  MemoryWindow& open(const std::string& ini = {}, MemoryWindowOptions options = {}) {
    if (!ini.empty()) std::ofstream(path(), std::ios::binary) << ini;
    window_ = std::make_unique<MemoryWindow>(path().string(), std::move(options));
    return *window_;
  }
  fs::path path() const { return folder_.settingsFile(); }

  ScratchFolder folder_{"form"};
  std::unique_ptr<MemoryWindow> window_;
};

// The window must first appear laid out for its saved width and views, also
// when the start changes no size: the design size with the keypad shown.
TEST_F(FormTest, StartThatChangesNoSizeIsLaidOutAllTheSame) {
  MemoryWindow& w = open("[Window]\nwidth=300\nOnKey=1\n");
  ASSERT_EQ(w.clientSize(), (WindowSize{300, kKeypadClientHeight}));
  EXPECT_EQ(w.control("pAns").bounds, (Bounds{225, 0, 75, 29}));
  EXPECT_EQ(w.control("p1").bounds, (Bounds{0, 30, 300, 60}));
  EXPECT_EQ(w.control("bb0").bounds, (Bounds{270, 40, 30, 20}));
}

struct StartCase {
  const char* name;
  bool keypad;
  bool memory;
};

class StartInTheStateTableTest : public FormTest,
                                 public ::testing::WithParamInterface<StartCase> {};

// Every start lands in its row of the view table: client height, limits,
// panels; the tab stops keep the design whichever keypad view was saved.
TEST_P(StartInTheStateTableTest, StartsInItsRow) {
  const StartCase& c = GetParam();
  MemoryWindow& w = open(std::string("[Window]\nwidth=310\nOnKey=") + (c.keypad ? "1" : "0") +
                         "\nOnMem=" + (c.memory ? "1" : "0") + "\n");
  const ViewState row = viewState(c.keypad, c.memory);
  EXPECT_EQ(w.clientSize(), (WindowSize{310, row.clientHeight}));
  EXPECT_EQ(w.publishedLimits(), (SizeLimitValues{row.minWidth, 0, row.minHeight, row.maxHeight}));
  EXPECT_EQ(w.control("p2").shown, row.memoryPanelsShown);
  EXPECT_EQ(w.control("Pbar").shown, row.memoryPanelsShown);
  EXPECT_TRUE(w.control("p1").shown);  // the keypad is hidden by the height alone
  EXPECT_TRUE(w.control("bAns").tabStop);
  EXPECT_TRUE(w.control("bCrear").tabStop);
  EXPECT_EQ(w.menuChecked("popKey"), c.keypad);
}

INSTANTIATE_TEST_SUITE_P(Rows, StartInTheStateTableTest,
                         ::testing::Values(StartCase{"KeypadAndMemory", true, true},
                                           StartCase{"KeypadAlone", true, false},
                                           StartCase{"MemoryWithoutKeypad", false, true},
                                           StartCase{"TopRowAlone", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CheckMarkCase {
  const char* name;
  const char* ini;
  bool memoryView;
};

class MemoryCheckMarkTest : public FormTest, public ::testing::WithParamInterface<CheckMarkCase> {};

// The memory view's check mark is the file's, shown in the menu and in the
// panels, whichever the keypad view.
TEST_P(MemoryCheckMarkTest, ComesFromTheFile) {
  MemoryWindow& w = open(GetParam().ini);
  EXPECT_EQ(w.form().isChecked("popMem"), GetParam().memoryView);
  EXPECT_EQ(w.menuChecked("popMem"), GetParam().memoryView);
  EXPECT_EQ(w.control("p2").shown, GetParam().memoryView);
  EXPECT_EQ(w.control("Pbar").shown, GetParam().memoryView);
  w.requestClose();
  std::ifstream saved(path());
  std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
  // The file keeps its own spelling of the names.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_NE(text.find(GetParam().memoryView ? "onmem=1" : "onmem=0"), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Files, MemoryCheckMarkTest,
    ::testing::Values(CheckMarkCase{"OnWithKeypad", "[Window]\nOnKey=1\nOnMem=1\n", true},
                      CheckMarkCase{"OnWithoutKeypad", "[Window]\nOnMem=1\n", true},
                      CheckMarkCase{"AnyIntegerIsOn", "[window]\nonmem=0x10\n", true},
                      CheckMarkCase{"Off", "[Window]\nOnKey=1\nOnMem=0\n", false},
                      CheckMarkCase{"NoFile", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

// A command that fails writes what it wrote before the error, and the error
// box shows the message with its point; nothing else changes.
TEST_F(FormTest, FailedCommandKeepsWhatItWroteAndShowsTheError) {
  MemoryWindow& w = open("[Window]\nOnKey=1\n");
  w.type(u"3/4");
  w.key("Return");
  ASSERT_EQ(w.field("l1").text, u"0.75");
  w.key("ctrl+a");
  w.type(u"5/0*");  // a trailing operator is taken off before the evaluation
  w.key("Return");
  ASSERT_EQ(w.errorBoxes().size(), 1u);
  EXPECT_TRUE(w.errorBoxUp());
  std::string message;
  for (const std::string& line : w.errorBoxes()[0].lines) message += line;
  EXPECT_EQ(message, "0 による浮動小数点数除算.");
  EXPECT_EQ(w.errorBoxes()[0].caption, "tallyvon");
  EXPECT_EQ(w.field("e1").text, u"5/0");
  EXPECT_EQ(w.field("l1").text, u"0.75");
  w.key("Return");
  EXPECT_FALSE(w.errorBoxUp());
  EXPECT_EQ(w.focused(), "e1");
}

// A window manager that sizes the window against its limits (a drag of the
// frame, a maximise in one direction) is taken back; the close saves the
// place and width from before.
TEST_F(FormTest, SizesAWindowManagerMakesAgainstTheLimitsAreTakenBack) {
  MemoryWindow& w = open("[Window]\nLeft=100\nTop=50\nwidth=320\nOnKey=1\nOnMem=1\n");
  w.resizeTo({250, 188});  // below the minimum width, above the height
  EXPECT_EQ(w.clientSize(), (WindowSize{300, kKeypadClientHeight}));
  EXPECT_EQ(w.control("p2").bounds.left + w.control("p2").bounds.width, 300);
  w.resizeTo({320, kKeypadClientHeight});
  w.maximize({.maximizedHorizontally = true});
  EXPECT_EQ(w.place().states, ManagerStates{});
  EXPECT_EQ(w.clientSize(), (WindowSize{320, kKeypadClientHeight}));
  w.requestClose();
  std::ifstream saved(path());
  std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("Left=100\nTop=50\nwidth=320\n"), std::string::npos) << text;
}

// A saved place off every screen (a monitor since unplugged) would hide
// the window for good, since a close saves the same place again: the start
// moves it onto the nearest screen, and the close saves it from there. A
// place that is partly visible stays as it was saved.
TEST_F(FormTest, PlaceOffEveryScreenIsMovedOntoTheNearest) {
  MemoryWindow& hidden = open("[Window]\nLeft=-30000\nTop=-30000\n");
  EXPECT_EQ(hidden.place().frameLeft, 0);
  EXPECT_EQ(hidden.place().frameTop, 0);
  hidden.requestClose();
  std::ifstream saved(path());
  std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("Left=0\nTop=0\n"), std::string::npos) << text;

  MemoryWindow& partly = open("[Window]\nLeft=-200\nTop=900\n");
  EXPECT_EQ(partly.place().frameLeft, -200);
  EXPECT_EQ(partly.place().frameTop, 900);

  // The largest and smallest integers: no place plus size overflows.
  for (const char* file : {"[Window]\nLeft=2147483647\nTop=2147483647\nwidth=2147483647\n",
                           "[Window]\nLeft=-2147483648\nTop=-2147483648\nwidth=-2147483648\n"}) {
    MemoryWindow& far = open(file);
    const WindowPlace place = far.place();
    EXPECT_GE(place.frameLeft, MemoryWindow::kScreen.left) << file;
    EXPECT_GE(place.frameTop, MemoryWindow::kScreen.top) << file;
    EXPECT_LT(place.frameLeft, MemoryWindow::kScreen.right) << file;
    EXPECT_LT(place.frameTop, MemoryWindow::kScreen.bottom) << file;
  }
}

// A window manager on X11 frames the window only after it shows: the place
// found at the start fits the client area alone, and the title bar and
// the frame then reach past the screen's edge. Once framed, the window is
// moved so that all of it lies on the screen, and the close saves that.
// A window that the start did not move stays where it was saved.
TEST_F(FormTest, PlaceOffEveryScreenFitsWholeOnceFramed) {
  const ScreenRect& screen = MemoryWindow::kScreen;
  for (const char* views : {"", "OnKey=1\n", "OnKey=1\nOnMem=1\n"}) {
    SCOPED_TRACE(views);
    MemoryWindow& w =
        open(std::string("[Window]\nLeft=100000\nTop=100000\n") + views, framedLate());
    const WindowSize client = w.clientSize();
    ASSERT_EQ(w.place().frameTop + w.place().frameHeight, screen.bottom);
    w.frameIt();
    const WindowPlace place = w.place();
    EXPECT_EQ(place.frameLeft + place.frameWidth, screen.right);
    EXPECT_EQ(place.frameTop + place.frameHeight, screen.bottom);
    EXPECT_GT(place.frameHeight, client.height);  // the frame counts
    EXPECT_EQ(w.clientSize(), client);
    w.requestClose();
    std::ifstream saved(path());
    std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("Left=" + std::to_string(place.frameLeft) +
                        "\nTop=" + std::to_string(place.frameTop) + "\n"),
              std::string::npos)
        << text;
  }
  MemoryWindow& partly = open("[Window]\nLeft=1200\nTop=970\n", framedLate());
  partly.frameIt();
  EXPECT_EQ(partly.place().frameLeft, 1200);
  EXPECT_EQ(partly.place().frameTop, 970);
  // A pixel higher than the client area alone could be seen from, but
  // with the frame's bottom on the screen once the title bar and border
  // are there: the place stays as saved.
  const int top = -(kTopRowClientHeight + 1);
  MemoryWindow& byItsFrame =
      open("[Window]\nLeft=167\nTop=" + std::to_string(top) + "\n", framedLate());
  byItsFrame.frameIt();
  EXPECT_EQ(byItsFrame.place().frameLeft, 167);
  EXPECT_EQ(byItsFrame.place().frameTop, top);
}

// The numeric keypad's decimal key types the separator in use, whatever
// the keyboard layout gives it, in the fields one types into.
TEST_F(FormTest, KeypadDecimalKeyTypesTheSeparatorInUse) {
  const char before = decimalSeparator();
  setDecimalSeparator(',');
  MemoryWindow& w = open();
  w.type(u"1");
  w.key("KP_Decimal");
  w.type(u"5*2");
  w.key("Return");
  EXPECT_EQ(w.field("e1").text, u"1,5*2");
  EXPECT_EQ(w.field("l1").text, u"3");
  w.key("Tab");  // the result field types nothing
  w.key("KP_Decimal");
  EXPECT_EQ(w.field("l1").text, u"3");
  setDecimalSeparator(before);
}

// A settings file that is there but cannot be read (here a folder in its
// place) is never overwritten with values the user did not see: a close
// that changed nothing writes nothing and goes; one that changed something
// tries to write just that, and says so when it cannot.
TEST_F(FormTest, UnreadableFileIsWrittenOnlyWithWhatTheUserChanged) {
  fs::create_directory(path());
  MemoryWindow& unchanged = open();
  unchanged.requestClose();
  EXPECT_TRUE(unchanged.closed());
  EXPECT_TRUE(unchanged.errorBoxes().empty());

  MemoryWindow& changed = open();
  changed.type(u"6*7");
  changed.key("Tab");
  changed.key("ctrl+q");  // stay-on-top, in the result field
  changed.requestClose();
  EXPECT_FALSE(changed.closed());
  ASSERT_EQ(changed.errorBoxes().size(), 1u);
  EXPECT_TRUE(fs::is_directory(path()));
}

// A memory text from the settings file, in whatever code page, is one text
// everywhere: "∧" puts into the input line what the slot shows, and the
// same text stored into the slot again goes back into the file as the
// bytes it came from.
struct MemoryCodePageCase {
  const char* name;
  AnsiCharacterDecoder ansiDecoder;  // none: the window reads no code page
  std::string bytes;
  std::u16string shown;
};

void PrintTo(const MemoryCodePageCase& c, std::ostream* out) { *out << c.name; }

std::optional<AnsiCharacter> latin1(std::string_view bytes) {
  return AnsiCharacter{std::u16string(1, static_cast<unsigned char>(bytes[0])), 1};
}

class MemoryCodePageTest : public FormTest,
                           public ::testing::WithParamInterface<MemoryCodePageCase> {};

TEST_P(MemoryCodePageTest, RecallPutsTheShownTextAndAStoreOfItKeepsTheBytes) {
  const MemoryCodePageCase& c = GetParam();
  MemoryWindow& w = open("[Window]\nOnMem=1\n[Memory]\nmemory2=" + c.bytes + "\n",
                         readingCodePage(c.ansiDecoder));
  ASSERT_EQ(w.field("s2").text, c.shown);
  w.type(u"1+");
  w.click("bs2b");
  EXPECT_EQ(w.field("e1").text, u"1+" + c.shown);
  // The result field showing that text (no evaluation gives letters).
  w.setFieldText("l1", c.shown);
  w.click("bs2a");
  EXPECT_EQ(w.field("s2").text, c.shown);
  w.requestClose();
  ASSERT_TRUE(w.closed());
  std::ifstream file(path(), std::ios::binary);
  std::string line;
  std::string saved = "(none)";
  while (std::getline(file, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.starts_with("memory2=")) saved = line.substr(8);
  }
  EXPECT_EQ(saved, c.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, MemoryCodePageTest,
    ::testing::Values(MemoryCodePageCase{"ShiftJis", fakeShiftJis, "\x83\x81\x83\x82", u"メモ"},
                      MemoryCodePageCase{"Utf8WhereTheCodePageIsShiftJis", fakeShiftJis,
                                         "\xE3\x83\xA1\xE3\x83\xA2", u"メモ"},
                      MemoryCodePageCase{"UnreadableByteInShiftJis", fakeShiftJis, "1\x93",
                                         u"1\xDC93"},
                      MemoryCodePageCase{"Latin1", latin1, "caf\xE9", u"caf\u00E9"},
                      MemoryCodePageCase{"NoCodePage", nullptr, "caf\xE9", u"caf\xDCE9"}),
    [](const auto& info) { return std::string(info.param.name); });

// A start that could not read the file, and a window manager that moves
// the window as it first shows it (openbox pulls a place that reaches past
// the screen's edge inward): the manager's move is not the user's, and a
// close writes it into the file, readable again by then, only when the user
// moved the window afterwards.
struct ManagerMoveCase {
  const char* name;
  std::optional<ScreenPoint> userMovesTo;
  const char* fileAfterClose;
};

class UnreadableStartMovedByManager : public FormTest,
                                      public ::testing::WithParamInterface<ManagerMoveCase> {};

TEST_P(UnreadableStartMovedByManager, KeepsTheFilesPlaceUnlessTheUserMoved) {
  const std::string file = "[Window]\nLeft=100\nTop=50\nwidth=400\n";
  fs::create_directory(path());
  MemoryWindow w(path().string(), placedByTheManagerAt({500, 18}));
  ASSERT_EQ(w.place().frameLeft, 500);
  fs::remove(path());
  std::ofstream(path(), std::ios::binary) << file;
  if (const auto to = GetParam().userMovesTo) w.moveFrameTo(to->x, to->y);
  w.requestClose();
  ASSERT_TRUE(w.closed());
  std::ifstream in(path(), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), GetParam().fileAfterClose);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableStartMovedByManager,
    ::testing::Values(ManagerMoveCase{"NothingMovedByTheUser", std::nullopt,
                                      "[Window]\nLeft=100\nTop=50\nwidth=400\n"},
                      ManagerMoveCase{"MovedByTheUserAfterwards", ScreenPoint{200, 90},
                                      "[Window]\nLeft=200\nTop=90\nwidth=400\n"},
                      ManagerMoveCase{"MovedAcrossOnly", ScreenPoint{200, 18},
                                      "[Window]\nLeft=200\nTop=50\nwidth=400\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tallyvon
