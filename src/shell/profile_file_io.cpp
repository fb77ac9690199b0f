// Reading and atomically replacing profile files, and where the settings file lives.
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "common/text_format.h"
#include "shell/profile_file.h"

namespace altiq {
namespace {

std::string error_text(int error_number) {
    return std::strerror(error_number);
}

// Creates every missing directory of `dir` (private to the user, as configuration should be).
bool make_directories(const std::string& dir, std::string& error) {
    if (dir.empty()) return true;
    std::size_t pos = 0;
    while (pos != std::string::npos) {
        pos = dir.find('/', pos + 1);
        const std::string prefix = dir.substr(0, pos);
        if (prefix.empty()) continue;
        if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) {
            error =
                format("cannot create directory %s: %s", prefix.c_str(), error_text(errno).c_str());
            return false;
        }
    }
    return true;
}

bool write_all(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (written == 0) {
            errno = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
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
    // One byte more than allowed tells a file that grew while being read.
    std::string text(kProfileMaxBytes + 1, '\0');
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
    error.clear();
    // Replace what a symbolic link points to, not the link.
    std::string target = path;
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        if (char* resolved = ::realpath(path.c_str(), nullptr)) {
            target = resolved;
            std::free(resolved);
        }
    }
    const bool exists = ::stat(target.c_str(), &info) == 0;
    if (exists && !S_ISREG(info.st_mode)) {
        error = format("%s is not a regular file", target.c_str());
        return false;
    }
    const auto slash = target.rfind('/');
    const std::string dir =
        slash == std::string::npos ? "." : target.substr(0, slash == 0 ? 1 : slash);
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    if (base.empty()) {
        error = format("%s names no file", path.c_str());
        return false;
    }
    if (!exists && !make_directories(dir, error)) return false;

    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = format("%s/.%s.%ld.%d.tmp", dir.c_str(), base.c_str(), static_cast<long>(::getpid()),
                      attempt);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        error = format("cannot create %s: %s", temp.c_str(), error_text(errno).c_str());
        return false;
    }
    if (exists) (void)::fchmod(fd, info.st_mode & 07777);

    const std::string text = profile_text(profile);
    bool ok = write_all(fd, text) && ::fsync(fd) == 0;
    int saved = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        saved = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        error = format("cannot write %s: %s", temp.c_str(), error_text(saved).c_str());
        return false;
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        saved = errno;
        ::unlink(temp.c_str());
        error = format("cannot replace %s: %s", target.c_str(), error_text(saved).c_str());
        return false;
    }
    // Make the rename itself durable; a failure here no longer endangers either version.
    const int dir_fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir_fd >= 0) {
        (void)::fsync(dir_fd);
        ::close(dir_fd);
    }
    return true;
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
