#pragma once
// Mouse buttons as the MouseDown and MouseMove events report them: one bit each.

namespace zu::MouseButton {

inline constexpr int kLeft = 1;
inline constexpr int kRight = 2;
inline constexpr int kMiddle = 4;

}  // namespace zu::MouseButton
