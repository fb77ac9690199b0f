// The flight output text file ("altiq.out"): the flight table (title, rocket, air and method,
// stage table or the "#" block of the second method, sampled flight) and the flight summary
// (maxima, events, ejection delays). Everything is printed in feet, ft/s, ounces and inches.
#pragma once

#include <cstdio>
#include <string>

namespace altiq {

struct FlightHistory;
struct Motor;
struct MotorTable;
struct ProgramState;
struct Rocket;
struct Stage;

// Event labels of the flight table by event code; " " for codes outside 0 to 5.
const char* flight_event_label(int event);

// The first half of the file; the "#" variant when calc_method is 1 and korvalin_report is set.
std::string flight_table_text(const ProgramState& state);

// The second half of the file.
std::string flight_summary_text(const ProgramState& state);

// Writes flight_table_text into an open text file and flushes it. Returns false when the text
// could not be written completely; the caller may ignore it.
bool write_flight_table(std::FILE* file, const ProgramState& state);

// Writes flight_summary_text and, as the display expects afterwards, makes the top stage's core
// motor the current motor. Returns false when the text could not be written completely.
bool write_flight_summary(std::FILE* file, ProgramState& state);

namespace report {

// Shared by the report writers, which never trust the indices and counts they are handed:
// the motor record of an index (nullptr when out of range), its designation ("" then), the
// stages in use (1 to 3), the top stage in use and the samples held (0 to the capacity).
const Motor* find_motor_record(const MotorTable& motors, int index);
std::string motor_designation(const MotorTable& motors, int index);
int stages_in_use(const Rocket& rocket);
const Stage& top_stage(const Rocket& rocket);
int samples_in_history(const FlightHistory& history);

}  // namespace report

// Writes text into an open file; false when not every byte went out or the stream is in error.
bool write_text(std::FILE* file, const std::string& text);

}  // namespace altiq
