// The desktop application's entry point. The command line is read first (command_line.h), so
// that --help, --version and a usage error need no display; then either the offscreen picture or
// PDF, or one QApplication and the main window. "--workspace" starts the program in the user's
// workspace directory (as the desktop launcher does); motor files named on the command line are
// imported once the window is up.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QTimer>
#include <cstdio>

#include "app_locale.h"
#include "command_line.h"
#include "headless_render.h"
#include "main_window.h"
#include "shell/program_paths.h"
#include "shell/workspace.h"

namespace {

// Makes the workspace the current directory, seeding it on first use. A configuration or motor
// file named relative to where the program was started keeps naming the same file.
void enterWorkspace(QString& config, QStringList& motor_files) {
    const std::string directory = altiq::workspace_directory_from_environment();
    if (directory.empty()) {
        std::fprintf(stderr, "altiq: no workspace directory (HOME is not set); staying in %s\n",
                     QDir::currentPath().toLocal8Bit().constData());
        return;
    }
    const std::string program_dir = altiq::program_directory(altiq::running_program_file());
    const altiq::WorkspaceResult result =
        altiq::prepare_workspace(directory, altiq::shipped_data_directory(program_dir));
    if (!result.ok) {
        std::fprintf(stderr, "altiq: %s\n", result.error.c_str());
        return;
    }
    if (!config.isEmpty() && QFileInfo::exists(config)) {
        config = QFileInfo(config).absoluteFilePath();
    }
    for (QString& file : motor_files) file = QFileInfo(file).absoluteFilePath();
    QDir::setCurrent(QString::fromLocal8Bit(directory));
}

}  // namespace

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    altiq::AppCommandLine command = altiq::parseAppCommandLine(arguments);
    switch (command.action) {
        case altiq::AppCommandLine::Action::help:
            std::fputs(altiq::appUsage().toLocal8Bit().constData(), stdout);
            return 0;
        case altiq::AppCommandLine::Action::version:
            std::printf("%s\n", altiq::appVersionLine().toLocal8Bit().constData());
            return 0;
        case altiq::AppCommandLine::Action::usage_error:
            std::fprintf(stderr, "altiq: %s\n%s", command.error.toLocal8Bit().constData(),
                         altiq::appUsage().toLocal8Bit().constData());
            return altiq::kUsageErrorStatus;
        case altiq::AppCommandLine::Action::render:
            if (command.workspace) enterWorkspace(command.render.config_file, command.motor_files);
            return altiq::runHeadlessRender(argc, argv, command.render);
        case altiq::AppCommandLine::Action::window:
            break;
    }
    QApplication application(argc, argv);
    altiq::keepNumericLocaleC();
    if (command.workspace) enterWorkspace(command.config_file, command.motor_files);
    altiq::MainWindow window(command.config_file);
    window.showAsConfigured();
    if (!command.motor_files.isEmpty()) {
        QTimer::singleShot(0, &window,
                           [&window, &command] { window.importMotorFiles(command.motor_files); });
    }
    return application.exec();
}
