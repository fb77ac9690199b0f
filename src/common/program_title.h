// The program's title text: the window caption's tail, and the heading of the output and plot
// files.
#pragma once

namespace altiq {

inline constexpr const char* kWindowTitle = " - Tova XP - Ascentor v3.0";

}  // namespace altiq
