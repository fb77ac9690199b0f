// A dispersion run of the user's rocket with the own method: N flights, each with its own normal
// variations drawn from the seed, over the machine's cores; the flights' landing points and the
// summary are the same for any number of threads.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "guide/dispersion.h"

namespace altiq {

struct ProgramState;

struct DispersionQuery {
    int flights = kDefaultDispersionFlights;
    std::uint64_t seed = 1;
    DispersionSigmas sigmas;
};

struct DispersionRun {
    std::string refusal;     // why nothing was flown (the launch checks); empty when flown
    bool cancelled = false;  // stopped before every flight was flown: no flights, no summary
    std::vector<DispersionFlight> flights;
    DispersionSummary summary;
};

// Shared with a run on other threads: how far it has got, and a request to stop it.
struct DispersionProgress {
    std::atomic<int> flown{0};
    std::atomic<bool> cancel{false};
};

// `threads` 0: one per core. With `progress`, each flight flown counts there, and a cancel ends
// the run after the flights under way.
DispersionRun run_dispersion(const ProgramState& state, const DispersionQuery& query,
                             int threads = 0, DispersionProgress* progress = nullptr);

}  // namespace altiq
