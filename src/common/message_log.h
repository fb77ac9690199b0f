// The diagnostic message log ("altiq.msg"): a text file rewritten at every start. When it could
// not be created every write is skipped silently.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace altiq {

class MessageLog {
public:
    MessageLog() = default;
    ~MessageLog() { close(); }
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;

    // Creates (truncates) the file; returns false when it cannot be created.
    bool open(const std::string& path);
    // Keeps the lines in memory instead of a file (tests, and callers that want the text).
    void open_in_memory();
    // Creates (truncates) the file at `path` with what the log kept in memory so far; later
    // writes go to the file. False, with the log closed, when it cannot be created.
    bool move_to_file(const std::string& path);
    void close();
    bool is_open() const { return file_ != nullptr || in_memory_; }

    void write(std::string_view text);
    // Everything written since open_in_memory().
    const std::string& memory() const { return memory_; }

private:
    std::FILE* file_ = nullptr;
    bool in_memory_ = false;
    std::string memory_;
};

}  // namespace altiq
