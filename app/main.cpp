// The desktop application's entry point: one QApplication and the main window.
#include <QApplication>

#include <clocale>

#include "main_window.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // Qt sets the process locale from the environment; the core's printf- and strtod-based
    // writers and readers must keep "." as the decimal point in every locale.
    std::setlocale(LC_NUMERIC, "C");

    altiq::MainWindow window;
    window.show();
    return application.exec();
}
