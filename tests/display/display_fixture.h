// The page painter on a recording surface: a program state with the reference rocket, painted at
// 96 pixels per inch onto the 620 × 420 pixel page (full_screen 0) unless a test changes it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/flight_display.h"
#include "display/recording_surface.h"
#include "shell/display_inputs.h"
#include "sim/flight_fixture.h"

namespace altiq::display_fixture {

struct PaintedPage {
    ProgramState state;
    RecordingSurface surface;
    PaintTarget target{
        .to_screen = true, .sx = 0, .sy = 0, .client_width = 1280, .client_height = 800};
    int run_state = 0;

    PaintedPage() {
        flight_fixture::make_reference_rocket(state);
        state.settings.full_screen = 0;
        state.settings.data_below = 0;
        SilentNotifier quiet;
        recompute_rocket(state.rocket_records(), quiet);
    }

    void paint() {
        surface.clear();
        paint_flight_display(surface, display_inputs(state, run_state), state.display, target);
    }

    // Flies the rocket to the end of its flight, selecting the last sample as the run control
    // does.
    void fly() {
        flight_fixture::fly(state, 10'000'000);
        state.display.selected_time = state.flight.flight_time;
        state.display.selected_index = state.history.count - 1;
    }

    PageLayout layout() const {
        return make_page_layout(surface.caps, target.to_screen, state.settings.full_screen,
                                target.client_width, target.client_height);
    }
};

// Every coordinate of every call is a plain number well inside the device range.
inline void expect_sane_coordinates(const RecordingSurface& surface) {
    for (const RecordedCall& c : surface.calls) {
        for (int v : {c.x, c.y, c.x2, c.y2}) {
            EXPECT_GT(v, -10'000'000) << static_cast<int>(c.call) << " " << c.text;
            EXPECT_LT(v, 10'000'000) << static_cast<int>(c.call) << " " << c.text;
        }
        EXPECT_EQ(c.text.find("nan"), std::string::npos) << c.text;
        EXPECT_EQ(c.text.find("inf"), std::string::npos) << c.text;
    }
}

}  // namespace altiq::display_fixture
