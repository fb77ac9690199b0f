#include "shell/run_control.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/notifier.h"
#include "model/rocket_model.h"
#include "shell/program_state.h"
#include "support/scratch_dir.h"
#include "support/started_program.h"

namespace altiq {
namespace {

TEST(LaunchChecks, ReportEveryMissingValueAndRefuse) {
    ProgramState state;
    install_builtin_motor(state.catalogues.motors);
    reset_stages(state.document.rocket, state.document.korvalin);
    state.document.rocket.stage_count = 3;
    for (Stage& stage : state.document.rocket.stages) {
        stage.core_motor = 0;
        stage.diameter = 0.976;
    }
    state.document.rocket.stages[1].empty_weight = 0.01;
    state.document.rocket.stages[1].cd = 0.5;
    RecordingNotifier notifier;
    EXPECT_EQ(fly_whole_flight(state, notifier).outcome, FlightOutcome::refused);
    EXPECT_EQ(notifier.texts(),
              (std::vector<std::string>{"Weight for Stage 1 needed!", "Weight for Stage 3 needed!",
                                        "Stage 1 Drag Coefficient needed!",
                                        "Stage 3 Drag Coefficient needed!"}));
    for (const auto& m : notifier.messages) EXPECT_EQ(m.caption, "TovaXP");
    EXPECT_EQ(state.flight.state.flight_time, 0.0);
}

}  // namespace
}  // namespace altiq

namespace altiq {
namespace {

// Drives the run control as the window does: events in, decisions out. Decisions are written as
// tokens: "S" the timer starts, "X" it stops, then the repaint ("." nothing, "l" the live
// rectangles, "m" those and the motor charts, "W" the whole window), and after ":" the files an
// ended flight writes ("o" output text with the summary, "r" with the stage report, "p" plot).
// Runs of equal tokens are shortened to "token*count".
struct Driver {
    ProgramState state;
    RecordingNotifier notifier;
    test::ScratchDir dir;
    std::vector<std::string> tokens;
    std::int64_t clock_ms = 0;
    std::vector<int> step_counts;  // the step counter after each tick_at
    std::int64_t last_tick_ms = 0;

