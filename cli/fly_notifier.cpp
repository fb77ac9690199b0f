#include "fly_notifier.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace altiq::cli {

namespace {

void put(FlyRecord& record, const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
    record.messages.push_back(line);
}

}  // namespace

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

std::string full_path(const std::string& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

}  // namespace altiq::cli
