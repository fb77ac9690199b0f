// The help window: the HTML help that ships inside the executable (Qt resources under
// ":/help/"), shown in a browser with Contents, Back and Forward. One window for the whole run,
// opened at a page by the Help menu's commands.
#pragma once

#include <QWidget>

class QTextBrowser;

namespace altiq {

class HelpWindow : public QWidget {
    Q_OBJECT

public:
    explicit HelpWindow(QWidget* owner);

    // Shows the window at `page` (a file name under ":/help/", optionally with "#anchor").
    void showPage(const QString& page);
    QTextBrowser* browser() const { return browser_; }

private:
    QTextBrowser* browser_ = nullptr;
};

}  // namespace altiq
