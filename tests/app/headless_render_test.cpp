// `altiq --screenshot` run as a user runs it, in a scratch working directory with its own
// settings file location: the picture, the exit statuses, and that nothing else is written.
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <tuple>

namespace {

// Runs the built program as a child process and judges it from outside: by exit status, by what it
// prints, and by the files it leaves. Workspace provides a scratch directory, and its altiq()
// points the program's settings and data path there and returns a Run. A status of -1 means that
// the process did not finish. Pictures are checked by counting pixels of one colour or by
// comparing two runs. The test without a display starts the program through a helper of its own,
// because it needs a different environment.
struct Run {
    int status = -1;
    QString errors;
};

class Workspace {
  public:
    Workspace() { QVERIFY(dir.isValid()); }

    QString path(const QString& name) const { return dir.filePath(name); }

    // The program with ALTIQ_INI naming `ini` (which may not exist) and ALTIQ_PATH the workspace.
    Run altiq(const QStringList& arguments, const QString& ini = QStringLiteral("altiq.ini")) {
        QProcess process;
        // Starts from the caller's environment and changes only what matters here, so the program
        // still finds its libraries.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("ALTIQ_INI", path(ini));
        environment.insert("ALTIQ_PATH", dir.path() + "/");
        environment.remove("QT_QPA_PLATFORM");  // the command goes offscreen by itself
        process.setProcessEnvironment(environment);
        // Relative names among the arguments, such as "before.png", therefore end up in the
        // scratch directory.
        process.setWorkingDirectory(dir.path());
        process.start(QStringLiteral(ALTIQ_BIN_DIR "/altiq"), arguments);
        // False when the program could not be started or is still running after 60 s. The default
        // Run carries status -1, which no test expects, so the caller's status check fails.
        if (!process.waitForFinished(60000)) return {};
        return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardError())};
    }

    // Sorted by name, so tests can compare with a literal list. Hidden files and directories are
    // not listed.
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }

    // The file is closed when this returns, so a program started next reads the whole text.
    void write(const QString& name, const QByteArray& text) {
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QTemporaryDir dir;
};

// Counts exact matches only; each true comparison adds 1. Blended pixels at the edge of a line do
// not count, so tests ask for a minimum and not an exact number.
int inkOf(const QImage& image, QRgb color) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == color;
    }
    return n;
}

}  // namespace

class HeadlessRenderTest : public QObject {
    Q_OBJECT

  private slots:
    void writesTheWindowsPageAndNothingElse() {
        Workspace work;
        work.write("altiq.ini", "[general]\nfullscreen=0\n");
        const QByteArray settings = "[general]\nfullscreen=0\n";
        const Run run = work.altiq({"--screenshot", "before.png"});
        QCOMPARE(run.status, 0);
        const QImage before(work.path("before.png"));
        QCOMPARE(before.size(), QSize(640, 480));
        // The boxes are white on the window's grey, the drag chart's curve blue.
        QCOMPARE(before.pixelColor(2, 2), QColor(192, 192, 192));
        // A quarter of the page is 76800 pixels.
        QVERIFY(inkOf(before, qRgb(255, 255, 255)) > 640 * 480 / 4);
        QVERIFY(inkOf(before, qRgb(0, 0, 255)) > 100);

        QCOMPARE(work.altiq({"--launch", "--screenshot", "after.png"}).status, 0);
        const QImage after(work.path("after.png"));
        QCOMPARE(after.size(), QSize(640, 480));
        QVERIFY(after != before);
        // The flown flight adds the green delay markers.
        QVERIFY(inkOf(after, qRgb(0, 255, 0)) > 2 * inkOf(before, qRgb(0, 255, 0)) + 50);

        // No output, plot or message file, no airstart file, and the settings as they were.
        QCOMPARE(work.files(), (QStringList{"after.png", "altiq.ini", "before.png"}));
        // Compared byte for byte with what was written at the start, so rewriting the file with
        // added keys would fail too.
        QFile ini(work.path("altiq.ini"));
        QVERIFY(ini.open(QIODevice::ReadOnly));
        QCOMPARE(ini.readAll(), settings);
    }

    void aMissingSettingsFileIsNotCreated() {
        Workspace work;
        // A settings file that does not exist is no error: the picture is made, the status is 0,
        // and the directory holds the picture alone.
        QCOMPARE(work.altiq({"--screenshot", "page.png"}, "missing.ini").status, 0);
        QCOMPARE(work.files(), QStringList{"page.png"});
    }

