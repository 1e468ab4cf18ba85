// Key codes and shift states passed to KeyPress events.
//
// Printable keys arrive as their character code; the named keys below keep the codes
// that the windows' key handling tests for (Backspace 127, F12 134, Ctrl+letter as the
// control character 1..26 with the Ctrl state). The shift state is a sum of bits.
#pragma once

namespace acc::forms {

namespace key {
inline constexpr int enter = 13;
inline constexpr int escape = 27;
inline constexpr int tab = 9;
inline constexpr int backtab = 15;  // Shift+Tab
inline constexpr int backspace = 127;
inline constexpr int space = 32;
inline constexpr int del = 7;
inline constexpr int insert = 22;
inline constexpr int home = 1;
inline constexpr int end = 6;
inline constexpr int page_up = 18;
inline constexpr int page_down = 3;
inline constexpr int up = 5;
inline constexpr int down = 24;
inline constexpr int left = 19;
inline constexpr int right = 4;
inline constexpr int f1 = 28;
inline constexpr int f2 = -1;
inline constexpr int f3 = -2;
inline constexpr int f4 = -3;
inline constexpr int f5 = -4;
inline constexpr int f6 = -5;
inline constexpr int f7 = -6;
inline constexpr int f8 = -7;
inline constexpr int f9 = -8;
inline constexpr int f10 = -9;
inline constexpr int f11 = 133;
inline constexpr int f12 = 134;

// Function key n (1..12).
constexpr int f(int n) {
    return n == 1 ? f1 : n <= 10 ? 1 - n : n == 11 ? f11 : f12;
}
// The code of Ctrl + a letter ('A'..'Z' or 'a'..'z'): 1..26.
constexpr int ctrl_letter(char c) {
    return (c >= 'a' && c <= 'z') ? c - 'a' + 1 : c - 'A' + 1;
}
}  // namespace key

// Shift states (bits of the second KeyPress argument).
namespace mod {
inline constexpr int none = 0;
inline constexpr int shift = 1;
inline constexpr int ctrl = 2;
inline constexpr int alt = 4;
}  // namespace mod

// Pointer buttons (the first argument of MouseDown, MouseUp and MouseMove).
namespace mouse {
inline constexpr int left = 1;
inline constexpr int right = 2;
inline constexpr int middle = 4;
}  // namespace mouse

}  // namespace acc::forms
