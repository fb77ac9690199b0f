// What only a printed page carries: the two title lines over each page and, on page 2, the
// summary column beside the extra data area.
#pragma once

#include "display/page_context.h"

namespace altiq {

// Title line 1 (the program title) and line 2 (the motor file in use), centred over the span
// from 0 to the large chart's right edge + X(250).
void paint_print_titles(PageContext& ctx);

// The summary column of page 2, right of the extra data area drawn with offset ax.
void paint_print_summary(PageContext& ctx, int ax);

}  // namespace altiq
