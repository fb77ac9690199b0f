// The System Information dialog's fields: the program's title, the sizes of the screen, the main
// window and its client area, and the versions of the kernel and the C library. Sizes in device
// pixels; rectangles with exclusive right and bottom edges (right = left + width).
#pragma once

#include <string>

namespace altiq {

struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;   // exclusive
    int bottom = 0;  // exclusive
};

struct SystemMeasures {
    int screen_width = 0;
    int screen_height = 0;
    PixelRect window;  // the outer window rectangle on the screen
    int client_width = 0;
    int client_height = 0;
    int system_major = 0;   // kernel version
    int system_minor = 0;
    int library_major = 0;  // C library version
    int library_minor = 0;
};

struct SystemInfoText {
    std::string title;            // "Altiq version"
    std::string screen_size;      // "%d x %d"
    std::string window_size;      // "%d x %d", both one larger than the rectangle's extent
    std::string window_position;  // "(%d,%d)  (%d,%d)": left, top, right, bottom
    std::string client_size;      // "%d x %d"
    std::string system_version;   // "%d.%d"
    std::string library_version;  // "%d.%d"
};

SystemInfoText system_info_text(const std::string& title, const SystemMeasures& measures);

// Fills the version fields from uname() and the C library's own version.
void measure_system_versions(SystemMeasures& measures);

}  // namespace altiq
