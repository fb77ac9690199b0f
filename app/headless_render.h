// `altiq --screenshot FILE.png [--launch] [CONFIG.tvr]`: builds the program as the window does
// (settings file, vendor list, motor file, configuration), with --launch flies the rocket to the
// end of its flight, renders the window's page offscreen into a PNG and exits. It writes nothing
// else: no settings, no message log, no output or plot files.
#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

namespace altiq {

inline constexpr int kRenderWritten = 0;
inline constexpr int kRenderUsage = 2;
inline constexpr int kRenderConfigUnreadable = 3;
inline constexpr int kRenderPngUnwritable = 4;

struct HeadlessRenderOptions {
    QString png_file;
    bool launch = false;
    QString config_file;  // empty: none
};

// True when the arguments (after the program name) ask for an offscreen picture.
bool wantsHeadlessRender(int argc, char** argv);

// The options, or nothing (with a usage message on standard error) when they do not parse.
std::optional<HeadlessRenderOptions> parseHeadlessRender(const QStringList& arguments);

// The size of the window whose page is rendered: 640 × 480 unless the settings ask for a
// maximised window, which fills the screen's available area.
QSize headlessWindowSize(int full_screen);

// Runs the whole command with a QApplication of its own (offscreen unless QT_QPA_PLATFORM names
// a platform); returns the exit status.
int runHeadlessRender(int argc, char** argv);

}  // namespace altiq
