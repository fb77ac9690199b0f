// The window under a decimal-comma locale (de_DE.UTF-8): Qt adopts the user's locale, but every
// file the program writes must stay byte for byte what it is in the "C" locale.
#include <QtTest>

#include <clocale>
#include <cstdlib>

#include "app_test_support.h"
#include "flight_timer.h"
#include "main_window.h"

using altiq::testing::readAll;

class NumericLocaleTest : public QObject {
    Q_OBJECT

private slots:
    void filesStayByteIdenticalUnderADecimalCommaLocale() {
        // The user's locale is in force for everything but numbers.
        QCOMPARE(QString(std::setlocale(LC_MESSAGES, nullptr)), QString("de_DE.UTF-8"));
        altiq::testing::Workspace workspace;
        workspace.useBuiltinMotor();
        altiq::testing::ModalRobot robot;
        {
            altiq::MainWindow window;
            QCOMPARE(QString(std::setlocale(LC_NUMERIC, nullptr)), QString("C"));
            window.commandAction(altiq::kCmdLaunch)->trigger();
            QVERIFY(QTest::qWaitFor(
                [&] { return window.flightTimer().runControl().run_state == altiq::RunState::idle; },
                30000));
            window.close();
        }
        const QString golden = altiq::testing::kFixtures + "/output/reference/";
        QCOMPARE(readAll(workspace.path("altiq.out")), readAll(golden + "altiq.out"));
        QCOMPARE(readAll(workspace.path("altiq.plt")), readAll(golden + "altiq.plt"));
        const QByteArray settings = readAll(workspace.settingsPath());
        QVERIFY2(settings.contains("rod_length=0.914400\n"), settings.constData());
        QVERIFY(settings.contains("dt=0.001000\n"));
    }
};

int main(int argc, char** argv) {
    // As a German desktop session starts the program.
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    QApplication application(argc, argv);
    if (std::setlocale(LC_NUMERIC, nullptr) != std::string("de_DE.UTF-8")) {
        std::fprintf(stderr, "the de_DE.UTF-8 locale is missing: run scripts/install-deps\n");
        return 1;
    }
    NumericLocaleTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "numeric_locale_test.moc"
