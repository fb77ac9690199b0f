#include "command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include "common/program_version.h"

namespace altiq {

namespace {

constexpr const char* kUsage =
    "Usage: altiq [options] [CONFIG.tvr]\n"
    "The Altiq model rocket flight simulator. CONFIG.tvr is the rocket configuration to open;\n"
    "the words of a name with blanks may be given as separate arguments. Motor files (.eng,\n"
    ".rse) named instead are imported into your own motors.\n"
    "\n"
    "Options:\n"
    "  -h, --help              show this text and exit\n"
    "  --version               show the program's version and exit\n"
    "  --workspace             start in the workspace directory ($XDG_DATA_HOME/altiq, else\n"
    "                          ~/.local/share/altiq), seeding it with vendor.dat and rocket.dat\n"
    "  --screenshot FILE.png   render the window's page offscreen into FILE.png and exit\n"
    "  --pdf FILE.pdf          print the pages offscreen into FILE.pdf and exit\n"
    "  --pages 1|2|1-2         with --pdf: the pages to print (default: as the settings say)\n"
    "  --launch                with --screenshot or --pdf: fly the rocket to the end first\n";

AppCommandLine usageError(const QString& line) {
    AppCommandLine result;
    result.action = AppCommandLine::Action::usage_error;
    result.error = line;
    return result;
}

}  // namespace

bool isMotorFileName(const QString& name) {
    return name.endsWith(QLatin1String(".eng"), Qt::CaseInsensitive) ||
           name.endsWith(QLatin1String(".rse"), Qt::CaseInsensitive);
}

QString appUsage() {
    return QString::fromLatin1(kUsage);
}

QString appVersionLine() {
    return QStringLiteral("altiq ") + QString::fromLatin1(program_version());
}

AppCommandLine parseAppCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({"h", "help"}, "help");
    const QCommandLineOption version("version", "version");
    const QCommandLineOption workspace("workspace", "workspace");
    const QCommandLineOption screenshot("screenshot", "screenshot", "FILE.png");
    const QCommandLineOption pdf("pdf", "pdf", "FILE.pdf");
    const QCommandLineOption pages("pages", "pages", "1|2|1-2");
    const QCommandLineOption launch("launch", "launch");
    parser.addOptions({help, version, workspace, screenshot, pdf, pages, launch});
    if (!parser.parse(arguments)) return usageError(parser.errorText());

    AppCommandLine result;
    if (parser.isSet(help)) {
        result.action = AppCommandLine::Action::help;
        return result;
    }
    if (parser.isSet(version)) {
        result.action = AppCommandLine::Action::version;
        return result;
    }
    for (const QCommandLineOption* once : {&screenshot, &pdf, &pages}) {
        if (parser.values(*once).size() > 1) {
            return usageError(QStringLiteral("--%1 is given more than once").arg(once->names()[0]));
        }
    }
    result.workspace = parser.isSet(workspace);
    QStringList config_words;
    for (const QString& word : parser.positionalArguments()) {
        (isMotorFileName(word) ? result.motor_files : config_words) << word;
    }
    result.config_file = config_words.join(' ');
    const bool picture = parser.isSet(screenshot);
    const bool printed = parser.isSet(pdf);
    if (picture && printed) return usageError("--screenshot and --pdf cannot go together");
    if ((picture && parser.value(screenshot).isEmpty()) ||
        (printed && parser.value(pdf).isEmpty())) {
        return usageError("the file name after --screenshot or --pdf is empty");
    }
    if (parser.isSet(pages) && !printed) return usageError("--pages goes with --pdf");
    if (parser.isSet(launch) && !picture && !printed) {
        return usageError("--launch goes with --screenshot or --pdf");
    }
    if (!picture && !printed) return result;
    if (!result.motor_files.isEmpty()) {
        return usageError("motor files are imported in the window, not with --screenshot or --pdf");
    }

    result.action = AppCommandLine::Action::render;
    HeadlessRenderOptions& render = result.render;
    render.png_file = parser.value(screenshot);
    render.pdf_file = parser.value(pdf);
    render.launch = parser.isSet(launch);
    render.config_file = result.config_file;
    if (parser.isSet(pages)) {
        const QString chosen = parser.value(pages);
        if (chosen == QLatin1String("1")) {
            render.print_page1 = true;
            render.print_page2 = false;
        } else if (chosen == QLatin1String("2")) {
            render.print_page1 = false;
            render.print_page2 = true;
        } else if (chosen == QLatin1String("1-2")) {
            render.print_page1 = true;
            render.print_page2 = true;
        } else {
            return usageError(QStringLiteral("--pages takes 1, 2 or 1-2, not \"%1\"").arg(chosen));
        }
    }
    return result;
}

}  // namespace altiq
