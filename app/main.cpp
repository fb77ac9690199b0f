// The desktop application's entry point: one QApplication and the main window. The arguments
// together name the configuration file to open at start.
#include <QApplication>
#include <QStringList>

#include "app_locale.h"
#include "main_window.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    altiq::keepNumericLocaleC();

    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    altiq::MainWindow window(arguments.join(' '));
    window.showAsConfigured();
    return application.exec();
}
