// Helpers shared by the fuzz targets: the readers take file paths, so each input is written to a
// private temporary file first.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace altiq::fuzz {

class TemporaryInput {
public:
    TemporaryInput(const uint8_t* data, size_t size) {
        const char* dir = std::getenv("TMPDIR");
        path_ = std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/altiq-fuzz-XXXXXX";
        const int fd = mkstemp(path_.data());
        if (fd < 0) {
            path_.clear();
            return;
        }
        size_t written = 0;
        while (written < size) {
            const ssize_t n = ::write(fd, data + written, size - written);
            if (n <= 0) break;
            written += static_cast<size_t>(n);
        }
        ::close(fd);
    }
    ~TemporaryInput() {
        if (!path_.empty()) std::remove(path_.c_str());
    }
    TemporaryInput(const TemporaryInput&) = delete;
    TemporaryInput& operator=(const TemporaryInput&) = delete;

    bool ok() const { return !path_.empty(); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace altiq::fuzz
