// How altiq-fly speaks: the core's messages go to standard error as "caption: text", altiq-fly's
// own lines as "altiq-fly: text"; both are kept in the run's record for the JSON object.
#pragma once

#include <string>

#include "common/notifier.h"
#include "fly_record.h"

namespace altiq::cli {

class CliNotifier : public Notifier {
  public:
    explicit CliNotifier(FlyRecord& record) : record_(record) {}
    void warn(const std::string& caption, const std::string& text) override;
    void inform(const std::string& caption, const std::string& text) override;
    // Nobody is there to answer: every question is answered no.
    bool ask(const std::string& caption, const std::string& text) override;

  private:
    FlyRecord& record_;
};

// One line of altiq-fly's own: "altiq-fly: <text>".
void say(FlyRecord& record, const std::string& text);
// "altiq-fly: warning: <text>", for what the run does differently from what was asked.
void warn(FlyRecord& record, const std::string& text);

}  // namespace altiq::cli
