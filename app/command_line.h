// How `altiq` is started, read with QCommandLineParser before any window system is touched, so
// that --help, --version and a usage error work without a display. Arguments that are not
// options join, with single blanks, into one configuration name (a path with blanks typed without
// quotes still names one file), except those naming motor files (.eng, .rse), which are imported
// (the desktop launcher passes the files opened with it one argument each); "--" ends the
// options.
#pragma once

#include <QString>
#include <QStringList>

#include "headless_render.h"

namespace altiq {

inline constexpr int kUsageErrorStatus = 2;

struct AppCommandLine {
    enum class Action { window, render, help, version, usage_error };
    Action action = Action::window;
    QString error;  // with usage_error: the one line that says what is wrong
    bool workspace = false;
    QString config_file;           // the configuration to open; empty: none
    QStringList motor_files;       // motor files to import once the window is up
    HeadlessRenderOptions render;  // with render; its config_file is config_file
};

// `arguments` as main() gets them, the program's name first.
AppCommandLine parseAppCommandLine(const QStringList& arguments);

// True for a name ending in ".eng" or ".rse", in any case: a motor file the window imports.
bool isMotorFileName(const QString& name);

// The usage text --help prints (and a usage error after its line).
QString appUsage();
// "altiq 0.1": the program's name and release version.
QString appVersionLine();

}  // namespace altiq