    void apply(const RunDecision& d) {
        std::string token;
        if (d.timer == TimerAction::start) token += "S";
        if (d.timer == TimerAction::stop) token += "X";
        token += ".lmW"[static_cast<int>(d.repaint)];
        if (d.flight_ended) {
            token += ":";
            if (d.files.output_text) token += d.files.stage_report ? "r" : "o";
            if (d.files.plot) token += "p";
            write_flight_files(state, d.files, dir.file("altiq.out"), dir.file("altiq.plt"));
        }
        tokens.push_back(token);
    }
    void launch() {
        // The first step appears to take 1 ms.
        apply(launch_command(state, notifier, [this] { return clock_ms++; }));
    }
    // A tick at `ms` of the launch's clock, as the window's timer gives it.
    void tick_at(std::int64_t ms) {
        last_tick_ms = ms;
        apply(timer_tick(state, ms));
        step_counts.push_back(state.flight.run.step_counter);
    }
    void until_idle(const std::function<RunDecision()>& event) {
        for (int i = 0; i < 100000 && state.flight.run.run_state != RunState::idle; ++i)
            apply(event());
    }
    std::string trace() const {
        std::string out;
        for (std::size_t i = 0; i < tokens.size();) {
            std::size_t j = i;
            while (j < tokens.size() && tokens[j] == tokens[i]) ++j;
            if (!out.empty()) out += " ";
            out += tokens[i];
            if (j - i > 1) out += "*" + std::to_string(j - i);
            i = j;
        }
        return out;
    }
    std::vector<std::string> files_written() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};

struct Sequence {
    const char* name;
    std::function<void(ProgramState&)> set_up;  // after the offline start-up's reference rocket
    std::function<void(Driver&)> events;
    const char* trace;
    RunState final_state;
    std::vector<std::string> files;
    std::vector<std::string> messages;
    std::function<void(const Driver&)> check = nullptr;
};

const auto kNoChange = [](ProgramState&) {};
const auto kLaunchToEnd = [](Driver& d) {
    d.launch();
    d.until_idle([&] { return timer_tick(d.state); });
};
const auto kLaunchThenClick = [](int x) {
    return [x](Driver& d) {
        kLaunchToEnd(d);
        d.tokens.clear();
        d.apply(left_button(d.state, x));
    };
};
const std::vector<std::string> kBothFiles = {"altiq.out", "altiq.plt"};
const auto kPlayback = [](int speed) {
    return [speed](ProgramState& s) { s.document.settings.playback_speed = speed; };
};
const auto kTicksEvery = [](std::int64_t period) {
    return [period](Driver& d) {
        d.launch();
        for (int i = 1; i < 100000 && d.state.flight.run.run_state != RunState::idle; ++i) {
            d.tick_at(i * period);
        }
    };
};

// The reference flight (the default rocket on the built-in A8) burns out at 0.45 s and ends 5 s
// later: 55 ticks after the launch step. The motor charts are repainted up to 0.1 s after
// burnout; in normal mode the whole window at step calls 3001 (tick 30).
const Sequence kSequences[] = {
    {"LaunchAndTicksToTheEnd",
     kNoChange,
     kLaunchToEnd,
     "S. m*5 l*24 W l*24 XW:op",
     RunState::idle,
     kBothFiles,
     {}},
    {"SlowerModeRepaintsOnlyEveryTenTicks",
     [](ProgramState& s) { s.document.settings.update_mode = 1; },
     kLaunchToEnd,
     "S. .*9 W .*9 W .*9 W .*9 W .*9 W .*4 XW:op",
     RunState::idle,
     kBothFiles,
     {}},
    {"CompletionModeRepaintsOnlyAtTheEnd",
     [](ProgramState& s) { s.document.settings.update_mode = 2; },
     kLaunchToEnd,
     "S. .*54 XW:op",
     RunState::idle,
     kBothFiles,
     {}},
    {"SecondMethodWithStageReport",
     [](ProgramState& s) {
         s.document.settings.calc_method = 1;
         s.document.settings.korvalin_report = 1;
     },
     // Ten steps a tick: the burn is sampled much finer than the own method's 0.1 s a tick.
     kLaunchToEnd,
     "S. m*40 l*35 XW:rp",
     RunState::idle,
     kBothFiles,
     {},
     [](const Driver& d) {
         EXPECT_NE(test::read_file(d.dir.file("altiq.out")).find("Cutoff Altitude"),
                   std::string::npos);
     }},
    {"StageChangeRepaintsTheWholeWindow",
     [](ProgramState& s) {
         s.document.rocket.stage_count = 2;
         Stage& sustainer = s.document.rocket.stages[1];
         sustainer.core_motor = 0;
         sustainer.empty_weight = 0.02;
         sustainer.cd = 0.5;
         sustainer.diameter = 0.976;
     },
     // Separation at 0.45 s shows at tick 5; the sustainer's motor chart runs to 1.0 s, the
     // periodic repaints fall at ticks 30 and 60.
     kLaunchToEnd,
     "S. m*4 W m*4 l*20 W l*29 W l*2 XW:op",
     RunState::idle,
     kBothFiles,
     {}},
    {"LaunchLaunchYesResumes",
     kNoChange,
     [](Driver& d) {
         d.launch();
         d.apply(timer_tick(d.state));
         d.launch();                    // pause
         d.apply(timer_tick(d.state));  // ticks do nothing while paused
         d.launch();                    // "Continue flight?" Yes
         d.until_idle([&] { return timer_tick(d.state); });
     },
     "S. m W . W m*4 l*24 W l*24 XW:op",
     RunState::idle,
     kBothFiles,
     {"Continue flight?"}},
    {"LaunchLaunchNoAbandonsWithoutFiles",
     kNoChange,
     [](Driver& d) {
         d.launch();
         d.apply(timer_tick(d.state));
         d.launch();
         d.notifier.answer = false;
         d.launch();
     },
     "S. m W XW",
     RunState::idle,
     {},
     {"Continue flight?"},
     [](const Driver& d) {
         // The partial flight stays for drawing and selecting.
         EXPECT_GT(d.state.flight.state.flight_time, 0.1);
         EXPECT_GT(d.state.flight.history.count, 1);
     }},
    {"PauseThenRightClicksToTheEndWriteTheTextFileOnly",
     [](ProgramState& s) {
         s.document.settings.calc_method =
             1;  // the right button's batch is 100 steps for either method
         s.document.settings.korvalin_report = 1;
     },
     [](Driver& d) {
         d.launch();
         d.launch();
         d.until_idle([&] { return right_button(d.state); });
         d.apply(right_button(d.state));  // idle: only a repaint
     },
     "S. W*8 XW:o W",
     RunState::idle,
     {"altiq.out"},
     {},
     [](const Driver& d) {
         // The flight summary whatever the method and its options.
         EXPECT_EQ(test::read_file(d.dir.file("altiq.out")).find("Cutoff Altitude"),
                   std::string::npos);
     }},
    {"LeftClickBeforeTheChartSelectsTheFirstSample",
     kNoChange,
     kLaunchThenClick(20),
     "W",
     RunState::idle,
     kBothFiles,
     {},
     [](const Driver& d) {
         EXPECT_EQ(d.state.session.display.selected_time, 0.0);
         EXPECT_EQ(d.state.session.display.selected_index, 0);
     }},
    {"LeftClickInsideTheChartSelectsTheSampleAtOrAfterIt",
     kNoChange,
     kLaunchThenClick(200),
     "W",
     RunState::idle,
     kBothFiles,
     {},
     [](const Driver& d) {
         EXPECT_DOUBLE_EQ(d.state.session.display.selected_time, 2.5);
         const int i = d.state.session.display.selected_index;
         EXPECT_GE(d.state.flight.history.time[i], 2.5);
         EXPECT_LT(d.state.flight.history.time[i - 1], 2.5);
     }},
    {"LeftClickRightOfTheChartSelectsTheLastSampleNotTheAxisEnd",
     kNoChange,
     kLaunchThenClick(900),
     "W",
     RunState::idle,
     kBothFiles,
     {},
     [](const Driver& d) {
         EXPECT_EQ(d.state.session.display.selected_index, d.state.flight.history.count - 1);
         EXPECT_EQ(d.state.session.display.selected_time,
                   d.state.flight.history.time[d.state.flight.history.count - 1]);
         EXPECT_LT(d.state.session.display.selected_time, 10.0);
     }},
    {"LeftClickWhileTheTimerRunsSelectsNothing",
     kNoChange,
     [](Driver& d) {
         d.launch();
         for (int i = 0; i < 10; ++i) d.apply(timer_tick(d.state));
         d.apply(left_button(d.state, 300));
     },
     "S. m*5 l*5 W",
     RunState::running,
     {},
     {},
     [](const Driver& d) { EXPECT_EQ(d.state.session.display.selected_index, 0); }},
    {"LeftClickBeforeAnyFlightSelectsNothing",
     kNoChange,
     [](Driver& d) {
         d.state.session.display.selected_time = 1.5;
         d.apply(left_button(d.state, 300));
     },
     "W",
     RunState::idle,
     {},
     {},
     [](const Driver& d) { EXPECT_EQ(d.state.session.display.selected_time, 1.5); }},
    // Played at a speed, the launch's clock starts at 0 ms before the first step (0.001 s); a
    // tick brings the flight's time up to the wall time played times the speed, 1 ms steps.
    {"RealTimeBatchesFollowTheClockAndCatchUpAtMostAQuarterSecond",
     kPlayback(kPlaybackRealTime),
     [](Driver& d) {
         d.launch();
         d.tick_at(16);    // 0.016 s: 15 steps after the launch step
         d.tick_at(16);    // nothing due
         d.tick_at(33);    // 0.033 s
         d.tick_at(1033);  // a second late: 0.25 s more, to 0.283 s, and played on from there
         d.tick_at(1050);  // 0.300 s
     },
     "S. m . m*3",
     RunState::running,
     {},
     {},
     [](const Driver& d) {
         EXPECT_EQ(d.state.flight.run.timer_interval, kFrameIntervalMs);
         EXPECT_EQ(d.step_counts, (std::vector<int>{16, 16, 33, 283, 300}));
     }},
    {"FiveTimesRealTime",
     kPlayback(kPlaybackFiveTimes),
     [](Driver& d) {
         d.launch();
         d.tick_at(16);   // 0.080 s
         d.tick_at(100);  // 0.500 s
     },
     "S. m*2",
     RunState::running,
     {},
     {},
     [](const Driver& d) {
         EXPECT_EQ(d.step_counts, (std::vector<int>{80, 500}));
     }},
    {"RealTimePauseRightClickAndContinuePlayOnFromTheFlightsTime",
     kPlayback(kPlaybackRealTime),
     [](Driver& d) {
         d.launch();
         d.tick_at(100);  // 0.100 s
         d.launch();      // pause
         d.tick_at(2000);
         d.apply(right_button(d.state));  // 100 steps: 0.200 s
         d.clock_ms = 5000;
         d.launch();       // "Continue flight?" Yes at 5000 ms
         d.tick_at(5100);  // 0.300 s
     },
     "S. m W . W*2 m",
     RunState::running,
     {},
     {"Continue flight?"},
     [](const Driver& d) {
         EXPECT_EQ(d.step_counts, (std::vector<int>{100, 100, 300}));
         EXPECT_NEAR(d.state.flight.state.flight_time, 0.300, 1e-9);
     }},
    // Ticks of 100 ms make batches of 100 steps after the first: the repaints of the fixed
    // batches, the periodic one at tick 31 (step call 3001 falls in it), the files at 5.5 s.
    {"RealTimeTicksOfATenthWriteTheSameFiles",
     kPlayback(kPlaybackRealTime),
     kTicksEvery(100),
     "S. m*5 l*25 W l*23 XW:op",
     RunState::idle,
     kBothFiles,
     {},
     [](const Driver& d) {
         ProgramState fast;
         testing::start_offline(fast);
         fast.document.environment = d.state.document.environment;
         RecordingNotifier notifier;
         ASSERT_EQ(fly_whole_flight(fast, notifier).outcome, FlightOutcome::completed);
         test::ScratchDir dir;
         write_flight_files(fast, {.output_text = true, .plot = true}, dir.file("altiq.out"),
                            dir.file("altiq.plt"));
         for (const char* name : {"altiq.out", "altiq.plt"}) {
             EXPECT_EQ(test::read_file(d.dir.file(name)), test::read_file(dir.file(name))) << name;
         }
     }},
    {"RealTimeFlightEndsWhenTheWallClockReachesItsFlightTime",
     kPlayback(kPlaybackRealTime),
     kTicksEvery(16),
     nullptr,
     RunState::idle,
     kBothFiles,
     {},
     [](const Driver& d) {
         const double end_ms = d.state.flight.state.flight_time * 1000;
         EXPECT_GT(end_ms, 5400);
         EXPECT_GE(static_cast<double>(d.last_tick_ms), end_ms - 1e-6);
         EXPECT_LT(static_cast<double>(d.last_tick_ms), end_ms + 16);
     }},
    {"LaunchRefusedByTwoChecks",
     [](ProgramState& s) {
         s.document.rocket.stages[0].empty_weight = 0;
         s.document.rocket.stages[0].cd = 0;
     },
     [](Driver& d) {
         d.launch();
         d.apply(timer_tick(d.state));
     },
     ".*2",
     RunState::idle,
     {},
     {"Weight for Stage 1 needed!", "Stage 1 Drag Coefficient needed!"},
     [](const Driver& d) { EXPECT_EQ(d.state.flight.state.flight_time, 0.0); }},
};

class RunSequences : public ::testing::TestWithParam<Sequence> {};

TEST_P(RunSequences, GiveTheStateRepaintsAndFiles) {
    const Sequence& sequence = GetParam();
    Driver d;
    testing::start_offline(d.state);
    d.state.document.environment.model = 3;
    d.state.document.environment.rod_length = 0.9144;
    // The chart as a paint left it: 100 to 500 pixels for 0 to 10 s.
    d.state.session.display.rects.chart_rect = {
        .left = 100, .top = 50, .right = 500, .bottom = 300};
    d.state.session.display.time_axis_span = 10;
    sequence.set_up(d.state);
    sequence.events(d);
    if (sequence.trace != nullptr) {
        EXPECT_EQ(d.trace(), sequence.trace);
    }
    EXPECT_EQ(d.state.flight.run.run_state, sequence.final_state);
    EXPECT_EQ(d.files_written(), sequence.files);
    EXPECT_EQ(d.notifier.texts(), sequence.messages);
    if (sequence.check) sequence.check(d);
}

INSTANTIATE_TEST_SUITE_P(Events, RunSequences, ::testing::ValuesIn(kSequences),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(RunControl, TimerIntervalIs110TimesTheFirstStepWithin1To200Milliseconds) {
    const std::pair<std::int64_t, unsigned> cases[] = {{0, 1}, {1, 110}, {2, 200}, {500, 200}};
    for (const auto& [elapsed, interval] : cases) {
        EXPECT_EQ(timer_interval_for(elapsed), interval) << elapsed;
    }
}

}  // namespace
}  // namespace altiq

#include "shell/environment_entry.h"
#include "shell/option_entries.h"
#include "shell/rocket_config_load.h"
#include "shell/rocket_entry.h"
#include "shell/window_commands.h"

namespace altiq {
namespace {

// Every change that makes the shown flight meaningless, made once after a finished flight and
// once during a paused one: the flight ends without files, nothing of it stays to be shown, and
// the next Launch flies from 0.
TEST(RunControl, AChangeEndsTheFlightAndLeavesNoFigureOfIt) {
    struct Change {
        const char* name;
        std::function<void(ProgramState&, Notifier&)> make;
    };
    const Change changes[] = {
        {"rocket",
         [](ProgramState& s, Notifier& n) { apply_rocket(s, open_rocket(s.document), n); }},
        {"stage",
         [](ProgramState& s, Notifier& n) {
             apply_stage(s, 0, open_stage(s.document, s.catalogues, 0), n);
         }},
        {"environment", [](ProgramState& s,
                           Notifier& n) { apply_environment(s, open_environment(s.document), n); }},
        {"calculations",
         [](ProgramState& s, Notifier& n) {
             CalculationsEntry entry = open_calculations(s.document);
             entry.calc_method = 1 - entry.calc_method;
             apply_calculations(s, entry, n);
         }},
        {"configuration", [](ProgramState& s, Notifier& n) { finish_config_load(s, n); }},
    };
    for (const Change& change : changes) {
        for (const bool paused : {false, true}) {
            ProgramState state;
            testing::start_offline(state);
            RecordingNotifier notifier;
            if (paused) {
                launch_command(state, notifier, [] { return std::int64_t{0}; });
                for (int i = 0; i < 4; ++i) timer_tick(state);
                launch_command(state, notifier, [] { return std::int64_t{0}; });
                ASSERT_EQ(state.flight.run.run_state, RunState::paused);
            } else {
                ASSERT_EQ(fly_whole_flight(state, notifier).outcome, FlightOutcome::completed);
            }
            ASSERT_GT(state.flight.results.max_velocity, 0);
            change.make(state, notifier);
            SCOPED_TRACE(std::string(change.name) + (paused ? " paused" : " finished"));
            EXPECT_EQ(state.flight.run.run_state, RunState::idle);
            EXPECT_EQ(state.flight.state.flight_time, 0);
            EXPECT_EQ(state.flight.results.max_velocity, 0);
            EXPECT_EQ(state.flight.results.apogee_altitude_ft, 0);
            EXPECT_EQ(state.flight.results.max_acceleration, 0);
            EXPECT_EQ(state.flight.state.altitude, 0);
            EXPECT_EQ(state.flight.history.count, 0);
            EXPECT_GT(state.flight.results.liftoff_mass, 0);
            // No "Continue flight?": Launch starts a new flight at its first step.
            notifier.messages.clear();
            launch_command(state, notifier, [] { return std::int64_t{0}; });
            EXPECT_TRUE(notifier.messages.empty());
            EXPECT_EQ(state.flight.run.run_state, RunState::running);
            EXPECT_LT(state.flight.state.flight_time, 0.01);
        }
    }
}

}  // namespace
}  // namespace altiq

namespace altiq {
namespace {

TEST(RunControl, AWholeFlightIsFlownAsFastAsPossibleWhateverThePlaybackSpeed) {
    ProgramState state;
    testing::start_offline(state);
    state.document.settings.playback_speed = kPlaybackRealTime;
    RecordingNotifier notifier;
    ASSERT_EQ(fly_whole_flight(state, notifier).outcome, FlightOutcome::completed);
    EXPECT_GT(state.flight.state.flight_time, 5.0);
}

// The second method flies on each stage's drag table. A table left empty (the Rocket dialog
// fills none for a stage that names a drag profile, and no profile is ever read) is never flown:
// the flight uses the typed Cd and says so once.
TEST(SecondMethodDrag, AnEmptyDragTableFliesOnTheTypedCdAndSaysSoOnce) {
    ProgramState plain;
    testing::start_offline(plain);
    plain.document.settings.calc_method = kKorvalinMethod;
    SilentNotifier quiet;
    ASSERT_EQ(fly_whole_flight(plain, quiet).outcome, FlightOutcome::completed);

    ProgramState state;
    testing::start_offline(state);
    state.document.settings.calc_method = kKorvalinMethod;
    state.document.korvalin.drag_table[0].fill(0.0f);
    state.document.korvalin.drag_profile_used[0] = 1;
    state.document.korvalin.drag_profile_file[0] = "nosuch.drg";
    RecordingNotifier notifier;
    ASSERT_EQ(fly_whole_flight(state, notifier).outcome, FlightOutcome::completed);
    EXPECT_EQ(state.flight.results.apogee_altitude_ft, plain.flight.results.apogee_altitude_ft);
    EXPECT_EQ(notifier.texts(),
              std::vector<std::string>{"Stage 1 has no drag table (its drag profile file "
                                       "<nosuch.drg> is not read): the flight uses its drag "
                                       "coefficient 0.600."});
    // The next flight finds the table filled and says nothing.
    notifier.messages.clear();
    ASSERT_EQ(fly_whole_flight(state, notifier).outcome, FlightOutcome::completed);
    EXPECT_TRUE(notifier.messages.empty());
}

// A first stage that burns out on the pad is no flight, whatever the method and whatever the
// upper stage would do lit on the ground: the flight is discarded and nothing is written.
TEST(NoLiftoff, AFirstStageThatBurnsOutOnThePadDiscardsTheFlight) {
    for (const int method : {int{kOwnMethod}, int{kKorvalinMethod}}) {
        for (const int stages : {1, 2}) {
            SCOPED_TRACE(::testing::Message() << "method " << method << ", stages " << stages);
            ProgramState state;
            testing::start_offline(state);
            state.document.settings.calc_method = method;
            Rocket& rocket = state.document.rocket;
            rocket.stage_count = stages;
            fill_upper_stage_defaults(rocket);
            prepare_stages_in_use(state);
            rocket.stages[0].empty_weight = 100;  // kg, on one A8
            SilentNotifier quiet;
            recompute_rocket(state.rocket_records(), quiet);
            const double weight = rocket.total_weight;
            EXPECT_EQ(fly_whole_flight(state, quiet).outcome, FlightOutcome::stayed_on_pad);
            // The rocket panel shows the rocket, not the stage left flying from the pad.
            EXPECT_EQ(rocket.total_weight, weight);
            EXPECT_EQ(rocket.current_cd, rocket.stages[0].cd);
            EXPECT_EQ(state.flight.run.run_state, RunState::idle);
            EXPECT_EQ(state.flight.state.flight_time, 0.0);
            EXPECT_EQ(state.flight.history.count, 0);
            EXPECT_EQ(state.flight.results.apogee_altitude_ft, 0.0);
            EXPECT_EQ(state.flight.results.burnout_time[0], 0.0);
        }
    }
}

// The right button of a paused flight stepping past a burnout on the pad discards it too.
TEST(NoLiftoff, SteppingPastABurnoutOnThePadDiscardsThePausedFlight) {
    ProgramState state;
    testing::start_offline(state);
    state.document.rocket.stages[0].empty_weight = 100;
    SilentNotifier quiet;
    launch_command(state, quiet, [] { return std::int64_t{0}; });
    launch_command(state, quiet, [] { return std::int64_t{0}; });
    ASSERT_EQ(state.flight.run.run_state, RunState::paused);
    RunDecision decision;
    for (int i = 0; i < 100 && !decision.stayed_on_pad; ++i) decision = right_button(state);
    EXPECT_TRUE(decision.stayed_on_pad);
    EXPECT_FALSE(decision.flight_ended);
    EXPECT_EQ(decision.timer, TimerAction::stop);
    EXPECT_EQ(state.flight.run.run_state, RunState::idle);
    EXPECT_EQ(state.flight.state.flight_time, 0.0);
}

}  // namespace
}  // namespace altiq
