#pragma once
// The key that shortcuts see. Windows names a key by a virtual-key code that
// does not change with the keyboard layout: Ctrl+Q is the key marked Q on a
// US keyboard, also while a Russian layout types "й" with it. Qt names a key
// by the character that the active layout gives it, so with a Cyrillic or
// Greek layout the letter keys carry no Latin letter at all.
//
// A key whose character is a letter outside ASCII is therefore matched by
// its place on the keyboard: its XKB keycode, which Qt gives as the key
// event's native scan code on X11 (xcb) and on Wayland. On the standard
// evdev keymap the letter keys have the same keycodes under every layout
// (Q is 24, W is 25, M is 58), so a fixed table names them. It needs no X
// connection and no keymap library of our own, and it gives the letter also
// when no Latin layout is configured at all (setxkbmap ru), where looking the
// keycode up in the keymap's first layout finds none. A layout that types
// Latin letters (AZERTY, QWERTZ, Dvorak) is matched by its characters, as
// Windows does, and never reaches the table.

#include <QtGlobal>

namespace tallyvon {

// The Latin letter key (Qt::Key_A to Qt::Key_Z) at `keycode` of the evdev
// keymap, as on a US keyboard, or 0 for any other key.
// 24 -> Qt::Key_Q; 25 -> Qt::Key_W; 58 -> Qt::Key_M; 38 -> Qt::Key_A;
// 10 (the 1 key) -> 0; 0 (no native code) -> 0
int latinLetterAtKeycode(quint32 keycode);

// The key to match against shortcuts and to turn Ctrl+letter into a control
// character: `qtKey` itself, unless it is a letter outside ASCII on a letter
// key; then the Latin letter of that key.
// (Qt::Key_Q, 24) -> Qt::Key_Q; ('Й' 0x419, 24) -> Qt::Key_Q;
// ('Й', 0) -> 'Й'; (Qt::Key_Apostrophe, 24) -> Qt::Key_Apostrophe (Dvorak)
int shortcutKey(int qtKey, quint32 nativeScanCode);

// Whether a key press comes from the numeric keypad's decimal key, which
// types the separator in use whatever character the layout gives it. Qt
// marks the key with its keypad flag where the layout gives it a keypad
// symbol (KP_Decimal as a point, KP_Separator as a comma, as German
// layouts do); a layout may give it a plain character instead (the option
// kpdl:commaoss gives "comma", kpdl:dotoss "period"), which Qt reports as
// the key of the main block, so the key is also known by its place: XKB
// keycode 91 (<KPDL>) typing a character. With Num Lock off it is Delete.
// (Qt::Key_Period, keypad, 91) -> true; (Qt::Key_Comma, keypad, 91) -> true;
// (Qt::Key_Comma, not keypad, 91) -> true; (Qt::Key_Comma, not keypad, 59) -> false;
// (Qt::Key_Delete, keypad, 91) -> false
bool isKeypadDecimalKey(int qtKey, bool keypad, quint32 nativeScanCode);

}  // namespace tallyvon
