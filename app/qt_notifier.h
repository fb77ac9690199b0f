// The core's Notifier as Qt message boxes: warnings with the warning icon and OK, information with
// the information icon and OK, questions with Yes and No (or Yes, No and Cancel where the window
// asks what to do with unsaved changes). Each box is modal over its parent.
#pragma once

#include "common/notifier.h"

class QWidget;

namespace altiq {

class QtNotifier : public Notifier {
  public:
    explicit QtNotifier(QWidget* parent) : parent_(parent) {}

    void warn(const std::string& caption, const std::string& text) override;
    void inform(const std::string& caption, const std::string& text) override;
    bool ask(const std::string& caption, const std::string& text) override;

    enum class Answer { yes, no, cancel };
    // A question with Yes (the default), No and Cancel; closing the box answers Cancel.
    Answer askWithCancel(const std::string& caption, const std::string& text);

  private:
    QWidget* parent_;
};

}  // namespace altiq
