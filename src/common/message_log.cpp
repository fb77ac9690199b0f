#include "common/message_log.h"

namespace altiq {

bool MessageLog::open(const std::string& path) {
    close();
    file_ = std::fopen(path.c_str(), "w");
    return file_ != nullptr;
}

void MessageLog::open_in_memory() {
    close();
    in_memory_ = true;
    memory_.clear();
}

bool MessageLog::move_to_file(const std::string& path) {
    const std::string kept = in_memory_ ? memory_ : std::string();
    if (!open(path)) return false;
    write(kept);
    return true;
}

void MessageLog::close() {
    if (file_ != nullptr) std::fclose(file_);
    file_ = nullptr;
    in_memory_ = false;
}

void MessageLog::write(std::string_view text) {
    if (file_ != nullptr) {
        std::fwrite(text.data(), 1, text.size(), file_);
        std::fflush(file_);
    } else if (in_memory_) {
        memory_.append(text);
    }
}

}  // namespace altiq
