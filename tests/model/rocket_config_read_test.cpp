/*
 * Loads rocket configurations of several versions into a program state and checks the rocket, the
 * messages and, for a refused file, that nothing changed. A text comes either from a fixture by
 * path, through load(), or from a fixture edited in memory, through read_text() and a temporary
 * stream. State before and after is compared through snapshot(), which turns it into one string.
 * The notifier collects messages across loads, so a test that loads more than once clears it or
 * counts on the earlier loads having been silent.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/conversions.h"
#include "model/config_test_support.h"
#include "model/rocket_config.h"
#include "shell/rocket_config_load.h"
#include "support/scratch_dir.h"

namespace altiq {

namespace {

using config_test::fixture;
using config_test::new_state;
using config_test::read_file;
using config_test::snapshot;
using Kind = RecordingNotifier::Message::Kind;

// Indexes into the motor catalogue, as core_motor and group_motor hold them. They must follow the
// order of the catalogue that new_state() sets up; index 0 is also the motor that stands in for a
// missing one.
constexpr int kA8 = 0;
constexpr int kC6 = 1;
constexpr int kF20 = 2;

// Changes the first match only, so an edit of "3 type(s)" lands on the first stage that has that
// text. A pattern that is not found fails the test but still returns the text unchanged. EXPECT is
// used because the ASSERT macros need a function that returns void.
std::string replace_once(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Keeps empty lines but drops whatever follows the last line feed: "a\n\nb" gives "a" and "", and
// "b" is lost. Together with join_lines it therefore gives back the same bytes only for a text
// that ends in a line feed.
std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

std::string join_lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// GoogleTest builds a new object of this type for each test, so no rocket and no message carries
// over from one test to the next.
struct ConfigRead : ::testing::Test {
    void SetUp() override { state = new_state(); }

    // Folds not_opened and failed into false; a test that has to tell them apart calls
    // load_rocket_config itself. The tolerance decides whether a missing motor refuses the file
    // (0) or is replaced (1).
    bool load(const std::string& name, int tolerance = 0) {
        return load_rocket_config(*state, fixture(name), tolerance, notifier) ==
               ConfigLoadResult::loaded;
    }

    // Feeds a text to the stream reader without a named file. The name "test.tvr" is there just to
    // appear in messages, which is why the expected texts below start with <test.tvr>.
    bool read_text(const std::string& text, int tolerance = 0) {
        std::FILE* file = std::tmpfile();
        EXPECT_NE(file, nullptr);
        if (file == nullptr) return false;
        std::fwrite(text.data(), 1, text.size(), file);
        // Moves back to the start; without it the reader would begin at the end of what was just
        // written. C also requires a repositioning or a flush between writing and reading the same
        // stream.
        std::rewind(file);
        const bool loaded = read_rocket_config(*state, file, "test.tvr", tolerance, notifier);
        std::fclose(file);
        return loaded;
    }

    // Held by pointer so that a test can swap in a fresh state halfway, as the carriage return
    // test does.
    std::unique_ptr<ProgramState> state;
    RecordingNotifier notifier;
};

TEST_F(ConfigRead, DefaultRocketSavedAndLoadedBackIsTheSameRocket) {
    const test::ScratchDir dir;
    const std::string path = dir.file("alpha.tvr");
    ASSERT_TRUE(save_rocket_config(path, state->document.rocket, state->document.korvalin,
                                   state->document.recovery, state->catalogues.motors, notifier));
    EXPECT_EQ(read_file(path), read_file(fixture("default_rocket.tvr")));

    // What the file holds: the default rocket with its weight as written, 1.200 oz.
    state->document.rocket.stages[0].empty_weight = 1.2 * kKgPerOunce;
    // Values derived from the empty weight, such as the total weight, have to follow the rounded
    // 1.2 oz before the snapshot is taken, because a load ends with the same pass.
    recompute_rocket(state->rocket_records(), notifier);
    const std::string expected = snapshot(*state);

    // The second state starts with a different name, nose, stage count, drag coefficient, motor
    // and diameter, so equality after the load shows that the file set them and that they were not
    // defaults left in place.
    auto other = new_state();
    other->document.rocket.name = "Something Else";
    other->document.rocket.nose_sharp = 0;
    other->document.rocket.stage_count = 2;
    other->document.rocket.stages[0].cd = 0.9;
    other->document.rocket.stages[0].core_motor = kF20;
    other->document.rocket.stages[0].diameter = 2.6;
    other->flight.state.flight_time = 12.5;
    ASSERT_EQ(load_rocket_config(*other, path, 0, notifier), ConfigLoadResult::loaded);
    EXPECT_EQ(snapshot(*other), expected);
    // 1.2 oz times 0.028349523 kg per ounce.
    EXPECT_DOUBLE_EQ(other->document.rocket.stages[0].empty_weight, 0.0340194276);
    // A load also puts the flight back to its start: the 12.5 s set above must be gone.
    EXPECT_EQ(other->flight.state.flight_time, 0);
    EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(ConfigRead, TwoStageClusterLoadsAndSavesBackByteForByte) {
    // Groups left over from the rocket held before must not survive the load.
    state->document.rocket.stages[0].group_count = {3, 3, 3, 3, 3};
    ASSERT_TRUE(load("two_stage.tvr"));
    const Rocket& r = state->document.rocket;
    EXPECT_EQ(r.name, "Two Stager");
    EXPECT_EQ(r.nose_sharp, 0);
    EXPECT_EQ(r.stage_count, 2);
    EXPECT_DOUBLE_EQ(r.current_cd, 0.55);
    const Stage& booster = r.stages[0];
    EXPECT_EQ(booster.complex, 1);
    EXPECT_DOUBLE_EQ(booster.empty_weight, 3.5 * kKgPerOunce);
    EXPECT_DOUBLE_EQ(booster.diameter, 1.325);
    EXPECT_DOUBLE_EQ(booster.separation_delay, 0.25);
    EXPECT_EQ(booster.core_motor, kF20);
    EXPECT_EQ(booster.core_count, 1);
    EXPECT_EQ(booster.group_motor[0], kC6);
    EXPECT_EQ(booster.group_count[0], 2);
    EXPECT_DOUBLE_EQ(booster.group_delay[0], 0.5);
    EXPECT_EQ(booster.group_motor[1], kA8);
    // The file lists three motor types for this stage: the core motor and two groups. Groups
    // therefore sit one place lower than their entry in the file, the second entry being group 0.
    EXPECT_EQ(booster.group_count[1], 2);
    EXPECT_DOUBLE_EQ(booster.group_delay[1], 1.0);
    for (int g = 2; g < kMotorGroups; ++g) EXPECT_EQ(booster.group_count[g], 0) << g;
    const Stage& sustainer = r.stages[1];
    EXPECT_EQ(sustainer.ignite_from_launch, 0);
    EXPECT_DOUBLE_EQ(sustainer.airstart_delay, 0.3);
    EXPECT_DOUBLE_EQ(sustainer.cd, 0.65);
    EXPECT_EQ(sustainer.core_motor, kC6);
    EXPECT_EQ(state->document.korvalin.drag_profile_file[0], "drag.csv");
    EXPECT_EQ(state->document.korvalin.drag_profile_used[0], 1);
    EXPECT_EQ(state->document.korvalin.mach_correct[0], 0);
    EXPECT_EQ(state->document.korvalin.drag_profile_used[1], 0);
    EXPECT_EQ(state->document.korvalin.mach_correct[1], 1);
    // The consistency pass has run: F20 + 2 C6 + 2 A8 + 3.5 oz, then C6 + 1 oz.
    EXPECT_NEAR(r.total_weight, 0.08 + 3 * 0.024 + 2 * 0.0162 + 4.5 * kKgPerOunce, 1e-12);
    EXPECT_TRUE(notifier.messages.empty());

    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    ASSERT_TRUE(write_rocket_config(out, state->document.rocket, state->document.korvalin,
                                    state->document.recovery, state->catalogues.motors));
    // The buffer is made larger than the fixture and then cut to the bytes fread returns, so the
    // comparison sees no padding. A fixture that grew beyond 1024 bytes would be cut here and fail
    // to match.
    std::string written(1024, '\0');
    std::rewind(out);
    written.resize(std::fread(written.data(), 1, written.size(), out));
    std::fclose(out);
    EXPECT_EQ(written, read_file(fixture("two_stage.tvr")));
}

TEST_F(ConfigRead, VersionOneTwoSharesOneDragCoefficientAndHasNoSeparationDelays) {
    // Each of these settings, apart from the third stage's coefficient, must give way to the older
    // file: the delay of 0.7 s becomes 0, the profile name is emptied and both drag flags drop to
    // 0. Starting from defaults would hide a reader that leaves fields alone when the file has no
    // line for them.
    state->document.rocket.nose_sharp = 0;
    state->document.rocket.stages[0].separation_delay = 0.7;
    state->document.rocket.stages[2].cd = 0.33;
    state->document.korvalin.drag_profile_file[0] = "old.csv";
    state->document.korvalin.drag_profile_used[0] = 1;
    state->document.korvalin.mach_correct[1] = 1;
    ASSERT_TRUE(load("version_1_2.tvr"));
    const Rocket& r = state->document.rocket;
    EXPECT_EQ(r.name, "Old Timer");
    EXPECT_EQ(r.nose_sharp, 1);
    EXPECT_EQ(r.stage_count, 2);
    // One coefficient, 0.75, ends up in three places: the rocket's current value and both stages
    // in use.
    EXPECT_DOUBLE_EQ(r.current_cd, 0.75);
    EXPECT_DOUBLE_EQ(r.stages[0].cd, 0.75);
    EXPECT_DOUBLE_EQ(r.stages[1].cd, 0.75);
    EXPECT_DOUBLE_EQ(r.stages[2].cd, 0.33);  // beyond the file's stages: untouched
    EXPECT_DOUBLE_EQ(r.stages[0].separation_delay, 0);
    EXPECT_EQ(r.stages[1].ignite_from_launch, 0);
    EXPECT_DOUBLE_EQ(r.stages[1].airstart_delay, 0.5);
    EXPECT_EQ(state->document.korvalin.drag_profile_file[0], "");
    EXPECT_EQ(state->document.korvalin.drag_profile_used[0], 0);
    EXPECT_EQ(state->document.korvalin.mach_correct[1], 0);
}

TEST_F(ConfigRead, VersionOneThreeReadsOneEntryForASimpleStageWhateverItsCount) {
    ASSERT_TRUE(load("version_1_3.tvr"));
    const Rocket& r = state->document.rocket;
    EXPECT_EQ(r.name, "Cluster Kit");
    EXPECT_EQ(r.nose_sharp, 1);
    EXPECT_DOUBLE_EQ(r.stages[0].cd, 0.45);
    EXPECT_DOUBLE_EQ(r.stages[1].cd, 0.55);
    // Stage 1 always ignites at launch without delay, whatever its lines say.
    EXPECT_EQ(r.stages[0].ignite_from_launch, 1);
    EXPECT_DOUBLE_EQ(r.stages[0].airstart_delay, 0);
    // A stage that is not complex takes just its core motor entry. Had the reader used up a wrong
    // number of lines here, the stage 2 values checked below would come from shifted lines.
    EXPECT_EQ(r.stages[0].complex, 0);
    EXPECT_EQ(r.stages[0].core_motor, kF20);
    const Stage& top = r.stages[1];
    EXPECT_EQ(top.complex, 1);
    EXPECT_EQ(top.ignite_from_launch, 1);
    EXPECT_DOUBLE_EQ(top.airstart_delay, 1.0);
    EXPECT_EQ(top.core_motor, kA8);
    EXPECT_EQ(top.core_count, 3);
    EXPECT_EQ(top.group_motor[0], kC6);
    EXPECT_EQ(top.group_count[0], 2);
    EXPECT_DOUBLE_EQ(top.group_delay[0], 0.25);
    EXPECT_EQ(top.group_count[1], 0);
}

// A carriage return right before a line feed is part of the line end: the CR LF file loads as
// the same rocket as its LF twin, sharp nose, no drag profile and Mach correction included.
TEST_F(ConfigRead, CarriageReturnLineFeedFileLoadsAsItsLineFeedTwin) {
    ASSERT_TRUE(load("crlf.tvr"));
    const std::string from_crlf = snapshot(*state);
    const Rocket& r = state->document.rocket;
    EXPECT_EQ(r.name, "Two Stager");
    EXPECT_EQ(r.nose_sharp, 1);
    EXPECT_EQ(state->document.korvalin.drag_profile_file[0], "");
    EXPECT_EQ(state->document.korvalin.drag_profile_used[0], 0);
    EXPECT_EQ(state->document.korvalin.mach_correct[1], 1);
    EXPECT_EQ(r.stages[0].complex, 1);
    EXPECT_DOUBLE_EQ(r.stages[0].empty_weight, 3.5 * kKgPerOunce);
    EXPECT_DOUBLE_EQ(r.stages[0].separation_delay, 0.25);
    EXPECT_EQ(r.stages[0].core_motor, kF20);
    EXPECT_EQ(r.stages[0].group_motor[1], kA8);
    EXPECT_EQ(r.stages[1].ignite_from_launch, 0);
    EXPECT_EQ(r.stages[1].core_motor, kC6);
    EXPECT_TRUE(notifier.messages.empty());

    std::string lf = read_file(fixture("crlf.tvr"));
    // If the fixture lost its carriage returns, for instance through line end conversion on
    // checkout, both texts would be identical and the comparison would prove nothing.
    ASSERT_NE(lf.find('\r'), std::string::npos);
    std::erase(lf, '\r');
    // Starts again from defaults, so that the equal snapshot has to come from the LF text and not
    // from the load before it.
    state = new_state();
    ASSERT_TRUE(read_text(lf));
    EXPECT_EQ(snapshot(*state), from_crlf);

    // Saved again, it is written with LF line ends only.
    const test::ScratchDir dir;
    ASSERT_TRUE(save_rocket_config(dir.file("again.tvr"), state->document.rocket,
                                   state->document.korvalin, state->document.recovery,
                                   state->catalogues.motors, notifier));
    EXPECT_EQ(read_file(dir.file("again.tvr")), lf);
}

TEST_F(ConfigRead, MissingMotorFailsUnlessToleratedThenUsesMotorZero) {
    const std::string before = snapshot(*state);
    // With tolerance 0 the reader stops at the first missing motor: there is one message, although
    // the file names a second unknown motor that appears in the tolerant run below.
    EXPECT_FALSE(load("missing_motor.tvr", 0));
    EXPECT_EQ(snapshot(*state), before);
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].kind, Kind::warning);
    EXPECT_EQ(notifier.messages[0].caption, "Uh Oh!");
    EXPECT_EQ(notifier.messages[0].text, "Motor <XX  Z9> not found...");

    notifier.messages.clear();
    // Any index but 0 will do: it shows that the 0 found after the load was put there by the
    // replacement.
    state->document.rocket.stages[0].core_motor = kF20;
    ASSERT_TRUE(load("missing_motor.tvr", 1));
    // Tolerated, each message names the motor flown instead.
    EXPECT_EQ(notifier.texts(),
              (std::vector<std::string>{"Motor <XX  Z9> not found... replaced by ES  A8",
                                        "Motor <QQ  B2> not found... replaced by ES  A8"}));
    for (const auto& m : notifier.messages) EXPECT_EQ(m.caption, "Uh Oh!");
    const Stage& s = state->document.rocket.stages[0];
    EXPECT_EQ(s.core_motor, 0);
    EXPECT_EQ(s.group_motor[0], kC6);
    EXPECT_EQ(s.group_motor[1], 0);
    // Only the motor is replaced. The group keeps the count and the delay the file gives it.
    EXPECT_EQ(s.group_count[1], 4);
    EXPECT_DOUBLE_EQ(s.group_delay[1], 1.0);
}

TEST_F(ConfigRead, ManufacturerAliasesAreNormalisedBeforeTheLookup) {
    const std::string file = read_file(fixture("two_stage.tvr"));
    // AERO is turned into AT before the search, so the entry finds the same F20 as the unedited
    // file. This load must also stay silent, as the message list is not cleared before the next
    // one.
    ASSERT_TRUE(read_text(replace_once(file, "AT  F20", "AERO  F20")));
    EXPECT_EQ(state->document.rocket.stages[0].core_motor, kF20);

    // The message names the motor as it was looked up.
    EXPECT_FALSE(read_text(replace_once(file, "AT  F20", "AERO  F99")));
    EXPECT_EQ(notifier.texts(), std::vector<std::string>{"Motor <AT  F99> not found..."});
}

// Tries an empty line at one position after another, since the reader takes its fields by line
// order and a shifted line could otherwise be read as the wrong field.
TEST_F(ConfigRead, EmptyLineBeforeTheLastDragProfileLineFailsAndChangesNothing) {
    const std::vector<std::string> lines = split_lines(read_file(fixture("two_stage.tvr")));
    size_t last_profile = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        // Later matches overwrite earlier ones, so this ends as the index of the line just ahead
        // of the last "mach correct" line. The loop below stops short of that index.
        if (lines[i] == "mach correct") last_profile = i - 1;
    }
    // Guards against a search that found nothing: last_profile would stay 0, the loop would not
    // run and the test would pass without a single load.
    ASSERT_GT(last_profile, 30u);
    const std::string before = snapshot(*state);
    for (size_t at = 0; at < last_profile; ++at) {
        SCOPED_TRACE("empty line before line " + std::to_string(at + 1));
        // A new copy for each pass keeps it to one empty line at a time.
        std::vector<std::string> broken = lines;
        broken.insert(broken.begin() + static_cast<std::ptrdiff_t>(at), "");
        notifier.messages.clear();
        EXPECT_FALSE(read_text(join_lines(broken)));
        EXPECT_EQ(snapshot(*state), before);
        // Only a missing first line has a message of its own.
        EXPECT_EQ(notifier.messages.size(), at == 0 ? 1u : 0u);
    }
}

TEST_F(ConfigRead, FileEndingRightAfterTheLastMotorEntriesLoads) {
    state->document.korvalin.drag_profile_file[0] = "old.csv";
    state->document.korvalin.drag_profile_used[0] = 1;
    state->document.korvalin.mach_correct[0] = 1;
    // The built flag has to go together with mach_correct, or the state would claim a Mach table
    // for a stage that no longer uses the correction.
    state->document.korvalin.mach_table_built[0] = 1;
    ASSERT_TRUE(load("ends_after_motors.tvr"));
    EXPECT_EQ(state->document.rocket.name, "Short File");
    EXPECT_EQ(state->document.rocket.stages[0].core_motor, kC6);
    EXPECT_EQ(state->document.korvalin.drag_profile_file[0], "");
    EXPECT_EQ(state->document.korvalin.drag_profile_used[0], 0);
    EXPECT_EQ(state->document.korvalin.mach_correct[0], 0);
    EXPECT_EQ(state->document.korvalin.mach_table_built[0], 0);

    // The same for the top stage of two; the lower stage keeps its drag options.
    std::vector<std::string> lines = split_lines(read_file(fixture("two_stage.tvr")));
    lines.resize(lines.size() - 3);
    // Confirms that the cut falls right behind the last motor delay, so that the three lines
    // removed are the drag options of the top stage.
    ASSERT_EQ(lines.back(), "0.0 sec");
    ASSERT_TRUE(read_text(join_lines(lines)));
    EXPECT_EQ(state->document.korvalin.drag_profile_file[0], "drag.csv");
    // The complete file sets this flag to 1, as the two-stage test shows; with the lines gone it
    // falls back to 0 and the load still succeeds.
    EXPECT_EQ(state->document.korvalin.mach_correct[1], 0);
}

// One unusable text with the exact messages it must raise. An empty list means that the load fails
// without any message, as it does for a text that simply ends too early.
struct RejectedFile {
    const char* what;
    std::string text;
    std::vector<std::string> messages;  // caption "Uh Oh" unless a motor is missing
};

TEST_F(ConfigRead, FilesThatAreNotValidConfigurationsChangeNothing) {
    const std::string file = read_file(fixture("two_stage.tvr"));
    const std::string long_name(128, 'n');
    // Most cases change one thing in a text that otherwise loads, so the refusal can only come
    // from that change. The long names have 128 characters, one more than the limit.
    const std::vector<RejectedFile> cases = {
        {"unknown version",
         "Tova v2.0\nNot Ours\n",
         {"<test.tvr> is not a Altiq Config file...(Tova v2.0)"}},
        {"empty file", "", {"<test.tvr> is not a Altiq Config file...()"}},
        {"version line only", "Altiq v2.0\n", {}},
        {"no stage lines", "Altiq v2.0\nName\nsharp\n0.5 0 0\n1 stage\n", {}},
        {"four stages",
         replace_once(file, "2 stage", "4 stage"),
         {"<test.tvr> names 4 stages; a rocket has 1 to 3..."}},
        {"no stages",
         replace_once(file, "2 stage", "0 stage"),
         {"<test.tvr> names 0 stages; a rocket has 1 to 3..."}},
        {"seven motor types",
         replace_once(file, "3 type(s)", "7 type(s)"),
         {"<test.tvr> stage 1 lists 7 motor types; a stage holds 1 to 6..."}},
        {"no motor types",
         replace_once(file, "3 type(s)", "0 type(s)"),
         {"<test.tvr> stage 1 lists 0 motor types; a stage holds 1 to 6..."}},
        {"name over 127 characters",
         replace_once(file, "Two Stager", long_name),
         {"<test.tvr> holds a rocket name longer than 127 characters..."}},
        {"drag profile name over 127 characters",
         replace_once(file, "drag.csv", long_name),
         {"<test.tvr> stage 1 names a drag profile file longer than 127 characters..."}},
    };
    // Taken once for the whole loop. Each refused text must leave the state as it was, so the
    // cases can share it, and a change made by one would show up at once.
    const std::string before = snapshot(*state);
    for (const RejectedFile& c : cases) {
        SCOPED_TRACE(c.what);
        notifier.messages.clear();
        EXPECT_FALSE(read_text(c.text));
        EXPECT_EQ(notifier.texts(), c.messages);
        for (const auto& m : notifier.messages) {
            EXPECT_EQ(m.caption, "Uh Oh");
            EXPECT_EQ(m.kind, Kind::warning);
        }
        EXPECT_EQ(snapshot(*state), before);
    }
}

// A value no rocket can have refuses the file with the line, the field, its range and the value
// as written; the rocket stays as it was. Bad text in a number is such a value, never a NaN.
TEST_F(ConfigRead, ValuesOutsideTheirPhysicalRangeRefuseTheFileNamingLineFieldAndValue) {
    // One replaced line and the refusal it must cause. Where message is null, only the start of
    // the text is compared, up to the name of the field.
    struct Row {
        int line;  // of two_stage.tvr, from 1
        std::string text;
        const char* message;  // after "<test.tvr> line N: "
    };
    const std::string digits(300, '9');
    // The message quotes the faulty word as written: 1e999 and not infinity, 0,55 and not the 0 at
    // which a plain number scan would stop. -0 is refused because an empty weight has to be more
    // than zero, while delays and group counts may be zero.
    const Row rows[] = {
        {7, "-5.000 oz", "Stage 1 empty weight must be more than 0 up to 17637 oz, not -5.000."},
        {7, "-0 oz", "Stage 1 empty weight must be more than 0 up to 17637 oz, not -0."},
        {25, "nan oz", "Stage 2 empty weight must be more than 0 up to 17637 oz, not nan."},
        {7, digits + " oz", nullptr},
        {7, "abc oz", "Stage 1 empty weight must be more than 0 up to 17637 oz, not abc."},
        {4, "Cd 0.55 0.65", "Stage 1 drag coefficient must be more than 0 up to 10, not Cd."},
        {8, "0 in", "Stage 1 body diameter must be more than 0 up to 80 in, not 0."},
        {4, "1e999 0.65 0", "Stage 1 drag coefficient must be more than 0 up to 10, not 1e999."},
        {4, "0,55 0,65 0", "Stage 1 drag coefficient must be more than 0 up to 10, not 0,55."},
        {4, "0.55 -1 0", "Stage 2 drag coefficient must be more than 0 up to 10, not -1."},
        {4, "0.55", "Stage 2 drag coefficient is missing; it must be more than 0 up to 10."},
        {13, "999999 motor(s)", "Stage 1 core motor count must be 1 to 100, not 999999."},
        {13, "0 motor(s)", "Stage 1 core motor count must be 1 to 100, not 0."},
        {16, "-2 motor(s)", "Stage 1 motor type 1 count must be 0 to 100, not -2."},
        {16, "99999999999999 motor(s)",
         "Stage 1 motor type 1 count must be 0 to 100, not 99999999999999."},
        {18, "-0.5 sec", "Stage 1 motor type 1 delay must be 0 to 600 s, not -0.5."},
        {10, "-1 sec staging", "Stage 1 separation delay must be 0 to 600 s, not -1."},
        {29, "inf sec airstart", "Stage 2 ignition delay must be 0 to 600 s, not inf."},
    };
    const std::vector<std::string> lines = split_lines(read_file(fixture("two_stage.tvr")));
    const std::string before = snapshot(*state);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        std::vector<std::string> changed = lines;
        // Replacing a line instead of inserting one keeps the numbering of all the others, so the
        // line number in the refusal can be compared with the row directly.
        changed[static_cast<size_t>(row.line - 1)] = row.text;
        notifier.messages.clear();
        std::FILE* file = std::tmpfile();
        ASSERT_NE(file, nullptr);
        const std::string text = join_lines(changed);
        std::fwrite(text.data(), 1, text.size(), file);
        std::rewind(file);
        // Receives the line of the refusal as a number. read_text() does not pass this argument
        // on, which is why the stream is set up by hand here.
        ConfigRefusal refusal;
        EXPECT_FALSE(read_rocket_config(*state, file, "test.tvr", 0, notifier, &refusal));
        std::fclose(file);
        EXPECT_EQ(refusal.line, row.line);
        ASSERT_EQ(notifier.messages.size(), 1u);
        const std::string prefix = format("<test.tvr> line %d: ", row.line);
        if (row.message != nullptr) {
            EXPECT_EQ(notifier.messages[0].text, prefix + row.message);
        } else {
            EXPECT_EQ(notifier.messages[0].text.rfind(prefix + "Stage 1 empty weight", 0), 0u);
        }
        EXPECT_EQ(snapshot(*state), before);
    }
    // The values at the ends of their ranges load.
    std::vector<std::string> edge = lines;
    edge[9] = "0 sec staging";
    edge[17] = "0 sec";
    edge[12] = "100 motor(s)";
    edge[15] = "0 motor(s)";
    EXPECT_TRUE(read_text(join_lines(edge)));
}

TEST_F(ConfigRead, NotAConfigFileNamesTheFileAsGiven) {
    const std::string path = fixture("not_a_config.tvr");
    EXPECT_EQ(load_rocket_config(*state, path, 0, notifier), ConfigLoadResult::failed);
    EXPECT_EQ(notifier.texts(),
              std::vector<std::string>{"<" + path + "> is not a Altiq Config file...(Tova v2.0)"});
    EXPECT_EQ(load_rocket_config(*state, fixture("no_such_file.tvr"), 0, notifier),
              ConfigLoadResult::not_opened);
    // Still the one message from before: a file that cannot be opened is reported through the
    // result alone.
    EXPECT_EQ(notifier.messages.size(), 1u);
}

TEST_F(ConfigRead, LongestNameAndFullClusterAreWithinBounds) {
    std::string text = read_file(fixture("two_stage.tvr"));
    text = replace_once(text, "Two Stager", std::string(127, 'n'));
    // Three more groups make six motor types, the most a stage holds.
    text = replace_once(text, "3 type(s)", "6 type(s)");
    // The match is the delay line of the second group, which ends the stage's motor list. Each
    // entry added behind it has three lines: count, motor and delay. One core motor and five
    // groups make the six types announced above.
    text = replace_once(text, "1.000  sec\n",
                        "1.000  sec\n1 motor(s)\nES  A8\n1.1  sec\n2 motor(s)\nES  C6\n1.2  sec\n"
                        "3 motor(s)\nAT  F20\n1.3  sec\n");
    ASSERT_TRUE(read_text(text)) << notifier.texts().size();
    EXPECT_EQ(state->document.rocket.name.size(), 127u);
    const Stage& s = state->document.rocket.stages[0];
    // Index 4 is the last group slot, filled from the sixth entry: 3 F20 after 1.3 s.
    EXPECT_EQ(s.group_motor[4], kF20);
    EXPECT_EQ(s.group_count[4], 3);
    EXPECT_DOUBLE_EQ(s.group_delay[4], 1.3);
}

TEST_F(ConfigRead, ThreeStageRocketWithEveryGroupRoundTrips) {
    Rocket& r = state->document.rocket;
    r.name = "Everything";
    r.nose_sharp = 0;
    r.stage_count = 3;
    // Weights in ounces, diameters, coefficients and delays have at most three decimals here, so
    // rounding in the written text cannot make the two snapshots differ. The stages also differ
    // from one another, which would expose values stored under the wrong stage.
    for (int i = 0; i < 3; ++i) {
        Stage& s = r.stages[i];
        s.complex = i == 1 ? 1 : 0;
        s.empty_weight = (2.5 + i) * kKgPerOunce;
        s.diameter = 1.5;
        s.cd = 0.5 + 0.125 * i;
        s.ignite_from_launch = i == 2 ? 1 : 0;
        s.airstart_delay = i == 0 ? 0 : 0.75 * i;
        s.separation_delay = i == 2 ? 0 : 0.5;
        s.core_motor = kC6;
        s.core_count = 1 + i;
        state->document.korvalin.drag_profile_file[i] = i == 1 ? "stage two.csv" : "";
        state->document.korvalin.mach_correct[i] = i == 2 ? 1 : 0;
    }
    // The loop gave stage 1 a 0 here, but a load sets it to ignite at launch whatever the file
    // says, so the expected rocket must have 1.
    r.stages[0].ignite_from_launch = 1;
    r.current_cd = r.stages[0].cd;
    for (int g = 0; g < kMotorGroups; ++g) {
        // Groups go into the middle stage because it is the one marked complex. The motors run 0,
        // 1, 2, 0, 1 with counts 1 to 5 and delays 0 to 1 s, so swapped slots would be noticed.
        r.stages[1].group_motor[g] = g % 3;
        r.stages[1].group_count[g] = g + 1;
        r.stages[1].group_delay[g] = 0.25 * g;
    }
    recompute_rocket(state->rocket_records(), notifier);
    // A load sets this flag for a stage that names a profile file; here that is the middle stage
    // alone.
    state->document.korvalin.drag_profile_used = {0, 1, 0};
    const std::string expected = snapshot(*state);

    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(write_rocket_config(file, state->document.rocket, state->document.korvalin,
                                    state->document.recovery, state->catalogues.motors));
    std::rewind(file);
    auto loaded = new_state();
    ASSERT_TRUE(read_rocket_config(*loaded, file, "all.tvr", 0, notifier));
    std::fclose(file);
    EXPECT_EQ(snapshot(*loaded), expected);
}

}  // namespace
}  // namespace altiq
