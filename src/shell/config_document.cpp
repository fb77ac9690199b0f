#include "shell/config_document.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "common/file_paths.h"
#include "common/notifier.h"
#include "common/text_format.h"
#include "model/rocket_config.h"
#include "shell/held_warnings.h"
#include "shell/program_state.h"
#include "shell/window_commands.h"

namespace altiq {

namespace {

constexpr const char* kFileCaption = "Oops!";
constexpr const char* kConfigExtension = ".tvr";
constexpr const char* kUntitled = "Untitled";

}  // namespace

std::string with_config_extension(const std::string& chosen) {
    if (chosen.empty()) return chosen;
    const std::string name = file_name_of(chosen);
    // A leading dot names a hidden file, not an extension.
    const std::size_t dot = name.find_last_of('.');
    if (name.empty() || (dot != std::string::npos && dot > 0)) return chosen;
    return chosen + kConfigExtension;
}

void remember_recent_config(std::vector<std::string>& recent, const std::string& path) {
    if (path.empty()) return;
    forget_recent_config(recent, path);
    recent.insert(recent.begin(), path);
    if (recent.size() > kRecentConfigLimit) recent.resize(kRecentConfigLimit);
}

void forget_recent_config(std::vector<std::string>& recent, const std::string& path) {
    recent.erase(std::remove(recent.begin(), recent.end(), path), recent.end());
}

std::string config_document_text(const ProgramState& state) {
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* memory = ::open_memstream(&buffer, &size);
    if (memory == nullptr) return {};
    const bool written = write_rocket_config(memory, state.document.rocket, state.document.korvalin,
                                             state.document.recovery, state.catalogues.motors);
    std::fclose(memory);
    std::string text = written && buffer != nullptr ? std::string(buffer, size) : std::string();
    std::free(buffer);
    return text;
}

void mark_config_saved(ProgramState& state, const std::string& path) {
    state.session.config_file = absolute_path(path);
    state.session.saved_config_text = config_document_text(state);
    remember_recent_config(state.document.settings.recent_configs, state.session.config_file);
}

bool config_changed(const ProgramState& state) {
    return config_document_text(state) != state.session.saved_config_text;
}

std::string config_display_name(const ProgramState& state) {
    const std::string& path = state.session.config_file;
    if (path.empty()) return kUntitled;
    return file_name_of(path);
}

ConfigLoadResult open_config_file(ProgramState& state, const std::string& path,
                                  Notifier& notifier) {
    const ConfigLoadResult result =
        load_rocket_config(state, path, state.document.settings.ignore_missing_motor, notifier);
    switch (result) {
        case ConfigLoadResult::not_opened:
            notifier.warn(kFileCaption, "Config file not found...");
            break;
        case ConfigLoadResult::failed:
            notifier.warn(kFileCaption, "Config file ERROR found (not loaded)...");
            break;
        case ConfigLoadResult::loaded:
            break;
    }
    finish_config_load(state, notifier);
    if (result == ConfigLoadResult::loaded) mark_config_saved(state, path);
    return result;
}

bool save_config_file(ProgramState& state, const std::string& path, Notifier& notifier) {
    if (!save_rocket_config(path, state.document.rocket, state.document.korvalin,
                            state.document.recovery, state.catalogues.motors, notifier)) {
        return false;
    }
    mark_config_saved(state, path);
    return true;
}

ReopenResult reopen_last_config(ProgramState& state, Notifier& notifier) {
    const std::vector<std::string>& recent = state.document.settings.recent_configs;
    if (recent.empty()) return ReopenResult::none;
    const std::string path = recent.front();
    MessageLog& log = state.session.message_log;
    if (!is_regular_file(path)) {
        log.write(format("last configuration <%s> not reopened: no such file; default rocket\n",
                         printable_text(path).c_str()));
        return ReopenResult::failed;
    }
    // Nothing on this path informs or asks; its warnings wait until the file has read.
    HeldWarnings held(notifier);
    ConfigRefusal refusal;
    const ConfigLoadResult result = load_rocket_config(
        state, path, state.document.settings.ignore_missing_motor, held, &refusal);
    if (result != ConfigLoadResult::loaded) {
        log.write(format("last configuration <%s> not reopened: %s; default rocket\n",
                         printable_text(path).c_str(), printable_text(refusal.reason).c_str()));
        return ReopenResult::failed;
    }
    held.show();
    finish_config_load(state, notifier);
    mark_config_saved(state, path);
    return ReopenResult::reopened;
}

}  // namespace altiq
