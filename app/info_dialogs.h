// The two informational dialogs of the Help menu: "System Information" (the title text, the
// sizes of screen, window and client area, the kernel and C library versions) and "About Tova XP".
// Each control's objectName is its number ("4001" ... "4008", the button "1").
#pragma once

#include <QDialog>

#include "shell/system_info.h"

namespace altiq {

class SystemInfoDialog : public QDialog {
    Q_OBJECT

public:
    SystemInfoDialog(const SystemInfoText& text, QWidget* parent = nullptr);
};

class AboutDialog : public QDialog {
    Q_OBJECT

public:
    explicit AboutDialog(QWidget* parent = nullptr);
};

}  // namespace altiq
