// Everything the program holds for one run, in one value: the rocket and its environment, the
// options, the catalogues, the air, both flight engines' state and the flight's results. The main
// window or altiq-fly owns it; every operation takes the records it uses by reference, and the
// member functions below hand out exactly those sets.
#pragma once

#include <string>

#include "common/message_log.h"
#include "common/program_title.h"
#include "display/flight_display.h"
#include "model/korvalin_records.h"
#include "model/rocket.h"
#include "model/rocket_model.h"
#include "model/settings.h"
#include "motors/motor_table.h"
#include "motors/rocket_database.h"
#include "motors/vendor_table.h"
#include "output/flight_report.h"
#include "output/korvalin_report.h"
#include "shell/program_paths.h"
#include "shell/run_control.h"
#include "sim/atmosphere_state.h"
#include "sim/flight_integrator.h"
#include "sim/flight_records.h"
#include "sim/korvalin_engine.h"
#include "sim/korvalin_stage_preparation.h"
#include "sim/korvalin_tools.h"
#include "tracking/tracking_session.h"

namespace altiq {

struct ProgramState {
    Rocket rocket;
    Environment environment;
    Settings settings;
    MotorTable motors;
    VendorTable vendors;
    RocketDatabase rocket_database;
    AtmosphereState atmosphere;
    FlightState flight;
    FlightResults results;
    FlightHistory history;
    KorvalinData korvalin;
    KorvalinState korvalin_state;
    KorvalinToolSettings korvalin_tools;
    BacktrackState backtrack;
    TrackingDialogState tracking;
    ProgramPaths paths;
    MessageLog message_log;
    int stage_index = 0;
    int browser_motor = 0;  // motor shown by the motor data browser
    DisplayState display;   // what the page painter writes and keeps between paints
    RunControl run;         // the flight's run state, steps and timer interval
    std::string window_title = kWindowTitle;

    RocketRecords rocket_records() { return {rocket, korvalin, results.liftoff_mass, motors}; }
    OwnMethodRecords own_method() {
        return {flight, results, history, rocket, atmosphere, environment, settings, motors};
    }
    KorvalinFlight korvalin_flight() {
        return {flight,     results,     history,     korvalin, korvalin_state, rocket,
                atmosphere, stage_index, environment, settings, motors};
    }
    StagePreparation stage_preparation() {
        return {korvalin, flight, korvalin_state, rocket, motors, atmosphere, settings};
    }
    KorvalinToolRecords korvalin_tool_records() {
        return {korvalin_flight(), korvalin_tools, backtrack};
    }
    FlightReportInputs report_inputs() const {
        return {rocket,   environment, settings, motors, atmosphere,
                korvalin, flight,      results,  history};
    }
    KorvalinReportInputs korvalin_report_inputs() const {
        return {rocket, korvalin, settings, atmosphere, korvalin_tools.backtrack_stage};
    }
};

}  // namespace altiq
