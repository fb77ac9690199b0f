// The main window as a user first sees it.
#include <QtTest>

#include "main_window.h"

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void showsTheProgramTitle() {
        altiq::MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), QString(" - Tova XP - Ascentor v3.0"));
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
