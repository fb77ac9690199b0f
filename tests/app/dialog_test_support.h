// What the dialog tests share: a program started on the shipped motor catalogue without touching
// any settings file, control lookup by control number, and a byte-for-byte picture of everything
// a dialog may change (the saved configuration and settings file, and the launch-site air).
#pragma once

#include <QAbstractButton>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <string>

#include "common/notifier.h"
#include "common/text_format.h"
#include "model/rocket_config.h"
#include "shell/program_state.h"
#include "shell/settings_file.h"
#include "shell/startup.h"

namespace altiq::testing {

inline void startWithCatalogue(ProgramState& state) {
    StartupOptions options = offline_startup(MotorSource::named_file);
    options.motor_file = ALTIQ_SOURCE_DIR "/data/tova.eng";
    RecordingNotifier notifier;
    const StartupReport report = start_program(state, options, notifier);
    QVERIFY(report.completed());
    QVERIFY(report.motor_file_loaded);
}

// Shows the dialog (modeless) and waits until it is on the screen.
inline void showDialog(QDialog& dialog) {
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
}

template <typename Control = QWidget>
Control* control(QWidget* dialog, const char* id) {
    auto* found = dialog->findChild<Control*>(QString::fromLatin1(id));
    if (found == nullptr) qFatal("no control %s", id);
    return found;
}

inline QString text(QWidget* dialog, const char* id) {
    return control<QLineEdit>(dialog, id)->text();
}

// Replaces a field's text as typing would.
inline void type(QWidget* dialog, const char* id, const QString& value) {
    auto* edit = control<QLineEdit>(dialog, id);
    edit->setFocus();
    edit->selectAll();
    edit->del();
    edit->insert(value);
}

// A click near the left end, where radio buttons and check boxes have their indicator.
inline void click(QWidget* dialog, const char* id) {
    auto* button = control<QAbstractButton>(dialog, id);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

inline std::string readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll().toStdString();
}

// The configuration and the settings file as they would be saved.
inline std::string savedFiles(ProgramState& state) {
    QTemporaryDir dir;
    const QString config = dir.filePath("rocket.tvr");
    const QString settings = dir.filePath("altiq.ini");
    SilentNotifier silent;
    save_rocket_config(config.toStdString(), state.document.rocket, state.document.korvalin,
                       state.document.recovery, state.catalogues.motors, silent);
    Settings copy = state.document.settings;
    std::string error;
    write_settings_file(settings.toStdString(), copy, state.document.environment, error);
    return readFile(config) + "\n--\n" + readFile(settings);
}

// The saved files, the air at the launch site and the tools' settings.
inline std::string snapshot(ProgramState& state) {
    const AtmosphereState& air = state.flight.atmosphere;
    return savedFiles(state) + "\n--\n" +
           format("%.9g %.9g %.9g %.9g %.9g\n", air.sea_level_temperature, air.sea_level_pressure,
                  air.density, air.speed_of_sound, state.flight.state.speed_of_sound) +
           format("%d %d %.9g %.9g %d\n", state.session.korvalin_tools.backtrack_mode,
                  state.session.korvalin_tools.backtrack_stage,
                  state.session.korvalin_tools.target_time,
                  state.session.korvalin_tools.target_altitude,
                  state.session.korvalin_tools.update_with_optimal_mass);
}

// Every number of the model that a dialog can write is finite.
inline bool modelIsFinite(const ProgramState& state) {
    const Rocket& r = state.document.rocket;
    for (const Stage& s : r.stages) {
        for (double v : {s.airstart_delay, s.separation_delay, s.empty_weight, s.diameter, s.cd}) {
            if (!std::isfinite(v)) return false;
        }
        for (double v : s.group_delay) {
            if (!std::isfinite(v)) return false;
        }
    }
    const Environment& e = state.document.environment;
    for (double v : {e.rod_length, e.base_altitude, static_cast<double>(e.sea_level_temperature),
                     static_cast<double>(e.sea_level_pressure)}) {
        if (!std::isfinite(v)) return false;
    }
    const KorvalinToolSettings& t = state.session.korvalin_tools;
    return std::isfinite(t.target_time) && std::isfinite(t.target_altitude) &&
           std::isfinite(state.document.settings.tracking_baseline) &&
           std::isfinite(state.document.settings.dt);
}

}  // namespace altiq::testing
