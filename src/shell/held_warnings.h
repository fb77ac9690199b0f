// A notifier that holds a load's warnings back, so that a failed load can say more (or nothing)
// and a good one shows them as they came; informs and questions go straight through.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "common/notifier.h"

namespace altiq {

class HeldWarnings : public Notifier {
  public:
    explicit HeldWarnings(Notifier& shown) : shown_(shown) {}
    void warn(const std::string& caption, const std::string& message) override {
        held_.emplace_back(caption, message);
    }
    void inform(const std::string& caption, const std::string& message) override {
        shown_.inform(caption, message);
    }
    bool ask(const std::string& caption, const std::string& message) override {
        return shown_.ask(caption, message);
    }
    // The first warning's text; empty when none came.
    std::string first() const { return held_.empty() ? std::string() : held_.front().second; }
    void show() const {
        for (const auto& [caption, message] : held_) shown_.warn(caption, message);
    }

  private:
    Notifier& shown_;
    std::vector<std::pair<std::string, std::string>> held_;
};

}  // namespace altiq
