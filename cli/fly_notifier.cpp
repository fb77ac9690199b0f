/*
 * Both kinds of message pass through put, which prints one line on standard error and appends the
 * same line to the run's record.
 */
#include "fly_notifier.h"

#include <cstdio>

namespace altiq::cli {

namespace {

void put(FlyRecord& record, const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
    record.messages.push_back(line);
}

}  // namespace

// The text lands in messages and, in the same form, in warnings; the free warn below adds to
// messages only.
void CliNotifier::warn(const std::string& caption, const std::string& text) {
    put(record_, caption + ": " + text);
    record_.warnings.push_back(caption + ": " + text);
}

void CliNotifier::inform(const std::string& caption, const std::string& text) {
    put(record_, caption + ": " + text);
}

bool CliNotifier::ask(const std::string& caption, const std::string& text) {
    put(record_, caption + ": " + text + " (answered no)");
    return false;
}

void say(FlyRecord& record, const std::string& text) {
    put(record, "altiq-fly: " + text);
}

void warn(FlyRecord& record, const std::string& text) {
    say(record, "warning: " + text);
}

}  // namespace altiq::cli
