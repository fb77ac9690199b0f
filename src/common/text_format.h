// printf-style formatting into std::string: every file format of the program is written through
// this one helper so that the compiler checks each format against its arguments.
#pragma once

#include <cstdarg>
#include <string>

namespace altiq {

std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string vformat(const char* fmt, va_list args) __attribute__((format(printf, 1, 0)));

}  // namespace altiq
