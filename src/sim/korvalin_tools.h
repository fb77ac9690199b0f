// Settings and working state of the second method's tools (optimal lift-off mass and drag
// back-tracking). Held for the run only, never saved.
#pragma once

namespace altiq {

struct KorvalinToolSettings {};

struct BacktrackState {
    float target = 0;
    float result = 0;
    float previous_result = 0;
    float previous_trim = 0;
    int iteration = 0;
};

}  // namespace altiq
