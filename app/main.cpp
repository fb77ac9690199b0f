// The desktop application's entry point: one QApplication and the main window. The arguments
// together name the configuration file to open at start; "--workspace" first starts the program
// in the user's workspace directory (as the desktop launcher does).
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>

#include "app_locale.h"
#include "headless_render.h"
#include "main_window.h"
#include "shell/program_paths.h"
#include "shell/workspace.h"

namespace {

// Makes the workspace the current directory, seeding it on first use. A configuration named
// relative to where the program was started keeps naming the same file.
void enterWorkspace(QStringList& arguments) {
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
    const QString config = arguments.join(' ');
    if (!config.isEmpty() && QFileInfo::exists(config)) {
        arguments = QStringList{QFileInfo(config).absoluteFilePath()};
    }
    QDir::setCurrent(QString::fromLocal8Bit(directory));
}

}  // namespace

int main(int argc, char** argv) {
    if (altiq::wantsHeadlessRender(argc, argv)) return altiq::runHeadlessRender(argc, argv);
    QApplication application(argc, argv);
    altiq::keepNumericLocaleC();

    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    if (!arguments.isEmpty() && arguments.front() == "--workspace") {
        arguments.removeFirst();
        enterWorkspace(arguments);
    }
    altiq::MainWindow window(arguments.join(' '));
    window.showAsConfigured();
    return application.exec();
}
