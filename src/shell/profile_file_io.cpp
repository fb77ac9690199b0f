// Reading and atomically replacing profile files, and where the settings file lives.
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "common/atomic_file.h"
#include "common/text_format.h"
#include "shell/profile_file.h"

namespace altiq {
namespace {

std::string error_text(int error_number) {
    return std::strerror(error_number);
}

}  // namespace

ProfileLoadResult load_profile_file(const std::string& path, ProfileFile& profile) {
    profile = ProfileFile{};
    // Non-blocking so that a FIFO in place of the file cannot stall the program.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return {ProfileLoadStatus::missing, {}};
        return {ProfileLoadStatus::unreadable,
                format("cannot open %s: %s", path.c_str(), error_text(errno).c_str())};
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return {ProfileLoadStatus::not_a_file, format("%s is not a regular file", path.c_str())};
    }
    const std::string too_large =
        format("%s is larger than %zu bytes", path.c_str(), kProfileMaxBytes);
    if (static_cast<unsigned long long>(info.st_size) > kProfileMaxBytes) {
        ::close(fd);
        return {ProfileLoadStatus::too_large, too_large};
    }
    // One byte more than allowed tells a file that grew while being read. The buffer starts at
    // the size the file has and grows only if the file does.
    std::string text(static_cast<std::size_t>(info.st_size) + 1, '\0');
    std::size_t length = 0;
    while (length < text.size()) {
        const ssize_t got = ::read(fd, text.data() + length, text.size() - length);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            const int saved = errno;
            ::close(fd);
            return {ProfileLoadStatus::unreadable,
                    format("cannot read %s: %s", path.c_str(), error_text(saved).c_str())};
        }
        if (got == 0) break;
        length += static_cast<std::size_t>(got);
        if (length == text.size() && text.size() <= kProfileMaxBytes) {
            text.resize(std::min(2 * text.size(), kProfileMaxBytes + 1));
        }
    }
    ::close(fd);
    if (length > kProfileMaxBytes) return {ProfileLoadStatus::too_large, too_large};
    text.resize(length);
    if (text.find('\0') != std::string::npos) {
        return {ProfileLoadStatus::not_text, format("%s is not a text file", path.c_str())};
    }
    // Each line costs far more in memory than its bytes; no settings file comes near this.
    if (static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) > kProfileMaxLines) {
        return {ProfileLoadStatus::too_large,
                format("%s has more than %zu lines", path.c_str(), kProfileMaxLines)};
    }
    profile = parse_profile(text);
    return {ProfileLoadStatus::loaded, {}};
}

bool save_profile_file(const ProfileFile& profile, const std::string& path, std::string& error) {
    const std::string text = profile_text(profile);
    AtomicWriteOptions options;
    options.create_directories = true;
    const AtomicWriteResult result = write_file_atomically(
        path,
        [&](std::FILE* file) {
            return std::fwrite(text.data(), 1, text.size(), file) == text.size();
        },
        options);
    error = result.error;
    return result.ok();
}

std::string settings_file_location(const char* altiq_ini, const char* xdg_config_home,
                                   const char* home) {
    auto set = [](const char* value) { return value != nullptr && value[0] != '\0'; };
    auto join = [](std::string dir, const char* rest) {
        while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
        return dir + rest;
    };
    if (set(altiq_ini)) return altiq_ini;
    // Relative XDG directories are to be ignored.
    if (set(xdg_config_home) && xdg_config_home[0] == '/') {
        return join(xdg_config_home, "/altiq/altiq.ini");
    }
    if (set(home)) return join(home, "/.config/altiq/altiq.ini");
    return "altiq.ini";
}

std::string settings_file_location_from_environment() {
    const char* home = std::getenv("HOME");
    std::string account_home;
    if (home == nullptr || home[0] == '\0') {
        struct passwd entry {};
        struct passwd* found = nullptr;
        std::vector<char> buffer(16384);
        if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
            found != nullptr && found->pw_dir != nullptr) {
            account_home = found->pw_dir;
        }
        home = account_home.c_str();
    }
    return settings_file_location(std::getenv("ALTIQ_INI"), std::getenv("XDG_CONFIG_HOME"), home);
}

}  // namespace altiq
