#include "shell/workspace.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "common/atomic_file.h"
#include "common/file_paths.h"
#include "common/input_file.h"

namespace altiq {
namespace {

constexpr const char* kSeededFiles[] = {"vendor.dat", "rocket.dat"};

bool path_exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// Copies `from` to `to` through a temporary file, so that an interrupted copy leaves no half
// file that would then never be replaced.
bool copy_file(const std::string& from, const std::string& to, std::string& error) {
    InputFile input = open_input_file(from);
    if (!input) {
        error = from + ": " + input.reason();
        return false;
    }
    std::FILE* const in = input.get();
    bool read_failed = false;
    const AtomicWriteResult result = write_file_atomically(to, [&](std::FILE* out) {
        char buffer[65536];
        std::size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) {
            if (std::fwrite(buffer, 1, got, out) != got) return false;
        }
        read_failed = std::ferror(in) != 0;
        return !read_failed;
    });
    input.close();
    if (read_failed) {
        error = from + ": read error";
        return false;
    }
    if (!result.ok()) {
        error = result.error;
        return false;
    }
    return true;
}

}  // namespace

std::string workspace_directory(const char* xdg_data_home, const char* home) {
    // A relative XDG_DATA_HOME is invalid and ignored, as the base-directory rules say.
    if (xdg_data_home != nullptr && xdg_data_home[0] == '/') {
        return std::string(xdg_data_home) + "/altiq";
    }
    if (home != nullptr && home[0] == '/') return std::string(home) + "/.local/share/altiq";
    return {};
}

std::string workspace_directory_from_environment() {
    return workspace_directory(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

std::string user_motor_catalogue_path(const std::string& directory) {
    return directory.empty() ? std::string() : directory + "/motors.eng";
}

WorkspaceResult prepare_workspace(const std::string& directory, const std::string& data_dir) {
    WorkspaceResult result;
    if (directory.empty()) {
        result.error = "no workspace directory: neither XDG_DATA_HOME nor HOME is set";
        return result;
    }
    std::error_code code;
    std::filesystem::create_directories(directory, code);
    if (code) {
        result.error = directory + ": " + code.message();
        return result;
    }
    struct stat info {};
    if (::stat(directory.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        result.error = directory + ": Not a directory";
        return result;
    }
    for (const char* name : kSeededFiles) {
        const std::string target = directory + "/" + name;
        const std::string source = data_dir + name;
        // Anything already there is the user's, even a dangling link or a directory.
        if (path_exists(target) || !is_regular_file(source)) continue;
        if (!copy_file(source, target, result.error)) return result;
        result.seeded.push_back(target);
    }
    result.ok = true;
    return result;
}

std::string shipped_data_directory(const std::string& program_dir) {
    if (is_regular_file(program_dir + "tova.eng")) return program_dir;
    const std::string installed = program_dir + "../share/altiq/";
    if (is_regular_file(installed + "tova.eng")) return installed;
    return program_dir;
}

}  // namespace altiq
