#include "window/form_description.h"

#include <array>

namespace tallyvon {

namespace {

using enum ControlKind;

constexpr FontDescription font(int height, bool bold = false,
                               FontFace face = FontFace::kProportionalGothic) {
  return FontDescription{height, bold, face};
}

// Positions are pixels inside the parent's client area.
constexpr std::array kControls = std::to_array<ControlDescription>({
    {.name = "Bevel1", .kind = kBevel, .parent = kFormName, .bounds = {0, 0, 238, 29}},
    {.name = "e1", .kind = kEdit, .parent = kFormName, .bounds = {5, 5, 228, 20},
     .font = font(-12), .tabOrder = 0, .tabStop = true, .event = "e1KeyPress"},
    {.name = "p1", .kind = kPanel, .parent = kFormName, .bounds = {0, 30, 200, 60},
     .font = font(-12, true), .tabOrder = 2, .tabStop = false, .popupMenu = kPopupMenuName},
    {.name = "bb0", .kind = kButton, .parent = "p1", .bounds = {180, 40, 20, 20}, .caption = "0",
     .font = font(-12), .tabOrder = 17, .event = "bb0Click"},
    {.name = "bb1", .kind = kButton, .parent = "p1", .bounds = {0, 40, 20, 20}, .caption = "1",
     .font = font(-12), .tabOrder = 8, .event = "bb1Click"},
    {.name = "bb2", .kind = kButton, .parent = "p1", .bounds = {20, 40, 20, 20}, .caption = "2",
     .font = font(-12), .tabOrder = 9, .event = "bb2Click"},
    {.name = "bAns", .kind = kButton, .parent = "p1", .bounds = {0, 0, 120, 20}, .caption = "=",
     .font = font(-17, true), .tabOrder = 0, .tabStop = true, .event = "bAnsClick"},
    {.name = "bBack", .kind = kButton, .parent = "p1", .bounds = {160, 0, 40, 20},
     .caption = "BACK", .font = font(-11), .tabOrder = 2, .event = "bBackClick"},
    {.name = "bCrear", .kind = kButton, .parent = "p1", .bounds = {120, 0, 40, 20},
     .caption = "CREAR", .font = font(-11), .tabOrder = 1, .tabStop = true,
     .event = "bCrearClick"},
    {.name = "bbMalt", .kind = kButton, .parent = "p1", .bounds = {80, 20, 40, 20},
     .caption = "*", .font = font(-16), .tabOrder = 5, .event = "bbMaltClick"},
    {.name = "bbPlus", .kind = kButton, .parent = "p1", .bounds = {0, 20, 40, 20},
     .caption = "+", .font = font(-16), .tabOrder = 3, .event = "bbPlusClick"},
    {.name = "bbMinu", .kind = kButton, .parent = "p1", .bounds = {40, 20, 40, 20},
     .caption = "-", .font = font(-16), .tabOrder = 4, .event = "bbMinuClick"},
    {.name = "bbDivi", .kind = kButton, .parent = "p1", .bounds = {120, 20, 40, 20},
     .caption = "/", .font = font(-12), .tabOrder = 6, .event = "bbDiviClick"},
    {.name = "bbDot", .kind = kButton, .parent = "p1", .bounds = {160, 20, 20, 20},
     .caption = "・", .font = font(-8, true), .tabOrder = 7, .event = "bbDotClick"},
    {.name = "bb3", .kind = kButton, .parent = "p1", .bounds = {40, 40, 20, 20}, .caption = "3",
     .font = font(-12), .tabOrder = 10, .event = "bb3Click"},
    {.name = "bb4", .kind = kButton, .parent = "p1", .bounds = {60, 40, 20, 20}, .caption = "4",
     .font = font(-12), .tabOrder = 11, .event = "bb4Click"},
    {.name = "bb5", .kind = kButton, .parent = "p1", .bounds = {80, 40, 20, 20}, .caption = "5",
     .font = font(-12), .tabOrder = 12, .event = "bb5Click"},
    {.name = "bb6", .kind = kButton, .parent = "p1", .bounds = {100, 40, 20, 20}, .caption = "6",
     .font = font(-12), .tabOrder = 13, .event = "bb6Click"},
    {.name = "bb7", .kind = kButton, .parent = "p1", .bounds = {120, 40, 20, 20}, .caption = "7",
     .font = font(-12), .tabOrder = 14, .event = "bb7Click"},
    {.name = "bb8", .kind = kButton, .parent = "p1", .bounds = {140, 40, 20, 20}, .caption = "8",
     .font = font(-12), .tabOrder = 15, .event = "bb8Click"},
    {.name = "bb9", .kind = kButton, .parent = "p1", .bounds = {160, 40, 20, 20}, .caption = "9",
     .font = font(-12), .tabOrder = 16, .event = "bb9Click"},
    {.name = "bb00", .kind = kButton, .parent = "p1", .bounds = {180, 20, 20, 20},
     .caption = "00", .font = font(-12), .tabOrder = 18, .event = "bb00Click"},
    {.name = "p2", .kind = kPanel, .parent = kFormName, .bounds = {205, 30, 100, 60},
     .tabOrder = 3, .tabStop = false},
    {.name = "s1", .kind = kEdit, .parent = "p2", .bounds = {45, 0, 50, 20}, .tabOrder = 3,
     .tabStop = true},
    {.name = "s2", .kind = kEdit, .parent = "p2", .bounds = {45, 20, 50, 20}, .tabOrder = 7,
     .tabStop = true},
    {.name = "s3", .kind = kEdit, .parent = "p2", .bounds = {45, 40, 50, 20}, .tabOrder = 11,
     .tabStop = true},
    {.name = "bs1a", .kind = kButton, .parent = "p2", .bounds = {0, 0, 15, 20}, .caption = ">",
     .font = font(-9, true, FontFace::kFixedGothic), .tabOrder = 0, .tabStop = true,
     .popupMenu = kPopupMenuName, .event = "bs1aClick"},
    {.name = "bs1b", .kind = kButton, .parent = "p2", .bounds = {15, 0, 15, 20}, .caption = "∧",
     .font = font(-11), .tabOrder = 1, .tabStop = true, .popupMenu = kPopupMenuName,
     .event = "bs1bClick"},
    {.name = "bs1c", .kind = kButton, .parent = "p2", .bounds = {30, 0, 15, 20}, .caption = "C",
     .font = font(-11), .tabOrder = 2, .tabStop = true, .popupMenu = kPopupMenuName,
     .event = "bs1cClick"},
    {.name = "bs2a", .kind = kButton, .parent = "p2", .bounds = {0, 20, 15, 20}, .caption = ">",
     .font = font(-9, true, FontFace::kFixedGothic), .tabOrder = 4, .tabStop = true,
     .popupMenu = kPopupMenuName, .event = "bs2aClick"},
    {.name = "bs2b", .kind = kButton, .parent = "p2", .bounds = {15, 20, 15, 20}, .caption = "∧",
     .font = font(-11), .tabOrder = 5, .tabStop = true, .popupMenu = kPopupMenuName,
     .event = "bs2bClick"},
    {.name = "bs2c", .kind = kButton, .parent = "p2", .bounds = {30, 20, 15, 20}, .caption = "C",
     .font = font(-11), .tabOrder = 6, .tabStop = true, .popupMenu = kPopupMenuName,
     .event = "bs2cClick"},
    {.name = "bs3a", .kind = kButton, .parent = "p2", .bounds = {0, 40, 15, 20}, .caption = ">",
     .font = font(-9, true, FontFace::kFixedGothic), .tabOrder = 8, .tabStop = true,
     .popupMenu = kPopupMenuName, .event = "bs3aClick"},
    {.name = "bs3b", .kind = kButton, .parent = "p2", .bounds = {15, 40, 15, 20}, .caption = "∧",
     .font = font(-11), .tabOrder = 9, .tabStop = true, .popupMenu = kPopupMenuName,
     .event = "bs3bClick"},
    {.name = "bs3c", .kind = kButton, .parent = "p2", .bounds = {30, 40, 15, 20}, .caption = "C",
     .font = font(-11), .tabOrder = 10, .tabStop = true, .popupMenu = kPopupMenuName,
     .event = "bs3cClick"},
    {.name = "pAns", .kind = kPanel, .parent = kFormName, .bounds = {240, 0, 60, 29},
     .tabOrder = 1, .tabStop = false, .popupMenu = kPopupMenuName,
     .bevelOuter = Bevel3D::kLowered, .bevelInner = Bevel3D::kRaised},
    {.name = "l1", .kind = kEdit, .parent = "pAns", .bounds = {3, 8, 54, 12}, .tabOrder = 0,
     .tabStop = true, .event = "e1KeyPress", .editStyle = EditStyle::kResultField},
    {.name = "Pbar", .kind = kPanel, .parent = kFormName, .bounds = {200, 30, 5, 60},
     .tabOrder = 4, .tabStop = false, .popupMenu = kPopupMenuName,
     .bevelOuter = Bevel3D::kRaised, .bevelInner = Bevel3D::kRaised},
    {.name = kPopupMenuName, .kind = kPopupMenu, .parent = kFormName},
});

constexpr std::array kMenuItems = std::to_array<MenuItemDescription>({
    {.name = "popFront", .caption = "常に前面", .shortcut = 0x4051, .event = "popFrontClick"},
    {.name = "popKey", .caption = "キーを表示", .shortcut = 0x4057, .event = "popKeyClick"},
    {.name = "popMem", .caption = "メモリーを表示", .shortcut = 0x404D, .event = "popMemClick"},
    {.name = "Close1", .caption = "-"},
    {.name = "Close2", .caption = "閉じる", .event = "Close2Click"},
});

constexpr int kShiftBit = 0x2000;
constexpr int kCtrlBit = 0x4000;
constexpr int kAltBit = 0x8000;

}  // namespace

std::span<const ControlDescription> formControls() { return kControls; }

const ControlDescription* findControl(std::string_view name) {
  for (const ControlDescription& c : kControls) {
    if (c.name == name) return &c;
  }
  return nullptr;
}

std::span<const MenuItemDescription> popupMenuItems() { return kMenuItems; }

const MenuItemDescription* findMenuItemByShortcut(int shortcut) {
  if (shortcut == 0) return nullptr;
  for (const MenuItemDescription& item : kMenuItems) {
    if (item.shortcut == shortcut) return &item;
  }
  return nullptr;
}

std::string shortcutText(int shortcut) {
  if (shortcut == 0) return {};
  std::string text;
  if (shortcut & kShiftBit) text += "Shift+";
  if (shortcut & kCtrlBit) text += "Ctrl+";
  if (shortcut & kAltBit) text += "Alt+";
  const int key = shortcut & 0xFF;
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) {
    text += static_cast<char>(key);
  } else {
    text += "#" + std::to_string(key);
  }
  return text;
}

}  // namespace tallyvon
