#include "headless_render.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "app_locale.h"
#include "common/notifier.h"
#include "page_view.h"
#include "shell/program_paths.h"
#include "shell/program_state.h"
#include "shell/run_control.h"
#include "shell/startup.h"

namespace altiq {

namespace {

constexpr const char* kUsage = "usage: altiq --screenshot FILE.png [--launch] [CONFIG.tvr]\n";

// Messages of start-up and of the flight go to standard error as "caption: text"; a question
// is answered no.
class StderrNotifier : public Notifier {
  public:
    void warn(const std::string& caption, const std::string& text) override {
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    }
    void inform(const std::string& caption, const std::string& text) override {
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    }
    bool ask(const std::string& caption, const std::string& text) override {
        std::fprintf(stderr, "%s: %s (answered no)\n", caption.c_str(), text.c_str());
        return false;
    }
};

// The flight to its end through the run control, as Launch and the timer fly it; the files the
// end of the flight asks for are not written.
void flyToEnd(ProgramState& state, Notifier& notifier) {
    fly_whole_flight(state, notifier);
}

}  // namespace

bool wantsHeadlessRender(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--screenshot") == 0) return true;
    }
    return false;
}

std::optional<HeadlessRenderOptions> parseHeadlessRender(const QStringList& arguments) {
    HeadlessRenderOptions options;
    bool have_png = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--screenshot")) {
            if (have_png || i + 1 >= arguments.size()) {
                std::fputs(kUsage, stderr);
                return std::nullopt;
            }
            options.png_file = arguments[++i];
            have_png = true;
        } else if (argument == QLatin1String("--launch")) {
            options.launch = true;
        } else if (argument.startsWith(QLatin1String("--")) || !options.config_file.isEmpty()) {
            std::fputs(kUsage, stderr);
            return std::nullopt;
        } else {
            options.config_file = argument;
        }
    }
    if (!have_png || options.png_file.isEmpty()) {
        std::fputs(kUsage, stderr);
        return std::nullopt;
    }
    return options;
}

QSize headlessWindowSize(int full_screen) {
    if (full_screen == 0) return {640, 480};
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        return screen->availableGeometry().size();
    }
    return {640, 480};
}

int runHeadlessRender(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    keepNumericLocaleC();

    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    const std::optional<HeadlessRenderOptions> options = parseHeadlessRender(arguments);
    if (!options) return kRenderUsage;

    auto state = std::make_unique<ProgramState>();
    const std::string config = options->config_file.toStdString();
    state->paths = program_paths_from_environment(config);
    // The flight's end writes the output and plot files, and start-up writes airstart files
    // beside the output: a picture writes none of them.
    state->paths.output_path.clear();
    state->paths.plot_path.clear();

    StartupOptions startup;
    startup.settings_file = state->paths.settings_path;
    startup.config_file = config;
    startup.require_config_file = !config.empty();
    StderrNotifier notifier;
    const StartupReport report = start_program(*state, startup, notifier);
    if (report.stopped == StartupStop::config_not_loaded) {
        std::fprintf(stderr, "altiq: cannot read the configuration %s\n", config.c_str());
        return kRenderConfigUnreadable;
    }
    if (options->launch) flyToEnd(*state, notifier);

    PageView view(*state);
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.resize(headlessWindowSize(state->settings.full_screen));
    view.show();
    QApplication::processEvents();
    // The view with its scroll bars, painted as the window paints it.
    const QImage image = view.grab().toImage();
    if (!image.save(options->png_file, "PNG")) {
        std::fprintf(stderr, "altiq: cannot write %s\n",
                     options->png_file.toLocal8Bit().constData());
        return kRenderPngUnwritable;
    }
    return kRenderWritten;
}

}  // namespace altiq
