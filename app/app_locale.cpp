#include "app_locale.h"

#include <clocale>

namespace altiq {

void keepNumericLocaleC() { std::setlocale(LC_NUMERIC, "C"); }

}  // namespace altiq
