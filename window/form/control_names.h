#pragma once
// The names of the window, its controls, the items of its popup menu and
// the event handlers, as the form description gives them
// (form_description.cpp) and as the end-to-end table (tests/e2e/cases.txt)
// and the hosts name them. Code names a control by these constants, never
// by a text of its own, so that a misspelt name does not compile.

#include <string_view>

namespace tallyvon {

inline constexpr std::string_view kFormName = "Form1";

namespace controls {
// The top row: the input line in its frame, the result field in its panel.
inline constexpr std::string_view kInputFrame = "Bevel1";
inline constexpr std::string_view kInputLine = "e1";
inline constexpr std::string_view kResultPanel = "pAns";
inline constexpr std::string_view kResultField = "l1";

// The keypad panel and its keys.
inline constexpr std::string_view kKeypad = "p1";
inline constexpr std::string_view kEquals = "bAns";
inline constexpr std::string_view kClearAll = "bCrear";
inline constexpr std::string_view kBack = "bBack";
inline constexpr std::string_view kPlus = "bbPlus";
inline constexpr std::string_view kMinus = "bbMinu";
inline constexpr std::string_view kTimes = "bbMalt";
inline constexpr std::string_view kDivide = "bbDivi";
inline constexpr std::string_view kDot = "bbDot";
inline constexpr std::string_view kDigit0 = "bb0";
inline constexpr std::string_view kDigit1 = "bb1";
inline constexpr std::string_view kDigit2 = "bb2";
inline constexpr std::string_view kDigit3 = "bb3";
inline constexpr std::string_view kDigit4 = "bb4";
inline constexpr std::string_view kDigit5 = "bb5";
inline constexpr std::string_view kDigit6 = "bb6";
inline constexpr std::string_view kDigit7 = "bb7";
inline constexpr std::string_view kDigit8 = "bb8";
inline constexpr std::string_view kDigit9 = "bb9";
inline constexpr std::string_view kDoubleZero = "bb00";

// The bar between the keypad and the memory panel.
inline constexpr std::string_view kBar = "Pbar";

// The memory panel: a row for each slot, its edit and its store (">"),
// recall ("∧") and clear ("C") buttons (memorySlots() lists the rows).
inline constexpr std::string_view kMemoryPanel = "p2";
inline constexpr std::string_view kSlot1 = "s1";
inline constexpr std::string_view kStore1 = "bs1a";
inline constexpr std::string_view kRecall1 = "bs1b";
inline constexpr std::string_view kClear1 = "bs1c";
inline constexpr std::string_view kSlot2 = "s2";
inline constexpr std::string_view kStore2 = "bs2a";
inline constexpr std::string_view kRecall2 = "bs2b";
inline constexpr std::string_view kClear2 = "bs2c";
inline constexpr std::string_view kSlot3 = "s3";
inline constexpr std::string_view kStore3 = "bs3a";
inline constexpr std::string_view kRecall3 = "bs3b";
inline constexpr std::string_view kClear3 = "bs3c";

// The history band: the list of past lines and results below the panels.
inline constexpr std::string_view kHistoryList = "h1";

// The popup menu; its items are named in menu_items.
inline constexpr std::string_view kPopupMenu = "pop1";
}  // namespace controls

namespace menu_items {
// The view switches, each with its check mark.
inline constexpr std::string_view kStayOnTop = "popFront";
inline constexpr std::string_view kShowKeypad = "popKey";
inline constexpr std::string_view kShowMemory = "popMem";
inline constexpr std::string_view kShowHistory = "popHist";
inline constexpr std::string_view kViewSeparator = "Close1";
inline constexpr std::string_view kCopyHistory = "popHistCopy";
inline constexpr std::string_view kClearHistory = "popHistClear";
inline constexpr std::string_view kHistorySeparator = "HistSep";
inline constexpr std::string_view kClose = "Close2";
}  // namespace menu_items

// The handlers that the description binds events to and that the form
// looks up by name (form_commands.cpp). The memory buttons' handlers are
// found through their rows, so only the description names them.
namespace handlers {
inline constexpr std::string_view kEqualsClick = "bAnsClick";
inline constexpr std::string_view kClearAllClick = "bCrearClick";
inline constexpr std::string_view kBackClick = "bBackClick";
inline constexpr std::string_view kPlusClick = "bbPlusClick";
inline constexpr std::string_view kMinusClick = "bbMinuClick";
inline constexpr std::string_view kTimesClick = "bbMaltClick";
inline constexpr std::string_view kDivideClick = "bbDiviClick";
inline constexpr std::string_view kDotClick = "bbDotClick";
inline constexpr std::string_view kDigit0Click = "bb0Click";
inline constexpr std::string_view kDigit1Click = "bb1Click";
inline constexpr std::string_view kDigit2Click = "bb2Click";
inline constexpr std::string_view kDigit3Click = "bb3Click";
inline constexpr std::string_view kDigit4Click = "bb4Click";
inline constexpr std::string_view kDigit5Click = "bb5Click";
inline constexpr std::string_view kDigit6Click = "bb6Click";
inline constexpr std::string_view kDigit7Click = "bb7Click";
inline constexpr std::string_view kDigit8Click = "bb8Click";
inline constexpr std::string_view kDigit9Click = "bb9Click";
inline constexpr std::string_view kDoubleZeroClick = "bb00Click";
inline constexpr std::string_view kStayOnTopClick = "popFrontClick";
inline constexpr std::string_view kShowKeypadClick = "popKeyClick";
inline constexpr std::string_view kShowMemoryClick = "popMemClick";
inline constexpr std::string_view kShowHistoryClick = "popHistClick";
inline constexpr std::string_view kCopyHistoryClick = "popHistCopyClick";
inline constexpr std::string_view kClearHistoryClick = "popHistClearClick";
inline constexpr std::string_view kCloseClick = "Close2Click";
// The character handler of the input line and the result field.
inline constexpr std::string_view kInputKeyPress = "e1KeyPress";
}  // namespace handlers

}  // namespace tallyvon
