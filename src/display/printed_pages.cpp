#include "display/printed_pages.h"

namespace altiq {

void paint_print_titles(PageContext& ctx) {
    (void)ctx;
}

void paint_print_summary(PageContext& ctx, int ax) {
    (void)ctx;
    (void)ax;
}

}  // namespace altiq
