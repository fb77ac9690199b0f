// Everything the program holds for one run, in four parts that say who owns what: the document
// the user edits and saves, the catalogues read at start, the flight (its air, both engines'
// working state, results and run control) and the session (paths, log, what the window shows).
// The main window or altiq-fly owns it; every operation takes the parts or records it uses by
// reference, and the member functions below hand out exactly those sets.
#pragma once

#include <string>

#include "common/message_log.h"
#include "common/program_title.h"
#include "display/flight_display.h"
#include "model/korvalin_records.h"
#include "model/recovery_and_wind.h"
#include "model/rocket.h"
#include "model/rocket_model.h"
#include "model/settings.h"
#include "motors/motor_table.h"
#include "motors/rocket_database.h"
#include "motors/vendor_table.h"
#include "output/flight_report.h"
#include "output/korvalin_report.h"
#include "shell/flight_attitude_setup.h"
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

// What the user edits and saves: the rocket with the second method's per-stage records (drag
// profiles, Mach correction, trim and the curves prepared from them), the launch site and the
// options of the settings file.
struct ProgramDocument {
    Rocket rocket;
    KorvalinData korvalin;
    Environment environment;
    Settings settings;
    RecoveryAndWind recovery;  // the rod's tilt, the wind and the recovery devices
};

// What is read at start and only replaced whole: motors, vendors, kits.
struct ProgramCatalogues {
    MotorTable motors;
    VendorTable vendors;
    RocketDatabase rocket_database;
};

// One flight: the air it flies through, both engines' working state, its results and samples,
// the back-tracking search and the run control.
struct ProgramFlight {
    AtmosphereState atmosphere;
    FlightState state;
    FlightResults results;
    FlightHistory history;
    FlightPath path;  // the own method's path in three dimensions and its descent
    KorvalinState korvalin_state;
    BacktrackState backtrack;
    RunControl run;  // the flight's run state, steps and timer interval
};

// What belongs to this run of the program and is never saved with the rocket.
struct ProgramSession {
    ProgramPaths paths;
    MessageLog message_log;
    DisplayState display;  // what the page painter writes and keeps between paints
    std::string window_title = kWindowTitle;
    int browser_motor = 0;  // motor shown by the motor data browser
    // The stage whose core motor the motor chart shows: the stage in flight while one runs,
    // else the stage last opened in a stage dialog (0 after a kit is loaded).
    int chart_stage = 0;
    KorvalinToolSettings korvalin_tools;  // the second method's tool choices
    TrackingDialogState tracking;
    // The configuration file the rocket was last loaded from or saved to (absolute; empty before
    // either), and the text a save wrote or would have written then (shell/config_document).
    std::string config_file;
    std::string saved_config_text;
};

struct ProgramState {
    ProgramDocument document;
    ProgramCatalogues catalogues;
    ProgramFlight flight;
    ProgramSession session;

    RocketRecords rocket_records() {
        return {document.rocket, document.korvalin, flight.results.liftoff_mass, catalogues.motors};
    }
    OwnMethodRecords own_method() {
        return {flight.state,      flight.results,       flight.history,       document.rocket,
                flight.atmosphere, document.environment, document.settings,    catalogues.motors,
                document.recovery, flight.path,          &fill_flight_attitude};
    }
    KorvalinFlight korvalin_flight() {
        return {flight.state,          flight.results,   flight.history,    document.korvalin,
                flight.korvalin_state, document.rocket,  flight.atmosphere, document.environment,
                document.settings,     catalogues.motors};
    }
    StagePreparation stage_preparation() {
        return {document.korvalin, flight.state,      flight.korvalin_state, document.rocket,
                catalogues.motors, flight.atmosphere, document.settings};
    }
    KorvalinToolRecords korvalin_tool_records() {
        return {korvalin_flight(), session.korvalin_tools, flight.backtrack};
    }
    FlightReportInputs report_inputs() const {
        return {document.rocket,   document.environment, document.settings,
                catalogues.motors, flight.atmosphere,    document.korvalin,
                flight.state,      flight.results,       flight.history};
    }
    KorvalinReportInputs korvalin_report_inputs() const {
        return {document.rocket, document.korvalin, document.settings, flight.atmosphere,
                session.korvalin_tools.backtrack_stage};
    }
};

}  // namespace altiq
