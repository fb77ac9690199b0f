// The process locale under Qt: QApplication adopts the user's locale for everything, but the
// core's printf- and strtod-based writers and readers need "." as the decimal point, so numbers
// are kept in the "C" locale whatever the user's language.
#pragma once

namespace altiq {

// Call right after constructing the QApplication.
void keepNumericLocaleC();

}  // namespace altiq
