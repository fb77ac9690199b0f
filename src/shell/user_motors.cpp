#include "shell/user_motors.h"

#include <sys/stat.h>

#include "common/atomic_file.h"
#include "common/message_log.h"
#include "common/notifier.h"
#include "common/text_format.h"
#include "motors/motor_catalogue.h"
#include "motors/motor_file.h"
#include "shell/program_state.h"

namespace altiq {
namespace {

bool exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

// The user's catalogue as it stands: none (empty table) when there is no file.
bool read_user_catalogue(const std::string& path, const VendorTable& vendors, MessageLog& log,
                         MotorTable& user, std::string& reason) {
    user = MotorTable{};
    if (path.empty() || !exists(path)) return true;
    MotorFileRead read = read_eng_file(path, vendors, log);
    if (!read.ok()) {
        reason = read.reason;
        return false;
    }
    user = std::move(read.motors);
    build_motor_lists(user);
    return true;
}

}  // namespace

bool UserMotorImport::any_imported() const {
    for (const ImportRow& row : import.rows) {
        if (is_imported(row)) return true;
    }
    return false;
}

int append_user_motor_catalogue(ProgramState& state, Notifier& notifier) {
    const std::string& path = state.session.paths.user_motor_path;
    MotorTable user;
    std::string reason;
    if (!read_user_catalogue(path, state.catalogues.vendors, state.session.message_log, user,
                             reason)) {
        notifier.warn("Oops!", format("Problem with file <%s>... ", path.c_str()) + reason);
        return 0;
    }
    if (motor_count(user) == 0) return 0;
    const UserMotorsAppended appended = append_user_motors(state.catalogues.motors, user);
    return motor_count(user) - static_cast<int>(appended.left_out.size());
}

UserMotorImport import_user_motor_files(const ProgramState& state,
                                        const std::vector<std::string>& files) {
    UserMotorImport result;
    const std::string& path = state.session.paths.user_motor_path;
    if (path.empty()) {
        result.error =
            "no workspace directory for your motors: neither XDG_DATA_HOME nor HOME "
            "is set";
        return result;
    }
    MessageLog quiet;  // the readers' notes of a first look are not the program's log
    MotorTable user;
    std::string reason;
    if (!read_user_catalogue(path, state.catalogues.vendors, quiet, user, reason)) {
        result.error = format("your motors <%s> cannot be read %s; nothing imported", path.c_str(),
                              reason.c_str());
        return result;
    }
    MotorTable shipped;
    MotorFileRead read =
        read_motor_file(state.document.settings.motor_file, state.catalogues.vendors, quiet);
    if (read.ok()) install_motor_read(shipped, std::move(read));

    MessageLog log;
    log.open_in_memory();
    result.import = import_motor_files(files, shipped, user, state.catalogues.vendors, log);
    if (!result.import.changed) return result;
    const std::string text = user_catalogue_text(result.import.user);
    AtomicWriteOptions options;
    options.create_directories = true;
    const AtomicWriteResult written = write_file_atomically(
        path,
        [&](std::FILE* out) {
            return std::fwrite(text.data(), 1, text.size(), out) == text.size();
        },
        options);
    result.saved = written.ok();
    if (!written.ok()) result.error = written.error + "; your motors are unchanged";
    return result;
}

std::string import_closing_line(const UserMotorImport& result, const std::string& user_motor_path) {
    if (!result.error.empty()) return result.error;
    int imported = 0;
    for (const ImportRow& row : result.import.rows) imported += is_imported(row) ? 1 : 0;
    return format("%d of %zu motors in your motors %s%s", imported, result.import.rows.size(),
                  user_motor_path.c_str(), result.saved ? "" : " (unchanged)");
}

bool reload_motor_tables(ProgramState& state, Notifier& notifier) {
    const bool loaded = load_motor_file(state.catalogues.motors, state.catalogues.vendors,
                                        state.document.settings.motor_file, notifier,
                                        state.session.message_log, state.session.window_title);
    append_user_motor_catalogue(state, notifier);
    return loaded;
}

}  // namespace altiq
