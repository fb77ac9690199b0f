// The flight output text file ("altiq.out"): the flight table (title, rocket, air and method,
// stage table or the "#" block of the second method, sampled flight) and the flight summary
// (maxima, events, ejection delays). Everything is printed in feet, ft/s, ounces and inches.
#pragma once

#include <cstdio>
#include <string>

#include "model/korvalin_records.h"
#include "model/rocket.h"
#include "model/settings.h"
#include "motors/motor_table.h"
#include "sim/atmosphere_state.h"
#include "sim/flight_records.h"

namespace altiq {

// What the flight output and plot files read: the rocket and its air, the options, the motor
// names, the second method's stage figures and the flight with its results and samples.
struct FlightReportInputs {
    const Rocket& rocket;
    const Environment& environment;
    const Settings& settings;
    const MotorTable& motors;
    const AtmosphereState& atmosphere;
    const KorvalinData& korvalin;
    const FlightState& flight;
    const FlightResults& results;
    const FlightHistory& history;
};

// Event labels of the flight table by event code; " " for codes outside 0 to 5.
const char* flight_event_label(int event);

// The first half of the file; the "#" variant when calc_method is 1 and korvalin_report is set.
std::string flight_table_text(const FlightReportInputs& in);

// The second half of the file.
std::string flight_summary_text(const FlightReportInputs& in);

// Writes flight_table_text into an open text file and flushes it. Returns false when the text
// could not be written completely; the caller may ignore it.
bool write_flight_table(std::FILE* file, const FlightReportInputs& in);

// Writes flight_summary_text. Returns false when the text could not be written completely.
bool write_flight_summary(std::FILE* file, const FlightReportInputs& in);

// The motor the display shows once the summary is written: the top stage's core motor, whose
// ejection delays the summary lists.
int motor_current_after_summary(const Rocket& rocket);

namespace report {

// Shared by the report writers, which never trust the indices they are handed: a motor's
// designation ("" for an index out of range).
std::string motor_designation(const MotorTable& motors, int index);

}  // namespace report

// Writes text into an open file; false when not every byte went out or the stream is in error.
bool write_text(std::FILE* file, const std::string& text);

}  // namespace altiq
