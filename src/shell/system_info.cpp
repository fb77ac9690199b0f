#include "shell/system_info.h"

#include <sys/utsname.h>

#include <cstdio>

#include "common/text_format.h"

#if defined(__GLIBC__)
#include <gnu/libc-version.h>
#endif

namespace altiq {

SystemInfoText system_info_text(const std::string& title, const SystemMeasures& m) {
    const PixelRect& w = m.window;
    SystemInfoText text;
    text.title = title;
    text.screen_size = format("%d x %d", m.screen_width, m.screen_height);
    text.window_size = format("%d x %d", w.right - w.left + 1, w.bottom - w.top + 1);
    text.window_position = format("(%d,%d)  (%d,%d)", w.left, w.top, w.right, w.bottom);
    text.client_size = format("%d x %d", m.client_width, m.client_height);
    text.system_version = format("%d.%d", m.system_major, m.system_minor);
    text.library_version = format("%d.%d", m.library_major, m.library_minor);
    return text;
}

void measure_system_versions(SystemMeasures& measures) {
    utsname name{};
    if (uname(&name) == 0) {
        int major = 0;
        int minor = 0;
        if (std::sscanf(name.release, "%d.%d", &major, &minor) >= 1) {
            measures.system_major = major;
            measures.system_minor = minor;
        }
    }
#if defined(__GLIBC__)
    int major = 0;
    int minor = 0;
    if (std::sscanf(gnu_get_libc_version(), "%d.%d", &major, &minor) >= 1) {
        measures.library_major = major;
        measures.library_minor = minor;
    }
#endif
}

}  // namespace altiq
