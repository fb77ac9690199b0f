// Conversion constants shared by the whole program. Each value is the one the program's
// documents use; do not replace them by "more exact" figures, printed results depend on them.
#pragma once

namespace altiq {

inline constexpr double kFeetPerMetre = 3.28084;
inline constexpr double kKgPerOunce = 0.028349523;
inline constexpr double kMetresPerInch = 0.0254;
inline constexpr double kMillimetresPerInch = 25.4;

}  // namespace altiq
