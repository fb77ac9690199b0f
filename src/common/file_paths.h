// Small questions about a file's path, asked alike by the readers, the window's commands and
// altiq-fly: its absolute form, whether a regular file is there, and its name after the last '/'.
#pragma once

#include <string>

namespace altiq {

// `path` made absolute and normal; `path` itself when it is empty or cannot be made absolute.
std::string absolute_path(const std::string& path);

// True when `path` names a regular file (a symbolic link to one counts).
bool is_regular_file(const std::string& path);

// What follows the last '/' of `path`; all of `path` when it has none.
std::string file_name_of(const std::string& path);

}  // namespace altiq