    void loadsTheConfigurationNamed() {
        Workspace work;
        const QString config = QStringLiteral(ALTIQ_FIXTURES_DIR "/config/version_1_2.tvr");
        QCOMPARE(work.altiq({"--screenshot", "loaded.png", config}).status, 0);
        QCOMPARE(work.altiq({"--screenshot", "default.png"}).status, 0);
        // A configuration given on the command line must change the picture; the fixture's path is
        // absolute, as the program runs in the scratch directory.
        QVERIFY(QImage(work.path("loaded.png")) != QImage(work.path("default.png")));
        // The last configuration the window kept is the window's to reopen, not the picture's.
        work.write("altiq.ini", "[recent]\nconfig1=" + config.toLocal8Bit() + "\n");
        QCOMPARE(work.altiq({"--screenshot", "settings.png"}).status, 0);
        QCOMPARE(QImage(work.path("settings.png")), QImage(work.path("default.png")));
    }

    // Status 2 stands for wrong usage, 3 for a configuration that cannot be loaded and 4 for a
    // picture that cannot be written.
    void exitStatuses_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::newRow("configuration missing")
            << QStringList{"--screenshot", "page.png", "no_such.tvr"} << 3;
        QTest::newRow("not a configuration")
            << QStringList{"--screenshot", "page.png",
                           QStringLiteral(ALTIQ_FIXTURES_DIR "/config/not_a_config.tvr")}
            << 3;
        QTest::newRow("picture in a missing directory")
            << QStringList{"--screenshot", "no/such/dir/page.png"} << 4;
        QTest::newRow("no file after --screenshot") << QStringList{"--launch", "--screenshot"} << 2;
        QTest::newRow("unknown option") << QStringList{"--screenshot", "page.png", "--fast"} << 2;
    }

    // The window system is never touched: with no display to reach, a QApplication would abort.
    void helpVersionAndUsageErrorsNeedNoDisplay() {
        // Workspace::altiq removes QT_QPA_PLATFORM, while this test needs it forced to xcb with no
        // display named. Creating a QApplication would then abort the process and spoil the exit
        // status.
        const auto altiq = [](const QStringList& arguments) {
            QProcess process;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.remove("DISPLAY");
            environment.remove("WAYLAND_DISPLAY");
            environment.insert("QT_QPA_PLATFORM", "xcb");
            process.setProcessEnvironment(environment);
            process.start(QStringLiteral(ALTIQ_BIN_DIR "/altiq"), arguments);
            process.waitForFinished(20000);
            return std::tuple{process.exitCode(),
                              QString::fromLocal8Bit(process.readAllStandardOutput()),
                              QString::fromLocal8Bit(process.readAllStandardError())};
        };
        const auto [help_status, help, help_errors] = altiq({"--help"});
        QCOMPARE(help_status, 0);
        QVERIFY2(help.startsWith("Usage: altiq [options] [CONFIG.tvr]\n"), qPrintable(help));
        for (const char* option :
             {"--workspace", "--screenshot", "--pdf", "--pages", "--launch", "--version"}) {
            QVERIFY2(help.contains(option), option);
        }
        QVERIFY(help_errors.isEmpty());

        const auto [version_status, version, version_errors] = altiq({"--version"});
        QCOMPARE(version_status, 0);
        QCOMPARE(version, QString("altiq " ALTIQ_PROJECT_VERSION "\n"));

        // The command line has two faults, a second file name and an unknown option. Only the
        // unknown option is reported.
        const auto [usage_status, usage_out, usage] = altiq({"my", "rocket.tvr", "--fast"});
        QCOMPARE(usage_status, 2);
        QVERIFY(usage_out.isEmpty());
        QVERIFY2(usage.startsWith("altiq: Unknown option 'fast'.\nUsage: altiq"),
                 qPrintable(usage));
        // The usage line has "altiq" followed by a space and an option list, so it does not match
        // "altiq: ". A count of 1 therefore means one error message.
        QCOMPARE(usage.count("altiq: "), 1);
    }

    void exitStatuses() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        Workspace work;
        const Run run = work.altiq(arguments);
        QCOMPARE(run.status, status);
        // Every failure has to explain itself on standard error and leave neither a picture nor a
        // new settings file.
        QVERIFY(!run.errors.isEmpty());
        QVERIFY(!QFile::exists(work.path("page.png")));
        QVERIFY(!QFile::exists(work.path("altiq.ini")));
    }
};

QTEST_MAIN(HeadlessRenderTest)
#include "headless_render_test.moc"
