// What the Qt tests share: a private workspace (ALTIQ_PATH, ALTIQ_INI and the working directory
// in a fresh temporary directory, so a test never touches the user's files) and a robot that
// answers the modal windows the program opens (message boxes and file dialogs) and records them.
#pragma once

#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <cstdlib>
#include <deque>
#include <functional>
#include <string>

namespace altiq::testing {

inline const QString kFixtures = ALTIQ_FIXTURES_DIR;
inline const QString kBinDir = ALTIQ_BIN_DIR;

inline QByteArray readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return "<" + path.toLocal8Bit() + " missing>";
    return file.readAll();
}

inline void writeText(const QString& path, const QByteArray& text) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// A fresh directory holding the outputs, the message log and the settings file, made the working
// directory for the test's lifetime. The shipped vendor list is copied in, as the workspace has it.
class Workspace {
  public:
    Workspace() : previous_(QDir::currentPath()), data_home_(qgetenv("XDG_DATA_HOME")) {
        const QByteArray path = dir_.path().toLocal8Bit();
        setenv("ALTIQ_PATH", (path + "/").constData(), 1);
        setenv("ALTIQ_INI", (path + "/altiq.ini").constData(), 1);
        // The user's own motors (altiq/motors.eng) live in the workspace too.
        setenv("XDG_DATA_HOME", path.constData(), 1);
        QDir::setCurrent(dir_.path());
    }
    ~Workspace() {
        QDir::setCurrent(previous_);
        unsetenv("ALTIQ_PATH");
        unsetenv("ALTIQ_INI");
        if (data_home_.isNull()) {
            unsetenv("XDG_DATA_HOME");
        } else {
            setenv("XDG_DATA_HOME", data_home_.constData(), 1);
        }
    }
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    QString path(const QString& name = {}) const { return dir_.path() + "/" + name; }
    QString settingsPath() const { return path("altiq.ini"); }
    QString userMotorsPath() const { return path("altiq/motors.eng"); }
    // A settings file for the next start; "" leaves none.
    void writeSettings(const QByteArray& text) const { writeText(settingsPath(), text); }
    // Settings that fly the built-in motor: the motor file named does not exist, so start-up
    // shows the reader's message (answer it) and installs the built-in A8.
    void useBuiltinMotor() const {
        writeSettings("[paths]\nengine=" + path("no-such-motors.eng").toLocal8Bit() +
                      "\n[general]\nfullscreen=0\n");
    }

  private:
    QTemporaryDir dir_;
    QString previous_;
    QByteArray data_home_;
};

// One modal window the robot met.
struct SeenModal {
    QString kind;  // "message" or "file"
    QString title;
    QString text;  // message text, or the file dialog's name filters joined by ";;"
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    bool save_dialog = false;  // a file dialog choosing a file to write
};

// Answers every modal window as it appears: message boxes with the next queued answer (else
// their default button), file dialogs with the next queued file (else Cancel).
class ModalRobot : public QObject {
  public:
    ModalRobot() {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { handle(); });
        timer_.start();
    }

    void answerNext(QMessageBox::StandardButton button) { answers_.push_back(button); }
    void chooseNextFile(const QString& path) { files_.push_back({path}); }
    // Several files of one directory, chosen together in a dialog that takes several.
    void chooseNextFiles(const QStringList& paths) { files_.push_back(paths); }

    std::vector<SeenModal> seen;
    QStringList messageTexts() const {
        QStringList texts;
        for (const SeenModal& m : seen) {
            if (m.kind == "message") texts << m.text;
        }
        return texts;
    }

  private:
    void handle() {
        // A modal answered and since closed may be shown again as a new question.
        answered_.erase(std::remove_if(answered_.begin(), answered_.end(),
                                       [](const QPointer<QWidget>& w) {
                                           return w == nullptr || !w->isVisible();
                                       }),
                        answered_.end());
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible()) return;
        if (modal == last_) {
            // A window that refused its answer would hold the test until the watchdog fires.
            if (handled_.elapsed() > 3000) {
                seen.push_back({"stuck", modal->windowTitle(), {}, QMessageBox::NoIcon, {}});
                modal->close();
            }
            return;
        }
        // A file dialog answered already is the active modal again for a moment after its own
        // overwrite question closes, until its queued accept runs: it is not a new dialog.
        for (const QPointer<QWidget>& answered : answered_) {
            if (answered == modal) return;
        }
        answered_.push_back(modal);
        handled_.start();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            last_ = modal;
            seen.push_back(
                {"message", box->windowTitle(), box->text(), box->icon(), box->standardButtons()});
            QMessageBox::StandardButton answer = QMessageBox::NoButton;
            if (!answers_.empty()) {
                answer = answers_.front();
                answers_.pop_front();
            }
            QAbstractButton* button =
                answer != QMessageBox::NoButton ? box->button(answer) : box->defaultButton();
            if (button == nullptr) button = box->buttons().value(0);
            QMetaObject::invokeMethod(button, "click", Qt::QueuedConnection);
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            last_ = modal;
            seen.push_back({"file",
                            dialog->windowTitle(),
                            dialog->nameFilters().join(";;"),
                            QMessageBox::NoIcon,
                            {},
                            dialog->acceptMode() == QFileDialog::AcceptSave});
            if (files_.empty()) {
                QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
                return;
            }
            const QStringList files = files_.front();
            files_.pop_front();
            const QString& file = files.front();
            dialog->setDirectory(QFileInfo(file).absolutePath());
            dialog->selectFile(QFileInfo(file).absoluteFilePath());
            if (files.size() > 1) {
                // The name field takes several names in quotes, as a user types them.
                QStringList quoted;
                for (const QString& f : files) quoted << '"' + QFileInfo(f).fileName() + '"';
                if (auto* name = dialog->findChild<QLineEdit*>("fileNameEdit")) {
                    name->setText(quoted.join(' '));
                }
            }
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        }
    }

    QTimer timer_;
    QPointer<QWidget> last_;
    std::vector<QPointer<QWidget>> answered_;  // the modals answered that are still shown
    QElapsedTimer handled_;
    std::deque<QMessageBox::StandardButton> answers_;
    std::deque<QStringList> files_;
};

}  // namespace altiq::testing
